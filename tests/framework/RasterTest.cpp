// The area reduction against a mean worked out apart in doubles, at every size the
// thumbnailer asks of its picture, and the PNG it writes read back by Qt's own reader.

#include "Exceptions.h"
#include "Raster.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {

// The thumbnailer's table at ratio 2.
constexpr int SourceWidth = 1364;
constexpr int SourceHeight = 966;

// One channel along one axis: f(s) for s in [0, n), and the mean of f over any stretch
// [a, b) of that axis taken as a step function, from its running integral.
class TAxisMean {
public:
    TAxisMean(int n, const std::function<double(int)>& f) : FIntegral(static_cast<std::size_t>(n) + 1, 0.0)
    {
        for (int s = 0; s < n; ++s) {
            FValue.push_back(f(s));
            FIntegral[static_cast<std::size_t>(s) + 1] = FIntegral[static_cast<std::size_t>(s)] + FValue.back();
        }
    }
    double Value(int s) const { return FValue[static_cast<std::size_t>(s)]; }
    double Mean(double a, double b) const { return (Integral(b) - Integral(a)) / (b - a); }

private:
    std::vector<double> FValue;
    std::vector<double> FIntegral;

    double Integral(double t) const
    {
        const int whole = std::min(static_cast<int>(t), static_cast<int>(FValue.size()) - 1);
        return FIntegral[static_cast<std::size_t>(whole)] + (t - whole) * FValue[static_cast<std::size_t>(whole)];
    }
};

// Stripes and saw teeth of a few pixels, so that every weight shows: red follows x, green
// follows y, blue is lit where a stripe across meets a stripe down (the mean of a product
// of one function of x and one of y is the product of their means).
struct TPattern {
    TAxisMean Red{SourceWidth, [](int x) { return (x * 37) % 256; }};
    TAxisMean Green{SourceHeight, [](int y) { return (y * 53) % 256; }};
    TAxisMean BlueAcross{SourceWidth, [](int x) { return x % 5 < 2 ? 1.0 : 0.0; }};
    TAxisMean BlueDown{SourceHeight, [](int y) { return y % 3 == 0 ? 1.0 : 0.0; }};

    TRaster Picture() const
    {
        TRaster picture(SourceWidth, SourceHeight, 0);
        for (int y = 0; y < SourceHeight; ++y)
            for (int x = 0; x < SourceWidth; ++x) {
                const auto blue = static_cast<std::uint32_t>(255 * BlueAcross.Value(x) * BlueDown.Value(y));
                picture.Row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(Red.Value(x)) << 16 |
                                    static_cast<std::uint32_t>(Green.Value(y)) << 8 | blue;
            }
        return picture;
    }
};

// The largest difference of one channel from the reference over the whole reduction.
struct TDeviation {
    double Largest = 0;
    int X = -1, Y = -1;
};

TDeviation CompareWithMeans(const TPattern& pattern, const TRaster& reduced)
{
    const double across = static_cast<double>(SourceWidth) / reduced.Width;
    const double down = static_cast<double>(SourceHeight) / reduced.Height;
    std::vector<double> red(static_cast<std::size_t>(reduced.Width)), blue(red.size());
    for (int x = 0; x < reduced.Width; ++x) {
        red[static_cast<std::size_t>(x)] = pattern.Red.Mean(x * across, (x + 1) * across);
        blue[static_cast<std::size_t>(x)] = pattern.BlueAcross.Mean(x * across, (x + 1) * across);
    }
    TDeviation worst;
    for (int y = 0; y < reduced.Height; ++y) {
        const double green = pattern.Green.Mean(y * down, (y + 1) * down);
        const double blueDown = pattern.BlueDown.Mean(y * down, (y + 1) * down);
        const std::uint32_t* row = reduced.Row(y);
        for (int x = 0; x < reduced.Width; ++x) {
            const std::uint32_t p = row[x];
            const double deviation = std::max({std::abs(static_cast<double>(p >> 24) - 255.0),
                                               std::abs(static_cast<double>((p >> 16) & 0xFF) - red[static_cast<std::size_t>(x)]),
                                               std::abs(static_cast<double>((p >> 8) & 0xFF) - green),
                                               std::abs(static_cast<double>(p & 0xFF) - 255.0 * blue[static_cast<std::size_t>(x)] * blueDown)});
            if (deviation > worst.Largest)
                worst = {deviation, x, y};
        }
    }
    return worst;
}

TEST(Raster, EveryThumbnailSizeIsTheAreaMeanOfThePicture)
{
    // Rounded weights that added up past one once left the last pixel of a span a weight
    // of about 2^32: white rows and specks at most sizes but the powers of two. A thousand
    // reductions of the whole picture: a few threads share them, each size on its own.
    constexpr int Smallest = 16, Largest = 1024;
    const TPattern pattern;
    const TRaster picture = pattern.Picture();
    const auto heightAt = [](int size) {
        return static_cast<int>(std::lround(static_cast<double>(size) * SourceHeight / SourceWidth));
    };
    std::vector<TDeviation> worst(Largest + 1);
    std::vector<std::thread> threads;
    const int count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (int t = 0; t < count; ++t)
        threads.emplace_back([&, t] {
            for (int size = Smallest + t; size <= Largest; size += count) {
                const TRaster reduced = ReduceSmoothly(picture, size, heightAt(size));
                if (reduced.Width != size || reduced.Height != heightAt(size))
                    worst[static_cast<std::size_t>(size)] = {1000.0, reduced.Width, reduced.Height};
                else
                    worst[static_cast<std::size_t>(size)] = CompareWithMeans(pattern, reduced);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int size = Smallest; size <= Largest; ++size) {
        const TDeviation& w = worst[static_cast<std::size_t>(size)];
        EXPECT_LE(w.Largest, 2.0) << "at " << size << " x " << heightAt(size) << ", pixel " << w.X << "," << w.Y;
    }
}

TEST(Raster, AReductionFedByRowsEqualsTheOneOfTheWholePicture)
{
    // The thumbnailer hands its rows one at a time, and a row of one colour as that colour.
    const TPattern pattern;
    TRaster picture = pattern.Picture();
    for (int y = 100; y < 300; ++y)
        std::fill_n(picture.Row(y), SourceWidth, 0xFF336699u);
    for (const auto& [width, height] : {std::pair{234, 166}, std::pair{85, 60}, std::pair{460, 326}}) {
        const TRaster whole = ReduceSmoothly(picture, width, height);
        const TRaster byRows = ReduceSmoothly(
            SourceWidth, SourceHeight,
            [&picture](int y, std::uint32_t* row) -> std::optional<std::uint32_t> {
                if (y >= 100 && y < 300)
                    return picture.Row(y)[0];
                std::copy_n(picture.Row(y), SourceWidth, row);
                return std::nullopt;
            },
            width, height);
        EXPECT_EQ(byRows.Pixels, whole.Pixels) << width << " x " << height;
    }
}

TEST(Raster, TheEncodedPngReadsBackPixelForPixel)
{
    std::mt19937 random(28);
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{256, 181}}) {
        TRaster raster(width, height, 0);
        for (std::uint32_t& p : raster.Pixels)
            p = random();
        const QByteArray png = EncodePNG(raster);
        QImage image;
        ASSERT_TRUE(image.loadFromData(png, "PNG")) << width << " x " << height;
        image = image.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.width(), width);
        ASSERT_EQ(image.height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(image.pixel(x, y), raster.Row(y)[x]) << x << "," << y;
    }
}

TEST(Raster, APictureThePngCannotHoldIsRefusedWithAMessage)
{
    // Zero rows would make a file that no reader opens: the thumbnailer reports it instead.
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 5}}) {
        try {
            EncodePNG(TRaster(width, height, 0));
            ADD_FAILURE() << width << " x " << height << " was encoded";
        } catch (const Exception& e) {
            // The reason is libpng's own, not the one for a failed allocation.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("não foi possível codificar a imagem PNG: ")))
                << e.Message().toStdString();
            EXPECT_FALSE(e.Message().endsWith(QStringLiteral("falta memória"))) << e.Message().toStdString();
        }
    }
}

} // namespace
