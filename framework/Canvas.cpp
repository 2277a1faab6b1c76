/*
 * Draws lines, fills, text and copies into the image that Surface() hands out. An operation on
 * pixels fetches that surface anew, shifts canvas coordinates by its origin and cuts them to the
 * clip while still in table pixels. DeviceRect or DevicePixel then turns the result into device
 * pixels for FillPixels, Blit, DrawScaled or a painter. Clipping has to come first, since the
 * pixel writers do no bounds checks of their own. After writing, the operation passes the changed
 * table rectangle to Drawn, and it skips that call when nothing was visible.
 */
#include "Canvas.h"

#include "Bitmap.h"
#include "Line.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The image's extent in table pixels.
TRect TableBounds(const QImage& img, double ratio)
{
    if (ratio == 1.0)
        return { 0, 0, img.width(), img.height() };
    // Rounds down so that a table pixel with only part of its block in the image is left out: 151
    // device pixels at 1.5 give 100, as a 101st would need 152. The small addend keeps a quotient
    // just under a whole number from losing a pixel.
    return { 0, 0, static_cast<int>(std::floor(img.width() / ratio + 1e-9)),
        static_cast<int>(std::floor(img.height() / ratio + 1e-9)) };
}

// What a drawing has touched so far, grown by another part: an empty one is nothing drawn.
TRect UnionOf(const TRect& a, const TRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return a.United(b);
}

// Has to hold before EffectiveClip is called, which dereferences the image unchecked.
bool Usable(const TCanvasSurface& s)
{
    return s.Image && !s.Image->isNull() && !s.Clip.IsEmpty();
}

TRect EffectiveClip(const TCanvasSurface& s)
{
    return s.Clip.Intersected(TableBounds(*s.Image, s.Ratio));
}

// The part of `rect` (canvas coordinates) that may be drawn, in table pixels of the image.
TRect VisiblePart(const TCanvasSurface& s, const TRect& rect)
{
    if (!Usable(s))
        return {};
    return rect.Offset(s.Origin.X, s.Origin.Y).Intersected(EffectiveClip(s));
}

inline QRgb* PixelAt(QImage& img, int x, int y)
{
    return reinterpret_cast<QRgb*>(img.scanLine(y)) + x;
}

// The same pixels without the ratio: a painter on it works in device pixels.
QImage DeviceView(QImage& img)
{
    return QImage(img.bits(), img.width(), img.height(), img.bytesPerLine(), img.format());
}

// Copies src's pixels starting at srcPos into dst over dstRect (device pixels, inside dst).
// Rows are moved with memmove, so a copy inside one image is safe when it goes downwards;
// upwards copies walk the rows bottom first. At fractional ratios the two sides of a copy
// may round to sizes one pixel apart: a source that runs out repeats its last column and row.
void Blit(QImage& dst, const TRect& dstRect, const QImage& src, TPoint srcPos)
{
    // Past this test at least one source column exists, so `copied` is 1 or more and the fill
    // below has a last pixel to repeat.
    if (dstRect.IsEmpty() || srcPos.X >= src.width() || srcPos.Y >= src.height())
        return;
    const int width = dstRect.Width();
    const int copied = std::min(width, src.width() - srcPos.X);
    const std::size_t bytes = static_cast<std::size_t>(copied) * 4;
    // Moving rows 0-9 to rows 3-12 of one image from the top would overwrite row 3 before it was
    // read, hence the start at row 9. Sideways overlap within a row is left to memmove.
    const bool upwards = &dst == &src && srcPos.Y < dstRect.Top;
    for (int i = 0; i < dstRect.Height(); ++i) {
        const int row = upwards ? dstRect.Height() - 1 - i : i;
        const int srcRow = std::min(srcPos.Y + row, src.height() - 1);
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(srcRow)) + srcPos.X;
        QRgb* to = PixelAt(dst, dstRect.Left, dstRect.Top + row);
        std::memmove(to, from, bytes);
        if (copied < width)
            std::fill(to + copied, to + width, to[copied - 1]);
    }
}

// Draws srcRect of src stretched over dstRect of dst, inside clip (all device pixels),
// nearest pixel: a table pixel of a lower-ratio source fills its whole block.
void DrawScaled(QImage& dst, const TRect& dstRect, const TRect& clip, const QImage& src, const TRect& srcRect)
{
    // The cut-out is a separate image, so source and destination may be the same one.
    const QImage part = src.copy(srcRect.Left, srcRect.Top, srcRect.Width(), srcRect.Height());
    QImage view = DeviceView(dst);
    QPainter p(&view);
    // Source mode replaces the destination pixels instead of blending with them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRect(clip.Left, clip.Top, clip.Width(), clip.Height());
    p.drawImage(QRect(dstRect.Left, dstRect.Top, dstRect.Width(), dstRect.Height()), part);
    p.end();
}

QFont MakeFont(TFont& f)
{
    QFont font(f.Name());
    // Qt accepts only pixel sizes above zero. The size is in table pixels; TextRect scales the
    // painter, not the font.
    font.setPixelSize(std::max(1, f.PixelHeight()));
    return font;
}

} // namespace

void FillPixels(QImage& image, const TRect& device, std::uint32_t rgb)
{
    if (device.IsEmpty())
        return;
    const qsizetype stride = image.bytesPerLine();
    uchar* const first = image.bits() + device.Top * stride + device.Left * qsizetype(sizeof(QRgb));
    std::fill_n(reinterpret_cast<QRgb*>(first), device.Width(), rgb);
    // The other rows are copies of the first: the library's copy is far faster than a
    // loop of stores where the compiler does not vectorise one.
    const std::size_t bytes = std::size_t(device.Width()) * sizeof(QRgb);
    for (int y = device.Top + 1; y < device.Bottom; ++y)
        std::memcpy(first + (y - device.Top) * stride, first, bytes);
}

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

// Takes the ends in canvas coordinates but grows `touched` in table pixels of the image. The
// caller must have checked the surface with Usable.
void TCanvas::PlotLine(const TCanvasSurface& s, TPoint a, TPoint b, TRect& touched)
{
    const TRect clip = EffectiveClip(s);
    const QRgb rgb = 0xFF000000u | FPen.Color();
    const int w = FPen.Width();
    // Centres the pen on the line: width 3 reaches one pixel to each side, while width 2 gives 0
    // here and grows only right and down.
    const int half = (w - 1) / 2;
    // True when exactly one coordinate matches, so a horizontal or vertical line. Equal end points
    // match in both and go on to the general path.
    if ((a.X == b.X) != (a.Y == b.Y)) {
        // A card's border is all straight lines: their dots make one rectangle, filled at once.
        const TPoint step { (b.X > a.X) - (b.X < a.X), (b.Y > a.Y) - (b.Y < a.Y) };
        // Steps back from the end pixel, which a line leaves out. From (2,5) to (6,5) with width
        // 1, `last` is (5,5) and the rectangle spans x 2 to 6, which is four pixels; drawn the
        // other way it spans 3 to 7.
        const TPoint last { b.X - step.X, b.Y - step.Y };
        const TRect dots = TRect { std::min(a.X, last.X), std::min(a.Y, last.Y), std::max(a.X, last.X) + w,
            std::max(a.Y, last.Y) + w }
                               .Offset(s.Origin.X - half, s.Origin.Y - half)
                               .Intersected(clip);
        if (!dots.IsEmpty()) {
            FillPixels(*s.Image, DeviceRect(dots, s.Ratio), rgb);
            touched = UnionOf(touched, dots);
        }
        return;
    }
    // Any other line dot by dot: at ratio 1 with a thin pen each is one store.
    const bool single = w == 1 && s.Ratio == 1.0;
    QRgb* const bits = reinterpret_cast<QRgb*>(s.Image->bits());
    const qsizetype stride = s.Image->bytesPerLine() / qsizetype(sizeof(QRgb));
    ForEachLinePixel(a, b, [&](TPoint p) {
        const int ix = p.X + s.Origin.X - half;
        const int iy = p.Y + s.Origin.Y - half;
        if (single) {
            if (clip.Contains({ ix, iy })) {
                bits[iy * stride + ix] = rgb;
                touched = UnionOf(touched, { ix, iy, ix + 1, iy + 1 });
            }
            return;
        }
        const TRect dot = TRect { ix, iy, ix + w, iy + w }.Intersected(clip);
        // A dot wholly outside the clip needs no test: FillPixels returns on an empty rectangle
        // and UnionOf ignores it.
        FillPixels(*s.Image, DeviceRect(dot, s.Ratio), rgb);
        touched = UnionOf(touched, dot);
    });
}

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = FPenPos;
    // The pen moves before any early return, so a clear pen or an unusable surface still leaves
    // the next line starting at (x, y).
    FPenPos = { x, y };
    if (FPen.Style() == TPenStyle::psClear)
        return;
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return;
    TRect touched;
    PlotLine(s, from, { x, y }, touched);
    if (!touched.IsEmpty())
        Drawn(touched);
}

TColor TCanvas::Pixel(int x, int y)
{
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return clNone;
    const TPoint p { x + s.Origin.X, y + s.Origin.Y };
    if (!EffectiveClip(s).Contains(p))
        return clNone;
    // The mask drops the alpha byte, which the drawing operations set to 0xFF, so the result
    // compares directly with a TColor.
    return *PixelAt(*s.Image, DevicePixel(p.X, s.Ratio), DevicePixel(p.Y, s.Ratio)) & 0xFFFFFFu;
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return;
    const TPoint p { x + s.Origin.X, y + s.Origin.Y };
    if (!EffectiveClip(s).Contains(p))
        return;
    const TRect block { p.X, p.Y, p.X + 1, p.Y + 1 };
    FillPixels(*s.Image, DeviceRect(block, s.Ratio), 0xFF000000u | color);
    Drawn(block);
}

void TCanvas::FillRect(const TRect& rect)
{
    if (FBrush.Style() == TBrushStyle::bsClear)
        return;
    TCanvasSurface s = Surface();
    // VisiblePart is empty for an unusable surface too, so the one test below also guards the
    // image pointer.
    const TRect r = VisiblePart(s, rect);
    if (r.IsEmpty())
        return;
    FillPixels(*s.Image, DeviceRect(r, s.Ratio), 0xFF000000u | FBrush.Color());
    Drawn(r);
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    if (FBrush.Style() == TBrushStyle::bsClear)
        return;
    TCanvasSurface s = Surface();
    if (!Usable(s))
        return;
    const TRect tableClip = EffectiveClip(s);
    if (!tableClip.Contains({ x + s.Origin.X, y + s.Origin.Y }))
        return;
    const TRect clip = DeviceRect(tableClip, s.Ratio);
    const TPoint seed { DevicePixel(x + s.Origin.X, s.Ratio), DevicePixel(y + s.Origin.Y, s.Ratio) };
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
    // One flag per device pixel of the clip. Colour alone can't tell what is done: in an fsBorder
    // fill a painted pixel still differs from the border and would be filled again without end.
    std::vector<bool> seen(static_cast<std::size_t>(w) * clip.Height());
    auto mark = [&](int px, int py) -> std::vector<bool>::reference {
        return seen[static_cast<std::size_t>(py - clip.Top) * w + (px - clip.Left)];
    };
    TRect touched;
    std::vector<TPoint> stack { seed };
    while (!stack.empty()) {
        const TPoint p = stack.back();
        stack.pop_back();
        // A pixel can be pushed several times, and is pushed without a colour test, so both checks
        // are made when it is popped.
        if (mark(p.X, p.Y) || !fillable(p.X, p.Y))
            continue;
        // Widens the pixel to a run, both ends included, that stops at the clip, a visited pixel
        // or one that may not be filled.
        int l = p.X, r = p.X;
        while (l - 1 >= clip.Left && !mark(l - 1, p.Y) && fillable(l - 1, p.Y))
            --l;
        while (r + 1 < clip.Right && !mark(r + 1, p.Y) && fillable(r + 1, p.Y))
            ++r;
        for (int px = l; px <= r; ++px) {
            mark(px, p.Y) = true;
            *PixelAt(img, px, p.Y) = rgb;
            for (int ny : { p.Y - 1, p.Y + 1 })
                if (ny >= clip.Top && ny < clip.Bottom && !mark(px, ny))
                    stack.push_back({ px, ny });
        }
        touched = UnionOf(touched, { l, p.Y, r + 1, p.Y + 1 });
    }
    if (touched.IsEmpty())
        return;
    // Back to table pixels: every table pixel whose block was reached.
    const double r = s.Ratio;
    // Rounds outward so that no changed pixel is missed. At ratio 1.5, device pixels 2 and 3 give
    // left 2 / 1.5, down to 1, and right 4 / 1.5, up to 3: table pixels 1 and 2.
    const TRect table { static_cast<int>(std::floor(touched.Left / r)),
        static_cast<int>(std::floor(touched.Top / r)), static_cast<int>(std::ceil(touched.Right / r)),
        static_cast<int>(std::ceil(touched.Bottom / r)) };
    Drawn(table.Intersected(tableClip));
}

int TCanvas::TextWidth(const QString& text)
{
    // Measured with the unscaled font, so the width is in table pixels and does not depend on the
    // surface's ratio.
    return QFontMetrics(MakeFont(FFont)).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text)
{
    (void)text;
    // The height of one line in this font, whatever the text holds.
    return QFontMetrics(MakeFont(FFont)).height();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    TCanvasSurface s = Surface();
    const TRect r = VisiblePart(s, rect);
    if (r.IsEmpty())
        return;
    const TRect device = DeviceRect(r, s.Ratio);
    if (FBrush.Style() == TBrushStyle::bsSolid)
        FillPixels(*s.Image, device, 0xFF000000u | FBrush.Color());
    QImage view = DeviceView(*s.Image);
    QPainter p(&view);
    // Set before the scale: the rectangle is already in device pixels, and a painter transforms a
    // clip by the scale in force when it is set.
    p.setClipRect(device.Left, device.Top, device.Width(), device.Height());
    if (s.Ratio != 1.0)
        p.scale(s.Ratio, s.Ratio);
    const QFont font = MakeFont(FFont);
    p.setFont(font);
    p.setPen(QColor::fromRgb(FFont.Color()));
    // Qt places text by its baseline, so the ascent is added to y: a top of 10 with an ascent of
    // 12 draws at 22.
    p.drawText(x + s.Origin.X, y + s.Origin.Y + QFontMetrics(font).ascent(), text);
    p.end();
    Drawn(r);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    TCanvasSurface d = Surface();
    if (!Usable(d) || dest.IsEmpty() || sourceRect.IsEmpty())
        return;
    // The source is asked for the destination's ratio but may answer with another; src.Ratio
    // decides below. Only its image bounds limit the reading, not its clip.
    TCanvasSurface src = source.SourceSurface(d.Ratio, sourceRect);
    if (!src.Image || src.Image->isNull())
        return;
    const TRect clip = EffectiveClip(d);
    const TRect dst = dest.Offset(d.Origin.X, d.Origin.Y);
    const TRect srcImg = sourceRect.Offset(src.Origin.X, src.Origin.Y);
    if (dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height()) {
        // Same size: a straight pixel copy, clipped on both sides.
        const TRect readable = srcImg.Intersected(TableBounds(*src.Image, src.Ratio));
        // Carries the readable part over to the destination, clips it there, and `from` carries it
        // back. Copying source x -2 to 8 to x 100 leaves 0 to 8 readable, landing on 102 to 110; a
        // clip ending at 105 leaves 102 to 105, read from 0 to 3.
        const TRect visible = readable.Offset(dst.Left - srcImg.Left, dst.Top - srcImg.Top).Intersected(clip);
        if (visible.IsEmpty())
            return;
        const TRect from = visible.Offset(srcImg.Left - dst.Left, srcImg.Top - dst.Top);
        const TRect to = DeviceRect(visible, d.Ratio);
        if (src.Ratio == d.Ratio)
            Blit(*d.Image, to, *src.Image,
                { DevicePixel(from.Left, d.Ratio), DevicePixel(from.Top, d.Ratio) });
        else
            DrawScaled(*d.Image, to, to, *src.Image, DeviceRect(from, src.Ratio));
        Drawn(visible);
        return;
    }
    const TRect visible = dst.Intersected(clip);
    if (visible.IsEmpty())
        return;
    // The full destination goes along with the clip, because shrinking it to the visible part
    // would change the scale of the stretch.
    DrawScaled(*d.Image, DeviceRect(dst, d.Ratio), DeviceRect(visible, d.Ratio), *src.Image,
        DeviceRect(srcImg, src.Ratio));
    Drawn(visible);
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap)
{
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        return;
    // Both rectangles have the same size, so this takes the unstretched path of CopyRect.
    CopyRect({ x, y, x + bitmap.Width(), y + bitmap.Height() }, *bitmap.Canvas(),
        { 0, 0, bitmap.Width(), bitmap.Height() });
}
