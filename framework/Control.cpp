/*
 * Holds a control's place and state and reports changes to its parent window, which does the
 * repainting and the cursor handling. Without a parent, changes are only stored. Drawing through
 * Canvas() goes straight into the parent's back buffer, and the parent is told to show it unless
 * it is in the middle of painting.
 */
#include "Control.h"

#include "WinControl.h"

#include <QImage>

class TControlCanvas final : public TCanvas {
public:
    explicit TControlCanvas(TControl& owner)
        : FOwner(owner)
    {
    }
    TCanvasSurface Surface() override
    {
        TWinControl* parent = FOwner.Parent();
        if (!parent)
            return {};
        // Outside painting the whole client area is open. During it, the control being painted
        // gets its own part, and any other control that draws gets the window's paint clip.
        const TRect area = !parent->FPainting     ? parent->ClientRect()
            : parent->FPaintingControl == &FOwner ? parent->FPaintingPart
                                                  : parent->FPaintClip;
        return { const_cast<QImage*>(&parent->BackBuffer()), { FOwner.Left(), FOwner.Top() },
            FOwner.BoundsRect().Intersected(area), parent->BufferRatio() };
    }

protected:
    void Drawn(const TRect& rect) override
    {
        if (TWinControl* parent = FOwner.Parent(); parent && !parent->FPainting)
            parent->ShowDrawn(rect);
    }

private:
    TControl& FOwner;
};

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
}

TControl::~TControl()
{
    // Expires the life tokens before the parent is called, so they already read as dead during the
    // removal.
    FAlive.reset();
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    if (FParent)
        FParent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    // The parent needs the old bounds as well, as the fields hold only the new ones by then.
    const TRect before = BoundsRect();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FParent)
        FParent->ControlMoved(this, before);
}

void TControl::SetVisible(bool v)
{
    if (v == FVisible)
        return;
    FVisible = v;
    // Not done through Invalidate(), which skips hidden controls: hiding one must also redraw the
    // area it leaves.
    if (FParent)
        FParent->InvalidateRect(BoundsRect());
}

void TControl::SetCursor(TCursor v)
{
    if (v == FCursor)
        return;
    FCursor = v;
    if (FParent)
        FParent->ControlCursorChanged(this);
}

void TControl::BringToFront()
{
    if (FParent)
        FParent->ControlToFront(this);
}

void TControl::Invalidate()
{
    if (FParent && FVisible)
        FParent->InvalidateRect(BoundsRect());
}

TCanvas* TControl::Canvas()
{
    // Made on first use and then kept, so pen, brush and font settings last between calls.
    if (!FCanvas)
        FCanvas = std::make_unique<TControlCanvas>(*this);
    return FCanvas.get();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (FOnMouseDown)
        FOnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (FOnMouseMove)
        FOnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (FOnMouseUp)
        FOnMouseUp(this, button, shift, x, y);
}

void TControl::Click()
{
    if (FOnClick)
        FOnClick(this);
}

void TControl::DblClick()
{
    if (FOnDblClick)
        FOnDblClick(this);
}
