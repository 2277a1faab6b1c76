#pragma once
// The screen's cursor table: numbers to cursor images. 0 is the system arrow.

#include "Types.h"

#include <QString>

// Loads a cursor image from the program's resources and installs it under `number`;
// raises when the image is missing.
void RegisterCursor(TCursor number, const QString& resourcePath, int hotX, int hotY);
bool CursorRegistered(TCursor number);
