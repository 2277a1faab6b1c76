#include "Dica.h"

namespace dica {

namespace {
// Positions of a long session: past this many the answers start again from none.
constexpr std::size_t MaximoConhecidas = 20000;

using TConhecidas = std::map<std::string, TResposta>;

// The known answer, or the resolver's; with no resolver, nothing when it is not known.
std::optional<TResposta> Obter(const TResolvedor* Resolvedor, const std::string& Texto, TConhecidas& Conhecidas,
                               std::stop_token Parar)
{
    if (const auto i = Conhecidas.find(Texto); i != Conhecidas.end())
        return i->second;
    if (!Resolvedor)
        return std::nullopt;
    return Conhecidas[Texto] = (*Resolvedor)(Texto, Parar, LimiteDaDica);
}
} // namespace

TDicas::TDicas(TResolvedor Resolvedor) : FResolvedor(std::move(Resolvedor)) {}

TDica TDicas::Montar(const TResolvedor& Resolvedor, const std::string& Texto,
                     const std::vector<std::string>& Anteriores, TConhecidas& Conhecidas, std::stop_token Parar,
                     std::chrono::milliseconds LimiteDaVolta, bool& Completa)
{
    const TResolvedor* R = Resolvedor ? &Resolvedor : nullptr;
    Completa = false;
    TDica Dica;
    const std::optional<TResposta> Atual = Obter(R, Texto, Conhecidas, Parar);
    if (!Atual)
        return Dica;
    Dica.Atual = *Atual;
    if (Dica.Atual.Veredito == TVeredito::Perdido) {
        const auto Inicio = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < Anteriores.size(); ++i) {
            // Past the bound the rest of the stack is left undecided, unless already known.
            const bool NoPrazo = !R || std::chrono::steady_clock::now() - Inicio < LimiteDaVolta;
            const std::optional<TResposta> Antes = Obter(NoPrazo ? R : nullptr, Anteriores[i], Conhecidas, Parar);
            if (!Antes) {
                if (!R)
                    return Dica;
                Dica.AlgumaIndecisa = true;
                break;
            }
            if (Antes->Veredito == TVeredito::Ganho) {
                Dica.JogadasAtras = static_cast<int>(i) + 1;
                break;
            }
            if (Antes->Veredito == TVeredito::Desconhecido)
                Dica.AlgumaIndecisa = true;
        }
    }
    Completa = true;
    return Dica;
}

void TDicas::Pedir(const std::string& Texto, std::vector<std::string> Anteriores,
                   std::function<void(const TDica&)> Pronto)
{
    FTarefa.Cancel();
    bool Completa = false;
    const TDica Sabida = Montar({}, Texto, Anteriores, FConhecidas, {}, FLimiteDaVolta, Completa);
    if (Completa) {
        Pronto(Sabida);
        return;
    }
    // The job gets its own copies: the texts, and what is known of them.
    TConhecidas Conhecidas;
    auto Copiar = [&](const std::string& T) {
        if (const auto i = FConhecidas.find(T); i != FConhecidas.end())
            Conhecidas.insert(*i);
    };
    Copiar(Texto);
    for (const std::string& T : Anteriores)
        Copiar(T);
    FTarefa.Start([this, Resolvedor = FResolvedor, Texto, Anteriores = std::move(Anteriores),
                   Conhecidas = std::move(Conhecidas), Limite = FLimiteDaVolta,
                   Pronto = std::move(Pronto)](std::stop_token Parar) mutable -> TBackgroundTask::TThen {
        bool Completa = false;
        TDica Dica = Montar(Resolvedor, Texto, Anteriores, Conhecidas, Parar, Limite, Completa);
        if (Parar.stop_requested())
            return nullptr;
        // Back on the window's thread, where the answers are kept; the task is a member,
        // so `this` outlives every answer it hands over.
        return [this, Dica, Conhecidas = std::move(Conhecidas), Pronto = std::move(Pronto)] {
            Guardar(Conhecidas);
            Pronto(Dica);
        };
    });
}

void TDicas::Lembrar(const std::string& Texto, const TResposta& Resposta)
{
    if (Resposta.Veredito != TVeredito::Desconhecido)
        Guardar({{Texto, Resposta}});
}

void TDicas::Guardar(const TConhecidas& Novas)
{
    if (FConhecidas.size() + Novas.size() > MaximoConhecidas)
        FConhecidas.clear();
    FConhecidas.insert(Novas.begin(), Novas.end());
}

} // namespace dica
