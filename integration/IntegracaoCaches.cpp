// The cache tools run as argument lists, never through a shell, and without waiting: no
// frame of the game waits for them. A tool that is missing is skipped.

#include "IntegracaoCaches.h"

#include "Files.h"
#include "Integracao.h"
#include "SysUtils.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <utility>
#include <sys/stat.h>

namespace {
// Whether Cache is missing or older than one of Fontes (those that exist), to the
// nanosecond: a cache tool that failed, or was let go at the game's end, has not made it
// since they changed, and a start that finds nothing to write would never have it made.
bool Desatualizado(const QString& Cache, const QStringList& Fontes)
{
    struct stat c { };
    if (::stat(NativeFileName(Cache).constData(), &c) != 0)
        return true;
    const auto Hora = [](const struct stat& s) { return std::pair(s.st_mtim.tv_sec, s.st_mtim.tv_nsec); };
    for (const QString& Fonte : Fontes) {
        struct stat f { };
        if (::stat(NativeFileName(Fonte).constData(), &f) == 0 && Hora(f) > Hora(c))
            return true;
    }
    return false;
}

void Executar(const QString& Programa, const QStringList& Argumentos)
{
    const QString Caminho = QStandardPaths::findExecutable(Programa);
    if (!Caminho.isEmpty())
        StartProgram(Caminho, Argumentos);
}
} // namespace

void AtualizarCaches(const QString& Dados, TMudancas Mudou, const QString& EntradaPorUsuario, bool Falhou)
{
    const QString Mime = Dados + QStringLiteral("/mime");
    const QString Aplicativos = Dados + QStringLiteral("/applications");
    if (!Falhou) {
        // The MIME cache is made from every package, so it is stale when the packages'
        // folder changed after it (one added or removed, by us or another program) or ours did.
        Mudou.Mime |= Desatualizado(Mime + QStringLiteral("/mime.cache"),
            { Mime + QStringLiteral("/packages"),
                Mime + QStringLiteral("/packages/%1.xml").arg(IdDoAplicativo) });
        // Not the folder's own time: the tool renames its new cache into it, which leaves
        // the folder newer than the cache every time.
        if (!EntradaPorUsuario.isEmpty())
            Mudou.Aplicativos |= Desatualizado(Aplicativos + QStringLiteral("/mimeinfo.cache"),
                { Aplicativos + QLatin1Char('/') + EntradaPorUsuario });
    }
    // The caches are rebuilt only when something changed: every start goes through the
    // registration, but need not pay for two helper programs each time.
    if (Mudou.Mime && QFileInfo(Mime + QStringLiteral("/packages")).isDir())
        Executar(QStringLiteral("update-mime-database"), { Mime });
    if (Mudou.Aplicativos && QFileInfo(Aplicativos).isDir())
        Executar(QStringLiteral("update-desktop-database"), { Aplicativos });
}
