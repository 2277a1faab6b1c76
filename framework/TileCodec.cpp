/*
 * Packs a picture's tiles into one byte stream and unpacks a single tile from it. Encode writes
 * header, offset table and tile codes; DecodeTile goes through ReadHeader first, and its pointer
 * arithmetic rests on what that checked. EncodeTile and DecodeCode are mirror images: both start
 * from a previous colour of zero and a zeroed table of 64 recent colours, and change them at
 * matching points. A change to one side, to Hash or to the code bytes has to be made on the other
 * side too. Nothing is kept between calls.
 */
#include "TileCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tiles {
namespace {

    // Eight characters with no closing zero, so that sizeof kMagic is the number of bytes written
    // and compared.
    constexpr char kMagic[8] = { 'T', 'V', 'T', 'I', 'L', 'E', 'S', '1' };
    constexpr std::size_t kHeaderSize = 8 + 4 * 4;
    // Far above any art of the program; keeps every size product inside an int.
    constexpr std::uint32_t kMaxSide = 1 << 14;

    // The top two bits pick the kind of code and the low six carry its value. kRgb is a whole byte
    // taken out of the run range.
    constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xC0, kRgb = 0xFE;
    // Runs are stored less one, so 62 gives 0xC0 | 61 = 0xFD, the last byte before kRgb.
    constexpr int kMaxRun = 62;

    // Put together byte by byte, so neither the host's byte order nor the alignment of p matters.
    std::uint32_t Get32(const std::uint8_t* p)
    {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
            | std::uint32_t(p[3]) << 24;
    }

    void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    std::uint32_t Checksum(const std::uint8_t* p, std::size_t n)
    {
        std::uint32_t h = 2166136261u;
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 16777619u;
        return h;
    }

    // The table slot of a colour: 0x010203 gives 1 * 3 + 2 * 5 + 3 * 7 = 34.
    int Hash(std::uint32_t c)
    {
        return static_cast<int>(((c >> 16 & 0xFF) * 3 + (c >> 8 & 0xFF) * 5 + (c & 0xFF) * 7) & 63);
    }

    void EncodeTile(
        const std::uint32_t* pixels, int stride, int width, int height, std::vector<std::uint8_t>& out)
    {
        std::array<std::uint32_t, 64> seen {};
        std::uint32_t prev = 0;
        int run = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = pixels[static_cast<std::size_t>(y) * stride + x] & 0xFFFFFFu;
                if (c == prev) {
                    // The run is not reset at the end of a row, so it may go on into the next. 100
                    // pixels of the previous colour become 0xFD (62) and 0xE5 (38).
                    if (++run == kMaxRun) {
                        out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
                        run = 0;
                    }
                    continue;
                }
                // The pending run must go out before this pixel's own code, or the decoder would
                // place them in the wrong order.
                if (run > 0) {
                    out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
                    run = 0;
                }
                const int h = Hash(c);
                if (seen[h] == c) {
                    out.push_back(static_cast<std::uint8_t>(kIndex | h));
                } else {
                    seen[h] = c;
                    const int dr = int(c >> 16 & 0xFF) - int(prev >> 16 & 0xFF);
                    const int dg = int(c >> 8 & 0xFF) - int(prev >> 8 & 0xFF);
                    const int db = int(c & 0xFF) - int(prev & 0xFF);
                    // Differences wrap around like the bytes they are added to.
                    const auto wrap
                        = [](int d) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(d)); };
                    // A step from 0xFF to 0x00 is -255, which wraps to 1 and so still fits the
                    // short forms.
                    const int wr = wrap(dr), wg = wrap(dg), wb = wrap(db);
                    // Each difference takes two bits, stored plus 2: red 1, green 0, blue -1 gives
                    // 0x40 | 3 << 4 | 2 << 2 | 1 = 0x79.
                    if (wr >= -2 && wr <= 1 && wg >= -2 && wg <= 1 && wb >= -2 && wb <= 1) {
                        out.push_back(
                            static_cast<std::uint8_t>(kDiff | (wr + 2) << 4 | (wg + 2) << 2 | (wb + 2)));
                    } else if (wg >= -32 && wg <= 31 && wrap(wr - wg) >= -8 && wrap(wr - wg) <= 7
                        && wrap(wb - wg) >= -8 && wrap(wb - wg) <= 7) {
                        // Green's difference takes six bits; red and blue are stored relative to
                        // it in four bits each. Differences of 12, 10 and 5 give 0xAA, then 0xA3
                        // (2 + 8 and -5 + 8).
                        out.push_back(static_cast<std::uint8_t>(kLuma | (wg + 32)));
                        out.push_back(
                            static_cast<std::uint8_t>((wrap(wr - wg) + 8) << 4 | (wrap(wb - wg) + 8)));
                    } else {
                        out.push_back(kRgb);
                        out.push_back(static_cast<std::uint8_t>(c >> 16));
                        out.push_back(static_cast<std::uint8_t>(c >> 8));
                        out.push_back(static_cast<std::uint8_t>(c));
                    }
                }
                prev = c;
            }
        }
        if (run > 0)
            out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
    }

    bool DecodeCode(
        const std::uint8_t* p, const std::uint8_t* end, int width, int height, std::uint32_t* out, int stride)
    {
        std::array<std::uint32_t, 64> seen {};
        std::uint32_t prev = 0;
        int run = 0;
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = out + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < width;) {
                // What is left of a run is cut at the row's end and resumes on the next row, since
                // rows may lie further apart than their width.
                if (run > 0) {
                    // A card's art is mostly runs of one colour: stored a span at a time.
                    const int n = std::min(run, width - x);
                    std::fill_n(row + x, n, 0xFF000000u | prev);
                    run -= n;
                    x += n;
                    continue;
                }
                if (p >= end)
                    return false;
                const std::uint8_t op = *p++;
                std::uint32_t c = prev;
                // Tested before the run, because 0xFE also has both top bits set.
                if (op == kRgb) {
                    if (end - p < 3)
                        return false;
                    c = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
                    p += 3;
                } else if ((op & 0xC0) == kRun) {
                    // The encoder's longest run is 0xFD, so this byte never comes from it.
                    if (op == 0xFF)
                        return false;
                    // This pixel is stored below like any other, so only the rest is counted: 0xE5
                    // leaves 37 after it, 38 in all.
                    run = op & 0x3F;
                } else if ((op & 0xC0) == kIndex) {
                    c = seen[op & 0x3F];
                } else {
                    int dr, dg, db;
                    if ((op & 0xC0) == kDiff) {
                        dr = (op >> 4 & 3) - 2;
                        dg = (op >> 2 & 3) - 2;
                        db = (op & 3) - 2;
                    } else {
                        if (p >= end)
                            return false;
                        dg = (op & 0x3F) - 32;
                        dr = dg + (*p >> 4) - 8;
                        db = dg + (*p & 0x0F) - 8;
                        ++p;
                    }
                    // Higher channels and borrows spill into the upper bits here; the masks below
                    // drop them, which also undoes the encoder's wrapping.
                    const std::uint32_t r = (prev >> 16) + dr, g = (prev >> 8) + dg, b = prev + db;
                    c = (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
                }
                // A run adds no colour to the table. kRgb shares the run's top bits and has to be
                // let through by name.
                if ((op & 0xC0) != kRun || op == kRgb)
                    seen[Hash(c)] = c;
                prev = c;
                row[x++] = 0xFF000000u | c;
            }
        }
        // A code that does not end exactly where the tile does is not this tile's.
        return run == 0 && p == end;
    }

} // namespace

// The tile sides must not be zero, as Columns() and Count() divide by them.
std::vector<std::uint8_t> Encode(const std::uint32_t* pixels, int stride, const THeader& header)
{
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    for (int v : { header.Width, header.Height, header.TileWidth, header.TileHeight })
        Put32(out, static_cast<std::uint32_t>(v));
    const int count = header.Count();
    std::vector<std::uint8_t> body;
    // Codes of 10 and 20 bytes give offsets 0, 14 and 38, each tile adding 4 for its checksum. The
    // table precedes the body in the output, so the body is gathered apart until every offset is
    // known.
    std::vector<std::uint32_t> offsets { 0 };
    for (int t = 0; t < count; ++t) {
        // Tiles are numbered row by row: with 4 columns of 71 x 96 tiles, tile 5 starts at x 71, y
        // 96.
        const int x = t % header.Columns() * header.TileWidth;
        const int y = t / header.Columns() * header.TileHeight;
        std::vector<std::uint8_t> code;
        EncodeTile(pixels + static_cast<std::size_t>(y) * stride + x, stride, header.TileWidth,
            header.TileHeight, code);
        Put32(body, Checksum(code.data(), code.size()));
        body.insert(body.end(), code.begin(), code.end());
        offsets.push_back(static_cast<std::uint32_t>(body.size()));
    }
    for (std::uint32_t o : offsets)
        Put32(out, o);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool LooksLikeTiles(const std::uint8_t* data, std::size_t size)
{
    // The size is tested first, so that memcmp never reads past short data.
    return size >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

bool ReadHeader(const std::uint8_t* data, std::size_t size, THeader& header)
{
    if (!LooksLikeTiles(data, size) || size < kHeaderSize)
        return false;
    std::uint32_t v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = Get32(data + 8 + 4 * i);
        // Refusing zero here keeps the remainders below, and the divisions in THeader, defined.
        if (v[i] == 0 || v[i] > kMaxSide)
            return false;
    }
    if (v[0] % v[2] != 0 || v[1] % v[3] != 0)
        return false;
    THeader h { int(v[0]), int(v[1]), int(v[2]), int(v[3]) };
    // One entry more than there are tiles: two tiles put the body at 24 + 4 * 3 = 36.
    const std::size_t table = kHeaderSize + 4 * (static_cast<std::size_t>(h.Count()) + 1);
    if (size < table)
        return false;
    // Offsets must rise and stay inside the data, each tile holding at least its checksum.
    std::uint32_t last = 0;
    for (int t = 0; t <= h.Count(); ++t) {
        const std::uint32_t o = Get32(data + kHeaderSize + 4 * t);
        if ((t == 0 && o != 0) || (t > 0 && o < last + 4) || o > size - table)
            return false;
        last = o;
    }
    // Written only after every check has passed, so a refusal leaves the caller's header as it
    // was.
    header = h;
    return true;
}

// The whole offset table is checked again on each call. A bad index or checksum returns before out
// is touched; damage found later leaves it partly written.
bool DecodeTile(const std::uint8_t* data, std::size_t size, int index, std::uint32_t* out, int stride)
{
    THeader h;
    if (!ReadHeader(data, size, h) || index < 0 || index >= h.Count())
        return false;
    const std::uint8_t* body = data + kHeaderSize + 4 * (static_cast<std::size_t>(h.Count()) + 1);
    const std::uint8_t* begin = body + Get32(data + kHeaderSize + 4 * index);
    const std::uint8_t* end = body + Get32(data + kHeaderSize + 4 * (index + 1));
    // ReadHeader made sure that end lies at least 4 bytes after begin, so this length cannot go
    // below zero.
    if (Checksum(begin + 4, static_cast<std::size_t>(end - begin - 4)) != Get32(begin))
        return false;
    return DecodeCode(begin + 4, end, h.TileWidth, h.TileHeight, out, stride);
}

} // namespace tiles
