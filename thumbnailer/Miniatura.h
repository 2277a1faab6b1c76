#pragma once
// A saved position drawn as a miniature of the table, for the file managers' thumbnails:
// the cards where the window would put them, from the 2x art, reduced smoothly.

#include "Raster.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TStringList;

// A card as the table shows it: its picture (an index of ArteCarta.h, the back for a card
// face down) and its top left corner in table pixels.
struct TCartaNaMesa {
    int Imagem = 0;
    TPoint Lugar;
    friend bool operator==(const TCartaNaMesa&, const TCartaNaMesa&) = default;
};

// Reads the position an argument names (a file: URI or a path) and checks it with the
// game's validator. Raises an Exception saying in Portuguese why it is no position.
void LerPosicaoDoArgumento(const QString& Argumento, TStringList& Posicao);

// Every card of a checked position, bottom to top in the order the window stacks them.
std::vector<TCartaNaMesa> CartasNaMesa(const TStringList& Posicao);

// The size of a miniature whose longer side is Tamanho, but never larger than the table at
// ratio 2: nothing is drawn bigger than its art. Tamanho must be positive.
TPoint TamanhoDaMiniatura(int Tamanho);

// The miniature of a checked position as an 8-bit RGBA PNG.
QByteArray MiniaturaPNG(const TStringList& Posicao, int Tamanho);
