#pragma once

// A prepared statement on the native handle, finalized when it goes out of
// scope. Errors become DbError.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orv::db {

class Database;
class DbError;

// A value as it must reach SQL: dates as ISO text, booleans as 0/1, and any
// null (invalid or null QVariant) as NULL.
QVariant normalizeValue(const QVariant& value);

// The DbError for a failed SQLite call on `handle`: a message for the user
// that says what failed and names the file, the engine's text as detail.
DbError errorFor(sqlite3* handle, int code, const QString& sql = {});
// The same from a result code (primary or extended) and the file's path.
DbError errorForCode(int code, const QString& filePath, const QString& detail);
// What a file that opens but is not one of the program's databases is called,
// in the words the engine's own refusal of a damaged file uses.
DbError notADatabaseError(const QString& filePath, const QString& detail);

// The busy handler every connection gets: waits for another workstation's
// lock up to the busy timeout, telling the busy-wait hook when it starts.
int waitForLock(void* context, int count);

// Ends, when it goes out of scope, a wait for a lock that began while it
// lived: the busy-wait hook hears that the statement is done. Placed around
// every call that runs a statement.
class BusyWaitEnd {
public:
    BusyWaitEnd() = default;
    ~BusyWaitEnd();
    BusyWaitEnd(const BusyWaitEnd&) = delete;
    BusyWaitEnd& operator=(const BusyWaitEnd&) = delete;
};

// A table or view of the connection (its own TEMP ones included), found by
// name without regard to case.
struct SchemaObject {
    QString name;   // as the schema spells it
    QString schema; // "main" or "temp"
    bool isTable = false;
    QString sql;    // the CREATE statement
    QString qualified() const; // "schema"."name", quoted for SQLite
};
std::optional<SchemaObject> findSchemaObject(sqlite3* handle, const QString& name);

class Statement {
public:
    Statement(sqlite3* handle, const QString& sql);
    // Borrows the database's cached statement of this fixed text; it is
    // reset, not finalized, at the end.
    Statement(Database& db, const QString& fixedSql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value); // 1-based
    void bindAll(const QVariantList& values, int first = 1);
    // The same without a QVariant per value, for long runs of rows: text is
    // bound as is (empty stays ''), a date as bind() stores it (invalid is
    // NULL).
    void bindText(int index, QStringView text);
    void bindInt(int index, qint64 value);
    void bindDate(int index, const QDate& date);
    void bindNull(int index);
    int parameterCount() const;
    // true when a row is ready, false when done.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QString originDatabase(int i) const; // "main" or "temp"
    QString originTable(int i) const;
    QString originColumn(int i) const;
    QVariant value(int i) const;
    qint64 int64Value(int i) const; // without a QVariant, for long key scans

private:
    sqlite3* m_handle;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    bool m_owned = true;
    // The UTF-8 of the text parameters, by index, held until rebound so that
    // SQLite need not copy it.
    std::vector<QByteArray> m_texts;
};

} // namespace orv::db
