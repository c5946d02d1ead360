/*
 * Builds the boxes the process register windows share: a text box with an optional length limit, a
 * read-only date box sized by fitDate, a date's text, and a check that keeps the focus in a date
 * box left without a valid date.
 */
#include "registers/processes/RegisterBoxes.h"

#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageService.h"

#include <algorithm>

namespace orv::registerboxes {

ui::TextBox* newBox(const QString& name, QWidget* parent, int maxLength)
{
    auto* box = new ui::TextBox(name, parent);
    // A maxLength of zero or less leaves the box's own limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

ui::TextBox* shownDate(QWidget* parent)
{
    auto* box = new ui::DateBox({}, parent);
    box->setReadOnly(true);
    fitDate(box);
    return box;
}

void fitDate(ui::DateBox* box)
{
    // Example: a whole date 80 pixels wide gives 88, and one 96 pixels wide gives 96.
    box->setMaximumWidth(std::max(DateWidth, box->wholeDateWidth()));
}

QString dateText(const QDate& date)
{
    return date.isValid() ? text::formatDate(date) : QString();
}

void wireDateCheck(QObject* context, ui::DateBox* box, const QString& message, const QString& title)
{
    QObject::connect(box, &ui::TextBox::validate, context, [box, message, title](bool& cancel) {
        if (box->dateIsValid())
            return;
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical, title);
        box->selectAll();
        cancel = true;
    });
}

} // namespace orv::registerboxes
