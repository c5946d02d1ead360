/*
 * Wraps SQLite's C interface for the rest of the program. It turns Qt values into SQLite bindings,
 * turns failed calls into DbError messages that name the file, and runs the busy handler that
 * waits for another workstation's lock. A Statement either owns its prepared statement, which it
 * finalizes, or borrows the Database's cached one, which it resets and clears. waitForLock marks
 * the thread as waiting and tells the global hook. The BusyWaitEnd that Statement places around
 * each prepare and step then tells the hook the wait is over.
 */
#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace orv::db {

// Null and invalid values become an invalid QVariant, which bind() stores as NULL. Dates become
// ISO text, so text comparison orders them by date. Booleans become 1 or 0.
QVariant normalizeValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    // An empty date box gives an invalid date: that is no date, not ''.
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid()
            ? QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
            : QVariant();
    case QMetaType::QTime:
        return value.toTime().isValid() ? QVariant(value.toTime().toString(QStringLiteral("hh:mm:ss"))) : QVariant();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

namespace {

// How long a statement waits for another workstation's lock.
constexpr qint64 busyTimeoutMs = 10000;

// One hook shared by every thread and connection; setBusyWaitHandler replaces it under the mutex.
std::mutex g_hookMutex;
BusyWaitHandler g_hook;

// Whether a statement of this thread is waiting, and since when the current
// lock has been awaited. A thread runs one statement at a time.
thread_local bool t_waiting = false;
thread_local QElapsedTimer t_lockWait;

// Copies the hook under the mutex and calls it outside, so the hook can run or reset the handler
// without holding the lock. Any exception it throws is swallowed here rather than passed back into
// SQLite's busy callback.
void notifyBusyWait(bool waiting)
{
    BusyWaitHandler hook;
    {
        const std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    if (!hook)
        return;
    try {
        hook(waiting);
    } catch (...) {
        // the pointer is a courtesy: it never fails a statement
    }
}

// An empty path gives an empty label, which makes errorForCode choose its wording without a file
// name.
QString fileLabel(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::toNativeSeparators(path);
}

} // namespace

void setBusyWaitHandler(BusyWaitHandler handler)
{
    const std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(handler);
}

// SQLite passes count 0 on the first call of each new wait, so the timer restarts then. t_waiting
// keeps a statement that meets a second lock from telling the hook twice. Each call sleeps a
// growing delay, clamped to the time left. For example, after 9950 ms waited it sleeps 50 ms, and
// the next call returns 0.
int waitForLock(void*, int count)
{
    if (count == 0) {
        t_lockWait.start();
        if (!t_waiting) {
            t_waiting = true;
            notifyBusyWait(true);
        }
    }
    // The timer is invalid if this thread never saw count 0; that case counts as no time waited.
    const qint64 waited = t_lockWait.isValid() ? t_lockWait.elapsed() : 0;
    if (waited >= busyTimeoutMs)
        return 0; // give up: the statement fails with SQLITE_BUSY
    // Short sleeps first, as the engine's own timeout does: most locks of
    // another station last a few milliseconds.
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int steps = static_cast<int>(sizeof delays / sizeof delays[0]);
    const qint64 delay = std::min<qint64>(count < steps ? delays[count] : 100, busyTimeoutMs - waited);
    sqlite3_sleep(static_cast<int>(delay));
    return 1;
}

// Runs when the prepare or step it guards returns or throws. It tells the hook only if a wait
// actually began on this thread.
BusyWaitEnd::~BusyWaitEnd()
{
    if (!t_waiting)
        return;
    t_waiting = false;
    notifyBusyWait(false);
}

// Switches on code & 0xff so extended codes fall under their primary code. The full code is still
// checked where the wording differs, as for SQLITE_READONLY_DIRECTORY.
DbError errorForCode(int code, const QString& filePath, const QString& detail)
{
    const QString file = fileLabel(filePath);
    // Picks the message with %1 filled by the file label, or the version that names no file when
    // the label is empty.
    const auto named = [&](const char* withFile, const char* withoutFile) {
        return file.isEmpty() ? QString::fromUtf8(withoutFile) : QString::fromUtf8(withFile).arg(file);
    };
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(named("O banco de dados %1 está em uso por outra estação. Tente novamente.",
                             "O banco de dados está em uso por outra estação. Tente novamente."),
                       detail);
    case SQLITE_CONSTRAINT:
        return DbError(QStringLiteral("Os dados não foram gravados: violam uma regra do banco de dados."), detail);
    case SQLITE_FULL:
        return DbError(named("Disco cheio: não foi possível gravar em %1.",
                             "Disco cheio: não foi possível gravar no banco de dados."),
                       detail);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        if (code == SQLITE_READONLY_DIRECTORY)
            return DbError(named("A pasta de %1 não permite gravação (somente leitura).",
                                 "A pasta do banco de dados não permite gravação (somente leitura)."),
                           detail);
        return DbError(named("O arquivo %1 não pode ser gravado (somente leitura).",
                             "O banco de dados não pode ser gravado (somente leitura)."),
                       detail);
    case SQLITE_CANTOPEN:
        return DbError(named("Não foi possível abrir o arquivo %1.", "Não foi possível abrir o banco de dados."),
                       detail);
    case SQLITE_IOERR:
        return DbError(named("Erro de leitura ou gravação no arquivo %1.",
                             "Erro de leitura ou gravação no banco de dados."),
                       detail);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError(named("O arquivo %1 está danificado ou não é um banco de dados.",
                             "O banco de dados está danificado."),
                       detail);
    default:
        return DbError(QStringLiteral("Erro no banco de dados."), detail);
    }
}

DbError notADatabaseError(const QString& filePath, const QString& detail)
{
    return errorForCode(SQLITE_NOTADB, filePath, detail);
}

DbError errorFor(sqlite3* handle, int code, const QString& sql)
{
    // Without a handle, the engine's generic text for the code stands in for the connection's last
    // message. The SQL is appended in brackets for the detail.
    QString detail = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(code));
    if (!sql.isEmpty())
        detail += QStringLiteral(" [") + sql + u']';
    // The extended code tells a read-only folder from a read-only file.
    int precise = code;
    // The connection's extended code is used only when its primary part matches `code`, since the
    // handle's last error may come from a different call.
    if (handle && (sqlite3_extended_errcode(handle) & 0xff) == (code & 0xff))
        precise = sqlite3_extended_errcode(handle);
    // The main database's file name, when the handle has one, goes into the user's message.
    const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    return errorForCode(precise, file ? QString::fromUtf8(file) : QString(), detail);
}

QString SchemaObject::qualified() const
{
    return quoteName(schema) + u'.' + quoteName(name);
}

// Looks in the main schema and the connection's TEMP schema in one query. COLLATE JET compares the
// name with the program's collation, and the first row returned is the one kept.
std::optional<SchemaObject> findSchemaObject(sqlite3* handle, const QString& name)
{
    Statement st(handle, QStringLiteral(
        "SELECT name, type, 'main', sql FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE JET "
        "UNION ALL SELECT name, type, 'temp', sql FROM sqlite_temp_master "
        "WHERE type IN ('table','view') AND name = ?1 COLLATE JET"));
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    SchemaObject object;
    object.name = st.value(0).toString();
    object.isTable = st.value(1).toString() == QLatin1String("table");
    object.schema = st.value(2).toString();
    object.sql = st.value(3).toString();
    return object;
}

// sqlite3_finalize accepts the possibly null statement left by a failed prepare. A script of only
// blanks or comments prepares to no statement and is refused below. BusyWaitEnd is needed because
// preparing can read the schema under a lock.
Statement::Statement(sqlite3* handle, const QString& sql) : m_handle(handle), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const BusyWaitEnd waitEnds; // reading the schema can wait for a lock
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw errorFor(handle, rc, sql);
    }
    if (!m_stmt)
        throw DbError(QStringLiteral("Erro no banco de dados."), QStringLiteral("empty statement [") + sql + u']');
}

// m_owned false makes the destructor reset the shared statement instead of finalizing it.
Statement::Statement(Database& db, const QString& fixedSql)
    : m_handle(db.nativeHandle()), m_stmt(db.cachedStatement(fixedSql)), m_sql(fixedSql), m_owned(false)
{
}

// A borrowed statement is reset and its bindings cleared, so the next borrower never sees this
// one's values or position.
Statement::~Statement()
{
    if (m_owned) {
        sqlite3_finalize(m_stmt);
    } else {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

// Values are normalized first, so dates arrive as QString and take the text branch. Text and blobs
// use SQLITE_TRANSIENT, so SQLite copies them before the temporary buffers die.
void Statement::bind(int index, const QVariant& raw)
{
    const QVariant value = normalizeValue(raw);
    int rc = SQLITE_OK;
    if (!value.isValid()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, index, static_cast<sqlite3_int64>(value.toULongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw errorFor(m_handle, rc, m_sql);
}

// The index is checked before binding so that m_texts is never grown for a bad index.
// SQLITE_STATIC means SQLite keeps the pointer, and m_texts must hold the buffer until it is
// rebound or the statement ends. After the swap, the previous buffer is freed when utf8 goes out
// of scope.
void Statement::bindText(int index, QStringView text)
{
    if (index < 1 || index > parameterCount())
        throw errorFor(m_handle, SQLITE_RANGE, m_sql);
    // SQLite keeps pointing at the buffer of the value bound last: the new
    // text gets a buffer of its own, which replaces that one only once SQLite
    // has taken it (a refused bind, say mid-step, leaves the old one in use).
    QByteArray utf8;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // requiredSpace is an upper bound; the buffer is then cut to the bytes the encoder actually
    // wrote.
    utf8.resize(encoder.requiredSpace(text.size()));
    utf8.truncate(encoder.appendToBuffer(utf8.data(), text) - utf8.constData());
    const int rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK)
        throw errorFor(m_handle, rc, m_sql);
    if (m_texts.size() <= std::size_t(index))
        m_texts.resize(std::size_t(index) + 1);
    m_texts[std::size_t(index)].swap(utf8);
}

void Statement::bindInt(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        throw errorFor(m_handle, rc, m_sql);
}

// Years outside 1000 to 9999 do not fit the 10-character %04d form, so they go through bind() and
// Qt's own formatting. An invalid date binds NULL.
void Statement::bindDate(int index, const QDate& date)
{
    if (!date.isValid())
        return bindNull(index);
    if (date.year() < 1000 || date.year() > 9999)
        return bind(index, date);
    char iso[11];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    const int rc = sqlite3_bind_text(m_stmt, index, iso, 10, SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw errorFor(m_handle, rc, m_sql);
}

void Statement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        throw errorFor(m_handle, rc, m_sql);
}

// Checks every value before binding any. For example, first 2 with 3 values uses placeholders 2 to
// 4 and needs at least 4.
void Statement::bindAll(const QVariantList& values, int first)
{
    if (first - 1 + values.size() > parameterCount())
        throw DbError(QStringLiteral("Erro no banco de dados."),
                      QStringLiteral("more values than placeholders [") + m_sql + u']');
    for (int i = 0; i < values.size(); ++i)
        bind(first + i, values[i]);
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

// The error is built before the reset, which could change the connection's last message. The reset
// leaves a cached statement reusable after a failure.
bool Statement::step()
{
    const BusyWaitEnd waitEnds;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const DbError error = errorFor(m_handle, rc, m_sql);
    sqlite3_reset(m_stmt);
    throw error;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

// These origin lookups return null for expression columns, which becomes an empty string.
QString Statement::originDatabase(int i) const
{
    const char* db = sqlite3_column_database_name(m_stmt, i);
    return db ? QString::fromUtf8(db) : QString();
}

QString Statement::originTable(int i) const
{
    const char* table = sqlite3_column_table_name(m_stmt, i);
    return table ? QString::fromUtf8(table) : QString();
}

QString Statement::originColumn(int i) const
{
    const char* column = sqlite3_column_origin_name(m_stmt, i);
    return column ? QString::fromUtf8(column) : QString();
}

qint64 Statement::int64Value(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

// Converts by the storage class of this column in the current row. Text is read with its byte
// count rather than up to a terminator.
QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, i)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)));
    }
    }
}

} // namespace orv::db
