#include "Raster.h"

#include "Exceptions.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <new>

namespace {
// Which source pixels each target pixel covers along one axis, and how much of each, in
// 1/65536 parts of the target pixel: target i takes Count[i] weights from Weights[Start[i]]
// on, for the source pixels First[i], First[i] + 1, ...
struct TSpans {
    std::vector<int> First;
    std::vector<int> Count;
    std::vector<int> Start;
    std::vector<std::uint32_t> Weights;
};

TSpans Spans(int from, int to)
{
    TSpans spans;
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * scale;
        const double b = (i + 1) * scale;
        const int first = static_cast<int>(a);
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        spans.First.push_back(first);
        spans.Start.push_back(static_cast<int>(spans.Weights.size()));
        // Each weight is the step between two rounded running covers, never a rounded cover
        // of its own: the weights can neither pass zero nor miss one whole between them.
        std::uint32_t given = 0;
        for (int s = first; s <= last; ++s) {
            const double covered = std::min<double>(b, s + 1) - a;
            const auto upTo
                = static_cast<std::uint32_t>(std::clamp(covered / scale * 65536.0 + 0.5, 0.0, 65536.0));
            spans.Weights.push_back(upTo - given);
            given = upTo;
        }
        // The last one ends where the target pixel does, whatever the doubles made of it.
        spans.Weights.back() += 65536 - given;
        spans.Count.push_back(last - first + 1);
    }
    return spans;
}

// One source row reduced across: per target pixel and channel (A, R, G, B), the mean in
// 1/256 levels, at most 255 x 256. Two channels share each 64-bit sum of weight x value,
// 32 bits apart, which halves the multiplications; neither can carry into the other. The
// means are kept to 16 bits so that the sum down a column, weighted in 1/65536 parts, fits
// 32 bits: half the memory and twice the lanes of 64-bit sums.
void ReduceRow(const std::uint32_t* in, const TSpans& across, std::uint32_t* out)
{
    const std::size_t width = across.First.size();
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint32_t* p = in + across.First[x];
        const std::uint32_t* w = across.Weights.data() + across.Start[x];
        std::uint64_t ag = 0, rb = 0;
        for (int k = 0; k < across.Count[x]; ++k) {
            const std::uint64_t v = p[k];
            ag += w[k] * (((v & 0xFF000000u) << 8) | ((v >> 8) & 0xFF));
            rb += w[k] * (((v & 0x00FF0000u) << 16) | (v & 0xFF));
        }
        out[4 * x] = ((ag >> 32) + 128) >> 8;
        out[4 * x + 1] = ((rb >> 32) + 128) >> 8;
        out[4 * x + 2] = ((ag & 0xFFFFFFFFu) + 128) >> 8;
        out[4 * x + 3] = ((rb & 0xFFFFFFFFu) + 128) >> 8;
    }
}

// libpng reports a failure by a long jump back to the frame of its setjmp; that frame
// holds only plain values, so that the jump skips no destructor. The message is kept here
// until the frame is left and the exception can be thrown.
struct TPngWrite {
    QByteArray* Out = nullptr;
    char Failure[200] = "";
};

[[noreturn]] void PngFailed(png_structp png, png_const_charp message)
{
    auto* write = static_cast<TPngWrite*>(png_get_error_ptr(png));
    std::snprintf(write->Failure, sizeof write->Failure, "%s", message ? message : "");
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp)
{
}

void AppendToOut(png_structp png, png_bytep data, png_size_t length)
{
    auto* write = static_cast<TPngWrite*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        write->Out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc&) {
        appended = false; // the jump leaves from here, not from inside the handler
    }
    if (!appended)
        png_error(png, "out of memory");
}

void NoFlush(png_structp)
{
}

bool WritePng(png_structp png, png_infop info, const TRaster& raster)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(raster.Width), static_cast<png_uint_32>(raster.Height),
        8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    // Each row with the "Sub" filter at zlib's level 3: the table and the card art are
    // mostly flat, and differences to the left pixel compress far better than the pixels
    // themselves. libpng's default, every filter tried on every row at level 6, made the
    // file 4 to 9 per cent smaller and the thumbnailer half as slow again.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // 0xAARRGGBB in memory is B, G, R, A on a little-endian machine, A, R, G, B on a big one.
    if constexpr (std::endian::native == std::endian::little)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    for (int y = 0; y < raster.Height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(raster.Row(y)));
    png_write_end(png, nullptr);
    return true;
}
} // namespace

TRaster::TRaster(int width, int height, std::uint32_t fill)
    : Width(std::max(0, width))
    , Height(std::max(0, height))
    , Pixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), fill)
{
}

void TRaster::FillRect(const TRect& rect, std::uint32_t argb)
{
    const TRect r = rect.Intersected({ 0, 0, Width, Height });
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(Row(y) + r.Left, r.Width(), argb);
}

std::uint32_t OpaqueFromColor(TColor color)
{
    return 0xFF000000u | (color & 0xFFFFFFu);
}

TRaster ReduceSmoothly(const TRaster& source, int width, int height)
{
    return ReduceSmoothly(
        source.Width, source.Height,
        [&source](int y, std::uint32_t* row) -> std::optional<std::uint32_t> {
            std::copy_n(source.Row(y), source.Width, row);
            return std::nullopt;
        },
        width, height);
}

TRaster ReduceSmoothly(int sourceWidth, int sourceHeight, const TRowSource& sourceRow, int width, int height)
{
    width = std::clamp(width, 1, std::max(1, sourceWidth));
    height = std::clamp(height, 1, std::max(1, sourceHeight));
    TRaster target(width, height, 0);
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return target;
    const TSpans across = Spans(sourceWidth, width);
    const TSpans down = Spans(sourceHeight, height);
    const auto w4 = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(sourceWidth));
    // A source row on the boundary of two target rows serves both: it is kept, not redrawn.
    std::vector<std::uint32_t> reduced(w4);
    int reducedRow = -1;
    std::vector<std::uint32_t> sums(w4);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int k = 0; k < down.Count[static_cast<std::size_t>(y)]; ++k) {
            const int s = down.First[static_cast<std::size_t>(y)] + k;
            if (s != reducedRow) {
                if (const std::optional<std::uint32_t> uniform = sourceRow(s, row.data())) {
                    const std::uint32_t sums[4] = { (*uniform >> 24) << 8, ((*uniform >> 16) & 0xFF) << 8,
                        ((*uniform >> 8) & 0xFF) << 8, (*uniform & 0xFF) << 8 };
                    for (std::size_t i = 0; i < w4; ++i)
                        reduced[i] = sums[i % 4];
                } else {
                    ReduceRow(row.data(), across, reduced.data());
                }
                reducedRow = s;
            }
            const std::uint32_t w
                = down.Weights[static_cast<std::size_t>(down.Start[static_cast<std::size_t>(y)] + k)];
            for (std::size_t i = 0; i < w4; ++i)
                sums[i] += w * reduced[i];
        }
        std::uint32_t* out = target.Row(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                // The weights down add up to 65536: 255 x 256 x 65536 + 2^23 still fits.
                const std::uint32_t v = (sums[static_cast<std::size_t>(4 * x + c)] + (1u << 23)) >> 24;
                pixel = (pixel << 8) | std::min<std::uint32_t>(v, 255);
            }
            out[x] = pixel;
        }
    }
    return target;
}

QByteArray EncodePNG(const TRaster& raster)
{
    QByteArray out;
    TPngWrite write;
    write.Out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &write, PngFailed, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool made = info != nullptr;
    bool written = false;
    if (made) {
        png_set_write_fn(png, &write, AppendToOut, NoFlush);
        written = WritePng(png, info, raster);
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw Exception(
            QStringLiteral("não foi possível codificar a imagem PNG: %1")
                .arg(made ? QString::fromLocal8Bit(write.Failure) : QStringLiteral("falta memória")));
    return out;
}
