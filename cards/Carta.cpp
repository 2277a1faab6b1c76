/*
 * Draws a card from three shared bitmaps and handles its rank, its face, its move between piles
 * and the cursors of a drag or click. CarregarImagensCartas has to run before the first paint,
 * since DesenharImagemCarta uses the bitmaps without a test. Turning the face and changing the
 * pile can both be refused, and then leave the card as it was. The mouse methods share FMovido,
 * which tells a drag from a click.
 */
#include "Carta.h"

#include "Bitmap.h"
#include "Exceptions.h"
#include "Monte.h"
#include "NomesCartas.h"
#include "PDFCursors.h"
#include "SysUtils.h"
#include "WinControl.h"

TBitmap* BmpCartas = nullptr;
TBitmap* BmpCuringa = nullptr;
TBitmap* BmpVerso = nullptr;

void CarregarImagensCartas()
{
    if (BmpCartas)
        return;
    BmpCartas = new TBitmap;
    BmpCartas->LoadFromResource(
        QStringLiteral(":/cards/CARDS.tiles"), QStringLiteral(":/cards/CARDS@2x.tiles"));
    BmpCuringa = new TBitmap;
    BmpCuringa->LoadFromResource(
        QStringLiteral(":/cards/JOKER.tiles"), QStringLiteral(":/cards/JOKER@2x.tiles"));
    BmpVerso = new TBitmap;
    BmpVerso->LoadFromResource(
        QStringLiteral(":/cards/VERSO.tiles"), QStringLiteral(":/cards/VERSO@2x.tiles"));
}

void LiberarImagensCartas()
{
    // The pointers go back to null so that a second call does nothing and a later load starts
    // afresh.
    delete BmpCartas;
    BmpCartas = nullptr;
    delete BmpCuringa;
    BmpCuringa = nullptr;
    delete BmpVerso;
    BmpVerso = nullptr;
}

void DesenharImagemCarta(TCanvas* C, const TRect& Destino, TNaipe Naipe, int Ordem, bool FaceParaCima)
{
    // The face is tested before the rank, so a joker lying face down shows the back like the
    // others.
    if (!FaceParaCima) {
        C->CopyRect(Destino, *BmpVerso->Canvas(), { 0, 0, LarguraCarta, AlturaCarta });
    } else if (Ordem == 0) {
        C->CopyRect(Destino, *BmpCuringa->Canvas(), { 0, 0, LarguraCarta, AlturaCarta });
    } else {
        // Suit value 2 with rank 12 gives 2 * 13 + 12 - 1 = 37: column 11, row 2 of the sheet, at
        // 946, 240.
        C->CopyRect(Destino, *BmpCartas->Canvas(), LugarNaFolha(Naipe * 13 + Ordem - 1));
    }
}

TCarta::TCarta(TComponent* AOwner)
    : TQuadro(AOwner)
{
    SetShowText(false);
    SetHeight(AlturaCarta);
    SetWidth(LarguraCarta);
    SetCursor(crHandFinger);
}

void TCarta::SetOrdem(int Value)
{
    if (Value < 0 || Value > 13)
        throw Exception(QStringLiteral("Ordem inválida (não 0..13)"));
    FOrdem = Value;
}

QString TCarta::Valor() const
{
    return ValorDaOrdem(FOrdem);
}

QString TCarta::ValorDaOrdem(int Ordem)
{
    switch (Ordem) {
    case 0: return QStringLiteral("C");
    case 1: return QStringLiteral("A");
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    default: return QString::number(Ordem);
    }
}

QString TCarta::AccessibleName() const
{
    return NomeCarta(this);
}

void TCarta::SetValor(const QString& Value)
{
    // Every rank text starts at an even position of this table; its position div 2 is the rank.
    static const QString Valores = QStringLiteral("C A 2 3 4 5 6 7 8 9 10J Q K");
    // "10" fills both places of its pair, so J still starts at 22 and gives 11. A "0" is found at
    // 21, an odd place, and is refused. The empty text needs its own test, because indexOf would
    // find it at 0, the joker.
    const qsizetype Posicao = Value.isEmpty() ? -1 : Valores.indexOf(Value);
    if (Posicao < 0 || Posicao % 2 != 0)
        throw Exception(QStringLiteral("Valor de carta inválido"));
    SetOrdem(static_cast<int>(Posicao / 2));
}

void TCarta::SetFaceParaCima(bool Value)
{
    if (Value == FFaceParaCima)
        return;
    bool Allowed = true;
    // The handler may veto the turn by clearing Allowed; the one after the turn already sees the
    // new face.
    DoBeforeTurnFace(Allowed);
    if (!Allowed)
        return;
    FFaceParaCima = Value;
    Invalidate();
    DoAfterTurnFace();
}

void TCarta::SetMonte(TMonte* Value)
{
    // If the new pile refuses the card, it stays in the old one. A pile that already lists the
    // card is not asked to add it twice, and null just takes the card out of its pile.
    if (Value == FMonte)
        return;
    // The new pile takes, places and announces the card before the old one lets it go.
    if (Value && Value->IndexOf(this) < 0 && !Value->Add(this))
        return;
    if (FMonte)
        FMonte->Remove(this);
    FMonte = Value;
}

void TCarta::DoBeforeTurnFace(bool& Allowed)
{
    if (FBeforeTurnFace)
        FBeforeTurnFace(this, Allowed);
}

void TCarta::DoAfterTurnFace()
{
    if (FAfterTurnFace)
        FAfterTurnFace(this);
}

bool TCarta::PontoDentro(TPoint P)
{
    return P.X >= 0 && P.X <= Width() && P.Y >= 0 && P.Y <= Height();
}

void TCarta::Paint()
{
    TQuadro::Paint();
    TCanvas* C = Canvas();
    const TRect Cliente = ClientRect();
    if (FOnCustomDraw) {
        // A handler that clears this flag takes over the whole card, border and corners included.
        bool DefautDraw = true;
        FOnCustomDraw(this, C, Cliente, DefautDraw);
        if (!DefautDraw)
            return;
    }
    DesenharImagemCarta(C, Cliente, FNaipe, FOrdem, FFaceParaCima);
    // Without the border the corners are not cut either.
    if (!FDesenharBorda)
        return;
    // The border uses whatever pen the canvas holds; the card never sets it.
    auto Contornar = [C](const auto& Pontos) {
        C->MoveTo(Pontos[0].X, Pontos[0].Y);
        for (std::size_t i = 1; i < std::size(Pontos); ++i)
            C->LineTo(Pontos[i].X, Pontos[i].Y);
    };
    if (!FCantosArredondatos) {
        Contornar(ContornoReto);
        return;
    }
    Contornar(ContornoArredondado);
    // Outside the cut corners the table shows through.
    const TColor Fundo = Parent() ? Parent()->Brush()->Color() : clWhite;
    // The corners get the parent's plain brush colour, or white without a parent, not a copy of
    // what lies beneath.
    for (const TPoint& P : CantosCortados)
        C->SetPixel(P.X, P.Y, Fundo);
}

void TCarta::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQuadro::MouseDown(Button, Shift, X, Y);
    SetCursor(Fixo() ? crHandFinger : crHandDrag);
    AtualizarCursor();
}

void TCarta::MouseMove(TShiftState Shift, int X, int Y)
{
    // Set before the inherited call, and cleared again by a move without the left button.
    FMovido = (Shift & ssLeft) != 0;
    SetCursor(Fixo() ? crHandFinger : (Shift & ssLeft) ? crHandDrag : crHandOver);
    TQuadro::MouseMove(Shift, X, Y);
}

void TCarta::Click()
{
    // A release after the pointer moved with the left button down is not a click.
    if (!FMovido) {
        SetCursor(crFingerClick);
        TQuadro::Click();
        // Refreshed before the pause, which holds up this thread for 50 ms.
        AtualizarCursor();
        // Lets the player see the clicking finger.
        Sleep(50);
    }
    FMovido = false;
}

// Clears the drag mark too, so the test in Click works only if Click comes before this. The redraw
// runs from this card to the end of its pile: at index 3 of 6, cards 3, 4 and 5. An index of -1
// redraws none.
void TCarta::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FMovido = false;
    TQuadro::MouseUp(Button, Shift, X, Y);
    SetCursor(Fixo() ? crHandFinger : crHandOver);
    // The pile is read after the drop, so it is the one that holds the card now.
    if (FFaceParaCima && FMonte)
        for (int i = FMonte->IndexOf(this); i >= 0 && i < FMonte->Count(); ++i)
            FMonte->Cartas(i)->Invalidate();
}

void TCarta::AtualizarCursor()
{
    if (Parent())
        Parent()->UpdateCursor();
}
