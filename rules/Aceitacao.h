#pragma once
// What a column and a foundation accept, for the window's handlers and for anything that
// plays without a window. Piles hand over their top card, or nothing when empty.

#include "IdentidadeCarta.h"

#include <optional>

namespace regras {
// A king on an empty column; otherwise a card of the other colour one rank below the top.
// The joker plays as a black 0: it goes on a red ace and takes nothing.
bool ColunaAceita(std::optional<TCartaId> Topo, TCartaId Carta);
// An ace on an empty foundation, wherever it lies; otherwise the next card of the top's
// suit, only when that card is the top of its own pile (NoTopoDaSuaPilha). No joker.
bool FundacaoAceita(std::optional<TCartaId> Topo, TCartaId Carta, bool NoTopoDaSuaPilha);
} // namespace regras
