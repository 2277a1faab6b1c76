/*
 * Presents a window to Qt as a tree of form, groups and items, although groups and items are no
 * QObjects. Qt enters through Factory, which wraps the form's widget; from there each step down
 * goes through InterfaceFor, which keeps one interface per object and notes in Told() what the
 * reader could learn at that moment. Questions about name, place and state are answered from the
 * live object, while the noted values serve as the baseline for later comparisons. Forms(),
 * Records() and Told() are shared with the code that tells changes.
 */
#include "AccessibleForms.h"
#include "AccessibleRecords.h"
#include "Control.h"
#include "Form.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

// Controls and groups are no QObjects: their interfaces are registered with Qt by hand,
// made the first time a reader asks for them and deleted when their object goes.

namespace accessibility {

// Keyed by the widget as a QObject, since that is what Qt hands to Factory.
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

// An entry stands for a registered interface. Code that deletes the interface must erase the entry
// too, or InterfaceFor would go on looking up a dead id.
std::unordered_map<const TAccessible*, TToldItem>& Told()
{
    static std::unordered_map<const TAccessible*, TToldItem> told;
    return told;
}

// Empty for anything but a group. The order is the group's own, which lets a comparison of two
// lists notice a reorder.
std::vector<const TAccessible*> ChildrenOf(const TAccessible* object)
{
    std::vector<const TAccessible*> children;
    if (const auto* group = dynamic_cast<const TAccessibleGroup*>(object))
        for (int i = 0; i < group->AccessibleCount(); ++i)
            children.push_back(group->AccessibleItem(i));
    return children;
}

// Searches group by group and returns the first that holds the item, or null for an item in no
// group. The cost grows with the number of cards, as no back link from item to group is kept.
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
    // Just the corner is mapped; the size passes through. With the widget's origin at (100, 50) on
    // the screen, a corner at (10, 20) becomes (110, 70).
    return { form->Widget()->mapToGlobal(QPoint(b.Left, b.Top)), QSize(b.Width(), b.Height()) };
}

QAccessible::State StateOf(const TForm* form, const TAccessible* object)
{
    QAccessible::State s;
    const bool group = dynamic_cast<const TAccessibleGroup*>(object) != nullptr;
    s.focusable = object->AccessibleFocusable();
    // The form remembers its focus object while another window has the keyboard, so the widget's
    // own focus must be asked too.
    s.focused = s.focusable && form->AccessibleFocus() == object && form->Widget()->hasFocus();
    s.selectable = !group;
    s.selected = object->AccessibleSelected();
    s.invisible = !object->AccessibleVisible();
    // Set when no part lies inside the window. In a client area 800 wide, a card from 790 to 861
    // still counts as on screen; one that starts at 800 does not.
    s.offscreen = object->AccessibleBounds().Intersected(form->ClientRect()).IsEmpty();
    return s;
}

QString NameOf(const TForm* form, const TAccessible* object)
{
    // find() is used so that a mere question about a name creates no record.
    auto it = Records().find(form);
    // News "Monte vazio" on the seven of hearts reads "Monte vazio. Sete de Copas"; other objects
    // keep their plain names.
    if (it != Records().end() && !it->second.Announcement.isEmpty() && it->second.AnnouncedOn == object)
        return it->second.Announcement + QStringLiteral(". ") + object->AccessibleName();
    return object->AccessibleName();
}

namespace {

    // One class serves both groups and items, and Group() tells them apart by a cast. It holds
    // plain pointers and owns neither the form nor the object, so the interface must be deleted
    // when either goes.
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
            // A group hangs directly under the form. An item hangs under its group, or under the
            // form when no group lists it.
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
            // The cast yields null for an interface of another class, and the loop then ends at
            // once with -1.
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
            // Other kinds of text, such as a description or a value, come back empty.
            return FObject && t == QAccessible::Name ? NameOf(FForm, FObject) : QString();
        }
        void setText(QAccessible::Text, const QString&) override { }
        QRect rect() const override { return FObject ? ScreenRect(FForm, FObject) : QRect(); }
        QAccessible::Role role() const override
        {
            return Group() ? QAccessible::List : QAccessible::ListItem;
        }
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

} // namespace

// Returns the same interface for an object for as long as its entry lives, so the id a reader
// holds stays good. A null object gives null, which lets callers pass on an absent group, item or
// focus.
QAccessibleInterface* InterfaceFor(TForm* form, TAccessible* object)
{
    if (!object)
        return nullptr;
    auto it = Told().find(object);
    if (it != Told().end())
        return QAccessible::accessibleInterface(it->second.Id);
    auto* iface = new TItemInterface(form, object);
    TToldItem told;
    // Qt owns the interface from here on; it goes through deleteAccessibleInterface with this id,
    // not through a delete.
    told.Id = QAccessible::registerAccessibleInterface(iface);
    told.Form = form;
    // The present values are the baseline, so the next comparison tells nothing about an object
    // that has not changed since. The children are noted as pointers, and no interfaces are made
    // for them until they are asked for.
    told.Name = NameOf(form, object);
    told.State = StateOf(form, object);
    told.Rect = ScreenRect(form, object);
    told.Children = ChildrenOf(object);
    Told().emplace(object, std::move(told));
    return iface;
}

namespace {

    // Focus returning to the window puts the reader back on the object that has the
    // keyboard's attention, after Qt has told of the window itself.
    class TFocusWatch final : public QObject {
    public:
        // The widget is the parent and deletes the filter with itself.
        TFocusWatch(TForm* form)
            : QObject(form->Widget())
            , FForm(form)
        {
        }
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Losing the focus matters as well, since the focused state depends on the widget. The
            // filter runs before the widget handles the event, but the comparison is queued and
            // sees the outcome.
            if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
                AccessibleFocusChanged(FForm);
            // False lets the event travel on to the widget.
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
            // Qt may ask Factory for this widget's interface more than once; without the flag each
            // new one would add another filter.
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
            // Searched from the last group back, so the later one wins where two overlap. The
            // answer is the group; its own childAt finds the card.
            for (int i = childCount() - 1; i >= 0; --i) {
                TAccessibleGroup* group = FForm->AccessibleGroup(i);
                if (group && ScreenRect(FForm, group).contains(x, y))
                    return InterfaceFor(FForm, group);
            }
            return nullptr;
        }
        QAccessibleInterface* focusChild() const override
        {
            // Names the focused object itself, even if it lies inside a group and is no direct
            // child. Without the keyboard or a focus object, the widget's usual answer stands.
            if (FForm->Widget()->hasFocus() && FForm->AccessibleFocus())
                return InterfaceFor(FForm, FForm->AccessibleFocus());
            return QAccessibleWidget::focusChild();
        }

    private:
        TForm* FForm;
    };

} // namespace

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto it = Forms().find(object);
    // Null tells Qt that this factory does not know the object, and Qt goes on to its other
    // factories.
    if (it == Forms().end())
        return nullptr;
    // The cast holds because the keys of Forms() are put in from form widgets.
    return new TFormInterface(static_cast<QWidget*>(object), it->second);
}

} // namespace accessibility
