/*
 * Rebuilds a candidate back-end into the program's own schema. The constructor opens the target on
 * a connection of its own, creates the back-end schema there and attaches the candidate as the
 * schema candidato; the destructor detaches it. foreignObjects compares the candidate's objects
 * and columns with the own schema's and collects the own columns the candidate lacks into
 * m_missing. misfits scans candidate rows for values the own columns would not hold, naming each
 * row through rowKey. copyRows copies every table's rows in rowid batches inside one transaction,
 * and when a constraint fails it rewrites the error with the rule and row that brokenRule finds.
 */
#include "maintenance/OwnSchemaBackEnd.h"

#include "maintenance/Compaction.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <sqlite3.h>

#include <cmath>

namespace orv {

namespace {

// The schema a candidate is read through.
const QString Candidate = QStringLiteral("candidato");

// The rows copied between two reports of a restore's progress: a few
// hundredths of a second's work.
constexpr qint64 CopyBatchRows = 5000;

// A name of the program's own schema inside SQL text (names cannot be bound).
QString quotedName(const QString& name)
{
    // Inner double quotes are doubled: a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The first column of every row, as text; the list is empty when the statement yields no row.
QStringList column(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    db::Statement statement(database.nativeHandle(), sql);
    statement.bindAll(params);
    QStringList values;
    while (statement.step())
        values << statement.value(0).toString();
    return values;
}

void run(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    db::Statement statement(database.nativeHandle(), sql);
    statement.bindAll(params);
    // Steps to the end and discards any rows, for statements run only for their effect.
    while (statement.step()) {
    }
}

QVariant single(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    db::Statement statement(database.nativeHandle(), sql);
    statement.bindAll(params);
    // The first value of the first row, or a null QVariant when there is none.
    return statement.step() ? statement.value(0) : QVariant();
}

// What a schema object is called in a message.
QString describedObject(const QString& type, const QString& name, const QString& sql)
{
    // sqlite_schema lists a virtual table with type table, so only its CREATE VIRTUAL text tells
    // it apart.
    if (type == QLatin1String("table"))
        return sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive)
                   ? QStringLiteral("a tabela virtual %1").arg(name)
                   : QStringLiteral("a tabela %1").arg(name);
    if (type == QLatin1String("index"))
        return QStringLiteral("o índice %1").arg(name);
    if (type == QLatin1String("view"))
        return QStringLiteral("a consulta %1").arg(name);
    if (type == QLatin1String("trigger"))
        return QStringLiteral("o gatilho %1").arg(name);
    return QStringLiteral("o objeto %1").arg(name);
}

// What the engine keeps for itself in any database: its sequence and
// statistics tables, and the indexes it makes for a table's UNIQUE and
// PRIMARY KEY clauses (which have no SQL of their own).
bool enginesOwn(const QString& type, const QString& name, const QString& sql)
{
    static const QSet<QString> tables = {QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1"),
                                         QStringLiteral("sqlite_stat2"), QStringLiteral("sqlite_stat3"),
                                         QStringLiteral("sqlite_stat4")};
    if (type == QLatin1String("table"))
        return tables.contains(name);
    // An autoindex counts as the engine's only when it has no SQL, so one created by a statement
    // under that name is not skipped.
    return type == QLatin1String("index") && name.startsWith(QLatin1String("sqlite_autoindex_")) && sql.isEmpty();
}

struct Column {
    QString name;
    QString type; // as declared
    bool notNull = false;
    bool primaryKey = false;
};

QList<Column> columnsOf(db::Database& database, const QString& schema, const QString& table)
{
    db::Statement statement(database.nativeHandle(),
                            QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?, ?) ORDER BY cid"));
    statement.bindAll({table, schema});
    QList<Column> columns;
    while (statement.step())
        columns.push_back({statement.value(0).toString(), statement.value(1).toString(),
                           statement.value(2).toInt() != 0, statement.value(3).toInt() != 0});
    return columns;
}

// What a column of the schema holds, from its declared type (the engine's
// own rules of affinity) and, for a text, its collation: the schema gives
// every text field the JET collation and declares dates as TEXT without one.
enum class Holds { WholeNumber, Number, Date, Text, Anything };

Holds holdsOf(db::Database& database, const QString& table, const Column& c)
{
    // The tests follow the engine's affinity rules in their order: any type containing INT is
    // whole, so INTEGER and BIGINT both land here before the text tests.
    const QString type = c.type.toUpper();
    if (type.contains(QLatin1String("INT")))
        return Holds::WholeNumber;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("TEXT"))) {
        const char* collation = nullptr;
        const QByteArray t = table.toUtf8();
        const QByteArray n = c.name.toUtf8();
        // The collation is read from the own schema's table in main; a failed lookup leaves it
        // null, and the column then counts as Text.
        sqlite3_table_column_metadata(database.nativeHandle(), "main", t.constData(), n.constData(), nullptr,
                                      &collation, nullptr, nullptr, nullptr);
        // BINARY, the engine's default, marks a text column declared without the JET collation,
        // which in this schema is a date.
        return collation && qstricmp(collation, "BINARY") == 0 ? Holds::Date : Holds::Text;
    }
    // Typeless and BLOB columns take anything, so only Missing can be checked for them.
    if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
        return Holds::Anything;
    return Holds::Number; // REAL, NUMERIC, BOOLEAN
}

// Why a value does not fit, checked in this order for each column.
enum class Misfit { Missing, NotNumber, NotWhole, NotDate, NotText };

// The SQL test that `column` of a candidate row misfits as `misfit`. A date
// goes to a day number and back, which an impossible day (30 February) does
// not survive.
QString misfitTest(Misfit misfit, const QString& q, bool notNull)
{
    // q is the column name, already quoted and used verbatim in the SQL.
    switch (misfit) {
    case Misfit::Missing:
        return QStringLiteral("%1 IS NULL").arg(q);
    // Blobs never fit. Text fits only when it is empty and the column is nullable: '' passes a
    // nullable REAL column, while 'abc', or '' in a NOT NULL column, does not.
    case Misfit::NotNumber:
        return QStringLiteral("(typeof(%1) = 'blob' OR (typeof(%1) = 'text' AND (%1 <> '' OR %2)))")
            .arg(q, notNull ? QStringLiteral("1") : QStringLiteral("0"));
    case Misfit::NotWhole:
        // A whole-number column turns every whole value it is given into an
        // integer: a real one there has a fraction (or is beyond any integer).
        return QStringLiteral("typeof(%1) = 'real'").arg(q);
    // Numbers and blobs never fit. A non-empty text fits only when the engine's date or datetime
    // of its day number gives it back exactly. An unparsable text makes julianday NULL and the
    // coalesce 0, so it is a misfit; an empty text is not.
    case Misfit::NotDate:
        return QStringLiteral("(typeof(%1) IN ('blob', 'integer', 'real') OR (typeof(%1) = 'text' AND %1 <> '' "
                              "AND coalesce(date(julianday(%1)) = %1 OR datetime(julianday(%1)) = %1, 0) = 0))")
            .arg(q);
    case Misfit::NotText:
        return QStringLiteral("typeof(%1) = 'blob'").arg(q);
    }
    return QStringLiteral("0");
}

// A real number as the engine keeps it, whole ones with their ".0" and big
// ones digit by digit (2^63 is 9223372036854775808.0, not 9.22e18 rounded).
QString shownReal(double value)
{
    // Whole values under 1e21 are printed without an exponent and with ".0" added, so 3.0 gives
    // "3.0"; others, such as 2.5 or 1e300, take the shortest round-trip form.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e21)
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString shownValue(const QVariant& value)
{
    // Null reads as nada, and binary data is never printed.
    if (value.isNull())
        return QStringLiteral("nada");
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("dados binários");
    if (value.typeId() == QMetaType::Double)
        return shownReal(value.toDouble());
    QString text = value.toString();
    // Text over 40 characters is cut to 40 and ends in an ellipsis.
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("…");
    return u'"' + text + u'"';
}

QString misfitText(Misfit misfit, const QVariant& value)
{
    // Each text completes a sentence that misfits begins as "a coluna X da tabela Y, <row>,".
    switch (misfit) {
    case Misfit::Missing:
        return QStringLiteral("está vazia, e a coluna exige um valor");
    case Misfit::NotNumber:
        return QStringLiteral("tem %1, que não é um número").arg(shownValue(value));
    case Misfit::NotWhole:
        return QStringLiteral("tem %1, que é um número real, e a coluna só aceita números inteiros")
            .arg(shownValue(value));
    case Misfit::NotDate:
        return QStringLiteral("tem %1, que não é uma data").arg(shownValue(value));
    case Misfit::NotText:
        return QStringLiteral("tem dados binários em vez de um texto");
    }
    return {};
}

// How a message names a candidate row: by a key of the schema that the row
// has (its integer key, or a unique index whose columns it fills, other
// than `apartFrom`), else by its place in the table's natural order.
QString rowKey(db::Database& database, const QString& table, qint64 rowid, const QString& apartFrom)
{
    const QString t = quotedName(table);
    for (const Column& c : columnsOf(database, QStringLiteral("main"), table)) {
        // An INTEGER primary key is the rowid itself, so the row is named by it at once. A key
        // that is apartFrom, the column at fault in the message, is passed over.
        if (c.primaryKey && c.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
            && c.name.compare(apartFrom, Qt::CaseInsensitive) != 0)
            return QStringLiteral("no registro com %1 %2").arg(c.name).arg(rowid);
    }
    // Otherwise, the unique indexes of the own schema are tried in descending seq, each with its
    // CREATE text for use when it is partial.
    db::Statement indexes(database.nativeHandle(),
                          QStringLiteral("SELECT l.name, l.partial, coalesce(s.sql, '') FROM pragma_index_list(?, 'main') l "
                                         "LEFT JOIN main.sqlite_schema s ON s.name = l.name "
                                         "WHERE l.\"unique\" = 1 ORDER BY l.seq DESC"));
    indexes.bindAll({table});
    while (indexes.step()) {
        const QString index = indexes.value(0).toString();
        const QStringList keyColumns =
            column(database, QStringLiteral("SELECT coalesce(name, '') FROM pragma_index_info(?, 'main') ORDER BY seqno"),
                   {index});
        // An index with an expression column (its name null, made '') or one holding apartFrom
        // cannot name the row.
        bool usable = !keyColumns.isEmpty();
        QStringList quoted;
        for (const QString& c : keyColumns) {
            usable = usable && !c.isEmpty() && c.compare(apartFrom, Qt::CaseInsensitive) != 0;
            quoted << quotedName(c);
        }
        if (!usable)
            continue;
        // A partial index keys only the rows its own condition takes.
        QString condition = QStringLiteral("1");
        if (indexes.value(1).toInt() != 0) {
            const QString sql = indexes.value(2).toString();
            // The condition is the text after the last " WHERE " of the index's own CREATE
            // statement (its 7 characters skipped); when none is found, the index is skipped.
            const int where = sql.lastIndexOf(QLatin1String(" WHERE "), -1, Qt::CaseInsensitive);
            if (where < 0)
                continue;
            condition = sql.mid(where + 7);
        }
        // The key values and the condition are read from the candidate's row, not from the own
        // table.
        db::Statement row(database.nativeHandle(), QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ? AND (%4)")
                                                       .arg(quoted.join(QStringLiteral(", ")), Candidate, t, condition));
        row.bindAll({rowid});
        if (!row.step())
            continue;
        QStringList parts;
        for (int i = 0; i < keyColumns.size(); ++i) {
            const QVariant v = row.value(i);
            // A null or empty key value stops the collection short, and the index is passed over.
            if (v.isNull() || v.toString().isEmpty())
                break;
            parts << QStringLiteral("%1 %2").arg(keyColumns[i], v.toString());
        }
        if (parts.size() == keyColumns.size())
            return QStringLiteral("no registro com %1").arg(parts.join(QStringLiteral(" e ")));
    }
    // Failing all keys, the row's place is used: the count of candidate rows with a rowid up to
    // its own. For example, rowids 3, 7 and 9 make rowid 9 the 3rd.
    const qint64 place =
        single(database, QStringLiteral("SELECT count(*) FROM %1.%2 WHERE rowid <= ?").arg(Candidate, t), {rowid})
            .toLongLong();
    return QStringLiteral("no %1º registro").arg(place);
}

// The rule of the schema that a candidate row of `table` breaks, in words
// fit to show: found by copying the table's rows one by one (inside the
// caller's transaction, which is rolled back afterwards). Empty when no row
// breaks one.
QString brokenRule(db::Database& database, const QString& table, const QString& columns)
{
    sqlite3* handle = database.nativeHandle();
    const QString t = quotedName(table);
    // The own table is emptied first, so a constraint can only fail between the candidate rows
    // copied here one at a time.
    run(database, QStringLiteral("DELETE FROM main.%1").arg(t));
    db::Statement rows(handle, QStringLiteral("SELECT rowid FROM %1.%2 ORDER BY rowid").arg(Candidate, t));
    const QByteArray insert = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 WHERE rowid = ?")
                                  .arg(t, columns, Candidate)
                                  .toUtf8();
    sqlite3_stmt* one = nullptr;
    // A prepare failure yields an empty rule, on which copyRows rethrows the engine's own error.
    if (sqlite3_prepare_v2(handle, insert.constData(), int(insert.size()), &one, nullptr) != SQLITE_OK)
        return {};
    QString rule;
    // Stops at the first row that breaks a rule. The rows before it stay inserted, so a UNIQUE
    // failure means an earlier row had the same values.
    while (rule.isEmpty() && rows.step()) {
        const qint64 rowid = rows.value(0).toLongLong();
        sqlite3_bind_int64(one, 1, rowid);
        const int rc = sqlite3_step(one);
        // The low byte of an extended result code is its primary code, so every kind of constraint
        // failure lands here.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            const int precise = sqlite3_extended_errcode(handle);
            const QString engine = QString::fromUtf8(sqlite3_errmsg(handle));
            // "UNIQUE constraint failed: Clientes.Código_Cliente, …"
            QStringList named;
            // The column names follow ": " as table.column items: "Clientes.Código_Cliente,
            // Clientes.Nome" gives Código_Cliente and Nome. Items without a dot become empty and
            // are dropped.
            for (const QString& item : engine.section(QStringLiteral(": "), 1).split(QStringLiteral(", ")))
                named << item.section(u'.', 1);
            named.removeAll(QString());
            const QString names = named.join(QStringLiteral(", "));
            if ((precise == SQLITE_CONSTRAINT_UNIQUE || precise == SQLITE_CONSTRAINT_PRIMARYKEY) && !named.isEmpty()) {
                QStringList quoted;
                for (const QString& n : named)
                    quoted << quotedName(n);
                // This row's values of the repeated columns, read from the candidate, make the
                // message specific.
                db::Statement values(handle, QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?")
                                                 .arg(quoted.join(QStringLiteral(", ")), Candidate, t));
                values.bindAll({rowid});
                QStringList repeated;
                if (values.step()) {
                    for (int i = 0; i < named.size(); ++i)
                        repeated << QStringLiteral("%1 %2").arg(named[i], values.value(i).toString());
                }
                rule = QStringLiteral("a tabela %1 tem mais de um registro com %2, e %3 não aceita valores repetidos")
                           .arg(table, repeated.join(QStringLiteral(" e ")),
                                named.size() == 1 ? QStringLiteral("a coluna %1").arg(names)
                                                  : QStringLiteral("o conjunto das colunas %1").arg(names));
            } else if (precise == SQLITE_CONSTRAINT_NOTNULL && !named.isEmpty()) {
                rule = QStringLiteral("a coluna %1 da tabela %2, %3, está vazia, e a coluna exige um valor")
                           .arg(names, table, rowKey(database, table, rowid, named.first()));
            } else {
                rule = QStringLiteral("a tabela %1, %2, viola uma regra do Banco de Dados (%3)")
                           .arg(table, rowKey(database, table, rowid, {}), engine);
            }
        }
        sqlite3_reset(one);
        // A failure other than a constraint ends the search with no rule.
        if (rc != SQLITE_DONE && rule.isEmpty())
            break;
    }
    sqlite3_finalize(one);
    return rule;
}

} // namespace

OwnSchemaBackEnd::OwnSchemaBackEnd(const QString& candidate, const QString& target)
    : m_database(db::Database::open(
        target, maintenanceConnectionName("rebuild"), true))
{
    // The own schema exists in main before the candidate is attached; every later query names main
    // or candidato explicitly.
    db::createSchema(*m_database, db::SchemaKind::BackEnd);
    run(*m_database, QStringLiteral("ATTACH DATABASE ? AS %1").arg(Candidate), {candidate});
}

OwnSchemaBackEnd::~OwnSchemaBackEnd()
{
    // A failed DETACH is swallowed so that the destructor never throws.
    try {
        run(*m_database, QStringLiteral("DETACH DATABASE %1").arg(Candidate));
    } catch (const db::DbError&) {
        // closing the connection lets it go as well
    }
}

QStringList OwnSchemaBackEnd::foreignObjects()
{
    QStringList foreign;
    const QString listed = QStringLiteral("SELECT type, name, coalesce(sql, '') FROM %1.sqlite_schema ORDER BY rowid");
    db::Statement own(m_database->nativeHandle(), listed.arg(QStringLiteral("main")));
    QSet<QString> ownObjects;
    // Own objects are keyed as "type name" with the name case-folded, since the engine matches
    // names without regard to case.
    while (own.step())
        ownObjects.insert(own.value(0).toString() + u' ' + own.value(1).toString().toCaseFolded());
    db::Statement theirs(m_database->nativeHandle(), listed.arg(Candidate));
    while (theirs.step()) {
        const QString type = theirs.value(0).toString();
        const QString name = theirs.value(1).toString();
        const QString sql = theirs.value(2).toString();
        if (enginesOwn(type, name, sql))
            continue;
        const bool virtualTable = sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        // An object is foreign when it is a virtual table, has any other sqlite_ name, or has no
        // own object of the same type and name.
        if (virtualTable || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
            || !ownObjects.contains(type + u' ' + name.toCaseFolded())) {
            foreign << describedObject(type, name, sql);
            continue;
        }
        if (type != QLatin1String("table"))
            continue;
        QHash<QString, Column> ownColumns;
        for (const Column& c : columnsOf(*m_database, QStringLiteral("main"), name))
            ownColumns.insert(c.name.toCaseFolded(), c);
        QSet<QString> theirColumns;
        // Each candidate column must exist in the own table with the same declared type, ignoring
        // whitespace and case: "integer" matches "INTEGER", but "VARCHAR(50)" does not match
        // "TEXT".
        for (const Column& c : columnsOf(*m_database, Candidate, name)) {
            theirColumns.insert(c.name.toCaseFolded());
            const auto ours = ownColumns.constFind(c.name.toCaseFolded());
            if (ours == ownColumns.cend())
                foreign << QStringLiteral("a coluna %1 da tabela %2").arg(c.name, name);
            else if (ours->type.simplified().compare(c.type.simplified(), Qt::CaseInsensitive) != 0)
                foreign << QStringLiteral("a coluna %1 da tabela %2 declarada como %3 (no Orvantis ela é %4)")
                               .arg(c.name, name,
                                    c.type.isEmpty() ? QStringLiteral("sem tipo") : c.type.simplified(),
                                    ours->type.isEmpty() ? QStringLiteral("sem tipo") : ours->type.simplified());
        }
        // Own columns the candidate lacks are not foreign; they go to m_missing instead.
        for (const Column& c : columnsOf(*m_database, QStringLiteral("main"), name)) {
            if (!theirColumns.contains(c.name.toCaseFolded()))
                m_missing << QStringLiteral("a coluna %1 da tabela %2").arg(c.name, name);
        }
    }
    return foreign;
}

QStringList OwnSchemaBackEnd::misfits(int limit)
{
    QStringList found;
    const QStringList tables = column(*m_database, QStringLiteral(
        "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
        "ORDER BY rowid"));
    // The tables of the own schema, in their sqlite_schema rowid order, with the engine's tables
    // left out.
    for (const QString& table : tables) {
        if (found.size() >= limit)
            break;
        // One pass over the table: each row's first misfit, by column.
        struct Check {
            Column column;
            Misfit misfit;
        };
        QList<Check> checks;
        QStringList cases;
        for (const Column& c : columnsOf(*m_database, QStringLiteral("main"), table)) {
            QList<Misfit> misfits;
            if (c.notNull && !c.primaryKey)
                misfits << Misfit::Missing;
            switch (holdsOf(*m_database, table, c)) {
            case Holds::WholeNumber: misfits << Misfit::NotNumber << Misfit::NotWhole; break;
            case Holds::Number: misfits << Misfit::NotNumber; break;
            case Holds::Date: misfits << Misfit::NotDate; break;
            case Holds::Text: misfits << Misfit::NotText; break;
            case Holds::Anything: break;
            }
            for (const Misfit m : misfits) {
                // Each WHEN answers its index in checks, and CASE takes the first that holds. A
                // row therefore reports only its first misfit in column order, with Missing before
                // the type test.
                cases << QStringLiteral("WHEN %1 THEN %2").arg(misfitTest(m, quotedName(c.name), c.notNull)).arg(checks.size());
                checks.push_back({c, m});
            }
        }
        if (checks.isEmpty())
            continue;
        const QString t = quotedName(table);
        db::Statement rows(m_database->nativeHandle(),
                           QStringLiteral("SELECT r, w FROM (SELECT rowid AS r, CASE %1 END AS w FROM %2.%3) "
                                          "WHERE w IS NOT NULL ORDER BY r LIMIT ?")
                               .arg(cases.join(u' '), Candidate, t));
        // Only as many rows as the limit still allows: with a limit of 10 and 7 already found, at
        // most 3 come from this table.
        rows.bindAll({limit - found.size()});
        QList<std::pair<qint64, int>> hits;
        while (rows.step())
            hits.push_back({rows.value(0).toLongLong(), rows.value(1).toInt()});
        // The hits are gathered first, and each value is read afterwards with a statement of its
        // own.
        for (const auto& [rowid, which] : hits) {
            const Check& check = checks[which];
            const QVariant value = single(*m_database, QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?")
                                                           .arg(quotedName(check.column.name), Candidate, t),
                                          {rowid});
            found << QStringLiteral("a coluna %1 da tabela %2, %3, %4")
                         .arg(check.column.name, table, rowKey(*m_database, table, rowid, check.column.name),
                              misfitText(check.misfit, value));
        }
    }
    return found;
}

bool OwnSchemaBackEnd::copyRows(const std::function<bool(qint64 copied, qint64 total)>& progress)
{
    const QStringList tables = column(*m_database, QStringLiteral(
        "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
        "ORDER BY rowid"));
    qint64 total = 0;
    // The total counts the candidate's rows in every own table, for the progress reports.
    for (const QString& table : tables)
        total += single(*m_database, QStringLiteral("SELECT count(*) FROM %1.%2").arg(Candidate, quotedName(table)))
                     .toLongLong();
    // One transaction covers the whole copy; returning false or throwing leaves it uncommitted.
    db::Transaction transaction(*m_database);
    const bool sequences = !column(*m_database, QStringLiteral(
        "SELECT name FROM main.sqlite_schema WHERE name = 'sqlite_sequence'")).isEmpty();
    // Sequences are cleared in the own database here and merged from the candidate's after the
    // copy.
    if (sequences)
        run(*m_database, QStringLiteral("DELETE FROM main.sqlite_sequence"));
    qint64 copied = 0;
    for (const QString& table : tables) {
        QStringList columns;
        for (const Column& c : columnsOf(*m_database, QStringLiteral("main"), table))
            columns << quotedName(c.name);
        // The rowid is copied too, so rows keep their ids. The column list is the own table's, so
        // candidate columns it lacks are left behind.
        const QString list = QStringLiteral("rowid, ") + columns.join(QStringLiteral(", "));
        run(*m_database, QStringLiteral("DELETE FROM main.%1").arg(quotedName(table)));
        // In rowid order, a batch at a time, so that a large table is told
        // and can be stopped as it goes.
        const QString t = quotedName(table);
        const QString first = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 ORDER BY rowid LIMIT ?")
                                  .arg(t, list, Candidate);
        const QString next = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 WHERE rowid > ? "
                                            "ORDER BY rowid LIMIT ?")
                                 .arg(t, list, Candidate);
        // With the own table emptied and rows inserted in rowid order, its max(rowid) is the last
        // rowid copied.
        const QString last = QStringLiteral("SELECT max(rowid) FROM main.%1").arg(t);
        QVariant after; // the rowid of the last row copied
        for (;;) {
            qint64 batch = 0;
            try {
                const QVariantList params =
                    after.isNull() ? QVariantList{CopyBatchRows} : QVariantList{after, CopyBatchRows};
                run(*m_database, after.isNull() ? first : next, params);
                batch = sqlite3_changes64(m_database->nativeHandle());
            } catch (const db::DbError& e) {
                // The engine names the rule, not the row: find the row.
                const QString rule = brokenRule(*m_database, table, list);
                // When no rule is found, the original error goes on unchanged; otherwise the rule
                // becomes the message, and the engine's detail is kept.
                if (rule.isEmpty())
                    throw;
                throw db::DbError(rule, e.detail());
            }
            // With CopyBatchRows at 5000, 12000 rows copy as 5000, 5000 and 2000, and the short
            // batch ends the table; 10000 rows need a third, empty, batch.
            if (batch == 0)
                break;
            copied += batch;
            // The caller's false stops the copy before the commit.
            if (progress && !progress(copied, total))
                return false;
            if (batch < CopyBatchRows)
                break;
            after = single(*m_database, last);
        }
    }
    // Merged only when both databases have a sequence table.
    const bool theirSequences = !column(*m_database, QStringLiteral(
        "SELECT name FROM %1.sqlite_schema WHERE name = 'sqlite_sequence'").arg(Candidate)).isEmpty();
    if (sequences && theirSequences) {
        // A number given once, its row since deleted, stays given.
        run(*m_database, QStringLiteral(
            "INSERT INTO main.sqlite_sequence (name, seq) "
            "SELECT c.name, c.seq FROM candidato.sqlite_sequence c "
            "WHERE c.name IN (SELECT name FROM main.sqlite_schema WHERE type = 'table') "
            "AND c.name NOT IN (SELECT name FROM main.sqlite_sequence)"));
        // Each sequence is then raised to the candidate's when that is higher. If the copy leaves
        // 40 and the candidate has 55, the result is 55, so numbers 41 to 55 are not given again.
        run(*m_database, QStringLiteral(
            "UPDATE main.sqlite_sequence SET seq = max(seq, (SELECT max(c.seq) FROM candidato.sqlite_sequence c "
            "WHERE c.name = main.sqlite_sequence.name)) "
            "WHERE name IN (SELECT name FROM candidato.sqlite_sequence)"));
    }
    transaction.commit();
    return true;
}

} // namespace orv
