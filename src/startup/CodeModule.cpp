#include "startup/CodeModule.h"

#include "platform/text/Dates.h"
#include "startup/GeneralFunctions.h"

#include <QDate>

namespace orv {

QString FormatDateText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QDate date = fieldDate(value);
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
