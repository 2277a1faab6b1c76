#pragma once
// The cards unit: the card, the deck and the pile.

#include "Baralho.h"
#include "Carta.h"
#include "Monte.h"
