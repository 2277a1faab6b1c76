#pragma once
// Which card is which, without any control: rank, suit, colour, the words for them, and
// the two-character code a position file names a card by ("D3" the king of spades, "00"
// the joker).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum TNaipe : std::uint8_t { npPaus = 0, npOuro = 1, npCopas = 2, npEspadas = 3 };

namespace regras {
constexpr int OrdemCuringa = 0;
constexpr int OrdemAs = 1;
constexpr int OrdemRei = 13;
constexpr int Naipes = 4;
// The cards of a deck without its joker; the joker's index comes after them.
constexpr int CartasDoBaralho = 52;
constexpr int IndiceCuringa = CartasDoBaralho;

enum class TCor { Preta, Vermelha };

// A joker's suit means nothing: every joker is kept with npPaus, so that two jokers
// compare equal and one code names it.
struct TCartaId {
    int Ordem = OrdemCuringa; // 0 the joker, 1 the ace .. 13 the king
    TNaipe Naipe = npPaus;
    friend constexpr bool operator==(const TCartaId&, const TCartaId&) = default;
};

constexpr TCartaId Curinga()
{
    return { OrdemCuringa, npPaus };
}
constexpr bool EhCuringa(TCartaId Carta)
{
    return Carta.Ordem == OrdemCuringa;
}

// The joker is printed in black and plays as a black card of rank 0.
constexpr TCor Cor(TCartaId Carta)
{
    if (EhCuringa(Carta))
        return TCor::Preta;
    return Carta.Naipe == npOuro || Carta.Naipe == npCopas ? TCor::Vermelha : TCor::Preta;
}
constexpr bool Vermelha(TCartaId Carta)
{
    return Cor(Carta) == TCor::Vermelha;
}

// 0..51 suit-major (clubs, diamonds, hearts, spades, each from the ace to the king), 52 the joker.
constexpr int Indice(TCartaId Carta)
{
    return EhCuringa(Carta) ? IndiceCuringa : Carta.Naipe * 13 + Carta.Ordem - 1;
}
// Indice's inverse, for 0..52.
constexpr TCartaId CartaDoIndice(int i)
{
    return i == IndiceCuringa ? Curinga() : TCartaId { i % 13 + 1, static_cast<TNaipe>(i / 13) };
}

// The rank as one upper-case hexadecimal digit, then the suit as a decimal digit.
std::string Codigo(TCartaId Carta);
// The card a code names; nothing unless it is two characters, "0".."9" or "A".."D" then
// "0".."3". A rank of 0 is the joker whatever digit follows, as files have always been read.
std::optional<TCartaId> CartaDoCodigo(std::string_view Codigo);

// The words a player reads, in UTF-8: "Ás", "Dez", "Curinga"; "Paus", "Ouros".
const char* NomeDaOrdem(int Ordem);
const char* NomeDoNaipe(TNaipe Naipe);
// "Sete de Copas", "Curinga": a joker has no suit to tell.
std::string NomeFace(TCartaId Carta);
} // namespace regras
