#include "Cursors.h"

#include "CursorTable.h"
#include "Exceptions.h"
#include "Png.h"

#include <QPixmap>

#include <map>
#include <optional>

namespace {
struct TCursorEntry {
    QCursor Normal;
    QString Path2x;
    QPoint Hot;
    std::optional<QCursor> Large;
};

std::map<TCursor, TCursorEntry>& Table()
{
    static std::map<TCursor, TCursorEntry> table;
    return table;
}

QPixmap Load(const QString& path)
{
    QPixmap pixmap = QPixmap::fromImage(ReadPng(path));
    if (pixmap.isNull())
        throw Exception(QStringLiteral("Cursor não encontrado nos recursos do programa: %1").arg(path));
    return pixmap;
}
} // namespace

void RegisterCursor(TCursor number, const QString& resourcePath, int hotX, int hotY, const QString& path2x)
{
    Table()[number] = {QCursor(Load(resourcePath), hotX, hotY), path2x, QPoint(hotX, hotY), std::nullopt};
}

bool CursorRegistered(TCursor number) { return Table().count(number) != 0; }

QCursor CursorFor(TCursor number, double ratio)
{
    auto it = Table().find(number);
    if (it == Table().end())
        return QCursor(Qt::ArrowCursor);
    TCursorEntry& e = it->second;
    if (ratio <= 1.0 || e.Path2x.isEmpty())
        return e.Normal;
    if (!e.Large) {
        QPixmap pixmap = QPixmap::fromImage(ReadPng(e.Path2x));
        if (pixmap.isNull())
            return e.Normal;
        // The platforms place the hot spot by the pixmap's own pixels.
        pixmap.setDevicePixelRatio(2.0);
        e.Large = QCursor(pixmap, e.Hot.x() * 2, e.Hot.y() * 2);
    }
    return *e.Large;
}
