#pragma once

// Where a window stands on the screen as its user sees it (the window manager's frame
// included), and moving it there as a user drags it by its title bar: through the window
// system, not by the program's own placement.

#include "safetynet.h"

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kelvo::testutil {

inline QPoint WindowPlace(const QWidget &window)
{
    return window.frameGeometry().topLeft();
}

// Moves the window's frame to place and waits until the window stands there.
inline bool DragWindowTo(QWidget &window, QPoint place)
{
    if (window.windowHandle() == nullptr) {
        return false;
    }
    window.windowHandle()->setFramePosition(place);
    return QTest::qWaitFor([&] { return WindowPlace(window) == place; }, SafetyNetMs);
}

} // namespace kelvo::testutil
