// The file type registered with the desktop, per user, in folders of the test's own: what
// the desktop's own tools answer from it, how a desktop reads its Exec line, and a start-up
// that goes on when the registration cannot be written.

#include "Integracao.h"
#include "JanelaTestSupport.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <map>

using namespace desk;

namespace {

const QString Tipo = QStringLiteral("application/x-tolvena");

std::map<QString, QByteArray> Arvore(const QString& Raiz)
{
    std::map<QString, QByteArray> r;
    QDirIterator it(Raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString Caminho = it.next();
        r[QDir(Raiz).relativeFilePath(Caminho)] = Ler(Caminho);
    }
    return r;
}

::testing::AssertionResult MesmaArvore(const std::map<QString, QByteArray>& a, const std::map<QString, QByteArray>& b)
{
    QStringList Nomes, Outros;
    for (const auto& [Nome, Conteudo] : a)
        Nomes << Nome;
    for (const auto& [Nome, Conteudo] : b)
        Outros << Nome;
    if (Nomes != Outros)
        return ::testing::AssertionFailure() << Nomes.join(' ').toStdString() << "\n  vs\n" << Outros.join(' ').toStdString();
    for (const auto& [Nome, Conteudo] : a)
        if (b.at(Nome) != Conteudo)
            return ::testing::AssertionFailure() << Nome.toStdString() << " difere";
    return ::testing::AssertionSuccess();
}

// The value of a key of the [Desktop Entry] group, still escaped.
QString ValorDaEntrada(const QString& Arquivo, const QString& Chave)
{
    bool NoGrupo = false;
    for (const QString& Linha : QString::fromUtf8(Ler(Arquivo)).split(QLatin1Char('\n'))) {
        if (Linha.startsWith(QLatin1Char('[')))
            NoGrupo = Linha == QStringLiteral("[Desktop Entry]");
        else if (NoGrupo && Linha.section(QLatin1Char('='), 0, 0).trimmed() == Chave)
            return Linha.section(QLatin1Char('='), 1).trimmed();
    }
    ADD_FAILURE() << "sem " << Chave.toStdString();
    return QString();
}

// What a desktop starts for an Exec value: the string escapes of the desktop file undone,
// the arguments split with double quotes honoured, then the field codes replaced.
QStringList ArgumentosDeExec(const QString& Valor, const QString& Arquivo)
{
    QString Texto;
    for (qsizetype i = 0; i < Valor.size(); ++i) {
        if (Valor[i] != QLatin1Char('\\') || i + 1 == Valor.size()) {
            Texto += Valor[i];
            continue;
        }
        const QChar c = Valor[++i];
        if (c == QLatin1Char('s'))
            Texto += QLatin1Char(' ');
        else if (c == QLatin1Char('n'))
            Texto += QLatin1Char('\n');
        else if (c == QLatin1Char('t'))
            Texto += QLatin1Char('\t');
        else if (c == QLatin1Char('r'))
            Texto += QLatin1Char('\r');
        else if (c == QLatin1Char('\\'))
            Texto += QLatin1Char('\\');
        else
            ADD_FAILURE() << "escape de string invalido: \\" << QString(c).toStdString();
    }

    QStringList Brutos;
    QString Atual;
    bool Tem = false, Aspas = false;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        if (Aspas) {
            if (c == QLatin1Char('"')) {
                Aspas = false;
            } else if (c == QLatin1Char('$') || c == QLatin1Char('`')) {
                // A launcher that hands the line to a shell would expand these.
                ADD_FAILURE() << "caractere sem escape dentro das aspas: " << QString(c).toStdString();
                Atual += c;
            } else if (c == QLatin1Char('\\')) {
                const QChar d = i + 1 < Texto.size() ? Texto[i + 1] : QChar();
                if (QStringLiteral("\"`$\\").contains(d) && !d.isNull()) {
                    Atual += d;
                    ++i;
                } else {
                    ADD_FAILURE() << "barra sem escape dentro das aspas";
                    Atual += c;
                }
            } else {
                Atual += c;
            }
        } else if (c == QLatin1Char(' ')) {
            if (Tem)
                Brutos << Atual;
            Atual.clear();
            Tem = false;
        } else if (c == QLatin1Char('"')) {
            Aspas = Tem = true;
        } else {
            if (QStringLiteral("\\'`$<>|&;*?#()\t\n").contains(c))
                ADD_FAILURE() << "caractere reservado fora das aspas: " << QString(c).toStdString();
            Atual += c;
            Tem = true;
        }
    }
    EXPECT_FALSE(Aspas) << "aspas sem fim";
    if (Tem)
        Brutos << Atual;

    QStringList Argumentos;
    for (const QString& Bruto : Brutos) {
        QString a;
        for (qsizetype i = 0; i < Bruto.size(); ++i) {
            if (Bruto[i] != QLatin1Char('%')) {
                a += Bruto[i];
            } else if (i + 1 < Bruto.size() && Bruto[i + 1] == QLatin1Char('%')) {
                a += QLatin1Char('%');
                ++i;
            } else if (i + 1 < Bruto.size() && Bruto[i + 1] == QLatin1Char('f')) {
                a += Arquivo;
                ++i;
            } else {
                ADD_FAILURE() << "% solto em " << Bruto.toStdString();
                a += Bruto[i];
            }
        }
        Argumentos << a;
    }
    return Argumentos;
}

// The desktop's tools, started as the desktop of a session without any desktop brand would.
QString Xdg(const TPastasXdg& Pastas, const QStringList& Argumentos)
{
    QProcessEnvironment Ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        Ambiente.remove(QString::fromLatin1(v));
    Ambiente.insert(QStringLiteral("XDG_DATA_HOME"), Pastas.Dados());
    Ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), Pastas.Config());
    Ambiente.insert(QStringLiteral("XDG_DATA_DIRS"), Pastas.Dados() + QStringLiteral(":/usr/share"));
    QProcess p;
    p.setProcessEnvironment(Ambiente);
    p.start(QStringLiteral("xdg-mime"), Argumentos);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool FaltaFerramenta()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty() ||
           QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty();
}

TEST(Registro, ODesktopReconheceOTipoEOPrograma)
{
    if (FaltaFerramenta())
        GTEST_SKIP() << "xdg-mime ou update-mime-database ausente";
    TPastasXdg Pastas;
    ASSERT_TRUE(QDir().mkpath(Pastas.Config()));
    // Another program's lines, and an older default of ours that has to give way.
    const QString Anterior = QStringLiteral("[Default Applications]\n"
                                            "text/plain=editor.desktop\n"
                                            "application/x-tolvena=velho.desktop\n"
                                            "\n"
                                            "[Added Associations]\n"
                                            "image/png=visor.desktop;\n");
    Gravar(Pastas.Config() + QStringLiteral("/mimeapps.list"), Anterior.toUtf8());

    TJanela f;
    EXPECT_TRUE(f.Erros.empty());
    const QString Jogo = Pastas.Raiz() + QStringLiteral("/some.tvn");
    GravarPosicao(Jogo, Base);
    EXPECT_EQ(Xdg(Pastas, {QStringLiteral("query"), QStringLiteral("filetype"), Jogo}), Tipo);
    EXPECT_EQ(Xdg(Pastas, {QStringLiteral("query"), QStringLiteral("default"), Tipo}),
              QStringLiteral("tolvena.desktop"));
    EXPECT_EQ(QString::fromUtf8(Ler(Pastas.Config() + QStringLiteral("/mimeapps.list"))),
              QString(Anterior).replace(QStringLiteral("velho.desktop"), QStringLiteral("tolvena.desktop")));

    const QString Entrada = Pastas.Dados() + QStringLiteral("/applications/tolvena.desktop");
    EXPECT_EQ(ValorDaEntrada(Entrada, QStringLiteral("Name")), QStringLiteral("Tolvena"));
    EXPECT_EQ(ValorDaEntrada(Entrada, QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_TRUE(ValorDaEntrada(Entrada, QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(Tipo));
    EXPECT_TRUE(ValorDaEntrada(Entrada, QStringLiteral("Categories")).split(QLatin1Char(';')).contains("Game"));
    EXPECT_EQ(ArgumentosDeExec(ValorDaEntrada(Entrada, QStringLiteral("Exec")), Jogo),
              (QStringList{ParamStr(0), Jogo}));
    for (int n : {32, 64, 256}) {
        for (const char* Icone : {"apps/tolvena.png", "mimetypes/application-x-tolvena.png"}) {
            const QString Caminho =
                Pastas.Dados() + QStringLiteral("/icons/hicolor/%1x%1/").arg(n) + QString::fromLatin1(Icone);
            SCOPED_TRACE(Caminho.toStdString());
            EXPECT_EQ(QImage(Caminho).size(), QSize(n, n));
        }
    }
}

TEST(Registro, ComOuSemPontoEDuasVezesDaOsMesmosArquivos)
{
    TPastasXdg Primeiras;
    TJanela f;
    ASSERT_TRUE(f.Erros.empty());
    const auto Primeira = Arvore(Primeiras.Raiz());
    for (const char* Ext : {"tvn", ".tvn"}) {
        SCOPED_TRACE(Ext);
        TPastasXdg Pastas;
        f->RegistrarExtensao(QString::fromLatin1(Ext));
        const auto Arquivos = Arvore(Pastas.Raiz());
        EXPECT_TRUE(MesmaArvore(Arquivos, Primeira));
        f->RegistrarExtensao(QString::fromLatin1(Ext));
        EXPECT_TRUE(MesmaArvore(Arvore(Pastas.Raiz()), Arquivos));
    }
    for (const QString& Esperado :
         {QStringLiteral("dados/mime/packages/tolvena.xml"), QStringLiteral("dados/applications/tolvena.desktop"),
          QStringLiteral("config/mimeapps.list")})
        EXPECT_EQ(Primeira.count(Esperado), 1u) << Esperado.toStdString();
}

TEST(Registro, ExecDaOProgramaEOArquivoParaCaminhosHostis)
{
    const QString Arquivo = QStringLiteral("/home/ana/Meus Jogos/partida \"1\" $HOME.tvn");
    const char* Programas[] = {
        "/usr/games/tolvena",
        "/opt/meus jogos/tolvena",
        "/opt/a\"b/tolvena",
        "/opt/$HOME/tolvena",
        "/opt/`id`/tolvena",
        "/opt/a\\b/tolvena",
        "/opt/100%/tolvena %f",
        "/opt/o'brien/tolvena",
        "/opt/linha\nnova/tolvena",
        "/home/ana/Jogos/Paciência/tolvena",
        "/opt/\\\"$`% \t\\\\/tolvena",
    };
    // The desktop's own checker, where installed, must find nothing wrong with the entry.
    const QString Validador = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    TPastasXdg Pastas;
    const QString Entrada = Pastas.Dados() + QStringLiteral("/applications/tolvena.desktop");
    for (const char* p : Programas) {
        const QString Programa = QString::fromUtf8(p);
        SCOPED_TRACE(Programa.toStdString());
        RegistrarTipoDeArquivo(QStringLiteral("tvn"), Programa);
        EXPECT_EQ(ArgumentosDeExec(ValorDaEntrada(Entrada, QStringLiteral("Exec")), Arquivo),
                  (QStringList{Programa, Arquivo}));
        if (!Validador.isEmpty()) {
            QProcess p;
            p.start(Validador, {Entrada});
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        }
    }
}

TEST(Registro, MimeappsMudaSoAChaveDoTipo)
{
    struct Caso {
        const char* Nome;
        const char* Antes;
        const char* Depois;
    };
    const Caso Casos[] = {
        {"vazio", "", "[Default Applications]\napplication/x-tolvena=tolvena.desktop\n"},
        {"sem a secao",
         "# feito a mao\n[Added Associations]\ntext/plain=editor.desktop;\n",
         "# feito a mao\n[Added Associations]\ntext/plain=editor.desktop;\n\n"
         "[Default Applications]\napplication/x-tolvena=tolvena.desktop\n"},
        {"secao sem a chave, antes de outra",
         "[Default Applications]\ntext/plain=editor.desktop\n\n[Removed Associations]\nimage/png=visor.desktop;\n",
         "[Default Applications]\ntext/plain=editor.desktop\napplication/x-tolvena=tolvena.desktop\n\n"
         "[Removed Associations]\nimage/png=visor.desktop;\n"},
        {"padrao antigo, a mesma chave em outra secao e um tipo parecido",
         "[Added Associations]\napplication/x-tolvena=velho.desktop;\n"
         "[Default Applications]\napplication/x-tolvena-extra=outro.desktop\n"
         "application/x-tolvena = velho.desktop\ntext/plain=editor.desktop\n",
         "[Added Associations]\napplication/x-tolvena=velho.desktop;\n"
         "[Default Applications]\napplication/x-tolvena-extra=outro.desktop\n"
         "application/x-tolvena=tolvena.desktop\ntext/plain=editor.desktop\n"},
        {"sem fim de linha", "[Default Applications]\ntext/plain=editor.desktop",
         "[Default Applications]\ntext/plain=editor.desktop\napplication/x-tolvena=tolvena.desktop\n"},
        {"ja registrado", "[Default Applications]\napplication/x-tolvena=tolvena.desktop\n",
         "[Default Applications]\napplication/x-tolvena=tolvena.desktop\n"},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.Nome);
        EXPECT_EQ(DefinirAplicativoPadrao(QString::fromUtf8(c.Antes), Tipo, QStringLiteral("tolvena.desktop")),
                  QString::fromUtf8(c.Depois));
    }
}

TEST(Registro, GravacaoRecusadaMostraUmErroEOJogoComecaInteiro)
{
    QTemporaryDir Raiz;
    // A folder cannot be made under a plain file, not even by root.
    Gravar(Raiz.filePath(QStringLiteral("arquivo")), "x");
    TVariavel Dados("XDG_DATA_HOME", Raiz.filePath(QStringLiteral("arquivo/dados")));
    TVariavel Config("XDG_CONFIG_HOME", Raiz.filePath(QStringLiteral("config")));

    TJanela f;
    ASSERT_EQ(f.Erros.size(), 1u);
    EXPECT_TRUE(f.Erros[0].startsWith(QString::fromUtf8("Não foi possível"))) << f.Erros[0].toStdString();
    EXPECT_EQ(f.CartasNasPilhas(), 52);
    EXPECT_EQ(f.Desfazer(), 1);
    EXPECT_EQ(f.Inicio().size(), 14);
    EXPECT_EQ(f.Inicio(), f.Posicao());
}

} // namespace
