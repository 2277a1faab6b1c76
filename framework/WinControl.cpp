#include "WinControl.h"

#include "Application.h"
#include "HintMarks.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cmath>

struct TWinControlPrivate {
    QImage Buffer;
    QRegion Dirty;
    // Allocated, but no pixel written: see RebuildBackBuffer.
    bool Unmade = false;
};

namespace {
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

TRect Grown(const TRect& r, int by) { return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

// The frame's unit: one table pixel's worth of whole device pixels. Outward from the
// framed rectangle: a gap of one unit, then black, white, selection blue (two units),
// white and black, so that some band stands out on any table colour.
int FrameUnit(double ratio) { return std::max(1, static_cast<int>(std::floor(ratio + 0.5))); }
constexpr int kFrameUnits = 7;
// Picked cards get the same blue over them, at this weight out of 256.
constexpr QRgb kHighlight = 0x3584E4;
constexpr int kHighlightWeight = 100;

void FillDevice(QImage& image, const TRect& rect, const TRect& clip, QRgb colour)
{
    FillPixels(image, rect.Intersected(clip), 0xFF000000u | colour);
}

// The band between `inner` grown by `from` and by `to` device pixels.
void FillRing(QImage& image, const TRect& inner, int from, int to, const TRect& clip, QRgb colour)
{
    const TRect in = Grown(inner, from), out = Grown(inner, to);
    FillDevice(image, {out.Left, out.Top, out.Right, in.Top}, clip, colour);
    FillDevice(image, {out.Left, in.Bottom, out.Right, out.Bottom}, clip, colour);
    FillDevice(image, {out.Left, in.Top, in.Left, in.Bottom}, clip, colour);
    FillDevice(image, {in.Right, in.Top, out.Right, in.Bottom}, clip, colour);
}

void Tint(QImage& image, const TRect& rect, const TRect& clip)
{
    const TRect r = rect.Intersected(clip);
    const int w = kHighlightWeight;
    auto mix = [w](QRgb p, QRgb c, int shift) {
        const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((c >> shift) & 0xFF);
        return static_cast<QRgb>((a * (256 - w) + b * w) >> 8) << shift;
    };
    for (int y = r.Top; y < r.Bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.Left; x < r.Right; ++x)
            line[x] = 0xFF000000u | mix(line[x], kHighlight, 16) | mix(line[x], kHighlight, 8) |
                      mix(line[x], kHighlight, 0);
    }
}
} // namespace

class TWindowCanvas final : public TCanvas {
public:
    explicit TWindowCanvas(TWinControl& owner) : FOwner(owner) {}
    TCanvasSurface Surface() override
    {
        FOwner.MakeBackBuffer();
        return {&FOwner.d->Buffer, {0, 0}, FOwner.FPainting ? FOwner.FPaintClip : FOwner.ClientRect(),
                FOwner.FRatio};
    }

protected:
    void Drawn(const TRect& rect) override
    {
        if (!FOwner.FPainting)
            FOwner.ShowDrawn(rect);
    }

private:
    TWinControl& FOwner;
};

TWinControl::TWinControl(TComponent* owner) : TComponent(owner), d(std::make_unique<TWinControlPrivate>())
{
    FBrush.OnChange = [this](TObject*) { Invalidate(); };
}

TWinControl::~TWinControl()
{
    // Controls still parented here go with the window, topmost first.
    while (!FControls.empty())
        delete FControls.back();
}

TControl* TWinControl::ControlAtPos(TPoint p) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if ((*it)->Visible() && (*it)->BoundsRect().Contains(p))
            return *it;
    return nullptr;
}

TCanvas* TWinControl::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TWindowCanvas>(*this);
    return FCanvas.get();
}

void TWinControl::SetClientSize(int width, int height) { ResizeBackBuffer(width, height); }

void TWinControl::ResizeBackBuffer(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FClientWidth && height == FClientHeight && !d->Buffer.isNull())
        return;
    FClientWidth = width;
    FClientHeight = height;
    RebuildBackBuffer();
}

void TWinControl::SetBufferRatio(double ratio)
{
    if (ratio <= 0 || ratio == FRatio)
        return;
    FRatio = ratio;
    RebuildBackBuffer();
}

void TWinControl::RebuildBackBuffer()
{
    QImage buffer(std::max(DeviceSize(FClientWidth, FRatio), 1), std::max(DeviceSize(FClientHeight, FRatio), 1),
                  QImage::Format_RGB32);
    if (FRatio != 1.0)
        buffer.setDevicePixelRatio(FRatio);
    d->Buffer = std::move(buffer);
    // Its pixels are written when first needed. A window's first frame goes straight into
    // the window system's image instead: every page of a new buffer written before it
    // would cost that frame a millisecond (and as much again to copy it out).
    d->Unmade = true;
    d->Dirty = QRegion(0, 0, FClientWidth, FClientHeight);
    RequestPaint(ClientRect());
}

void TWinControl::MakeBackBuffer()
{
    // Not while composing: the image being composed then is the one to draw on.
    if (!d->Unmade || FPainting)
        return;
    d->Unmade = false;
    d->Buffer.fill(0xFF000000u | Color());
    ComposeDirty();
}

const QImage& TWinControl::BackBuffer() const
{
    // What the window shows, whenever it is asked for: making it changes nothing visible.
    const_cast<TWinControl*>(this)->MakeBackBuffer();
    return d->Buffer;
}

bool TWinControl::ComposeFirstFrameInto(QImage& target)
{
    // An image with an alpha channel takes the same pixels: every one composed is opaque.
    const bool sameLayout = target.format() == d->Buffer.format()
        || (d->Buffer.format() == QImage::Format_RGB32 && target.format() == QImage::Format_ARGB32_Premultiplied);
    if (!d->Unmade || FPainting || target.size() != d->Buffer.size() || !sameLayout)
        return false;
    // Borrowed for the composition: every canvas draws on the buffer's image.
    QImage view(target.bits(), target.width(), target.height(), target.bytesPerLine(), target.format());
    view.setDevicePixelRatio(d->Buffer.devicePixelRatio());
    d->Buffer.swap(view);
    Compose(ClientRect());
    d->Buffer.swap(view);
    return true;
}

void TWinControl::InvalidateRect(const TRect& rect)
{
    const TRect r = rect.Intersected(ClientRect());
    if (r.IsEmpty())
        return;
    d->Dirty += ToQRect(r);
    RequestPaint(r);
}

void TWinControl::Update()
{
    MakeBackBuffer();
    ComposeDirty();
}

void TWinControl::ComposeDirty()
{
    // Taken before composing: a paint handler may invalidate again, and that must wait.
    const QRegion dirty = d->Dirty;
    d->Dirty = QRegion();
    for (const QRect& r : dirty)
        Compose(FromQRect(r));
}

void TWinControl::PaintRect(const TRect& rect)
{
    if (FFlushing)
        return; // showing frames drawn outside painting: the buffer is already right
    MakeBackBuffer();
    const QRegion todo = d->Dirty.intersected(ToQRect(rect));
    d->Dirty -= todo;
    for (const QRect& r : todo)
        Compose(FromQRect(r));
}

std::vector<TRect> TWinControl::DirtyRects() const
{
    std::vector<TRect> rects;
    for (const QRect& r : d->Dirty)
        rects.push_back(FromQRect(r));
    return rects;
}

void TWinControl::Compose(const TRect& rect)
{
    const TRect area = rect.Intersected(ClientRect());
    if (area.IsEmpty())
        return;
    FPainting = true;
    FPaintClip = area;
    const QRgb table = 0xFF000000u | Color();
    const TRect device = DeviceRect(area, FRatio);
    FillPixels(d->Buffer, device, table);
    // By index: a paint handler that frees or adds controls must not upset the walk.
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        TControl* c = FControls[i];
        if (!c->Visible())
            continue;
        FPaintingPart = UncoveredPart(i, c->BoundsRect().Intersected(area));
        if (FPaintingPart.IsEmpty())
            continue;
        FPaintingControl = c;
        Guarded([c] { c->Paint(); });
    }
    FPaintingControl = nullptr;
    FPainting = false;
    PaintMarks(device);
}

TRect TWinControl::UncoveredPart(std::size_t index, TRect part) const
{
    // Trimmed only where an opaque control above spans the whole part: a side that stays
    // in view keeps the part a rectangle, which is all the canvas clips to.
    for (std::size_t j = index + 1; j < FControls.size() && !part.IsEmpty(); ++j) {
        const TControl* above = FControls[j];
        if (!above->Visible() || !above->Opaque())
            continue;
        const TRect r = above->BoundsRect();
        if (r.Left <= part.Left && r.Right >= part.Right) {
            if (r.Top <= part.Top && r.Bottom > part.Top)
                part.Top = std::min(r.Bottom, part.Bottom);
            else if (r.Bottom >= part.Bottom && r.Top < part.Bottom)
                part.Bottom = std::max(r.Top, part.Top);
        } else if (r.Top <= part.Top && r.Bottom >= part.Bottom) {
            if (r.Left <= part.Left && r.Right > part.Left)
                part.Left = std::min(r.Right, part.Right);
            else if (r.Right >= part.Right && r.Left < part.Right)
                part.Right = std::max(r.Left, part.Left);
        }
    }
    return part;
}

void TWinControl::PaintMarks(const TRect& deviceClip)
{
    QImage& image = d->Buffer;
    const TRect clip = deviceClip.Intersected({0, 0, image.width(), image.height()});
    for (const TRect& r : FHighlights)
        Tint(image, DeviceRect(r, FRatio), clip);
    for (const TRect& r : FHintMarks)
        PaintHintMark(image, DeviceRect(r, FRatio), FrameUnit(FRatio), clip);
    if (FFocusFrame.IsEmpty())
        return;
    const TRect framed = DeviceRect(FFocusFrame, FRatio);
    const int u = FrameUnit(FRatio);
    FillRing(image, framed, u, 2 * u, clip, 0x000000);
    FillRing(image, framed, 2 * u, 3 * u, clip, 0xFFFFFF);
    FillRing(image, framed, 3 * u, 5 * u, clip, kHighlight);
    FillRing(image, framed, 5 * u, 6 * u, clip, 0xFFFFFF);
    FillRing(image, framed, 6 * u, 7 * u, clip, 0x000000);
}

TRect TWinControl::FocusFrameBounds(const TRect& rect) const
{
    if (rect.IsEmpty())
        return {};
    const int reach = static_cast<int>(std::ceil(kFrameUnits * FrameUnit(FRatio) / FRatio)) + 1;
    return Grown(rect, reach);
}

void TWinControl::SetFocusFrame(const TRect& rect)
{
    if (rect == FFocusFrame)
        return;
    InvalidateRect(FocusFrameBounds(FFocusFrame));
    FFocusFrame = rect;
    InvalidateRect(FocusFrameBounds(FFocusFrame));
}

void TWinControl::SetHighlights(std::vector<TRect> rects)
{
    if (rects == FHighlights)
        return;
    for (const TRect& r : FHighlights)
        InvalidateRect(r);
    FHighlights = std::move(rects);
    for (const TRect& r : FHighlights)
        InvalidateRect(r);
}

void TWinControl::ShowDrawn(const TRect& rect)
{
    FFlushing = true;
    FlushRect(rect);
    FFlushing = false;
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control)
{
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end())
        return;
    FControls.erase(it);
    InvalidateRect(control->BoundsRect());
    if (FCapture == control) {
        FCapture = nullptr;
        FButtonsDown = 0;
        FClickPending = false;
    }
    RefreshCursor(); // the pointer may now rest on another control, or on bare table
}

void TWinControl::ControlMoved(TControl* control, const TRect& before)
{
    if (!control->Visible())
        return;
    InvalidateRect(before);
    InvalidateRect(control->BoundsRect());
    RefreshCursor();
}

void TWinControl::ControlToFront(TControl* control)
{
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end() || it + 1 == FControls.end())
        return;
    FControls.erase(it);
    FControls.push_back(control);
    control->Invalidate();
    RefreshCursor();
}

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
    const TPoint local{p.X - target->Left(), p.Y - target->Top()};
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
        const TPoint local{p.X - target->Left(), p.Y - target->Top()};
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
