#pragma once
// A tiled picture (TileCodec.h) embedded in the program, read in place and a tile at a
// time, with Qt Core alone: for a program that draws the card art without a window.

#include "TileCodec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TEmbeddedTiles {
public:
    // `path` is a Qt resource path such as ":/cards/CARDS@2x.tiles". Raises when it is
    // missing, stored compressed or its header is damaged.
    explicit TEmbeddedTiles(const QString& path);

    const tiles::THeader& Header() const { return FHeader; }
    // Tile `index` as 0xFFRRGGBB pixels into `out`, rows `stride` pixels apart; false when
    // there is no such tile or it is damaged.
    bool DecodeTile(int index, std::uint32_t* out, int stride) const;

private:
    QByteArray FBytes;
    tiles::THeader FHeader;
};
