// The compositor: the window's controls in z-order, the back buffer, composing the
// invalidated area into it and what of each control no opaque control above it hides.

#include "WinControl.h"

#include "Application.h"
#include "WinControlPrivate.h"

#include <QImage>
#include <QRegion>

#include <algorithm>

namespace {
QRect ToQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
TRect FromQRect(const QRect& r)
{
    return Bounds(r.x(), r.y(), r.width(), r.height());
}
} // namespace

class TWindowCanvas final : public TCanvas {
public:
    explicit TWindowCanvas(TWinControl& owner)
        : FOwner(owner)
    {
    }
    TCanvasSurface Surface() override
    {
        FOwner.MakeBackBuffer();
        return { &FOwner.d->Buffer, { 0, 0 }, FOwner.FPainting ? FOwner.FPaintClip : FOwner.ClientRect(),
            FOwner.FRatio };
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

TWinControl::TWinControl(TComponent* owner)
    : TComponent(owner)
    , d(std::make_unique<TWinControlPrivate>())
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

void TWinControl::SetClientSize(int width, int height)
{
    ResizeBackBuffer(width, height);
}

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
    QImage buffer(std::max(DeviceSize(FClientWidth, FRatio), 1),
        std::max(DeviceSize(FClientHeight, FRatio), 1), QImage::Format_RGB32);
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
        || (d->Buffer.format() == QImage::Format_RGB32
            && target.format() == QImage::Format_ARGB32_Premultiplied);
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
