#pragma once
// Glides the pixels the canvas shows inside Rect, one pixel of distance per frame, until their
// top-left corner reaches Destino. Synchronous: it returns after the last frame, which stays
// on the canvas; moving the control that owns those pixels is left to the caller.

#include "Canvas.h"

void DeslizarImagem(
    const TRect& Rect, TPoint Destino, TCanvas& Canvas, TColor Cor, unsigned short Atraso, bool Apagar);
