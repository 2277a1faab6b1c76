#pragma once
// A playing card: a draggable box with suit and rank, a face turned up or down, the pile
// that holds it, hand cursors that follow the mouse, and painting from the card images.

#include "ArteCarta.h"
#include "IdentidadeCarta.h"
#include "unQuadro.h"

#include <cstdint>

class TBitmap;
class TMonte;

using TAuthorizationEvent = std::function<void(TObject* Sender, bool& Allowed)>;

// Shared by every card; loaded by CarregarImagensCartas before any card paints, each with
// its picture at twice the size for displays above ratio 1. Each card's picture is decoded
// the first time one is drawn, so loading costs next to nothing.
extern TBitmap* BmpCartas; // 13 x 4 faces, rows by suit, columns ace to king
extern TBitmap* BmpCuringa; // the joker
extern TBitmap* BmpVerso; // the back
void CarregarImagensCartas();
void LiberarImagensCartas();
// A card's picture, without its border, over Destino of C (any size: scaled when it is
// not 86 x 120): the back when face down, the joker for rank 0, else the face. Decodes
// that one picture only; for whatever draws cards besides the table.
void DesenharImagemCarta(TCanvas* C, const TRect& Destino, TNaipe Naipe, int Ordem, bool FaceParaCima);

class TCarta : public TQuadro {
public:
    explicit TCarta(TComponent* AOwner);

    TNaipe Naipe() const { return FNaipe; }
    void SetNaipe(TNaipe Value) { FNaipe = Value; }
    int Ordem() const { return FOrdem; }
    // Which card this is, for the rules: a joker's suit is none.
    regras::TCartaId Identidade() const
    {
        return { FOrdem, FOrdem == regras::OrdemCuringa ? npPaus : FNaipe };
    }
    // Raises "Ordem inválida (não 0..13)" outside 0..13.
    void SetOrdem(int Value);
    // "C" for the joker, "A", "2".."10", "J", "Q", "K".
    QString Valor() const;
    // The rank text of a rank 0..13.
    static QString ValorDaOrdem(int Ordem);
    // Raises "Valor de carta inválido" for a text that names no rank.
    void SetValor(const QString& Value);
    bool DesenharBorda() const { return FDesenharBorda; }
    void SetDesenharBorda(bool Value) { FDesenharBorda = Value; }
    bool CantosArredondatos() const { return FCantosArredondatos; }
    void SetCantosArredondatos(bool Value) { FCantosArredondatos = Value; }
    bool FaceParaCima() const { return FFaceParaCima; }
    void SetFaceParaCima(bool Value);
    TMonte* Monte() const { return FMonte; }
    void SetMonte(TMonte* Value);

    const TDrawEvent& OnCustomDraw() const { return FOnCustomDraw; }
    void SetOnCustomDraw(TDrawEvent Value) { FOnCustomDraw = std::move(Value); }
    const TAuthorizationEvent& BeforeTurnFace() const { return FBeforeTurnFace; }
    void SetBeforeTurnFace(TAuthorizationEvent Value) { FBeforeTurnFace = std::move(Value); }
    const TNotifyEvent& AfterTurnFace() const { return FAfterTurnFace; }
    void SetAfterTurnFace(TNotifyEvent Value) { FAfterTurnFace = std::move(Value); }

    // For a screen reader (NomesCartas.h); the keyboard's attention rests on face-up cards only.
    QString AccessibleName() const override;
    bool AccessibleFocusable() const override { return FFaceParaCima; }

    // Far edges included: (86, 120) is inside.
    bool PontoDentro(TPoint P) override;
    void Paint() override;
    // The picture covers the card and the cut corners take the table's colour; a drawing
    // of the program's own may leave pixels as they were.
    bool Opaque() const override { return !FOnCustomDraw; }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Click() override;

protected:
    virtual void DoBeforeTurnFace(bool& Allowed);
    virtual void DoAfterTurnFace();

private:
    void AtualizarCursor();

    TNaipe FNaipe = npPaus;
    int FOrdem = 0;
    TDrawEvent FOnCustomDraw;
    bool FCantosArredondatos = true;
    bool FDesenharBorda = true;
    bool FFaceParaCima = false;
    TAuthorizationEvent FBeforeTurnFace;
    bool FMovido = false;
    TNotifyEvent FAfterTurnFace;
    TMonte* FMonte = nullptr;
};
