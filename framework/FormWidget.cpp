#include "FormWidget.h"

#include "Application.h"
#include "Files.h"
#include "Form.h"
#include "Menus.h"

#include <QBackingStore>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QUrl>

#include <cmath>
#include <utility>
#include <vector>

namespace {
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
    return { p.x(), p.y() };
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

TFormWidget::TFormWidget(TForm& form)
    : FForm(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
bool TFormWidget::event(QEvent* e)
{
    // Where Qt tells a new ratio, the buffer takes it then, before anything is drawn.
    if (e->type() == QEvent::DevicePixelRatioChange) {
        FForm.FollowRatio();
        update();
    }
    return QWidget::event(e);
}
#endif

void TFormWidget::paintEvent(QPaintEvent* e)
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

void TFormWidget::resizeEvent(QResizeEvent*)
{
    FForm.FollowRatio();
    FForm.ResizeBackBuffer(width(), height());
}

void TFormWidget::mousePressEvent(QMouseEvent* e)
{
    Press(e, false);
}

void TFormWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    Press(e, true);
}

void TFormWidget::mouseMoveEvent(QMouseEvent* e)
{
    FForm.DispatchMove(ShiftOf(e->buttons(), e->modifiers()), PointOf(e));
}

void TFormWidget::mouseReleaseEvent(QMouseEvent* e)
{
    TMouseButton b;
    if (ToButton(e->button(), b))
        FForm.DispatchRelease(b, ShiftOf(e->buttons(), e->modifiers()), PointOf(e));
}

void TFormWidget::leaveEvent(QEvent*)
{
    FForm.DispatchLeave();
}

void TFormWidget::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
}

void TFormWidget::keyPressEvent(QKeyEvent* e)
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

bool TFormWidget::focusNextPrevChild(bool)
{
    return false;
}

void TFormWidget::focusInEvent(QFocusEvent*)
{
}

void TFormWidget::focusOutEvent(QFocusEvent*)
{
}

void TFormWidget::dragEnterEvent(QDragEnterEvent* e)
{
    AcceptAsCopy(e);
}

void TFormWidget::dragMoveEvent(QDragMoveEvent* e)
{
    AcceptAsCopy(e);
}

void TFormWidget::dropEvent(QDropEvent* e)
{
    std::vector<QString> files = DroppedFiles(*e->mimeData());
    if (files.empty()) {
        e->ignore();
        const QList<QUrl> urls = e->mimeData()->urls();
        // Another machine's file, or a name no file can have: at most one of them says why.
        const QString why
            = urls.isEmpty() ? QString() : OtherMachineText(urls.front()) + UnnamableFileText(urls.front());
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

void TFormWidget::Compose(const QRegion& region)
{
    for (const QRect& r : region)
        FForm.PaintRect(Bounds(r.x(), r.y(), r.width(), r.height()));
}

bool TFormWidget::PaintFirstFrame(const QRegion& region)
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

void TFormWidget::Blit(const QRegion& region)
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
    const TRect whole { 0, 0, buffer.width(), buffer.height() };
    for (const QRect& r : region) {
        const TRect d = DeviceRect(Bounds(r.x(), r.y(), r.width(), r.height()), ratio);
        const TRect shown
            = TRect { d.Left - margin, d.Top - margin, d.Right + margin, d.Bottom + margin }.Intersected(
                whole);
        const QRectF source(shown.Left, shown.Top, shown.Width(), shown.Height());
        p.drawImage(QRectF(source.topLeft() / ratio, source.size() / ratio), buffer, source);
    }
}

bool TFormWidget::OpensMenu(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Menu && mods == Qt::NoModifier)
        || (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

void TFormWidget::Press(QMouseEvent* e, bool dbl)
{
    TMouseButton b;
    if (ToButton(e->button(), b))
        FForm.DispatchPress(b, ShiftOf(e->buttons(), e->modifiers()), PointOf(e), dbl);
}
