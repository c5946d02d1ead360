#include "platform/db/Statement.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

namespace orv::db {

QVariant normalizeValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

DbError errorFor(sqlite3* handle, int code, const QString& sql)
{
    QString detail = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(code));
    if (!sql.isEmpty())
        detail += QStringLiteral(" [") + sql + u']';
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(QStringLiteral("O banco de dados está em uso por outra estação. Tente novamente."), detail);
    case SQLITE_CONSTRAINT:
        return DbError(QStringLiteral("Os dados não foram gravados: violam uma regra do banco de dados."), detail);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError(QStringLiteral("O arquivo não é um banco de dados válido."), detail);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return DbError(QStringLiteral("Não foi possível gravar no banco de dados."), detail);
    default:
        return DbError(QStringLiteral("Erro no banco de dados."), detail);
    }
}

Statement::Statement(sqlite3* handle, const QString& sql) : m_handle(handle), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw errorFor(handle, rc, sql);
    }
    if (!m_stmt)
        throw DbError(QStringLiteral("Erro no banco de dados."), QStringLiteral("empty statement [") + sql + u']');
}

Statement::Statement(Database& db, const QString& fixedSql)
    : m_handle(db.nativeHandle()), m_stmt(db.cachedStatement(fixedSql)), m_sql(fixedSql), m_owned(false)
{
}

Statement::~Statement()
{
    if (m_owned) {
        sqlite3_finalize(m_stmt);
    } else {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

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

bool Statement::step()
{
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
