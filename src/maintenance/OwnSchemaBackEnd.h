#pragma once

// A new back-end built from the program's own schema, with a restore's
// candidate file attached: what the candidate holds that the schema lacks,
// which of its values do not fit their columns, and then its rows copied in.
// Nothing of the candidate's schema (a trigger, a view, an index, a
// column's definition) reaches the back-end.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orv::db {
class Database;
} // namespace orv::db

namespace orv {

class OwnSchemaBackEnd {
public:
    // Makes `target` from the schema and attaches `candidate`. Throws
    // db::DbError.
    OwnSchemaBackEnd(const QString& candidate, const QString& target);
    ~OwnSchemaBackEnd();
    OwnSchemaBackEnd(const OwnSchemaBackEnd&) = delete;
    OwnSchemaBackEnd& operator=(const OwnSchemaBackEnd&) = delete;

    // Every table, column, index, view and trigger of the candidate that the
    // schema lacks, and every column it declares with another type, in words
    // fit to show. Only the objects the engine keeps for itself (its
    // sequence and statistics tables, the indexes behind a table's UNIQUE
    // clauses) are left out; anything else named sqlite_… is named too.
    QStringList foreignObjects();
    // Columns of the schema the candidate lacks (found by foreignObjects).
    QStringList missingColumns() const { return m_missing; }

    // The candidate's values that do not fit their column in the schema, at
    // most `limit`, each naming table, column and row: a text or binary
    // value in a number column, a fraction in a whole-number (INTEGER)
    // one, a text that is no ISO date (yyyy-mm-dd,
    // with " hh:mm:ss" where a time is kept) in a date column, a binary
    // value in a text column, nothing in a column that requires a value.
    // An empty text counts as nothing: it stays where nothing may.
    QStringList misfits(int limit = 10);

    // Copies every row of the schema's tables, in their natural order and
    // with their row ids, and the running numbers already given, so no key
    // is given twice. The seed rows of the schema make way for the
    // candidate's. `progress` hears the rows copied so far and the rows in
    // all every few thousand rows, within a table too; false stops the copy. Returns false when
    // stopped, having copied nothing; throws db::DbError, having copied
    // nothing, when a row breaks one of the schema's rules (the message
    // names the table, the column and the row).
    bool copyRows(const std::function<bool(qint64 copied, qint64 total)>& progress = {});

    // The connection every look and copy runs on.
    db::Database& database() { return *m_database; }

private:
    std::unique_ptr<db::Database> m_database;
    QStringList m_missing;
};

} // namespace orv
