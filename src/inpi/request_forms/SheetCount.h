#pragma once

// The counts of a request's sheets, as their boxes hold them (no widgets).

#include <QString>
#include <QStringList>

namespace orv::inpi {

// Whether a count box's text reads as a number (pt-BR or plain).
bool isNumericText(const QString& text);
// The total of the numeric texts, rounded to a whole number after each
// addition (a half to the even neighbour).
long long sheetTotal(const QStringList& counts);

} // namespace orv::inpi
