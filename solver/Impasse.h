#pragma once
// A quick proof that a position is lost, from a game with looser rules.

#include "Estado.h"

namespace solver {

// Knows the deck of one search's positions.
class TImpasse {
public:
    explicit TImpasse(const TRegras& R);

    // True only when even a looser game cannot put every card on the foundations, so this
    // game cannot either; false proves nothing. Asks nothing of positions that are not
    // normal (see TEstado::Normal).
    bool SemSaida(const TEstado& E) const;

    // What the looser game makes true at some moment, as bits of cards (Bit): the cards
    // that leave the place they have in E (column cards), the cards that are the top card
    // of a column, the cards that reach their foundation; and whether a column is empty.
    struct TFatos {
        std::uint64_t Saiu = 0, Topo = 0, Acima = 0;
        bool ColunaVazia = false;
    };
    TFatos Fatos(const TEstado& E) const;

private:
    TRegras FRegras;
    std::uint64_t FTodas = 0;
    std::uint64_t FPais[64] = {}; // the cards of the other colour one rank higher, that take c
    std::uint64_t FAntes[64] = {}; // the card under c on its foundation (none for an ace)
    std::uint64_t FReis = 0; // the cards an empty column takes
    std::uint64_t FAses = 0;
};

} // namespace solver
