#pragma once
// The screen's cursor table: numbers to cursor images. 0 is the system arrow.

#include "Types.h"

#include <QString>

// Loads a cursor image from the program's resources and installs it under `number`;
// raises when the image is missing. `path2x`, when given, is the same cursor at twice the
// size, shown on displays above ratio 1, hot spot doubled; it is loaded when first shown.
void RegisterCursor(TCursor number, const QString& resourcePath, int hotX, int hotY, const QString& path2x = {});
bool CursorRegistered(TCursor number);
