#pragma once

// Which control of each window the windows' handlers see as focused, so
// that a got-focus fires once when the user comes to a control.

#include <QWidget>

namespace orv::ui {

// Got-focus as the windows' handlers expect it: once when the control becomes the
// focused control of its window, not again when the window itself is
// re-activated (a message box closed) or a popup closes.
class GotFocusTracker {
public:
    // true when this focus-in is a got-focus.
    static bool focusIn(QWidget* control);
    static void focusOut(QWidget* control, Qt::FocusReason reason);
    // `control` is its window's focused control again, as it was before a
    // button or a box took the focus for a moment: the focus it gets back
    // next is no got-focus.
    static void resume(QWidget* control);
    // Whether `control` is its window's focused control in that sense.
    static bool isCurrent(const QWidget* control);
    // Gives `control` the focus; the got-focus handler runs before this
    // returns even when the window is not active yet. `emitGotFocus` is the
    // control's signal.
    template <class F> static void takeFocus(QWidget* control, F emitGotFocus)
    {
        control->setFocus(Qt::OtherFocusReason);
        if (focusIn(control))
            emitGotFocus();
    }
};

} // namespace orv::ui
