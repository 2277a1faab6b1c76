#include "Resolvedor.h"

#include "Estado.h"
#include "Feixe.h"
#include "Impasse.h"
#include "Lances.h"
#include "Linha.h"
#include "Tabela.h"

// Depth first, with a table of every position met (columns and foundations taken in a
// canonical order, the talon as the set of its cards): a search that runs out of
// positions has seen every position the game can reach from the deal, less only those
// that the pruning rules of Lances.cpp show a shortest win never needs.

namespace solver {

namespace {

    struct TQuadro {
        TLance Lance; // the move that led here
        TDesfazer Desfazer;
        std::uint32_t Inicio; // this position's moves in the shared list
        std::uint32_t Proximo;
        std::uint32_t Fim;
    };

    using Relogio = std::chrono::steady_clock;

    // One depth-first search with its own table. `Restrita`: with the moves GerarLances leaves
    // out then, which find most wins sooner; such a search proves nothing lost. `Sorteio`
    // and `Folga`: the order of the moves shaken (GerarLances), which changes what is
    // searched first, never what a search that runs out of positions has seen.
    TResultado Buscar(const TPosicao& Posicao, std::size_t Bytes, Relogio::time_point prazo,
        std::stop_token Parar, bool Restrita, std::uint32_t Sorteio, int Folga)
    {
        TResultado r;
        TEstado E(Posicao);
        E.EsperarDoTalao(Restrita);
        if (E.Ganho()) {
            r.Veredito = TVeredito::Ganho;
            return r;
        }
        const TLimites Limites { {}, Bytes };
        TTabela tabela(Limites.Bytes);
        std::vector<TLance> lances;
        std::vector<TQuadro> pilha;
        std::uint8_t chave[512];

        auto bytes = [&] {
            return tabela.Bytes() + lances.capacity() * sizeof(TLance) + pilha.capacity() * sizeof(TQuadro);
        };
        auto abrir = [&](TLance vindo, TDesfazer d) {
            const auto inicio = static_cast<std::uint32_t>(lances.size());
            if (const auto seguro = LanceSeguro(E))
                lances.push_back(*seguro);
            else
                GerarLances(E, lances, Restrita, Sorteio, Folga);
            pilha.push_back({ vindo, d, inicio, inicio, static_cast<std::uint32_t>(lances.size()) });
        };
        tabela.Inserir(chave, E.Chave(chave));
        abrir({}, {});
        std::size_t passos = 0;
        while (!pilha.empty()) {
            if ((++passos & 1023) == 0) {
                if (Parar.stop_requested() || Relogio::now() >= prazo || bytes() > Limites.Bytes)
                    break;
            }
            TQuadro& q = pilha.back();
            if (q.Proximo == q.Fim) {
                lances.resize(q.Inicio);
                if (pilha.size() > 1)
                    E.Desfazer(q.Lance, q.Desfazer);
                pilha.pop_back();
                continue;
            }
            const TLance m = lances[q.Proximo++];
            const TDesfazer d = E.Aplicar(m);
            if (E.Ganho()) {
                std::vector<TLance> caminho;
                for (std::size_t i = 1; i < pilha.size(); ++i)
                    caminho.push_back(pilha[i].Lance);
                caminho.push_back(m);
                r.Veredito = TVeredito::Ganho;
                r.Linha = ExpandirLinha(Posicao, caminho);
                r.Estados = tabela.Quantas();
                r.BytesUsados = bytes();
                return r;
            }
            // A card that just came down waits for its use: such a position leads on at once
            // to others, and chains of them end (each takes a card from a foundation, or in
            // a narrow search from the talon), so it is searched again when met again rather
            // than kept.
            const auto novo = E.PendenteColuna() != Nenhuma ? TTabela::TInsercao::Nova
                                                            : tabela.Inserir(chave, E.Chave(chave));
            if (novo != TTabela::TInsercao::Nova) {
                E.Desfazer(m, d);
                if (novo == TTabela::TInsercao::SemMemoria)
                    break;
                continue;
            }
            abrir(m, d);
        }
        r.Estados = tabela.Quantas();
        r.BytesUsados = bytes();
        // Only a search that ran out of positions proves the deal lost.
        r.Veredito = pilha.empty() && !Restrita ? TVeredito::Perdido : TVeredito::Desconhecido;
        return r;
    }

} // namespace

TResultado Resolver(const TPosicao& Posicao, const TLimites& Limites, std::stop_token Parar)
{
    const auto inicio = Relogio::now();
    // Most lost deals that the search cannot finish are lost for a plain reason: some card
    // is buried under cards that can never leave without it. The looser game finds it in
    // microseconds (see Impasse.cpp).
    if (TImpasse(Posicao.Regras).SemSaida(TEstado(Posicao))) {
        TResultado r;
        r.Veredito = TVeredito::Perdido;
        return r;
    }
    const auto prazo = inicio + std::chrono::duration_cast<Relogio::duration>(Limites.Tempo);
    // A depth-first search that finds no win soon has mostly gone down a long wrong
    // branch, and one that starts afresh, narrower or in another order, most often finds
    // the win at once: the whole and the narrower search take turns in runs, each about
    // half as long again as the one before, every run after the first with the moves in an
    // order of its own (shaken little at first, where most positions from the middle of a
    // game are won, by a third of the span of the grades; then by as much as they span).
    // Beams of 100, 1,000 and 10,000 positions a depth come between them (Feixe.cpp): they
    // win many deals whose win no depth-first order finds soon. A whole run that runs out
    // of positions proves the deal lost; the last, over the remaining 69 % of the time, is
    // where the hard ones are. Measured against three runs in one order (10 %, 20 %, 70 %),
    // against five (1 %, 3 %, 10 %, 30 %, 70 %) and without the beams: see bench/README.md.
    enum class TBusca { Inteira, Restrita, Feixe };
    struct TFase {
        double Ate; // the share of the time at which the run ends
        TBusca Busca;
        int Folga; // a depth-first run's (GerarLances), or a beam's width
    };
    const TFase fases[] = { { 0.005, TBusca::Inteira, 0 }, { 0.008, TBusca::Feixe, 100 },
        { 0.01, TBusca::Restrita, 30 }, { 0.015, TBusca::Inteira, 30 }, { 0.02, TBusca::Restrita, 30 },
        { 0.028, TBusca::Feixe, 1000 }, { 0.035, TBusca::Inteira, 30 }, { 0.05, TBusca::Restrita, 30 },
        { 0.07, TBusca::Inteira, 30 }, { 0.1, TBusca::Restrita, 30 }, { 0.15, TBusca::Inteira, 100 },
        { 0.2, TBusca::Restrita, 100 }, { 0.31, TBusca::Feixe, 10000 }, { 1.0, TBusca::Inteira, 100 } };
    std::size_t bytes = 0;
    TResultado r;
    std::uint32_t fase = 0;
    for (const auto& [ate, busca, folga] : fases) {
        const auto fim = ate < 1
            ? inicio + std::chrono::duration_cast<Relogio::duration>((prazo - inicio) * ate)
            : prazo;
        r = busca == TBusca::Feixe ? BuscarEmFeixe(Posicao, folga, Limites.Bytes, fim, Parar)
                                   : Buscar(Posicao, Limites.Bytes, fim, Parar, busca == TBusca::Restrita,
                                       0x9E3779B9u * (fase + 1), folga);
        ++fase;
        bytes = std::max(bytes, r.BytesUsados);
        if (r.Veredito != TVeredito::Desconhecido || Parar.stop_requested() || Relogio::now() >= prazo)
            break;
    }
    r.BytesUsados = bytes;
    return r;
}

} // namespace solver
