#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QFile>

#include <sqlite3.h>

namespace orv::db {

namespace {

QString readResource(const QString& name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Erro no banco de dados."),
                      QStringLiteral("schema script %1 is not in the program's resources").arg(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString schemaScript(SchemaKind kind)
{
    switch (kind) {
    case SchemaKind::BackEnd:
        return readResource(QStringLiteral("backend.sql"));
    case SchemaKind::UserFile:
        return readResource(QStringLiteral("userfile.sql"));
    case SchemaKind::Forms:
        return readResource(QStringLiteral("forms.sql"));
    }
    return {};
}

void executeScript(Database& db, const QString& script)
{
    sqlite3* h = db.nativeHandle();
    const QByteArray utf8 = script.toUtf8();
    const char* tail = utf8.constData();
    const char* const end = tail + utf8.size();
    // SQLite splits the statements itself, so a ";" inside a string, a
    // comment or a trigger body never cuts one short.
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        const int rc = sqlite3_prepare_v2(h, tail, static_cast<int>(end - tail), &stmt, &next);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw errorFor(h, rc, QString::fromUtf8(tail, static_cast<int>(qMin<qsizetype>(end - tail, 200))));
        }
        if (!stmt)
            break; // only blanks and comments were left
        int step = SQLITE_ROW;
        while (step == SQLITE_ROW)
            step = sqlite3_step(stmt);
        const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
        sqlite3_finalize(stmt);
        if (step != SQLITE_DONE)
            throw errorFor(h, step, sql);
        tail = next;
    }
    db.schemaChanged();
}

void createSchema(Database& db, SchemaKind kind)
{
    const QString script = schemaScript(kind);
    Transaction transaction(db);
    executeScript(db, script);
    transaction.commit();
}

void createTempTables(Database& db)
{
    executeScript(db, readResource(QStringLiteral("temp.sql")));
}

} // namespace orv::db
