#pragma once
// Popup menus with captions, shortcut words, check marks and submenus. A shortcut word
// keeps a virtual-key code in its low byte; 0x4000 adds Ctrl, 0x8000 Alt, 0x2000 Shift.

#include "Component.h"

#include <QString>

#include <functional>
#include <vector>

using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    bool IsSeparator() const { return FCaption == QStringLiteral("-"); }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut v) { FShortCut = v; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool v) { FChecked = v; }
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool v) { FAutoCheck = v; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent e) { FOnClick = std::move(e); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
    TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* item);
    // A self-checking item flips its mark first, then its handler runs.
    void Click();
    // The item, in this subtree, whose shortcut is `shortCut`.
    TMenuItem* FindShortCut(TShortCut shortCut);

private:
    QString FCaption;
    TShortCut FShortCut = 0;
    bool FChecked = false;
    bool FAutoCheck = false;
    TNotifyEvent FOnClick;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    TMenuItem* Items() { return FItems; }
    // Shows the menu at a screen point and runs the chosen item's Click after it closed.
    void Popup(int screenX, int screenY);
    // Runs the item whose shortcut matches; false when none does.
    bool IsShortCut(TShortCut shortCut);

private:
    TMenuItem* FItems;
};

// Tests replace the real menu with a chooser that answers an item (or nullptr to cancel)
// without opening anything. Returns the previous chooser.
using TMenuChooser = std::function<TMenuItem*(TPopupMenu& menu, int screenX, int screenY)>;
TMenuChooser SetMenuChooser(TMenuChooser chooser);

// Converts a Qt key event's key and modifiers to a shortcut word (0 when it has none).
TShortCut ShortCutFromQtKey(int qtKey, unsigned qtModifiers);
