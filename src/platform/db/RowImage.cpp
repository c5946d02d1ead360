/*
 * Reads single rows of a table into a RowImage (its rowid plus named values) and writes them back
 * only when the stored row still holds every value that was read. readOne runs one SELECT that
 * puts the rowid first and keeps only the lowest-rowid match, so readRowImage and findRowImage
 * differ only in their WHERE. The guarded update, delete and check each build their WHERE with
 * unchangedCondition, so they can touch only the row as read. A result of exactly one row counts
 * as success.
 */
#include "platform/db/RowImage.h"

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace orv::db {

namespace {

QString bracket(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString columnList(const QStringList& fields)
{
    // With no fields named, every column is read, so the image then holds all of them after the
    // rowid.
    if (fields.isEmpty())
        return QStringLiteral("*");
    QStringList cols;
    for (const QString& f : fields)
        cols << bracket(f);
    return cols.join(QStringLiteral(", "));
}

std::optional<RowImage> readOne(Database& db, const QString& table, const QString& where,
                                const QVariantList& params, const QStringList& fields)
{
    // The rowid comes first as [__rowid], so column 0 is the rowid. ORDER BY rowid LIMIT 1 makes a
    // find return the lowest-rowid match.
    QSqlQuery q = db.query(QStringLiteral("SELECT rowid AS [__rowid], %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                               .arg(columnList(fields), bracket(table), where),
                           params);
    if (!q.next())
        return std::nullopt;
    RowImage image;
    image.table = table;
    image.rowid = q.value(0);
    const QSqlRecord rec = q.record();
    // Starting at 1 skips the rowid column. Names come from the result record, so with "*" they
    // keep the table's spelling.
    for (int i = 1; i < rec.count(); ++i) {
        image.fields << rec.fieldName(i);
        image.values << q.value(i);
    }
    return image;
}

QString unchangedWhere(const RowImage& read, QVariantList& params)
{
    return unchangedCondition(read.rowid, read.fields, read.values, params);
}

} // namespace

QString unchangedCondition(const QVariant& rowid, const QStringList& columns, const QVariantList& values,
                           QVariantList& params)
{
    Q_ASSERT(columns.size() == values.size());
    // Text compared exactly: a change of case is a change. Bracketed names
    // pass the Jet translation unchanged (a "quoted" one is a string there).
    QString where = QStringLiteral("rowid = ?");
    // The rowid is bound first to match the leading "rowid = ?". Each column then adds one
    // placeholder, so two columns append three params.
    params << rowid;
    for (int i = 0; i < columns.size(); ++i) {
        where += QStringLiteral(" AND %1 IS ? COLLATE BINARY").arg(bracket(columns.at(i)));
        params << values.at(i);
    }
    return where;
}

QString rowChangedMessage()
{
    return QStringLiteral("O registro foi alterado ou excluído por outro usuário.");
}

int RowImage::indexOf(const QString& field) const
{
    // Linear scan; when two names differ only by case, the first one wins.
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RowImage::value(const QString& field) const
{
    const int i = indexOf(field);
    return i < 0 ? QVariant() : values.at(i);
}

std::optional<RowImage> readRowImage(Database& db, const QString& table, const QVariant& rowid,
                                     const QStringList& fields)
{
    return readOne(db, table, QStringLiteral("rowid = ?"), {rowid}, fields);
}

std::optional<RowImage> findRowImage(Database& db, const QString& table, const QString& criterion,
                                     const QVariantList& params, const QStringList& fields)
{
    return readOne(db, table, criterion, params, fields);
}

bool updateIfUnchanged(Database& db, const RowImage& read, const QStringList& fields,
                       const QVariantList& values)
{
    Q_ASSERT(fields.size() == values.size());
    // With nothing to write, no UPDATE runs; the result only tells whether the row still matches.
    if (fields.isEmpty())
        return isUnchanged(db, read);
    QStringList sets;
    for (const QString& f : fields)
        sets << bracket(f) + QStringLiteral(" = ?");
    // The SET placeholders come first in the statement, so their values must precede the
    // condition's. For example, two fields and a three-column image give 2 + 1 + 3 = 6 params.
    QVariantList params = values;
    const QString where = unchangedWhere(read, params);
    return db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(bracket(read.table), sets.join(QStringLiteral(", ")), where),
                      params)
        == 1;
}

bool deleteIfUnchanged(Database& db, const RowImage& read)
{
    QVariantList params;
    const QString where = unchangedWhere(read, params);
    return db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(bracket(read.table), where), params) == 1;
}

bool isUnchanged(Database& db, const RowImage& read)
{
    QVariantList params;
    const QString where = unchangedWhere(read, params);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(bracket(read.table), where), params)
               .toInt()
        == 1;
}

} // namespace orv::db
