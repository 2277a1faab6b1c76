// Card codes, indices, colours and words.

#include "IdentidadeCarta.h"

#include <gtest/gtest.h>

using namespace regras;

// Converts cards to indices, codes, colours and words and compares the results with fixed values.
// The first test walks the whole index range and back, so a card that shares an index or code with
// another fails there; the rest pin down single values and the codes that must be refused.
TEST(IdentidadeCarta, EveryCardOfTheDeckRoundTripsThroughItsCodeAndIndex)
{
    // The bound is inclusive, so the joker, which has the last index, is covered too.
    for (int i = 0; i <= IndiceCuringa; ++i) {
        const TCartaId Carta = CartaDoIndice(i);
        EXPECT_EQ(Indice(Carta), i);
        EXPECT_EQ(CartaDoCodigo(Codigo(Carta)), Carta) << Codigo(Carta);
    }
}

TEST(IdentidadeCarta, CodesNameTheCardsTheFileMeans)
{
    struct Caso {
        const char* Codigo;
        std::optional<TCartaId> Carta;
    };
    // The first character is the rank in upper-case hexadecimal, the second the suit: "A2" is rank
    // 10, suit 2. The code must be exactly two characters long. "\xE9" "0" is split because the
    // escape would otherwise take in the 0 as a further digit.
    const Caso Casos[] = {
        {"10", TCartaId{1, npPaus}},     {"11", TCartaId{1, npOuro}},  {"A2", TCartaId{10, npCopas}},
        {"D3", TCartaId{13, npEspadas}}, {"B1", TCartaId{11, npOuro}}, {"00", Curinga()},
        // A rank of 0 is the joker whatever its suit digit says.
        {"03", Curinga()},               {"E0", std::nullopt},         {"14", std::nullopt},
        {"d3", std::nullopt},            {"1", std::nullopt},          {"", std::nullopt},
        {"100", std::nullopt},           {" 1", std::nullopt},         {"1 ", std::nullopt},
        {"#0", std::nullopt},            {"\xE9" "0", std::nullopt},   {"1/", std::nullopt},
    };
    for (const Caso& c : Casos)
        EXPECT_EQ(CartaDoCodigo(c.Codigo), c.Carta) << c.Codigo;
    EXPECT_EQ(Codigo({13, npEspadas}), "D3");
    EXPECT_EQ(Codigo({10, npCopas}), "A2");
    // Writing gives one joker code, so a joker read from "03" goes back out as "00".
    EXPECT_EQ(Codigo(Curinga()), "00");
}

TEST(IdentidadeCarta, DiamondsAndHeartsAreRedAndTheJokerIsBlack)
{
    EXPECT_FALSE(Vermelha({5, npPaus}));
    EXPECT_TRUE(Vermelha({5, npOuro}));
    EXPECT_TRUE(Vermelha({5, npCopas}));
    EXPECT_FALSE(Vermelha({5, npEspadas}));
    EXPECT_EQ(Cor(Curinga()), TCor::Preta);
}

TEST(IdentidadeCarta, WordsForEachRankAndSuit)
{
    EXPECT_EQ(NomeFace({1, npOuro}), "Ás de Ouros");
    EXPECT_EQ(NomeFace({7, npCopas}), "Sete de Copas");
    EXPECT_EQ(NomeFace({13, npEspadas}), "Rei de Espadas");
    EXPECT_EQ(NomeFace({11, npPaus}), "Valete de Paus");
    EXPECT_EQ(NomeFace(Curinga()), "Curinga");
}
