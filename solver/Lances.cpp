#include "Lances.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace solver {

namespace {

    int PrimeiraVazia(const TEstado& E, int De, int Ate)
    {
        for (int p = De; p < Ate; ++p)
            if (E.Tam(p) == 0)
                return p;
        return -1;
    }

    // Ranks on the foundation of each suit, in a normal position; a suit the deck lacks has
    // no low card to wait for.
    void RanksNasFundacoes(const TEstado& E, int (&naFundacao)[4], int (&fundacaoDoNaipe)[4])
    {
        for (int s = 0; s < 4; ++s) {
            naFundacao[s] = s < E.Regras().Naipes ? 0 : 99;
            fundacaoDoNaipe[s] = -1;
        }
        for (int f = PrimeiraFundacao; f < PrimeiraFundacao + Fundacoes; ++f)
            if (E.Tam(f)) {
                naFundacao[Naipe(E.Topo(f))] = Ordem(E.Topo(f));
                fundacaoDoNaipe[Naipe(E.Topo(f))] = f;
            }
    }

    // Every low card of c lies on a foundation (see LanceSeguro below).
    bool BaixasNasFundacoes(const int (&naFundacao)[4], Carta c)
    {
        const int r = Ordem(c);
        for (int o = 0; o < 4; ++o) {
            if (o == Naipe(c))
                continue;
            const bool mesmaCor = Vermelha(FazerCarta(o, 1)) == Vermelha(c);
            if (naFundacao[o] < (mesmaCor ? r - 2 : r - 1))
                return false;
        }
        return true;
    }

    struct TCandidato {
        int Nota;
        TLance Lance;
    };

    // Every card the pile would take (a foundation: from the top of its pile), as talon bits.
    std::uint64_t Aceitas(const TEstado& E, int Pilha)
    {
        const TRegras& R = E.Regras();
        std::uint64_t m = 0;
        if (E.Tam(Pilha) == 0) {
            const int ordem = Pilha < PrimeiraFundacao ? R.Ordens : 1;
            for (int n = 0; n < R.Naipes; ++n)
                m |= Bit(FazerCarta(n, ordem));
            return m;
        }
        const Carta t = E.Topo(Pilha);
        if (Pilha >= PrimeiraFundacao)
            return Ordem(t) < 13 ? Bit(FazerCarta(Naipe(t), Ordem(t) + 1)) : 0;
        if (Ordem(t) == 0)
            return 0;
        if (Ordem(t) == 1)
            return Vermelha(t) ? Bit(Curinga) : 0;
        for (int n = 0; n < 4; ++n)
            if (Vermelha(FazerCarta(n, 1)) != Vermelha(t))
                m |= Bit(FazerCarta(n, Ordem(t) - 1));
        return m;
    }

} // namespace

void GerarLances(
    const TEstado& E, std::vector<TLance>& Saida, bool Restrito, std::uint32_t Sorteio, int Folga)
{
    const int colunas = E.Regras().Colunas;
    const int fimFundacoes = PrimeiraFundacao + Fundacoes;
    // Empty piles of one kind are all alike: a move into the first stands for a move into any.
    const int colunaVazia = PrimeiraVazia(E, 0, colunas);
    const int fundacaoVazia = PrimeiraVazia(E, PrimeiraFundacao, fimFundacoes);
    // Each card is the source of at most one move per target pile: 53 * 11 moves at most.
    // Left uninitialised (TLance's defaults would clear the whole array at every position):
    // only the first n are ever read.
    alignas(TCandidato) std::byte espaco[sizeof(TCandidato) * 53 * 11];
    TCandidato* const lista = reinterpret_cast<TCandidato*>(espaco);
    int n = 0;
    unsigned vazias = 0;
    for (int k = 0; k < colunas; ++k)
        if (E.Tam(k) == 0)
            vazias |= 1u << k;
    // After a card came down from a foundation (see below), only the moves that use it, and
    // the descents to a column to the right or to an empty one, are kept: left out here,
    // before their tests, rather than after.
    const int pendente = E.PendenteColuna();
    const int pendenteF = E.PendenteFundacao();
    const unsigned usados
        = pendente == Nenhuma ? ~0u : (1u << pendente) | (pendenteF != Nenhuma ? 1u << pendenteF : 0u);
    unsigned descidas = ~0u;
    if (pendente != Nenhuma) {
        descidas = usados;
        // A narrow search holds every card that came down, from the talon too, to its use
        // alone.
        if (!E.EsperaDoTalao())
            descidas |= vazias | (((1u << colunas) - 1) & ~((2u << pendente) - 1));
    }
    // The piles a move from `de` may go to.
    auto alvos = [&](int de) {
        if (pendente == Nenhuma || de == pendente || de == pendenteF)
            return ~0u;
        return de >= PrimeiraFundacao && de < PilhaDoTalao ? descidas : usados;
    };
    auto por = [&](int nota, int de, int para, int indice, Carta c) {
        if (n < 53 * 11)
            lista[n++] = { nota,
                { static_cast<std::uint8_t>(de), static_cast<std::uint8_t>(para),
                    static_cast<std::uint8_t>(indice), c } };
    };
    auto paraFundacoes = [&](int nota, int de, int indice, Carta c, bool noTopo) {
        const unsigned abertos = alvos(de);
        for (int f = PrimeiraFundacao; f < fimFundacoes; ++f) {
            if (f == de || (E.Tam(f) == 0 && f != fundacaoVazia) || !(abertos >> f & 1))
                continue;
            // A lone ace that changes foundations leaves the same position, the piles renamed.
            if (E.Tam(f) == 0 && de >= PrimeiraFundacao && de < PilhaDoTalao && E.Tam(de) == 1)
                continue;
            if (E.FundacaoAceita(f, c, noTopo))
                por(nota, de, f, indice, c);
        }
    };
    // The columns that take each card (by its talon bit), as ColunaAceita answers: an empty
    // one only if it is the first, the others the next lower rank of the other colour.
    std::uint8_t quemAceita[64] = {};
    for (int k = 0; k < colunas; ++k) {
        if (E.Tam(k) == 0) {
            if (k == colunaVazia)
                for (int s = 0; s < 4; ++s)
                    quemAceita[s * 14 + E.Regras().Ordens] |= static_cast<std::uint8_t>(1u << k);
            continue;
        }
        const Carta t = E.Topo(k);
        if (Ordem(t) == 0)
            continue;
        for (int s = 0; s < 4; ++s)
            if (Vermelha(FazerCarta(s, 1)) != Vermelha(t))
                quemAceita[s * 14 + Ordem(t) - 1] |= static_cast<std::uint8_t>(1u << k);
    }
    auto paraColunas = [&](int nota, int de, int indice, Carta c, bool colunaInteira) {
        unsigned alvo = quemAceita[Naipe(c) * 14 + Ordem(c)] & alvos(de) & ~(1u << de);
        // A whole column moved into an empty one: the same position, the piles renamed.
        if (colunaInteira)
            alvo &= ~vazias;
        for (; alvo; alvo &= alvo - 1)
            por(nota, de, std::countr_zero(alvo), indice, c);
    };

    // Only the talon cards some pile takes.
    std::uint64_t aceitas = 0;
    for (int p = 0; p < fimFundacoes; ++p)
        if ((p < colunas || p >= PrimeiraFundacao) && (usados >> p & 1))
            aceitas |= Aceitas(E, p);
    for (std::uint64_t t = E.Talao() & aceitas; t; t &= t - 1) {
        const int b = std::countr_zero(t);
        const Carta c = FazerCarta(b / 14, b % 14);
        paraFundacoes(60, PilhaDoTalao, 0, c, true);
        paraColunas(30, PilhaDoTalao, 0, c, false);
    }
    for (int k = 0; k < colunas; ++k) {
        const int tam = E.Tam(k);
        const int fech = E.Fechadas(k);
        for (int i = fech; i < tam; ++i) {
            const Carta c = E.Em(k, i);
            const bool revela = i == fech && fech > 0;
            // Under other cards only an ace can go up, and only to an empty foundation.
            if (i == tam - 1 || Ordem(c) == 1)
                paraFundacoes(revela && i == tam - 1 ? 90 : 55, k, i, c, i == tam - 1);
            if (!Restrito || i == fech)
                paraColunas(revela ? 80 + fech : i == 0 ? 40 : 10, k, i, c, i == 0);
        }
    }
    int naFundacao[4], fundacaoDoNaipe[4];
    RanksNasFundacoes(E, naFundacao, fundacaoDoNaipe);
    for (int f = PrimeiraFundacao; f < fimFundacoes && !Restrito; ++f) {
        if (E.Tam(f) == 0)
            continue;
        const Carta c = E.Topo(f);
        // Down on a column, c would be a safe move back up (LanceSeguro), to this very
        // position: a shortest win never takes it down (one through the column would be
        // longer than the win from here that the safe move's proof gives).
        if (!(E.Normal() && BaixasNasFundacoes(naFundacao, c)))
            paraColunas(5, f, E.Tam(f) - 1, c, false);
        paraFundacoes(4, f, E.Tam(f) - 1, c, true);
    }
    // After a descent, a move that brings a card down from foundation F to column X, the
    // moves left open are those that use it (from or onto X, from or onto F, which stays
    // named when the descent leaves it empty), the descents to an empty column and the
    // descents to a column right of X. No win is lost:
    // - Call two moves independent when neither goes from or onto a pile the other goes
    //   from or onto (two moves from the talon take different cards of a set; a move to an
    //   empty column goes to any of them). Wherever one and then the other can be played,
    //   so can the other and then the one, and they end in the same position, up to the
    //   names of empty columns.
    // - Order the moves: every move that is not a descent (one from the talon is not)
    //   before every descent, descents by their column, and those to an empty column last.
    // - Take a shortest win, and of all the lines that swapping neighbouring independent
    //   moves makes of it (all legal, all winning, all as short), the first in that order,
    //   move by move. None of its moves is followed by an independent one that comes
    //   before it in the order, or swapping the two would give an earlier line. So every
    //   descent in it is followed by a move that uses it, or by a later descent: one of the
    //   moves left open. What follows a move of it is the first such line from there.
    // (`alvos` above keeps only those.)
    // Points more for each move, from a hash of the move and the draw, so that a search
    // from the same position goes down other branches first.
    if (Folga > 0)
        for (int i = 0; i < n; ++i) {
            const TLance& L = lista[i].Lance;
            std::uint32_t h = (std::uint32_t(L.De) << 24 | std::uint32_t(L.Para) << 16
                                  | std::uint32_t(L.Indice) << 8 | L.Qual)
                    * 2654435761u
                ^ Sorteio;
            h ^= h >> 15;
            h *= 2246822519u;
            h ^= h >> 13;
            lista[i].Nota += static_cast<int>(h % static_cast<std::uint32_t>(Folga));
        }
    // A stable insertion sort: a few dozen moves, and no allocation.
    for (int i = 1; i < n; ++i) {
        const TCandidato c = lista[i];
        int j = i;
        for (; j > 0 && lista[j - 1].Nota < c.Nota; --j)
            lista[j] = lista[j - 1];
        lista[j] = c;
    }
    for (int i = 0; i < n; ++i)
        Saida.push_back(lista[i].Lance);
}

// Let c, of suit s and rank r, be the top card of a column or a card of the talon, and
// the next card of its foundation. Let the low cards be the cards of the other colour up
// to rank r - 1, of suit s up to r - 1 and of the other suit of c's colour up to r - 2.
// When the position has no joker, its foundations are runs, and every low card lies on a
// foundation, moving c to its foundation keeps every win:
// 1. No card but a low one is ever accepted on a low card (a card on a low card is of the
//    other colour and one rank lower, which is low again), and a low card only lands on
//    one by acceptance. So in any winning line, a low card that leaves a foundation only
//    ever carries low cards; dropping every move of a low card from the line leaves every
//    other move legal (its target, the top card of its pile and the tops of the
//    foundations are what they were) and still wins, with the low cards never leaving.
// 2. In that line nothing is ever put on c: only a low card would be accepted. Dropping
//    every move of c too, with c on its foundation from the start, leaves every other
//    move legal: c covered nothing anyone uses in the line (the card it left lies open
//    sooner), and the next card of suit s only went up after c did.
// The new line is shorter, so a search that follows only this move from such a position
// still reaches a win wherever one is reachable.
std::optional<TLance> LanceSeguro(const TEstado& E)
{
    if (!E.Normal())
        return std::nullopt;
    const TRegras& R = E.Regras();
    const int fimFundacoes = PrimeiraFundacao + Fundacoes;
    int naFundacao[4], fundacaoDoNaipe[4];
    RanksNasFundacoes(E, naFundacao, fundacaoDoNaipe);
    const int vazia = PrimeiraVazia(E, PrimeiraFundacao, fimFundacoes);
    for (int s = 0; s < R.Naipes; ++s) {
        const int r = naFundacao[s] + 1;
        if (r > R.Ordens)
            continue;
        const Carta c = FazerCarta(s, r);
        if (!BaixasNasFundacoes(naFundacao, c))
            continue;
        const int para = r == 1 ? vazia : fundacaoDoNaipe[s];
        if (para < 0)
            continue;
        if (E.Talao() & Bit(c))
            return TLance { PilhaDoTalao, static_cast<std::uint8_t>(para), 0, c };
        for (int k = 0; k < R.Colunas; ++k)
            if (E.Tam(k) && E.Topo(k) == c)
                return TLance { static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(para),
                    static_cast<std::uint8_t>(E.Tam(k) - 1), c };
    }
    return std::nullopt;
}

} // namespace solver
