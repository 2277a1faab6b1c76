// The acceptance rules of the columns and the foundations.

#include "Aceitacao.h"

namespace regras {
bool ColunaAceita(std::optional<TCartaId> Topo, TCartaId Carta)
{
    if (!Topo)
        return Carta.Ordem == OrdemRei;
    return Cor(Carta) != Cor(*Topo) && Carta.Ordem == Topo->Ordem - 1;
}

bool FundacaoAceita(std::optional<TCartaId> Topo, TCartaId Carta, bool NoTopoDaSuaPilha)
{
    if (!Topo)
        return Carta.Ordem == OrdemAs;
    return Carta.Naipe == Topo->Naipe && Carta.Ordem == Topo->Ordem + 1 && NoTopoDaSuaPilha;
}
} // namespace regras
