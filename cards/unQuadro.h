#pragma once
// The draggable box that cards are made of: a graphic control with its own pen and
// brush (TKovGraphic), and a box that a press inside its shape grabs and the mouse drags
// across its parent (TQuadro).

#include "Control.h"
#include "Graphics.h"

#include <QString>
#include <memory>
#include <vector>

class TConector;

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
    TPoint ParaPai(TPoint P) const { return {P.X + Left(), P.Y + Top()}; }

private:
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
};

class TQuadro : public TKovGraphic {
public:
    explicit TQuadro(TComponent* AOwner);

    TPoint Centro() const { return {Width() / 2, Height() / 2}; }
    bool Fixo() const { return FFixo; }
    void SetFixo(bool Value) { FFixo = Value; }
    TObject* Data() const { return FData; }
    void SetData(TObject* Value) { FData = Value; }
    const QString& Text() const { return FText; }
    bool ShowText() const { return FShowText; }
    bool Dependente() const { return FDependente; }
    const TNotifyEvent& AfterMove() const { return FAfterMove; }
    const TNotifyEvent& OnMove() const { return FOnMove; }
    void SetAfterMove(TNotifyEvent Value) { FAfterMove = std::move(Value); }
    void SetOnMove(TNotifyEvent Value) { FOnMove = std::move(Value); }
    bool Arrastando() const { return FArrastando; }

    // Whether P, in the box's own coordinates, lies inside the box's shape.
    virtual bool PontoDentro(TPoint P) = 0;

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;

protected:
    void SetShowTextField(bool Value) { FShowText = Value; }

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
