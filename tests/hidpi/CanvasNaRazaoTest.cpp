// The canvas at ratio 2: table pixels are whole blocks, flood fill follows device pixels,
// text is rasterised at the ratio and stays inside its clip.

#include "HidpiTestSupport.h"

#include "Application.h"
#include "Bitmap.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace hidpi;

namespace {

class TBitmapNaRazao : public TBitmap {
public:
    TBitmapNaRazao(int w, int h, double r)
    {
        SetRatio(r);
        SetWidth(w);
        SetHeight(h);
    }
    // Device pixels of `color`.
    int Contar(TColor color)
    {
        int n = 0;
        for (int y = 0; y < Image().height(); ++y)
            for (int x = 0; x < Image().width(); ++x)
                n += (Image().pixel(x, y) & 0xFFFFFF) == color;
        return n;
    }
};

TEST(CanvasNaRazao, LinesPixelsAndFillsCoverWholeBlocks)
{
    TBitmapNaRazao b(10, 10, 2.0);
    ASSERT_EQ(b.Image().size(), QSize(20, 20));
    TCanvas& c = *b.Canvas();
    c.Pen()->SetColor(clRed);
    c.MoveTo(1, 1);
    c.LineTo(4, 1); // table pixels (1..3, 1)
    EXPECT_EQ(b.Contar(clRed), 3 * 4);
    for (int x = 1; x <= 3; ++x)
        EXPECT_TRUE(BlocoTodo(b.Image(), 2.0, {x, 1}, clRed));
    c.SetPixel(7, 7, clBlue);
    EXPECT_TRUE(BlocoTodo(b.Image(), 2.0, {7, 7}, clBlue));
    EXPECT_EQ(c.Pixel(7, 7), clBlue);
    EXPECT_EQ(b.Contar(clBlue), 4);
    c.Brush()->SetColor(clGreen);
    c.FillRect({5, 0, 7, 3}); // right and bottom edges left out, as at ratio 1
    EXPECT_EQ(b.Contar(clGreen), 2 * 3 * 4);
    EXPECT_EQ(c.Pixel(10, 10), clNone);
}

TEST(CanvasNaRazao, FloodFillReachesEveryDevicePixelOfTheArea)
{
    TBitmapNaRazao b(10, 10, 2.0);
    // A device pixel of another colour inside the area, as 2x art has: a table-pixel fill
    // would either skip it or spill over it.
    b.Image().setPixel(9, 9, 0xFF000000u | clRed);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clBlue);
    c.FloodFill(0, 0, clWhite, TFillStyle::fsSurface);
    EXPECT_EQ(b.Contar(clBlue), 400 - 1);
    EXPECT_EQ(b.Image().pixel(9, 9) & 0xFFFFFF, clRed);
}

TEST(CanvasNaRazao, TextIsSharpAndStaysInsideItsClip)
{
    TBitmapNaRazao b(60, 20, 2.0);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clWhite);
    c.Font()->SetPixelHeight(14);
    c.TextRect({10, 2, 30, 18}, 5, 2, QStringLiteral("WWWWWW"));
    const QImage& img = b.Image();
    bool inked = false, finerThanABlock = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool ink = (img.pixel(x, y) & 0xFFFFFF) != clWhite;
            if (!ink)
                continue;
            inked = true;
            ASSERT_TRUE(x >= 20 && x < 60 && y >= 4 && y < 36) << x << ", " << y;
            // A pixel-doubled text has equal pixels in every 2x2 block.
            const int bx = x & ~1, by = y & ~1;
            if (img.pixel(bx, by) != img.pixel(bx + 1, by) || img.pixel(bx, by) != img.pixel(bx, by + 1))
                finerThanABlock = true;
        }
    EXPECT_TRUE(inked);
    EXPECT_TRUE(finerThanABlock);
}

TEST(CanvasNaRazao, CopyFromAnotherRatioFillsTheBlocks)
{
    TBitmapNaRazao um(4, 4, 1.0);
    um.Canvas()->SetPixel(1, 2, clRed);
    TBitmapNaRazao dois(4, 4, 2.0);
    dois.Canvas()->Draw(0, 0, um);
    EXPECT_TRUE(BlocoTodo(dois.Image(), 2.0, {1, 2}, clRed));
    EXPECT_EQ(dois.Contar(clRed), 4);
}

TEST(CanvasNaRazao, TheTwiceSizedPictureIsReadOnlyForRatiosAboveOne)
{
    QTemporaryDir dir;
    const QString um = dir.filePath(QStringLiteral("um.png"));
    const QString dois = dir.filePath(QStringLiteral("dois.png"));
    QImage(4, 4, QImage::Format_RGB32).save(um);
    QImage(8, 8, QImage::Format_RGB32).save(dois);
    // Cut inside its pixel data: the size can be known, the pixels cannot be read.
    QFile f(dois);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qsizetype dados = f.readAll().indexOf("IDAT");
    ASSERT_GT(dados, 0);
    ASSERT_TRUE(f.resize(dados + 8));
    f.close();
    TBitmap arte;
    arte.LoadFromResource(um, dois);
    EXPECT_EQ(arte.Width(), 4);
    TBitmapNaRazao naUm(4, 4, 1.0);
    EXPECT_NO_THROW(naUm.Canvas()->Draw(0, 0, arte));
    TBitmapNaRazao naDois(4, 4, 2.0);
    // At ratio 2 it is read, found damaged and reported once (more in ArteDanificadaTest).
    std::vector<QString> erros;
    const TExceptionBox antes = SetExceptionBox([&](const QString& m) { erros.push_back(m); });
    EXPECT_NO_THROW(naDois.Canvas()->Draw(0, 0, arte));
    QCoreApplication::processEvents();
    SetExceptionBox(antes);
    EXPECT_EQ(erros.size(), 1u);
}

TEST(CanvasNaRazao, ATwiceSizedPictureOfAnotherSizeIsRefused)
{
    QTemporaryDir dir;
    const QString um = dir.filePath(QStringLiteral("um.png"));
    const QString outro = dir.filePath(QStringLiteral("outro.png"));
    QImage(4, 4, QImage::Format_RGB32).save(um);
    QImage(8, 6, QImage::Format_RGB32).save(outro);
    TBitmap arte;
    EXPECT_THROW(arte.LoadFromResource(um, outro), Exception);
}

} // namespace
