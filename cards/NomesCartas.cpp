/*
 * Converts the rules' card name to QString, with a fixed phrase for face-down cards instead.
 */
#include "NomesCartas.h"

#include "Carta.h"
#include "IdentidadeCarta.h"

QString NomeFace(const TCarta* Carta)
{
    return QString::fromStdString(regras::NomeFace(Carta->Identidade()));
}

QString NomeCarta(const TCarta* Carta)
{
    return Carta->FaceParaCima() ? NomeFace(Carta) : QStringLiteral("Carta virada para baixo");
}
