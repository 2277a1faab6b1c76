#pragma once
// Inside the window, for its own files only: the back buffer and the area still to compose,
// which the compositor writes and the marks are painted into.

#include <QImage>
#include <QRegion>

struct TWinControlPrivate {
    QImage Buffer;
    QRegion Dirty;
    // Allocated, but no pixel written: see RebuildBackBuffer.
    bool Unmade = false;
};
