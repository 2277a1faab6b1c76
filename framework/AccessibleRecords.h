#pragma once
// What the framework's accessibility keeps for each window and each object a reader has
// asked for, shared by the interfaces (AccessibleInterfaces.cpp) and the telling of changes
// (Accessible.cpp). Private to the framework.

#include "Accessible.h"

#include <QAccessible>
#include <QRect>
#include <QString>

#include <unordered_map>
#include <vector>

class QObject;
class TForm;

namespace accessibility {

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

// The windows by their widget.
std::unordered_map<const QObject*, TForm*>& Forms();

std::unordered_map<const TForm*, TFormRecord>& Records();

std::unordered_map<const TAccessible*, TToldItem>& Told();

// The object's interface, made and registered the first time.
QAccessibleInterface* InterfaceFor(TForm* form, TAccessible* object);
QAccessibleInterface* Factory(const QString& key, QObject* object);
std::vector<const TAccessible*> ChildrenOf(const TAccessible* object);
TAccessibleGroup* GroupOf(const TForm* form, const TAccessible* item);
QRect ScreenRect(const TForm* form, const TAccessible* object);
QAccessible::State StateOf(const TForm* form, const TAccessible* object);
QString NameOf(const TForm* form, const TAccessible* object);

} // namespace accessibility
