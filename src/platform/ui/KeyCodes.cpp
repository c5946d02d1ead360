/*
 * Turns Qt key events into the numbers the windows' key handlers compare against. keyCodeOf names
 * the physical key for key-down and key-up handlers, whatever character it types. keyAsciiOf gives
 * the character a key-press typed, or 0 when it typed none. Both share the key:: constants where
 * the two codings agree.
 */
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

namespace orv::ui {

int keyCodeOf(const QKeyEvent* event)
{
    const int k = event->key();
    // Letters map to the capital's ASCII code whatever case is typed, so Qt::Key_H gives 65 + 7 =
    // 72.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return 48 + (k - Qt::Key_0);
    // F1 to F12 run on from key::F1, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return key::Alt;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    // A shifted symbol key reports the symbol it makes (">" for "."), so both map to that one
    // key's code.
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 193;
    default: return 0;
    }
}

int keyAsciiOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    // Other keys give the first character typed, so Shift and the layout decide it: "a" gives 97,
    // "A" 65.
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    const int code = text.at(0).unicode();
    // Control characters other than Tab, and 127, give 0 as from a key that types none.
    if (code == 127 || (code < 32 && code != key::Tab))
        return 0;
    return code;
}

} // namespace orv::ui
