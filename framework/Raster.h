#pragma once
// A plain picture in memory, 0xAARRGGBB per pixel, rows top to bottom, and what a program
// without Qt Gui does with one: reduce it smoothly and encode it as a PNG file.

#include "Types.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct TRaster {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    TRaster() = default;
    TRaster(int width, int height, std::uint32_t fill);
    std::uint32_t* Row(int y)
    {
        return Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
    }
    const std::uint32_t* Row(int y) const
    {
        return Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
    }
    // Fills the part of rect that lies inside the picture.
    void FillRect(const TRect& rect, std::uint32_t argb);
};

// A TColor (0xRRGGBB, as everywhere in the framework) as an opaque raster pixel.
std::uint32_t OpaqueFromColor(TColor color);

// The picture at width x height (each at most the source's), every target pixel the
// area-weighted mean of the source pixels it covers: no aliasing however far it shrinks.
TRaster ReduceSmoothly(const TRaster& source, int width, int height);

// The same for a source that is never held whole: sourceRow(y, row) fills row y (top to
// bottom, each asked for once) with sourceWidth pixels, or leaves it and answers the one
// colour of a row that has no other (bare table costs no reduction). Only two rows are
// kept at a time, so a large picture costs no more memory than its reduction.
using TRowSource = std::function<std::optional<std::uint32_t>(int y, std::uint32_t* row)>;
TRaster ReduceSmoothly(int sourceWidth, int sourceHeight, const TRowSource& sourceRow, int width, int height);

// An 8-bit RGBA PNG of the picture, written by libpng. A picture libpng refuses (no
// pixels, or too many) or a lack of memory throws an Exception saying so.
QByteArray EncodePNG(const TRaster& raster);
