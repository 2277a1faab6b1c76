#pragma once
// The game's deal for a seed of its shuffle, made again without the game: the benchmark
// solves thousands of deals without opening a window for each. A test holds it to the
// game's own deal.

#include "Mesa.h"

#include <cstdint>
#include <string>

namespace solver {

TPosicao DistribuirPorSemente(std::uint64_t Semente);

// The position text of a position, as the game writes it (lines ended by CR LF).
std::string TextoDaPosicao(const TPosicao& P);

} // namespace solver
