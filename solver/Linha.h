#pragma once
// The solver's moves spelled out as the player's actions.

#include "Mesa.h"

#include <vector>

namespace solver {

// Each move from the talon becomes the turns that bring its card to the waste's top (the
// stock's cards one by one, and the turn-back of the waste onto the empty stock when the
// card lies deeper in the waste), then the move itself from the waste.
std::vector<TAcao> ExpandirLinha(const TPosicao& Inicio, const std::vector<TLance>& Lances);

// "M", "D", "C1".."C7", "F1".."F4"
std::string NomeDaPilha(int Pilha);

} // namespace solver
