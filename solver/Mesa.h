#pragma once
// The table as the solver sees it: cards as bytes, piles as fixed arrays, and the rules of
// the game parameterised by the size of the deck, so that the same code solves the real
// deal and the small deals that an exhaustive search can check.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace solver {

// suit * 16 + rank; rank 0 is the joker, which counts as a black card of clubs (suit 0).
using Carta = std::uint8_t;
constexpr Carta Curinga = 0;
constexpr Carta Nenhuma = 0xFF;

constexpr int Ordem(Carta c)
{
    return c & 15;
}
constexpr int Naipe(Carta c)
{
    return c >> 4;
}
constexpr bool Vermelha(Carta c)
{
    return Naipe(c) == 1 || Naipe(c) == 2;
}
constexpr Carta FazerCarta(int Naipe, int Ordem)
{
    return static_cast<Carta>(Naipe * 16 + Ordem);
}
// The position file's code: the rank in upper-case hexadecimal, then the suit.
std::string CodigoCarta(Carta c);

constexpr int MaximoColunas = 7;
constexpr int Fundacoes = 4;
// Every card of a 53-card deck in one pile, and room to spare.
constexpr int Capacidade = 56;

// The size of the game: the real one is 13 ranks, 4 suits, 7 columns. The highest rank
// plays the king's part (an empty column takes it).
struct TRegras {
    int Ordens = 13;
    int Naipes = 4;
    int Colunas = 7;
};

// A position as the position text gives it, piles bottom card first.
struct TPosicao {
    TRegras Regras;
    std::vector<Carta> Estoque;
    std::vector<Carta> Descarte;
    std::array<std::vector<Carta>, MaximoColunas> Colunas;
    std::array<int, MaximoColunas> Fechadas {}; // face-down cards at the bottom of each column
    std::array<std::vector<Carta>, Fundacoes> Fundacao;
};

// Piles of the solver: columns 0..6, foundations 7..10, and the stock and waste together.
constexpr int PrimeiraFundacao = MaximoColunas;
constexpr int PilhaDoTalao = MaximoColunas + Fundacoes;

// One move of the solver. From the talon, any of its cards: with one card turned at a
// time and unlimited turn-backs every card of the stock and the waste can be brought to
// the waste's top without changing the order of the others, so the talon is a set of
// cards that can each be played next (the program spells out the turns). The game also
// turns the waste back onto a stock that still holds cards (a release on the strip below
// the stock's cards); the cards then come in the order that turning the rest of the stock
// first and turning back onto the empty stock gives, so the solver's lines use only the
// turn-back a player makes on the empty stock, and lose nothing by it.
struct TLance {
    std::uint8_t De = 0;
    std::uint8_t Para = 0;
    std::uint8_t Indice = 0; // in the column it leaves: the card that moves (a run's bottom)
    Carta Qual = 0;
};

// A move as a player makes it, in the program's output: "M", "D", "F1".."F4", "C1".."C7".
struct TAcao {
    std::string De;
    std::string Para;
    Carta Qual = Nenhuma; // Nenhuma for the turn-back ("--")
};
std::string TextoDaAcao(const TAcao& a);

} // namespace solver
