// Clicks on the stock at a player's pace: two presses closer together than the
// double-click interval reach the window as a click and a double click, and each must
// still do what a click does.

#include "MesaTestSupport.h"

#include "Monte.h"
#include "StackStrings.h"

using namespace mesa;

namespace {

const QPoint NoEstoque{50, 60};

struct TCasoRapido {
    const char* Nome;
    int CliquesAntes; // slow clicks on the stock that set the table up
    int Rapidos;      // clicks then made at a player's pace
};

void PrintTo(const TCasoRapido& c, std::ostream* os) { *os << c.Nome; }

class CliquesRapidos : public ::testing::TestWithParam<TCasoRapido> {};

// Quick clicks end exactly where as many slow clicks end, with one undo step each.
TEST_P(CliquesRapidos, DoWhatAsManySlowClicksDo)
{
    const TCasoRapido& c = GetParam();
    TMesa rapida(31);
    TMesa lenta(31);
    for (TMesa* m : {&rapida, &lenta})
        for (int i = 0; i < c.CliquesAntes; ++i)
            m->Clicar(NoEstoque);
    const int Fotos = rapida->Desfazer()->Count();

    rapida.ClicarRapido(NoEstoque, c.Rapidos);
    for (int i = 0; i < c.Rapidos; ++i)
        lenta.Clicar(NoEstoque);

    EXPECT_EQ(Descrever(*rapida), Descrever(*lenta));
    EXPECT_EQ(rapida->Desfazer()->Count(), Fotos + c.Rapidos);
    EXPECT_TRUE(MesaConsistente(*rapida, true));
    EXPECT_TRUE(rapida.Erros.empty() && lenta.Erros.empty());

    // Undo takes back one click at a time.
    rapida->Desfazer1Click(nullptr);
    lenta->Desfazer1Click(nullptr);
    EXPECT_EQ(Descrever(*rapida), Descrever(*lenta));
}

INSTANTIATE_TEST_SUITE_P(
    Estoque, CliquesRapidos,
    ::testing::Values(TCasoRapido{"DuasCartasDoEstoque", 0, 2}, TCasoRapido{"TresCartas", 5, 3},
                      TCasoRapido{"QuatroCartas", 0, 4},
                      // The first release turns the waste back, the second press turns the new top card.
                      TCasoRapido{"LugarVazioEDepoisACartaNova", 24, 2},
                      // The last card goes, then the second release lands on the empty place.
                      TCasoRapido{"UltimaCartaEDepoisOLugarVazio", 23, 2}),
    [](const auto& i) { return std::string(i.param.Nome); });

TEST(CliquesRapidosNoEstoque, TheTwoCardsTurnedAreTheStocksTopTwoInOrder)
{
    TMesa m(37);
    TMonte* estoque = m->Fechadas();
    TCarta* primeira = estoque->Topo();
    TCarta* segunda = estoque->Abaixo(primeira);
    m.ClicarRapido(NoEstoque, 2);
    ASSERT_EQ(m->Montes(0)->Count(), 2);
    EXPECT_EQ(m->Montes(0)->Cartas(0), primeira);
    EXPECT_EQ(m->Montes(0)->Cartas(1), segunda);
    EXPECT_EQ(estoque->Count(), 22);
    EXPECT_TRUE(segunda->FaceParaCima());
    // The second press belonged to a double click: it must not have started a drag.
    EXPECT_FALSE(segunda->Arrastando());
}

} // namespace
