#pragma once
// The screen's cursor table: numbers to cursor images. 0 is the system arrow.

#include "Types.h"

#include <QString>

// Installs the cursor image at `resourcePath` of the program's resources under `number`;
// raises when the image is missing. `path2x`, when given, is the same cursor at twice the
// size, shown on displays above ratio 1, hot spot doubled. Each is decoded when first
// shown; a damaged one shows as the arrow (or, at twice the size, as the plain image).
void RegisterCursor(
    TCursor number, const QString& resourcePath, int hotX, int hotY, const QString& path2x = {});
