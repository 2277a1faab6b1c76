// The card codes and card words; nothing here knows of piles.

#include "IdentidadeCarta.h"

#include <array>

namespace regras {
namespace {
    // A digit's place in the string is its rank, so the same string serves writing by index and
    // reading by search: 'B' stands at 11, the jack.
    constexpr std::string_view DigitosDaOrdem = "0123456789ABCD";
    constexpr std::array<const char*, 14> Ordens = { "Curinga", "Ás", "Dois", "Três", "Quatro", "Cinco",
        "Seis", "Sete", "Oito", "Nove", "Dez", "Valete", "Dama", "Rei" };
    // In the order of TNaipe.
    constexpr std::array<const char*, 4> NomesDosNaipes = { "Paus", "Ouros", "Copas", "Espadas" };
} // namespace

std::string Codigo(TCartaId Carta)
{
    // A joker is written without looking at its suit, so one built by hand with another suit still
    // gives the one code.
    if (EhCuringa(Carta))
        return "00";
    return { DigitosDaOrdem[static_cast<std::size_t>(Carta.Ordem)], static_cast<char>('0' + Carta.Naipe) };
}

std::optional<TCartaId> CartaDoCodigo(std::string_view Texto)
{
    if (Texto.size() != 2)
        return std::nullopt;
    // The place found is the rank itself: 'D' gives 13. A lower-case 'd' is not found, and the
    // code is refused.
    const std::size_t Ordem = DigitosDaOrdem.find(Texto[0]);
    if (Ordem == std::string_view::npos || Texto[1] < '0' || Texto[1] > '3')
        return std::nullopt;
    if (Ordem == 0)
        return Curinga();
    return TCartaId { static_cast<int>(Ordem), static_cast<TNaipe>(Texto[1] - '0') };
}

const char* NomeDaOrdem(int Ordem)
{
    // A rank outside 0..13 throws std::out_of_range; a negative one does too, as the cast makes it
    // huge.
    return Ordens.at(static_cast<std::size_t>(Ordem));
}

const char* NomeDoNaipe(TNaipe Naipe)
{
    return NomesDosNaipes.at(Naipe);
}

std::string NomeFace(TCartaId Carta)
{
    if (EhCuringa(Carta))
        return NomeDaOrdem(OrdemCuringa);
    return std::string(NomeDaOrdem(Carta.Ordem)) + " de " + NomeDoNaipe(Carta.Naipe);
}
} // namespace regras
