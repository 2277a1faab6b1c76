// The undo stack, Undo, Restart, New game and Open together, and the start-up.

#include "PosicaoTestSupport.h"

#include "Menus.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace posicao;

namespace {

// Drives a live window through its menu handlers and compares three things: the table's text from
// Texto, the restart position from Inicio, and the depth of the undo stack. Random play comes from
// Jogar with a fixed seed, so a failing run repeats. SemDeslizar precedes that play because the
// text is compared straight after each move. Undo is expected to bring back the table but leave
// Inicio alone, and several tests rest on that difference. The first two tests exercise
// TStackStrings without a window.
TStringList Uma(const char* Linha)
{
    return Lista({QString::fromLatin1(Linha)});
}

TEST(StackStrings, KeepsTheNewestUpToItsLimit)
{
    TStackStrings s;
    s.SetLimite(3);
    for (const char* l : {"A", "B", "C", "D"})
        s.Push(Uma(l));
    EXPECT_EQ(s.Count(), 3);
    // With a limit of 3, pushing D drops A, the oldest, so D, C and B come off in that order.
    for (const char* l : {"D", "C", "B"}) {
        const std::unique_ptr<TStringList> e = s.Pop();
        ASSERT_NE(e, nullptr) << l;
        EXPECT_EQ(Linhas(*e), QStringList{QString::fromLatin1(l)});
    }
    // Popping an empty stack gives a null pointer and leaves the count at 0.
    EXPECT_EQ(s.Pop(), nullptr);
    EXPECT_EQ(s.Count(), 0);
}

TEST(StackStrings, PushKeepsACopyOfItsOwn)
{
    TStackStrings s;
    s.SetLimite(3);
    TStringList Minha = Lista({"x", "y"});
    TStringList* Copia = s.Push(Minha);
    ASSERT_NE(Copia, nullptr);
    EXPECT_NE(Copia, &Minha);
    Minha.Clear();
    Minha.Add("mudou");
    const std::unique_ptr<TStringList> e = s.Pop();
    // Pop hands over the very object Push returned, not another copy, and the caller now owns it.
    EXPECT_EQ(e.get(), Copia);
    EXPECT_EQ(Linhas(*e), QStringList({"x", "y"}));
}

TEST(Desfazer, StartUpSnapshotIsTheDealAndUndoStopsAtTheBottom)
{
    Janela j;
    const QStringList Deal = Texto(*j);
    // Start-up pushes the deal itself, so the first undo empties the stack without changing the
    // table.
    EXPECT_EQ(j->Desfazer()->Count(), 1);
    EXPECT_EQ(Linhas(*j->Inicio()), Deal);

    // Through the shortcut, as the player gives it.
    j->Show();
    // The native window handle exists only once the widget has been shown, hence Show first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j->Widget()->windowHandle()));
    QTest::keyClick(j->Widget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texto(*j), Deal);
    EXPECT_EQ(j->Desfazer()->Count(), 0);
    // The stack is empty by now: another undo must change nothing and show no error.
    QTest::keyClick(j->Widget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texto(*j), Deal);
    EXPECT_TRUE(j.Erros.isEmpty()) << j.Erros.join('\n').toStdString();
}

TEST(Desfazer, FiftyMovesUndoBackToTheDealAndNoFurther)
{
    Janela j;
    j.SemDeslizar();
    std::mt19937 g(51);
    // Antes[i] is the table before move i + 1, so Antes[0] is the deal.
    std::vector<QStringList> Antes;
    for (int Lance = 1; Lance <= 50; ++Lance) {
        Antes.push_back(Texto(*j));
        ASSERT_TRUE(Jogar(*j, g));
        // The start-up snapshot counts too: 2 after the first move, 50 after the 49th. Move 50
        // pushes that snapshot out, which leaves exactly one entry per move.
        ASSERT_EQ(j->Desfazer()->Count(), std::min(1 + Lance, 50)) << "um retrato por lance";
    }
    for (int Lance = 50; Lance >= 1; --Lance) {
        j->Desfazer1Click(nullptr);
        ASSERT_EQ(Texto(*j), Antes[static_cast<std::size_t>(Lance - 1)]) << "lance " << Lance;
        // Equal texts say nothing of each card's own link to its pile, so that is checked at every
        // step.
        EsperarMesaCompleta(*j);
    }
    EXPECT_EQ(Texto(*j), Linhas(*j->Inicio()));
    EXPECT_EQ(j->Desfazer()->Count(), 0);
    j->Desfazer1Click(nullptr);
    EXPECT_EQ(Texto(*j), Antes.front());
}

TEST(Desfazer, RestartIsUndoneAndKeepsTheStart)
{
    Janela j;
    j.SemDeslizar();
    const QStringList Deal = Texto(*j);
    std::mt19937 g(4);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Jogar(*j, g));
    const QStringList Jogo = Texto(*j);
    j->Reiniciar1Click(nullptr);
    EXPECT_EQ(Texto(*j), Deal);
    // Restart pushes the game it replaces, so one undo returns to the table after the ten moves.
    j->Desfazer1Click(nullptr);
    EXPECT_EQ(Texto(*j), Jogo);
    EXPECT_EQ(Linhas(*j->Inicio()), Deal);
    EsperarMesaCompleta(*j);
}

TEST(Desfazer, NewGameIsUndoneButRestartKeepsTheNewDeal)
{
    Janela j;
    j.SemDeslizar();
    std::mt19937 g(5);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Jogar(*j, g));
    const QStringList Anterior = Texto(*j);
    j->Novo1Click(nullptr);
    const QStringList Novo = Texto(*j);
    EXPECT_NE(Novo, Anterior);
    EXPECT_EQ(Linhas(*j->Inicio()), Novo);
    // Undo brings back the old table, but Inicio still holds the new deal; the restart below
    // therefore goes to Novo, not to the deal that Anterior was played from.
    j->Desfazer1Click(nullptr);
    EXPECT_EQ(Texto(*j), Anterior);
    j->Reiniciar1Click(nullptr);
    EXPECT_EQ(Texto(*j), Novo);
}

TEST(Desfazer, OpenIsUndoneAndRestartRebuildsTheOpenedFile)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "jogada.tvn");
    Gravar(a, ComoArquivo(Jogada));
    Janela j;
    j.SemDeslizar();
    std::mt19937 g(6);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Jogar(*j, g));
    const QStringList Anterior = Texto(*j);
    // One start-up snapshot and three moves make 4; opening the file must add just one more.
    const int Pilha = j->Desfazer()->Count();
    j.Respostas = {a};
    j.Comando(&TfrmTolvena::Abrir1Click);
    EXPECT_EQ(Texto(*j), Jogada);
    EXPECT_EQ(Linhas(*j->Inicio()), Jogada);
    EXPECT_EQ(j->Desfazer()->Count(), Pilha + 1);
    j->Desfazer1Click(nullptr);
    EXPECT_EQ(Texto(*j), Anterior);
    j->Reiniciar1Click(nullptr);
    EXPECT_EQ(Texto(*j), Jogada);
    EXPECT_TRUE(j.Erros.isEmpty()) << j.Erros.join('\n').toStdString();
}

TEST(Desfazer, SaveOptionsAndARefusedDropPushNothing)
{
    QTemporaryDir d;
    Janela j;
    j.SemDeslizar();
    const QStringList Mesa = Texto(*j);
    const int Pilha = j->Desfazer()->Count();

    j.Respostas = {Caminho(d, "salva.tvn")};
    j.Comando(&TfrmTolvena::Salvar1Click);
    j->CantosArredondados1()->Click();
    j->DeslisarCartas1()->Click();
    j->DeslisarCartas1()->Click();
    // Sliding is turned off again whatever the clicks left, so the refused card is back in place
    // when its position is read.
    j.SemDeslizar();

    // A card let go over bare table goes back where it was.
    TCarta* c = j->Montes(3)->Topo();
    // Taken before the card is picked up, since the test then moves it by hand.
    const TPoint Origem{c->Left(), c->Top()};
    j->CartaMouseDown(c, TMouseButton::mbLeft, 0, 10, 10);
    c->SetLeft(257);
    c->SetTop(390);
    j->CartaAfterMove(c);
    EXPECT_EQ(c->Left(), Origem.X);
    EXPECT_EQ(c->Top(), Origem.Y);

    EXPECT_EQ(j->Desfazer()->Count(), Pilha);
    EXPECT_EQ(Texto(*j), Mesa);
    EXPECT_EQ(Ler(Caminho(d, "salva.tvn")), ComoArquivo(Mesa));
    EXPECT_TRUE(j.Erros.isEmpty()) << j.Erros.join('\n').toStdString();
}

TEST(Desfazer, SaveAsProposesTheFileLastOpenedOnly)
{
    QTemporaryDir d;
    const QString Aberta = Caminho(d, "aberta.tvn");
    Gravar(Aberta, ComoArquivo(Jogada));
    Janela j;
    // With no answer queued the dialog is cancelled, yet it is still recorded in Dialogos.
    j.Comando(&TfrmTolvena::Salvar1Click); // cancelled
    j.Respostas = {Aberta};
    j.Comando(&TfrmTolvena::Abrir1Click);
    j.Respostas = {Caminho(d, "outra.tvn")};
    j.Comando(&TfrmTolvena::Salvar1Click);
    // The one answer went to the save before, so this dialog is cancelled. It shows that saving as
    // outra.tvn did not change the proposed name.
    j.Comando(&TfrmTolvena::Salvar1Click);
    ASSERT_EQ(j.Dialogos.size(), 4u);
    EXPECT_TRUE(j.Dialogos[0].Salvando);
    EXPECT_EQ(j.Dialogos[0].NomeProposto, QString());
    EXPECT_FALSE(j.Dialogos[1].Salvando);
    EXPECT_EQ(j.Dialogos[2].NomeProposto, Aberta);
    EXPECT_EQ(j.Dialogos[3].NomeProposto, Aberta);
}

TEST(Inicio, AFileOnTheCommandLineIsTheStartingPosition)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "inicial.tvn");
    Gravar(a, ComoArquivo(Jogada));
    Janela j(a);
    EXPECT_TRUE(j.Erros.isEmpty()) << j.Erros.join('\n').toStdString();
    EXPECT_EQ(Texto(*j), Jogada);
    // Unlike a plain start, which leaves one snapshot, a start from a file leaves the stack empty.
    EXPECT_EQ(j->Desfazer()->Count(), 0);
    EXPECT_EQ(Linhas(*j->Inicio()), Jogada);

    j.SemDeslizar();
    std::mt19937 g(8);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Jogar(*j, g));
    j->Reiniciar1Click(nullptr);
    EXPECT_EQ(Texto(*j), Jogada);

    // A file from the command line is never proposed by Save As.
    j.Comando(&TfrmTolvena::Salvar1Click);
    // Just this one dialog: reading the file at start-up asked nothing.
    ASSERT_EQ(j.Dialogos.size(), 1u);
    EXPECT_EQ(j.Dialogos[0].NomeProposto, QString());
}

TEST(Inicio, ABadFileOnTheCommandLineStartsAsIfThereWereNone)
{
    QTemporaryDir d;
    QStringList Quebrada = Jogada;
    // The third column now names the card A1 twice.
    Quebrada[5] = "71B1#A1A1";
    Gravar(Caminho(d, "quebrada.tvn"), ComoArquivo(Quebrada));
    Janela Simples;
    const QStringList Deal = Texto(*Simples);
    // The second name is never written to the folder, so it stands for a missing file.
    for (const char* Nome : {"quebrada.tvn", "nao-existe.tvn"}) {
        Janela j(Caminho(d, Nome));
        ASSERT_EQ(j.Erros.size(), 1) << Nome;
        // The same seed deals the same table: the one a start without a file shows.
        EXPECT_EQ(Texto(*j), Deal) << Nome;
        EXPECT_EQ(Linhas(*j->Inicio()), Deal) << Nome;
        ASSERT_EQ(j->Desfazer()->Count(), Simples->Desfazer()->Count()) << Nome;
        EsperarMesaCompleta(*j);

        j.SemDeslizar();
        std::mt19937 g(9);
        ASSERT_TRUE(Jogar(*j, g));
        j.Comando(&TfrmTolvena::Reiniciar1Click);
        EXPECT_EQ(Texto(*j), Deal) << Nome;
        // Back through the restart and the move, then the start's own snapshot: the deal.
        for (int Passo = 0; Passo < 3; ++Passo)
            j.Comando(&TfrmTolvena::Desfazer1Click);
        EXPECT_EQ(Texto(*j), Deal) << Nome;
        EXPECT_EQ(j->Desfazer()->Count(), 0) << Nome;
        // The only error is still the one from start-up; none of the commands since has shown
        // another.
        EXPECT_EQ(j.Erros.size(), 1) << Nome << ": " << j.Erros.join('\n').toStdString();
        EsperarMesaCompleta(*j);
    }
}

} // namespace
