/*
 * Wraps one named Qt SQLite connection to the back-end and reaches through it to the native
 * sqlite3 handle. Opening resolves the file name, opens the Qt connection, and registers the Jet
 * semantics and the program functions. It then sets the busy handler, journal mode and cache size
 * and creates the temporary tables; close and reopen undo and redo this. Statements are translated
 * from Jet SQL with a lazily built map of yes/no columns, which schema statements and rollbacks
 * drop. Transactions nest as savepoints counted by a depth.
 */
#include "platform/db/Database.h"

#include "platform/db/JetFunctions.h"
#include "platform/db/JetSql.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <vector>

namespace orv::db {

namespace {

// One function waiting to be registered; name is kept as the pointer given, so it must stay valid
// for as long as connections are opened.
struct ProgramFunction {
    const char* name;
    int args;
    SqlFunctionBody body;
};

std::vector<ProgramFunction>& programFunctions()
{
    // Registration happens in openConnection, so a function added after a connection opens reaches
    // only connections opened or reopened later.
    static std::vector<ProgramFunction> functions;
    return functions;
}

bool registerProgramFunctions(sqlite3* handle)
{
    bool ok = true;
    for (const ProgramFunction& f : programFunctions()) {
        // The call comes before && ok, so every function is tried even after one fails, and the
        // result is false if any failed.
        ok = sqlite3_create_function_v2(handle, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.body,
                                        nullptr, nullptr, nullptr)
                == SQLITE_OK
            && ok;
    }
    return ok;
}

// An existing file is found without regard to the case of its name.
QString resolveExistingPath(const QString& path)
{
    // An exact match wins. Otherwise the first file in the folder whose name matches ignoring case
    // is used, e.g. BACKEND.DB finds backend.db. With no match the path comes back unchanged.
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return path;
}

bool isSchemaStatement(const QString& sql)
{
    // Only the first word after trimming is checked, lowercased and ended by a space: "Create
    // Table x" counts, "SELECT" does not.
    const QString head = sql.trimmed().section(u' ', 0, 0).toLower();
    return head == QLatin1String("create") || head == QLatin1String("drop") || head == QLatin1String("alter");
}

void execNative(sqlite3* handle, const char* sql)
{
    // Held for the whole exec; its destructor runs whether the call returns or throws.
    const BusyWaitEnd waitEnds;
    const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw errorFor(handle, rc, QString::fromUtf8(sql));
}

} // namespace

// Prepared statements keyed by the exact SQL text given to cachedStatement; clear finalizes each
// one, and the destructor clears.
struct StatementCache {
    QHash<QString, sqlite3_stmt*> statements;

    void clear()
    {
        for (sqlite3_stmt* stmt : std::as_const(statements))
            sqlite3_finalize(stmt);
        statements.clear();
    }
    ~StatementCache() { clear(); }
};

// ---- DbError ------------------------------------------------------------------

DbError::DbError(const QString& message, const QString& detail)
    : std::runtime_error(message.toStdString()), m_detail(detail)
{
}

QString DbError::message() const
{
    return QString::fromStdString(what());
}

QString DbError::detail() const
{
    return m_detail;
}

// ---- Database -----------------------------------------------------------------

Database::Database(const QString& path, const QString& connectionName)
    : m_path(path), m_connectionName(connectionName), m_statements(std::make_unique<StatementCache>())
{
}

bool addSqlFunction(const char* name, int args, SqlFunctionBody body)
{
    programFunctions().push_back({name, args, body});
    return true;
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& connectionName, bool create)
{
    // A name already in Qt's list is refused, so two Database objects never share one connection.
    if (QSqlDatabase::contains(connectionName))
        throw DbError(QStringLiteral("A conexão \"%1\" já está aberta.").arg(connectionName));
    const QString resolved = resolveExistingPath(path);
    // Without create, the file must exist under the resolved name; with it, a missing file is left
    // for the SQLite driver to make on open.
    if (!create && !QFileInfo(resolved).isFile())
        throw DbError(QStringLiteral("Banco de dados não encontrado: %1").arg(QDir::toNativeSeparators(path)));
    std::unique_ptr<Database> db(new Database(resolved, connectionName));
    db->openConnection(create);
    return db;
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::openConnection(bool create)
{
    // Checked again here because reopen comes straight in, and the file may have gone since open.
    if (!create && !QFileInfo(m_path).isFile())
        throw DbError(QStringLiteral("Banco de dados não encontrado: %1").arg(QDir::toNativeSeparators(m_path)));
    {
        QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
            ? QSqlDatabase::database(m_connectionName, false)
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_path);
        if (!db.open()) {
            const QString detail = db.lastError().text();
            // The local handle is emptied before removeDatabase, which Qt wants with no copy of
            // the connection still alive.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(QStringLiteral("Não foi possível abrir o banco de dados %1.").arg(QDir::toNativeSeparators(m_path)),
                          detail);
        }
    }
    try {
        // The driver hands out its sqlite3 pointer in a QVariant. Only a value of that type name
        // is read into m_native; a null h throws below.
        const QVariant native = handle().driver()->handle();
        if (native.isValid() && qstrcmp(native.typeName(), "sqlite3*") == 0)
            m_native = *static_cast<sqlite3* const*>(native.constData());
        sqlite3* h = m_native;
        if (!h || !registerJetSemantics(h) || !registerProgramFunctions(h))
            throw DbError(QStringLiteral("Não foi possível preparar o banco de dados."),
                          QStringLiteral("registering the Jet semantics or the program's functions failed"));
        // Several workstations write in turn: wait for the other's lock,
        // telling the busy-wait hook (in place of the driver's plain timeout).
        sqlite3_busy_handler(h, waitForLock, nullptr);
        // The back-end may sit on a shared network folder: a rollback
        // journal, never WAL. Reading the mode also proves the file is a
        // database.
        Statement mode(h, QStringLiteral("PRAGMA journal_mode=DELETE"));
        mode.step();
        // Lists join rows from all over a back-end of many megabytes: pages
        // kept in the connection's own cache (up to 32 MiB, taken as used)
        // are not read from the file again by the next list. Another
        // workstation's write empties it.
        Statement cache(h, QStringLiteral("PRAGMA cache_size = -32768"));
        cache.step();
        // Any yes/no map from an earlier connection is dropped before the temporary tables are
        // made, so the next translate reads both schemas afresh.
        m_yesNo.reset();
        createTempTables(*this);
    } catch (...) {
        // A failure after the Qt open closes and unregisters the connection and rethrows, so the
        // same name can be opened again.
        m_native = nullptr;
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

QString Database::path() const
{
    return m_path;
}

QString Database::connectionName() const
{
    return m_connectionName;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

sqlite3* Database::nativeHandle() const
{
    // Every native call goes through here, so use after close throws DbError instead of passing on
    // a null handle.
    if (!m_native)
        throw DbError(QStringLiteral("O banco de dados está fechado."));
    return m_native;
}

void Database::close()
{
    if (!isOpen())
        return;
    // An open transaction is rolled back and the depth reset. A Transaction still alive then finds
    // depth zero, and its rollback does nothing.
    if (m_transactionDepth > 0) {
        try {
            execNative(nativeHandle(), "ROLLBACK");
        } catch (const DbError&) {
            // closing discards the transaction anyway
        }
        m_transactionDepth = 0;
    }
    // the engine closes only when no prepared statement is left
    m_statements->clear();
    QSqlDatabase::database(m_connectionName, false).close();
    m_native = nullptr;
    m_yesNo.reset();
}

sqlite3_stmt* Database::cachedStatement(const QString& sql)
{
    // A miss gives null and falls through to preparing. A failed prepare is not stored, so it is
    // tried again next time.
    if (sqlite3_stmt* stmt = m_statements->statements.value(sql))
        return stmt;
    sqlite3* h = nativeHandle();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const BusyWaitEnd waitEnds;
    const int rc = sqlite3_prepare_v3(h, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        throw errorFor(h, rc, sql);
    }
    m_statements->statements.insert(sql, stmt);
    return stmt;
}

void Database::reopen()
{
    close();
    openConnection(false);
    // Counted only when the reopen succeeds; openConnection throwing skips the increment.
    ++m_generation;
}

QString Database::translate(const QString& sql, const QStringList& context) const
{
    return translateJetSql(sql, yesNoColumns(), context);
}

const YesNoColumns& Database::yesNoColumns() const
{
    if (m_yesNo)
        return *m_yesNo;
    auto columns = std::make_unique<YesNoColumns>();
    // Yes/no columns are declared with the type name BOOLEAN (see the
    // schema files); views report the type of the column they show.
    // Each table is read on its own: a broken view (one over a dropped
    // table) must not stop every other statement.
    static const char* const schemas[] = {"main", "temp"};
    for (const char* schema : schemas) {
        QStringList tables;
        {
            Statement list(nativeHandle(), QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table','view')")
                                               .arg(QString::fromLatin1(schema)));
            while (list.step())
                tables << list.value(0).toString();
        }
        for (const QString& name : tables) {
            try {
                Statement st(nativeHandle(), QStringLiteral("SELECT name, upper(type) = 'BOOLEAN' "
                                                            "FROM pragma_table_info(?1, ?2) ORDER BY cid"));
                st.bind(1, name);
                st.bind(2, QString::fromLatin1(schema));
                const QString table = name.toLower();
                // Tables are keyed lowercased, with columns listed in cid order. A BOOLEAN column
                // also goes into qualified as "table.column", e.g. Pessoa.Ativo becomes
                // pessoa.ativo.
                QStringList& ordered = columns->columnsByTable[table];
                while (st.step()) {
                    const QString column = st.value(0).toString().toLower();
                    ordered << column;
                    if (st.value(1).toInt() == 1)
                        columns->qualified.insert(table + u'.' + column);
                }
            } catch (const DbError&) {
                // that view is broken; it will say so when it is used
            }
        }
    }
    m_yesNo = std::move(columns);
    return *m_yesNo;
}

void Database::schemaChanged()
{
    m_yesNo.reset();
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    const QString translated = translate(sql);
    sqlite3* h = nativeHandle();
    Statement st(h, translated);
    st.bindAll(params);
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE. Comparing the running
    // total first gives 0 to a statement that changed nothing, e.g. a CREATE TABLE run right after
    // a 3-row UPDATE.
    const sqlite3_int64 before = sqlite3_total_changes64(h);
    while (st.step()) {
    }
    if (isSchemaStatement(translated))
        schemaChanged();
    return sqlite3_total_changes64(h) == before ? 0 : sqlite3_changes(h);
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params)
{
    const QString translated = translate(sql);
    QSqlQuery q(handle());
    const BusyWaitEnd waitEnds;
    // The error carries the engine's native code, the file's path and the translated SQL in
    // brackets.
    const auto failure = [&] {
        const QSqlError error = q.lastError();
        return errorForCode(error.nativeErrorCode().toInt(), m_path,
                            error.text() + QStringLiteral(" [") + translated + u']');
    };
    if (!q.prepare(translated))
        throw failure();
    for (const QVariant& p : params)
        q.addBindValue(normalizeValue(p));
    if (!q.exec())
        throw failure();
    if (isSchemaStatement(translated))
        schemaChanged();
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(nativeHandle(), translate(sql));
    st.bindAll(params);
    // Only the first column of the first row; no row gives an invalid QVariant, and further rows
    // are ignored.
    return st.step() ? st.value(0) : QVariant();
}

bool Database::tableExists(const QString& name) const
{
    // Looks in the main and temporary schemas, tables and views alike, comparing names with the
    // JET collation.
    Statement st(nativeHandle(),
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE JET "
                                "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type IN ('table','view') "
                                "AND name = ?1 COLLATE JET"));
    st.bind(1, name);
    return st.step();
}

void Database::beginTransaction()
{
    sqlite3* h = nativeHandle();
    if (m_transactionDepth == 0) {
        // Take the write lock at once: two stations that both read first
        // and then try to write would otherwise fail without waiting.
        execNative(h, "BEGIN IMMEDIATE");
    } else {
        // A nested call opens savepoint orv_<depth>: at depth 1 it is orv_1, at depth 2 it is
        // orv_2.
        execNative(h, QStringLiteral("SAVEPOINT orv_%1").arg(m_transactionDepth).toUtf8().constData());
    }
    ++m_transactionDepth;
}

void Database::commit()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("Erro no banco de dados."), QStringLiteral("commit without a transaction"));
    sqlite3* h = nativeHandle();
    // Depth 1 ends the real transaction. Deeper, the savepoint made one level down is released,
    // e.g. depth 2 releases orv_1. The depth drops only after success, so a failed COMMIT leaves
    // the transaction counted.
    if (m_transactionDepth == 1)
        execNative(h, "COMMIT");
    else
        execNative(h, QStringLiteral("RELEASE orv_%1").arg(m_transactionDepth - 1).toUtf8().constData());
    --m_transactionDepth;
}

void Database::rollback()
{
    if (m_transactionDepth == 0)
        return;
    sqlite3* h = nativeHandle();
    // The depth drops first, which names the savepoint to undo. From depth 2 it becomes 1, and
    // orv_1 is rolled back to and then released, since ROLLBACK TO leaves the savepoint open.
    --m_transactionDepth;
    if (m_transactionDepth == 0) {
        execNative(h, "ROLLBACK");
    } else {
        const QByteArray name = QStringLiteral("orv_%1").arg(m_transactionDepth).toUtf8();
        execNative(h, ("ROLLBACK TO " + name).constData());
        execNative(h, ("RELEASE " + name).constData());
    }
    // a rolled-back CREATE or DROP leaves the schema as it was
    schemaChanged();
}

bool Database::inTransaction() const
{
    return m_transactionDepth > 0;
}

// ---- Transaction --------------------------------------------------------------

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.beginTransaction();
}

Transaction::~Transaction()
{
    // m_done is set only after commit returns, so a commit that throws is still rolled back here.
    if (m_done)
        return;
    try {
        m_db.rollback();
    } catch (const DbError&) {
        // the engine already rolled back (e.g. the connection was closed)
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

QString translateJetSql(const QString& sql)
{
    return translateJetSql(sql, YesNoColumns{});
}

} // namespace orv::db
