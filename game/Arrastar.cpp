// How the player moves cards: press, drag, drop and double click.

#include "uTolvena.h"

#include "Deslizar.h"
#include "Disposicao.h"

#include <cstdlib>

namespace {
TCarta* ComoCarta(TObject* Sender)
{
    return static_cast<TCarta*>(Sender);
}
} // namespace

void TfrmTolvena::CartaAfterTurnFace(TObject* Sender)
{
    TCarta* Carta = ComoCarta(Sender);
    Carta->SetFixo(!Carta->FaceParaCima());
}

void TfrmTolvena::CartaMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    TCarta* Carta = ComoCarta(Sender);
    EsconderCursor();
    FOrigemCarta = { Carta->Left(), Carta->Top() };
    TrazerMonteParaFrente(Carta);
}

void TfrmTolvena::TrazerMonteParaFrente(TCarta* Carta)
{
    TMonte* Monte = Carta->Monte();
    if (!Monte)
        return;
    for (int i = 0; i < Monte->Count(); ++i)
        Monte->Cartas(i)->BringToFront();
}

void TfrmTolvena::CartaMove(TObject* Sender)
{
    TCarta* Carta = ComoCarta(Sender);
    if (!Carta->FaceParaCima())
        return;
    TCarta* A = Carta->Monte() ? Carta->Monte()->Acima(Carta) : nullptr;
    if (!A)
        return;
    // The cards that follow lie as a column lays them, a step below the card they cover.
    if (FDeslisarCartas)
        DeslizarImagem(A->BoundsRect(), { Carta->Left(), Carta->Top() + disposicao::DegrauAberta }, *Canvas(),
            clBlack, 0, false);
    A->SetLeft(Carta->Left());
    A->SetTop(Carta->Top() + disposicao::DegrauAberta);
    CartaMove(A);
}

bool TfrmTolvena::Perto(TPoint A, TPoint B)
{
    return std::abs(A.X - B.X) < 60 && std::abs(A.Y - B.Y) < 90;
}

void TfrmTolvena::CartaAfterMove(TObject* Sender)
{
    TCarta* Carta = ComoCarta(Sender);
    const TPoint C { Carta->Left() + Carta->Width() / 2, Carta->Top() + Carta->Height() / 2 };
    for (int i = 1; i <= 4; ++i) {
        TMonte* F = FMontes[static_cast<std::size_t>(7 + i)];
        if (Perto(C, F->PontoAlvo()) && Levar(Carta, F))
            return;
    }
    for (int i = 1; i <= 7; ++i) {
        TMonte* K = FMontes[static_cast<std::size_t>(i)];
        if (Perto(C, K->PontoAlvo()) && Levar(Carta, K))
            return;
    }
    // No pile took it: back to where it was pressed, its followers with it.
    if (FDeslisarCartas)
        DeslizarImagem(Carta->BoundsRect(), FOrigemCarta, *Canvas(), clBlack, 0, false);
    Carta->SetTop(FOrigemCarta.Y);
    Carta->SetLeft(FOrigemCarta.X);
    CartaMove(Carta);
}

void TfrmTolvena::MoverPilha(TCarta* Carta, TMonte* Monte)
{
    // Taken before anything moves: the run arrives bottom card first, in its order.
    TCarta* A = Carta->Monte() ? Carta->Monte()->Acima(Carta) : nullptr;
    Carta->SetMonte(Monte);
    if (A)
        MoverPilha(A, Monte);
}

void TfrmTolvena::CartaDblClick(TObject* Sender)
{
    TCarta* Carta = ComoCarta(Sender);
    // A player clicking through the stock at a natural pace makes double clicks: each
    // press still turns a card.
    if (Carta->Monte() == FFechadas) {
        CartaFechadaClick(Carta);
        return;
    }
    if (!Carta->FaceParaCima())
        return;
    for (int i = 1; i <= 4; ++i)
        if (Levar(Carta, FMontes[static_cast<std::size_t>(7 + i)]))
            return;
    for (int i = 1; i <= 7; ++i)
        if (Levar(Carta, FMontes[static_cast<std::size_t>(i)]))
            return;
}

std::optional<regras::TMonteId> TfrmTolvena::IdDaMesa(const TMonte* Monte) const
{
    for (int m = 0; m < regras::MontesNaMesa; ++m) {
        const auto Id = static_cast<regras::TMonteId>(m);
        if (MonteDaMesa(Id) == Monte)
            return Id;
    }
    return std::nullopt;
}

bool TfrmTolvena::EhFundacao(const TMonte* Monte) const
{
    const std::optional<regras::TMonteId> Id = IdDaMesa(Monte);
    return Id && regras::Info(*Id).Tipo == regras::TTipoMonte::Fundacao;
}

bool TfrmTolvena::EhColuna(const TMonte* Monte) const
{
    const std::optional<regras::TMonteId> Id = IdDaMesa(Monte);
    return Id && regras::Info(*Id).Tipo == regras::TTipoMonte::Coluna;
}

bool TfrmTolvena::Levar(TCarta* Carta, TMonte* Monte)
{
    if (!Monte->Aceita(Carta))
        return false;
    PushDesfazer();
    if (!EhFundacao(Monte)) {
        MoverPilha(Carta, Monte);
        return true;
    }
    // Only the card goes to a foundation. An empty one takes an ace wherever it lies, so
    // the cards above it stay in their pile and close the gap it leaves.
    TMonte* Origem = Carta->Monte();
    TCarta* A = Origem ? Origem->Acima(Carta) : nullptr;
    Carta->SetMonte(Monte);
    if (A)
        Assentar(A);
    return true;
}

void TfrmTolvena::Assentar(TCarta* Carta)
{
    // Where the pile itself would lay the card: a column steps down from the card beneath.
    TMonte* Monte = Carta->Monte();
    const TCarta* P = Monte->Abaixo(Carta);
    TPoint Lugar { Monte->Left(), Monte->Top() };
    if (P && EhColuna(Monte))
        Lugar.Y = P->Top() + (P->FaceParaCima() ? disposicao::DegrauAberta : disposicao::DegrauFechada);
    if (FDeslisarCartas)
        DeslizarImagem(Carta->BoundsRect(), Lugar, *Canvas(), clBlack, 0, false);
    Carta->SetTop(Lugar.Y);
    Carta->SetLeft(Lugar.X);
    // The cards above it follow, as a returned drop's do.
    CartaMove(Carta);
}
