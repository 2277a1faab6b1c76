#include "PDFCursors.h"

#include "Cursors.h"

void RegistrarCursores()
{
    struct Entrada {
        TCursor Numero;
        const char* Recurso;
        int HotX, HotY;
    };
    static const Entrada Tabela[] = {
        {crHandOver, ":/cursors/HAND_OVER.png", 15, 15},
        {crHandDrag, ":/cursors/HAND_DRAG.png", 12, 16},
        {crHandFinger, ":/cursors/HAND_FINGER.png", 6, 0},
        {crFingerClick, ":/cursors/FINGER_CLICK.png", 14, 8},
    };
    for (const Entrada& e : Tabela)
        RegisterCursor(e.Numero, QString::fromLatin1(e.Recurso), e.HotX, e.HotY);
}
