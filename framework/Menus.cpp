/*
 * Turns a tree of TMenuItem into a context menu and runs the item the player picks. Popup copies
 * the tree into a temporary QMenu, or asks an installed chooser instead, while a key press goes
 * through ShortCutFromQtKey and IsShortCut without opening a menu. Both routes end in Click,
 * called through Guarded. A shortcut is one number: the virtual key in the low byte, with modifier
 * flags added.
 */
#include "Menus.h"

#include "Application.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>
#include <map>

namespace {
// Empty until SetMenuChooser fills it, and then Popup shows a real menu. Being local, it is built
// on first use, whatever the order of static initialisation.
TMenuChooser& Chooser()
{
    static TMenuChooser chooser;
    return chooser;
}

// Returns 0 for a key without an entry here. The function keys are one run in both numberings:
// 0x79 lies 9 above 0x70, so it becomes F1 + 9, which is F10.
int QtKeyFromVirtualKey(int vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk; // Qt uses the same codes for digits and letters
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + (vk - 0x70);
    switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x2E: return Qt::Key_Delete;
    default: return 0;
    }
}

QKeySequence SequenceOf(TShortCut sc)
{
    const int key = QtKeyFromVirtualKey(sc & 0xFF);
    if (!key)
        return {};
    int mods = 0;
    if (sc & scCtrl)
        mods |= Qt::CTRL;
    if (sc & scAlt)
        mods |= Qt::ALT;
    if (sc & scShift)
        mods |= Qt::SHIFT;
    return QKeySequence(key | mods);
}

// Only entries that can be chosen go into the map. An item with children becomes a submenu, so its
// own shortcut and check mark are not shown.
void Fill(QMenu& menu, TMenuItem& parent, std::map<QAction*, TMenuItem*>& actions)
{
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (item->IsSeparator()) {
            menu.addSeparator();
        } else if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(item->Caption());
            Fill(*sub, *item, actions);
        } else {
            QAction* a = menu.addAction(item->Caption());
            a->setShortcut(SequenceOf(item->ShortCut()));
            a->setShortcutVisibleInContextMenu(true);
            // An AutoCheck item is checkable even while off. Qt's own toggle is lost with the
            // menu; the lasting state is the item's, changed in Click.
            if (item->AutoCheck() || item->Checked()) {
                a->setCheckable(true);
                a->setChecked(item->Checked());
            }
            actions[a] = item;
        }
    }
}
} // namespace

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
{
}

// Unlinks both ways, so parent and child may be destroyed in either order without a stale pointer.
// Children are detached here, not deleted.
TMenuItem::~TMenuItem()
{
    if (FParent) {
        auto& list = FParent->FItems;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    for (TMenuItem* child : FItems)
        child->FParent = nullptr;
}

void TMenuItem::Add(TMenuItem* item)
{
    item->FParent = this;
    FItems.push_back(item);
}

// The check flips before the handler runs, so the handler reads the new state.
void TMenuItem::Click()
{
    if (FAutoCheck)
        FChecked = !FChecked;
    if (FOnClick)
        FOnClick(this);
}

// Depth first, an item before its children: the first match in menu order wins. Zero means no
// shortcut and must be turned away, or it would match the first item that has none.
TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut)
{
    if (shortCut == 0)
        return nullptr;
    for (TMenuItem* item : FItems) {
        if (item->FShortCut == shortCut)
            return item;
        if (TMenuItem* found = item->FindShortCut(shortCut))
            return found;
    }
    return nullptr;
}

TPopupMenu::TPopupMenu(TComponent* owner)
    : TComponent(owner)
    , FItems(new TMenuItem(this))
{
}

void TPopupMenu::Popup(int screenX, int screenY)
{
    TMenuItem* chosen = nullptr;
    if (Chooser()) {
        chosen = Chooser()(*this, screenX, screenY);
    } else {
        QMenu menu;
        std::map<QAction*, TMenuItem*> actions;
        Fill(menu, *FItems, actions);
        // Blocks until the menu closes, and gives null when it is dismissed. The QMenu is gone
        // before the click below, so a handler never runs with it still open.
        QAction* a = menu.exec(QPoint(screenX, screenY));
        if (a)
            chosen = actions[a];
    }
    if (chosen)
        Guarded([chosen] { chosen->Click(); });
}

// True tells the key handler that the key is used up, so it does not reach OnKeyDown as well.
bool TPopupMenu::IsShortCut(TShortCut shortCut)
{
    TMenuItem* item = FItems->FindShortCut(shortCut);
    if (!item)
        return false;
    Guarded([item] { item->Click(); });
    return true;
}

// Hands back the previous chooser so that the caller can restore it; an empty one brings the real
// menu back.
TMenuChooser SetMenuChooser(TMenuChooser chooser)
{
    TMenuChooser old = std::move(Chooser());
    Chooser() = std::move(chooser);
    return old;
}

// The reverse of QtKeyFromVirtualKey: Ctrl+Z gives 0x5A with scCtrl added. Keys without a virtual
// code give 0, whatever the modifiers.
TShortCut ShortCutFromQtKey(int qtKey, unsigned qtModifiers)
{
    int vk = 0;
    if ((qtKey >= '0' && qtKey <= '9') || (qtKey >= 'A' && qtKey <= 'Z'))
        vk = qtKey;
    else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        vk = 0x70 + (qtKey - Qt::Key_F1);
    else
        for (int code : { 0x08, 0x09, 0x0D, 0x1B, 0x20, 0x2E })
            if (QtKeyFromVirtualKey(code) == qtKey)
                vk = code;
    if (!vk)
        return 0;
    TShortCut sc = static_cast<TShortCut>(vk);
    if (qtModifiers & Qt::ControlModifier)
        sc |= scCtrl;
    if (qtModifiers & Qt::AltModifier)
        sc |= scAlt;
    if (qtModifiers & Qt::ShiftModifier)
        sc |= scShift;
    return sc;
}
