#include "Accessible.h"

#include "AccessibleForms.h"
#include "AccessibleRecords.h"
#include "Control.h"
#include "Form.h"

#include <QWidget>

#include <vector>

// Telling a listening reader what changed: only what differs from what it was last told.

using namespace accessibility;

namespace {

TAccessibleListener gListenerForTesting = nullptr;

// Qt tells whether a reader listens only through its platform's bridge.
bool Listening()
{
    return gListenerForTesting || QAccessible::isActive();
}

// Qt's answer wakes its bridge, whose first task is a round trip on the session bus. A
// window not yet shown has nothing a reader could read, so its news is kept as if heard
// and the refresh, which runs once the window shows, asks. Qt itself wakes the bridge
// while showing the window, once the window system has made it: by then the helper thread
// has opened the session bus (TEarlySessionBus), and the first frame waits for neither.
bool MayListen(const TForm* form)
{
    return !form->Widget()->isVisible() || Listening();
}

// The events are built on the caller's stack, so a listener must read what it needs before it
// returns and not keep the pointer.
void Tell(QAccessibleEvent* event)
{
    if (gListenerForTesting)
        gListenerForTesting(event);
    else
        QAccessible::updateAccessibility(event);
}

class TItemInterface;

void Send(QAccessibleInterface* iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    Tell(&event);
}

void Refresh(TForm* form)
{
    TFormRecord& record = Records()[form];
    record.RefreshPosted = false;
    if (!Listening())
        return;
    QAccessibleInterface* formIface = QAccessible::queryAccessibleInterface(form->Widget());
    std::vector<const TAccessible*> groups;
    for (int g = 0; g < form->AccessibleGroupCount(); ++g)
        groups.push_back(form->AccessibleGroup(g));
    if (groups != record.Groups) {
        if (record.GroupsTold && formIface)
            Send(formIface, QAccessible::ObjectReorder);
        record.Groups = std::move(groups);
    }
    record.GroupsTold = true;
    // Telling may make interfaces for new children: the list is taken first.
    std::vector<std::pair<const TAccessible*, QAccessible::Id>> mine;
    for (const auto& [object, told] : Told())
        if (told.Form == form)
            mine.emplace_back(object, told.Id);
    // Readers drop or mishandle a name change of the focused object (Orca 43 with Qt 6.4);
    // a focus arriving on a new object they speak whole, news first.
    const TAccessible* focus = form->AccessibleFocus();
    const bool refocus = focus && !record.AnnouncementTold && !record.Announcement.isEmpty()
        && record.AnnouncedOn == focus && form->Widget()->hasFocus();
    for (const auto& [object, id] : mine) {
        auto it = Told().find(object);
        if (it == Told().end())
            continue;
        TToldItem& told = it->second;
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        if (!iface)
            continue;
        const QString name = NameOf(form, object);
        const bool announcing = record.AnnouncedOn == object && !record.Announcement.isEmpty();
        if (refocus && object == focus) {
            told.Name = name;
        } else if (name != told.Name || (announcing && !record.AnnouncementTold)) {
            told.Name = name;
            Send(iface, QAccessible::NameChanged);
        }
        const QAccessible::State state = StateOf(form, object);
        if (state != told.State) {
            QAccessible::State changed;
            changed.focused = state.focused != told.State.focused;
            changed.selected = state.selected != told.State.selected;
            changed.invisible = state.invisible != told.State.invisible;
            changed.offscreen = state.offscreen != told.State.offscreen;
            changed.focusable = state.focusable != told.State.focusable;
            told.State = state;
            QAccessibleStateChangeEvent event(iface, changed);
            Tell(&event);
        }
        const QRect rect = ScreenRect(form, object);
        if (rect != told.Rect) {
            told.Rect = rect;
            Send(iface, QAccessible::LocationChanged);
        }
        std::vector<const TAccessible*> children = ChildrenOf(object);
        if (children != told.Children) {
            told.Children = std::move(children);
            Send(iface, QAccessible::ObjectReorder);
        }
    }
    if (refocus) {
        if (auto it = Told().find(focus); it != Told().end()) {
            const QAccessible::Id id = it->second.Id;
            Told().erase(it);
            QAccessible::deleteAccessibleInterface(id);
        }
        Send(InterfaceFor(form, form->AccessibleFocus()), QAccessible::Focus);
    } else if (record.FocusPending && focus && form->Widget()->hasFocus()) {
        Send(InterfaceFor(form, form->AccessibleFocus()), QAccessible::Focus);
    }
    record.FocusPending = false;
    if (!record.Announcement.isEmpty())
        record.AnnouncementTold = true;
}

// Qt's bridge learns that a reader listens from replies on the session bus, after the
// window is shown. When the window system activated the window first, the bridge was not
// yet watching and the reader never heard the window open: the windows already active
// when the bridge learns are told again, with their focus.
class TReaderArrival final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        for (const auto& [widget, form] : Forms())
            if (form->Widget()->isActiveWindow())
                TellActivatedLater(form);
    }

private:
    // Qt makes the part of its bridge that speaks to readers only after telling its
    // observers, so the news waits for the event loop.
    static void TellActivatedLater(TForm* form)
    {
        QWidget* widget = form->Widget();
        QMetaObject::invokeMethod(
            widget,
            [widget, form] {
                if (!Forms().count(widget) || !widget->isActiveWindow())
                    return;
                QAccessible::State changed;
                changed.active = true;
                QAccessibleStateChangeEvent event(widget, changed);
                Tell(&event);
                Records()[form].FocusPending = true;
                Refresh(form);
            },
            Qt::QueuedConnection);
    }
};

} // namespace

void SetAccessibleListenerForTesting(TAccessibleListener listener)
{
    gListenerForTesting = listener;
}

void TAccessible::SetAccessibleSelected(bool value)
{
    if (FAccessibleSelected == value)
        return;
    FAccessibleSelected = value;
    if (!Listening())
        return;
    // An object without an entry needs no pass: its selected state is read when its interface is
    // made.
    auto it = Told().find(this);
    if (it != Told().end())
        AccessibleTableChanged(it->second.Form);
}

TAccessible::~TAccessible()
{
    // The derived parts are already destroyed here, so the pointer may serve as a key but no
    // virtual such as AccessibleBounds may be called through it.
    AccessibleGone(this);
}

void RegisterAccessibleForm(TForm* form)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        static TReaderArrival arrival;
        QAccessible::installActivationObserver(&arrival);
        return true;
    }();
    (void)installed;
    Forms()[form->Widget()] = form;
}

void UnregisterAccessibleForm(TForm* form)
{
    Forms().erase(form->Widget());
    Records().erase(form);
    // Ids are gathered first and the interfaces deleted after the loop, so that nothing done by a
    // deletion can disturb the iteration.
    std::vector<QAccessible::Id> ids;
    for (auto it = Told().begin(); it != Told().end();) {
        if (it->second.Form == form) {
            ids.push_back(it->second.Id);
            it = Told().erase(it);
        } else {
            ++it;
        }
    }
    for (QAccessible::Id id : ids)
        QAccessible::deleteAccessibleInterface(id);
}

void AccessibleGone(const TAccessible* object)
{
    for (auto& [widget, form] : Forms())
        if (form->AccessibleFocus() == object)
            form->SetAccessibleFocus(nullptr);
    for (auto& [form, record] : Records())
        if (record.AnnouncedOn == object)
            record.AnnouncedOn = nullptr;
    auto it = Told().find(object);
    if (it == Told().end())
        return;
    // Copied out because the erase ends the iterator. The pass requested last lets the object's
    // former group report its shorter list.
    const QAccessible::Id id = it->second.Id;
    TForm* form = it->second.Form;
    Told().erase(it);
    QAccessible::deleteAccessibleInterface(id);
    AccessibleTableChanged(form);
}

void AccessibleTableChanged(TForm* form)
{
    if (!MayListen(form))
        return;
    TFormRecord& record = Records()[form];
    if (record.RefreshPosted)
        return;
    record.RefreshPosted = true;
    QMetaObject::invokeMethod(
        form->Widget(),
        [form] {
            if (Forms().count(form->Widget()))
                Refresh(form);
        },
        Qt::QueuedConnection);
}

void AccessibleFocusChanged(TForm* form)
{
    if (!MayListen(form))
        return;
    TFormRecord& record = Records()[form];
    if (record.AnnouncedOn != form->AccessibleFocus()) {
        // News not yet told goes with the object the command left the focus on.
        if (!record.AnnouncementTold && !record.Announcement.isEmpty()) {
            record.AnnouncedOn = form->AccessibleFocus();
        } else {
            record.Announcement.clear();
            record.AnnouncedOn = nullptr;
        }
    }
    // Told with the next comparison, once the command is over and its news is known: a
    // reader then hears the new focus once.
    record.FocusPending = true;
    AccessibleTableChanged(form);
}

void AccessibleAnnounce(TForm* form, const QString& text)
{
    if (!MayListen(form) || text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(form->Widget(), text);
    Tell(&event);
    AccessibleTableChanged(form);
#else
    // Readers speak a change of the focused object's name: the news goes before it until
    // the focus moves on.
    TFormRecord& record = Records()[form];
    record.Announcement = text;
    record.AnnouncedOn = form->AccessibleFocus();
    record.AnnouncementTold = false;
    AccessibleTableChanged(form);
#endif
}

void TForm::SetAccessibleFocus(TAccessible* object)
{
    if (FAccessibleFocus == object)
        return;
    FAccessibleFocus = object;
    AccessibleFocusChanged(this);
}

void TForm::Announce(const QString& text)
{
    AccessibleAnnounce(this, text);
}
