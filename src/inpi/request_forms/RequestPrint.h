#pragma once

// What a request window prints: the columns of its data file (or of its
// forms-database table) and the values of the requests marked for printing,
// converted as the word processor's merge reads them. The writing of the
// file itself belongs to the word step.

#include "inpi/request_forms/RequestStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

namespace orv::inpi {

struct PrintColumn {
    enum class Kind {
        Text,    // escaped merge text; null is empty
        Date,    // "dd/mm/yyyy"; null is empty
        Mark,    // "X" when set, one blank otherwise
        Count,   // the number; one blank for 0 or null
        Address, // four fields joined by " -  ", " - ", " - "
        Choice,  // the first of `choice` when the field is set, else the second, as they are
        Computed, // what `compute` makes of the row (reads `fields`)
        Custom,  // `custom` of the field's value
        // The forms-database tables' own conversions:
        Stored,    // the value as stored, of its own type; null stays null
        CountText, // the number as plain text ("0" for 0); one blank for null
    };
    QString header;
    Kind kind = Kind::Text;
    QStringList fields; // one field; four for an address
    // A count whose document mark is not set prints as no count (the form
    // must not show sheets of a document not attached); empty: always printed.
    QString markField = {};
    QStringList choice = {};
    std::function<QVariant(const db::RowImage&)> compute = {};
    std::function<QString(const QVariant&)> custom = {};
};

struct PrintData {
    QStringList headers;
    QVector<QStringList> lines; // one per marked request, one value per column
    // The same values as a forms table takes them: a date or a stored value
    // that is missing is null there, where a data file has an empty text.
    QVector<QVariantList> values;
};

// The data of the requests marked in `store`, in the order they were added.
PrintData printData(const RequestStore& store, const std::vector<PrintColumn>& columns);

// Told before each row of a print is written: its number (from 1) and how
// many the print writes. False stops the print: it throws PrintCancelled.
using RowProgress = std::function<bool(int row, int rows)>;
struct PrintCancelled {};

// The forms-database print: `table` of `forms` emptied and filled with one
// row per line of `values`, each header naming its column, in one
// transaction (rolled back whole on a failure, which throws db::DbError,
// or when `progress` stops it). No line empties the table. Returns the rows
// written.
int fillFormsTable(db::Database& forms, const QString& table, const PrintData& data,
                   const RowProgress& progress = {});

// Shorthands for the column lists.
PrintColumn textColumn(const QString& header, const QString& field);
PrintColumn dateColumn(const QString& header, const QString& field);
PrintColumn markColumn(const QString& header, const QString& field);
PrintColumn countColumn(const QString& header, const QString& field, const QString& markField = {});
// The forms tables' columns: a value as stored, and a count as plain text.
PrintColumn storedColumn(const QString& header, const QString& field);
PrintColumn countTextColumn(const QString& header, const QString& field, const QString& markField = {});
// The attorney block of the patent forms' data files: name, CPF, API,
// address, postal code, telephone, fax and e-mail.
std::vector<PrintColumn> patentAttorneyColumns();

} // namespace orv::inpi
