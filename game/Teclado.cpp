// Keyboard play: the cursor, and the keys that move it and act where it rests. Every act
// goes through the same handlers as the mouse's click, drop and double click, so a game
// played from the keyboard leaves the same positions and undo steps.

#include "uTolvena.h"

#include "Application.h"
#include "SysUtils.h"

namespace {
// The cards from Carta to the top of its pile, as one area.
TRect AreaDaPilha(const TCarta* Carta)
{
    TRect r = Carta->BoundsRect();
    if (const TMonte* M = Carta->Monte())
        r = r.United(M->Topo()->BoundsRect());
    return r;
}
} // namespace

TMonte* TfrmTolvena::MonteDoLugar(int Lugar) const
{
    const std::optional<regras::TMonteId> Monte = regras::MonteDoLugarCursor(Lugar);
    return Monte ? MonteDaMesa(*Monte) : nullptr;
}

// Counts from the top down to the first face-down card: 3 cards face down under 2 face up give 2.
// This bounds how deep the cursor may go.
int TfrmTolvena::CartasAbertas(int Lugar) const
{
    const TMonte* M = MonteDoLugar(Lugar);
    if (!M)
        return 0;
    int n = 0;
    while (n < M->Count() && M->Cartas(M->Count() - 1 - n)->FaceParaCima())
        ++n;
    return n;
}

TCursorTeclado TfrmTolvena::Cursor() const
{
    // The mouse may have moved cards since the cursor last moved.
    return AjustarCursor(FCursor, [this](int l) { return CartasAbertas(l); });
}

TCarta* TfrmTolvena::CartaDoCursor() const
{
    const TMonte* M = MonteDoCursor();
    if (!M || FCursor.Lugar == lgFechadas)
        return nullptr;
    // Depth 0 is the top card: with 5 cards and depth 1 the index is 5 - 1 - 1 = 3. An empty pile
    // gives a negative index.
    const int i = M->Count() - 1 - Cursor().Profundidade;
    if (i < 0 || !M->Cartas(i)->FaceParaCima())
        return nullptr;
    return M->Cartas(i);
}

void TfrmTolvena::FormKeyDown(TObject*, TKey& Key, TShiftState Shift)
{
    // Ctrl and Alt belong to the menu and to the desktop.
    if (Shift & (ssCtrl | ssAlt) || !FBaralho)
        return;
    const bool Mesa = Key == vkTab || Key == vkLeft || Key == vkRight || Key == vkUp || Key == vkDown
        || Key == vkSpace || Key == vkReturn || (Key == vkEscape && FPegada);
    if (!Mesa)
        return;
    const TKey Tecla = Key;
    Key = 0;
    // The mouse is carrying cards: a key must not move them from under it.
    if (MouseHeld())
        return;
    FCursorVisivel = true;
    if (Tecla == vkEscape)
        Devolver();
    else if (Tecla == vkSpace || Tecla == vkReturn)
        AgirNoCursor(Tecla == vkReturn);
    else
        FCursor = MoverCursor(Cursor(), Tecla, Shift & ssShift, [this](int l) { return CartasAbertas(l); });
    AtualizarCursor(false);
}

void TfrmTolvena::AgirNoCursor(bool Enter)
{
    TMonte* Monte = MonteDoCursor();
    if (FPegada) {
        TMonte* Origem = FPegada->Monte();
        if (Monte == Origem) {
            Devolver();
            return;
        }
        TCarta* Carta = FPegada;
        const int Quantas = Origem->Count() - Origem->IndexOf(Carta);
        if (!Levar(Carta, Monte)) {
            Beep();
            Jogada(TAtoTeclado::atRecusar, Origem, Monte, Carta, Quantas);
            return;
        }
        FPegada = nullptr;
        FCursor.Profundidade = 0;
        // A foundation took the card alone; the rest of the hand stayed where it lay.
        Jogada(TAtoTeclado::atSoltar, Origem, Monte, Carta, EhFundacao(Monte) ? 1 : Quantas);
        return;
    }
    if (FCursor.Lugar == lgFechadas) {
        VirarMonte();
        return;
    }
    TCarta* Carta = CartaDoCursor();
    if (!Carta) {
        Beep();
        Jogada(TAtoTeclado::atRecusar, Monte, nullptr, nullptr, 0);
        return;
    }
    const int Quantas = Monte->Count() - Monte->IndexOf(Carta);
    if (!Enter) {
        FPegada = Carta;
        Jogada(TAtoTeclado::atPegar, Monte, nullptr, Carta, Quantas);
        return;
    }
    CartaDblClick(Carta);
    if (Carta->Monte() == Monte) {
        Beep();
        Jogada(TAtoTeclado::atRecusar, Monte, nullptr, Carta, Quantas);
        return;
    }
    FCursor.Profundidade = 0;
    Jogada(TAtoTeclado::atSoltar, Monte, Carta->Monte(), Carta, EhFundacao(Carta->Monte()) ? 1 : Quantas);
}

void TfrmTolvena::VirarMonte()
{
    if (TCarta* Carta = FFechadas->Topo()) {
        CartaFechadaClick(Carta);
        Jogada(TAtoTeclado::atVirarMonte, FFechadas, FMontes[0], Carta, 1);
        return;
    }
    const int Quantas = FMontes[0]->Count();
    if (Quantas == 0) {
        Beep();
        Jogada(TAtoTeclado::atRecusar, FFechadas, nullptr, nullptr, 0);
        return;
    }
    VoltarDescarte();
    Jogada(TAtoTeclado::atVirarMonte, FMontes[0], FFechadas, nullptr, Quantas);
}

void TfrmTolvena::Devolver()
{
    if (!FPegada)
        return;
    TCarta* Carta = FPegada;
    // Cleared before the event, so its handler already finds Pegada() null. The cards never left
    // their pile, hence Origem twice.
    FPegada = nullptr;
    TMonte* Origem = Carta->Monte();
    Jogada(TAtoTeclado::atDevolver, Origem, Origem, Carta, Origem->Count() - Origem->IndexOf(Carta));
}

void TfrmTolvena::EsconderCursor()
{
    Devolver();
    FCursorVisivel = false;
    AtualizarCursor(false);
}

void TfrmTolvena::Jogada(TAtoTeclado Ato, TMonte* Origem, TMonte* Destino, TCarta* Carta, int Quantas)
{
    if (FAfterJogadaTeclado)
        FAfterJogadaTeclado(this, TJogadaTeclado { Ato, Origem, Destino, Carta, Quantas });
}

void TfrmTolvena::CursorAposMesaNova()
{
    // The cards in hand belonged to the table that is gone.
    FPegada = nullptr;
    // Forced, because the cursor may keep its place and depth while the cards beneath it are new.
    AtualizarCursor(true);
}

void TfrmTolvena::AtualizarCursor(bool Forcar)
{
    if (!FBaralho || !MonteDoCursor())
        return;
    FCursor = AjustarCursor(FCursor, [this](int l) { return CartasAbertas(l); });
    const TMonte* Monte = MonteDoCursor();
    TRect Area = Bounds(Monte->Left(), Monte->Top(), LarguraCarta, AlturaCarta);
    if (const TCarta* Carta = CartaDoCursor())
        Area = AreaDaPilha(Carta);
    else if (const TCarta* Topo = Monte->Topo())
        Area = Topo->BoundsRect();
    SetFocusFrame(FCursorVisivel ? Area : TRect {});
    SetHighlights(FPegada ? std::vector<TRect> { AreaDaPilha(FPegada) } : std::vector<TRect> {});
    const TCarta* Carta = CartaDoCursor();
    if (!Forcar && FCursor == FCursorAvisado && Carta == FCartaAvisada && FCursorVisivel == FVisivelAvisado)
        return;
    FCursorAvisado = FCursor;
    FCartaAvisada = Carta;
    FVisivelAvisado = FCursorVisivel;
    if (FAfterCursor)
        FAfterCursor(this);
}
