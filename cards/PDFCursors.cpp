/*
 * Registers four cursors from a table, deriving both picture paths from one resource name.
 */
#include "PDFCursors.h"

#include "Cursors.h"

#include <QString>

void RegistrarCursores()
{
    struct Entrada {
        TCursor Numero;
        const char* Nome;
        int HotX, HotY;
    };
    static const Entrada Tabela[] = {
        { crHandOver, "HAND_OVER", 15, 15 },
        { crHandDrag, "HAND_DRAG", 12, 16 },
        { crHandFinger, "HAND_FINGER", 6, 0 },
        { crFingerClick, "FINGER_CLICK", 14, 8 },
    };
    for (const Entrada& e : Tabela) {
        const QString nome = QStringLiteral(":/cursors/") + QString::fromLatin1(e.Nome);
        RegisterCursor(
            e.Numero, nome + QStringLiteral(".png"), e.HotX, e.HotY, nome + QStringLiteral("@2x.png"));
    }
}
