// What columns and foundations accept, jokers and empty piles included.

#include "Aceitacao.h"

#include <gtest/gtest.h>

using namespace regras;

namespace {
// Checks ColunaAceita and FundacaoAceita against tables of a pile's top card, the card offered and
// the expected answer. An empty optional stands for a pile with no card, and C shortens the
// building of each card. Both functions are asked directly, with no table or window behind them.
constexpr TCartaId C(int Ordem, TNaipe Naipe) { return {Ordem, Naipe}; }
const std::optional<TCartaId> Vazio;
} // namespace

TEST(Aceitacao, Columns)
{
    struct Caso {
        std::optional<TCartaId> Topo;
        TCartaId Carta;
        bool Aceita;
    };
    // A column takes a card one rank lower and of the other colour: on the 8 of hearts go the 7 of
    // clubs and of spades, not of diamonds. An empty column takes only a king. The joker goes only
    // on a red ace, and nothing goes on the joker.
    const Caso Casos[] = {
        {Vazio, C(13, npPaus), true},
        {Vazio, C(13, npCopas), true},
        {Vazio, C(12, npPaus), false},
        {Vazio, C(1, npOuro), false},
        {Vazio, Curinga(), false},
        {C(8, npCopas), C(7, npPaus), true},
        {C(8, npCopas), C(7, npEspadas), true},
        {C(8, npCopas), C(7, npOuro), false},
        {C(8, npPaus), C(7, npEspadas), false},
        {C(8, npPaus), C(6, npCopas), false},
        {C(8, npPaus), C(9, npCopas), false},
        {C(2, npEspadas), C(1, npOuro), true},
        {C(1, npOuro), Curinga(), true},
        {C(1, npCopas), Curinga(), true},
        {C(1, npPaus), Curinga(), false},
        {Curinga(), C(13, npCopas), false},
        {Curinga(), C(1, npCopas), false},
        {Curinga(), Curinga(), false},
    };
    for (const Caso& c : Casos)
        EXPECT_EQ(ColunaAceita(c.Topo, c.Carta), c.Aceita)
            << (c.Topo ? Codigo(*c.Topo) : "--") << " <- " << Codigo(c.Carta);
}

TEST(Aceitacao, Foundations)
{
    struct Caso {
        std::optional<TCartaId> Topo;
        TCartaId Carta;
        // Whether the card offered is the top one of the pile it comes from.
        bool NoTopo;
        bool Aceita;
    };
    // The 2 of hearts goes on its ace when NoTopo is true and is refused when it is false; only
    // the ace on an empty foundation ignores the flag. The joker is refused even on a king.
    const Caso Casos[] = {
        {Vazio, C(1, npPaus), true, true},
        // An ace goes up from anywhere in its pile.
        {Vazio, C(1, npCopas), false, true},
        {Vazio, C(2, npCopas), true, false},
        {Vazio, Curinga(), true, false},
        {C(1, npCopas), C(2, npCopas), true, true},
        {C(1, npCopas), C(2, npCopas), false, false},
        {C(1, npCopas), C(2, npOuro), true, false},
        {C(1, npCopas), C(3, npCopas), true, false},
        {C(12, npEspadas), C(13, npEspadas), true, true},
        {C(13, npEspadas), Curinga(), true, false},
        {C(1, npPaus), Curinga(), true, false},
    };
    for (const Caso& c : Casos)
        EXPECT_EQ(FundacaoAceita(c.Topo, c.Carta, c.NoTopo), c.Aceita)
            << (c.Topo ? Codigo(*c.Topo) : "--") << " <- " << Codigo(c.Carta) << " " << c.NoTopo;
}
