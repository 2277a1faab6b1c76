#include "Cursors.h"

#include "CursorTable.h"
#include "Exceptions.h"
#include "Png.h"

#include <QFile>
#include <QPixmap>

#include <map>
#include <optional>

namespace {
// Pictures are decoded when a cursor is first shown: the first frame of the table needs
// none of them, and a cursor built from a picture costs more than the picture.
struct TCursorEntry {
    QString Path, Path2x;
    QPoint Hot;
    std::optional<QCursor> Normal, Large;
};

std::map<TCursor, TCursorEntry>& Table()
{
    static std::map<TCursor, TCursorEntry> table;
    return table;
}

// The arrow stands in for a picture that turns out damaged.
QCursor Build(const QString& path, QPoint hot, double ratio)
{
    QPixmap pixmap = QPixmap::fromImage(ReadPng(path));
    if (pixmap.isNull())
        return QCursor(Qt::ArrowCursor);
    // The platforms place the hot spot by the pixmap's own pixels.
    pixmap.setDevicePixelRatio(ratio);
    return QCursor(pixmap, static_cast<int>(hot.x() * ratio), static_cast<int>(hot.y() * ratio));
}
} // namespace

void RegisterCursor(TCursor number, const QString& resourcePath, int hotX, int hotY, const QString& path2x)
{
    if (!QFile::exists(resourcePath))
        throw Exception(
            QStringLiteral("Cursor não encontrado nos recursos do programa: %1").arg(resourcePath));
    Table()[number] = { resourcePath, path2x, QPoint(hotX, hotY), std::nullopt, std::nullopt };
}

QCursor CursorFor(TCursor number, double ratio)
{
    auto it = Table().find(number);
    if (it == Table().end())
        return QCursor(Qt::ArrowCursor);
    TCursorEntry& e = it->second;
    if (ratio > 1.0 && !e.Path2x.isEmpty()) {
        if (!e.Large)
            e.Large = Build(e.Path2x, e.Hot, 2.0);
        if (e.Large->shape() == Qt::BitmapCursor)
            return *e.Large;
    }
    if (!e.Normal)
        e.Normal = Build(e.Path, e.Hot, 1.0);
    return *e.Normal;
}
