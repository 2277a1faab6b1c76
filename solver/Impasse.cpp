#include "Impasse.h"

#include <bit>

namespace solver {

// The looser game forgets that things stop being true: a card that was once the top of a
// column is taken to be one for good, a card that once could leave its place leaves
// whenever that helps, an empty column once made stays empty, and a card may be put on
// any card that ever took one. Its facts only grow, so their least fixed point, worked out
// from the position, holds every fact that any line of this game's moves ever makes true:
// each rule below is a move of the game with its needs loosened, and by induction on a
// line every fact of the line is derived before the move that needs it. So a card that is
// never "up" in the looser game never reaches its foundation in this one.
//
// The facts, as bits of cards (Bit):
// - saiu: the card has left the place it has in this position (column cards);
// - topo: the card is, at some moment, the top card of a column (it takes a card then);
// - acima: the card reaches its foundation;
// - colunaVazia: some column is empty at some moment.
TImpasse::TImpasse(const TRegras& R)
    : FRegras(R)
{
    for (int n = 0; n < R.Naipes; ++n)
        for (int o = 1; o <= R.Ordens; ++o) {
            const Carta c = FazerCarta(n, o);
            const int b = n * 14 + o;
            FTodas |= Bit(c);
            if (o < R.Ordens)
                for (int m = 0; m < R.Naipes; ++m)
                    if (Vermelha(FazerCarta(m, 1)) != Vermelha(c))
                        FPais[b] |= Bit(FazerCarta(m, o + 1));
            if (o > 1)
                FAntes[b] = Bit(FazerCarta(n, o - 1));
            if (o == R.Ordens)
                FReis |= Bit(c);
            if (o == 1)
                FAses |= Bit(c);
        }
}

bool TImpasse::SemSaida(const TEstado& E) const
{
    return E.Normal() && (Fatos(E).Acima & FTodas) != FTodas;
}

TImpasse::TFatos TImpasse::Fatos(const TEstado& E) const
{
    const TRegras& R = FRegras;
    std::uint64_t saiu = 0, topo = 0, acima = 0;
    bool colunaVazia = false;
    for (int f = PrimeiraFundacao; f < PrimeiraFundacao + Fundacoes; ++f)
        for (int i = 0; i < E.Tam(f); ++i)
            acima |= Bit(E.Em(f, i));
    for (int k = 0; k < R.Colunas; ++k)
        colunaVazia |= E.Tam(k) == 0;
    const std::uint64_t talao = E.Talao();
    // c may go up once the card under it on its foundation is up.
    auto podeSubir = [&](int b) { return FAntes[b] == 0 || (acima & FAntes[b]) != 0; };
    // c finds a place in a column: on a card that is once a top, or an empty column.
    auto temLugar = [&](int b) { return (FPais[b] & topo) != 0 || (colunaVazia && (FReis >> b & 1)); };
    for (bool mudou = true; mudou;) {
        const std::uint64_t s0 = saiu, t0 = topo, a0 = acima;
        const bool v0 = colunaVazia;
        for (std::uint64_t t = (talao | acima) & ~topo; t; t &= t - 1) {
            // A talon card goes down at will; a foundation's card comes down too.
            const int b = std::countr_zero(t);
            if (temLugar(b))
                topo |= std::uint64_t(1) << b;
        }
        for (std::uint64_t t = talao & ~acima; t; t &= t - 1) {
            const int b = std::countr_zero(t);
            if (podeSubir(b))
                acima |= std::uint64_t(1) << b;
        }
        for (int k = 0; k < R.Colunas; ++k) {
            const int tam = E.Tam(k);
            for (int i = 0; i < tam; ++i) {
                const Carta c = E.Em(k, i);
                const int b = Naipe(c) * 14 + Ordem(c);
                const std::uint64_t bc = std::uint64_t(1) << b;
                // Nothing lies on c any more once the card above it has left; and c is the
                // top of a column at some moment only then (where it lies then: the card
                // that was above it has left c, wherever c has gone).
                const bool descoberta = i == tam - 1 || (saiu & Bit(E.Em(k, i + 1)));
                // A face-down card turns up when it is the top.
                const bool aberta = i >= E.Fechadas(k) || descoberta;
                if (descoberta)
                    topo |= bc;
                // c leaves with the card under it, or as the bottom of what moves: to a
                // column, or up from the top of its pile (an ace from anywhere open).
                if (!(saiu & bc)
                    && ((i > 0 && (saiu & Bit(E.Em(k, i - 1))))
                        || (aberta && (temLugar(b) || (podeSubir(b) && (descoberta || (FAses & bc)))))))
                    saiu |= bc;
                if (!(acima & bc) && podeSubir(b) && (topo & bc))
                    acima |= bc;
            }
            if (tam > 0 && (saiu & Bit(E.Em(k, 0))))
                colunaVazia = true;
        }
        mudou = saiu != s0 || topo != t0 || acima != a0 || colunaVazia != v0;
    }
    return { saiu, topo, acima, colunaVazia };
}

} // namespace solver
