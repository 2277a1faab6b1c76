#include "HintMarks.h"

#include "WinControl.h"

#include <QImage>

#include <algorithm>

namespace {
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kYellow = 0xFFF5C211u;
// Each stripe is this many units wide, measured along a row.
constexpr int kStripeUnits = 3;
} // namespace

void PaintHintMark(QImage& image, const TRect& device, int unit, const TRect& clip)
{
    const int band = std::min({ kHintMarkUnits * unit, device.Width() / 2, device.Height() / 2 });
    const TRect inner { device.Left + band, device.Top + band, device.Right - band, device.Bottom - band };
    const TRect r = device.Intersected(clip);
    const int stripe = kStripeUnits * unit;
    for (int y = r.Top; y < r.Bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const bool middleRow = y >= inner.Top && y < inner.Bottom;
        for (int x = r.Left; x < r.Right; ++x) {
            if (middleRow && x >= inner.Left && x < inner.Right) {
                x = inner.Right - 1;
                continue;
            }
            // Measured from the rectangle's corner, so that the stripes do not crawl when
            // only a part of the mark is repainted.
            const int d = (x - device.Left) + (y - device.Top);
            line[x] = (d / stripe) % 2 == 0 ? kBlack : kYellow;
        }
    }
}

void TWinControl::SetHintMarks(std::vector<TRect> rects)
{
    ReplaceMarks(FHintMarks, std::move(rects));
}
