#pragma once

// Formatters of the data files that the word processor merges.

#include <QString>
#include <QVariant>

namespace orv {

// Null gives ""; a date gives "dd/mm/yyyy".
QString FormatDateText(const QVariant& value);
// Null gives ""; any other value its text, with every '"' doubled; a
// backslash stays as it is.
QString EscapeMergeText(const QVariant& value);

} // namespace orv
