#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The program's own pictures are PNGs, read by Qt's built-in reader alone. Left to
// guess, or even told the format, Qt first loads every image plugin on the machine to
// ask each of them: milliseconds of a start and libraries it never uses.

// Null when the picture is missing or damaged.
QImage ReadPng(const QString& path);
// Invalid when the picture is missing or its header is unreadable.
QSize PngSize(const QString& path);
