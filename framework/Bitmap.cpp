/*
 * Holds a picture as RGB32 pixels, either blank and drawn on or taken from stored pictures as they
 * are needed. Loading decodes no pixels; SourceFor later hands a copy one decoded tile when the
 * wanted part fits in it, and a whole image otherwise. Asking for Image(), and so for the canvas
 * surface, decodes the plain picture in full. A change of size or ratio does the same and then
 * lets the stored picture go. While a stored picture is held the bitmap's ratio is 1.0, and the 2x
 * picture serves destinations above that.
 */
#include "Bitmap.h"

#include "Application.h"
#include "Exceptions.h"
#include "Png.h"
#include "TileCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& owner)
        : FOwner(owner)
    {
    }
    TCanvasSurface Surface() override
    {
        return { &FOwner.Image(), { 0, 0 }, { 0, 0, FOwner.Width(), FOwner.Height() }, FOwner.Ratio() };
    }
    TCanvasSurface SourceSurface(double ratio, const TRect& part) override
    {
        // May be a single tile rather than the whole bitmap, so the caller must honour the offset
        // and ratio that come with it.
        return FOwner.SourceFor(ratio, part);
    }

private:
    TBitmap& FOwner;
};

namespace {
// A white image whose size is given in table pixels; the ratio set on it lets a painter go on
// working in table pixels.
QImage Blank(int width, int height, double ratio)
{
    QImage img(DeviceSize(width, ratio), DeviceSize(height, ratio), QImage::Format_RGB32);
    img.fill(0xFFFFFFFFu);
    if (ratio != 1.0)
        img.setDevicePixelRatio(ratio);
    return img;
}

// Raised also for an unreadable tile header and for a 2x picture whose sizes do not match the
// plain one.
[[noreturn]] void Missing(const QString& path)
{
    throw Exception(QStringLiteral("Imagem não encontrada nos recursos do programa: %1").arg(path));
}

// One stored picture: a tiled one keeps its bytes (in place, for a resource) and decodes
// a tile at a time; a PNG is one tile, decoded whole.
class TStoredPicture {
public:
    explicit TStoredPicture(const QString& path)
        : FPath(path)
    {
        const QResource resource(path);
        // The array points straight at the resource's memory without copying it, which works only
        // while the data is stored uncompressed.
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            FBytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
        else if (QFile f(path); f.open(QIODevice::ReadOnly) && f.peek(8).startsWith("TVTILES"))
            FBytes = f.readAll();
        const auto* data = reinterpret_cast<const std::uint8_t*>(FBytes.constData());
        if (tiles::LooksLikeTiles(data, static_cast<std::size_t>(FBytes.size()))) {
            if (!tiles::ReadHeader(data, static_cast<std::size_t>(FBytes.size()), FHeader))
                Missing(path);
            return;
        }
        // Empty bytes are the mark of a PNG from here on: Tile() then reads the file by its path.
        FBytes.clear();
        const QSize size = PngSize(path);
        if (!size.isValid())
            Missing(path);
        FHeader = { size.width(), size.height(), size.width(), size.height() };
    }

    const tiles::THeader& Header() const { return FHeader; }
    QString Name() const { return QFileInfo(FPath).completeBaseName(); }

    // Null when the picture turns out damaged.
    QImage Tile(int index) const
    {
        if (FBytes.isEmpty()) {
            const QImage img = ReadPng(FPath);
            // A PNG that fails to decode, or decodes to another size than its header gave, counts
            // as damaged.
            return img.size() == QSize(FHeader.Width, FHeader.Height)
                ? img.convertToFormat(QImage::Format_RGB32)
                : QImage();
        }
        // Full tile size even at the right and bottom edges, where a tile may reach past the
        // picture.
        QImage img(FHeader.TileWidth, FHeader.TileHeight, QImage::Format_RGB32);
        const bool ok = tiles::DecodeTile(reinterpret_cast<const std::uint8_t*>(FBytes.constData()),
            static_cast<std::size_t>(FBytes.size()), index, reinterpret_cast<std::uint32_t*>(img.bits()),
            static_cast<int>(img.bytesPerLine() / 4));
        return ok ? img : QImage();
    }

private:
    QString FPath;
    QByteArray FBytes;
    tiles::THeader FHeader;
};
} // namespace

struct TBitmap::TArt {
    std::unique_ptr<TStoredPicture> Plain, Twice;
    // Table pixels of one tile.
    int TileWidth = 0, TileHeight = 0, Columns = 1, Count = 1;
    // Decoded tiles by ratio: the plain picture at the bitmap's own ratio, the 2x one at
    // each destination ratio asked for.
    std::vector<std::pair<double, std::vector<QImage>>> Tiles;
    std::vector<std::pair<double, QImage>> Whole;
    bool PlainReported = false, TwiceBroken = false;
    bool Decoded = false; // the bitmap's own image holds the plain picture

    // A null image in the list means not decoded yet. Adding a ratio moves the inner lists but not
    // their images, so references to tiles already handed out stay good.
    std::vector<QImage>& TilesAt(double ratio)
    {
        for (auto& [r, t] : Tiles)
            if (r == ratio)
                return t;
        Tiles.emplace_back(ratio, std::vector<QImage>(static_cast<std::size_t>(Count)));
        return Tiles.back().second;
    }
};

TBitmap::TBitmap()
    : FImage(std::make_unique<QImage>())
{
}
TBitmap::TBitmap(TCanvas& like)
    : TBitmap()
{
    SetRatio(like.Ratio());
}
TBitmap::~TBitmap() = default;

int TBitmap::Width() const
{
    return FWidth;
}
int TBitmap::Height() const
{
    return FHeight;
}
void TBitmap::SetWidth(int width)
{
    Resize(width, Height());
}
void TBitmap::SetHeight(int height)
{
    Resize(Width(), height);
}

// The contents are not carried over: the bitmap turns white at the new ratio.
void TBitmap::SetRatio(double ratio)
{
    if (ratio <= 0 || ratio == FRatio)
        return;
    DropArt();
    FRatio = ratio;
    *FImage = FWidth == 0 || FHeight == 0 ? QImage() : Blank(FWidth, FHeight, FRatio);
}

// Keeps the top left part that both sizes share and leaves the rest white. A negative size counts
// as 0. With one side 0 there is no image, but the other side is remembered: on an empty bitmap
// SetWidth(100) then SetHeight(50) gives 100 by 50.
void TBitmap::Resize(int width, int height)
{
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == FWidth && height == FHeight)
        return;
    // Before the new size is stored, because decoding lays the tiles out by the old one.
    DropArt();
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
        // Row by row, since the two images have lines of different length; RGB32 takes 4 bytes a
        // pixel.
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
    return const_cast<TBitmap*>(this)->Image();
}

// Made on first use and owned by the bitmap; later calls return the same one.
TCanvas* TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return FCanvas.get();
}

void TBitmap::LoadFromResource(const QString& path, const QString& path2x)
{
    // Only the headers are read here: enough to know the pictures are there and agree.
    auto art = std::make_unique<TArt>();
    art->Plain = std::make_unique<TStoredPicture>(path);
    const tiles::THeader& h = art->Plain->Header();
    if (!path2x.isEmpty()) {
        art->Twice = std::make_unique<TStoredPicture>(path2x);
        const tiles::THeader& h2 = art->Twice->Header();
        // Tile sizes must double as well as the picture's, so that one index means the same cell
        // in both: 400 by 300 in tiles of 100 needs 800 by 600 in tiles of 200.
        if (h2.Width != 2 * h.Width || h2.Height != 2 * h.Height || h2.TileWidth != 2 * h.TileWidth
            || h2.TileHeight != 2 * h.TileHeight)
            Missing(path2x);
    }
    art->TileWidth = h.TileWidth;
    art->TileHeight = h.TileHeight;
    art->Columns = h.Columns();
    art->Count = h.Count();
    // Set only after every check has passed: an exception above leaves the bitmap as it was.
    FArt = std::move(art);
    FRatio = 1.0;
    FWidth = h.Width;
    FHeight = h.Height;
    *FImage = QImage();
}

void TBitmap::DropArt()
{
    if (!FArt)
        return;
    Decode();
    FArt.reset();
}

// Runs once for each load, as a second pass would paint over whatever was drawn on the image
// since. Tile t goes to column t % Columns and row t / Columns: with 4 columns of 64 by 96 tiles,
// tile 5 lands at 64, 96.
void TBitmap::Decode()
{
    if (!FArt || FArt->Decoded)
        return;
    FArt->Decoded = true;
    QImage whole = Blank(FWidth, FHeight, 1.0);
    for (int t = 0; t < FArt->Count; ++t) {
        double r = 1.0;
        const QImage& tile = Tile(t, 1.0, r);
        QPainter p(&whole);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(t % FArt->Columns * FArt->TileWidth, t / FArt->Columns * FArt->TileHeight, tile);
    }
    *FImage = std::move(whole);
}

// Returns the kept tile, decoding it the first time, and sets tileRatio to the ratio its pixels
// are really at, which is the bitmap's own whenever the plain picture is used.
const QImage& TBitmap::Tile(int index, double ratio, double& tileRatio)
{
    TArt& a = *FArt;
    const bool twice = a.Twice && !a.TwiceBroken && ratio > 1.0 && ratio != FRatio;
    tileRatio = twice ? ratio : FRatio;
    QImage& tile = a.TilesAt(tileRatio)[static_cast<std::size_t>(index)];
    if (!tile.isNull())
        return tile;
    if (!twice) {
        tile = a.Plain->Tile(index);
        if (tile.isNull()) {
            // The white tile is kept like a decoded one, so the damaged data is not tried again,
            // and the message appears once however many tiles are bad.
            tile = Blank(a.TileWidth, a.TileHeight, 1.0);
            if (!std::exchange(a.PlainReported, true))
                ShowErrorLater(
                    QStringLiteral("A imagem \"%1\" do programa está danificada e não pode ser mostrada.")
                        .arg(a.Plain->Name()));
        }
        return tile;
    }
    QImage img = a.Twice->Tile(index);
    if (img.isNull()) {
        // Every later copy takes the plain picture at once, without decoding this one again.
        a.TwiceBroken = true;
        ShowErrorLater(QStringLiteral("A imagem \"%1\" do programa está danificada; em seu lugar aparece a "
                                      "imagem de tamanho normal, ampliada.")
                           .arg(a.Twice->Name()));
        // Goes one level deep at most: with TwiceBroken set the call takes the plain branch, and
        // tileRatio is set anew to match.
        return Tile(index, ratio, tileRatio);
    }
    // The 2x pixels fit a ratio of 2 as they are; for any other, such as 1.5, the tile is scaled
    // once and kept at that size.
    if (ratio != 2.0)
        img = img.scaled(DeviceSize(a.TileWidth, ratio), DeviceSize(a.TileHeight, ratio),
                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    tile = std::move(img);
    return tile;
}

// The whole picture built from 2x tiles and kept for each ratio, for copies that span several
// tiles. SourceFor calls it only with a usable 2x picture and a ratio above 1.
const QImage& TBitmap::WholeAt(double ratio, double& imageRatio)
{
    TArt& a = *FArt;
    for (const auto& [r, img] : a.Whole)
        if (r == ratio) {
            imageRatio = r;
            return img;
        }
    QImage whole(DeviceSize(FWidth, ratio), DeviceSize(FHeight, ratio), QImage::Format_RGB32);
    QPainter p(&whole);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int t = 0; t < a.Count; ++t) {
        const TRect cell = DeviceRect(
            Bounds(t % a.Columns * a.TileWidth, t / a.Columns * a.TileHeight, a.TileWidth, a.TileHeight),
            ratio);
        double r = 1.0;
        QImage tile = Tile(t, ratio, r);
        // Changes this copy, not the kept tile. The painter works in device pixels here, and the
        // target rectangle decides the size drawn.
        tile.setDevicePixelRatio(1.0);
        p.drawImage(QRect(cell.Left, cell.Top, cell.Width(), cell.Height()), tile);
    }
    p.end();
    // A damaged 2x picture leaves the plain one, whole, as the only one to copy from.
    if (a.TwiceBroken) {
        imageRatio = FRatio;
        return Image();
    }
    whole.setDevicePixelRatio(ratio);
    a.Whole.emplace_back(ratio, std::move(whole));
    imageRatio = ratio;
    return a.Whole.back().second;
}

// Picks the cheapest image that can serve a copy of `part`, given in table pixels, to a
// destination at `ratio`. The offset returned turns bitmap coordinates into the image's own: with
// 64 by 96 tiles, a part at 70, 100 lies in column 1, row 1, the offset is -64, -96, and the part
// starts at 6, 4 in the tile.
TCanvasSurface TBitmap::SourceFor(double ratio, const TRect& part)
{
    const TRect whole { 0, 0, FWidth, FHeight };
    // A lone plain tile would hold the same pixels as the bitmap's image, so the image serves
    // without a second copy.
    if (!FArt || (FArt->Count == 1 && (!FArt->Twice || ratio <= 1.0 || ratio == FRatio)))
        return { &Image(), { 0, 0 }, whole, FRatio };
    TArt& a = *FArt;
    const int column = part.Left / a.TileWidth, row = part.Top / a.TileHeight;
    const TRect cell = Bounds(column * a.TileWidth, row * a.TileHeight, a.TileWidth, a.TileHeight);
    double r = 1.0;
    // One tile will do only if the part lies wholly in its cell and the cell wholly in the
    // picture; this also keeps the index within the tile list. Parts that cross a cell's edge go
    // on to a whole image.
    if (!part.IsEmpty() && part.Left >= 0 && part.Top >= 0 && cell.Intersected(part) == part
        && cell.Right <= FWidth && cell.Bottom <= FHeight) {
        QImage& tile = const_cast<QImage&>(Tile(row * a.Columns + column, ratio, r));
        return { &tile, { -cell.Left, -cell.Top }, { 0, 0, a.TileWidth, a.TileHeight }, r };
    }
    if (!a.Twice || a.TwiceBroken || ratio <= 1.0 || ratio == FRatio)
        return { &Image(), { 0, 0 }, whole, FRatio };
    QImage& img = const_cast<QImage&>(WholeAt(ratio, r));
    return { &img, { 0, 0 }, whole, r };
}
