// The one table of piles: each numbering names every pile once, and as the game counts.

#include "Montes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace regras;

// Walks the table of piles and checks its three numberings and the short names for gaps and
// repeats, then compares chosen piles with literal values. Each number is also looked up in
// reverse and must lead back to the pile it came from, so the table and its lookup functions have
// to change together.
TEST(Montes, EveryNumberingNamesEachPileOnce)
{
    std::set<int> FMontes, Lugares, Linhas;
    std::set<std::string> Siglas;
    for (int m = 0; m < MontesNaMesa; ++m) {
        const TMonteInfo& I = Info(static_cast<TMonteId>(m));
        FMontes.insert(I.IndiceFMontes);
        Lugares.insert(I.LugarCursor);
        Linhas.insert(I.LinhaArquivo);
        Siglas.insert(I.Sigla);
        EXPECT_EQ(MonteDoIndiceFMontes(I.IndiceFMontes), m);
        EXPECT_EQ(MonteDoLugarCursor(I.LugarCursor), m);
        EXPECT_EQ(MonteDaLinha(I.LinhaArquivo), m);
    }
    // The numbering starts at -1, which is the stock; the talon has 0.
    EXPECT_EQ(FMontes, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Lugares.size(), 13u);
    EXPECT_EQ(*Lugares.begin(), 0);
    EXPECT_EQ(*Lugares.rbegin(), 12);
    EXPECT_EQ(Linhas.size(), 13u);
    EXPECT_EQ(*Linhas.begin(), 2);
    EXPECT_EQ(*Linhas.rbegin(), 14);
    EXPECT_EQ(Siglas.size(), 13u);
    EXPECT_FALSE(MonteDaLinha(1));
    EXPECT_FALSE(MonteDoLugarCursor(13));
    EXPECT_FALSE(MonteDoIndiceFMontes(12));
}

TEST(Montes, EachPileAsTheGameKnowsIt)
{
    struct Caso {
        TMonteId Monte;
        TTipoMonte Tipo;
        int Numero, X, Y, IndiceFMontes, LugarCursor, Linha;
        const char* Sigla;
        const char* Titulo;
    };
    // The first, a middle and the last column are enough to show the steps. Columns lie 96 apart:
    // column 4 is at 10 + 3 * 96 = 298, the same X as foundation 1.
    const Caso Casos[] = {
        {mtFechadas, TTipoMonte::Fechadas, 1, 10, 5, -1, 0, 2, "M", "Monte"},
        {mtAbertas, TTipoMonte::Abertas, 1, 106, 5, 0, 1, 3, "D", "Descarte"},
        {Coluna(1), TTipoMonte::Coluna, 1, 10, 135, 1, 6, 4, "C1", "Coluna 1"},
        {Coluna(4), TTipoMonte::Coluna, 4, 298, 135, 4, 9, 7, "C4", "Coluna 4"},
        {Coluna(7), TTipoMonte::Coluna, 7, 586, 135, 7, 12, 10, "C7", "Coluna 7"},
        {Fundacao(1), TTipoMonte::Fundacao, 1, 298, 5, 8, 2, 11, "F1", "Fundação 1"},
        {Fundacao(4), TTipoMonte::Fundacao, 4, 586, 5, 11, 5, 14, "F4", "Fundação 4"},
    };
    for (const Caso& c : Casos) {
        const TMonteInfo& I = Info(c.Monte);
        EXPECT_EQ(I.Tipo, c.Tipo) << c.Sigla;
        EXPECT_EQ(I.Numero, c.Numero) << c.Sigla;
        EXPECT_EQ(I.Vaga.X, c.X) << c.Sigla;
        EXPECT_EQ(I.Vaga.Y, c.Y) << c.Sigla;
        EXPECT_EQ(I.IndiceFMontes, c.IndiceFMontes) << c.Sigla;
        EXPECT_EQ(I.LugarCursor, c.LugarCursor) << c.Sigla;
        EXPECT_EQ(I.LinhaArquivo, c.Linha) << c.Sigla;
        // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
        EXPECT_STREQ(I.Sigla, c.Sigla);
        EXPECT_STREQ(I.Titulo, c.Titulo);
    }
}
