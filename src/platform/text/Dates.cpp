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

namespace {

// Lists write and read a date for each of thousands of rows: the digits of
// a date of years 1 to 9999 are put and read here, and Qt's own parser and
// formatter (which go through a format text) take any other.
void putDigits(QChar* at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        at[i] = QChar(u'0' + value % 10);
}

bool plainYear(const QDate& date)
{
    return date.year() >= 1 && date.year() <= 9999;
}

int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    if (!plainYear(date))
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    QString text(10, u'/');
    putDigits(text.data(), date.day(), 2);
    putDigits(text.data() + 3, date.month(), 2);
    putDigits(text.data() + 6, date.year(), 4);
    return text;
}

QString toIsoDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    if (!plainYear(date))
        return date.toString(Qt::ISODate);
    QString text(10, u'-');
    putDigits(text.data(), date.year(), 4);
    putDigits(text.data() + 5, date.month(), 2);
    putDigits(text.data() + 8, date.day(), 2);
    return text;
}

QDate fromIsoDate(const QString& iso)
{
    // A stored value may carry a time after the date.
    const QStringView date = QStringView(iso).left(10);
    if (date.size() == 10 && date[4] == u'-' && date[7] == u'-') {
        const int year = digitsAt(date, 0, 4);
        const int month = digitsAt(date, 5, 2);
        const int day = digitsAt(date, 8, 2);
        if (year >= 1 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(date.toString(), Qt::ISODate);
}

QString formatNumber(double value, int decimals)
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    return ptBR.toString(value, 'f', decimals);
}

} // namespace orv::text
