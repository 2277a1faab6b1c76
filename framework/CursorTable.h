#pragma once
// Inside the framework only: the Qt cursor behind a cursor number.

#include "Types.h"

#include <QCursor>

QCursor CursorFor(TCursor number);
