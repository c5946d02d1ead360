#pragma once

// Dates as the office types and reads them: "dd/mm/yyyy", fixed pt-BR.

#include <QDate>
#include <QString>

namespace orv::text {

// Accepts d/m/yyyy, dd/mm/yyyy and d/m/yy (00-29 -> 20xx, 30-99 -> 19xx),
// with "/", "-" or "." between the parts. Returns an invalid QDate for
// anything else, impossible dates (31/04, 29/02 of a common year) included.
QDate parseDate(const QString& text);

// "dd/mm/yyyy"; empty for an invalid date.
QString formatDate(const QDate& date);

// ISO "yyyy-mm-dd", the form dates are stored in.
QString toIsoDate(const QDate& date);
QDate fromIsoDate(const QString& iso);

// pt-BR number text: decimal comma, dot thousands ("1.234,50").
QString formatNumber(double value, int decimals);

} // namespace orv::text
