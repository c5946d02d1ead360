#pragma once

// The boxes the process register windows make alike, on their shared tabs
// and on their own: a text box, a read-only box of a computed date and the
// text it shows, and the check of a date box the user leaves.

#include <QDate>
#include <QString>

class QObject;
class QWidget;

namespace orv {

namespace ui {
class DateBox;
class TextBox;
} // namespace ui

namespace registerboxes {

ui::TextBox* newBox(const QString& name, QWidget* parent, int maxLength = 0);
// How wide a box that holds a date is, unless the font needs more for a
// whole date.
inline constexpr int DateWidth = 88;

// A read-only date box that shows a computed date, as wide as a date.
ui::TextBox* shownDate(QWidget* parent);
// A date box as wide as a date: never wider than DateWidth unless a whole
// date needs it (the box is never narrower than a whole date).
void fitDate(ui::DateBox* box);
// "dd/mm/yyyy", or empty for no date.
QString dateText(const QDate& date);

// A box that is left holding no date shows `message` (critical icon) and
// keeps the focus with its text selected.
void wireDateCheck(QObject* context, ui::DateBox* box, const QString& message, const QString& title = {});

} // namespace registerboxes
} // namespace orv
