#include "unQuadro.h"

#include <algorithm>

TKovGraphic::TKovGraphic(TComponent* AOwner)
    : TGraphicControl(AOwner), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>())
{
    FPen->OnChange = [this](TObject*) { Invalidate(); };
    FBrush->OnChange = [this](TObject*) { Invalidate(); };
}

TKovGraphic::~TKovGraphic() = default;

void TKovGraphic::SetBrush(const TBrush* Value)
{
    if (!Value || Value == FBrush.get())
        return;
    FBrush->Assign(*Value);
    Invalidate();
}

void TKovGraphic::SetPen(const TPen* Value)
{
    if (!Value || Value == FPen.get())
        return;
    FPen->Assign(*Value);
    Invalidate();
}

TQuadro::TQuadro(TComponent* AOwner) : TKovGraphic(AOwner)
{
    SetBounds(Left(), Top(), 65, 65);
}

void TQuadro::Paint()
{
    // Connectors are drawn here; a box without any, like every card, paints nothing.
}

void TQuadro::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TKovGraphic::MouseDown(Button, Shift, X, Y);
    // The OnMouseDown handler above may still change Fixo.
    FPontoClique = {X, Y};
    FArrastando = PontoDentro(FPontoClique) && !FDuploClique && !FFixo;
    FDuploClique = false;
}

void TQuadro::MouseMove(TShiftState Shift, int X, int Y)
{
    TKovGraphic::MouseMove(Shift, X, Y);
    if (!FArrastando)
        return;
    // The grab point stays under the pointer, but never past the parent's top or left.
    const int NovoLeft = std::max(0, X - FPontoClique.X + Left());
    const int NovoTop = std::max(0, Y - FPontoClique.Y + Top());
    SetLeft(NovoLeft);
    SetTop(NovoTop);
    if (FOnMove)
        FOnMove(this);
}

void TQuadro::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TKovGraphic::MouseUp(Button, Shift, X, Y);
    // Fires after every press that started a drag, moved or not. The flag is cleared
    // first so that a handler that frees the box leaves nothing to write afterwards.
    const bool Arrastou = FArrastando;
    FArrastando = false;
    if (Arrastou && FAfterMove)
        FAfterMove(this);
}

void TQuadro::DblClick()
{
    TKovGraphic::DblClick();
    // The press that belongs to the double click must not start a drag.
    FDuploClique = true;
}
