#pragma once
// The application object: title, main window, message loop, and the default handler
// that shows an exception escaping any event handler and lets the program go on.

#include "Exceptions.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TForm;

using TExceptionBox = std::function<void(const QString& message)>;

// Shows the message of the exception being handled (call from a catch block).
void HandleException();
// Shows `message` in the error box once control is back in the event loop: for a failure
// found while painting, where a box would stop the paint half done.
void ShowErrorLater(const QString& message);
// Replaces the error box; an empty handler restores the real one. Returns the previous one.
TExceptionBox SetExceptionBox(TExceptionBox box);

// The desktop's short warning sound: a key that did nothing. Tests may count the beeps
// instead (an empty function restores the sound). Returns the previous hook.
void Beep();
using TBeepHook = std::function<void()>;
TBeepHook SetBeepHook(TBeepHook hook);

template <class F> void Guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        HandleException();
    }
}

class TApplication {
public:
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title);
    // Creates the form and runs its OnCreate; an exception there is shown and the form
    // is still created. The first form created is the main window.
    template <class T> T* CreateForm()
    {
        auto form = std::make_unique<T>(nullptr);
        T* raw = form.get();
        Adopt(std::move(form));
        return raw;
    }
    TForm* MainForm() const { return FForms.empty() ? nullptr : FForms.front().get(); }
    // Shows the main window and processes events until it closes; then frees it.
    int Run();

private:
    void Adopt(std::unique_ptr<TForm> form);
    QString FTitle;
    std::vector<std::unique_ptr<TForm>> FForms;
};

TApplication& Application();
