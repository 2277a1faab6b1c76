#pragma once
// An exact comparison of what a window shows against a source image, pixel by pixel.

#include <QImage>
#include <gtest/gtest.h>

// A w x h area of `shown` at (sx, sy) against `source` at (rx, ry), ignoring the unused
// alpha byte.
inline ::testing::AssertionResult SameArea(const QImage& shown, int sx, int sy, const QImage& source, int rx, int ry,
                                           int w, int h)
{
    if (sx < 0 || sy < 0 || sx + w > shown.width() || sy + h > shown.height())
        return ::testing::AssertionFailure() << "area outside the image shown";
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
