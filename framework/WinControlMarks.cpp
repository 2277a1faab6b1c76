// The marks drawn over the composed controls: the focus frame around where the keyboard is,
// the tint over what it holds, and a hint's stripes (HintMarks.cpp).

#include "WinControl.h"

#include "HintMarks.h"
#include "WinControlPrivate.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {
TRect Grown(const TRect& r, int by)
{
    return { r.Left - by, r.Top - by, r.Right + by, r.Bottom + by };
}

// The frame's unit: one table pixel's worth of whole device pixels. Outward from the
// framed rectangle: a gap of one unit, then black, white, selection blue (two units),
// white and black, so that some band stands out on any table colour.
int FrameUnit(double ratio)
{
    return std::max(1, static_cast<int>(std::floor(ratio + 0.5)));
}
constexpr int kFrameUnits = 7;
// Picked cards get the same blue over them, at this weight out of 256.
constexpr QRgb kHighlight = 0x3584E4;
constexpr int kHighlightWeight = 100;

void FillDevice(QImage& image, const TRect& rect, const TRect& clip, QRgb colour)
{
    FillPixels(image, rect.Intersected(clip), 0xFF000000u | colour);
}

// The band between `inner` grown by `from` and by `to` device pixels.
void FillRing(QImage& image, const TRect& inner, int from, int to, const TRect& clip, QRgb colour)
{
    const TRect in = Grown(inner, from), out = Grown(inner, to);
    FillDevice(image, { out.Left, out.Top, out.Right, in.Top }, clip, colour);
    FillDevice(image, { out.Left, in.Bottom, out.Right, out.Bottom }, clip, colour);
    FillDevice(image, { out.Left, in.Top, in.Left, in.Bottom }, clip, colour);
    FillDevice(image, { in.Right, in.Top, out.Right, in.Bottom }, clip, colour);
}

void Tint(QImage& image, const TRect& rect, const TRect& clip)
{
    const TRect r = rect.Intersected(clip);
    const int w = kHighlightWeight;
    auto mix = [w](QRgb p, QRgb c, int shift) {
        const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((c >> shift) & 0xFF);
        return static_cast<QRgb>((a * (256 - w) + b * w) >> 8) << shift;
    };
    for (int y = r.Top; y < r.Bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.Left; x < r.Right; ++x)
            line[x] = 0xFF000000u | mix(line[x], kHighlight, 16) | mix(line[x], kHighlight, 8)
                | mix(line[x], kHighlight, 0);
    }
}
} // namespace

void TWinControl::PaintMarks(const TRect& deviceClip)
{
    QImage& image = d->Buffer;
    const TRect clip = deviceClip.Intersected({ 0, 0, image.width(), image.height() });
    for (const TRect& r : FHighlights)
        Tint(image, DeviceRect(r, FRatio), clip);
    for (const TRect& r : FHintMarks)
        PaintHintMark(image, DeviceRect(r, FRatio), FrameUnit(FRatio), clip);
    if (FFocusFrame.IsEmpty())
        return;
    const TRect framed = DeviceRect(FFocusFrame, FRatio);
    const int u = FrameUnit(FRatio);
    FillRing(image, framed, u, 2 * u, clip, 0x000000);
    FillRing(image, framed, 2 * u, 3 * u, clip, 0xFFFFFF);
    FillRing(image, framed, 3 * u, 5 * u, clip, kHighlight);
    FillRing(image, framed, 5 * u, 6 * u, clip, 0xFFFFFF);
    FillRing(image, framed, 6 * u, 7 * u, clip, 0x000000);
}

TRect TWinControl::FocusFrameBounds(const TRect& rect) const
{
    if (rect.IsEmpty())
        return {};
    const int reach = static_cast<int>(std::ceil(kFrameUnits * FrameUnit(FRatio) / FRatio)) + 1;
    return Grown(rect, reach);
}

void TWinControl::SetFocusFrame(const TRect& rect)
{
    if (rect == FFocusFrame)
        return;
    InvalidateRect(FocusFrameBounds(FFocusFrame));
    FFocusFrame = rect;
    InvalidateRect(FocusFrameBounds(FFocusFrame));
}

void TWinControl::ReplaceMarks(std::vector<TRect>& marks, std::vector<TRect> rects)
{
    if (rects == marks)
        return;
    for (const TRect& r : marks)
        InvalidateRect(r);
    marks = std::move(rects);
    for (const TRect& r : marks)
        InvalidateRect(r);
}

void TWinControl::SetHighlights(std::vector<TRect> rects)
{
    ReplaceMarks(FHighlights, std::move(rects));
}
