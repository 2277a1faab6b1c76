#pragma once
// The pixels of a line as the canvas draws it, from a up to, not including, b: Bresenham,
// stopping one step short of the end point. Qt-free, so the thumbnailer, which loads only
// Qt Core, traces a card's outline over the very pixels the window's canvas paints.

#include "Types.h"

#include <cstdlib>

template <class Plot> void ForEachLinePixel(TPoint a, TPoint b, Plot plot)
{
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    while (a.X != b.X || a.Y != b.Y) {
        plot(a);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.X += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.Y += sy;
        }
    }
}
