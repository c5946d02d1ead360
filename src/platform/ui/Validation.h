#pragma once

// The Validate of the control that has the focus: run when the user moves
// the focus away from it (a click on another control, Tab, a tab of the
// window about to show another page); a refusal keeps the focus, and the
// click or key that caused the move does not happen.

#include <QWidget>

class QEvent;
class QTabBar;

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
};

// Whether a click on `widget` runs the Validate of the control that has the
// focus (true by default, so a box's check runs before a button acts).
void setCausesValidation(QWidget* widget, bool causes);
bool causesValidation(const QWidget* widget);

// The tab that a press or an access key (Alt+letter) on `bar` is about to
// show, when it is another than the one shown; -1 otherwise. The box being
// left with the page shown is checked first, and a refusal keeps its page.
int tabAskedFor(const QTabBar* bar, const QEvent* e);

} // namespace orv::ui
