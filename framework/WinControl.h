#pragma once
// A window that holds lightweight controls. It keeps a back buffer that is exactly what the
// window shows: painting composes the table colour and the controls, in z-order, into the
// buffer over the invalidated area only, and the window then shows the buffer. Drawing on
// the window's canvas outside painting goes into the same buffer and is shown at once.
// The buffer holds device pixels (the client size times the buffer's ratio); everything
// else here, controls, invalidation and mouse positions, is in table pixels.

#include "Control.h"

#include <memory>
#include <vector>

class QImage;
struct TWinControlPrivate;

class TWinControl : public TComponent {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Index 0 is the bottom of the z-order.
    TControl* Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }
    // The topmost visible control whose bounds hold p (client coordinates).
    TControl* ControlAtPos(TPoint p) const;

    TBrush* Brush() { return &FBrush; }
    TColor Color() const { return FBrush.Color(); }
    void SetColor(TColor color) { FBrush.SetColor(color); }
    TCanvas* Canvas();

    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    TRect ClientRect() const { return { 0, 0, FClientWidth, FClientHeight }; }
    virtual void SetClientSize(int width, int height);

    void InvalidateRect(const TRect& rect);
    void Invalidate() { InvalidateRect(ClientRect()); }
    // Composes every invalidated area into the back buffer now (what a paint would do).
    void Update();
    // Device pixels: ClientWidth() x BufferRatio() wide, carrying that ratio.
    const QImage& BackBuffer() const;
    // A window's first frame: while the back buffer has never been composed, composes the
    // whole client area straight into `target` (the window system's image of the window,
    // of the buffer's size and format) and leaves the buffer to be made when first needed.
    // Returns false, having done nothing, otherwise.
    bool ComposeFirstFrameInto(QImage& target);
    double BufferRatio() const { return FRatio; }
    bool Painting() const { return FPainting; }

    // Marks drawn over the controls, in whole device pixels so they stay sharp at any
    // scale: a frame around `rect`, in bands of black, white and blue so that it shows on
    // every table colour (where the keyboard is), and a blue tint over each of `rects`
    // (what the keyboard holds).
    // An empty rectangle, or no rectangles, draws nothing.
    const TRect& FocusFrame() const { return FFocusFrame; }
    void SetFocusFrame(const TRect& rect);
    const std::vector<TRect>& Highlights() const { return FHighlights; }
    void SetHighlights(std::vector<TRect> rects);
    // A hint's marks, inside each of `rects` (HintMarks.h): unlike the frame, and seen
    // with it when both take the same cards.
    const std::vector<TRect>& HintMarks() const { return FHintMarks; }
    void SetHintMarks(std::vector<TRect> rects);
    // The table pixels that the frame around `rect` covers at the buffer's ratio.
    TRect FocusFrameBounds(const TRect& rect) const;
    // A mouse button is down and its gesture is not over.
    bool MouseHeld() const { return FButtonsDown != 0; }

    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseDown(TMouseEvent e) { FOnMouseDown = std::move(e); }
    void SetOnMouseUp(TMouseEvent e) { FOnMouseUp = std::move(e); }

    // Input as the window system reports it, in client coordinates. A double click arrives
    // as a press with doubleClick set; repeated moves to the same point are dropped.
    void DispatchPress(TMouseButton button, TShiftState shift, TPoint p, bool doubleClick);
    void DispatchMove(TShiftState shift, TPoint p);
    void DispatchRelease(TMouseButton button, TShiftState shift, TPoint p);
    void DispatchLeave();
    TControl* CaptureControl() const { return FCapture; }
    // Shows at once the cursor of whatever control lies under the pointer (or holds the
    // mouse), instead of waiting for the next mouse move.
    void UpdateCursor() { RefreshCursor(); }
    TCursor ShownCursor() const { return FShownCursor; }

protected:
    // Shows `rect` of the back buffer at once, outside the normal paint cycle.
    virtual void FlushRect(const TRect& rect) { (void)rect; }
    // Asks for a paint of `rect` at the next opportunity.
    virtual void RequestPaint(const TRect& rect) { (void)rect; }
    virtual void ApplyCursor(TCursor cursor) { (void)cursor; }
    // After a release has been dispatched (the popup menu opens here).
    virtual void AfterRelease(TMouseButton button, TPoint p)
    {
        (void)button;
        (void)p;
    }
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Composes the invalidated part of `rect`; the window system then shows `rect`.
    void PaintRect(const TRect& rect);
    void ResizeBackBuffer(int width, int height);
    // A new ratio rebuilds the buffer and recomposes it all; the controls are left alone.
    void SetBufferRatio(double ratio);
    // The areas invalidated and not yet composed.
    std::vector<TRect> DirtyRects() const;

private:
    friend class TControl;
    friend class TControlCanvas;
    friend class TWindowCanvas;

    // The controls in z-order and the compositor (WinControl.cpp).
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ControlMoved(TControl* control, const TRect& before);
    void ControlToFront(TControl* control);
    void ShowDrawn(const TRect& rect);
    void Compose(const TRect& rect);
    // What of `part` of the control at `index` no opaque control above it hides.
    TRect UncoveredPart(std::size_t index, TRect part) const;
    void RebuildBackBuffer();
    // A buffer not made yet is filled and composed now, before anything reads or draws on it.
    void MakeBackBuffer();
    void ComposeDirty();

    std::vector<TControl*> FControls;
    TBrush FBrush;
    int FClientWidth = 0, FClientHeight = 0;
    double FRatio = 1.0;
    std::unique_ptr<TWinControlPrivate> d;
    std::unique_ptr<TCanvas> FCanvas;
    bool FPainting = false;
    bool FFlushing = false;
    TRect FPaintClip;
    // The control being painted and what of it shows: its own canvas draws there alone,
    // while anything else drawn meanwhile keeps the whole area.
    const TControl* FPaintingControl = nullptr;
    TRect FPaintingPart;

    // The focus and highlight marks (WinControlMarks.cpp).
    void PaintMarks(const TRect& deviceClip);
    // Repaints where the old marks were and where the new ones are.
    void ReplaceMarks(std::vector<TRect>& marks, std::vector<TRect> rects);

    TRect FFocusFrame;
    std::vector<TRect> FHighlights;
    std::vector<TRect> FHintMarks;

    // Mouse dispatch, capture and cursor (WinControlMouse.cpp).
    void ControlCursorChanged(TControl* control);
    void RefreshCursor();
    TControl* Target() const;

    TControl* FCapture = nullptr;
    bool FCaptureSelf = false; // the window itself holds the mouse (press over no control)
    unsigned FButtonsDown = 0; // the one button of the gesture in progress, as a shift bit
    TMouseButton FCaptureButton = TMouseButton::mbLeft;
    bool FClickPending = false;
    TPoint FPointer { -1, -1 };
    bool FPointerInside = false;
    TCursor FShownCursor = crDefault;
    TMouseEvent FOnMouseDown, FOnMouseUp;
};
