// Registration beside an installed copy: no per-user file hides the system's entry and type
// while the installed program runs, a copy from a build folder registers per user, and no
// dead launcher survives the next start.

#include "Integracao.h"
#include "JanelaTestSupport.h"
#include "integration/RegistroTestSupport.h"

#include <QFileInfo>

using namespace desk;

namespace {

const QByteArray OutrosProgramas = "[Default Applications]\n"
                                   "text/plain=editor.desktop\n"
                                   "application/x-tolvena=tolvena.desktop\n"
                                   "\n"
                                   "[Added Associations]\n"
                                   "application/x-tolvena=tolvena.desktop;\n"
                                   "image/png=visor.desktop;\n";

const QByteArray ComNossoPadrao = QByteArray(OutrosProgramas)
                                      .replace("x-tolvena=tolvena.desktop\n", "x-tolvena=org.tolvena.Tolvena.desktop\n");

// The files a registration leaves in the user's data folder, caches aside.
QStringList ArquivosDoUsuario(const TPastasXdg& Pastas)
{
    QStringList Nomes;
    for (const auto& [Nome, Conteudo] : Arvore(Pastas.Dados())) {
        const QString Pasta = Nome.section(QLatin1Char('/'), 0, 0);
        if ((Pasta == QStringLiteral("applications") && Nome.endsWith(QStringLiteral(".desktop"))) ||
            Nome.startsWith(QStringLiteral("mime/packages/")) || Pasta == QStringLiteral("icons"))
            Nomes << Nome;
    }
    return Nomes;
}

QString ExecDoUsuario(const TPastasXdg& Pastas, const QString& Entrada = EntradaTolvena)
{
    return ProgramaDoExec(ValorDaEntrada(Pastas.Dados() + QStringLiteral("/applications/") + Entrada, QStringLiteral("Exec")));
}

QString MimeApps(const TPastasXdg& Pastas) { return Pastas.Config() + QStringLiteral("/mimeapps.list"); }

// The entry the first version wrote per user, under the name it had then, for Programa.
QByteArray EntradaDaPrimeiraVersao(const QString& Programa)
{
    return "[Desktop Entry]\nType=Application\nName=Tolvena\nComment=Paciência Klondike\nExec=" +
           ArgumentoExec(Programa).toUtf8() +
           " %f\nIcon=tolvena\nTerminal=false\nCategories=Game;CardGame;\nMimeType=application/x-tolvena;\n";
}

// An entry as an earlier start from a build folder left it, naming Programa.
void RegistrarDeOutraPasta(const QString& Programa)
{
    TVariavel SemSistema("XDG_DATA_DIRS", QStringLiteral("/nenhuma"));
    Registrar(Programa);
}

TEST(RegistroInstalado, NaoGravaCopiasPorUsuarioEDefineOPadrao)
{
    // The installed entry names the program as the install does: by name through PATH, or
    // by an absolute path that is a link to it.
    struct Caso {
        const char* Nome;
        bool PeloPath;
    };
    for (const Caso& c : {Caso{"nome pelo PATH", true}, Caso{"caminho absoluto por um link", false}}) {
        SCOPED_TRACE(c.Nome);
        TPastasXdg Pastas;
        TSistema Sistema;
        const QString Bin = Sistema.Pasta() + QStringLiteral("/bin");
        ASSERT_TRUE(QDir().mkpath(Bin));
        ASSERT_TRUE(QFile::link(ParamStr(0), Bin + QStringLiteral("/tolvena-instalado")));
        TVariavel Caminho("PATH", Bin + ':' + qEnvironmentVariable("PATH"));
        Sistema.Instalar(c.PeloPath ? QStringLiteral("tolvena-instalado") : Bin + QStringLiteral("/tolvena-instalado"));
        ASSERT_TRUE(InstaladoNoSistema(ParamStr(0)));
        ASSERT_TRUE(QDir().mkpath(Pastas.Config()));
        Gravar(MimeApps(Pastas), OutrosProgramas);

        TJanela f;
        EXPECT_TRUE(f.Erros.empty());
        EXPECT_EQ(ArquivosDoUsuario(Pastas), QStringList());
        EXPECT_EQ(Ler(MimeApps(Pastas)), ComNossoPadrao);
        if (!FaltaFerramenta()) {
            EXPECT_EQ(Xdg(Pastas, {QStringLiteral("query"), QStringLiteral("default"), TipoTolvena}, Sistema.Pasta()),
                      EntradaTolvena);
        }
    }
}

// Per-user copies from earlier starts of a build folder would hide the installed entry
// (and its launcher would die with the folder): they go, the caches forget them, and a
// copy a menu editor made of the installed entry stays.
TEST(RegistroInstalado, RemoveAsCopiasDeAntesEGuardaADoEditorDeMenus)
{
    TPastasXdg Pastas;
    RegistrarDeOutraPasta(QStringLiteral("/bin/true"));
    ASSERT_EQ(ArquivosDoUsuario(Pastas).size(), 8);
    TSistema Sistema;
    Sistema.Instalar(ParamStr(0));
    {
        TJanela f;
        EXPECT_TRUE(f.Erros.empty());
    }
    EXPECT_EQ(ArquivosDoUsuario(Pastas), QStringList());
    if (!FaltaFerramenta()) {
        EXPECT_FALSE(Ler(Pastas.Dados() + QStringLiteral("/mime/globs2")).contains("tvn"));
    }

    const QString Oculta = Pastas.Dados() + QStringLiteral("/applications/") + EntradaTolvena;
    Gravar(Oculta, Ler(Sistema.Entrada()) + "NoDisplay=true\n");
    const auto Antes = Arvore(Pastas.Raiz());
    TJanela f;
    EXPECT_TRUE(f.Erros.empty());
    EXPECT_TRUE(MesmaArvore(Arvore(Pastas.Raiz()), Antes));
}

TEST(RegistroInstalado, OutroProgramaOuSemOTipoRegistraPorUsuario)
{
    struct Caso {
        const char* Nome;
        const char* Exec;
        bool ComPacote;
    };
    const Caso Casos[] = {
        {"a entrada instalada abre outro programa", "/bin/true", true},
        {"a entrada instalada abre um programa que falta", "/nenhum/tolvena", true},
        {"sem o pacote MIME instalado", nullptr, false},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        TPastasXdg Pastas;
        TSistema Sistema;
        Sistema.Instalar(c.Exec ? QString::fromLatin1(c.Exec) : ParamStr(0));
        if (!c.ComPacote)
            QFile::remove(Sistema.Pacote());
        TJanela f;
        EXPECT_TRUE(f.Erros.empty());
        EXPECT_EQ(ArquivosDoUsuario(Pastas).size(), 8);
        EXPECT_EQ(ExecDoUsuario(Pastas), ParamStr(0));
    }
}

// A build folder moved or deleted leaves the entries our versions wrote for it, under our id
// or the first version's name, starting a program that is gone; the next start, from
// wherever it runs, leaves none of them, and moves the user's default from the old name to
// ours.
TEST(RegistroInstalado, EntradaMortaNaoSobrevive)
{
    for (const bool Instalado : {false, true}) {
        SCOPED_TRACE(Instalado ? "instalado" : "pasta de compilacao");
        TPastasXdg Pastas;
        RegistrarDeOutraPasta(QStringLiteral("/nenhum/lugar/tolvena"));
        const QString Antiga = Pastas.Dados() + QStringLiteral("/applications/tolvena.desktop");
        Gravar(Antiga, EntradaDaPrimeiraVersao(QStringLiteral("/nenhum/lugar/tolvena")));
        Gravar(MimeApps(Pastas), OutrosProgramas);
        TSistema Sistema;
        if (Instalado)
            Sistema.Instalar(ParamStr(0));

        TJanela f;
        EXPECT_TRUE(f.Erros.empty());
        EXPECT_FALSE(QFileInfo::exists(Antiga));
        if (Instalado) {
            EXPECT_EQ(ArquivosDoUsuario(Pastas), QStringList());
        } else {
            EXPECT_EQ(ExecDoUsuario(Pastas), ParamStr(0));
        }
        EXPECT_EQ(Ler(MimeApps(Pastas)), ComNossoPadrao);
    }
}

// The entry of earlier versions goes when our id replaces it for this same program, and
// stays while it starts another copy that is still there.
TEST(RegistroInstalado, EntradaAntigaDeOutraCopiaViva)
{
    for (const bool MesmoPrograma : {true, false}) {
        SCOPED_TRACE(MesmoPrograma ? "este programa" : "outra copia");
        TPastasXdg Pastas;
        TSistema Sistema;
        const QString Antiga = Pastas.Dados() + QStringLiteral("/applications/tolvena.desktop");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Antiga).absolutePath()));
        Gravar(Antiga, EntradaDaPrimeiraVersao(MesmoPrograma ? ParamStr(0) : QStringLiteral("/bin/true")));
        Registrar(ParamStr(0));
        EXPECT_EQ(QFileInfo::exists(Antiga), !MesmoPrograma);
        EXPECT_EQ(ExecDoUsuario(Pastas), ParamStr(0));
    }
}

} // namespace
