#pragma once
// The draggable box that cards are made of: a graphic control with its own pen and
// brush (TKovGraphic), and a box that a press inside its shape grabs and the mouse drags
// across its parent (TQuadro). A box may also carry a text and connectors to other boxes
// (Conector.h); the card game uses neither.

#include "Control.h"
#include "Graphics.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TConector;

// C++ has no class references: a component class is passed as the function that makes an
// instance of it with a given owner. ClasseDe<T>() gives the one for T.
using TComponentClass = std::function<TComponent*(TComponent* AOwner)>;

template <class T> TComponentClass ClasseDe()
{
    return [](TComponent* AOwner) -> TComponent* { return new T(AOwner); };
}

// DefautDraw arrives True; a handler that clears it takes over the whole painting.
using TDrawEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool& DefautDraw)>;

class TKovGraphic : public TGraphicControl {
public:
    explicit TKovGraphic(TComponent* AOwner);
    ~TKovGraphic() override;

    TBrush* Brush() const { return FBrush.get(); }
    TPen* Pen() const { return FPen.get(); }
    // Copies the settings of Value into the control's own object.
    void SetBrush(const TBrush* Value);
    void SetPen(const TPen* Value);
    TPoint ParaPai(TPoint P) const { return { P.X + Left(), P.Y + Top() }; }

private:
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
};

class TQuadro : public TKovGraphic {
public:
    explicit TQuadro(TComponent* AOwner);
    // Frees the connectors still in the list; each one leaves its other box's list too.
    ~TQuadro() override;

    TPoint Centro() const { return { Width() / 2, Height() / 2 }; }
    bool Fixo() const { return FFixo; }
    void SetFixo(bool Value) { FFixo = Value; }
    TObject* Data() const { return FData; }
    void SetData(TObject* Value) { FData = Value; }
    const QString& Text() const { return FText; }
    bool ShowText() const { return FShowText; }
    bool Dependente() const { return FDependente; }
    void SetText(const QString& Value);
    void SetShowText(bool Value);
    // Stored for users of the box; nothing reads it.
    void SetDependente(bool Value);
    const TNotifyEvent& AfterMove() const { return FAfterMove; }
    const TNotifyEvent& OnMove() const { return FOnMove; }
    void SetAfterMove(TNotifyEvent Value) { FAfterMove = std::move(Value); }
    void SetOnMove(TNotifyEvent Value) { FOnMove = std::move(Value); }
    bool Arrastando() const { return FArrastando; }

    // Whether P, in the box's own coordinates, lies inside the box's shape.
    virtual bool PontoDentro(TPoint P) = 0;
    // Not called by the box's own painting: a descendant that shows its text calls it.
    virtual void DesenharTexto();
    // Nothing in the game calls it; it is offered to users who build boxes at run time.
    virtual TComponent* CriarComponente(const TComponentClass& Classe, TComponent* AOwner);

    int ConectorCount() const { return static_cast<int>(FConectores.size()); }
    // No range check: callers pass 0 .. ConectorCount() - 1.
    TConector* GetConector(int I) const { return FConectores[static_cast<std::size_t>(I)]; }
    TConector* Conectores(int I) const { return GetConector(I); }
    // A nil C removes the entry; the replaced connector is not told.
    void SetConector(int I, TConector* C);
    // P is in the box's own coordinates and must lie inside its shape.
    void AddConector(TConector* C, TPoint P);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Where the ray from the box's centre towards T leaves its shape, both in the parent's
    // coordinates. Ends only for a bounded shape.
    TPoint PontoBorda(TPoint T);

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;

private:
    TPoint FPontoClique;
    bool FArrastando = false;
    std::vector<TConector*> FConectores;
    QString FText;
    bool FShowText = true;
    bool FDuploClique = false;
    bool FDependente = false;
    bool FFixo = false;
    TObject* FData = nullptr;
    TNotifyEvent FAfterMove;
    TNotifyEvent FOnMove;
};
