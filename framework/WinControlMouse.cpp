// Mouse dispatch: presses, moves and releases sent to the control under the pointer, the
// capture that keeps a gesture with the control it began on, and the cursor shown.

#include "WinControl.h"

#include "Application.h"

TControl* TWinControl::Target() const
{
    if (FCapture)
        return FCapture;
    return FPointerInside ? ControlAtPos(FPointer) : nullptr;
}

void TWinControl::ControlCursorChanged(TControl* control)
{
    if (FCapture && FCapture != control)
        return;
    if (Target() == control)
        RefreshCursor();
}

void TWinControl::RefreshCursor()
{
    if (FCaptureSelf)
        return;
    TControl* target = Target();
    const TCursor wanted = target ? target->Cursor() : crDefault;
    if (wanted != FShownCursor) {
        FShownCursor = wanted;
        ApplyCursor(wanted);
    }
}

void TWinControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (FOnMouseDown)
        FOnMouseDown(this, button, shift, x, y);
}

void TWinControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (FOnMouseUp)
        FOnMouseUp(this, button, shift, x, y);
}

namespace {
unsigned ButtonBit(TMouseButton b)
{
    switch (b) {
    case TMouseButton::mbLeft: return ssLeft;
    case TMouseButton::mbRight: return ssRight;
    case TMouseButton::mbMiddle: return ssMiddle;
    }
    return 0;
}
} // namespace

void TWinControl::DispatchPress(TMouseButton button, TShiftState shift, TPoint p, bool doubleClick)
{
    FPointer = p;
    FPointerInside = ClientRect().Contains(p);
    const unsigned bit = ButtonBit(button);
    if (FButtonsDown) {
        // The release of the button that holds the mouse got lost (the window system gave it
        // to someone else): end that gesture first, where the pointer is now.
        if (!(shift & FButtonsDown))
            DispatchRelease(FCaptureButton, shift, p);
        // Another button pressed in the middle of a gesture belongs to that gesture: a second
        // press would restart a drag from wherever the control has been dragged to.
        else
            return;
    }
    FButtonsDown = bit;
    FCaptureButton = button;
    FCapture = ControlAtPos(p);
    FCaptureSelf = FCapture == nullptr;
    // Only the left button clicks, and only a single press does.
    const bool dbl = doubleClick && button == TMouseButton::mbLeft;
    FClickPending = button == TMouseButton::mbLeft && !dbl;
    TControl* target = FCapture;
    if (!target) {
        Guarded([&] { MouseDown(button, shift | (dbl ? ssDouble : 0u), p.X, p.Y); });
        return;
    }
    const std::weak_ptr<void> alive = target->LifeToken();
    const TPoint local { p.X - target->Left(), p.Y - target->Top() };
    if (dbl) {
        Guarded([&] { target->DblClick(); });
        if (alive.expired())
            return;
        Guarded([&] { target->MouseDown(button, shift | ssDouble, local.X, local.Y); });
    } else {
        Guarded([&] { target->MouseDown(button, shift, local.X, local.Y); });
    }
}

void TWinControl::DispatchMove(TShiftState shift, TPoint p)
{
    // While a button is down the pointer is followed outside the window too, so a repeat of
    // the last point is a zero-distance move there as well; without a button, a point
    // outside means the pointer left and came back, which is news.
    const bool same = (FPointerInside || FButtonsDown != 0) && p == FPointer;
    FPointer = p;
    FPointerInside = ClientRect().Contains(p);
    if (same)
        return;
    if (FButtonsDown && !(shift & FButtonsDown)) {
        DispatchRelease(FCaptureButton, shift, p); // its release never reached us
        return;
    }
    if (FCaptureSelf)
        return;
    TControl* target = Target();
    if (!target) {
        RefreshCursor();
        return;
    }
    const std::weak_ptr<void> alive = target->LifeToken();
    Guarded([&] { target->MouseMove(shift, p.X - target->Left(), p.Y - target->Top()); });
    if (!FCapture && !alive.expired())
        RefreshCursor();
}

void TWinControl::DispatchRelease(TMouseButton button, TShiftState shift, TPoint p)
{
    FPointer = p;
    FPointerInside = ClientRect().Contains(p);
    // Only the button that started the gesture ends it; a release whose press went
    // elsewhere (a dialog, another window, a second button) is dropped.
    if (!FButtonsDown || button != FCaptureButton)
        return;
    FButtonsDown = 0;
    TControl* target = FCapture;
    const bool self = FCaptureSelf;
    FCapture = nullptr;
    FCaptureSelf = false;
    const bool click = FClickPending;
    FClickPending = false;
    if (target) {
        const std::weak_ptr<void> alive = target->LifeToken();
        const TPoint local { p.X - target->Left(), p.Y - target->Top() };
        if (click && target->ClientRect().Contains(local))
            Guarded([&] { target->Click(); });
        if (!alive.expired())
            Guarded([&] { target->MouseUp(button, shift, local.X, local.Y); });
    } else if (self) {
        Guarded([&] { MouseUp(button, shift, p.X, p.Y); });
    }
    RefreshCursor();
    AfterRelease(button, p);
}

void TWinControl::DispatchLeave()
{
    FPointerInside = false;
    if (!FCapture)
        RefreshCursor();
}
