#pragma once

// The focus and key rules that every control of the program shares, for
// the controls built on a Qt widget of another kind than TextBox's.

#include "platform/ui/Controls.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QChar>
#include <QFocusEvent>
#include <QKeyEvent>

namespace orv::ui::events {

// Whether the focus went into a popup of the control's own (a combo's open
// list), which Qt reports as a plain focus change.
inline bool focusInOwnPopup(const QWidget* control)
{
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == control)
            return true;
    }
    return false;
}

// After the widget's own focus-out: true when the control stopped being its
// window's focused control, so its lost-focus handler runs.
inline bool endsFocus(QWidget* control, const QFocusEvent* e)
{
    if (focusInOwnPopup(control))
        return false;
    const bool wasCurrent = GotFocusTracker::isCurrent(control);
    GotFocusTracker::focusOut(control, e->reason());
    return wasCurrent && !GotFocusTracker::isCurrent(control);
}

// What the key-press handler made of a typed key.
struct TypedKey {
    enum Kind { AsTyped, Swallowed, Replaced } kind = AsTyped;
    QChar replacement; // for Replaced
};

// Runs key-down, then key-press when the key types a character (Tab is left
// to focus handling). `down(keyCode, modifiers)` and `press(int& keyAscii)`
// emit the control's signals.
template <class Down, class Press>
TypedKey pressKey(const QKeyEvent* e, Down down, Press press)
{
    down(keyCodeOf(e), e->modifiers());
    int ascii = keyAsciiOf(e);
    if (ascii == 0 || ascii == key::Tab)
        return {};
    const int typed = ascii;
    press(ascii);
    if (ascii == 0)
        return {TypedKey::Swallowed, {}};
    if (ascii != typed)
        return {TypedKey::Replaced, QChar(ascii)};
    return {};
}

} // namespace orv::ui::events
