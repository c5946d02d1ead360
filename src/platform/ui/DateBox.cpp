#include "platform/ui/DateBox.h"

#include "platform/text/Dates.h"

#include <QFocusEvent>

namespace orv::ui {

DateBox::DateBox(const QString& name, QWidget* parent)
    : TextBox(name, parent)
{
}

QDate DateBox::date() const { return text::parseDate(text()); }

void DateBox::setDate(const QDate& date) { setText(text::formatDate(date)); }

bool DateBox::dateIsValid() const { return isEmpty() || date().isValid(); }

void DateBox::normalise()
{
    // Blanks alone are an empty box, not a text that is no date.
    const QDate d = date();
    const QString shown = d.isValid() ? text::formatDate(d) : isEmpty() ? QString() : text();
    if (text() != shown)
        setText(shown);
}

bool DateBox::runValidate()
{
    normalise();
    if (TextBox::runValidate())
        return true;
    // The user retypes the refused date over the whole of it.
    selectAll();
    return false;
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    // A popup (a menu, the window losing the front) is no leaving.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        normalise();
    TextBox::focusOutEvent(e);
}

} // namespace orv::ui
