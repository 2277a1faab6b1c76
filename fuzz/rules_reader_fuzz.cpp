// libFuzzer target for the rules' own reader, without Qt: any bytes, as a program that
// plays without a window hands them over, are either read as a position that holds every
// card of its deck once and that the writer gives back unchanged, or refused with a
// message that says the position is invalid.

#include "TextoPosicao.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
[[noreturn]] void Falha(const char* Motivo)
{
    std::fprintf(stderr, "rules_reader_fuzz: %s\n", Motivo);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const regras::TLeitura Leitura = regras::LerPosicao(std::string_view(reinterpret_cast<const char*>(Data), Size));
    if (!Leitura.Posicao) {
        if (!Leitura.Erro.starts_with("Posição inválida"))
            Falha("refused without saying the position is invalid");
        return 0;
    }
    if (!Leitura.Erro.empty())
        Falha("read a position and gave a refusal too");
    const regras::TPosicao& P = *Leitura.Posicao;
    if (P.Curingas < 0 || P.Curingas > 1)
        Falha("accepted a joker count other than 0 or 1");
    std::array<int, regras::CartasDoBaralho + 1> Vezes{};
    std::size_t Total = 0;
    for (const auto& Monte : P.Montes)
        for (const regras::TCartaNaMesa& C : Monte) {
            ++Vezes[static_cast<std::size_t>(regras::Indice(C.Carta))];
            ++Total;
        }
    for (int i = 0; i < regras::CartasDoBaralho + P.Curingas; ++i)
        if (Vezes[static_cast<std::size_t>(i)] != 1)
            Falha("accepted a text that does not name every card once");
    if (Total != static_cast<std::size_t>(regras::CartasDoBaralho + P.Curingas))
        Falha("accepted a card beyond the deck");
    const regras::TLeitura Relida = regras::LerPosicao(regras::EscreverPosicao(P));
    if (!Relida.Posicao || !(*Relida.Posicao == P))
        Falha("the written position does not read back as itself");
    return 0;
}
