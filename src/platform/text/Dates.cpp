#include "platform/text/Dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace orv::text {

QDate parseDate(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})([/.-])(\d{1,2})\2(\d{2}|\d{4})\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    const int day = m.captured(1).toInt();
    const int month = m.captured(3).toInt();
    const QString yearText = m.captured(4);
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year <= 29 ? 2000 : 1900;
    // QDate refuses 31/04 and 29/02 of a common year by itself.
    return QDate(year, month, day);
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString toIsoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromIsoDate(const QString& iso)
{
    // A stored value may carry a time after the date.
    return QDate::fromString(iso.left(10), Qt::ISODate);
}

QString formatNumber(double value, int decimals)
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    return ptBR.toString(value, 'f', decimals);
}

} // namespace orv::text
