#pragma once

// Jet-style database files over SQLite.
//
// One Database is one named Qt SQL connection (QSQLITE) to one file, opened
// shared and read-write, with the JET collation, the Jet like and the Jet
// functions registered on its native handle. SQL may be written in the Jet
// dialect the stored queries use; it is translated before it is prepared,
// and every value reaches SQL as a bound parameter.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <stdexcept>

class QSqlQuery;
struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace orv::db {

struct YesNoColumns;
struct StatementCache;

// A database failure (cannot open, bad SQL, constraint, busy...). `what()`
// is a Portuguese text fit to show the user; `detail()` holds the engine's.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& detail = {});
    QString message() const;
    QString detail() const;

private:
    QString m_detail;
};

// A statement that finds the database locked by another workstation waits
// for it (up to several seconds). The hook, process-wide, hears `true` when
// a statement starts waiting and `false` when that statement is done, lock
// taken or not; it runs on the thread that waits. An empty hook: none.
using BusyWaitHandler = std::function<void(bool waiting)>;
void setBusyWaitHandler(BusyWaitHandler handler);

class Database {
public:
    // Opens `path` under `connectionName` (must be unique while open); an
    // existing file is found without regard to the case of its name.
    // Throws DbError when the file is missing or is not a database.
    // `create` makes an empty file when missing (used by schema set-up only).
    static std::unique_ptr<Database> open(const QString& path, const QString& connectionName,
                                          bool create = false);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const;
    QString connectionName() const;
    bool isOpen() const;
    QSqlDatabase handle() const;

    // Close and open again with the same arguments (maintenance utilities).
    // The object stays the same, so whoever holds it keeps a valid handle;
    // what was prepared on the old connection is not. generation() changes at
    // every reopen, so holders of open queries know to run them again.
    void close();
    void reopen();
    quint64 generation() const { return m_generation; }

    // Runs one statement (Jet dialect accepted) with bound values; returns
    // the number of rows it changed. Throws DbError. Values: an invalid or
    // null QVariant is NULL, a QDate is stored as 'yyyy-mm-dd', a QDateTime
    // as 'yyyy-mm-dd hh:mm:ss', a bool as 1/0.
    int execute(const QString& sql, const QVariantList& params = {});
    // Prepares and runs a query (Jet dialect accepted); the caller walks it.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null QVariant when no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    bool tableExists(const QString& name) const; // tables and views

    // The SQLite text a Jet-dialect statement or criterion becomes on this
    // database (it knows which columns of which table are yes/no). A bare
    // column belongs to a table of the statement; `context` names the
    // tables of a criterion given alone.
    QString translate(const QString& sql, const QStringList& context = {}) const;
    // The native handle, for the recordset and the schema scripts.
    sqlite3* nativeHandle() const;
    // Yes/no columns are read from the schema once; statements that change
    // the schema through this object refresh them.
    const YesNoColumns& yesNoColumns() const;
    void schemaChanged();
    // A statement of fixed text (no user data in it) prepared once while the
    // connection is open; the caller resets it after use. Finalized by close().
    sqlite3_stmt* cachedStatement(const QString& sql);

    // BEGIN IMMEDIATE (the write lock is taken at once, waiting for another
    // station's); nested calls are savepoints.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    Database(const QString& path, const QString& connectionName);
    void openConnection(bool create);

    QString m_path;
    QString m_connectionName;
    int m_transactionDepth = 0;
    quint64 m_generation = 0;
    mutable std::unique_ptr<YesNoColumns> m_yesNo;
    sqlite3* m_native = nullptr;
    std::unique_ptr<StatementCache> m_statements;
};

// RAII transaction: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

// Rewrites the Jet forms (Delete ALL * from, #m/d/yyyy#, [T]![F], T!F,
// = null, <> null, True/False, Left()/Right()) into SQLite SQL; SELECT ALL
// and [bracketed] names are SQLite already. As in Jet, "..." is a string
// literal. String literals, comments and parameters are never touched.
// Without a database the translator knows no yes/no columns; with one
// (Database::translate) it also stores and compares Jet's true (-1, True, a
// bound -1 or true) as 1 on columns declared BOOLEAN.
QString translateJetSql(const QString& sql);

// A function of the program's own, beside Jet's, that SQL on every
// connection may call. A library adds the functions its SQL calls as the
// program loads (from an initialiser at namespace scope, so that a program
// that has the SQL has the function); every connection opened after that
// has them. Answers true, for that initialiser.
using SqlFunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);
bool addSqlFunction(const char* name, int args, SqlFunctionBody body);

// A field value is a QVariant: an invalid (default) QVariant is null,
// distinct from "" and from 0.
inline bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
// What a date or a text is stored as: null for no date, and for no text.
inline QVariant dateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }
inline QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
// A field's value as text: empty for null.
inline QString textOf(const QVariant& v) { return isNull(v) ? QString() : v.toString(); }

} // namespace orv::db
