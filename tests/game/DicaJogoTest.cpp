// The hint with the real solver: a whole deal played from hints alone, the hinted card's
// slide; and the deals that "Só jogos com solução" gives.

#include "DicaTestSupport.h"

#include <QImage>

namespace {

// The real solver: a deal played to its end by Ctrl+H and the keys alone, the hint's own
// idea of each act's position agreeing with the window's at every step.
TEST(DicaDoSolver, UmJogoInteiroSoComDicas)
{
    TMesa M(3);
    auto Pedidos = std::make_shared<std::atomic<int>>(0);
    M->SetResolvedor([Pedidos](const std::string& t, std::stop_token p, std::chrono::milliseconds l) {
        ++*Pedidos;
        return dica::ResolverComSolver(t, p, l);
    });
    auto Tecla = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(M->Widget(), k, m); };
    int Atos = 0;
    for (; Atos < 1000 && M.NasFundacoes() < 52; ++Atos) {
        const std::string Antes = M->TextoDaMesa();
        Tecla(Qt::Key_H, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !M->DicaPendente(); }, 10000));
        QCoreApplication::processEvents();
        ASSERT_TRUE(M->DicaMostrada()) << Descrever(*M);
        const TLance L = *M->DicaMostrada();
        const bool NoMonte = L.De == regras::mtFechadas || L.Para == regras::mtFechadas;
        Tecla(Qt::Key_Space);
        if (!NoMonte) {
            for (int i = 0; i < LugaresNaMesa && M->Cursor().Lugar != regras::Info(L.Para).LugarCursor; ++i)
                Tecla(Qt::Key_Tab);
            Tecla(Qt::Key_Space);
        }
        ASSERT_EQ(M->TextoDaMesa(), dica::Aplicar(Antes, L).value_or("")) << Atos;
    }
    EXPECT_EQ(M.NasFundacoes(), 52);
    EXPECT_TRUE(MesaConsistente(*M, true));
    // One search gave the whole line.
    EXPECT_EQ(*Pedidos, 1) << Atos << " atos";
    Tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(M->DicaPendente());
    EXPECT_FALSE(M->DicaMostrada());
}

class SoJogosComSolucao : public Dica {};

TEST_F(SoJogosComSolucao, DaDeNovoAteOSolverProvarQueSeGanha)
{
    TMenuItem* Item = M->SoJogosComSolucao1();
    EXPECT_FALSE(Item->Checked());
    // Off: one shuffle, no search.
    Tecla(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(M->Embaralhadas(), 1);
    EXPECT_EQ(D->Quantos(), 0);

    M.EscolhaDoMenu = [Item](TPopupMenu&) { return Item; };
    M.Clicar(QPoint(400, 440), Qt::RightButton);
    ASSERT_TRUE(Item->Checked());
    // The third deal is the first the double calls won.
    std::vector<std::string> Vistos;
    M->SetResolvedor([&](const std::string& t, std::stop_token, std::chrono::milliseconds) {
        Vistos.push_back(t);
        return TResposta{Vistos.size() == 3 ? TVeredito::Ganho : TVeredito::Desconhecido, {}};
    });
    Tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !M->JogoNovoPendente(); }, 10000));
    EXPECT_EQ(M->Embaralhadas(), 3);
    ASSERT_EQ(Vistos.size(), 3u);
    EXPECT_EQ(M->TextoDaMesa(), Vistos[2]);
    EXPECT_NE(Vistos[0], Vistos[1]);
    EXPECT_TRUE(Caixas.empty());
    EXPECT_TRUE(MesaConsistente(*M, true));

    // None proved within the bound: the last deal stays, and the player is told.
    Vistos.clear();
    M->SetResolvedor([&](const std::string& t, std::stop_token, std::chrono::milliseconds) {
        Vistos.push_back(t);
        return TResposta{TVeredito::Perdido, {}};
    });
    Tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !M->JogoNovoPendente(); }, 10000));
    EXPECT_EQ(M->Embaralhadas(), 10);
    EXPECT_EQ(M->TextoDaMesa(), Vistos.back());
    EXPECT_EQ(Caixas, (std::vector<QString>{QStringLiteral(
                          "Nenhuma das 10 embaralhadas teve solução provada a tempo: este jogo pode não ter solução.")}));
}

// The deals are proved off the window's thread: the window plays on, the new deal comes
// as one step that Undo takes back, and a table the player chose meanwhile wins.
TEST_F(SoJogosComSolucao, OJogoNovoEProcuradoSemPararAJanela)
{
    M->SoJogosComSolucao1()->SetChecked(true);
    const std::string Antes = M->TextoDaMesa();
    D->Segurar = true;
    Tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return D->Quantos() == 1; }, 5000));
    EXPECT_TRUE(M->JogoNovoPendente());
    EXPECT_NE(D->Fio, std::this_thread::get_id());
    // The table stands and takes keys while the search runs.
    EXPECT_EQ(M->TextoDaMesa(), Antes);
    const auto Lugar = M->Cursor().Lugar;
    Tecla(Qt::Key_Tab);
    EXPECT_NE(M->Cursor().Lugar, Lugar);
    {
        std::lock_guard g(D->Trava);
        D->Respostas[D->Pedidos[0]] = TResposta{TVeredito::Ganho, {}};
    }
    D->Soltar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !M->JogoNovoPendente(); }, 5000));
    EXPECT_EQ(M->TextoDaMesa(), D->Pedidos[0]);
    EXPECT_EQ(M->Embaralhadas(), 1);
    EXPECT_TRUE(MesaConsistente(*M, true));
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(M->TextoDaMesa(), Antes);

    // Restart while the search runs: the search stops and its deal never comes.
    D->Segurar = true;
    Tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return D->Quantos() == 2; }, 5000));
    Tecla(Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(M->JogoNovoPendente());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        std::lock_guard g(D->Trava);
        return D->Parado;
    }, 5000));
    QTest::qWait(50);
    QCoreApplication::processEvents();
    // Restart goes back to where the last deal began: the one proved first.
    EXPECT_EQ(M->TextoDaMesa(), D->Pedidos[0]);
    EXPECT_TRUE(Caixas.empty());
    EXPECT_TRUE(MesaConsistente(*M, true));
}

// A deal that comes while a card is being dragged: the card in hand goes with the old table,
// and the gesture ends on the new one without moving anything.
TEST_F(SoJogosComSolucao, UmJogoNovoQueChegaDuranteUmArrasteNaoMexeNaNovaMesa)
{
    M->SoJogosComSolucao1()->SetChecked(true);
    D->Segurar = true;
    Tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return D->Quantos() == 1; }, 5000));
    // The waste's top card, picked up and carried over the table.
    const TCarta* Topo = M->Montes(0)->Topo();
    ASSERT_TRUE(Topo);
    const QPoint Inicio(Topo->Left() + 20, Topo->Top() + 20);
    M.Apertar(Inicio);
    for (int i = 1; i <= 4; ++i)
        M.Mover(Inicio + QPoint(30 * i, 40 * i));
    {
        std::lock_guard g(D->Trava);
        D->Respostas[D->Pedidos[0]] = TResposta{TVeredito::Ganho, {}};
    }
    D->Soltar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !M->JogoNovoPendente(); }, 5000));
    const std::string Nova = M->TextoDaMesa();
    EXPECT_EQ(Nova, D->Pedidos[0]);
    M.Mover(Inicio + QPoint(200, 220));
    M.Soltar(Inicio + QPoint(200, 220));
    QCoreApplication::processEvents();
    EXPECT_EQ(M->TextoDaMesa(), Nova);
    EXPECT_TRUE(MesaConsistente(*M, true));
}

int Listras(const QImage& Imagem)
{
    int n = 0;
    for (int y = 0; y < Imagem.height(); ++y) {
        const auto* Linha = reinterpret_cast<const QRgb*>(Imagem.constScanLine(y));
        for (int x = 0; x < Imagem.width(); ++x)
            n += (Linha[x] & 0xFFFFFFu) == 0xF5C211u;
    }
    return n;
}

// The slide copies the window as it stands: the hinted card leaves without its marks.
TEST(DicaDeslizando, ACartaDeslizaSemAsListras)
{
    TMesa M(1, true);
    M->LerPosicao(posicoes::Lista(posicoes::Jogada));
    M->SetResolvedor([](const std::string&, std::stop_token, std::chrono::milliseconds) {
        return TResposta{TVeredito::Ganho, {ValeteParaColuna2}};
    });
    M->Update();
    ASSERT_EQ(Listras(M->BackBuffer()), 0);
    QTest::keyClick(M->Widget(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return M->DicaMostrada().has_value(); }, 5000));
    M->Update();
    ASSERT_GT(Listras(M->BackBuffer()), 0);
    int Quadros = 0, ComListras = 0;
    const TSleepHook Antes = SetSleepHook([&](unsigned) {
        ++Quadros;
        ComListras += Listras(M->BackBuffer()) > 0;
    });
    QTest::keyClick(M->Widget(), Qt::Key_Space);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(M->Widget(), Qt::Key_Left);
    QTest::keyClick(M->Widget(), Qt::Key_Space);
    SetSleepHook(Antes);
    ASSERT_EQ(M->Montes(2)->Topo(), M.Carta("J", npEspadas));
    EXPECT_GT(Quadros, 0);
    EXPECT_EQ(ComListras, 0);
}


} // namespace
