#include "Mesa.h"

namespace solver {

std::string CodigoCarta(Carta c)
{
    static const char Ordens[] = "0123456789ABCD";
    return {Ordens[Ordem(c)], static_cast<char>('0' + Naipe(c))};
}

std::string TextoDaAcao(const TAcao& a)
{
    return a.De + ' ' + a.Para + ' ' + (a.Qual == Nenhuma ? std::string("--") : CodigoCarta(a.Qual));
}

} // namespace solver
