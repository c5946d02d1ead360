#include "platform/text/Dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace orv::text {

QDate parseDate(const QString& text)
{
    // The common "dd/mm/yyyy" is read without the pattern: a gazette issue
    // carries thousands of dates.
    const auto digit = [&text](qsizetype i) { return text.at(i).unicode() - u'0'; };
    const auto isDigit = [&digit](qsizetype i) { return digit(i) >= 0 && digit(i) <= 9; };
    if (text.size() == 10 && text.at(2) == u'/' && text.at(5) == u'/' && isDigit(0) && isDigit(1) && isDigit(3) &&
        isDigit(4) && isDigit(6) && isDigit(7) && isDigit(8) && isDigit(9))
        return QDate(digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 + digit(9), digit(3) * 10 + digit(4),
                     digit(0) * 10 + digit(1));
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
