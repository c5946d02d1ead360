/*
 * Converts database field values held in QVariant to and from the text that forms, merge files and
 * SQL use, in fixed pt-BR form. Null, invalid and empty-text inputs each have a set result per
 * function, and unreadable input throws ConversionError. ordinaryText is the shared value-to-text
 * step: NumberToText, FormatDateText, EscapeMergeText and FormatSql all go through it. fieldDate
 * and the Dates helpers supply the date handling.
 */
#include "platform/text/FieldText.h"

#include "platform/text/Dates.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace orv {

namespace {

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool isEmptyText(const QVariant& v)
{
    // Only a QString counts, so an empty QByteArray or a string of blanks is kept as it is.
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

QString requireText(const QVariant& v, const char* function)
{
    // Null or invalid input is an error here rather than empty text, and the message names the
    // calling function.
    if (isNullValue(v))
        throw ConversionError(QStringLiteral("%1: valor nulo").arg(QLatin1String(function)));
    return v.toString();
}

// Bool and text are not numbers here, which BoolToInt and NumberToText depend on.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The number as a bare decimal text: "." as the point, no separators.
QString invariantNumber(double value)
{
    // Whole values below 1e15 in size print as integers, so 3.0 gives "3". Other values print with
    // 15 significant digits: 0.1 gives "0.1" and 1e20 gives "1e+20".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

} // namespace

ConversionError::ConversionError(const QString& what) : std::runtime_error(what.toStdString()) {}

QVariant EmptyToNull(const QVariant& value)
{
    // Invalid, null and empty-string values all become an invalid QVariant. Anything else, zero
    // included, is returned unchanged.
    if (isNullValue(value) || isEmptyText(value))
        return {};
    return value;
}

QVariant NullToEmpty(const QVariant& value)
{
    return isNullValue(value) ? QVariant(QString()) : value;
}

QVariant TextToDate(const QVariant& text)
{
    const QString t = requireText(text, "TextToDate");
    // Empty text gives a null date rather than an error; text that parseDate cannot read throws.
    if (t.isEmpty())
        return {};
    const QDate date = orv::text::parseDate(t);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("Data inválida: %1").arg(t));
    return date;
}

// Reads the longest number at the start, skipping spaces even between digits and stopping at the
// second point or any other character. For "  -12 34.5.6x" it collects "-1234.5" and returns
// -1234.5. With no digit, as in "abc" or "-", it returns 0.
double leadingNumber(const QString& text)
{
    QString digits;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        digits += text.at(i++);
    bool seenDigit = false;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' '))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    // An exponent continues the number only when digits follow it.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            exponent += text.at(j++);
        const int firstDigit = j;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
            exponent += text.at(j++);
        if (j > firstDigit)
            digits += exponent;
    }
    return digits.toDouble();
}

QVariant TextToNumberOrNull(const QVariant& text)
{
    const QString t = requireText(text, "TextToNumberOrNull");
    if (t.isEmpty())
        return {};
    return leadingNumber(t);
}

QVariant TextToNumberOrZero(const QVariant& text)
{
    const QString t = requireText(text, "TextToNumberOrZero");
    // Unlike TextToNumberOrNull, empty text gives an int 0. Text with no digits still gives the
    // double 0.0 from leadingNumber.
    if (t.isEmpty())
        return 0;
    return leadingNumber(t);
}

int BoolToInt(const QVariant& value)
{
    if (isNullValue(value))
        return 0;
    // Any nonzero number counts, so -1 and 0.5 both give 1.
    if (isNumber(value))
        return value.toDouble() != 0 ? 1 : 0;
    return value.toBool() ? 1 : 0;
}

QString BoolToMark(const QVariant& value)
{
    return BoolToInt(value) ? QStringLiteral("X") : QStringLiteral(" ");
}

QString NumberToText(const QVariant& value)
{
    // Only a numeric zero becomes blank. The text "0" is not a number here, so it prints as "0".
    if (isNullValue(value) || (isNumber(value) && value.toDouble() == 0))
        return QStringLiteral(" ");
    return ordinaryText(value);
}

QDate fieldDate(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    // Text is read as ISO yyyy-mm-dd, the stored form; any other type gives an invalid date.
    case QMetaType::QString: return orv::text::fromIsoDate(value.toString());
    default: return {};
    }
}

QString ordinaryText(const QVariant& value)
{
    if (isNullValue(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::Double:
    // Numbers get a comma as the decimal point and no thousands separators, so 1234.5 gives
    // "1234,5".
    case QMetaType::Float: {
        QString text = invariantNumber(value.toDouble());
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // A date-time loses its time part.
        return orv::text::formatDate(fieldDate(value));
    default:
        return value.toString();
    }
}

// Copies the template, replacing each %-letter with the next argument in turn. With a template of
// "id=%d" and the argument 7, the result is "id= 7".
QString FormatSql(const QString& sqlTemplate, const QVariantList& args)
{
    QString out;
    out.reserve(sqlTemplate.size() + 32);
    int next = 0;
    const int n = sqlTemplate.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sqlTemplate.at(i);
        // Once the arguments run out, or when % is the last character, the rest of the template is
        // copied literally.
        if (c != QLatin1Char('%') || i == n - 1 || next >= args.size()) {
            out += c;
            continue;
        }
        // The argument is taken before the letter is read, so %% also uses one up.
        const QVariant& arg = args.at(next++);
        const QChar letter = sqlTemplate.at(++i);
        if (letter == QLatin1Char('d')) {
            double number = 0;
            if (arg.typeId() == QMetaType::Bool) {
                // A boolean becomes -1 or 0.
                number = arg.toBool() ? -1 : 0;
            } else {
                bool ok = false;
                number = isNullValue(arg) ? 0 : arg.toDouble(&ok);
                if (!ok)
                    throw ConversionError(
                        QStringLiteral("FormatSql: %1 não é um número").arg(arg.toString()));
            }
            // Non-negative numbers get a leading space: 7 gives " 7", and -5 gives "-5".
            out += (number >= 0 ? QStringLiteral(" ") : QString()) + invariantNumber(number);
        } else if (letter == QLatin1Char('s')) {
            out += ordinaryText(arg);
        } else if (letter == QLatin1Char('u')) {
            out += QStringLiteral("CDate('") + ordinaryText(arg) + QStringLiteral("')");
        } else if (letter == QLatin1Char('y')) {
            // The text is taken as yyyymmdd. Characters 5-6, then 7-8, then 1-4 are written
            // between # signs, separated by slashes.
            const QString t = arg.toString();
            out += QLatin1Char('#') + t.mid(4, 2) + QLatin1Char('/') + t.mid(6, 2)
                + QLatin1Char('/') + t.left(4) + QLatin1Char('#');
        } else if (letter == QLatin1Char('%')) {
            out += QLatin1Char('%');
        }
        // Any other letter: the placeholder vanishes, and still takes its argument.
    }
    return out;
}

QString FormatDateText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QDate date = fieldDate(value);
    // A value that is not a date, and whose text does not read as ISO, is returned as its ordinary
    // text, so "abc" stays "abc".
    return date.isValid() ? orv::text::formatDate(date) : ordinaryText(value);
}

QString EscapeMergeText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    QString text = ordinaryText(value);
    // The word processor reads a quote inside a quoted value as two quotes
    // and knows no backslash escape: a backslash is an ordinary character.
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return text;
}

} // namespace orv
