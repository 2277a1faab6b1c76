#include "Bitmap.h"

#include "Exceptions.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace {
class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& owner) : FOwner(owner) {}
    TCanvasSurface Surface() override
    {
        QImage& img = FOwner.Image();
        return {&img, {0, 0}, {0, 0, img.width(), img.height()}};
    }

private:
    TBitmap& FOwner;
};
} // namespace

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}
TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FWidth; }
int TBitmap::Height() const { return FHeight; }
void TBitmap::SetWidth(int width) { Resize(width, Height()); }
void TBitmap::SetHeight(int height) { Resize(Width(), height); }

void TBitmap::Resize(int width, int height)
{
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == FWidth && height == FHeight)
        return;
    FWidth = width;
    FHeight = height;
    if (width == 0 || height == 0) {
        *FImage = QImage();
        return;
    }
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(0xFFFFFFFFu);
    if (!FImage->isNull()) {
        const int w = std::min(width, FImage->width());
        const int h = std::min(height, FImage->height());
        for (int y = 0; y < h; ++y)
            std::memcpy(resized.scanLine(y), FImage->constScanLine(y), static_cast<std::size_t>(w) * 4);
    }
    *FImage = std::move(resized);
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return FCanvas.get();
}

void TBitmap::LoadFromResource(const QString& path)
{
    QImage img(path);
    if (img.isNull())
        throw Exception(QStringLiteral("Imagem não encontrada nos recursos do programa: %1").arg(path));
    *FImage = img.convertToFormat(QImage::Format_RGB32);
    FWidth = FImage->width();
    FHeight = FImage->height();
}
