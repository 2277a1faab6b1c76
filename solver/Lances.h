#pragma once
// The moves of a position: every move of the game, less only those that lead to the same
// position up to the order of the piles, and the safe moves that make all others needless.

#include "Estado.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace solver {

// Appends the moves of `E`, the likelier to win first. `Restrito` leaves out, besides,
// every move from a foundation and every move of a run from above a face-up card: a search
// for a quick win, not a proof. A `Folga` above 0 shakes the order, the same way for the
// same `Sorteio`: the same moves, each graded up to Folga - 1 points higher than it is.
void GerarLances(const TEstado& E, std::vector<TLance>& Saida, bool Restrito = false,
    std::uint32_t Sorteio = 0, int Folga = 0);

// A move to a foundation that loses no win, if the position has one (see Lances.cpp).
std::optional<TLance> LanceSeguro(const TEstado& E);

} // namespace solver
