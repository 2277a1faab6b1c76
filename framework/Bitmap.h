#pragma once
// An off-screen image in the format that copies fastest (32-bit RGB, no alpha). Its size is
// in table pixels; its image holds Ratio() device pixels per table pixel.

#include "Canvas.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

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
    // Loads an image embedded in the program (a Qt resource path such as ":/cards/X.png");
    // raises when it is missing or unreadable. `path2x`, when given, is the same picture at
    // twice the size: what a destination above ratio 1 copies from, as it is at ratio 2 and
    // scaled smoothly once for any other ratio. Each picture is decoded when first drawn,
    // so a start-up never pays for one it does not show.
    void LoadFromResource(const QString& path, const QString& path2x = {});
    // The picture to copy into a destination of `ratio`, and that picture's own ratio.
    const QImage& ImageFor(double ratio, double& imageRatio);

private:
    void Resize(int width, int height);
    void Decode() const;

    // Kept apart from the image: a zero-sized image cannot remember its other side.
    int FWidth = 0;
    int FHeight = 0;
    double FRatio = 1.0;
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<TCanvas> FCanvas;
    // A loaded picture not decoded yet.
    mutable QString FPending;
    QString FPath2x;
    std::vector<std::pair<double, QImage>> FAtRatio;
};
