#include "Canvas.h"

#include "Bitmap.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

TRect ImageBounds(const QImage& img) { return {0, 0, img.width(), img.height()}; }

TRect UnionOf(const TRect& a, const TRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

bool Usable(const TCanvasSurface& s) { return s.Image && !s.Image->isNull() && !s.Clip.IsEmpty(); }

TRect EffectiveClip(const TCanvasSurface& s) { return s.Clip.Intersected(ImageBounds(*s.Image)); }

// The part of `rect` (canvas coordinates) that may be drawn, in image coordinates.
TRect VisiblePart(const TCanvasSurface& s, const TRect& rect)
{
    if (!Usable(s))
        return {};
    return rect.Offset(s.Origin.X, s.Origin.Y).Intersected(EffectiveClip(s));
}

inline QRgb* PixelAt(QImage& img, int x, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)) + x; }

// Copies src's pixels starting at srcPos into dst over dstRect (already clipped to dst).
// Rows are moved with memmove, so a copy inside one image is safe when it goes downwards;
// upwards copies walk the rows bottom first.
void Blit(QImage& dst, const TRect& dstRect, const QImage& src, TPoint srcPos)
{
    if (dstRect.IsEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(dstRect.Width()) * 4;
    const bool upwards = &dst == &src && srcPos.Y < dstRect.Top;
    for (int i = 0; i < dstRect.Height(); ++i) {
        const int row = upwards ? dstRect.Height() - 1 - i : i;
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(srcPos.Y + row)) + srcPos.X;
        std::memmove(PixelAt(dst, dstRect.Left, dstRect.Top + row), from, bytes);
    }
}

QFont MakeFont(TFont& f)
{
    QFont font(f.Name());
    font.setPixelSize(std::max(1, f.PixelHeight()));
    return font;
}

} // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::PlotLine(const TCanvasSurface& s, TPoint a, TPoint b, TRect& touched)
{
    const TRect clip = EffectiveClip(s);
    const QRgb rgb = 0xFF000000u | FPen.Color();
    const int w = FPen.Width();
    auto plot = [&](int x, int y) {
        const int ix = x + s.Origin.X - (w - 1) / 2;
        const int iy = y + s.Origin.Y - (w - 1) / 2;
        const TRect dot = TRect{ix, iy, ix + w, iy + w}.Intersected(clip);
        for (int py = dot.Top; py < dot.Bottom; ++py)
            for (int px = dot.Left; px < dot.Right; ++px)
                *PixelAt(*s.Image, px, py) = rgb;
        touched = UnionOf(touched, dot);
    };
    // Bresenham, stopping one step short of the end point.
    int x = a.X, y = a.Y;
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    while (x != b.X || y != b.Y) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = FPenPos;
    FPenPos = {x, y};
    if (FPen.Style() == TPenStyle::psClear)
        return;
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return;
    TRect touched;
    PlotLine(s, from, {x, y}, touched);
    if (!touched.IsEmpty())
        Drawn(touched);
}

TColor TCanvas::Pixel(int x, int y)
{
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return clNone;
    const TPoint p{x + s.Origin.X, y + s.Origin.Y};
    if (!EffectiveClip(s).Contains(p))
        return clNone;
    return *PixelAt(*s.Image, p.X, p.Y) & 0xFFFFFFu;
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return;
    const TPoint p{x + s.Origin.X, y + s.Origin.Y};
    if (!EffectiveClip(s).Contains(p))
        return;
    *PixelAt(*s.Image, p.X, p.Y) = 0xFF000000u | color;
    Drawn({p.X, p.Y, p.X + 1, p.Y + 1});
}

void TCanvas::FillRect(const TRect& rect)
{
    if (FBrush.Style() == TBrushStyle::bsClear)
        return;
    TCanvasSurface s = Surface();
    const TRect r = VisiblePart(s, rect);
    if (r.IsEmpty())
        return;
    const QRgb rgb = 0xFF000000u | FBrush.Color();
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(PixelAt(*s.Image, r.Left, y), r.Width(), rgb);
    Drawn(r);
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    if (FBrush.Style() == TBrushStyle::bsClear)
        return;
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return;
    const TRect clip = EffectiveClip(s);
    const TPoint seed{x + s.Origin.X, y + s.Origin.Y};
    if (!clip.Contains(seed))
        return;
    QImage& img = *s.Image;
    const QRgb target = 0xFF000000u | (color & 0xFFFFFFu);
    auto fillable = [&](int px, int py) {
        const QRgb v = *PixelAt(img, px, py) | 0xFF000000u;
        return style == TFillStyle::fsBorder ? v != target : v == target;
    };
    if (!fillable(seed.X, seed.Y))
        return;
    const QRgb rgb = 0xFF000000u | FBrush.Color();
    const int w = clip.Width();
    std::vector<bool> seen(static_cast<std::size_t>(w) * clip.Height());
    auto mark = [&](int px, int py) -> std::vector<bool>::reference {
        return seen[static_cast<std::size_t>(py - clip.Top) * w + (px - clip.Left)];
    };
    TRect touched;
    std::vector<TPoint> stack{seed};
    while (!stack.empty()) {
        const TPoint p = stack.back();
        stack.pop_back();
        if (mark(p.X, p.Y) || !fillable(p.X, p.Y))
            continue;
        int l = p.X, r = p.X;
        while (l - 1 >= clip.Left && !mark(l - 1, p.Y) && fillable(l - 1, p.Y))
            --l;
        while (r + 1 < clip.Right && !mark(r + 1, p.Y) && fillable(r + 1, p.Y))
            ++r;
        for (int px = l; px <= r; ++px) {
            mark(px, p.Y) = true;
            *PixelAt(img, px, p.Y) = rgb;
            for (int ny : {p.Y - 1, p.Y + 1})
                if (ny >= clip.Top && ny < clip.Bottom && !mark(px, ny))
                    stack.push_back({px, ny});
        }
        touched = UnionOf(touched, {l, p.Y, r + 1, p.Y + 1});
    }
    if (!touched.IsEmpty())
        Drawn(touched);
}

int TCanvas::TextWidth(const QString& text)
{
    return QFontMetrics(MakeFont(FFont)).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text)
{
    (void)text;
    return QFontMetrics(MakeFont(FFont)).height();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    TCanvasSurface s = Surface();
    const TRect r = VisiblePart(s, rect);
    if (r.IsEmpty())
        return;
    QPainter p(s.Image);
    p.setClipRect(r.Left, r.Top, r.Width(), r.Height());
    if (FBrush.Style() == TBrushStyle::bsSolid)
        p.fillRect(r.Left, r.Top, r.Width(), r.Height(), QColor::fromRgb(FBrush.Color()));
    const QFont font = MakeFont(FFont);
    p.setFont(font);
    p.setPen(QColor::fromRgb(FFont.Color()));
    p.drawText(x + s.Origin.X, y + s.Origin.Y + QFontMetrics(font).ascent(), text);
    p.end();
    Drawn(r);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    TextRect({x, y, x + TextWidth(text), y + TextHeight(text)}, x, y, text);
    FPenPos = {x + TextWidth(text), y};
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    TCanvasSurface d = Surface();
    TCanvasSurface src = source.Surface();
    if (!Usable(d) || !src.Image || src.Image->isNull() || dest.IsEmpty() || sourceRect.IsEmpty())
        return;
    const TRect clip = EffectiveClip(d);
    const TRect dst = dest.Offset(d.Origin.X, d.Origin.Y);
    if (dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height()) {
        // Same size: a straight pixel copy, clipped on both sides.
        const TRect srcImg = sourceRect.Offset(src.Origin.X, src.Origin.Y);
        const TRect readable = srcImg.Intersected(ImageBounds(*src.Image));
        const TRect visible =
            readable.Offset(dst.Left - srcImg.Left, dst.Top - srcImg.Top).Intersected(clip);
        if (visible.IsEmpty())
            return;
        Blit(*d.Image, visible, *src.Image,
             {visible.Left - dst.Left + srcImg.Left, visible.Top - dst.Top + srcImg.Top});
        Drawn(visible);
        return;
    }
    const TRect visible = dst.Intersected(clip);
    if (visible.IsEmpty())
        return;
    const QImage part = src.Image->copy(sourceRect.Left + src.Origin.X, sourceRect.Top + src.Origin.Y,
                                        sourceRect.Width(), sourceRect.Height());
    QPainter p(d.Image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRect(visible.Left, visible.Top, visible.Width(), visible.Height());
    p.drawImage(QRect(dst.Left, dst.Top, dst.Width(), dst.Height()), part);
    p.end();
    Drawn(visible);
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap)
{
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        return;
    CopyRect({x, y, x + bitmap.Width(), y + bitmap.Height()}, *bitmap.Canvas(),
             {0, 0, bitmap.Width(), bitmap.Height()});
}
