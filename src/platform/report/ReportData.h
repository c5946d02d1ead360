#pragma once

// The rows a report prints, read once at launch and kept unchanged: column
// names, each column's type, the rows, and, for a grouped source, the groups.
// A preview shares its ReportData read-only, so it stays valid after the
// window that launched it closed its database or its query.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace orv::db {
class Database;
}

namespace orv::report {

// Dates are stored as ISO text; the type says how a value prints.
enum class ColumnType { Text, Number, Date };

using Row = std::vector<QVariant>;

// One group of a grouped source: the indexes of its rows, in their order.
struct Group {
    std::vector<int> rows;
};

// Groups in order of first appearance; rows keep their order within a group.
// Keys compare exactly (text with its case), numbers by value, and all null
// keys of a column are one key.
std::vector<Group> groupRows(const std::vector<Row>& rows, const std::vector<int>& keyColumns);

// Told how many rows have been read, every `rowsPerProgress` rows; answering
// false stops the reading, which then throws ReadCancelled.
using ReadProgress = std::function<bool(int rowsRead)>;
constexpr int rowsPerProgress = 1000;

class ReadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "reading cancelled"; }
};

class ReportData {
public:
    ReportData() = default;
    // `types` empty: taken from the values (QDate/QDateTime: date; numbers:
    // number; anything else: text). `groupBy` names the grouping columns of
    // a grouped source (case ignored); empty: a flat source. Throws
    // ReportError for a grouping column that is not among the columns.
    ReportData(QStringList columns, std::vector<Row> rows, std::vector<ColumnType> types = {},
               const QStringList& groupBy = {});

    // Runs `sql` (Jet dialect accepted) with `params` bound. Throws DbError.
    // Where two columns have one name, each is named "Table.Column" by the
    // table it comes from. A column read straight from a table has the type
    // that table declares (dates are the plain TEXT columns); a computed
    // column is a date when every value it holds is an ISO date.
    static ReportData fromQuery(db::Database& db, const QString& sql, const QVariantList& params = {},
                                const QStringList& groupBy = {}, const ReadProgress& progress = {});

    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& name) const; // case ignored; -1 when absent
    ColumnType type(int column) const { return m_types[static_cast<size_t>(column)]; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    const std::vector<Row>& rows() const { return m_rows; }

    bool grouped() const { return m_grouped; }
    const std::vector<int>& keyColumns() const { return m_keyColumns; }
    const std::vector<Group>& groups() const { return m_groups; }

private:
    QStringList m_columns;
    std::vector<ColumnType> m_types;
    std::vector<Row> m_rows;
    bool m_grouped = false;
    std::vector<int> m_keyColumns;
    std::vector<Group> m_groups;
};

using SharedData = std::shared_ptr<const ReportData>;

// A value as a text box prints it: `format` empty is the general format
// (dates dd/mm/yyyy, with the time when there is one; numbers with a decimal
// comma); a date pattern such as "dd/MM/yyyy" formats a date. Null: "".
QString formatValue(const QVariant& value, ColumnType type, const QString& format);

} // namespace orv::report
