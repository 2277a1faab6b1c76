#pragma once
// An off-screen image in the format that copies fastest (32-bit RGB, no alpha). Its size is
// in table pixels; its image holds Ratio() device pixels per table pixel.

#include "Canvas.h"

#include <QString>

#include <memory>

class TBitmap : public TObject {
public:
    TBitmap();
    // An empty bitmap that holds as many device pixels per table pixel as `like`: what is
    // copied into it from that canvas keeps every device pixel.
    explicit TBitmap(TCanvas& like);
    ~TBitmap() override;

    int Width() const;
    int Height() const;
    void SetWidth(int width);
    void SetHeight(int height);
    double Ratio() const { return FRatio; }
    // Takes a new ratio; the picture is cleared to white.
    void SetRatio(double ratio);
    TCanvas* Canvas();
    // The bitmap's own image, at Ratio().
    QImage& Image();
    const QImage& Image() const;
    // Loads a picture embedded in the program (a Qt resource path such as
    // ":/cards/X.tiles"); raises when it is missing or its header is unreadable. A PNG is
    // read whole; a tiled picture (TileCodec.h) one tile at a time, when a copy first reads
    // from that tile, so a start-up pays only for what it shows. `path2x`, when given, is
    // the same picture at twice the size and in the same tiles: what a destination above
    // ratio 1 copies from, as it is at ratio 2 and scaled smoothly for any other ratio.
    // A picture found damaged when decoded is reported once, by its name, and stands in as
    // well as it can: the 2x picture by the plain one, scaled; the plain one by white.
    void LoadFromResource(const QString& path, const QString& path2x = {});

private:
    friend class TBitmapCanvas;
    struct TArt;
    // The picture to copy `part` (table pixels) from into a destination of `ratio`.
    TCanvasSurface SourceFor(double ratio, const TRect& part);
    const QImage& Tile(int index, double ratio, double& tileRatio);
    const QImage& WholeAt(double ratio, double& imageRatio);
    void Resize(int width, int height);
    void Decode();
    void DropArt();

    // Kept apart from the image: a zero-sized image cannot remember its other side.
    int FWidth = 0;
    int FHeight = 0;
    double FRatio = 1.0;
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<TCanvas> FCanvas;
    // The loaded pictures, while the bitmap shows them unchanged.
    std::unique_ptr<TArt> FArt;
};
