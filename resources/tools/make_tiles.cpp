// Build step: turns a PNG of the art into the tiled fast format that the program embeds
// (see framework/TileCodec.h). The PNGs stay the art's only source; this runs at every
// build where one changed.
// usage: make_tiles IN.png OUT.tiles TILE_WIDTH TILE_HEIGHT

#include "TileCodec.h"

#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_tiles IN.png OUT.tiles TILE_WIDTH TILE_HEIGHT\n");
        return 2;
    }
    const QImage png = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const tiles::THeader header { png.width(), png.height(), std::atoi(argv[3]), std::atoi(argv[4]) };
    if (png.isNull() || header.TileWidth <= 0 || header.TileHeight <= 0
        || header.Width % header.TileWidth != 0 || header.Height % header.TileHeight != 0) {
        std::fprintf(
            stderr, "make_tiles: %s is unreadable or not whole tiles of %sx%s\n", argv[1], argv[3], argv[4]);
        return 1;
    }
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(png.constBits());
    const int stride = static_cast<int>(png.bytesPerLine() / 4);
    const std::vector<std::uint8_t> code = tiles::Encode(pixels, stride, header);
    // Every tile must come back exactly: a wrong build step would otherwise only show on screen.
    std::vector<std::uint32_t> back(static_cast<std::size_t>(header.TileWidth) * header.TileHeight);
    for (int t = 0; t < header.Count(); ++t) {
        const int x = t % header.Columns() * header.TileWidth, y = t / header.Columns() * header.TileHeight;
        bool same = tiles::DecodeTile(code.data(), code.size(), t, back.data(), header.TileWidth);
        for (int r = 0; same && r < header.TileHeight; ++r)
            for (int c = 0; same && c < header.TileWidth; ++c)
                same = back[static_cast<std::size_t>(r) * header.TileWidth + c]
                    == (0xFF000000u | pixels[static_cast<std::size_t>(y + r) * stride + x + c]);
        if (!same) {
            std::fprintf(stderr, "make_tiles: tile %d of %s does not decode to its pixels\n", t, argv[1]);
            return 1;
        }
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(reinterpret_cast<const char*>(code.data()), static_cast<qint64>(code.size()))
            != static_cast<qint64>(code.size())
        || !out.flush()) {
        std::fprintf(stderr, "make_tiles: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
