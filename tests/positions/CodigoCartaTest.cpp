// The card code and the shape of the position text.

#include "PosicaoTestSupport.h"

using namespace posicao;

namespace {

// One row of the card code table: a rank from 0 to 13, a suit, and the two characters expected for
// them. The rows give clubs the digit 0, diamonds 1, hearts 2 and spades 3, so rank 12 of diamonds
// is "C1".
struct Codigo {
    int Ordem;
    TNaipe Naipe;
    const char* Texto;
};

TEST(CodigoCarta, RankInUpperCaseHexThenSuitDigit)
{
    const Codigo Tabela[] = {
        {1, npPaus, "10"},    {10, npPaus, "A0"},   {13, npEspadas, "D3"}, {1, npOuro, "11"},
        {0, npPaus, "00"},    {11, npCopas, "B2"},  {12, npOuro, "C1"},    {9, npEspadas, "93"},
    };
    for (const Codigo& c : Tabela) {
        TCarta Carta(nullptr);
        Carta.SetOrdem(c.Ordem);
        Carta.SetNaipe(c.Naipe);
        EXPECT_EQ(TfrmTolvena::CodigoCarta(&Carta), QString::fromLatin1(c.Texto)) << c.Ordem << "/" << int(c.Naipe);
    }
}

// The lookup is case-sensitive: 'A' gives "10" and 'D' gives "K", while 'a' and 'd' give an empty
// text, as do 'E' and '#'.
TEST(CodigoCarta, ValorDoCodigoNamesOnlyTheFourteenRankCharacters)
{
    const std::pair<char, const char*> Tabela[] = {
        {'0', "C"}, {'1', "A"}, {'2', "2"}, {'5', "5"},  {'9', "9"}, {'A', "10"}, {'B', "J"}, {'C', "Q"},
        {'D', "K"}, {'E', ""},  {'F', ""},  {'Z', ""},   {'a', ""},  {'d', ""},   {'#', ""},  {' ', ""},
    };
    for (const auto& [Caractere, Valor] : Tabela)
        EXPECT_EQ(TfrmTolvena::ValorDoCodigo(QLatin1Char(Caractere)), QString::fromUtf8(Valor)) << Caractere;
}

TEST(CodigoCarta, ExampleLinesReadBackAsTheirCards)
{
    Janela j;
    j->LerPosicao(Lista(Jogada));

    // "30C3#A2": three of clubs and queen of spades face down, ten of hearts face up.
    const TMonte* Coluna4 = j->Montes(4);
    // The loop below indexes three cards, so a wrong count has to end the test here.
    ASSERT_EQ(Coluna4->Count(), 3);
    const std::tuple<int, int, bool> Esperada4[] = {{3, npPaus, false}, {12, npEspadas, false}, {10, npCopas, true}};
    for (int i = 0; i < 3; ++i) {
        const TCarta* c = Coluna4->Cartas(i);
        EXPECT_EQ(std::make_tuple(c->Ordem(), int(c->Naipe()), c->FaceParaCima()), Esperada4[i]) << i;
    }
    // "1121314151": ace to five of diamonds.
    const TMonte* Fundacao1 = j->Montes(8);
    ASSERT_EQ(Fundacao1->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Fundacao1->Cartas(i)->Ordem(), i + 1);
        EXPECT_EQ(Fundacao1->Cartas(i)->Naipe(), npOuro);
        EXPECT_TRUE(Fundacao1->Cartas(i)->FaceParaCima());
    }
    // Writing the loaded table out again must give the same lines, so reading and writing are
    // checked against each other.
    EXPECT_EQ(Texto(*j), Jogada);
    EsperarMesaCompleta(*j);
}

TEST(TextoDaPosicao, FreshDealsHaveTheDealShape)
{
    for (std::uint64_t Semente : {1u, 2u, 99u}) {
        Janela j(std::nullopt, Semente);
        const QStringList t = Texto(*j);
        ASSERT_EQ(t.size(), 14);
        EXPECT_EQ(t[0], "0");
        EXPECT_EQ(t[1].size(), 48);
        EXPECT_EQ(t[2], "");
        for (int i = 1; i <= 7; ++i) {
            // Column i has i cards plus the "#", which stands before the single face-up card:
            // column 7 is 15 characters long with "#" at index 12.
            EXPECT_EQ(t[2 + i].size(), 2 * i + 1) << "coluna " << i;
            EXPECT_EQ(t[2 + i].indexOf('#'), 2 * (i - 1)) << "coluna " << i;
        }
        for (int i = 10; i < 14; ++i)
            EXPECT_EQ(t[i], "");
    }
}

TEST(TextoDaPosicao, DifferentSeedsDealDifferentTexts)
{
    Janela a(std::nullopt, 1), b(std::nullopt, 2);
    EXPECT_NE(Texto(*a), Texto(*b));
}

TEST(TextoDaPosicao, ColumnLinesKeepTheirFaces)
{
    Janela j;
    QStringList t = Base;
    t[3] = "#";            // an empty column
    t[4] = "D1#12C1";      // C1 moved here from column 1
    t[7] = "92A2B2C2D2#";  // face down only: the top card is shown face up
    t[8] = "1323334353633"; // no "#": all face up (the odd last "3" is ignored)
    j->LerPosicao(Lista(t));

    EXPECT_EQ(j->Montes(1)->Count(), 0);
    const TMonte* c5 = j->Montes(5);
    ASSERT_EQ(c5->Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c5->Cartas(i)->FaceParaCima(), i == 4) << i;
    const TMonte* c6 = j->Montes(6);
    ASSERT_EQ(c6->Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(c6->Cartas(i)->FaceParaCima()) << i;

    // Only two lines change on the way back; the empty column is written as "#" again.
    QStringList Esperado = t;
    Esperado[7] = "92A2B2C2#D2";
    // D2 was turned up on loading, so the "#" now stands before it.
    Esperado[8] = "#132333435363";
    // With no card face down the "#" is written first, and the unpaired "3" is gone.
    EXPECT_EQ(Texto(*j), Esperado);
    EsperarMesaCompleta(*j);
}

} // namespace
