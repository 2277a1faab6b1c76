// Files that cannot be read or written: a Portuguese message, and nothing changes.

#include "PosicaoTestSupport.h"
#include "support/DiscoCheio.h"
#include "support/UsuarioComum.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace posicao;

namespace {

struct Ilegivel {
    const char* Nome;
    // Makes the file (or not) and returns its path; an empty result skips the case.
    std::function<QString(const QTemporaryDir&)> Preparar;
    // Part of the expected message, in UTF-8. Only a fragment is compared, so the rest of the
    // wording may change without breaking the case.
    const char* Motivo;
};

// Shared by the two tests below. Each case gets a fresh temporary folder, so the functions can use
// fixed file names without meeting each other's files.
const Ilegivel Casos[] = {
    {"inexistente", [](const QTemporaryDir& d) { return Caminho(d, "nao-existe.tvn"); }, "não existe"},
    {"nome vazio", [](const QTemporaryDir&) { return QStringLiteral(""); }, "não existe"},
    {"pasta",
     [](const QTemporaryDir& d) {
         QDir(d.path()).mkdir("pasta.tvn");
         return Caminho(d, "pasta.tvn");
     },
     "pasta"},
    {"fifo",
     [](const QTemporaryDir& d) {
         const QString a = Caminho(d, "fila.tvn");
         // Nothing ever writes to this pipe, so a plain blocking open for reading would wait
         // forever. This is the kind of case the alarm in the tests is there for.
         EXPECT_EQ(::mkfifo(a.toLocal8Bit().constData(), 0600), 0);
         return a;
     },
     "não é um arquivo comum"},
    {"dispositivo",
     [](const QTemporaryDir& d) {
         const QString a = Caminho(d, "zero.tvn");
         // /dev/zero never reaches an end of file, so a reader must find out what it is before
         // reading it whole. The link also shows that the check looks at the target and not at the
         // link.
         EXPECT_TRUE(QFile::link("/dev/zero", a));
         return a;
     },
     "não é um arquivo comum"},
    {"ciclo de links",
     [](const QTemporaryDir& d) {
         const QString a = Caminho(d, "ciclo.tvn");
         // The link points to itself, so following it never reaches a file and the system gives up
         // with an error about too many links.
         EXPECT_TRUE(QFile::link(a, a));
         return a;
     },
     "links simbólicos"},
    {"grande demais",
     [](const QTemporaryDir& d) {
         // A valid position padded with ignored lines past the reader's limit.
         const QString a = Caminho(d, "grande.tvn");
         // That is 1,048,437 newlines: after a position of 140 bytes they make a file of 1,048,577
         // bytes, one more than 1 << 20.
         Gravar(a, ComoArquivo(Jogada) + QByteArray((1 << 20) + 1 - 140, '\n'));
         return a;
     },
     "grande demais"},
    {"binario",
     [](const QTemporaryDir& d) {
         // The standard fixes the output of mt19937 for a given seed, so these are the same 4096
         // bytes on every run.
         std::mt19937 g(3);
         QByteArray b;
         for (int i = 0; i < 4096; ++i)
             b += static_cast<char>(g() & 0xff);
         const QString a = Caminho(d, "lixo.tvn");
         Gravar(a, b);
         return a;
     },
     "Posição inválida"},
};

TEST(ArquivoIlegivel, AbrirArquivoRefusesWithAMessageAndChangesNothing)
{
    for (const Ilegivel& c : Casos) {
        QTemporaryDir d;
        const QString a = c.Preparar(d);
        // Only a null string skips. The case "nome vazio" returns a string that is empty but not
        // null, and so it does run.
        if (a.isNull())
            continue;
        Janela j;
        const QStringList Antes = Texto(*j);
        const QStringList Inicio = Linhas(*j->Inicio());
        // AbrirArquivo by itself must push no snapshot. The menu command in the next test does
        // push one.
        const int Pilha = j->Desfazer()->Count();
        alarm(10); // a read that blocks fails the run instead of hanging it
        try {
            j->AbrirArquivo(a);
            ADD_FAILURE() << c.Nome << ": lido";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Motivo))) << c.Nome << ": " << e.what();
        }
        // Reached both after a refusal and after an unexpected success. An alarm left pending
        // would end the whole process during some later case.
        alarm(0);
        EXPECT_EQ(Texto(*j), Antes) << c.Nome;
        EXPECT_EQ(Linhas(*j->Inicio()), Inicio) << c.Nome;
        EXPECT_EQ(j->Desfazer()->Count(), Pilha) << c.Nome;
    }
}

TEST(ArquivoIlegivel, OpenShowsTheMessageAndKeepsItsSnapshot)
{
    for (const Ilegivel& c : Casos) {
        QTemporaryDir d;
        const QString a = c.Preparar(d);
        if (a.isNull())
            continue;
        Janela j;
        const QStringList Antes = Texto(*j);
        const QStringList Inicio = Linhas(*j->Inicio());
        j.Respostas = {a};
        alarm(10);
        j.Comando(&TfrmTolvena::Abrir1Click);
        alarm(0);
        ASSERT_EQ(j.Erros.size(), 1) << c.Nome;
        EXPECT_TRUE(j.Erros[0].contains(QString::fromUtf8(c.Motivo))) << c.Nome << ": " << j.Erros[0].toStdString();
        EXPECT_EQ(Texto(*j), Antes) << c.Nome;
        EXPECT_EQ(Linhas(*j->Inicio()), Inicio) << c.Nome;
        // One snapshot comes from the start-up and one from Abrir1Click, which stays on the stack
        // although the file was refused.
        ASSERT_EQ(j->Desfazer()->Count(), 2) << c.Nome;
        // The snapshot kept is the table as it still is.
        j.Comando(&TfrmTolvena::Desfazer1Click);
        EXPECT_EQ(Texto(*j), Antes) << c.Nome;
    }
}

TEST(ArquivoIlegivel, AFileWithoutReadPermissionIsRefused)
{
    QTemporaryDir d;
    // QTemporaryDir creates its folder for the owner alone. Without this the other user could not
    // even reach the file, and the refusal would be about the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0755), 0);
    const QString a = Caminho(d, "fechada.tvn");
    Gravar(a, ComoArquivo(Jogada));
    // The permissions go only after the contents are written, since an ordinary user could not
    // open the file for writing afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0), 0);
    // The window's own reader, as an ordinary user: root reads any file.
    const int Resultado = usuario::ComoUsuarioComum([&] {
        // The outcome comes back as a number: 0 for a refusal that names the missing permission, 1
        // for an open error with another message, 2 for a file that was read after all.
        try {
            TStringList Lista;
            Lista.LoadFromFile(a, 1 << 20);
        } catch (const EFOpenError& e) {
            return e.Message().contains(QStringLiteral("sem permissão")) ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(Resultado, 0);
}

struct Gravacao {
    const char* Nome;
    std::function<QString(const QTemporaryDir&)> Destino;
};

// Destinations that fail for any user: the /proc case, for example, holds even for root, because
// the kernel lets nobody create files there.
const Gravacao Falhas[] = {
    {"pasta inexistente", [](const QTemporaryDir& d) { return Caminho(d, "nao-existe/jogo.tvn"); }},
    {"destino é uma pasta",
     [](const QTemporaryDir& d) {
         QDir(d.path()).mkdir("pasta.tvn");
         return Caminho(d, "pasta.tvn");
     }},
    {"sistema de arquivos do kernel", [](const QTemporaryDir&) { return QStringLiteral("/proc/jogo.tvn"); }},
    {"nome vazio", [](const QTemporaryDir&) { return QStringLiteral(""); }},
};

TEST(SalvarFalha, ReportsInPortugueseAndChangesNothing)
{
    for (const Gravacao& c : Falhas) {
        QTemporaryDir d;
        const QString a = c.Destino(d);
        Janela j;
        const QStringList Antes = Texto(*j);
        const int Pilha = j->Desfazer()->Count();
        j.Respostas = {a};
        j.Comando(&TfrmTolvena::Salvar1Click);
        ASSERT_EQ(j.Erros.size(), 1) << c.Nome;
        // The reasons differ from case to case, so only the common opening of the message is
        // compared.
        EXPECT_TRUE(j.Erros[0].startsWith(QStringLiteral("Não foi possível"))) << c.Nome << ": " << j.Erros[0].toStdString();
        EXPECT_EQ(Texto(*j), Antes) << c.Nome;
        EXPECT_EQ(j->Desfazer()->Count(), Pilha) << c.Nome;
        // No half-written file may stay behind. Hidden names are listed too, so a temporary file
        // starting with a dot would show, while the folder made by one of the cases is not
        // counted.
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.Nome;
    }
}


TEST(SalvarFalha, AnExistingFileSurvivesAWriteThatFails)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "jogo.tvn");
    Gravar(a, ComoArquivo(Jogada));
    Janela j;
    {
        // 100 is too little for this text, whose 52 cards of two characters already need 104 bytes
        // before any line end. The block lifts the limit again before the file is checked.
        TDiscoCheio Limite(100);
        EXPECT_THROW(j->SalvarArquivo(a), EFCreateError);
    }
    EXPECT_EQ(Ler(a), ComoArquivo(Jogada));
    // The old file is the only one left, so the failed attempt has also removed whatever it had
    // begun to write.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"jogo.tvn"}));
}

TEST(SalvarFalha, AReadOnlyFolderKeepsItsFile)
{
    QTemporaryDir d;
    const QString a = Caminho(d, "jogo.tvn");
    Gravar(a, ComoArquivo(Jogada));
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0666), 0);
    // 0555 still lets the other user enter the folder and find the file, but not create or rename
    // anything in it.
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0555), 0);
    // The file itself may be written; only its folder refuses the new file beside it.
    const int Resultado = usuario::ComoUsuarioComum([&] {
        TStringList Lista;
        Lista.SetText(QStringLiteral("outra coisa"));
        // Returns 0 when the save is refused as it should be, and 1 when it went through.
        try {
            Lista.SaveToFile(a);
        } catch (const EFCreateError&) {
            return 0;
        }
        return 1;
    });
    ::chmod(QFile::encodeName(d.path()).constData(), 0755);
    // The folder is writable again by now, whatever the result: an ordinary owner could not delete
    // the file in it otherwise, and QTemporaryDir could not clean up.
    EXPECT_EQ(Resultado, 0);
    EXPECT_EQ(Ler(a), ComoArquivo(Jogada));
}

} // namespace
