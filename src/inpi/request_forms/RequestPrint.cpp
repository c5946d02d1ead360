/*
 * Turns the requests a store marks for printing into rows of print values, one per column, and
 * writes them into a forms-database table. printData gathers the fields every column reads, asks
 * the store for the marked rows with those fields, and runs each row through `converted`. It keeps
 * both the text a data file takes and the typed value a forms table takes. fillFormsTable then
 * replaces a table's contents with those values in one transaction, and the shorthand makers at
 * the end build the columns that callers list.
 */
#include "inpi/request_forms/RequestPrint.h"

#include "platform/db/Database.h"
#include "platform/text/FieldText.h"

namespace orv::inpi {

namespace {

// A count as the forms tables print it: the plain number, without the sign's
// place (12 is "12", 0 is "0"); one blank for none.
QString countText(const QVariant& value)
{
    // Null gives one blank, not an empty text.
    if (db::isNull(value))
        return QStringLiteral(" ");
    // A count kept as text keeps its own characters, with only the surrounding blanks cut.
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed();
    // Any other value goes through double with 15 significant digits in the 'g' format, which
    // drops a zero fraction: 12.0 gives "12" and 2.5 gives "2.5".
    return QString::number(value.toDouble(), 'g', 15);
}

bool documentMarked(const db::RowImage& row, const PrintColumn& column)
{
    // With no mark field every row counts as marked; otherwise the row's mark field, read as a
    // boolean, decides.
    return column.markField.isEmpty() || row.value(column.markField).toBool();
}

QVariant converted(const db::RowImage& row, const PrintColumn& column)
{
    // Every kind but Address and Computed reads only the first field; a column with no fields
    // reads a null value.
    const QVariant value = column.fields.isEmpty() ? QVariant() : row.value(column.fields.first());
    switch (column.kind) {
    case PrintColumn::Kind::Text:
        return EscapeMergeText(value);
    case PrintColumn::Kind::Date:
        // A missing date is no value at all (an empty text in a data file).
        return db::isNull(value) ? QVariant() : QVariant(FormatDateText(value));
    case PrintColumn::Kind::Mark:
        // A null mark prints as unset.
        return BoolToMark(value.isNull() ? QVariant(false) : QVariant(value.toBool()));
    case PrintColumn::Kind::Count:
        // An unmarked document's count is given as the null count, whatever its field holds.
        if (!documentMarked(row, column))
            return NumberToText(QVariant());
        // A count kept as text (a digit typed in a one-character box) reads as its number.
        if (value.typeId() == QMetaType::QString) {
            bool isNumber = false;
            const double n = value.toString().trimmed().toDouble(&isNumber);
            // Text that parses to zero, such as "0" or " 0 ", is taken as no count, the same as
            // for an unmarked document.
            if (isNumber && n == 0)
                return NumberToText(QVariant());
        }
        // A count kept as text may hold whatever was typed, a quote too.
        return EscapeMergeText(NumberToText(value));
    case PrintColumn::Kind::Stored:
        return db::isNull(value) ? QVariant() : value;
    case PrintColumn::Kind::CountText:
        // An unmarked document prints as one blank, as a null count does.
        return countText(documentMarked(row, column) ? value : QVariant());
    case PrintColumn::Kind::Custom:
        // A column without a `custom` function prints an empty text.
        return column.custom ? column.custom(value) : QString();
    case PrintColumn::Kind::Choice:
        // A set, true value picks choice 0, and anything else (null included) picks choice 1; a
        // list too short for the index picked gives an empty text, as QStringList::value does.
        return column.choice.value(!db::isNull(value) && value.toBool() ? 0 : 1);
    case PrintColumn::Kind::Computed:
        // Without `compute` the column is an empty text, not null.
        return column.compute ? column.compute(row) : QVariant(QString());
    case PrintColumn::Kind::Address: {
        // The first join has two blanks after the dash and each later join one blank, so fields a,
        // b, c, d give "a -  b - c - d"; a fifth field would reuse the last separator.
        static const QString separators[] = {QStringLiteral(" -  "), QStringLiteral(" - "), QStringLiteral(" - ")};
        QString text;
        for (int i = 0; i < column.fields.size(); ++i) {
            if (i > 0)
                text += separators[std::min(i - 1, 2)];
            // Each part is escaped on its own before it is joined.
            text += EscapeMergeText(row.value(column.fields.at(i)));
        }
        return text;
    }
    }
    // Every case returns, so this is reached only for a kind value outside the enumerators.
    return {};
}

} // namespace

PrintData printData(const RequestStore& store, const std::vector<PrintColumn>& columns)
{
    PrintData data;
    QStringList fields;
    // Each field is fetched once: names are compared without case, empty mark fields are skipped,
    // and the first spelling met is the one asked for.
    for (const PrintColumn& c : columns) {
        data.headers << c.header;
        for (const QString& f : c.fields + QStringList{c.markField})
            if (!f.isEmpty() && !fields.contains(f, Qt::CaseInsensitive))
                fields << f;
    }
    // Each marked row gives one line of text and one list of values in column order, so `lines`
    // and `values` match `headers` index for index.
    for (const db::RowImage& row : store.markedRows(fields)) {
        QStringList line;
        QVariantList values;
        for (const PrintColumn& c : columns) {
            const QVariant value = converted(row, c);
            // A null converted value is an empty text in the line but stays null in `values`.
            line << (db::isNull(value) ? QString() : value.toString());
            values << value;
        }
        data.lines << line;
        data.values << values;
    }
    return data;
}

int fillFormsTable(db::Database& forms, const QString& table, const PrintData& data, const RowProgress& progress)
{
    QStringList columns;
    QStringList marks;
    for (const QString& h : data.headers) {
        // Headers and the table name go in square brackets so that names with blanks or accents
        // are taken whole.
        columns << QLatin1Char('[') + h + QLatin1Char(']');
        // There is one placeholder per header, and each row's values are bound in header order.
        marks << QStringLiteral("?");
    }
    const QString name = QLatin1Char('[') + table + QLatin1Char(']');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    db::Transaction transaction(forms);
    // The old rows are deleted inside the same transaction, so a failed or stopped print leaves
    // the previous contents.
    forms.execute(QStringLiteral("DELETE FROM ") + name);
    const int rows = int(data.values.size());
    for (int row = 0; row < rows; ++row) {
        // The progress check is asked before each insert with the 1-based row number; a false
        // answer throws before the commit.
        if (progress && !progress(row + 1, rows))
            throw PrintCancelled();
        forms.execute(insert, data.values[row]);
    }
    transaction.commit();
    // An empty PrintData still empties the table and commits, returning 0.
    return int(data.values.size());
}

PrintColumn textColumn(const QString& header, const QString& field)
{
    // The aggregate order is header, kind, fields, then markField; the remaining members keep
    // their defaults.
    return {header, PrintColumn::Kind::Text, {field}};
}

PrintColumn dateColumn(const QString& header, const QString& field)
{
    return {header, PrintColumn::Kind::Date, {field}};
}

PrintColumn markColumn(const QString& header, const QString& field)
{
    return {header, PrintColumn::Kind::Mark, {field}};
}

PrintColumn countColumn(const QString& header, const QString& field, const QString& markField)
{
    return {header, PrintColumn::Kind::Count, {field}, markField};
}

PrintColumn storedColumn(const QString& header, const QString& field)
{
    return {header, PrintColumn::Kind::Stored, {field}};
}

PrintColumn countTextColumn(const QString& header, const QString& field, const QString& markField)
{
    return {header, PrintColumn::Kind::CountText, {field}, markField};
}

std::vector<PrintColumn> patentAttorneyColumns()
{
    // Headers name the data file's columns and may differ from the field: TelProc reads TelefProc
    // and FaxProc reads faxProc.
    return {
        textColumn(QStringLiteral("Procurador"), QStringLiteral("NomeProc")),
        textColumn(QStringLiteral("CPFProc"), QStringLiteral("CPFProc")),
        textColumn(QStringLiteral("APIProc"), QStringLiteral("APIProc")),
        textColumn(QStringLiteral("EnderProc"), QStringLiteral("EnderProc")),
        textColumn(QStringLiteral("CEPProc"), QStringLiteral("CEPProc")),
        textColumn(QStringLiteral("TelProc"), QStringLiteral("TelefProc")),
        textColumn(QStringLiteral("FaxProc"), QStringLiteral("faxProc")),
        textColumn(QStringLiteral("EmailProc"), QStringLiteral("EmailProc")),
    };
}

} // namespace orv::inpi
