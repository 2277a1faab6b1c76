// File names as bytes, reads that never block, writes that keep the old file.

#include "Files.h"

#include "support/DiscoCheio.h"
#include "support/UsuarioComum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises the file name conversion, the bounded reader and the two writers on real files in
// temporary directories. Paths are built as raw bytes, so a name that is not UTF-8 reaches the
// system calls unchanged, and are then turned into a QString for the functions under test. The
// readers report a TReadError, which the tests compare along with its text; the writers answer an
// empty string on success and a message on failure. Each test makes its own directory, so none
// depends on files left by another.
QByteArray Nativo(const QTemporaryDir& d, const QByteArray& nome) { return QFile::encodeName(d.path()) + '/' + nome; }

// Uses C stdio because the path may hold bytes that are not valid UTF-8. The ASSERT needs a void
// function and leaves only this helper, not the calling test.
void Criar(const QByteArray& caminho, const QByteArray& conteudo)
{
    FILE* f = std::fopen(caminho.constData(), "wb");
    ASSERT_NE(f, nullptr) << caminho.constData();
    std::fwrite(conteudo.constData(), 1, conteudo.size(), f);
    std::fclose(f);
}

TEST(FileNames, AnyByteStringSurvivesTheRoundTrip)
{
    const QByteArray Casos[] = {
        "partida.tvn",
        "Paciência ♠ 🂡.tvn",
        "latin1-\xe9t\xe9.tvn",     // a name written by a Latin-1 system
        "\xff\xfe",                 // never UTF-8
        "trunc\xe2\x82",            // a sequence cut short
        "\xed\xb2\x80",             // an encoded surrogate is not UTF-8 either
        "\xc0\xaf",                 // overlong "/"
        "\xf4\x90\x80\x80",         // past U+10FFFF
        "\xef\xbb\xbfpartida.tvn",  // U+FEFF first, which a decoder takes for a byte-order mark
        "\xff\xef\xbb\xbf",         // the same after an escaped byte
    };
    for (const QByteArray& c : Casos)
        EXPECT_EQ(NativeFileName(FileNameFromNative(c)), c) << c.toHex().constData();
    // The fixed seed gives the same 2000 names on each run, so a failure can be reproduced.
    std::mt19937 g(7);
    for (int i = 0; i < 2000; ++i) {
        QByteArray b;
        // Lengths run from 0 to 11 and bytes from 1 to 255: zero is left out because it ends a
        // file name in the system calls.
        for (int k = g() % 12; k > 0; --k)
            b += static_cast<char>(g() % 255 + 1);
        ASSERT_EQ(NativeFileName(FileNameFromNative(b)), b) << b.toHex().constData();
    }
}

TEST(FileNames, ValidUtf8DecodesAsText)
{
    // The round trip alone would also pass if every byte were escaped; this pins valid UTF-8 to
    // its ordinary text, including a character outside the 16-bit range.
    EXPECT_EQ(FileNameFromNative("Paciência 🂡"), QStringLiteral("Paciência 🂡"));
    EXPECT_EQ(NativeFileName(QStringLiteral("Paciência 🂡")), QByteArray("Paciência 🂡"));
}

TEST(ReadRegularFile, ReadsANameThatIsNotUtf8)
{
    QTemporaryDir d;
    const QByteArray Caminho = Nativo(d, "jogo-\xe9\xff.tvn");
    Criar(Caminho, "conteúdo");
    const TFileContents c = ReadRegularFile(FileNameFromNative(Caminho), 100);
    EXPECT_EQ(c.Error, TReadError::None);
    EXPECT_EQ(c.Bytes, QByteArray("conteúdo"));
    ::unlink(Caminho.constData()); // QTemporaryDir cannot name it
}

TEST(ReadRegularFile, RefusesWhatIsNotAFileWithoutBlocking)
{
    QTemporaryDir d;
    // Opening a FIFO for reading normally blocks until a writer appears, and nobody writes to this
    // one.
    const QByteArray Fila = Nativo(d, "fila");
    ASSERT_EQ(::mkfifo(Fila.constData(), 0600), 0);
    // Reading /dev/zero never reaches an end, so the reader must judge the link's target, not the
    // link itself.
    const QByteArray Zero = Nativo(d, "zero");
    ASSERT_EQ(::symlink("/dev/zero", Zero.constData()), 0);
    // The link points at itself, so resolving it fails although the name exists; that is why it is
    // expected as CannotOpen and not Missing.
    const QByteArray Ciclo = Nativo(d, "ciclo");
    ASSERT_EQ(::symlink(Ciclo.constData(), Ciclo.constData()), 0);
    // One byte over the limit of 100 passed below; "justo" has exactly 100 and must be read, so
    // the limit is inclusive.
    const QByteArray Grande = Nativo(d, "grande");
    Criar(Grande, QByteArray(101, 'x'));
    const QByteArray Justo = Nativo(d, "justo");
    Criar(Justo, QByteArray(100, 'x'));

    const struct {
        QByteArray Caminho;
        TReadError Erro;
        const char* Motivo;
    } Casos[] = {
        {Nativo(d, "nao-existe"), TReadError::Missing, "não existe"},
        {Nativo(d, "nao-existe/sub"), TReadError::Missing, "não existe"},
        {QByteArray(), TReadError::Missing, "não existe"},
        {Fila, TReadError::NotRegular, "não é um arquivo comum"},
        {Zero, TReadError::NotRegular, "não é um arquivo comum"},
        {QFile::encodeName(d.path()), TReadError::Directory, "pasta"},
        {Ciclo, TReadError::CannotOpen, "links simbólicos"},
        {Grande, TReadError::TooLarge, "grande demais"},
        {Justo, TReadError::None, ""},
    };
    alarm(10); // a read that blocks fails the run instead of hanging it
    for (const auto& c : Casos) {
        const TFileContents r = ReadRegularFile(FileNameFromNative(c.Caminho), 100);
        EXPECT_EQ(r.Error, c.Erro) << c.Caminho.constData();
        EXPECT_TRUE(ReadErrorText(r, 100).contains(QString::fromUtf8(c.Motivo))) << ReadErrorText(r, 100).toStdString();
    }
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
}

// Opening a device can act on it (a tape rewinds, a watchdog arms), and opening a FIFO
// wakes the writer waiting on it: a name that is not a regular file is never opened.
TEST(ReadRegularFile, NeverOpensWhatIsNotAFile)
{
    QTemporaryDir d;
    const QByteArray Fila = Nativo(d, "fila");
    ASSERT_EQ(::mkfifo(Fila.constData(), 0600), 0);
    const QByteArray Link = Nativo(d, "link");
    ASSERT_EQ(::symlink(Fila.constData(), Link.constData()), 0);
    // Non-blocking, so that a read with no event queued returns -1 at once; the loop below takes
    // that negative result as proof that nothing was opened.
    const int Espia = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(Espia, 0);
    // The watch follows the FIFO itself, so an open through the symbolic link would be reported as
    // well.
    ASSERT_GE(::inotify_add_watch(Espia, Fila.constData(), IN_OPEN), 0);
    // The kernel writes inotify_event records into this buffer, so it needs their alignment.
    alignas(inotify_event) char Eventos[4096];
    for (const QByteArray& c : {Fila, Link}) {
        EXPECT_EQ(ReadRegularFile(FileNameFromNative(c), 100).Error, TReadError::NotRegular) << c.constData();
        EXPECT_LT(::read(Espia, Eventos, sizeof Eventos), 0) << "aberto: " << c.constData();
    }
    // The watch does see an open.
    const int fd = ::open(Fila.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_GT(::read(Espia, Eventos, sizeof Eventos), 0);
    ::close(Espia);
}

TEST(ReadRegularFile, TellsAFileWithoutReadPermissionApart)
{
    QTemporaryDir d;
    // Another user needs search permission on the directory; without it the read would fail there
    // and not at the file's own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0755), 0);
    const QByteArray Fechado = Nativo(d, "fechado.tvn");
    Criar(Fechado, "x");
    ASSERT_EQ(::chmod(Fechado.constData(), 0), 0);
    // Mode 0 does not stop root from reading, hence the detour through ComoUsuarioComum. The
    // callable's result is an int, so the error is cast here and again in the comparison.
    const int Erro = usuario::ComoUsuarioComum(
        [&] { return static_cast<int>(ReadRegularFile(FileNameFromNative(Fechado), 100).Error); });
    EXPECT_EQ(Erro, static_cast<int>(TReadError::NoPermission));
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir d;
    const QByteArray Caminho = Nativo(d, "lista");
    Criar(Caminho, "antigo\n");
    const QString Nome = QFile::decodeName(Caminho);
    {
        // The write of 8192 bytes is twice the 4096 given here. The inner block ends this object's
        // life before the write that has to succeed.
        TDiscoCheio Limite(4096);
        EXPECT_FALSE(WriteFileAtomically(Nome, QByteArray(8192, 'n')).isEmpty());
    }
    EXPECT_EQ(ReadRegularFile(Nome, -1).Bytes, QByteArray("antigo\n"));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also show
    // up.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"lista"}));
    EXPECT_EQ(WriteFileAtomically(Nome, "novo\n"), QString());
    EXPECT_EQ(ReadRegularFile(Nome, -1).Bytes, QByteArray("novo\n"));
}

} // namespace

TEST(FileNames, AnArgumentIsALocalFileUriOrAPath)
{
    // Built from the raw byte 0xff, so the "%FF" row must arrive at the same string as a name read
    // from the system.
    const QString NotUtf8 = FileNameFromNative(QByteArray("/tmp/a\xff.tvn"));
    // An empty QString means the argument is refused: another host, another scheme, a query, a
    // fragment, or a file: URI without an absolute path. "a:b.tvn" shows that a colon alone does
    // not make a URI, and "FILE:" that the scheme ignores case.
    const std::pair<const char*, QString> Cases[] = {
        {"/home/ana/partida.tvn", QStringLiteral("/home/ana/partida.tvn")},
        {"partida.tvn", QStringLiteral("partida.tvn")},
        {"a:b.tvn", QStringLiteral("a:b.tvn")},
        {"file:///home/ana/partida%20salva.tvn", QStringLiteral("/home/ana/partida salva.tvn")},
        {"file://localhost/tmp/x.tvn", QStringLiteral("/tmp/x.tvn")},
        {"FILE:///tmp/x.tvn", QStringLiteral("/tmp/x.tvn")},
        {"file:/tmp/x.tvn", QStringLiteral("/tmp/x.tvn")},
        {"file:///tmp/%C3%A1.tvn", QStringLiteral("/tmp/\u00e1.tvn")},
        {"file:///tmp/a%FF.tvn", NotUtf8},
        {"file://outra-maquina/tmp/x.tvn", QString()},
        {"sftp://maquina/tmp/x.tvn", QString()},
        {"file:///tmp/x.tvn?v=1", QString()},
        {"file:///tmp/x.tvn#1", QString()},
        {"file:partida.tvn", QString()},
        {"file:8/localhost/x", QString()},
    };
    for (const auto& [Argument, Expected] : Cases)
        EXPECT_EQ(FileNameFromArgument(QString::fromUtf8(Argument)), Expected) << Argument;
}

TEST(WriteOutputFile, IntoTheCallersEmptyFileItselfOtherwiseReplacedWhole)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // The inode number tells whether a file was written in place or replaced by another one of the
    // same name; 0 means stat failed.
    auto Inode = [](const QString& Name) {
        struct stat St {};
        return ::stat(NativeFileName(Name).constData(), &St) == 0 ? St.st_ino : ino_t(0);
    };
    // The marker text keeps a file that cannot be opened apart from an empty one.
    auto Contents = [](const QString& Name) {
        QFile F(Name);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("(unreadable)");
    };
    // Made empty by the caller, who may hold it open: the same file receives the bytes.
    const QString Made = Dir.filePath(QStringLiteral("made.png"));
    QFile Empty(Made);
    ASSERT_TRUE(Empty.open(QIODevice::WriteOnly));
    Empty.close();
    const ino_t Before = Inode(Made);
    EXPECT_EQ(WriteOutputFile(Made, "PNG bytes"), QString());
    EXPECT_EQ(Inode(Made), Before);
    EXPECT_EQ(Contents(Made), QByteArray("PNG bytes"));
    // Not there, or holding something: written beside and renamed over, as always.
    const QString New = Dir.filePath(QStringLiteral("new.png"));
    EXPECT_EQ(WriteOutputFile(New, "new"), QString());
    EXPECT_EQ(Contents(New), QByteArray("new"));
    const ino_t Old = Inode(New);
    EXPECT_EQ(WriteOutputFile(New, "newer"), QString());
    // A replacement written while the old file still exists cannot share its inode, so a different
    // number shows the rename took place.
    EXPECT_NE(Inode(New), Old);
    EXPECT_EQ(Contents(New), QByteArray("newer"));
}
