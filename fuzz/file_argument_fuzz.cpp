// libFuzzer target for the thumbnailer's argument: any bytes, taken from the command line
// as the thumbnailer takes them, name a file either as a plain path, kept exactly as it
// came, or as a file: URI of this machine, decoded to a name that encodes back to a URI
// naming it again and that holds no NUL (the system would open the name before it);
// anything else names no file.

#include "Files.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Falha(const char* Motivo)
{
    std::fprintf(stderr, "file_argument_fuzz: %s\n", Motivo);
    std::abort();
}

// The URI a file manager would pass for a name: every byte of it percent-encoded but the
// unreserved ones and the slashes.
QString UriDoNome(const QString& Nome)
{
    return QStringLiteral("file://") + QString::fromLatin1(NativeFileName(Nome).toPercentEncoding("/"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Dados, std::size_t Tamanho)
{
    const QByteArray Bytes(reinterpret_cast<const char*>(Dados), static_cast<qsizetype>(Tamanho));
    const QString Argumento = FileNameFromNative(Bytes);
    if (NativeFileName(Argumento) != Bytes)
        Falha("a name's bytes did not come back as they were");
    const QString Nome = FileNameFromArgument(Argumento);
    if (Nome.isEmpty())
        return 0;
    if (!Argumento.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        if (Nome != Argumento)
            Falha("a plain path was changed");
        return 0;
    }
    if (!Nome.startsWith(QLatin1Char('/')))
        Falha("a file: URI gave a name that is no absolute path");
    if (!IsWholeNativeName(NativeFileName(Nome)))
        Falha("a file: URI gave a name holding a NUL");
    if (FileNameFromArgument(UriDoNome(Nome)) != Nome)
        Falha("the URI of a decoded name names another file");
    return 0;
}
