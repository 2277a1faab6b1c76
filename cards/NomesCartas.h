#pragma once
// The words a screen reader says for cards: "Sete de Copas", "Carta virada para baixo".

#include <QString>

class TCarta;

// The rank and suit of a face-up card, whatever way it lies: "Ás de Ouros", "Curinga".
QString NomeFace(const TCarta* Carta);
// What a player sees of the card: its face, or that it lies face down.
QString NomeCarta(const TCarta* Carta);
