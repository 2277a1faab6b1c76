#include "Cursors.h"

#include "CursorTable.h"
#include "Exceptions.h"

#include <QPixmap>

#include <map>

namespace {
std::map<TCursor, QCursor>& Table()
{
    static std::map<TCursor, QCursor> table;
    return table;
}
} // namespace

void RegisterCursor(TCursor number, const QString& resourcePath, int hotX, int hotY)
{
    QPixmap pixmap(resourcePath);
    if (pixmap.isNull())
        throw Exception(QStringLiteral("Cursor não encontrado nos recursos do programa: %1").arg(resourcePath));
    Table()[number] = QCursor(pixmap, hotX, hotY);
}

bool CursorRegistered(TCursor number) { return Table().count(number) != 0; }

QCursor CursorFor(TCursor number)
{
    auto it = Table().find(number);
    return it == Table().end() ? QCursor(Qt::ArrowCursor) : it->second;
}
