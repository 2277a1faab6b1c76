#pragma once
// The link between a window and Qt's accessibility, private to the framework. Every call
// returns at once while no assistive technology listens.

#include <QString>

class QAccessibleEvent;
class TAccessible;
class TForm;

// From the window's constructor and destructor: its widget then shows the window's groups.
void RegisterAccessibleForm(TForm* form);
void UnregisterAccessibleForm(TForm* form);
// Something on the table changed: names, states and places are compared once control
// returns to the event loop, and what differs is told.
void AccessibleTableChanged(TForm* form);
void AccessibleFocusChanged(TForm* form);
void AccessibleAnnounce(TForm* form, const QString& text);
void AccessibleGone(const TAccessible* object);

// Takes every event meant for a listening reader, for tests on a platform without an
// accessibility bridge (offscreen), where Qt would report no listener and drop them.
using TAccessibleListener = void (*)(QAccessibleEvent* event);
void SetAccessibleListenerForTesting(TAccessibleListener listener);
