#pragma once

// Jet-style database files over SQLite.
//
// One Database is one named Qt SQL connection (QSQLITE) to one file, opened
// shared and read-write, with the JET collation, the Jet like and the Jet
// functions registered on its native handle. SQL may be written in the Jet
// dialect the stored queries use; it is translated before it is prepared,
// and every value reaches SQL as a bound parameter.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <stdexcept>

class QSqlQuery;
struct sqlite3;

namespace orv::db {

struct YesNoColumns;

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

class Database {
public:
    // Opens `path` under `connectionName` (must be unique while open).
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
    void close();
    void reopen();

    // Runs one statement (Jet dialect accepted) with bound values; returns
    // the number of rows it changed. Throws DbError.
    int execute(const QString& sql, const QVariantList& params = {});
    // Prepares and runs a query (Jet dialect accepted); the caller walks it.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null QVariant when no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    bool tableExists(const QString& name) const; // tables and views

    // The SQLite text a Jet-dialect statement or criterion becomes on this
    // database (it knows which columns are yes/no).
    QString translate(const QString& sql) const;
    // The native handle, for the recordset and the schema scripts.
    sqlite3* nativeHandle() const;
    // Yes/no columns are read from the schema once; statements that change
    // the schema through this object refresh them.
    const YesNoColumns& yesNoColumns() const;
    void schemaChanged();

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
    mutable std::unique_ptr<YesNoColumns> m_yesNo;
    sqlite3* m_native = nullptr;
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
// = null, <> null, True/False, ALL in SELECT ALL...) into SQLite SQL.
// As in Jet, "..." is a string literal; names are written bare or [bracketed].
// String literals and parameters are never touched. Without a database the
// translator knows no yes/no columns; Database::translate knows them.
QString translateJetSql(const QString& sql);

// A field value is a QVariant: an invalid (default) QVariant is null,
// distinct from "" and from 0.
inline bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace orv::db
