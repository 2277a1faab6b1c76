#pragma once
// The fast picture format of the program's art: a picture cut into equal tiles (a card
// each), every tile encoded on its own, so that drawing one card decodes that card only,
// in a single pass with no inflate. Made from the PNGs at build time (resources/), read
// by TBitmap. Plain C++: the build tool compiles it without the rest of the framework.
//
// Layout, little-endian: "TVTILES1", width, height, tile width, tile height (u32 each),
// then one u32 offset per tile and one past the last, counted from the end of that table;
// each tile is a u32 FNV-1a checksum of its code followed by the code. The code walks the
// tile's pixels row by row: a run of the previous colour, a colour from a 64-entry table
// of recent ones, a small difference from the previous colour, or the colour itself.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tiles {

struct THeader {
    int Width = 0;
    int Height = 0;
    int TileWidth = 0;
    int TileHeight = 0;
    int Columns() const { return Width / TileWidth; }
    int Count() const { return Columns() * (Height / TileHeight); }
};

// Encodes a picture of 0xAARRGGBB pixels (alpha ignored) whose sides are whole numbers of
// tiles, rows `stride` pixels apart.
std::vector<std::uint8_t> Encode(const std::uint32_t* pixels, int stride, const THeader& header);

bool LooksLikeTiles(const std::uint8_t* data, std::size_t size);
// False when the header or the offset table is damaged.
bool ReadHeader(const std::uint8_t* data, std::size_t size, THeader& header);
// Decodes tile `index` as 0xFFRRGGBB pixels into `out`, rows `stride` pixels apart.
// False when its code is damaged; `out` then holds no meaningful picture.
bool DecodeTile(const std::uint8_t* data, std::size_t size, int index, std::uint32_t* out, int stride);

} // namespace tiles
