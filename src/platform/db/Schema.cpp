#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <iterator>

#include <sqlite3.h>

namespace orv::db {

namespace {

// The back-end's files, in the order they are applied.
const char* const backEndFileNames[] = {
    "backend-01-startup.sql",
    "backend-02-parties.sql",
    "backend-03-processes.sql",
    "backend-04-gazette.sql",
    "backend-05-collisions.sql",
    "backend-06-reports.sql",
    "backend-07-requests.sql",
    "backend-08-letters.sql",
    "backend-09-letter-runs.sql",
    "backend-10-petitions.sql",
    "backend-11-copies.sql",
    "backend-12-designs.sql",
    "backend-13-fee-dates.sql",
    "backend-14-certificate-validity.sql",
    "backend-15-fee-date-keys.sql",
    "backend-16-certificate-computed-validity.sql",
};

// A back-end made by the single script of the first two subsystems, before
// the schema had versions, holds what the first two files make.
constexpr int unversionedBackEndVersion = 2;

// The forms database's schema version: 1, no column declares the JET
// collation.
constexpr int formsSchemaVersion = 1;

// How many repeated values one index names at most in the message.
constexpr int repeatsShown = 20;

QString readResource(const QString& name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Erro no banco de dados."),
                      QStringLiteral("schema script %1 is not in the program's resources").arg(name));
    return QString::fromUtf8(file.readAll());
}

QString backEndScript(int firstFile)
{
    const QStringList files = backEndSchemaFiles();
    QString script;
    for (int i = firstFile; i < files.size(); ++i)
        script += readResource(files.at(i)) + u'\n';
    return script;
}

int schemaVersion(Database& db)
{
    Statement version(db.nativeHandle(), QStringLiteral("PRAGMA user_version"));
    version.step();
    return version.value(0).toInt();
}

void setSchemaVersion(Database& db, int version)
{
    executeScript(db, QStringLiteral("PRAGMA user_version = %1;").arg(version));
}

// A unique index as one of our scripts writes it:
// CREATE UNIQUE INDEX name ON table (columns) [WHERE condition];
struct UniqueIndex {
    QString table;
    QStringList columns; // each may carry its COLLATE
    QString condition;
};

QList<UniqueIndex> uniqueIndexesIn(const QString& script)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(CREATE\s+UNIQUE\s+INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?\S+\s+ON\s+(\S+)\s*\(([^)]*)\)\s*(?:WHERE\s+([^;]*))?;)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<UniqueIndex> out;
    for (auto it = pattern.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        UniqueIndex index{m.captured(1), {}, m.captured(3).trimmed()};
        for (const QString& column : m.captured(2).split(u','))
            index.columns << column.trimmed();
        out << index;
    }
    return out;
}

// The values that rows of `index.table` repeat, as "value (n vezes)". Rows
// with a null in the index never clash, as in the index itself.
QStringList repeatedValues(Database& db, const UniqueIndex& index)
{
    // Table and column names come from our own scripts, never from a user.
    const QString columns = index.columns.join(QStringLiteral(", "));
    QStringList conditions;
    for (const QString& column : index.columns)
        conditions << column + QStringLiteral(" IS NOT NULL");
    if (!index.condition.isEmpty())
        conditions << u'(' + index.condition + u')';
    Statement repeats(db.nativeHandle(),
                      QStringLiteral("SELECT %1, count(*) FROM \"%2\" WHERE %3 GROUP BY %1 HAVING count(*) > 1 "
                                     "ORDER BY %1 LIMIT %4")
                          .arg(columns, index.table, conditions.join(QStringLiteral(" AND ")))
                          .arg(repeatsShown + 1));
    QStringList out;
    const int n = static_cast<int>(index.columns.size());
    while (repeats.step()) {
        if (out.size() == repeatsShown) {
            out << QStringLiteral("e outros");
            break;
        }
        QStringList value;
        for (int i = 0; i < n; ++i)
            value << repeats.value(i).toString();
        out << QStringLiteral("%1 (%2 vezes)").arg(value.join(u' ')).arg(repeats.value(n).toLongLong());
    }
    return out;
}

// Refuses, before anything is changed, a script whose unique indexes the rows
// already in the back-end would break, naming every table and value at once
// so that one round of corrections is enough.
void refuseRepeatedValues(Database& db, const QString& script)
{
    QStringList tables;
    for (const UniqueIndex& index : uniqueIndexesIn(script)) {
        if (!db.tableExists(index.table))
            continue; // made by this very script: still empty
        const QStringList values = repeatedValues(db, index);
        if (!values.isEmpty())
            tables << QStringLiteral("%1: %2.").arg(index.table, values.join(QStringLiteral("; ")));
    }
    if (tables.isEmpty())
        return;
    throw DbError(QStringLiteral("Não foi possível atualizar o banco de dados do escritório: estes números estão "
                                 "repetidos, mas cada um tem de ser único.\n%1\n"
                                 "Corrija ou exclua os cadastros repetidos e abra o programa novamente.")
                      .arg(tables.join(u'\n')),
                  QStringLiteral("unique indexes of the schema upgrade"));
}

} // namespace

QStringList backEndSchemaFiles()
{
    QStringList files;
    for (const char* name : backEndFileNames)
        files << QString::fromLatin1(name);
    return files;
}

int backEndSchemaVersion()
{
    return static_cast<int>(std::size(backEndFileNames));
}

QString schemaScript(SchemaKind kind)
{
    switch (kind) {
    case SchemaKind::BackEnd:
        return backEndScript(0);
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
    if (kind == SchemaKind::BackEnd)
        setSchemaVersion(db, backEndSchemaVersion());
    else if (kind == SchemaKind::Forms)
        setSchemaVersion(db, formsSchemaVersion);
    transaction.commit();
}

void upgradeSchema(Database& db)
{
    // Most opens find the back-end up to date: no write lock for them.
    if (schemaVersion(db) >= backEndSchemaVersion())
        return;
    // Two workstations may open an old back-end at once: the second waits
    // for the first one's lock and then finds the work done.
    Transaction transaction(db);
    int version = schemaVersion(db);
    if (version >= backEndSchemaVersion())
        return;
    if (version == 0) {
        if (!db.tableExists(QStringLiteral("Controle")))
            throw DbError(QStringLiteral("O arquivo %1 não é o banco de dados de um escritório.")
                              .arg(QDir::toNativeSeparators(db.path())),
                          QStringLiteral("no schema version and no table Controle"));
        version = unversionedBackEndVersion;
    }
    const QString script = backEndScript(version);
    refuseRepeatedValues(db, script);
    executeScript(db, script);
    setSchemaVersion(db, backEndSchemaVersion());
    transaction.commit();
}

void upgradeFormsSchema(Database& db)
{
    if (schemaVersion(db) >= formsSchemaVersion)
        return;
    // Two workstations may print at once: the second waits for the first
    // one's lock and then finds the work done.
    Transaction transaction(db);
    if (schemaVersion(db) >= formsSchemaVersion)
        return;
    QStringList declaring;
    {
        Statement tables(db.nativeHandle(),
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                        "AND instr(upper(sql), 'COLLATE JET') > 0 ORDER BY name"));
        while (tables.step())
            declaring << tables.value(0).toString();
    }
    // Each such table is put aside, made again by the script, given its
    // rows back column by column (by name), then dropped.
    const auto aside = [](const QString& table) { return table + QStringLiteral("_antes_da_versao_1"); };
    const auto quoted = [](const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    for (const QString& table : declaring)
        executeScript(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2;").arg(quoted(table), quoted(aside(table))));
    executeScript(db, schemaScript(SchemaKind::Forms));
    for (const QString& table : declaring) {
        QStringList kept;
        {
            Statement columns(db.nativeHandle(),
                              QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE name IN "
                                             "(SELECT name FROM pragma_table_info(?2)) ORDER BY cid"));
            columns.bind(1, aside(table));
            columns.bind(2, table);
            while (columns.step())
                kept << quoted(columns.value(0).toString());
        }
        // Table and column names come from the file's own catalogue.
        const QString list = kept.join(QStringLiteral(", "));
        if (!kept.isEmpty())
            executeScript(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid;")
                                  .arg(quoted(table), list, quoted(aside(table))));
        executeScript(db, QStringLiteral("DROP TABLE %1;").arg(quoted(aside(table))));
    }
    setSchemaVersion(db, formsSchemaVersion);
    transaction.commit();
}

void createTempTables(Database& db)
{
    executeScript(db, readResource(QStringLiteral("temp.sql")));
}

void createProcessScratchTables(Database& db)
{
    Statement made(db.nativeHandle(),
                   QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' "
                                  "AND name IN ('PrioridadesTemp', 'ClassificTemp', 'PchaveTemp')"));
    made.step();
    if (made.value(0).toInt() == 3)
        return;
    executeScript(db, readResource(QStringLiteral("scratch-processes.sql")));
}

} // namespace orv::db
