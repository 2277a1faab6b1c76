#pragma once
// Drawing surface in table pixels. A canvas draws into an image (a bitmap's, or the
// window's back buffer) through an origin and a clip rectangle; lines, fills and copies
// follow the pixel rules the game's art relies on: a line leaves out its end pixel,
// a rectangle fill leaves out its right and bottom edges.
//
// The image may hold more than one device pixel per table pixel (its ratio, 2 on a
// display at scale 2, 1.5 at 150 %). Every coordinate given to a canvas stays in table
// pixels; table pixel x covers device pixels DevicePixel(x) .. DevicePixel(x + 1) - 1,
// so neighbouring table pixels tile the image without gaps at any ratio. What each
// operation means in device pixels:
//   LineTo, SetPixel, FillRect  "this table pixel": each table pixel touched is filled
//                               as its whole block of device pixels, so a card's border
//                               and cut corners cover the same table area at any ratio.
//   Pixel                       the colour of the block's first (top-left) device pixel.
//   FloodFill                   works on device pixels, seeded at the seed block's first
//                               device pixel: an area drawn from art at the ratio has
//                               detail finer than a table pixel, and it fills up to it.
//   TextRect                    the text is laid out in table pixels and rasterised at
//                               the ratio (sharp); the clip and the brush fill are whole
//                               table pixels.
//   CopyRect, Draw              at equal ratios and sizes a straight device-pixel copy;
//                               from a source that keeps art per ratio (a bitmap loaded
//                               with its 2x art), the source at the destination's ratio;
//                               otherwise each table pixel of the source fills its block.

#include "Graphics.h"

#include <QString>

#include <cmath>
#include <cstdint>

class QImage;
class TBitmap;

enum class TFillStyle { fsBorder, fsSurface };

// The first device pixel of table pixel `v` at `ratio`. Rounds half up, so that at any
// ratio the blocks of consecutive table pixels meet exactly.
inline int DevicePixel(int v, double ratio)
{
    return ratio == 1.0 ? v : static_cast<int>(std::floor(v * ratio + 0.5));
}

// The device pixels an image needs to hold `tablePixels` at `ratio`. Rounded up: the
// window system may give a window the extra device pixel.
inline int DeviceSize(int tablePixels, double ratio)
{
    return ratio == 1.0 ? tablePixels : static_cast<int>(std::ceil(tablePixels * ratio - 1e-9));
}

// The device pixels that the table pixels of `r` cover.
inline TRect DeviceRect(const TRect& r, double ratio)
{
    return { DevicePixel(r.Left, ratio), DevicePixel(r.Top, ratio), DevicePixel(r.Right, ratio),
        DevicePixel(r.Bottom, ratio) };
}

// Sets the device pixels of `device` (inside the image) to the opaque `rgb`.
void FillPixels(QImage& image, const TRect& device, std::uint32_t rgb);

// Where a canvas draws right now: the image, its origin inside that image and the clip,
// both in table pixels of the image, and the image's device pixels per table pixel. An
// empty clip or a null image makes every operation a no-op.
struct TCanvasSurface {
    QImage* Image = nullptr;
    TPoint Origin;
    TRect Clip;
    double Ratio = 1.0;
};

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    TPoint PenPos() const { return FPenPos; }

    void MoveTo(int x, int y) { FPenPos = { x, y }; }
    // From the pen position up to, not including, (x, y).
    void LineTo(int x, int y);
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);
    void FillRect(const TRect& rect);
    // fsBorder fills outward from the seed up to pixels of `color`;
    // fsSurface fills the connected area that has `color`.
    void FloodFill(int x, int y, TColor color, TFillStyle style);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);
    // Text with its top left at (x, y), clipped to rect; fills rect with the brush first
    // unless the brush is clear.
    void TextRect(const TRect& rect, int x, int y, const QString& text);
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    void Draw(int x, int y, TBitmap& bitmap);

    // Device pixels per table pixel of the surface drawn on now.
    double Ratio() { return Surface().Ratio; }

    // The surface as the owner sees it now; valid until the next operation.
    virtual TCanvasSurface Surface() = 0;
    // The surface to copy `part` (canvas coordinates) from into a destination of `ratio`:
    // the same, unless the owner keeps its picture at several ratios or in tiles.
    virtual TCanvasSurface SourceSurface(double ratio, const TRect& part)
    {
        (void)ratio;
        (void)part;
        return Surface();
    }

protected:
    // Told after an operation changed pixels inside `rect` (table pixels of the image).
    virtual void Drawn(const TRect& rect) { (void)rect; }

private:
    void PlotLine(const TCanvasSurface& s, TPoint a, TPoint b, TRect& touched);

    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
};
