// The rules of Klondike, carried by the piles' handlers.

#include "uTolvena.h"

namespace {
bool Vermelha(const TCarta* Carta) { return Carta->Naipe() == npOuro || Carta->Naipe() == npCopas; }
} // namespace

void TfrmTolvena::FechadasAfterAdd(TMonte*, TCarta* Carta)
{
    Carta->SetFaceParaCima(false);
    Carta->SetOnClick([this](TObject* S) { CartaFechadaClick(S); });
}

void TfrmTolvena::AbertasAfterAdd(TMonte*, TCarta* Carta)
{
    Carta->SetFaceParaCima(true);
    Carta->SetOnClick(nullptr);
}

void TfrmTolvena::CartaFechadaClick(TObject* Sender)
{
    PushDesfazer();
    static_cast<TCarta*>(Sender)->SetMonte(FMontes[0]);
}

void TfrmTolvena::FormMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    // The empty stock place. The strip below the stock's cards is bare table even while the
    // stock holds cards, and turning the waste onto them would reorder the deck.
    if (!(10 < X && X < 96 && 5 < Y && Y < 130))
        return;
    if (FFechadas->Count() > 0 || FMontes[0]->Count() == 0)
        return;
    VoltarDescarte();
}

void TfrmTolvena::VoltarDescarte()
{
    PushDesfazer();
    while (FMontes[0]->Count() > 0)
        FMontes[0]->Topo()->SetMonte(FFechadas);
}

void TfrmTolvena::ColunaAfterRemove(TMonte* Monte, TCarta*)
{
    if (Monte->Count() > 0)
        Monte->Topo()->SetFaceParaCima(true);
}

void TfrmTolvena::ColunaAceita(TMonte* Monte, TCarta* Carta, bool& Resposta)
{
    const TCarta* T = Monte->Topo();
    if (!T)
        Resposta = Carta->Valor() == QStringLiteral("K");
    else
        Resposta = Vermelha(Carta) != Vermelha(T) && Carta->Ordem() == T->Ordem() - 1;
}

void TfrmTolvena::FundacaoAceita(TMonte* Monte, TCarta* Carta, bool& Resposta)
{
    const TCarta* T = Monte->Topo();
    if (!T)
        Resposta = Carta->Valor() == QStringLiteral("A");
    else
        Resposta = Carta->Naipe() == T->Naipe() && Carta->Ordem() == T->Ordem() + 1 && Carta->Monte() &&
                   Carta->Monte()->Topo() == Carta;
}
