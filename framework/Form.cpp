#include "Form.h"

#include "AccessibleForms.h"
#include "Application.h"
#include "CursorTable.h"
#include "FormWidget.h"
#include "Menus.h"
#include "Png.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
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
} // namespace

TForm::TForm(TComponent* owner)
    : TWinControl(owner)
    , FWidget(std::make_unique<TFormWidget>(*this))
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

QWidget* TForm::Widget() const
{
    return FWidget.get();
}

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
    FWidget->setMinimumSize(
        std::max(0, outerWidth - kDesignFrameWidth), std::max(0, outerHeight - kDesignFrameHeight));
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
    QMetaObject::invokeMethod(
        FWidget.get(), [job = std::move(job)] { Guarded(job); }, Qt::QueuedConnection);
}

void TForm::DragAcceptFiles(bool accept)
{
    FWidget->setAcceptDrops(accept);
}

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

void TForm::Close()
{
    FWidget->close();
}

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

void TForm::ApplyCursor(TCursor cursor)
{
    FWidget->setCursor(CursorFor(cursor, BufferRatio()));
}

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
