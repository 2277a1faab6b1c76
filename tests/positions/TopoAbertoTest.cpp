// A column whose text names no face-up card: its top card is shown face up, as a move
// would leave it, whichever way the position comes to the table; the file stays as it was.

#include "PosicaoTestSupport.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace posicao;

namespace {

// Jogada with column 2, the queen and the six of diamonds, written in the ways that name
// no face-up card; the six lies on top and may go to foundation 1 (the diamonds from the
// ace to the five).
QStringList ComColuna2(const char* Linha)
{
    QStringList t = Jogada;
    t[4] = QString::fromLatin1(Linha);
    return t;
}

QStringList Mostrada()
{
    return ComColuna2("C1#61");
}

const char* const LinhasSemCartaAberta[] = {"C161#", "C1610#", "C161#6"};

void EsperarTopoAberto(const TfrmTolvena& f, const std::string& Caso)
{
    const TMonte* c2 = f.Montes(2);
    ASSERT_EQ(c2->Count(), 2) << Caso;
    EXPECT_FALSE(c2->Cartas(0)->FaceParaCima()) << Caso;
    EXPECT_TRUE(c2->Topo()->FaceParaCima()) << Caso;
    // Face up and free to drag, as CartaAfterTurnFace leaves a card turned by a move.
    EXPECT_FALSE(c2->Topo()->Fixo()) << Caso;
    EXPECT_EQ(c2->Topo()->Top(), c2->Cartas(0)->Top() + 3) << Caso;
    EXPECT_EQ(Texto(f), Mostrada()) << Caso;
    EsperarMesaCompleta(f);
}

TEST(TopoAberto, EveryWayAPositionComesShowsTheTopCardFaceUpAndLeavesTheFile)
{
    for (const char* Linha : LinhasSemCartaAberta) {
        const QStringList t = ComColuna2(Linha);
        QTemporaryDir d;
        const QString a = Caminho(d, "parada.tvn");
        Gravar(a, ComoArquivo(t));
        const std::string Caso = Linha;

        Janela j(a);
        ASSERT_TRUE(j.Erros.isEmpty()) << j.Erros.join('\n').toStdString();
        EsperarTopoAberto(*j, Caso + ", linha de comando");
        EXPECT_EQ(Linhas(*j->Inicio()), Mostrada()) << Caso;

        j->Reiniciar1Click(nullptr);
        EsperarTopoAberto(*j, Caso + ", reiniciar");

        j->Novo1Click(nullptr);
        j.Respostas = {a};
        j.Comando(&TfrmTolvena::Abrir1Click);
        EsperarTopoAberto(*j, Caso + ", abrir");

        j->Novo1Click(nullptr);
        j->WMDropFiles({a});
        EsperarTopoAberto(*j, Caso + ", soltar");

        // A snapshot the program did not write itself, as an older one could be.
        j->Desfazer()->Push(Lista(t));
        j.Comando(&TfrmTolvena::Desfazer1Click);
        EsperarTopoAberto(*j, Caso + ", desfazer");

        EXPECT_TRUE(j.Erros.isEmpty()) << j.Erros.join('\n').toStdString();
        EXPECT_EQ(Ler(a), ComoArquivo(t)) << Caso;
    }
}

TEST(TopoAberto, TheGameGoesOnFromTheTurnedCard)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "parada.tvn");
    const QByteArray Arquivo = ComoArquivo(ComColuna2("C161#"));
    Gravar(a, Arquivo);
    Janela j(a);
    j.SemDeslizar();
    j->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j->Widget()->windowHandle()));

    // A double click of the player's on the six sends it home and turns the queen up.
    const TCarta* Seis = j->Montes(2)->Topo();
    const QPoint Ponto(Seis->Left() + 43, Seis->Top() + 60);
    QTest::mouseDClick(j->Widget()->windowHandle(), Qt::LeftButton, {}, Ponto);
    ASSERT_EQ(j->Montes(8)->Count(), 6);
    EXPECT_EQ(j->Montes(8)->Topo(), Seis);
    ASSERT_EQ(j->Montes(2)->Count(), 1);
    EXPECT_TRUE(j->Montes(2)->Topo()->FaceParaCima());

    // The snapshot of that move holds the table as it was shown.
    ASSERT_EQ(j->Desfazer()->Count(), 1);
    j.Comando(&TfrmTolvena::Desfazer1Click);
    EsperarTopoAberto(*j, "desfeito");
    EXPECT_TRUE(j.Erros.isEmpty()) << j.Erros.join('\n').toStdString();
    EXPECT_EQ(Ler(a), Arquivo);
}

} // namespace
