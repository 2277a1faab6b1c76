/*
 * Plays single moves on a position text and answers hint requests from a store of verdicts keyed
 * by that text. A request is first tried against the store alone, on the caller's thread; if an
 * answer is lacking, a background job repeats the same walk with the resolver, working on copies.
 * Its findings are merged into the store back on the window's thread, so the store itself needs no
 * lock. Answers proved elsewhere enter by the same merge.
 */
#include "Dica.h"

#include "TextoPosicao.h"

#include <algorithm>

namespace dica {

namespace {
    // Positions of a long session: past this many the answers start again from none.
    constexpr std::size_t MaximoConhecidas = 20000;

    using TConhecidas = std::map<std::string, TResposta>;

    // A winning line wins from every position along it: the player who follows the hint
    // finds the next one known.
    void GuardarLinha(const std::string& Texto, const TResposta& Resposta, TConhecidas& Conhecidas)
    {
        // An undecided verdict is stored too, so the same text is not searched again while the
        // entry lasts.
        Conhecidas[Texto] = Resposta;
        if (Resposta.Veredito != TVeredito::Ganho)
            return;
        std::string Atual = Texto;
        for (std::size_t i = 0; i < Resposta.Linha.size(); ++i) {
            std::optional<std::string> Seguinte = Aplicar(Atual, Resposta.Linha[i]);
            if (!Seguinte)
                return;
            Atual = std::move(*Seguinte);
            // With a line of three acts, the position after the first keeps acts two and three,
            // and the one after the last keeps an empty line, still won.
            TResposta Resto { TVeredito::Ganho,
                { Resposta.Linha.begin() + static_cast<std::ptrdiff_t>(i) + 1, Resposta.Linha.end() } };
            Conhecidas.insert_or_assign(Atual, std::move(Resto));
        }
    }

    // The known answer, or the resolver's; with no resolver, nothing when it is not known.
    std::optional<TResposta> Obter(const TResolvedor* Resolvedor, const std::string& Texto,
        TConhecidas& Conhecidas, std::stop_token Parar)
    {
        if (const auto i = Conhecidas.find(Texto); i != Conhecidas.end())
            return i->second;
        if (!Resolvedor)
            return std::nullopt;
        const TResposta Resposta = (*Resolvedor)(Texto, Parar, LimiteDaDica);
        GuardarLinha(Texto, Resposta, Conhecidas);
        return Resposta;
    }

    bool Coluna(regras::TMonteId Monte)
    {
        return regras::Info(Monte).Tipo == regras::TTipoMonte::Coluna;
    }
} // namespace

std::optional<std::string> Aplicar(const std::string& Texto, const TLance& Lance)
{
    regras::TLeitura Lida = regras::LerPosicao(Texto);
    if (!Lida.Posicao)
        return std::nullopt;
    regras::TPosicao& P = *Lida.Posicao;
    auto& De = P[Lance.De];
    auto& Para = P[Lance.Para];
    if (Lance.De == regras::mtFechadas) {
        if (De.empty() || Lance.Para != regras::mtAbertas)
            return std::nullopt;
        Para.push_back({ De.back().Carta, true });
        De.pop_back();
    } else if (Lance.Para == regras::mtFechadas) {
        // The waste goes back face down, so that its first card is turned first again.
        if (Lance.De != regras::mtAbertas || !Para.empty() || De.empty())
            return std::nullopt;
        // Waste A, B, C with C on top becomes stock C, B, A, leaving A on top to be turned next.
        for (auto i = De.rbegin(); i != De.rend(); ++i)
            Para.push_back({ i->Carta, false });
        De.clear();
    } else {
        // With equal piles De and Para would be one container, and inserting its own range into
        // itself is not allowed.
        if (!Lance.Carta || Lance.De == Lance.Para)
            return std::nullopt;
        const auto i = std::find_if(De.begin(), De.end(),
            [&](const regras::TCartaNaMesa& c) { return c.Carta == *Lance.Carta && c.FaceParaCima; });
        // A run may go only to a column; any other pile takes just the last card.
        if (i == De.end() || (!Coluna(Lance.Para) && i + 1 != De.end()))
            return std::nullopt;
        Para.insert(Para.end(), i, De.end());
        De.erase(i, De.end());
        if (Coluna(Lance.De) && !De.empty())
            De.back().FaceParaCima = true;
    }
    return regras::EscreverPosicao(P);
}

TDicas::TDicas(TResolvedor Resolvedor)
    : FResolvedor(std::move(Resolvedor))
{
}

TDica TDicas::Montar(const TResolvedor& Resolvedor, const std::string& Texto,
    const std::vector<std::string>& Anteriores, TConhecidas& Conhecidas, std::stop_token Parar,
    std::chrono::milliseconds LimiteDaVolta, bool& Completa)
{
    // An empty resolver makes this a lookup only: nothing is searched, and Completa stays false if
    // a needed answer is not known.
    const TResolvedor* R = Resolvedor ? &Resolvedor : nullptr;
    Completa = false;
    TDica Dica;
    const std::optional<TResposta> Atual = Obter(R, Texto, Conhecidas, Parar);
    if (!Atual)
        return Dica;
    Dica.Atual = *Atual;
    if (Dica.Atual.Veredito == TVeredito::Perdido) {
        const auto Inicio = std::chrono::steady_clock::now();
        // If Anteriores[0] is lost and Anteriores[1] won, JogadasAtras becomes 2. An undecided
        // position does not end the walk, since an older one may still be won.
        for (std::size_t i = 0; i < Anteriores.size() && !Parar.stop_requested(); ++i) {
            // Past the bound the rest of the stack is left undecided, unless already known.
            const bool NoPrazo = !R || std::chrono::steady_clock::now() - Inicio < LimiteDaVolta;
            const std::optional<TResposta> Antes
                = Obter(NoPrazo ? R : nullptr, Anteriores[i], Conhecidas, Parar);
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

void TDicas::Pedir(
    const std::string& Texto, std::vector<std::string> Anteriores, std::function<void(const TDica&)> Pronto)
{
    // Cancelled even if the new answer turns out to be known, or the older search could still
    // deliver its hint afterwards.
    FTarefa.Cancel();
    bool Completa = false;
    const TDica Sabida = Montar({}, Texto, Anteriores, FConhecidas, {}, FLimiteDaVolta, Completa);
    if (Completa) {
        Pronto(Sabida);
        return;
    }
    FBuscado = Texto;
    // The job gets its own copies: the texts, and what is known of them.
    TConhecidas Conhecidas;
    auto Copiar = [&](const std::string& T) {
        // Only entries this request can use are copied; the job changes its map while the window
        // may be using FConhecidas.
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
        // A stopped search may have left undecided verdicts that only reflect the interruption;
        // returning here keeps them out of the store.
        if (Parar.stop_requested())
            return nullptr;
        // Back on the window's thread, where the answers are kept; the task is a member,
        // so `this` outlives every answer it hands over.
        return [this, Dica, Conhecidas = std::move(Conhecidas), Pronto = std::move(Pronto)] {
            // Stored before the callback, so a request made from within Pronto already finds these
            // answers.
            Guardar(Conhecidas);
            Pronto(Dica);
        };
    });
}

void TDicas::Lembrar(const std::string& Texto, const TResposta& Resposta)
{
    if (Resposta.Veredito == TVeredito::Desconhecido)
        return;
    TConhecidas Novas;
    GuardarLinha(Texto, Resposta, Novas);
    Guardar(Novas);
}

void TDicas::Guardar(const TConhecidas& Novas)
{
    // Texts already held count twice in this sum: 19990 kept plus 15 arriving empties the store
    // even if all 15 were known, and then just those 15 remain.
    if (FConhecidas.size() + Novas.size() > MaximoConhecidas)
        FConhecidas.clear();
    for (const auto& [Texto, Resposta] : Novas)
        FConhecidas.insert_or_assign(Texto, Resposta);
}

} // namespace dica
