#pragma once
// Where the table puts things: its size and colour, the pile slots and how far a column
// steps down from card to card. The window lays itself out with these, and so does
// anything else that shows a position as the window would (the thumbnailer).

#include "Types.h"

namespace disposicao {
constexpr int Largura = 682;
constexpr int Altura = 483;
constexpr TColor Cor = clAppWorkSpace;

// Pile slots: 86-pixel cards with 10-pixel gaps.
constexpr int Passo = 96;
constexpr int MargemEsquerda = 10;
constexpr int TopoSuperior = 5;
constexpr int TopoColunas = 135;

// A column card sits this far below the card beneath it.
constexpr int DegrauAberta = 18;
constexpr int DegrauFechada = 3;

constexpr TPoint LugarFechadas() { return {MargemEsquerda, TopoSuperior}; }
constexpr TPoint LugarAbertas() { return {MargemEsquerda + Passo, TopoSuperior}; }
// i = 1..4, left to right.
constexpr TPoint LugarFundacao(int i) { return {(i + 2) * Passo + MargemEsquerda, TopoSuperior}; }
// i = 1..7, left to right.
constexpr TPoint LugarColuna(int i) { return {(i - 1) * Passo + MargemEsquerda, TopoColunas}; }
} // namespace disposicao
