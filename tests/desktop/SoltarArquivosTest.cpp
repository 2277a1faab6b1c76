// Files dropped on the window: only the first one, and only when its name ends in .tvn in
// any case, opens as the new game.

#include "JanelaTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

using namespace desk;

namespace {

// As the window system delivers it: a drop only arrives after an accepted enter.
void Soltar(TJanela& f, const QList<QUrl>& Urls)
{
    QMimeData Dados;
    Dados.setUrls(Urls);
    QDragEnterEvent Entrar(QPoint(300, 300), Qt::CopyAction, &Dados, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.Widget(), &Entrar);
    ASSERT_TRUE(Entrar.isAccepted());
    QDropEvent Soltura(QPointF(300, 300), Qt::CopyAction, &Dados, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.Widget(), &Soltura);
}

class SoltarArquivos : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.Mostrar(Base);
        Fotos = f.Desfazer();
    }
    // A file holding a valid position, whatever its name says.
    QString Posicao(const QString& Relativo, const QStringList& Linhas = Jogada)
    {
        const QString Caminho = Pasta.filePath(Relativo);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(Caminho).absolutePath()));
        GravarPosicao(Caminho, Linhas);
        return Caminho;
    }
    void EsperarAberto(const QStringList& Linhas)
    {
        EXPECT_EQ(f.Posicao(), Linhas);
        EXPECT_EQ(f.Inicio(), Linhas);
        EXPECT_EQ(f.Desfazer(), Fotos + 1);
        EXPECT_TRUE(f.Erros.empty());
    }
    void EsperarIgnorado()
    {
        EXPECT_EQ(f.Posicao(), Base);
        EXPECT_EQ(f.Inicio(), Base);
        EXPECT_EQ(f.Desfazer(), Fotos);
        EXPECT_TRUE(f.Erros.empty());
    }

    TJanela f;
    QTemporaryDir Pasta;
    int Fotos = 0;
};

TEST_F(SoltarArquivos, ExtensaoDoNome)
{
    struct Caso {
        const char* Nome;
        bool Abre;
    };
    const Caso Casos[] = {
        {"jogo.TVN", true},       {"jogo.tvn", true},        {"jogo.Tvn", true},  {"jogo.tvn.txt", false},
        {"jogo.tv", false},       {"jogo", false},           {"x.tvn/arquivo", false},
        {"a.b.tVN", true},        {"jogo.tvnx", false},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        f.Mostrar(Base);
        Fotos = f.Desfazer();
        f->WMDropFiles({Posicao(QString::fromLatin1(c.Nome))});
        if (c.Abre)
            EsperarAberto(Jogada);
        else
            EsperarIgnorado();
    }
}

TEST_F(SoltarArquivos, SoOPrimeiroArquivoConta)
{
    const QString Texto = Posicao(QStringLiteral("notas.txt"), Base);
    const QString Jogo = Posicao(QStringLiteral("jogo.tvn"), Jogada);
    const QString Outro = Posicao(QStringLiteral("outro.tvn"), ValeSobreDama);

    f->WMDropFiles({Texto, Jogo});
    EsperarIgnorado();

    f->WMDropFiles({Jogo, Outro});
    EsperarAberto(Jogada);
}

TEST_F(SoltarArquivos, UmaFotoQueDesfazerRetiraEReiniciarVoltaAoArquivo)
{
    f->WMDropFiles({Posicao(QStringLiteral("jogo.tvn"))});
    EsperarAberto(Jogada);
    f->Reiniciar();
    EXPECT_EQ(f.Posicao(), Jogada);

    f.Tecla(Qt::Key_Z, Qt::ControlModifier);
    f.Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Posicao(), Base);
    EXPECT_EQ(f.Desfazer(), Fotos);
    f.Tecla(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(f.Posicao(), Jogada);
}

TEST_F(SoltarArquivos, PelaJanelaSoArquivosLocaisContam)
{
    const QString Jogo = Posicao(QStringLiteral("com espaço/jogo.tvn"));
    Soltar(f, {QUrl(QStringLiteral("https://example.org/rede.tvn"))});
    EsperarIgnorado();

    Soltar(f, {QUrl(QStringLiteral("https://example.org/rede.txt")), QUrl::fromLocalFile(Jogo),
               QUrl::fromLocalFile(Posicao(QStringLiteral("b.tvn"), ValeSobreDama))});
    EsperarAberto(Jogada);
}

TEST_F(SoltarArquivos, PastaComExtensaoFalhaAoAbrirEDeixaSuaFoto)
{
    const QString Pastinha = Pasta.filePath(QStringLiteral("x.tvn"));
    ASSERT_TRUE(QDir().mkpath(Pastinha));
    Soltar(f, {QUrl::fromLocalFile(Pastinha)});
    EXPECT_EQ(f.Erros.size(), 1u);
    EXPECT_EQ(f.Posicao(), Base);
    EXPECT_EQ(f.Inicio(), Base);
    EXPECT_EQ(f.Desfazer(), Fotos + 1);
}

} // namespace
