#include "CartasCruas.h"

#include <cstddef>

// The file is taken in whole by the assembler: a C++ array of several megabytes would cost
// the compiler far more than the program gains.
__asm__(".pushsection .rodata,\"a\"\n"
        ".balign 64\n"
        ".globl tolvena_cartas_cruas_2x\n"
        ".hidden tolvena_cartas_cruas_2x\n"
        "tolvena_cartas_cruas_2x:\n"
        ".incbin \"" TOLVENA_CARTAS_CRUAS "\"\n"
        ".globl tolvena_cartas_cruas_2x_fim\n"
        ".hidden tolvena_cartas_cruas_2x_fim\n"
        "tolvena_cartas_cruas_2x_fim:\n"
        ".popsection\n");

extern "C" const std::uint32_t tolvena_cartas_cruas_2x[];
extern "C" const std::uint32_t tolvena_cartas_cruas_2x_fim[];

namespace {
constexpr std::size_t PixelsPorCarta = static_cast<std::size_t>(LarguraCartaCrua) * AlturaCartaCrua;
constexpr int Quantas = 54;
} // namespace

const std::uint32_t* CartaCrua2x(int Indice)
{
    if (Indice < 0 || Indice >= Quantas)
        return nullptr;
    // A file of another size (a changed tool) must not be read past its end.
    if (static_cast<std::size_t>(tolvena_cartas_cruas_2x_fim - tolvena_cartas_cruas_2x) < PixelsPorCarta * Quantas)
        return nullptr;
    return tolvena_cartas_cruas_2x + PixelsPorCarta * static_cast<std::size_t>(Indice);
}
