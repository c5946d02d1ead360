#pragma once

// Field values and their texts: conversions between controls, fields and
// data-file text, the formatters of the data files the word processor merges,
// and the SQL template builder. Shared by every window and by the domain code
// that writes data files; no widgets.
//
// A field value is a QVariant; an invalid QVariant is null, which stays
// distinct from "" and from 0.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

namespace orv {

// Raised where a value cannot be read as the type asked for (a date box
// holding no date, a %d argument that is no number).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& what);
};

QVariant EmptyToNull(const QVariant& value);
QVariant NullToEmpty(const QVariant& value);
// "" gives null; a day/month/year text gives the date; anything else, and
// null, raises ConversionError.
QVariant TextToDate(const QVariant& text);
// "" gives null; otherwise the real number the text begins with.
QVariant TextToNumberOrNull(const QVariant& text);
// "" gives the whole number 0; otherwise the real number the text begins with.
QVariant TextToNumberOrZero(const QVariant& text);
int BoolToInt(const QVariant& value);
QString BoolToMark(const QVariant& value);
QString NumberToText(const QVariant& value);

// The real number a text begins with, as the office's old files were read:
// leading blanks skipped, blanks between digits ignored, "." the only
// decimal point; 0 when the text begins with no number.
double leadingNumber(const QString& text);

// The text a value shows in a data file: numbers in the pt-BR form, dates
// as "dd/mm/yyyy".
QString ordinaryText(const QVariant& value);

// The value as a date, from a QDate, a QDateTime or a stored ISO text;
// an invalid QDate for anything else.
QDate fieldDate(const QVariant& value);

// Fills %d, %s, %u, %y and %% of a fixed SQL template. The texts it puts in
// are never quoted or escaped: a template only ever receives values the
// program made, never what a user typed (those reach SQL as bound values).
QString FormatSql(const QString& sqlTemplate, const QVariantList& args = {});

// Null gives ""; a date gives "dd/mm/yyyy".
QString FormatDateText(const QVariant& value);
// Null gives ""; any other value its text, with every '"' doubled; a
// backslash stays as it is.
QString EscapeMergeText(const QVariant& value);

} // namespace orv
