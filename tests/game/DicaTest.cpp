// The hint on a real window, asked with Ctrl+H: what is marked, where the cursor goes,
// what a reader hears, what a lost game is told, the search off the window's thread and
// its answers kept.

#include "DicaTestSupport.h"

namespace {

TEST_F(Dica, MarcaACartaEOAlvoPoeOCursorNelaDizAoLeitorENaoMudaNada)
{
    const std::string Texto = M->TextoDaMesa();
    D->Respostas[Texto] = {TVeredito::Ganho, {ValeteParaColuna2}};
    const int Desfazer = M->Desfazer()->Count();
    PedirDica();
    TCarta* Valete = M.Carta("J", npEspadas);
    EXPECT_TRUE(Ouviu(QStringLiteral("Dica: Valete de Espadas da Coluna 6 para a Coluna 2")));
    EXPECT_EQ(M->HintMarks(), (std::vector<TRect>{Valete->BoundsRect(), M.Carta("Q", npOuro)->BoundsRect()}));
    EXPECT_TRUE(M->CursorVisivel());
    EXPECT_EQ(M->CartaDoCursor(), Valete);
    EXPECT_EQ(M->AccessibleFocus(), Valete);
    EXPECT_EQ(M->Desfazer()->Count(), Desfazer);
    EXPECT_EQ(M->TextoDaMesa(), Texto);
    EXPECT_NE(D->Fio, std::this_thread::get_id());
    EXPECT_TRUE(Caixas.empty());

    // The keys play it at once: picked up, four columns left, put down. The marks go.
    Tecla(Qt::Key_Space);
    for (int i = 0; i < 4; ++i)
        Tecla(Qt::Key_Left);
    Tecla(Qt::Key_Space);
    EXPECT_EQ(M->Montes(2)->Topo(), Valete);
    EXPECT_TRUE(M->HintMarks().empty());
    EXPECT_FALSE(M->DicaMostrada());
}

struct TCasoDoMonte {
    const char* Nome;
    QStringList Linhas;
    TLance Lance;
    const char* Dito;
    int Lugar;
};

TEST_F(Dica, OMonteODescarteEAsFundacoesNasPalavrasDoJogo)
{
    QStringList SemMonte = posicoes::Jogada;
    SemMonte[2] = SemMonte[1] + SemMonte[2];
    SemMonte[1].clear();
    QStringList SeisNoDescarte = posicoes::Jogada;
    SeisNoDescarte[2] += QStringLiteral("61");
    SeisNoDescarte[4] = QStringLiteral("#C1");
    const TCasoDoMonte Casos[] = {
        {"virar", posicoes::Jogada, {regras::mtFechadas, regras::mtAbertas, regras::TCartaId{11, npCopas}},
         "Dica: virar uma carta do monte", lgFechadas},
        {"voltar", SemMonte, {regras::mtAbertas, regras::mtFechadas, std::nullopt}, "Dica: voltar o descarte para o monte",
         lgFechadas},
        {"fundação", SeisNoDescarte, {regras::mtAbertas, regras::Fundacao(1), regras::TCartaId{6, npOuro}},
         "Dica: Seis de Ouros do Descarte para a Fundação 1", lgAbertas},
    };
    for (const TCasoDoMonte& c : Casos) {
        SCOPED_TRACE(c.Nome);
        M->LerPosicao(posicoes::Lista(c.Linhas));
        D->Respostas[M->TextoDaMesa()] = {TVeredito::Ganho, {c.Lance}};
        PedirDica();
        EXPECT_TRUE(Ouviu(QString::fromUtf8(c.Dito)));
        EXPECT_EQ(M->Cursor().Lugar, c.Lugar);
        const TMonte* De = M->MonteDaMesa(c.Lance.De);
        const TMonte* Para = M->MonteDaMesa(c.Lance.Para);
        const TRect Alvo = Para->Topo() ? Para->Topo()->BoundsRect() : Bounds(Para->Left(), Para->Top(), Largura, Altura);
        EXPECT_EQ(M->HintMarks(), (std::vector<TRect>{De->Topo()->BoundsRect(), Alvo}));
    }
    // Enter on the waste plays the last.
    Tecla(Qt::Key_Return);
    EXPECT_EQ(M->Montes(8)->Topo(), M.Carta("6", npOuro));
}

TEST_F(Dica, SemGarantiaQuandoABuscaNaoDecide)
{
    D->Respostas[M->TextoDaMesa()] = {TVeredito::Desconhecido, {ValeteParaColuna2}};
    PedirDica();
    EXPECT_TRUE(Ouviu(QStringLiteral("Dica sem garantia: Valete de Espadas da Coluna 6 para a Coluna 2")));
    EXPECT_EQ(M->HintMarks().size(), 2u);
    EXPECT_EQ(Caixas, (std::vector<QString>{QStringLiteral(
                          "Não foi possível decidir a tempo se esta partida tem solução. A jogada marcada é a melhor "
                          "que a busca achou, sem garantia.")}));
}

// Three stock turns played from the keys: the undo stack holds the three positions before
// them over the deal that the table was started with.
TEST(DicaPerdida, DizQuantasJogadasAtrasEstaAUltimaPosicaoComSolucao)
{
    struct Caso {
        std::map<int, TVeredito> Vereditos; // of the positions before the last 1, 2, 3 turns
        const char* Dito;
    };
    const Caso Casos[] = {
        {{{3, TVeredito::Ganho}}, "Esta partida não tem mais solução; a última posição com solução está 3 jogadas atrás."},
        {{{1, TVeredito::Ganho}}, "Esta partida não tem mais solução; a última posição com solução está 1 jogada atrás."},
        {{}, "Esta partida não tem mais solução, nem nenhuma das posições que se pode desfazer."},
        {{{2, TVeredito::Desconhecido}},
         "Esta partida não tem mais solução, e não foi possível decidir a tempo se alguma das posições que se pode "
         "desfazer tem solução."},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Dito);
        struct TPerdida : Dica {
            void TestBody() override {}
        } T;
        std::vector<std::string> Antes;
        for (int i = 0; i < 3; ++i) {
            Antes.insert(Antes.begin(), T.M->TextoDaMesa());
            T.Tecla(Qt::Key_Space);
        }
        for (const auto& [Atras, V] : c.Vereditos)
            T.D->Respostas[Antes[static_cast<std::size_t>(Atras - 1)]] = {V, {}};
        T.PedirDica();
        EXPECT_EQ(T.Caixas, (std::vector<QString>{QString::fromUtf8(c.Dito)}));
        EXPECT_TRUE(T.M->HintMarks().empty());
        // Newest first, up to the first that can be won, never past the start of the game:
        // the deal, fourth.
        int Ate = 4;
        for (const auto& [Atras, V] : c.Vereditos)
            if (V == TVeredito::Ganho)
                Ate = Atras;
        ASSERT_EQ(T.D->Quantos(), 1 + Ate);
        for (int k = 1; k <= std::min(Ate, 3); ++k)
            EXPECT_EQ(T.D->Pedidos[static_cast<std::size_t>(k)], Antes[static_cast<std::size_t>(k - 1)]) << k;
    }
}

TEST_F(Dica, SemJogadaDizQueNaoHaENumJogoTerminadoNadaSeDiz)
{
    // Every column topped by a red card from the two to the eight of hearts, the rest face
    // down beneath: nothing can move, and there is no stock.
    M.Limpar();
    std::vector<TCarta*> Resto;
    for (int i = 0; i < M->Baralho()->Count(); ++i) {
        TCarta* c = M->Baralho()->Cartas(i);
        if (!(c->Naipe() == npCopas && c->Ordem() >= 2 && c->Ordem() <= 8))
            Resto.push_back(c);
    }
    for (std::size_t i = 0; i < Resto.size(); ++i)
        M.Por(Resto[i], M->Montes(1 + static_cast<int>(i % 7)), false);
    for (int c = 1; c <= 7; ++c)
        M.Por(M->Baralho()->Procurar(regras::TCartaId{c + 1, npCopas}), M->Montes(c));
    PedirDica();
    ASSERT_EQ(Caixas.size(), 1u);
    EXPECT_EQ(Caixas[0], "Não há nenhuma jogada possível. Esta partida não tem mais solução, nem nenhuma das "
                         "posições que se pode desfazer.");

    Caixas.clear();
    const int Pedidos = D->Quantos();
    for (int i = 0; i < M->Baralho()->Count(); ++i) {
        TCarta* c = M->Baralho()->Cartas(i);
        M.Por(c, M->Montes(8 + c->Naipe()));
    }
    PedirDica();
    EXPECT_TRUE(Caixas.empty());
    EXPECT_FALSE(OuviuDica());
    EXPECT_EQ(D->Quantos(), Pedidos);
}

TEST_F(Dica, AJanelaSegueViva_UmaMudancaCancelaEUmaPosicaoQueSeFoiNaoEMostrada)
{
    D->Respostas[M->TextoDaMesa()] = {TVeredito::Ganho, {ValeteParaColuna2}};
    D->Segurar = true;
    Tecla(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return D->Quantos() == 1; }, 5000));
    EXPECT_TRUE(M->DicaPendente());
    // Asked again meanwhile: the search goes on.
    Tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(M->DicaPendente());
    // Keys are taken and the table painted meanwhile.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(M->Cursor().Lugar, lgAbertas);
    M->Update();
    EXPECT_FALSE(M->FocusFrame().IsEmpty());
    // A stock turn changes the table: the search is stopped and nothing is shown.
    Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    Tecla(Qt::Key_Space);
    EXPECT_FALSE(M->DicaPendente());
    ASSERT_TRUE(QTest::qWaitFor([this] { std::lock_guard g(D->Trava); return D->Parado; }, 5000));
    EXPECT_EQ(D->Quantos(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(M->HintMarks().empty());
    EXPECT_FALSE(OuviuDica());

    // A table changed by other means than the window's own handlers: the answer comes,
    // for a position that has gone.
    {
        std::lock_guard g(D->Trava);
        D->Segurar = true;
        D->Parado = false;
        D->Respostas[M->TextoDaMesa()] = {TVeredito::Ganho, {ValeteParaColuna2}};
    }
    Tecla(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return D->Quantos() == 2; }, 5000));
    // The hinted move is still there to play, on another position.
    M.Por(M->Fechadas()->Topo(), M->Montes(0));
    D->Soltar();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !M->DicaPendente(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(D->Parado);
    EXPECT_TRUE(M->HintMarks().empty());
    EXPECT_FALSE(OuviuDica());
    EXPECT_TRUE(Caixas.empty());
}

TEST_F(Dica, AsRespostasFicamParaALinhaInteiraEDepoisDeDesfazer)
{
    const TLance Virar{regras::mtFechadas, regras::mtAbertas, regras::TCartaId{11, npCopas}};
    D->Respostas[M->TextoDaMesa()] = {TVeredito::Ganho, {Virar, ValeteParaColuna2}};
    PedirDica();
    ASSERT_EQ(M->DicaMostrada(), Virar);
    Tecla(Qt::Key_Space);
    // Known from the line: shown at once, the solver not asked.
    Ouvido.clear();
    Tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(M->DicaPendente());
    EXPECT_EQ(M->DicaMostrada(), ValeteParaColuna2);
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    Tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(M->DicaMostrada(), Virar);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Ouviu(QStringLiteral("Dica: virar uma carta do monte")));
    EXPECT_EQ(D->Quantos(), 1);
}


} // namespace
