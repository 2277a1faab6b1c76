#include "Files.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char16_t FirstEscape = 0xDC80;

// The length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
int Utf8Length(const unsigned char* s, qsizetype i, qsizetype n)
{
    const unsigned char c = s[i];
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0; // overlong
        if (c == 0xED)
            hi = 0x9F; // surrogates are not characters
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    if (i + len > n || s[i + 1] < lo || s[i + 1] > hi)
        return 0;
    for (int k = 2; k < len; ++k)
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
    return len;
}

// Well-formed UTF-8 as text. QString::fromUtf8 drops a leading U+FEFF as a byte-order
// mark, and a name that begins with one is another file.
QString TextFromUtf8(const char* s, qsizetype n)
{
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(s, n));
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : FFd(fd)
    {
    }
    ~Descriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

TFileContents Failed(TReadError error, int code = 0)
{
    return { QByteArray(), error, code };
}

// Why a name could not be looked at or opened.
TFileContents Refused(int code)
{
    if (code == ENOENT || code == ENOTDIR)
        return Failed(TReadError::Missing, code);
    if (code == EACCES || code == EPERM)
        return Failed(TReadError::NoPermission, code);
    return Failed(TReadError::CannotOpen, code);
}

std::optional<TFileContents> NotAFile(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return Failed(TReadError::Directory);
    if (!S_ISREG(st.st_mode))
        return Failed(TReadError::NotRegular);
    return std::nullopt;
}

bool IsLocalHost(const QString& host)
{
    return host.isEmpty() || host == QLatin1String("localhost");
}
} // namespace

QString FileNameFromNative(const QByteArray& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString name;
    name.reserve(n);
    qsizetype run = 0; // start of the well-formed stretch not yet appended
    qsizetype i = 0;
    while (i < n) {
        const int len = Utf8Length(s, i, n);
        if (len > 0) {
            i += len;
            continue;
        }
        name += TextFromUtf8(bytes.constData() + run, i - run);
        name += QChar(FirstEscape - 0x80 + s[i]);
        run = ++i;
    }
    name += TextFromUtf8(bytes.constData() + run, n - run);
    return name;
}

QByteArray NativeFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pairedLow = i > 0 && name[i - 1].isHighSurrogate();
        if (c < FirstEscape || c > 0xDCFF || pairedLow)
            continue;
        bytes += name.mid(run, i - run).toUtf8();
        bytes += static_cast<char>(c - FirstEscape + 0x80);
        run = i + 1;
    }
    bytes += name.mid(run).toUtf8();
    return bytes;
}

bool IsWholeNativeName(const QByteArray& native)
{
    return !native.isEmpty() && !native.contains('\0');
}

namespace {
// The bytes of a local file: URL's path, or nothing when an escape in it stands for a byte
// that no file name can hold: a NUL would end the name early, "/" would split one in two.
std::optional<QByteArray> LocalPathBytes(const QUrl& url)
{
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    QByteArray path = QByteArray::fromPercentEncoding(encoded);
    if (path.contains('\0') || path.count('/') != encoded.count('/'))
        return std::nullopt;
    return path;
}
} // namespace

QString FileNameFromUrl(const QUrl& url)
{
    // A file of another machine is not the file of the same path here.
    if (!url.isLocalFile() || !IsLocalHost(url.host()))
        return QString();
    const std::optional<QByteArray> path = LocalPathBytes(url);
    if (!path || path->isEmpty())
        return QString();
    return FileNameFromNative(*path);
}

QString OtherMachineText(const QUrl& url)
{
    if (!url.isLocalFile() || IsLocalHost(url.host()))
        return QString();
    return QStringLiteral("Não foi possível abrir o arquivo \"%1\": ele está em outro computador (%2). "
                          "Copie-o para este computador e abra a cópia.")
        .arg(url.toDisplayString(), url.host());
}

QString UnnamableFileText(const QUrl& url)
{
    if (!url.isLocalFile() || !IsLocalHost(url.host()) || LocalPathBytes(url))
        return QString();
    return QStringLiteral("Não foi possível abrir o arquivo \"%1\": o endereço tem um caractere "
                          "que não pode estar no nome de um arquivo.")
        .arg(url.toString(QUrl::FullyEncoded));
}

TFileContents ReadRegularFile(const QString& fileName, qint64 maxBytes)
{
    if (fileName.isEmpty())
        return Failed(TReadError::Missing);
    const QByteArray native = NativeFileName(fileName);
    if (!IsWholeNativeName(native))
        return Failed(TReadError::BadName);
    // Looked at by name first: opening a device can act on it (a tape rewinds, a watchdog
    // arms), and opening a FIFO wakes its writer.
    struct stat st { };
    if (::stat(native.constData(), &st) != 0)
        return Refused(errno);
    if (std::optional<TFileContents> refused = NotAFile(st))
        return *refused;
    // Then opened without waiting and looked at again: the name may have been swapped for
    // something else in between.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Refused(errno);
    if (::fstat(fd.Get(), &st) != 0)
        return Failed(TReadError::ReadFailed, errno);
    if (std::optional<TFileContents> refused = NotAFile(st))
        return *refused;
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return Failed(TReadError::TooLarge);
    // Read one byte past the limit: a file that grows while we read is still caught.
    const qint64 cap = maxBytes >= 0 ? maxBytes + 1 : std::numeric_limits<qint64>::max();
    TFileContents contents;
    char buffer[65536];
    while (contents.Bytes.size() < cap) {
        const qint64 want = std::min<qint64>(sizeof buffer, cap - contents.Bytes.size());
        const ssize_t got = ::read(fd.Get(), buffer, static_cast<size_t>(want));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failed(TReadError::ReadFailed, errno);
        if (got == 0)
            break;
        contents.Bytes.append(buffer, got);
    }
    if (maxBytes >= 0 && contents.Bytes.size() > maxBytes)
        return Failed(TReadError::TooLarge);
    return contents;
}

QString ReadErrorText(const TFileContents& contents, qint64 maxBytes)
{
    switch (contents.Error) {
    case TReadError::None: return QString();
    case TReadError::Missing: return QStringLiteral("o arquivo não existe.");
    case TReadError::NoPermission: return QStringLiteral("sem permissão de leitura.");
    case TReadError::Directory: return QStringLiteral("é uma pasta, não um arquivo.");
    case TReadError::NotRegular: return QStringLiteral("não é um arquivo comum.");
    case TReadError::TooLarge: return QStringLiteral("é grande demais (o limite é %1 bytes).").arg(maxBytes);
    case TReadError::BadName:
        return QStringLiteral("o nome tem um caractere nulo, que nenhum nome de arquivo pode ter.");
    case TReadError::CannotOpen:
        if (contents.Errno == ELOOP)
            return QStringLiteral("o nome não pôde ser aberto (links simbólicos em ciclo ou demais).");
        if (contents.Errno == ENAMETOOLONG)
            return QStringLiteral("o nome não pôde ser aberto (longo demais).");
        return QStringLiteral("o nome não pôde ser aberto (%1).")
            .arg(QString::fromLocal8Bit(std::strerror(contents.Errno)));
    case TReadError::ReadFailed:
        return QStringLiteral("não pôde ser lido (%1).")
            .arg(QString::fromLocal8Bit(std::strerror(contents.Errno)));
    }
    return QString();
}

QString WriteFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    // QSaveFile takes the name as text and would write a name of its own spelling: the
    // bytes of a name that is not UTF-8 become U+FFFD, a NUL ends it. Better no file.
    const QByteArray native = NativeFileName(fileName);
    if (!IsWholeNativeName(native) || QFile::encodeName(fileName) != native)
        return QStringLiteral("o nome \"%1\" não pode ser gravado exatamente como é.").arg(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // commit() misses a short write in its own final flush (a full disk) and would put the
    // truncated file in place of the old one; flushing first catches it.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return file.errorString();
    return QString();
}

QString FileNameFromArgument(const QString& argument)
{
    // A scheme is a letter, then letters, digits, "+", "-" or ".", then ":"; a path
    // beginning like that without "//" after the colon is still taken as a path, unless
    // the scheme is "file" (file:/x is a valid URI).
    qsizetype colon = -1;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument[i];
        if (c == QLatin1Char(':')) {
            colon = i;
            break;
        }
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool other = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
            || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!letter && !(i > 0 && other))
            break;
    }
    const bool file = colon == 4 && argument.left(4).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
    if (colon <= 0 || (!file && argument.mid(colon + 1, 2) != QLatin1String("//")))
        return argument;
    if (!file)
        return QString();
    const QUrl url(argument, QUrl::StrictMode);
    if (!url.isValid() || url.hasQuery() || url.hasFragment())
        return QString();
    // A file: URI names an absolute path; "file:partida.tvn" would otherwise open a file
    // of whatever folder the program was started in.
    const QString name = FileNameFromUrl(url);
    return name.startsWith(QLatin1Char('/')) ? name : QString();
}
