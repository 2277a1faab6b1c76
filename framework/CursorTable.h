#pragma once
// Inside the framework only: the Qt cursor behind a cursor number, for a window of `ratio`.

#include "Types.h"

#include <QCursor>

QCursor CursorFor(TCursor number, double ratio = 1.0);
