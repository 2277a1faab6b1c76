// The file type registered with the desktop, per user, in folders of the test's own: what
// the desktop's own tools answer from it, how a desktop reads its Exec line, and a start-up
// that goes on when the registration cannot be written.

#include "Integracao.h"
#include "JanelaTestSupport.h"
#include "integration/RegistroTestSupport.h"

using namespace desk;

namespace {

// Checks the registration of the .tvn type from both ends: the files it writes and what a desktop
// makes of them. Building a TJanela performs the registration, so a test sets up its XDG folders,
// and any earlier list, before it creates the window. ArgumentosDeExec plays the desktop's part
// and turns an Exec value back into program and file, apart from ProgramaDoExec, the reader under
// test. The edit of mimeapps.list is also checked alone, bytes in and bytes out. The last test
// starts the game with a data folder that cannot be made.
const QString Tipo = TipoTolvena;

// What a desktop starts for an Exec value: the string escapes of the desktop file undone,
// the arguments split with double quotes honoured, then the field codes replaced.
QStringList ArgumentosDeExec(const QString& Valor, const QString& Arquivo)
{
    // String escapes come off before quotes are read, so a backslash in a program's name passes
    // through both steps: four in the file become two here and one inside the quotes. A dollar
    // sign written with two backslashes before it keeps one here and none in the argument.
    QString Texto;
    for (qsizetype i = 0; i < Valor.size(); ++i) {
        // A backslash with nothing after it is kept as it is, which also keeps the read of the
        // next character in range.
        if (Valor[i] != QLatin1Char('\\') || i + 1 == Valor.size()) {
            Texto += Valor[i];
            continue;
        }
        // The escaped character is consumed here, so the second of two backslashes does not start
        // an escape of its own.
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
    // Tem tells an empty argument from none: a pair of quotes with nothing between them still
    // counts, while two spaces in a row add nothing.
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
                // At the end of the text d is a null character, which goes to the failure branch
                // instead of a read past the end.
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
            // Quotes may open in the middle of an argument without splitting it: a"b c" gives the
            // single argument ab c.
            Aspas = Tem = true;
        } else {
            // Outside quotes only a space separates; a tab or line break is reported with the
            // other reserved characters. The percent sign is not among them, since a bare %f is
            // how the entry asks for the file.
            if (QStringLiteral("\\'`$<>|&;*?#()\t\n").contains(c))
                ADD_FAILURE() << "caractere reservado fora das aspas: " << QString(c).toStdString();
            Atual += c;
            Tem = true;
        }
    }
    // Reports and goes on: GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_FALSE(Aspas) << "aspas sem fim";
    if (Tem)
        Brutos << Atual;

    QStringList Argumentos;
    // Field codes are replaced after the split, so a file name with spaces or quotes stays one
    // argument and its characters are not read as syntax.
    for (const QString& Bruto : Brutos) {
        QString a;
        for (qsizetype i = 0; i < Bruto.size(); ++i) {
            if (Bruto[i] != QLatin1Char('%')) {
                a += Bruto[i];
            } else if (i + 1 < Bruto.size() && Bruto[i + 1] == QLatin1Char('%')) {
                // The pair is taken whole: %%f gives the text %f, not a percent sign followed by
                // the file.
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
    // Written before the window exists, because the window's start-up does the registering and
    // must find this list already there.
    Gravar(Pastas.Config() + QStringLiteral("/mimeapps.list"), Anterior.toUtf8());

    TJanela f;
    EXPECT_TRUE(f.Erros.empty());
    const QString Jogo = Pastas.Raiz() + QStringLiteral("/some.tvn");
    GravarPosicao(Jogo, Base);
    EXPECT_EQ(Xdg(Pastas, {QStringLiteral("query"), QStringLiteral("filetype"), Jogo}), Tipo);
    EXPECT_EQ(Xdg(Pastas, {QStringLiteral("query"), QStringLiteral("default"), Tipo}), EntradaTolvena);
    // Compares the whole file: one name gives way to ours, and the other lines, the blank one
    // included, must stay as they were and in the same order.
    EXPECT_EQ(QString::fromUtf8(Ler(Pastas.Config() + QStringLiteral("/mimeapps.list"))),
              QString(Anterior).replace(QStringLiteral("velho.desktop"), EntradaTolvena));

    const QString Entrada = Pastas.Dados() + QStringLiteral("/applications/") + EntradaTolvena;
    EXPECT_EQ(ValorDaEntrada(Entrada, QStringLiteral("Name")), QStringLiteral("Tolvena"));
    EXPECT_EQ(ValorDaEntrada(Entrada, QStringLiteral("Type")), QStringLiteral("Application"));
    // Splitting the list looks for a whole item, so a longer type name that merely contains ours
    // would not pass.
    EXPECT_TRUE(ValorDaEntrada(Entrada, QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(Tipo));
    EXPECT_TRUE(ValorDaEntrada(Entrada, QStringLiteral("Categories")).split(QLatin1Char(';')).contains("Game"));
    EXPECT_EQ(ArgumentosDeExec(ValorDaEntrada(Entrada, QStringLiteral("Exec")), Jogo),
              (QStringList{ParamStr(0), Jogo}));
    for (int n : {32, 64, 256}) {
        for (const char* Icone : {"apps/org.tolvena.Tolvena.png", "mimetypes/application-x-tolvena.png"}) {
            // The marker %1 occurs twice and arg fills both, so 32 gives 32x32.
            const QString Caminho =
                Pastas.Dados() + QStringLiteral("/icons/hicolor/%1x%1/").arg(n) + QString::fromLatin1(Icone);
            SCOPED_TRACE(Caminho.toStdString());
            // A missing or unreadable picture loads as a null QImage of size 0 by 0, so this also
            // proves that the file is there.
            EXPECT_EQ(QImage(Caminho).size(), QSize(n, n));
        }
    }
}

TEST(Registro, ComOuSemPontoEDuasVezesDaOsMesmosArquivos)
{
    TPastasXdg Primeiras;
    TJanela f;
    ASSERT_TRUE(f.Erros.empty());
    // What the window's own start-up wrote is the measure for the explicit calls below.
    const auto Primeira = Arvore(Primeiras.Raiz());
    for (const char* Ext : {"tvn", ".tvn"}) {
        SCOPED_TRACE(Ext);
        // New folders for each spelling, set up before the call, so that files left by the
        // start-up or by the other spelling cannot make the trees match.
        TPastasXdg Pastas;
        f->RegistrarExtensao(QString::fromLatin1(Ext));
        // The folders are listed only after this wait, so that finished files are compared.
        f.EsperarFerramentas();
        const auto Arquivos = Arvore(Pastas.Raiz());
        EXPECT_TRUE(MesmaArvore(Arquivos, Primeira));
        // Registering again over existing files must neither add nor change any.
        f->RegistrarExtensao(QString::fromLatin1(Ext));
        f.EsperarFerramentas();
        EXPECT_TRUE(MesmaArvore(Arvore(Pastas.Raiz()), Arquivos));
    }
    // Two empty trees would match as well, so the first one must be shown to hold these files.
    for (const QString& Esperado :
         {QStringLiteral("dados/mime/packages/org.tolvena.Tolvena.xml"), QStringLiteral("dados/applications/") + EntradaTolvena,
          QStringLiteral("config/mimeapps.list")})
        EXPECT_EQ(Primeira.count(Esperado), 1u) << Esperado.toStdString();
}

TEST(Registro, ExecDaOProgramaEOArquivoParaCaminhosHostis)
{
    const QString Arquivo = QStringLiteral("/home/ana/Meus Jogos/partida \"1\" $HOME.tvn");
    // Besides a plain name and an accented one, these carry characters that mean something to one
    // of the layers. For "/opt/100%/tolvena %f" the entry must hold 100%%/tolvena %%f inside
    // quotes and then a separate %f, so that only the last one becomes the file.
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
    // One set of folders serves all the names, so each round after the first also has to replace
    // the entry of the round before.
    TPastasXdg Pastas;
    const QString Entrada = Pastas.Dados() + QStringLiteral("/applications/") + EntradaTolvena;
    for (const char* p : Programas) {
        const QString Programa = QString::fromUtf8(p);
        SCOPED_TRACE(Programa.toStdString());
        Registrar(Programa);
        const QString Exec = ValorDaEntrada(Entrada, QStringLiteral("Exec"));
        EXPECT_EQ(ArgumentosDeExec(Exec, Arquivo), (QStringList{Programa, Arquivo}));
        // What the next start reads back to tell a dead launcher or an installed copy.
        EXPECT_EQ(ProgramaDoExec(Exec), Programa);
        if (!Validador.isEmpty()) {
            QProcess p;
            p.start(Validador, {Entrada});
            // ASSERT leaves the test here, since an exit code means nothing before the checker has
            // ended.
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        }
    }
}

TEST(Registro, MimeappsMudaSoAChaveDoTipo)
{
    struct Caso {
        const char* Nome;
        // Bytes rather than QString, because some cases hold sequences that would not survive
        // decoding as UTF-8 and encoding again.
        QByteArray Antes;
        QByteArray Depois;
    };
    // An existing key in [Default Applications] is rewritten in place, and spaces around its
    // equals sign go. A missing key is added after the section's last entry, before any blank line
    // that closes it. A missing section goes at the end of the file, after a blank line unless the
    // file was empty. The same key in another section, a longer type name such as
    // application/x-tolvena-extra and a commented line do not count as the key. A file already
    // registered comes back unchanged.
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
        // The user's file is bytes: a byte-order mark before the section, Latin-1 and stray
        // bytes in other lines, and CR LF line ends stay exactly as they were.
        {"marca de ordem de bytes antes da secao",
         "\xEF\xBB\xBF[Default Applications]\ntext/plain=editor.desktop\n",
         "\xEF\xBB\xBF[Default Applications]\ntext/plain=editor.desktop\napplication/x-tolvena=tolvena.desktop\n"},
        {"bytes que nao sao UTF-8 em outras linhas",
         "# caf\xE9 \xFF\xFE\n[Default Applications]\ntext/plain=edit\xC3or.desktop\n",
         "# caf\xE9 \xFF\xFE\n[Default Applications]\ntext/plain=edit\xC3or.desktop\napplication/x-tolvena=tolvena.desktop\n"},
        {"fins de linha CR LF",
         "[Default Applications]\r\napplication/x-tolvena=velho.desktop\r\ntext/plain=editor.desktop\r\n",
         "[Default Applications]\r\napplication/x-tolvena=tolvena.desktop\r\ntext/plain=editor.desktop\r\n"},
        // A line we add ends like its neighbours.
        {"CR LF, secao sem a chave",
         "[Default Applications]\r\ntext/plain=editor.desktop\r\n\r\n[Added Associations]\r\nimage/png=visor.desktop;\r\n",
         "[Default Applications]\r\ntext/plain=editor.desktop\r\napplication/x-tolvena=tolvena.desktop\r\n\r\n"
         "[Added Associations]\r\nimage/png=visor.desktop;\r\n"},
        {"CR LF, sem a secao", "[Added Associations]\r\nimage/png=visor.desktop;\r\n",
         "[Added Associations]\r\nimage/png=visor.desktop;\r\n\r\n"
         "[Default Applications]\r\napplication/x-tolvena=tolvena.desktop\r\n"},
        {"duas secoes, a chave na segunda",
         "[Default Applications]\ntext/plain=editor.desktop\n[Added Associations]\nimage/png=visor.desktop;\n"
         "[Default Applications]\napplication/x-tolvena=velho.desktop\n",
         "[Default Applications]\ntext/plain=editor.desktop\n[Added Associations]\nimage/png=visor.desktop;\n"
         "[Default Applications]\napplication/x-tolvena=tolvena.desktop\n"},
        {"comentario com a chave", "[Default Applications]\n#application/x-tolvena=velho.desktop\n",
         "[Default Applications]\n#application/x-tolvena=velho.desktop\napplication/x-tolvena=tolvena.desktop\n"},
    };
    for (const Caso& c : Casos) {
        // Names the case in a failure, as all of them share the expectation below.
        SCOPED_TRACE(c.Nome);
        EXPECT_EQ(DefinirAplicativoPadrao(c.Antes, Tipo.toUtf8(), "tolvena.desktop"), c.Depois);
    }
}

TEST(Registro, GravacaoRecusadaMostraUmErroEOJogoComecaInteiro)
{
    QTemporaryDir Raiz;
    // A folder cannot be made under a plain file, not even by root.
    Gravar(Raiz.filePath(QStringLiteral("arquivo")), "x");
    // Both variables must be set before the window is built, since it registers on start-up. Only
    // the data folder is impossible; the configuration folder can still be made.
    TVariavel Dados("XDG_DATA_HOME", Raiz.filePath(QStringLiteral("arquivo/dados")));
    TVariavel Config("XDG_CONFIG_HOME", Raiz.filePath(QStringLiteral("config")));

    TJanela f;
    // One message for the whole failed registration, however many files it would have written.
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(f.Erros.size(), 1u);
    EXPECT_TRUE(f.Erros[0].startsWith(QString::fromUtf8("Não foi possível"))) << f.Erros[0].toStdString();
    // The failure must not cut the start-up short: all 52 cards are dealt, and the starting
    // position is the one on the table.
    EXPECT_EQ(f.CartasNasPilhas(), 52);
    EXPECT_EQ(f.Desfazer(), 1);
    EXPECT_EQ(f.Inicio().size(), 14);
    EXPECT_EQ(f.Inicio(), f.Posicao());
}

} // namespace
