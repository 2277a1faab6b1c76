#pragma once
// Literal position texts shared by the suites that load positions.

#include "StringList.h"

#include <QStringList>

namespace posicoes {

// A position's lines as the reader takes them.
inline TStringList Lista(const QStringList& Linhas)
{
    TStringList L;
    for (const QString& Linha : Linhas)
        L.Add(Linha);
    return L;
}

// A hand-made deal: 24 cards on the stock, column i with i - 1 cards face down under one
// face-up card, nothing else.
inline const QStringList Base = {
    "0",
    "102030405060708090A0B0C0D0112131415161718191A1B1",
    "",
    "#C1",
    "D1#12",
    "2232#42",
    "526272#82",
    "92A2B2C2#D2",
    "1323334353#63",
    "738393A3B3C3#D3",
    "",
    "",
    "",
    "",
};

// A game under way, holding the column and the foundation lines that the file format
// describes as its examples (line 7 and line 11).
inline const QStringList Jogada = {
    "0",
    "102040506070808292B2",
    "90A0B0C0D0",
    "#D1",
    "61#C1",
    "71B1#A1",
    "30C3#A2",
    "8191#D2",
    "122232#D3C2B3",
    "42526272#A3",
    "1121314151",
    "132333435363738393",
    "",
    "",
};

} // namespace posicoes
