#pragma once
// Where the table puts things: its size and colour, the pile slots and how far a column
// steps down from card to card. The window lays itself out with these, and so does
// anything else that shows a position as the window would (the thumbnailer). The slots
// are the rules' table of piles (Montes.h).

#include "Montes.h"
#include "Types.h"

namespace disposicao {
constexpr int Largura = 682;
constexpr int Altura = 483;
constexpr TColor Cor = clAppWorkSpace;

// Pile slots: 86-pixel cards with 10-pixel gaps.
constexpr int Passo = regras::Passo;
constexpr int MargemEsquerda = regras::MargemEsquerda;
constexpr int TopoSuperior = regras::TopoSuperior;
constexpr int TopoColunas = regras::TopoColunas;

// A column card sits this far below the card beneath it.
constexpr int DegrauAberta = 18;
constexpr int DegrauFechada = 3;

constexpr TPoint Lugar(regras::TMonteId Monte)
{
    const regras::TVaga V = regras::Info(Monte).Vaga;
    return { V.X, V.Y };
}
constexpr TPoint LugarFechadas()
{
    return Lugar(regras::mtFechadas);
}
constexpr TPoint LugarAbertas()
{
    return Lugar(regras::mtAbertas);
}
// i = 1..4, left to right.
constexpr TPoint LugarFundacao(int i)
{
    return Lugar(regras::Fundacao(i));
}
// i = 1..7, left to right.
constexpr TPoint LugarColuna(int i)
{
    return Lugar(regras::Coluna(i));
}
} // namespace disposicao
