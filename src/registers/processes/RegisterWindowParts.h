#pragma once

// What the process register windows build and wire alike: their boxes and
// data-bound combos, the date check of a date box, the party and folder
// combos, the number selector's type-ahead and the window an origin code
// returns to.

#include <QDate>
#include <QString>

class QObject;
class QPlainTextEdit;
class QWidget;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DataControl;
class DateBox;
class TextBox;
} // namespace ui

namespace registerparts {

ui::TextBox* newBox(const QString& name, QWidget* parent, int maxLength = 0);
// A box of several lines, `height` pixels high, its scroll bar always shown.
QPlainTextEdit* newText(const QString& name, QWidget* parent, int height);
// How wide a box that holds a date is.
inline constexpr int DateWidth = 88;

// A read-only box that shows a computed date, as wide as a date.
ui::TextBox* shownDate(QWidget* parent);
ui::DataCombo* newCombo(const QString& name, ui::DataControl* source, const QString& shows, const QString& bound,
                        QWidget* parent);
// "dd/mm/yyyy", or empty for no date.
QString dateText(const QDate& date);

// The window an origin code returns to when the register closes.
QString openerOf(int origin);

// A box that is left holding no date shows `message` (critical icon) and
// keeps the focus with its text selected.
void wireDateCheck(QObject* context, ui::DateBox* box, const QString& message, const QString& title = {});

// The client and holder combos find a party by name as it is typed and move
// on (to the holder, to the office) when a different one is picked; Delete
// or Escape in the folder combo empties it.
void wirePartyCombos(QObject* context, Globals& G, ui::DataCombo* client, ui::DataCombo* holder,
                     ui::DataCombo* office, ui::DataCombo* folder);

// The number selector's type-ahead over one nature's numbers in number
// order. `firstFrom` is a query with two placeholders (the nature and the
// text typed so far) that reads the first number from that text on, in its
// column `numberField`; each key reads that one row through the index.
void wireNumberSelector(QObject* context, Globals& G, ui::DataCombo* selector, ui::DataCombo* nature,
                        const QString& numberField, const QString& firstFrom, QWidget* next);

} // namespace registerparts
} // namespace orv
