// A program's output file, written at its own name and nowhere else: the name's bytes as
// they came, never through a link, never into a FIFO or a device.

#include "Files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class Descriptor {
public:
    explicit Descriptor(int fd)
        : FFd(fd)
    {
    }
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return FFd; }
    // The error of the close itself: a delayed write error (a quota on a network disk)
    // shows only there.
    int Close()
    {
        const int code = FFd >= 0 && ::close(FFd) != 0 ? errno : 0;
        FFd = -1;
        return code;
    }

private:
    int FFd;
};

QString SystemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Every byte into fd, or the reason for the failure.
int WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n
            = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        written += n;
    }
    return 0;
}

// What lies at the name, when it is anything but a regular file.
QString NotAFileText(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("é um link simbólico; a saída não é gravada através dele.");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("é uma pasta, não um arquivo.");
    return QStringLiteral("não é um arquivo comum.");
}

// Puts the file written at from under the name to: over whatever the name now is when
// replace, or only while the name is still free, so that nothing that appeared there since
// it was looked at is lost.
int Publish(const QByteArray& from, const QByteArray& to, bool replace)
{
    if (replace)
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system that cannot rename without replacing: a new link never replaces either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno == EEXIST ? EEXIST : ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    ::unlink(from.constData());
    return 0;
}

// Written whole under a name of its own beside the target, then renamed to it: rename()
// replaces the name itself, never what a link there points at.
QString WriteBesideAndRename(const QByteArray& native, const QByteArray& bytes, bool replace)
{
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
    // A short name, so that a name already near the system's limit still gets one. O_EXCL
    // makes any name safe; the time and the process only keep two runs apart.
    std::mt19937 draw(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())
        ^ static_cast<unsigned>(::getpid()));
    QByteArray temporary;
    int made = -1;
    for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(draw()));
        temporary = folder + "/.tmp-" + suffix;
        // 0666 less the umask, as any new file.
        made = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (made < 0 && errno != EEXIST)
            return SystemText(errno);
    }
    if (made < 0)
        return SystemText(EEXIST);
    Descriptor fd(made);
    int code = WriteAll(fd.Get(), bytes);
    // On disk before it takes the name, as QSaveFile does; a file system that cannot sync
    // (EINVAL) is no failure.
    if (code == 0 && ::fdatasync(fd.Get()) != 0 && errno != EINVAL)
        code = errno;
    if (const int closed = fd.Close(); code == 0)
        code = closed;
    if (code == 0)
        code = Publish(temporary, native, replace);
    if (code == 0)
        return QString();
    ::unlink(temporary.constData());
    if (code == EEXIST)
        return QStringLiteral("outro arquivo apareceu com o mesmo nome durante a gravação.");
    return SystemText(code);
}
} // namespace

QString WriteOutputFile(const QString& fileName, const QByteArray& bytes)
{
    const QByteArray native = NativeFileName(fileName);
    if (!IsWholeNativeName(native))
        return QStringLiteral("o nome tem um caractere nulo, que nenhum nome de arquivo pode ter.");
    // Looked at by name, the name itself: opening a FIFO would wait for, or wake, a reader,
    // and opening a device can act on it.
    struct stat named { };
    if (::lstat(native.constData(), &named) != 0)
        return errno == ENOENT ? WriteBesideAndRename(native, bytes, false) : SystemText(errno);
    if (!S_ISREG(named.st_mode))
        return NotAFileText(named);
    // The caller's own empty file, under this name alone: a file with other names would
    // carry the bytes to them too.
    if (named.st_size != 0 || named.st_nlink != 1)
        return WriteBesideAndRename(native, bytes, true);
    Descriptor fd(::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno == EACCES || errno == EPERM ? WriteBesideAndRename(native, bytes, true)
                                                 : SystemText(errno);
    // Opened without waiting and looked at again: the name may have been swapped meanwhile.
    struct stat opened { };
    if (::fstat(fd.Get(), &opened) != 0)
        return SystemText(errno);
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino || !S_ISREG(opened.st_mode))
        return QStringLiteral("o arquivo foi trocado por outro durante a gravação.");
    if (opened.st_size != 0)
        return WriteBesideAndRename(native, bytes, true);
    if (const int code = WriteAll(fd.Get(), bytes); code != 0) {
        // Nothing partial stays in the caller's file.
        [[maybe_unused]] const int emptied = ::ftruncate(fd.Get(), 0);
        return SystemText(code);
    }
    if (const int code = fd.Close(); code != 0)
        return SystemText(code);
    return QString();
}
