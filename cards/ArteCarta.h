#pragma once
// What a card looks like, apart from any window: its size, where its picture lies in the
// art, and its border with the cut corners. The card control paints with these, and so
// does the thumbnailer, which draws cards without one.

#include "Types.h"

constexpr int LarguraCarta = 86;
constexpr int AlturaCarta = 120;

// Pictures by index: 0..51 the faces, suit-major (clubs, diamonds, hearts, spades) and
// ace to king within a suit, as in the 13 x 4 sheet; then the joker and the back.
constexpr int IndiceCuringa = 52;
constexpr int IndiceVerso = 53;
constexpr int QuantasImagensCarta = 54;

// The face's place in the sheet of faces, in table pixels.
constexpr TRect LugarNaFolha(int Indice)
{
    const int Left = Indice % 13 * LarguraCarta;
    const int Top = Indice / 13 * AlturaCarta;
    return { Left, Top, Left + LarguraCarta, Top + AlturaCarta };
}

// The border is drawn from point to point of one of these outlines, each line leaving out
// its end pixel (the pixel rules of the canvas).
constexpr TPoint ContornoReto[] = { { 0, 0 }, { 85, 0 }, { 85, 119 }, { 0, 119 }, { 0, 0 } };
constexpr TPoint ContornoArredondado[] = { { 2, 0 }, { 83, 0 }, { 85, 2 }, { 85, 117 }, { 83, 119 },
    { 2, 119 }, { 0, 117 }, { 0, 2 }, { 2, 0 } };
// With the rounded outline, these pixels outside it show the table.
constexpr TPoint CantosCortados[] = { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 85, 0 }, { 85, 1 }, { 84, 0 },
    { 85, 119 }, { 85, 118 }, { 84, 119 }, { 0, 119 }, { 0, 118 }, { 1, 119 } };
