#include "Bitmap.h"

#include "Exceptions.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& owner) : FOwner(owner) {}
    TCanvasSurface Surface() override
    {
        return {&FOwner.Image(), {0, 0}, {0, 0, FOwner.Width(), FOwner.Height()}, FOwner.Ratio()};
    }
    TCanvasSurface SourceSurface(double ratio) override
    {
        double imageRatio = 1.0;
        QImage& img = const_cast<QImage&>(FOwner.ImageFor(ratio, imageRatio));
        return {&img, {0, 0}, {0, 0, FOwner.Width(), FOwner.Height()}, imageRatio};
    }

private:
    TBitmap& FOwner;
};

QImage Blank(int width, int height, double ratio)
{
    QImage img(DeviceSize(width, ratio), DeviceSize(height, ratio), QImage::Format_RGB32);
    img.fill(0xFFFFFFFFu);
    if (ratio != 1.0)
        img.setDevicePixelRatio(ratio);
    return img;
}

QImage ReadImage(const QString& path)
{
    QImage img(path);
    if (img.isNull())
        throw Exception(QStringLiteral("Imagem não encontrada nos recursos do programa: %1").arg(path));
    return img.convertToFormat(QImage::Format_RGB32);
}
} // namespace

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}
TBitmap::TBitmap(TCanvas& like) : TBitmap() { SetRatio(like.Ratio()); }
TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FWidth; }
int TBitmap::Height() const { return FHeight; }
void TBitmap::SetWidth(int width) { Resize(width, Height()); }
void TBitmap::SetHeight(int height) { Resize(Width(), height); }

void TBitmap::SetRatio(double ratio)
{
    if (ratio <= 0 || ratio == FRatio)
        return;
    Decode();
    FRatio = ratio;
    FAtRatio.clear();
    FPath2x.clear();
    *FImage = FWidth == 0 || FHeight == 0 ? QImage() : Blank(FWidth, FHeight, FRatio);
}

void TBitmap::Resize(int width, int height)
{
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == FWidth && height == FHeight)
        return;
    Decode();
    FAtRatio.clear();
    FPath2x.clear();
    FWidth = width;
    FHeight = height;
    if (width == 0 || height == 0) {
        *FImage = QImage();
        return;
    }
    QImage resized = Blank(width, height, FRatio);
    if (!FImage->isNull()) {
        const int w = std::min(resized.width(), FImage->width());
        const int h = std::min(resized.height(), FImage->height());
        for (int y = 0; y < h; ++y)
            std::memcpy(resized.scanLine(y), FImage->constScanLine(y), static_cast<std::size_t>(w) * 4);
    }
    *FImage = std::move(resized);
}

QImage& TBitmap::Image()
{
    Decode();
    return *FImage;
}

const QImage& TBitmap::Image() const
{
    Decode();
    return *FImage;
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return FCanvas.get();
}

void TBitmap::LoadFromResource(const QString& path, const QString& path2x)
{
    // Only the headers are read here: enough to know the pictures are there and agree.
    const QSize size = QImageReader(path).size();
    if (!size.isValid())
        throw Exception(QStringLiteral("Imagem não encontrada nos recursos do programa: %1").arg(path));
    if (!path2x.isEmpty() && QImageReader(path2x).size() != size * 2)
        throw Exception(QStringLiteral("Imagem não encontrada nos recursos do programa: %1").arg(path2x));
    FAtRatio.clear();
    FRatio = 1.0;
    FWidth = size.width();
    FHeight = size.height();
    FPending = path;
    FPath2x = path2x;
}

void TBitmap::Decode() const
{
    if (FPending.isEmpty())
        return;
    const QString path = std::exchange(FPending, QString());
    QImage img = ReadImage(path);
    *FImage = img.size() == QSize(FWidth, FHeight) ? std::move(img) : Blank(FWidth, FHeight, 1.0);
}

const QImage& TBitmap::ImageFor(double ratio, double& imageRatio)
{
    if (FPath2x.isEmpty() || ratio <= 1.0 || ratio == FRatio) {
        imageRatio = FRatio;
        return Image();
    }
    for (const auto& [r, img] : FAtRatio)
        if (r == ratio) {
            imageRatio = r;
            return img;
        }
    QImage img = ReadImage(FPath2x);
    if (ratio != 2.0)
        img = img.scaled(DeviceSize(FWidth, ratio), DeviceSize(FHeight, ratio), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    FAtRatio.emplace_back(ratio, std::move(img));
    imageRatio = ratio;
    return FAtRatio.back().second;
}
