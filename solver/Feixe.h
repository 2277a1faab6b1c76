#pragma once
// A search for wins alone: the likeliest positions of each depth, a fixed number of them.

#include "Resolvedor.h"

#include <chrono>
#include <cstddef>
#include <stop_token>

namespace solver {

// Won, with its line, or unknown: a beam keeps only `Largura` positions a depth and so
// proves nothing lost. Within `Bytes`, until `Prazo` or a stop.
TResultado BuscarEmFeixe(const TPosicao& Posicao, int Largura, std::size_t Bytes,
    std::chrono::steady_clock::time_point Prazo, std::stop_token Parar);

} // namespace solver
