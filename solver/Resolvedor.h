#pragma once
// The solver: won with a line of moves, lost by a complete search, or unknown when its
// bounds were reached or it was stopped.

#include "Mesa.h"

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <vector>

namespace solver {

enum class TVeredito { Ganho, Perdido, Desconhecido };

struct TLimites {
    std::chrono::duration<double> Tempo = std::chrono::seconds(10);
    std::size_t Bytes = std::size_t(256) << 20;
};

struct TResultado {
    TVeredito Veredito = TVeredito::Desconhecido;
    std::vector<TAcao> Linha; // when won: every action of the player, in order
    std::size_t Estados = 0; // positions searched
    std::size_t BytesUsados = 0;
};

// Self-contained: no state outlives the call, so calls may run at once on many threads.
// `Parar` may be requested from another thread at any moment.
TResultado Resolver(const TPosicao& Posicao, const TLimites& Limites = {}, std::stop_token Parar = {});

} // namespace solver
