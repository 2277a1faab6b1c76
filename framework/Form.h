#pragma once
// The top-level window: one QWidget that shows the back buffer of TWinControl and turns
// Qt's input into the dispatcher's calls.

#include "Accessible.h"
#include "WinControl.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TPopupMenu;
class TFormWidget;

using TDropFilesEvent = std::function<void(TObject* sender, const std::vector<QString>& files)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    QWidget* Widget() const;
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    void SetClientSize(int width, int height) override;
    // Takes the window's device pixel ratio for the back buffer when it differs (a move to
    // a screen of another scale, a scale changed in the desktop): the buffer is rebuilt and
    // repainted, nothing else changes.
    void FollowRatio();
    // Smallest outer size, frame included (see the frame assumed in Form.cpp).
    void SetMinSize(int outerWidth, int outerHeight);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }
    // The window's icon, one picture per size; applied shortly after the window's first
    // frame.
    void SetIcon(std::vector<QString> resourcePaths);
    // Runs `job` from the event loop shortly after the window has shown its first frame
    // (soon, when that is past): for work that nothing on screen needs, so that the first
    // frame neither waits for it nor shares the processor with it.
    void AfterFirstFrame(std::function<void()> job);
    // Whether that time has come: work handed over since runs at once.
    bool AfterFirstFrameBegun() const { return FQuietOver; }

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
    void SetOnCreate(TNotifyEvent e) { FOnCreate = std::move(e); }
    void SetOnDestroy(TNotifyEvent e) { FOnDestroy = std::move(e); }

    // Files dropped from the file manager: the local files at the head of the drop, in
    // order (none when it begins with anything else), handed over once the drop is over.
    void DragAcceptFiles(bool accept);
    const TDropFilesEvent& OnDropFiles() const { return FOnDropFiles; }
    void SetOnDropFiles(TDropFilesEvent e) { FOnDropFiles = std::move(e); }

    // What assistive technology sees of the window (Accessible.h): these groups, in order,
    // are its children.
    virtual int AccessibleGroupCount() const { return 0; }
    virtual TAccessibleGroup* AccessibleGroup(int index) const
    {
        (void)index;
        return nullptr;
    }
    // The object that has the keyboard's attention: a listening screen reader speaks it.
    TAccessible* AccessibleFocus() const { return FAccessibleFocus; }
    void SetAccessibleFocus(TAccessible* object);
    // Tells a listening screen reader what a command changed, in a few words.
    void Announce(const QString& text);

    // Keys the menu does not take, Tab and Shift+Tab included: the window keeps the focus
    // chain out of them, since nothing in it takes the focus anyway.
    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent e) { FOnKeyDown = std::move(e); }

    // Shows the window, centred on the screen the first time.
    void Show();
    void Close();

    // Fire OnCreate / OnDestroy. DoDestroy runs its handler once; a derived window whose
    // handler uses its own members calls it from its destructor.
    void DoCreate();
    void DoDestroy();

protected:
    void FlushRect(const TRect& rect) override;
    void AfterFirstPaint();
    void RequestPaint(const TRect& rect) override;
    void ApplyCursor(TCursor cursor) override;
    void AfterRelease(TMouseButton button, TPoint p) override;

private:
    void ApplyIcon();
    friend class TFormWidget;
    // The menu key and Shift+F10: at the pointer when it rests on the window, else at the
    // window's top left.
    void PopupFromKeyboard();

    std::unique_ptr<TFormWidget> FWidget;
    QString FCaption;
    bool FShown = false;
    bool FDestroyed = false;
    bool FPaintPosted = false;
    bool FScreenWatched = false;
    bool FFirstPaintDone = false;
    bool FQuietOver = false;
    std::vector<QString> FIconPaths;
    std::vector<std::function<void()>> FAfterFirstFrame;
    TPopupMenu* FPopupMenu = nullptr;
    TAccessible* FAccessibleFocus = nullptr;
    TNotifyEvent FOnCreate, FOnDestroy;
    TDropFilesEvent FOnDropFiles;
    TKeyEvent FOnKeyDown;
};
