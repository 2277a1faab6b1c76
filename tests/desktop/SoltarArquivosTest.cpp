// Files dropped on the window: only the first entry, and only when it is a local file whose
// name ends in .tvn in any case, opens as the new game, once the drop is over.

#include "JanelaTestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

using namespace desk;

namespace {

// As the window system delivers it: a drop only arrives after an accepted enter. The file
// manager offers a copy or a move (Shift asks for the move). The drop is over before the
// file is opened: only then does the test let the queued opening run. Answers the action
// the drop was taken with.
Qt::DropAction Soltar(TJanela& f, const QList<QUrl>& Urls, Qt::KeyboardModifiers Teclas = Qt::NoModifier)
{
    QMimeData Dados;
    Dados.setUrls(Urls);
    const Qt::DropActions Acoes = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent Entrar(QPoint(300, 300), Acoes, &Dados, Qt::LeftButton, Teclas);
    QApplication::sendEvent(f.Widget(), &Entrar);
    EXPECT_TRUE(Entrar.isAccepted());
    const QStringList Antes = f.Posicao();
    const std::size_t Erros = f.Erros.size();
    QDropEvent Soltura(QPointF(300, 300), Acoes, &Dados, Qt::LeftButton, Teclas);
    QApplication::sendEvent(f.Widget(), &Soltura);
    EXPECT_EQ(f.Posicao(), Antes) << "aberto antes do fim da soltura";
    EXPECT_EQ(f.Erros.size(), Erros) << "mensagem antes do fim da soltura";
    QCoreApplication::sendPostedEvents(f.Widget(), QEvent::MetaCall);
    return Soltura.isAccepted() ? Soltura.dropAction() : Qt::IgnoreAction;
}

// A file: URL as a file manager writes it, every byte of the name kept.
QUrl UrlDe(const QByteArray& Caminho)
{
    return QUrl::fromEncoded("file://" + Caminho.toPercentEncoding("/"));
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

TEST_F(SoltarArquivos, PelaJanelaAPrimeiraEntradaDecide)
{
    const QString Jogo = Posicao(QStringLiteral("com espaço/jogo.tvn"));
    const QUrl Outro = QUrl::fromLocalFile(Posicao(QStringLiteral("b.tvn"), ValeSobreDama));
    EXPECT_EQ(Soltar(f, {QUrl(QStringLiteral("https://example.org/rede.tvn"))}), Qt::IgnoreAction);
    EsperarIgnorado();

    EXPECT_EQ(Soltar(f, {QUrl(QStringLiteral("https://example.org/rede.txt")), QUrl::fromLocalFile(Jogo), Outro}),
              Qt::IgnoreAction);
    EsperarIgnorado();

    EXPECT_EQ(Soltar(f, {QUrl::fromLocalFile(Jogo), QUrl(QStringLiteral("https://example.org/rede.tvn")), Outro}),
              Qt::CopyAction);
    EsperarAberto(Jogada);
}

// A URL with another machine's name names that machine's file; the same path here is
// another file, which must not open in its place. The player is told why nothing opens.
TEST_F(SoltarArquivos, ArquivoDeOutroComputadorNaoAbreOLocal)
{
    const QString Jogo = Posicao(QStringLiteral("jogo.tvn"));
    // /tmp/x/jogo.tvn here; file://tmp/x/jogo.tvn is /x/jogo.tvn on the machine "tmp".
    QUrl Remota;
    Remota.setScheme(QStringLiteral("file"));
    Remota.setHost(Jogo.section(QLatin1Char('/'), 1, 1));
    Remota.setPath(QLatin1Char('/') + Jogo.section(QLatin1Char('/'), 2));
    ASSERT_TRUE(Remota.isValid()) << Remota.errorString().toStdString();
    EXPECT_EQ(Soltar(f, {Remota}), Qt::IgnoreAction);
    EXPECT_EQ(f.Posicao(), Base);
    EXPECT_EQ(f.Desfazer(), Fotos);
    ASSERT_EQ(f.Erros.size(), 1u);
    EXPECT_TRUE(f.Erros[0].contains(QStringLiteral("outro computador"))) << f.Erros[0].toStdString();
}

TEST_F(SoltarArquivos, SempreUmaCopiaNuncaUmaMudanca)
{
    const QString Jogo = Posicao(QStringLiteral("jogo.tvn"));
    EXPECT_EQ(Soltar(f, {QUrl::fromLocalFile(Jogo)}, Qt::ShiftModifier), Qt::CopyAction);
    EsperarAberto(Jogada);
    EXPECT_TRUE(QFileInfo::exists(Jogo));
}

TEST_F(SoltarArquivos, NomeQueNaoEUtf8Abre)
{
    const QByteArray Caminho = QFile::encodeName(Pasta.path()) + "/jogo-\xff\xe9.tvn";
    const QByteArray Conteudo = (Jogada.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    FILE* a = std::fopen(Caminho.constData(), "wb");
    ASSERT_NE(a, nullptr);
    std::fwrite(Conteudo.constData(), 1, static_cast<std::size_t>(Conteudo.size()), a);
    std::fclose(a);
    EXPECT_EQ(Soltar(f, {UrlDe(Caminho)}), Qt::CopyAction);
    EsperarAberto(Jogada);
    ::unlink(Caminho.constData()); // QTemporaryDir cannot name it to remove it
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
