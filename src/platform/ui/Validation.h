#pragma once

// The Validate of the control that has the focus: run when the user moves
// the focus away from it (a click on another control, Tab, a tab of the
// window about to show another page, however the tab is chosen); a refusal
// keeps the focus, and the click or key that caused the move does not
// happen. A save runs it too on every box holding what the user typed and
// its check never passed (boxesPassTheirChecks), since a button pressed by
// its access key or Enter, or the question of a window closing, leaves no
// box.

#include <QWidget>

class QEvent;
class QTabBar;
class QTabWidget;

namespace orv::ui {

// A control with a Validate event. Validate runs when the user moves the
// focus away from it to another control of the window that causes validation
// (a click on a control or button, Tab); when a handler cancels, the focus
// stays and the click or key that caused it does not happen.
class Validatable {
public:
    Validatable();
    virtual ~Validatable() = default;
    // Runs the Validate handlers; false when one of them cancelled.
    virtual bool runValidate() = 0;

    // The Validate as the forms layer runs it when the box is left or its
    // window saves: a pass settles what the user typed, a refusal leaves it
    // unchecked.
    bool check();
    // The user changed what the box holds since its check last passed or
    // the program last set it.
    virtual bool holdsUncheckedEdit() const { return m_uncheckedEdit; }
    // What a save runs on a box holding an unchecked edit: its check, as
    // leaving the box would.
    virtual bool checkBeforeSave() { return check(); }

protected:
    void userEdited() { m_uncheckedEdit = true; }
    void setByProgram() { m_uncheckedEdit = false; }

private:
    bool m_uncheckedEdit = false;
};

// Whether a click on `widget` runs the Validate of the control that has the
// focus (true by default, so a box's check runs before a button acts).
void setCausesValidation(QWidget* widget, bool causes);
bool causesValidation(const QWidget* widget);

// Whether a save of the window checks `widget`'s text (true by default; a
// combo that chooses the record shown names no value of it).
void setCheckedAtSave(QWidget* widget, bool checked);

// The tab that an event on `bar` is about to show (a press, an access key
// (Alt+letter), the wheel, an arrow key), when it is another than the one
// shown; -1 otherwise. The box being left with the page shown is checked
// first, and a refusal keeps its page.
int tabAskedFor(const QTabBar* bar, const QEvent* e);
// The same for an event that reaches the tab control itself: Ctrl+Tab and
// Ctrl+Shift+Tab from a box of its page.
int tabAskedFor(const QTabWidget* tabs, const QEvent* e);

// Before a window saves: every box of `window` that holds what the user
// typed, and whose check has not passed since, is checked as leaving it
// would (the focused box first, then in the order Tab goes), with its page
// shown and the focus in it. The first refusal ends the pass with the box's
// own message, its page shown, the focus and its text kept, and the save is
// to write nothing (false). When all pass, the page and focus are as they
// were.
bool boxesPassTheirChecks(QWidget* window);

} // namespace orv::ui
