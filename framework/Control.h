#pragma once
// Lightweight controls: plain objects painted by their parent window into its back buffer.
// Input reaches them through the window's dispatcher (WinControl.h), in this order:
// press captures, moves follow the capture, a release of the left button after a single
// press inside the control gives Click before MouseUp, a double click gives DblClick and
// then MouseDown with ssDouble.

#include "Accessible.h"
#include "Canvas.h"
#include "Component.h"

#include <memory>

class TWinControl;

class TControl : public TComponent, public TAccessible {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return { 0, 0, FWidth, FHeight }; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    TCursor Cursor() const { return FCursor; }
    // Shown at once when the pointer is over the control and no other control holds the mouse.
    void SetCursor(TCursor v);

    void BringToFront();
    void Invalidate();
    // Draws straight onto what the window shows, at the control's place and clipped to it.
    TCanvas* Canvas();

    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnMouseDown(TMouseEvent e) { FOnMouseDown = std::move(e); }
    void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove = std::move(e); }
    void SetOnMouseUp(TMouseEvent e) { FOnMouseUp = std::move(e); }
    void SetOnClick(TNotifyEvent e) { FOnClick = std::move(e); }
    void SetOnDblClick(TNotifyEvent e) { FOnDblClick = std::move(e); }

    TRect AccessibleBounds() const override { return BoundsRect(); }
    bool AccessibleVisible() const override { return Visible(); }

    // Lets the dispatcher notice that a handler freed the control it is talking to.
    std::weak_ptr<void> LifeToken() const { return FAlive; }

    // Called by the window in z-order with Canvas() set up for painting.
    virtual void Paint() { }
    // Whether Paint sets every pixel of the bounds: what lies under the control is then
    // not drawn at all (a pile of cards is mostly hidden cards).
    virtual bool Opaque() const { return false; }
    // The overridable mouse handlers; the base versions fire the matching events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

private:
    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    TCursor FCursor = crDefault;
    std::unique_ptr<TCanvas> FCanvas;
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
    TNotifyEvent FOnClick, FOnDblClick;
};

// The base of controls without a window of their own.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};
