// The user's own files under the registration: a full disk loses nothing, a mimeapps.list
// that is no plain file is never read, one that may not be written is no error, and every
// other byte of it survives a rewrite.

#include "Integracao.h"
#include "JanelaTestSupport.h"
#include "integration/RegistroTestSupport.h"
#include "support/UsuarioComum.h"

#include <QDateTime>
#include <QFileInfo>

#include <exception>
#include <sys/stat.h>
#include <unistd.h>

using namespace desk;

namespace {

const QByteArray OutrosProgramas = "[Default Applications]\n"
                                   "text/plain=editor.desktop\n"
                                   "\n"
                                   "[Added Associations]\n"
                                   "image/png=visor.desktop;\n";

QString MimeApps(const TPastasXdg& Pastas) { return Pastas.Config() + QStringLiteral("/mimeapps.list"); }

QString EntradaDoUsuario(const TPastasXdg& Pastas)
{
    return Pastas.Dados() + QStringLiteral("/applications/") + EntradaTolvena;
}

QStringList Sobras(const QString& Pasta)
{
    return QDir(Pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(RegistroArquivos, DiscoCheioDeixaOsArquivosAntigosInteiros)
{
    // A start after the first has one file to rewrite: the user's default, changed since by
    // another program, or our entry, when the game has moved.
    // Without the desktop's caches, the tools that would make them are not run on a disk that
    // has just refused a write: they would leave empty ones.
    struct Caso {
        const char* Nome;
        QString Programa;
        bool MudaOPadrao;
        bool SemCaches;
    };
    const Caso Casos[] = {
        {"o padrao do usuario mudou", ParamStr(0), true, false},
        {"o programa mudou de lugar", QStringLiteral("/opt/outro lugar/tolvena"), false, false},
        {"o programa mudou de lugar, sem os caches", QStringLiteral("/opt/outro lugar/tolvena"), false, true},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        TPastasXdg Pastas;
        Registrar(ParamStr(0));
        if (c.MudaOPadrao)
            Gravar(MimeApps(Pastas), OutrosProgramas);
        if (c.SemCaches) {
            QFile::remove(Pastas.Dados() + QStringLiteral("/mime/mime.cache"));
            QFile::remove(Pastas.Dados() + QStringLiteral("/applications/mimeinfo.cache"));
        }
        const auto Antes = Arvore(Pastas.Raiz());
        {
            TDiscoCheio Limite(16);
            EXPECT_THROW(Registrar(c.Programa), Exception);
        }
        EXPECT_TRUE(MesmaArvore(Arvore(Pastas.Raiz()), Antes));
        EXPECT_EQ(Sobras(Pastas.Config()), QStringList{QStringLiteral("mimeapps.list")});
    }
}

TEST(RegistroArquivos, DiscoCheioAindaComecaOJogo)
{
    TPastasXdg Pastas;
    Registrar(ParamStr(0));
    Gravar(MimeApps(Pastas), OutrosProgramas);
    TDiscoCheio Limite(16);
    TJanela f;
    ASSERT_EQ(f.Erros.size(), 1u);
    EXPECT_TRUE(f.Erros[0].contains(QStringLiteral("mimeapps.list"))) << f.Erros[0].toStdString();
    EXPECT_EQ(f.CartasNasPilhas(), 52);
    EXPECT_EQ(f.Inicio(), f.Posicao());
    EXPECT_EQ(Ler(MimeApps(Pastas)), OutrosProgramas);
}

// What a name is, as far as a rewrite could change it, without reading a device or a FIFO.
QStringList Estado(const QString& Caminho)
{
    const QFileInfo i(Caminho);
    QStringList e{i.symLinkTarget(), QString::number(i.size()), i.lastModified().toString(Qt::ISODateWithMs)};
    if (i.isFile() && !i.isSymLink())
        e << QString::fromLatin1(Ler(Caminho).toHex());
    return e;
}

// A FIFO would block the start, /dev/zero would be read until memory runs out; neither is
// a file of settings, and the rest of the registration goes on without a word.
TEST(RegistroArquivos, MimeappsQueNaoEArquivoComumNaoELido)
{
    struct Caso {
        const char* Nome;
        std::function<void(const QString&)> Criar;
    };
    const Caso Casos[] = {
        {"FIFO", [](const QString& c) { ASSERT_EQ(::mkfifo(QFile::encodeName(c).constData(), 0600), 0); }},
        {"link para /dev/zero", [](const QString& c) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), c)); }},
        {"pasta", [](const QString& c) { ASSERT_TRUE(QDir().mkpath(c)); }},
        {"grande demais", [](const QString& c) { Gravar(c, OutrosProgramas + QByteArray(2 << 20, '#')); }},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        TPastasXdg Pastas;
        ASSERT_TRUE(QDir().mkpath(Pastas.Config()));
        c.Criar(MimeApps(Pastas));
        const QStringList Antes = Estado(MimeApps(Pastas));
        EXPECT_NO_THROW(Registrar(ParamStr(0)));
        EXPECT_EQ(Estado(MimeApps(Pastas)), Antes);
        EXPECT_EQ(Sobras(Pastas.Config()).size(), QFileInfo(MimeApps(Pastas)).isDir() ? 0 : 1);
        EXPECT_TRUE(QFileInfo(EntradaDoUsuario(Pastas)).isFile());
    }
}

// A mimeapps.list kept read-only by its owner, or a link into a read-only store (as some
// distributions manage the home folder), is the user's choice: every start goes on without
// an error, registers the rest, and leaves the file as it is.
TEST(RegistroArquivos, MimeappsSomenteLeituraNaoEErro)
{
    struct Caso {
        const char* Nome;
        bool Link;
    };
    for (const Caso& c : {Caso{"arquivo somente leitura", false}, Caso{"link para um deposito somente leitura", true}}) {
        SCOPED_TRACE(c.Nome);
        TPastasXdg Pastas;
        // The helper programs are not started from the child that drops its rights.
        QTemporaryDir SemFerramentas;
        TVariavel Caminho("PATH", SemFerramentas.path());
        ASSERT_TRUE(QDir().mkpath(Pastas.Config()));
        const QString Deposito = Pastas.Raiz() + QStringLiteral("/deposito");
        ASSERT_TRUE(QDir().mkpath(Deposito));
        const QString Arquivo = c.Link ? Deposito + QStringLiteral("/mimeapps.list") : MimeApps(Pastas);
        Gravar(Arquivo, OutrosProgramas);
        if (c.Link) {
            ASSERT_TRUE(QFile::link(Arquivo, MimeApps(Pastas)));
        }
        // Everything belongs to the ordinary user, but the file (and the store) are closed.
        for (const QString& p : {Pastas.Raiz(), Pastas.Config(), Deposito, Arquivo})
            ASSERT_EQ(::chown(QFile::encodeName(p).constData(), usuario::Ninguem, usuario::Ninguem), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Arquivo).constData(), 0444), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Deposito).constData(), 0555), 0);

        const int Falhas = usuario::ComoUsuarioComum([] {
            int Erros = 0;
            for (int Inicio = 0; Inicio < 2; ++Inicio) {
                try {
                    RegistrarTipoDeArquivo(QStringLiteral("tvn"), QStringLiteral("/usr/games/tolvena"));
                } catch (const std::exception&) {
                    ++Erros;
                }
            }
            return Erros;
        });
        EXPECT_EQ(Falhas, 0);
        EXPECT_EQ(Ler(MimeApps(Pastas)), OutrosProgramas);
        EXPECT_EQ(QFileInfo(MimeApps(Pastas)).isSymLink(), c.Link);
        EXPECT_EQ(Sobras(Pastas.Config()), QStringList{QStringLiteral("mimeapps.list")});
        EXPECT_EQ(ProgramaDoExec(ValorDaEntrada(EntradaDoUsuario(Pastas), QStringLiteral("Exec"))),
                  QStringLiteral("/usr/games/tolvena"));
    }
}

TEST(RegistroArquivos, OutrasLinhasDoMimeappsFicamByteAByte)
{
    TPastasXdg Pastas;
    ASSERT_TRUE(QDir().mkpath(Pastas.Config()));
    const QByteArray Antes = "\xEF\xBB\xBF[Default Applications]\n"
                             "text/plain=edit\xE9.desktop\n"
                             "application/x-tolvena=tolvena.desktop\n"
                             "\n"
                             "# \xFF\xFE coment\xC3rio\r\n"
                             "[Added Associations]\n"
                             "application/x-tolvena=tolvena.desktop;\n";
    Gravar(MimeApps(Pastas), Antes);
    TJanela f;
    EXPECT_TRUE(f.Erros.empty());
    EXPECT_EQ(Ler(MimeApps(Pastas)),
              QByteArray(Antes).replace("x-tolvena=tolvena.desktop\n", "x-tolvena=org.tolvena.Tolvena.desktop\n"));
}

} // namespace
