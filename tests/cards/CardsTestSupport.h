#pragma once
// Shared by the card tests: the card images, a way to read an exception's message, and
// an exact comparison of what the window shows against a source image.

#include "Carta.h"
#include "Exceptions.h"
#include "PDFCursors.h"
#include "support/Excecoes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

inline void PrepararRecursosDasCartas()
{
    CarregarImagensCartas();
    RegistrarCursores();
}

// Pixel-exact comparison of a w x h area of `shown` at (sx, sy) with `source` at (rx, ry),
// ignoring the unused alpha byte.
inline ::testing::AssertionResult SameArea(const QImage& shown, int sx, int sy, const QImage& source, int rx, int ry,
                                           int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb a = shown.pixel(sx + x, sy + y) & 0xFFFFFF;
            const QRgb b = source.pixel(rx + x, ry + y) & 0xFFFFFF;
            if (a != b)
                return ::testing::AssertionFailure()
                       << "differs at (" << x << ", " << y << "): shown " << std::hex << a << ", expected " << b;
        }
    return ::testing::AssertionSuccess();
}
