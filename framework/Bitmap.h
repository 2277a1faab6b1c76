#pragma once
// An off-screen image in the format that copies fastest (32-bit RGB, no alpha).

#include "Canvas.h"

#include <QString>
#include <memory>

class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const;
    int Height() const;
    void SetWidth(int width);
    void SetHeight(int height);
    TCanvas* Canvas();
    QImage& Image() { return *FImage; }
    const QImage& Image() const { return *FImage; }
    // Loads an image embedded in the program (a Qt resource path such as ":/cards/X.png");
    // raises when it is missing or unreadable.
    void LoadFromResource(const QString& path);

private:
    void Resize(int width, int height);

    // Kept apart from the image: a zero-sized image cannot remember its other side.
    int FWidth = 0;
    int FHeight = 0;
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<TCanvas> FCanvas;
};
