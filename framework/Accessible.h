#pragma once
// What assistive technology (a screen reader) is told about a window's lightweight
// controls. A window shows its accessible groups as its children, each a list whose items
// are controls; the names come from the program, asked for only when a reader asks. With
// no reader listening, nothing here is built and nothing is computed.

#include "Types.h"

#include <QString>

class TControl;

class TAccessible {
public:
    TAccessible() = default;
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;

    // What the reader says for the object; empty when the program names it not.
    virtual QString AccessibleName() const { return {}; }
    // Client coordinates of the window, in table pixels.
    virtual TRect AccessibleBounds() const = 0;
    // Whether the window's accessible focus may rest on it.
    virtual bool AccessibleFocusable() const { return true; }
    virtual bool AccessibleVisible() const { return true; }

    // Marked for a command to come (cards picked up); a listening reader is told.
    bool AccessibleSelected() const { return FAccessibleSelected; }
    void SetAccessibleSelected(bool value);

protected:
    // The reader is told the object is gone before it goes.
    virtual ~TAccessible();

private:
    bool FAccessibleSelected = false;
};

// A set of controls shown to the reader as one list (a pile of cards): not a control
// itself, so it has no place in the window's z-order.
class TAccessibleGroup : public TAccessible {
public:
    virtual int AccessibleCount() const = 0;
    // Index 0 first in the list; every item is a control of the same window.
    virtual TControl* AccessibleItem(int index) const = 0;
};
