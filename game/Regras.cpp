// The rules of Klondike, carried by the piles' handlers; what a pile accepts is the
// rules' own answer (Aceitacao.h).

#include "uTolvena.h"

#include "Aceitacao.h"

namespace {
std::optional<regras::TCartaId> TopoDe(const TMonte* Monte)
{
    if (const TCarta* T = Monte->Topo())
        return T->Identidade();
    return std::nullopt;
}

// The stock's place: its card's slot and the strip below it down to halfway to the
// columns, edges excluded.
bool NoLugarDasFechadas(int X, int Y)
{
    const regras::TVaga V = regras::Info(regras::mtFechadas).Vaga;
    const int Fundo = (V.Y + regras::AlturaCarta + regras::TopoColunas) / 2;
    return V.X < X && X < V.X + regras::LarguraCarta && V.Y < Y && Y < Fundo;
}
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
    if (!NoLugarDasFechadas(X, Y))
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
    Resposta = regras::ColunaAceita(TopoDe(Monte), Carta->Identidade());
}

void TfrmTolvena::FundacaoAceita(TMonte* Monte, TCarta* Carta, bool& Resposta)
{
    Resposta = regras::FundacaoAceita(
        TopoDe(Monte), Carta->Identidade(), Carta->Monte() && Carta->Monte()->Topo() == Carta);
}
