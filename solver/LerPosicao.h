#pragma once
// The position text, read by the rules as the game reads it (the same checks and the same
// Portuguese messages), in the solver's terms.

#include "Mesa.h"

#include <string>
#include <string_view>
#include <variant>

namespace solver {

// Far beyond any position file (140 bytes), as the game bounds what it reads.
constexpr std::size_t TamanhoMaximoPosicao = std::size_t(1) << 20;

// The file's bytes, one character each; a position, or the message saying what is wrong.
std::variant<TPosicao, std::string> LerPosicao(std::string_view Texto);

} // namespace solver
