#pragma once
// The 2x card art as raw pixels compiled into the program (made at build time from the
// PNGs by GerarCartasCruas): picture Indice (see ArteCarta.h) is 172 x 240 pixels of
// 0xAARRGGBB, row by row. Reading a card costs no decoding, only the pages it touches.

#include <cstdint>

constexpr int LarguraCartaCrua = 172;
constexpr int AlturaCartaCrua = 240;

// Indice 0..53; nullptr outside.
const std::uint32_t* CartaCrua2x(int Indice);
