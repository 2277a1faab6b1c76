// An ace that lies under other cards, as a position file may leave one, goes to an empty
// foundation alone, by every way a player can send it; the cards above it stay in its column.

#include "MesaTestSupport.h"

#include "Monte.h"
#include "StackStrings.h"

using namespace mesa;

namespace {

enum class TCaminho { Arrastar, CliqueDuplo, Espaco, Enter };

struct TCaso {
    const char* Nome;
    TCaminho Caminho;
};

class AsSobOutrasCartas : public ::testing::TestWithParam<TCaso> {
protected:
    void SetUp() override
    {
        m->SetAfterJogadaTeclado([this](TObject*, const TJogadaTeclado& j) { Jogadas.push_back(j); });
    }

    TMesa m;
    std::vector<TJogadaTeclado> Jogadas;
};

void PrintTo(const TCaso& c, std::ostream* os) { *os << c.Nome; }

TEST_P(AsSobOutrasCartas, VaiSozinhoEAsDeCimaFicamNaColuna)
{
    m.Limpar();
    TCarta* fechada = m.Carta("9", npOuro);
    TCarta* as = m.Carta("A", npEspadas);
    TCarta* rei = m.Carta("K", npCopas);
    TCarta* dama = m.Carta("Q", npEspadas);
    TMonte* coluna = m->Montes(3);
    m.Por(fechada, coluna, false);
    m.Por(as, coluna);
    m.Por(rei, coluna);
    m.Por(dama, coluna);
    ASSERT_TRUE(MesaConsistente(*m, true));
    const int passos = m->Desfazer()->Count();

    switch (GetParam().Caminho) {
    case TCaminho::Arrastar: m.ArrastarCentro(as, m->Montes(8)->PontoAlvo()); break;
    case TCaminho::CliqueDuplo: m.ClicarDuplo(TMesa::PontoVisivel(as)); break;
    case TCaminho::Espaco:
        m.IrPara(lgColuna1 + 2);
        m.Escolher(as);
        m.Tecla(Qt::Key_Space);
        m.IrPara(lgFundacao1);
        m.Tecla(Qt::Key_Space);
        break;
    case TCaminho::Enter:
        m.IrPara(lgColuna1 + 2);
        m.Escolher(as);
        m.Tecla(Qt::Key_Return);
        break;
    }

    EXPECT_EQ(m->Montes(8)->Count(), 1);
    EXPECT_EQ(as->Monte(), m->Montes(8));
    ASSERT_EQ(coluna->Count(), 3);
    EXPECT_EQ(coluna->Cartas(1), rei);
    EXPECT_EQ(coluna->Topo(), dama);
    EXPECT_FALSE(fechada->FaceParaCima()) << "the card under the ace is still covered";
    EXPECT_EQ(m->Pegada(), nullptr);
    EXPECT_EQ(m->Desfazer()->Count(), passos + 1);
    if (!Jogadas.empty()) {
        // What a reader hears: the ace moved alone.
        EXPECT_EQ(Jogadas.back().Ato, TAtoTeclado::atSoltar);
        EXPECT_EQ(Jogadas.back().Quantas, 1);
    }
    // Laid as the column lays them: the king 3 pixels under the face-down nine.
    EXPECT_TRUE(MesaConsistente(*m, true));
}

INSTANTIATE_TEST_SUITE_P(Caminhos, AsSobOutrasCartas,
                         ::testing::Values(TCaso{"Arrastar", TCaminho::Arrastar},
                                           TCaso{"CliqueDuplo", TCaminho::CliqueDuplo},
                                           TCaso{"Espaco", TCaminho::Espaco}, TCaso{"Enter", TCaminho::Enter}),
                         [](const auto& info) { return std::string(info.param.Nome); });

} // namespace
