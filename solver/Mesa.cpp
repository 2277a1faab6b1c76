/*
 * Turns cards and actions into text; an action without a card ends in "--" instead.
 */
#include "Mesa.h"

#include "IdentidadeCarta.h"

namespace solver {

std::string CodigoCarta(Carta c)
{
    return regras::Codigo({ Ordem(c), static_cast<TNaipe>(Naipe(c)) });
}

std::string TextoDaAcao(const TAcao& a)
{
    return a.De + ' ' + a.Para + ' ' + (a.Qual == Nenhuma ? std::string("--") : CodigoCarta(a.Qual));
}

} // namespace solver
