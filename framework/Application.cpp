#include "Application.h"

#include "Form.h"
#include "SysUtils.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {
// A desktop's cache tools take well under a second; this is for one on a loaded machine.
constexpr int kProgramsAtEndMs = 30000;

TExceptionBox& Box()
{
    static TExceptionBox box;
    return box;
}

void RealBox(const QString& message)
{
    // Owned by the game's window once it is shown, not by whichever is active: right after
    // a dialog closes none is yet, and a box without an owner opens wherever the desktop
    // likes, even behind the game. Before the window is shown the box stands alone.
    TForm* main = Application().MainForm();
    QWidget* owner = main && main->Widget()->isVisible() ? main->Widget() : QApplication::activeWindow();
    QMessageBox::critical(owner, Application().Title(), message);
    // Without a window manager nobody else hands the keyboard back once the box is gone.
    if (owner) {
        owner->activateWindow();
        owner->setFocus(Qt::OtherFocusReason);
    }
}
} // namespace

void HandleException()
{
    QString message;
    try {
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("Memória insuficiente.");
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Erro inesperado.");
    }
    if (Box())
        Box()(message);
    else
        RealBox(message);
}

void ShowErrorLater(const QString& message)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [message] {
            if (Box())
                Box()(message);
            else
                RealBox(message);
        },
        Qt::QueuedConnection);
}

TExceptionBox SetExceptionBox(TExceptionBox box)
{
    TExceptionBox old = std::move(Box());
    Box() = std::move(box);
    return old;
}

TApplication& Application()
{
    static TApplication app;
    return app;
}

void TApplication::SetTitle(const QString& title)
{
    FTitle = title;
    QApplication::setApplicationDisplayName(title);
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    TForm* raw = form.get();
    FForms.push_back(std::move(form));
    Guarded([raw] { raw->DoCreate(); });
}

int TApplication::Run()
{
    if (FForms.empty())
        return 0;
    MainForm()->Show();
    const int rc = QApplication::exec();
    while (!FForms.empty())
        FForms.pop_back();
    // With the window gone, so the player does not wait on them.
    FinishPrograms(kProgramsAtEndMs);
    return rc;
}

namespace {
TBeepHook& BeepHook()
{
    static TBeepHook hook;
    return hook;
}
} // namespace

void Beep()
{
    if (BeepHook())
        BeepHook()();
    else
        QApplication::beep();
}

TBeepHook SetBeepHook(TBeepHook hook)
{
    TBeepHook old = std::move(BeepHook());
    BeepHook() = std::move(hook);
    return old;
}
