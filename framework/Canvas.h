#pragma once
// Drawing surface in logical pixels. A canvas draws into an image (a bitmap's, or the
// window's back buffer) through an origin and a clip rectangle; lines, fills and copies
// follow the pixel rules the game's art relies on: a line leaves out its end pixel,
// a rectangle fill leaves out its right and bottom edges.

#include "Graphics.h"

#include <QString>

class QImage;
class TBitmap;

enum class TFillStyle { fsBorder, fsSurface };

// Where a canvas draws right now: the image, its origin inside that image, the clip in
// image coordinates. An empty clip or a null image makes every operation a no-op.
struct TCanvasSurface {
    QImage* Image = nullptr;
    TPoint Origin;
    TRect Clip;
};

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    TPoint PenPos() const { return FPenPos; }

    void MoveTo(int x, int y) { FPenPos = {x, y}; }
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
    void TextOut(int x, int y, const QString& text);
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    void Draw(int x, int y, TBitmap& bitmap);

    // The surface as the owner sees it now; valid until the next operation.
    virtual TCanvasSurface Surface() = 0;

protected:
    // Told after an operation changed pixels inside `rect` (image coordinates).
    virtual void Drawn(const TRect& rect) { (void)rect; }

private:
    void PlotLine(const TCanvasSurface& s, TPoint a, TPoint b, TRect& touched);

    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
};
