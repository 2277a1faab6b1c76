#include "Form.h"

#include "AccessibleForms.h"
#include "Application.h"
#include "CursorTable.h"
#include "Files.h"
#include "Menus.h"
#include "Png.h"

#include <QBackingStore>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Outer sizes are given for a frame of this size (borders and title bar of the desktop the
// game was first made for). Frames here vary from none (no window manager) to thick, so
// the smallest size is applied to the client area through this fixed frame: the window
// then never opens larger than its client size asks, whatever frame the desktop draws.
constexpr int kDesignFrameWidth = 8;
constexpr int kDesignFrameHeight = 27;
// How long after the first frame the work that waits for it begins: long enough for the
// frame to reach the screen, too short for a player to see the icon come late.
constexpr int kQuietAfterFirstFrameMs = 100;

bool ToButton(Qt::MouseButton b, TMouseButton& out)
{
    switch (b) {
    case Qt::LeftButton: out = TMouseButton::mbLeft; return true;
    case Qt::RightButton: out = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: out = TMouseButton::mbMiddle; return true;
    default: return false;
    }
}

TShiftState ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    TShiftState s = 0;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

TPoint PointOf(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

// The keys the table may use; 0 for any other. Shift+Tab arrives as its own key.
TKey KeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    default: return 0;
    }
}

bool AcceptAsCopy(QDropEvent* e)
{
    if (!e->mimeData()->hasUrls() || !(e->possibleActions() & Qt::CopyAction)) {
        e->ignore();
        return false;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    return true;
}

// The local files at the head of the drop, in order. The first entry decides: a drop that
// begins with anything else (a web address) brings no file at all.
std::vector<QString> DroppedFiles(const QMimeData& data)
{
    std::vector<QString> files;
    for (const QUrl& url : data.urls()) {
        QString name = FileNameFromUrl(url);
        if (name.isEmpty())
            break;
        files.push_back(std::move(name));
    }
    return files;
}
} // namespace

class TFormWidget final : public QWidget {
public:
    explicit TFormWidget(TForm& form) : FForm(form)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    bool event(QEvent* e) override
    {
        // Where Qt tells a new ratio, the buffer takes it then, before anything is drawn.
        if (e->type() == QEvent::DevicePixelRatioChange) {
            FForm.FollowRatio();
            update();
        }
        return QWidget::event(e);
    }
#endif
    void paintEvent(QPaintEvent* e) override
    {
        // Qt 6.4 tells no change of ratio: a paint is where a new one shows first.
        FForm.FollowRatio();
        if (PaintFirstFrame(e->region())) {
            FForm.AfterFirstPaint();
            return;
        }
        Compose(e->region());
        FForm.AfterFirstPaint();
        Blit(e->region());
    }
    void resizeEvent(QResizeEvent*) override
    {
        FForm.FollowRatio();
        FForm.ResizeBackBuffer(width(), height());
    }

    void mousePressEvent(QMouseEvent* e) override { Press(e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        FForm.DispatchMove(ShiftOf(e->buttons(), e->modifiers()), PointOf(e));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        TMouseButton b;
        if (ToButton(e->button(), b))
            FForm.DispatchRelease(b, ShiftOf(e->buttons(), e->modifiers()), PointOf(e));
    }
    void leaveEvent(QEvent*) override { FForm.DispatchLeave(); }
    // The menu opens on the right button's release instead (see TForm::AfterRelease).
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (OpensMenu(e)) {
            e->accept();
            // Not while a button is held: the menu would take the mouse from the gesture.
            if (QGuiApplication::mouseButtons() == Qt::NoButton)
                FForm.PopupFromKeyboard();
            return;
        }
        const TShortCut sc = ShortCutFromQtKey(e->key(), e->modifiers());
        if (sc && FForm.FPopupMenu && FForm.FPopupMenu->IsShortCut(sc)) {
            e->accept();
            return;
        }
        const TKey pressed = KeyOf(e->key());
        TKey key = pressed;
        const TShiftState shift = ShiftOf(QGuiApplication::mouseButtons(), e->modifiers());
        if (key && FForm.FOnKeyDown)
            Guarded([&] { FForm.FOnKeyDown(&FForm, key, shift); });
        if (pressed && key == 0)
            e->accept();
        else
            QWidget::keyPressEvent(e);
    }
    // Tab and Shift+Tab belong to the table (see OnKeyDown).
    bool focusNextPrevChild(bool) override { return false; }
    // The table draws its own keyboard cursor, the same with or without the focus: Qt's
    // repaint of the whole window at each focus change, the first just after the first
    // frame, would only show the same pixels again.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

    // The game only reads a dropped file, so it takes a copy and never a move: after a
    // move the file manager may delete the source.
    void dragEnterEvent(QDragEnterEvent* e) override { AcceptAsCopy(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { AcceptAsCopy(e); }
    void dropEvent(QDropEvent* e) override
    {
        std::vector<QString> files = DroppedFiles(*e->mimeData());
        if (files.empty()) {
            e->ignore();
            const QList<QUrl> urls = e->mimeData()->urls();
            // Another machine's file, or a name no file can have: at most one of them says why.
            const QString why = urls.isEmpty() ? QString() : OtherMachineText(urls.front()) + UnnamableFileText(urls.front());
            if (!why.isEmpty())
                QMetaObject::invokeMethod(
                    this, [why] { Guarded([&] { throw EFOpenError(why); }); }, Qt::QueuedConnection);
            return;
        }
        if (!AcceptAsCopy(e))
            return;
        // Opening waits until the drop is over: the drag source stays blocked until this
        // event returns, and would wait behind a message box about a bad file.
        QMetaObject::invokeMethod(
            this,
            [this, files = std::move(files)] {
                if (FForm.FOnDropFiles)
                    Guarded([&] { FForm.FOnDropFiles(&FForm, files); });
            },
            Qt::QueuedConnection);
    }

private:
    // Brings the back buffer up to date where the window system asks for pixels.
    void Compose(const QRegion& region)
    {
        for (const QRect& r : region)
            FForm.PaintRect(Bounds(r.x(), r.y(), r.width(), r.height()));
    }
    // The first frame, composed straight into the image that the window system shows: the
    // back buffer would only be written to be copied there.
    bool PaintFirstFrame(const QRegion& region)
    {
        if (!QRegion(rect()).subtracted(region).isEmpty() || !backingStore())
            return false;
        QPainter p(this);
        QPaintDevice* device = p.paintEngine()->paintDevice();
        if (device != backingStore()->paintDevice() || device->devType() != QInternal::Image)
            return false;
        p.end();
        return FForm.ComposeFirstFrameInto(*static_cast<QImage*>(device));
    }
    // Copies the back buffer to the window, one buffer pixel to one device pixel.
    void Blit(const QRegion& region)
    {
        const QImage& buffer = FForm.BackBuffer();
        const double ratio = FForm.BufferRatio();
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (ratio == 1.0) {
            for (const QRect& r : region)
                p.drawImage(r, buffer, r);
            return;
        }
        // At fractional ratios the window system may round an area's edges the other way:
        // one device pixel more is shown on each side.
        const int margin = ratio == std::floor(ratio) ? 0 : 1;
        const TRect whole{0, 0, buffer.width(), buffer.height()};
        for (const QRect& r : region) {
            const TRect d = DeviceRect(Bounds(r.x(), r.y(), r.width(), r.height()), ratio);
            const TRect shown = TRect{d.Left - margin, d.Top - margin, d.Right + margin, d.Bottom + margin}
                                    .Intersected(whole);
            const QRectF source(shown.Left, shown.Top, shown.Width(), shown.Height());
            p.drawImage(QRectF(source.topLeft() / ratio, source.size() / ratio), buffer, source);
        }
    }
    // The keys that open the context menu in every desktop program.
    static bool OpensMenu(const QKeyEvent* e)
    {
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        return (e->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
               (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
    }
    void Press(QMouseEvent* e, bool dbl)
    {
        TMouseButton b;
        if (ToButton(e->button(), b))
            FForm.DispatchPress(b, ShiftOf(e->buttons(), e->modifiers()), PointOf(e), dbl);
    }

    TForm& FForm;
};

TForm::TForm(TComponent* owner) : TWinControl(owner), FWidget(std::make_unique<TFormWidget>(*this))
{
    RegisterAccessibleForm(this);
}

TForm::~TForm()
{
    DoDestroy();
    // Controls go before the widget that shows them.
    while (ControlCount() > 0)
        delete Controls(ControlCount() - 1);
    UnregisterAccessibleForm(this);
}

QWidget* TForm::Widget() const { return FWidget.get(); }

void TForm::SetCaption(const QString& caption)
{
    FCaption = caption;
    FWidget->setWindowTitle(caption);
}

void TForm::SetClientSize(int width, int height)
{
    FWidget->resize(width, height);
    FollowRatio();
    ResizeBackBuffer(width, height);
}

void TForm::FollowRatio()
{
    const double ratio = FWidget->devicePixelRatioF();
    if (ratio == BufferRatio())
        return;
    SetBufferRatio(ratio);
    ApplyCursor(ShownCursor());
}

void TForm::SetMinSize(int outerWidth, int outerHeight)
{
    FWidget->setMinimumSize(std::max(0, outerWidth - kDesignFrameWidth),
                            std::max(0, outerHeight - kDesignFrameHeight));
}

void TForm::SetIcon(std::vector<QString> resourcePaths)
{
    FIconPaths = std::move(resourcePaths);
    if (FQuietOver)
        ApplyIcon();
}

void TForm::ApplyIcon()
{
    QIcon icon;
    for (const QString& path : FIconPaths)
        icon.addPixmap(QPixmap::fromImage(ReadPng(path)));
    FWidget->setWindowIcon(icon);
}

void TForm::AfterFirstPaint()
{
    if (FFirstPaintDone)
        return;
    FFirstPaintDone = true;
    // The window system, and a compositor, need the processor for a moment to put the
    // first frame on the screen: work begun at once would make the table show later.
    QTimer::singleShot(kQuietAfterFirstFrameMs, FWidget.get(), [this] {
        FQuietOver = true;
        // Made before the player's first move needs it.
        BackBuffer();
        if (!FIconPaths.empty())
            ApplyIcon();
        for (std::function<void()>& job : std::exchange(FAfterFirstFrame, {}))
            AfterFirstFrame(std::move(job));
    });
}

void TForm::AfterFirstFrame(std::function<void()> job)
{
    if (!FQuietOver) {
        FAfterFirstFrame.push_back(std::move(job));
        return;
    }
    QMetaObject::invokeMethod(FWidget.get(), [job = std::move(job)] { Guarded(job); }, Qt::QueuedConnection);
}

void TForm::DragAcceptFiles(bool accept) { FWidget->setAcceptDrops(accept); }

void TForm::Show()
{
    if (!FShown) {
        FShown = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centred when it fits; otherwise its left and top edges stay on the screen,
            // where the title bar and the stock are.
            const QRect avail = screen->availableGeometry();
            FWidget->move(avail.left() + std::max(0, (avail.width() - FWidget->width()) / 2),
                          avail.top() + std::max(0, (avail.height() - FWidget->height()) / 2));
        }
    }
    FWidget->show();
    if (!FScreenWatched && FWidget->windowHandle()) {
        // A window moved to a screen of another scale.
        FScreenWatched = true;
        QObject::connect(FWidget->windowHandle(), &QWindow::screenChanged, FWidget.get(), [this] {
            FollowRatio();
            FWidget->update();
        });
    }
    FWidget->activateWindow();
    FWidget->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::Close() { FWidget->close(); }

void TForm::DoCreate()
{
    if (FOnCreate)
        FOnCreate(this);
}

void TForm::DoDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    if (FOnDestroy)
        Guarded([this] { FOnDestroy(this); });
}

void TForm::FlushRect(const TRect& rect)
{
    if (!FWidget->isVisible())
        return;
    FWidget->repaint(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TForm::RequestPaint(const TRect&)
{
    AccessibleTableChanged(this);
    // Handed to Qt only once control returns to the event loop. A slide flushes frames
    // from inside a handler; had Qt been told of pending areas, every flush would repaint
    // them all as well, once per frame.
    if (FPaintPosted)
        return;
    FPaintPosted = true;
    QMetaObject::invokeMethod(
        FWidget.get(),
        [this] {
            FPaintPosted = false;
            for (const TRect& r : DirtyRects())
                FWidget->update(r.Left, r.Top, r.Width(), r.Height());
        },
        Qt::QueuedConnection);
}

void TForm::ApplyCursor(TCursor cursor) { FWidget->setCursor(CursorFor(cursor, BufferRatio())); }

void TForm::PopupFromKeyboard()
{
    if (!FPopupMenu)
        return;
    const QPoint pointer = FWidget->mapFromGlobal(QCursor::pos());
    const bool over = FWidget->underMouse() && FWidget->rect().contains(pointer);
    const QPoint global = FWidget->mapToGlobal(over ? pointer : QPoint(0, 0));
    FPopupMenu->Popup(global.x(), global.y());
}

void TForm::AfterRelease(TMouseButton button, TPoint p)
{
    if (button != TMouseButton::mbRight || !FPopupMenu)
        return;
    const QPoint global = FWidget->mapToGlobal(QPoint(p.X, p.Y));
    FPopupMenu->Popup(global.x(), global.y());
}
