// The hint's answers from the game's solver.

#include "Resolvedor.h"

#include "Dica.h"
#include "Lances.h"
#include "LerPosicao.h"
#include "Linha.h"

#include <variant>

namespace dica {

namespace {
    // Far more than any position needs within that time.
    constexpr std::size_t BytesDoJogo = std::size_t(192) << 20;

    // Looks the solver's pile name up among the Sigla texts of the rules' table; a name no pile
    // bears gives nothing, and LanceDaAcao then gives nothing too.
    std::optional<regras::TMonteId> MonteDaSigla(const std::string& Sigla)
    {
        for (int m = 0; m < regras::MontesNaMesa; ++m) {
            const auto Id = static_cast<regras::TMonteId>(m);
            if (Sigla == regras::Info(Id).Sigla)
                return Id;
        }
        return std::nullopt;
    }

    std::optional<TLance> LanceDaAcao(const solver::TAcao& Acao)
    {
        const std::optional<regras::TMonteId> De = MonteDaSigla(Acao.De), Para = MonteDaSigla(Acao.Para);
        if (!De || !Para)
            return std::nullopt;
        TLance Lance { *De, *Para, std::nullopt };
        // The card crosses over by its code, so the two card numberings need not agree; an act
        // without a card leaves Carta empty.
        if (Acao.Qual != solver::Nenhuma)
            Lance.Carta = regras::CartaDoCodigo(solver::CodigoCarta(Acao.Qual));
        return Lance;
    }

    // The move the search tries first: the one its ordering holds likeliest to win.
    std::optional<TLance> PrimeiroLance(const solver::TPosicao& Posicao)
    {
        const solver::TEstado Estado(Posicao);
        std::vector<solver::TLance> Lances;
        // A move from LanceSeguro stands alone, and the full list is generated only without one;
        // either way front() is the choice.
        if (const auto Seguro = solver::LanceSeguro(Estado))
            Lances.push_back(*Seguro);
        else
            solver::GerarLances(Estado, Lances);
        if (Lances.empty())
            return std::nullopt;
        // One solver move may unfold into several acts on the table; only the first can be played
        // from Posicao as it stands.
        const std::vector<solver::TAcao> Acoes = solver::ExpandirLinha(Posicao, { Lances.front() });
        return Acoes.empty() ? std::nullopt : LanceDaAcao(Acoes.front());
    }
} // namespace

TResposta ResolverComSolver(const std::string& Texto, std::stop_token Parar, std::chrono::milliseconds Limite)
{
    const auto Lida = solver::LerPosicao(Texto);
    if (!std::holds_alternative<solver::TPosicao>(Lida))
        return {};
    const solver::TPosicao& Posicao = std::get<solver::TPosicao>(Lida);
    const solver::TResultado R = solver::Resolver(Posicao, { Limite, BytesDoJogo }, Parar);
    TResposta Resposta;
    switch (R.Veredito) {
    case solver::TVeredito::Ganho:
        Resposta.Veredito = TVeredito::Ganho;
        for (const solver::TAcao& Acao : R.Linha) {
            const std::optional<TLance> Lance = LanceDaAcao(Acao);
            // One untranslatable act discards the whole answer, the Ganho already set included, so
            // a win never comes with a gap in its line.
            if (!Lance)
                return {};
            Resposta.Linha.push_back(*Lance);
        }
        break;
    case solver::TVeredito::Perdido: Resposta.Veredito = TVeredito::Perdido; break;
    case solver::TVeredito::Desconhecido:
        // A stopped search gets no fallback move; one that merely ran out of time or memory does.
        if (Parar.stop_requested())
            break;
        // Veredito is left as built here, so this single move is a suggestion, not a proved win.
        if (const std::optional<TLance> Lance = PrimeiroLance(Posicao))
            Resposta.Linha.push_back(*Lance);
        break;
    }
    return Resposta;
}

} // namespace dica
