#include "Accessible.h"

#include "AccessibleForms.h"
#include "Control.h"
#include "Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

#include <unordered_map>
#include <vector>

// Controls and groups are no QObjects: their interfaces are registered with Qt by hand,
// made the first time a reader asks for them and deleted when their object goes.

namespace {

TAccessibleListener gListenerForTesting = nullptr;

// Qt tells whether a reader listens only through its platform's bridge.
bool Listening()
{
    return gListenerForTesting || QAccessible::isActive();
}

void Tell(QAccessibleEvent* event)
{
    if (gListenerForTesting)
        gListenerForTesting(event);
    else
        QAccessible::updateAccessibility(event);
}

class TItemInterface;

// What a reader was last told of one object, so that only changes are told.
struct TToldItem {
    QAccessible::Id Id = 0;
    TForm* Form = nullptr;
    QString Name;
    QAccessible::State State;
    QRect Rect;
    std::vector<const TAccessible*> Children;
};

struct TFormRecord {
    bool RefreshPosted = false;
    bool Watched = false;
    QString Announcement; // where Qt has no announcement event
    const TAccessible* AnnouncedOn = nullptr; // the focused object whose name carries it
    bool AnnouncementTold = false;
    bool FocusPending = false;
    bool GroupsTold = false;
    std::vector<const TAccessible*> Groups;
};

std::unordered_map<const QObject*, TForm*>& Forms()
{
    static std::unordered_map<const QObject*, TForm*> forms;
    return forms;
}

std::unordered_map<const TForm*, TFormRecord>& Records()
{
    static std::unordered_map<const TForm*, TFormRecord> records;
    return records;
}

std::unordered_map<const TAccessible*, TToldItem>& Told()
{
    static std::unordered_map<const TAccessible*, TToldItem> told;
    return told;
}

QAccessibleInterface* InterfaceFor(TForm* form, TAccessible* object);

std::vector<const TAccessible*> ChildrenOf(const TAccessible* object)
{
    std::vector<const TAccessible*> children;
    if (const auto* group = dynamic_cast<const TAccessibleGroup*>(object))
        for (int i = 0; i < group->AccessibleCount(); ++i)
            children.push_back(group->AccessibleItem(i));
    return children;
}

TAccessibleGroup* GroupOf(const TForm* form, const TAccessible* item)
{
    for (int g = 0; g < form->AccessibleGroupCount(); ++g) {
        TAccessibleGroup* group = form->AccessibleGroup(g);
        for (int i = 0; group && i < group->AccessibleCount(); ++i)
            if (group->AccessibleItem(i) == item)
                return group;
    }
    return nullptr;
}

QRect ScreenRect(const TForm* form, const TAccessible* object)
{
    // Table pixels are the widget's own (device-independent) pixels, as Qt wants them
    // here; the bridge scales them for the screen.
    const TRect b = object->AccessibleBounds();
    return { form->Widget()->mapToGlobal(QPoint(b.Left, b.Top)), QSize(b.Width(), b.Height()) };
}

QAccessible::State StateOf(const TForm* form, const TAccessible* object)
{
    QAccessible::State s;
    const bool group = dynamic_cast<const TAccessibleGroup*>(object) != nullptr;
    s.focusable = object->AccessibleFocusable();
    s.focused = s.focusable && form->AccessibleFocus() == object && form->Widget()->hasFocus();
    s.selectable = !group;
    s.selected = object->AccessibleSelected();
    s.invisible = !object->AccessibleVisible();
    s.offscreen = object->AccessibleBounds().Intersected(form->ClientRect()).IsEmpty();
    return s;
}

QString NameOf(const TForm* form, const TAccessible* object)
{
    auto it = Records().find(form);
    if (it != Records().end() && !it->second.Announcement.isEmpty() && it->second.AnnouncedOn == object)
        return it->second.Announcement + QStringLiteral(". ") + object->AccessibleName();
    return object->AccessibleName();
}

void Send(QAccessibleInterface* iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    Tell(&event);
}

class TItemInterface final : public QAccessibleInterface {
public:
    TItemInterface(TForm* form, TAccessible* object)
        : FForm(form)
        , FObject(object)
    {
    }

    bool isValid() const override { return FObject != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FForm->Widget()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override
    {
        if (!Group())
            if (TAccessibleGroup* group = GroupOf(FForm, FObject))
                return InterfaceFor(FForm, group);
        return QAccessible::queryAccessibleInterface(FForm->Widget());
    }
    QAccessibleInterface* child(int index) const override
    {
        const TAccessibleGroup* group = Group();
        if (!group || index < 0 || index >= group->AccessibleCount())
            return nullptr;
        return InterfaceFor(FForm, group->AccessibleItem(index));
    }
    int childCount() const override { return Group() ? Group()->AccessibleCount() : 0; }
    int indexOfChild(const QAccessibleInterface* iface) const override
    {
        const auto* item = dynamic_cast<const TItemInterface*>(iface);
        const TAccessibleGroup* group = Group();
        for (int i = 0; item && group && i < group->AccessibleCount(); ++i)
            if (group->AccessibleItem(i) == item->FObject)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The topmost item: the last in the list that holds the point.
        for (int i = childCount() - 1; i >= 0; --i) {
            TControl* item = Group()->AccessibleItem(i);
            if (item->AccessibleVisible() && ScreenRect(FForm, item).contains(x, y))
                return InterfaceFor(FForm, item);
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        return FObject && t == QAccessible::Name ? NameOf(FForm, FObject) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return FObject ? ScreenRect(FForm, FObject) : QRect(); }
    QAccessible::Role role() const override { return Group() ? QAccessible::List : QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        if (!FObject) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        return StateOf(FForm, FObject);
    }

    TAccessible* Object() const { return FObject; }

private:
    TAccessibleGroup* Group() const { return dynamic_cast<TAccessibleGroup*>(FObject); }

    TForm* FForm;
    TAccessible* FObject;
};

QAccessibleInterface* InterfaceFor(TForm* form, TAccessible* object)
{
    if (!object)
        return nullptr;
    auto it = Told().find(object);
    if (it != Told().end())
        return QAccessible::accessibleInterface(it->second.Id);
    auto* iface = new TItemInterface(form, object);
    TToldItem told;
    told.Id = QAccessible::registerAccessibleInterface(iface);
    told.Form = form;
    told.Name = NameOf(form, object);
    told.State = StateOf(form, object);
    told.Rect = ScreenRect(form, object);
    told.Children = ChildrenOf(object);
    Told().emplace(object, std::move(told));
    return iface;
}

void Refresh(TForm* form);

// Focus returning to the window puts the reader back on the object that has the
// keyboard's attention, after Qt has told of the window itself.
class TFocusWatch final : public QObject {
public:
    TFocusWatch(TForm* form)
        : QObject(form->Widget())
        , FForm(form)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            AccessibleFocusChanged(FForm);
        return false;
    }

private:
    TForm* FForm;
};

class TFormInterface final : public QAccessibleWidget {
public:
    TFormInterface(QWidget* widget, TForm* form)
        : QAccessibleWidget(widget, QAccessible::Window)
        , FForm(form)
    {
        TFormRecord& record = Records()[form];
        if (!record.Watched) {
            record.Watched = true;
            widget->installEventFilter(new TFocusWatch(form));
        }
    }

    int childCount() const override { return FForm->AccessibleGroupCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return InterfaceFor(FForm, FForm->AccessibleGroup(index));
    }
    int indexOfChild(const QAccessibleInterface* iface) const override
    {
        const auto* item = dynamic_cast<const TItemInterface*>(iface);
        for (int i = 0; item && i < childCount(); ++i)
            if (FForm->AccessibleGroup(i) == item->Object())
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) {
            TAccessibleGroup* group = FForm->AccessibleGroup(i);
            if (group && ScreenRect(FForm, group).contains(x, y))
                return InterfaceFor(FForm, group);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        if (FForm->Widget()->hasFocus() && FForm->AccessibleFocus())
            return InterfaceFor(FForm, FForm->AccessibleFocus());
        return QAccessibleWidget::focusChild();
    }

private:
    TForm* FForm;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto it = Forms().find(object);
    if (it == Forms().end())
        return nullptr;
    return new TFormInterface(static_cast<QWidget*>(object), it->second);
}

void Refresh(TForm* form)
{
    TFormRecord& record = Records()[form];
    record.RefreshPosted = false;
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
    auto it = Told().find(this);
    if (it != Told().end())
        AccessibleTableChanged(it->second.Form);
}

TAccessible::~TAccessible()
{
    AccessibleGone(this);
}

void RegisterAccessibleForm(TForm* form)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    Forms()[form->Widget()] = form;
}

void UnregisterAccessibleForm(TForm* form)
{
    Forms().erase(form->Widget());
    Records().erase(form);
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
    const QAccessible::Id id = it->second.Id;
    TForm* form = it->second.Form;
    Told().erase(it);
    QAccessible::deleteAccessibleInterface(id);
    AccessibleTableChanged(form);
}

void AccessibleTableChanged(TForm* form)
{
    if (!Listening())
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
    if (!Listening())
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
    if (!Listening() || text.isEmpty())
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
