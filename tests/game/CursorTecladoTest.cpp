// Where each key sends the keyboard cursor, on a table whose piles hold known numbers of
// face-up cards.

#include "CursorTeclado.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Columns 1 to 7 (places 6 to 12) hold 1, 3, 0, 2, 1, 1, 4 face-up cards.
const std::array<int, LugaresNaMesa> Abertas {1, 5, 1, 0, 2, 0, 1, 3, 0, 2, 1, 1, 4};
int AbertasEm(int Lugar)
{
    return Abertas.at(static_cast<std::size_t>(Lugar));
}

struct Caso {
    TCursorTeclado De;
    TKey Tecla;
    bool Shift;
    TCursorTeclado Para;
};

std::string Texto(TCursorTeclado c)
{
    return std::to_string(c.Lugar) + "/" + std::to_string(c.Profundidade);
}

TEST(CursorTeclado, KeysMoveTheCursorAsTheTableIsLaidOut)
{
    const int C1 = lgColuna1, F1 = lgFundacao1;
    const std::vector<Caso> casos {
        // Tab and Shift+Tab: every pile in order, wrapping at both ends, always to the top.
        {{lgFechadas, 0}, vkTab, false, {lgAbertas, 0}},
        {{lgAbertas, 0}, vkTab, false, {F1, 0}},
        {{F1 + 3, 0}, vkTab, false, {C1, 0}},
        {{C1 + 1, 2}, vkTab, false, {C1 + 2, 0}},
        {{C1 + 6, 3}, vkTab, false, {lgFechadas, 0}},
        {{lgFechadas, 0}, vkTab, true, {C1 + 6, 0}},
        {{C1, 0}, vkTab, true, {F1 + 3, 0}},
        {{lgAbertas, 0}, vkTab, true, {lgFechadas, 0}},
        // Left and Right: within a row, no wrapping.
        {{lgFechadas, 0}, vkLeft, false, {lgFechadas, 0}},
        {{lgFechadas, 0}, vkRight, false, {lgAbertas, 0}},
        {{lgAbertas, 0}, vkRight, false, {F1, 0}},
        {{F1 + 3, 0}, vkRight, false, {F1 + 3, 0}},
        {{F1, 0}, vkLeft, false, {lgAbertas, 0}},
        {{C1, 0}, vkLeft, false, {C1, 0}},
        {{C1 + 6, 2}, vkRight, false, {C1 + 6, 2}},
        {{C1 + 1, 2}, vkRight, false, {C1 + 2, 0}},
        {{C1 + 1, 2}, vkLeft, false, {C1, 0}},
        // Down from the top row: to the column below.
        {{lgFechadas, 0}, vkDown, false, {C1, 0}},
        {{lgAbertas, 0}, vkDown, false, {C1 + 1, 0}},
        {{F1, 0}, vkDown, false, {C1 + 3, 0}},
        {{F1 + 3, 0}, vkDown, false, {C1 + 6, 0}},
        // In a column: Up deeper among the face-up cards, Down back to the top card.
        {{C1 + 1, 0}, vkUp, false, {C1 + 1, 1}},
        {{C1 + 1, 1}, vkUp, false, {C1 + 1, 2}},
        {{C1 + 1, 2}, vkDown, false, {C1 + 1, 1}},
        {{C1 + 1, 0}, vkDown, false, {C1 + 1, 0}},
        {{C1 + 6, 2}, vkUp, false, {C1 + 6, 3}},
        // Up from the deepest face-up card, or an empty column: the pile above.
        {{C1, 0}, vkUp, false, {lgFechadas, 0}},
        {{C1 + 1, 2}, vkUp, false, {lgAbertas, 0}},
        {{C1 + 2, 0}, vkUp, false, {lgAbertas, 0}},
        {{C1 + 3, 1}, vkUp, false, {F1, 0}},
        {{C1 + 4, 0}, vkUp, false, {F1 + 1, 0}},
        {{C1 + 5, 0}, vkUp, false, {F1 + 2, 0}},
        {{C1 + 6, 3}, vkUp, false, {F1 + 3, 0}},
        // Up in the top row goes nowhere; other keys leave the cursor.
        {{lgAbertas, 0}, vkUp, false, {lgAbertas, 0}},
        {{F1 + 2, 0}, vkUp, false, {F1 + 2, 0}},
        {{C1 + 1, 1}, vkSpace, false, {C1 + 1, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Texto(c.De) + " key " + std::to_string(c.Tecla) + (c.Shift ? " shift" : ""));
        const TCursorTeclado r = MoverCursor(c.De, c.Tecla, c.Shift, AbertasEm);
        EXPECT_EQ(Texto(r), Texto(c.Para));
    }
}

TEST(CursorTeclado, EveryKeyFromEveryPlaceLeavesItOnAFaceUpCardOrAPile)
{
    // From every place a cursor can hold, every key lands on a place that exists, and in a
    // column never deeper than its face-up cards.
    for (int l = 0; l < LugaresNaMesa; ++l)
        for (int p = 0; p < std::max(1, l >= lgColuna1 ? AbertasEm(l) : 1); ++p)
            for (TKey k : {vkTab, vkLeft, vkRight, vkUp, vkDown})
                for (bool shift : {false, true}) {
                    const TCursorTeclado r = MoverCursor({l, p}, k, shift, AbertasEm);
                    SCOPED_TRACE(Texto({l, p}) + " key " + std::to_string(k));
                    ASSERT_GE(r.Lugar, 0);
                    ASSERT_LT(r.Lugar, LugaresNaMesa);
                    ASSERT_GE(r.Profundidade, 0);
                    if (r.Lugar < lgColuna1)
                        ASSERT_EQ(r.Profundidade, 0);
                    else
                        ASSERT_LT(r.Profundidade, std::max(1, AbertasEm(r.Lugar)));
                }
}

TEST(CursorTeclado, AdjustingKeepsThePileAndClampsTheDepth)
{
    EXPECT_EQ(Texto(AjustarCursor({lgColuna1 + 6, 9}, AbertasEm)), "12/3");
    EXPECT_EQ(Texto(AjustarCursor({lgColuna1 + 2, 2}, AbertasEm)), "8/0");
    EXPECT_EQ(Texto(AjustarCursor({lgAbertas, 3}, AbertasEm)), "1/0");
    EXPECT_EQ(Texto(AjustarCursor({lgColuna1 + 1, 1}, AbertasEm)), "7/1");
}

} // namespace
