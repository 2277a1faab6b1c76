/*
 * Uses a card's rank and suit as indexes into two fixed word tables and joins the words, or
 * answers with one fixed phrase while the card lies face down.
 */
#include "NomesCartas.h"

#include "Carta.h"

#include <array>

namespace {
const std::array<const char*, 14> Ordens = { "Curinga", "Ás", "Dois", "Três", "Quatro", "Cinco", "Seis",
    "Sete", "Oito", "Nove", "Dez", "Valete", "Dama", "Rei" };
// In the order of TNaipe.
const std::array<const char*, 4> Naipes = { "Paus", "Ouros", "Copas", "Espadas" };
} // namespace

QString NomeFace(const TCarta* Carta)
{
    // Rank 7 with suit 2 gives "Sete de Copas"; at() throws for a rank outside 0 to 13.
    const QString Ordem = QString::fromUtf8(Ordens.at(static_cast<std::size_t>(Carta->Ordem())));
    // A joker has no suit to tell.
    if (Carta->Ordem() == 0)
        return Ordem;
    return Ordem + QStringLiteral(" de ") + QString::fromUtf8(Naipes.at(Carta->Naipe()));
}

QString NomeCarta(const TCarta* Carta)
{
    return Carta->FaceParaCima() ? NomeFace(Carta) : QStringLiteral("Carta virada para baixo");
}
