// The solver's won lines played in the game's own window, with the mouse, one action at a
// time: each action must be one the window takes, and the line must end with every card
// on the foundations.

#include "Distribuir.h"
#include "Feixe.h"
#include "LerPosicao.h"
#include "Resolvedor.h"
#include "game/MesaTestSupport.h"
#include "support/Posicoes.h"

#include <gtest/gtest.h>

namespace {

using mesa::TMesa;

TMonte* Pilha(TMesa& m, const std::string& Nome)
{
    if (Nome == "M")
        return m->Fechadas();
    if (Nome == "D")
        return m->Montes(0);
    const int i = std::stoi(Nome.substr(1));
    return m->Montes(Nome[0] == 'C' ? i : 7 + i);
}

TCarta* CartaDoCodigo(TMesa& m, solver::Carta c)
{
    static const char* const Valores[] = {"C", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return m.Carta(Valores[solver::Ordem(c)], static_cast<TNaipe>(solver::Naipe(c)));
}

std::string Texto(const TfrmTolvena& f)
{
    TStringList L;
    f.EscreverPosicao(L);
    std::string t;
    for (int i = 0; i < L.Count(); ++i)
        t += L[i].toStdString() + "\r\n";
    return t;
}

// Plays the line through the window; the first action the window does not take fails.
void Jogar(TMesa& m, const std::vector<solver::TAcao>& Linha)
{
    for (std::size_t i = 0; i < Linha.size(); ++i) {
        const solver::TAcao& a = Linha[i];
        SCOPED_TRACE("lance " + std::to_string(i + 1) + ": " + solver::TextoDaAcao(a));
        if (a.De == "D" && a.Para == "M") {
            ASSERT_EQ(m->Fechadas()->Count(), 0);
            m.Clicar(QPoint(50, 60));
            ASSERT_EQ(m->Montes(0)->Count(), 0);
            continue;
        }
        TCarta* c = CartaDoCodigo(m, a.Qual);
        ASSERT_EQ(c->Monte(), Pilha(m, a.De));
        if (a.De == "M") {
            ASSERT_EQ(m->Fechadas()->Topo(), c);
            m.Clicar(TMesa::PontoVisivel(c));
        } else {
            m.ArrastarCentro(c, Pilha(m, a.Para)->PontoAlvo());
        }
        ASSERT_EQ(c->Monte(), Pilha(m, a.Para));
    }
}

TEST(SolverNaJanela, ADistribuicaoDeUmaSementeEAMesmaQueAJanelaDa)
{
    for (std::uint64_t semente : {1u, 2u, 77u, 10000u}) {
        TMesa m(semente);
        EXPECT_EQ(Texto(*m), solver::TextoDaPosicao(solver::DistribuirPorSemente(semente))) << semente;
    }
}

// The first two deals that `Resolver` wins, each line played in the window of its deal.
template <typename TResolver>
void JogarDistribuicoesGanhas(TResolver Resolver)
{
    int ganhas = 0;
    for (std::uint64_t semente = 1; ganhas < 2 && semente < 40; ++semente) {
        const solver::TResultado r = Resolver(solver::DistribuirPorSemente(semente));
        if (r.Veredito != solver::TVeredito::Ganho)
            continue;
        ++ganhas;
        TMesa m(semente);
        SCOPED_TRACE("semente " + std::to_string(semente));
        Jogar(m, r.Linha);
        EXPECT_EQ(m.NasFundacoes(), 52);
    }
    EXPECT_EQ(ganhas, 2);
}

TEST(SolverNaJanela, LinhasGanhasDeDistribuicoesPoemTodasAsCartasNasFundacoes)
{
    JogarDistribuicoesGanhas([](const solver::TPosicao& P) { return solver::Resolver(P); });
}

// The beam's lines are longer and stranger than the depth-first search's: the window must
// take them too.
TEST(SolverNaJanela, LinhasGanhasDoFeixePoemTodasAsCartasNasFundacoes)
{
    JogarDistribuicoesGanhas([](const solver::TPosicao& P) {
        return solver::BuscarEmFeixe(P, 100, std::size_t(256) << 20,
                                     std::chrono::steady_clock::now() + std::chrono::minutes(10), {});
    });
}

void JogarPosicoes(const std::vector<QStringList>& Posicoes)
{
    for (const QStringList& linhas : Posicoes) {
        std::string texto;
        for (const QString& l : linhas)
            texto += l.toStdString() + "\n";
        SCOPED_TRACE(texto);
        auto lida = solver::LerPosicao(texto);
        ASSERT_TRUE(std::holds_alternative<solver::TPosicao>(lida)) << std::get<std::string>(lida);
        const solver::TResultado r = solver::Resolver(std::get<solver::TPosicao>(lida));
        ASSERT_EQ(r.Veredito, solver::TVeredito::Ganho);
        TMesa m;
        m->LerPosicao(posicoes::Lista(linhas));
        Jogar(m, r.Linha);
        EXPECT_EQ(m.NasFundacoes(), 52);
    }
}

// Positions only a file makes: runs no play makes, cards already on the foundations, a
// face-down top card, a joker, a stock and a waste both holding cards.
TEST(SolverNaJanela, LinhasGanhasDePosicoesDeArquivoPoemTodasAsCartasNasFundacoes)
{
    JogarPosicoes({
        posicoes::Jogada,
        // Clubs to turn from the stock, spades and hearts deep in the waste, the diamonds
        // piled the wrong way round.
        {"0", "102030405060708090A0B0C0D0", "D3C3B3A393D2C2B2A29282726252", "#D1", "#C1", "#B1", "#A1", "#91", "#81",
         "#71615141312111", "1323334353637383", "12223242", "", ""},
        // The two of diamonds face down on top of its column: it turns up only when a card
        // put on it leaves again.
        {"0", "D1C1B1A191817161514131112030405060708090A0B0C0D0122232425262728292A2B2C2D2132333435363738393A3B3C3D3",
         "10", "21#", "#", "#", "#", "#", "#", "#", "", "", "", ""},
        // A joker that stays on the stock.
        {"1", "D1C1B1A19181716151413121102030405060708090A0B0C0D0122232425262728292A2B2C2D2132333435363738393A3B3C3D3",
         "00", "#11", "#", "#", "#", "#", "#", "#", "", "", "", ""},
    });
}

// An empty foundation takes an ace from under other cards, and only the ace.
TEST(SolverNaJanela, UmAsDebaixoDeOutrasCartasVaiSozinhoParaAFundacao)
{
    JogarPosicoes({
        {"0", "102030405060708090A0B0C0D0", "D3C3B3A393D2C2B2A29282726252", "#D1", "#C1", "#B1", "#A1", "#91", "#81",
         "#11716151413121", "1323334353637383", "12223242", "", ""},
        {"1", "D1C1B1A19181716151413121102030405060708090A0B0C0D0122232425262728292A2B2C2D2132333435363738393A3B3C3D3",
         "", "#1100", "#", "#", "#", "#", "#", "#", "", "", "", ""},
    });
}

} // namespace
