/*
 * Builds the SQL for one request table and runs it through the db helpers. Each find, count and
 * marked-row list passes its criterion through scope, which limits it to the table's
 * PatenteDesenho value when one is set. save gathers the window's own column values and turns
 * empty ones into each kind's stored default. Then, in one transaction, it finds the row by
 * identity, refuses when the loaded row vanished or lost its identity, and updates or inserts.
 * Updates over the loaded row, and deletes, go through the unchanged-row checks, so a row another
 * workstation changed is left alone.
 */
#include "inpi/request_forms/RequestStore.h"

#include "platform/db/Database.h"
#include "platform/db/KeyedAccess.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

namespace orv::inpi {

namespace {

// Wraps a table or column name in square brackets so the name reads as one identifier, whatever
// characters it holds.
QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// The criterion on the key column, e.g. key field Numero gives "[Numero] = ?", with the key
// supplied as its parameter.
QString keyCriterion(const RequestTable& table)
{
    return bracketed(table.keyField) + QStringLiteral(" = ?");
}

// A value that is not null passes unchanged. A null one becomes what an empty control of that kind
// stores: false for yes/no, 0 for a number, null for a date or nullable kind, and an empty text
// for every other kind (Text, UpperText, Country).
QVariant storedValue(const RequestField& field, const QVariant& value)
{
    if (!db::isNull(value))
        return value;
    switch (field.kind) {
    case FieldKind::YesNo:
        return false;
    case FieldKind::Number:
        return 0;
    case FieldKind::Date:
    case FieldKind::NullableText:
    case FieldKind::NullableNumber:
        return {};
    default:
        return QString(QLatin1String(""));
    }
}

} // namespace

QStringList RequestTable::fieldNames() const
{
    QStringList names;
    for (const RequestField& f : fields)
        names << f.name;
    return names;
}

// The key is put in front only when fields lacks it (compared ignoring case), so every row read
// carries the key and a typed key already listed is not repeated.
QStringList RequestTable::readFields() const
{
    QStringList names = fieldNames();
    if (!names.contains(keyField, Qt::CaseInsensitive))
        names.prepend(keyField);
    return names;
}

RequestStore::RequestStore(db::Database& db, RequestTable table)
    : m_db(db), m_table(std::move(table))
{
}

// Appends the PatenteDesenho parameter after the caller's own, so it must run once the criterion's
// other parameters are in params. An empty criterion becomes the shared-table filter alone; a null
// patenteDesenho leaves both untouched. The parentheses keep an OR inside the criterion from
// escaping the filter.
QString RequestStore::scope(QString criterion, QVariantList& params) const
{
    if (m_table.patenteDesenho.isNull())
        return criterion;
    params << m_table.patenteDesenho;
    return criterion.isEmpty() ? QStringLiteral("PatenteDesenho = ?")
                               : QStringLiteral("(%1) AND PatenteDesenho = ?").arg(criterion);
}

// Pairs "[a] = ? AND [b] = ?" over identityFields with identity, position by position, so identity
// needs one value per identity field.
std::optional<db::RowImage> RequestStore::find(const QVariantList& identity) const
{
    QStringList terms;
    for (const QString& f : m_table.identityFields)
        terms << bracketed(f) + QStringLiteral(" = ?");
    QVariantList params = identity;
    const QString criterion = scope(terms.join(QStringLiteral(" AND ")), params);
    return db::findRowImage(m_db, m_table.name, criterion, params, m_table.readFields());
}

// A null key finds nothing without a query. The identity check compares text exactly, case
// included, over as many fields as both lists hold: a shorter identityShown checks only its first
// fields, and an empty one accepts any row found by key.
std::optional<db::RowImage> RequestStore::rowShown(const QVariant& key, const QVariantList& identityShown) const
{
    if (db::isNull(key))
        return std::nullopt;
    QVariantList params{key};
    const QString criterion = scope(keyCriterion(m_table), params);
    std::optional<db::RowImage> row = db::findRowImage(m_db, m_table.name, criterion, params, m_table.readFields());
    if (!row)
        return std::nullopt;
    for (int i = 0; i < m_table.identityFields.size() && i < identityShown.size(); ++i) {
        if (row->value(m_table.identityFields.at(i)).toString() != identityShown.at(i).toString())
            return std::nullopt;
    }
    return row;
}

// Unlike rowShown, this ignores case and runs over every identity field; a value missing from
// identity reads as an empty text.
bool RequestStore::sameIdentity(const db::RowImage& row, const QVariantList& identity) const
{
    for (int i = 0; i < m_table.identityFields.size(); ++i) {
        if (row.value(m_table.identityFields.at(i)).toString().compare(identity.value(i).toString(),
                                                                        Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

SaveResult RequestStore::save(const QVariantMap& values, const db::RowImage* loaded, const QStringList& unwritten)
{
    // Every field the window owns is written, but those it holds back; one
    // it left out stores what an empty control stores.
    QStringList fields;
    QVariantList fieldValues;
    for (const RequestField& f : m_table.fields) {
        // Held-back fields, matched ignoring case, are left out of both lists, so an update keeps
        // their stored value and an insert leaves them null.
        if (unwritten.contains(f.name, Qt::CaseInsensitive))
            continue;
        fields << f.name;
        fieldValues << storedValue(f, values.value(f.name));
    }
    QVariantList identity;
    for (const QString& f : m_table.identityFields)
        identity << values.value(f);

    // The find and the write share this transaction, so no other save can come between them;
    // leaving before commit writes nothing.
    db::Transaction transaction(m_db);
    const std::optional<db::RowImage> found = find(identity);
    // Saving the request the window shows, which meanwhile vanished (or
    // another row took its identity): nothing is written.
    if (loaded && sameIdentity(*loaded, identity) && (!found || found->rowid != loaded->rowid))
        return {SaveOutcome::ChangedElsewhere, {}};
    SaveResult result;
    if (found) {
        // When identity finds a row the window did not load, e.g. an existing applicant and title
        // typed on a cleared screen, that row is written over without the unchanged check.
        const bool overLoaded = loaded && loaded->rowid == found->rowid;
        if (overLoaded) {
            if (!db::updateIfUnchanged(m_db, *loaded, fields, fieldValues))
                return {SaveOutcome::ChangedElsewhere, {}};
        } else {
            db::updateRows(m_db, m_table.name, fields, fieldValues, QStringLiteral("rowid = ?"), {found->rowid});
        }
        // The key is read from the stored row, so a running number stays the same across updates.
        result = {SaveOutcome::Changed, found->value(m_table.keyField)};
    } else {
        QStringList columns;
        QStringList marks;
        for (const QString& f : fields) {
            columns << bracketed(f);
            marks << QStringLiteral("?");
        }
        // For a shared table the PatenteDesenho value goes last, matching the column and mark
        // appended with it.
        if (!m_table.patenteDesenho.isNull()) {
            columns << QStringLiteral("PatenteDesenho");
            marks << QStringLiteral("?");
            fieldValues << m_table.patenteDesenho;
        }
        m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(bracketed(m_table.name), columns.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", "))),
                     fieldValues);
        // The running number is read from the connection inside the same transaction as the
        // insert; a typed key is taken from values.
        const QVariant key = m_table.keyKind == KeyKind::RunningNumber
                                 ? m_db.scalar(QStringLiteral("SELECT last_insert_rowid()"))
                                 : values.value(m_table.keyField);
        result = {SaveOutcome::Added, key};
    }
    transaction.commit();
    return result;
}

bool RequestStore::remove(const db::RowImage& row)
{
    db::Transaction transaction(m_db);
    // The unchanged check and the delete run as one transaction; nothing is committed when the row
    // changed or is gone.
    if (!db::deleteIfUnchanged(m_db, row))
        return false;
    transaction.commit();
    return true;
}

int RequestStore::requestCount() const
{
    QVariantList params;
    // With no shared-table filter the criterion stays empty and the whole table is counted without
    // a WHERE.
    const QString criterion = scope({}, params);
    return m_db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                    .arg(bracketed(m_table.name), criterion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + criterion),
                params)
        .toInt();
}

QVector<db::RowImage> RequestStore::markedRows(const QStringList& fields) const
{
    QVariantList params;
    // "<> 0" leaves out null as well as 0, since a comparison with null is never true.
    const QString criterion = scope(QStringLiteral("Selecionaimp <> 0"), params);
    QStringList columns;
    for (const QString& f : fields)
        columns << bracketed(f);
    QSqlQuery q = m_db.query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY rowid")
                                 .arg(columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", ")),
                                      bracketed(m_table.name), criterion),
                             params);
    QVector<db::RowImage> rows;
    while (q.next()) {
        db::RowImage row;
        row.table = m_table.name;
        row.rowid = q.value(0);
        const QSqlRecord record = q.record();
        // Column 0 is the rowid, so the row's named fields start at record index 1.
        for (int i = 1; i < record.count(); ++i) {
            row.fields << record.fieldName(i);
            row.values << q.value(i);
        }
        rows << row;
    }
    return rows;
}

// Only the first two characters of number, upper-cased, are looked up: "pi1234" looks for code
// "PI". For patents a null Patentes also counts; designs need DesenhoIndustrial set to 'SIM'.
bool isNatureCode(db::Database& db, const QString& number, NatureOf of)
{
    QString condition = QStringLiteral("Código_Natureza = ?");
    if (of == NatureOf::Patents)
        condition += QStringLiteral(" AND (Patentes IS NULL OR Patentes = 'SIM')");
    else if (of == NatureOf::Designs)
        condition += QStringLiteral(" AND DesenhoIndustrial = 'SIM'");
    return db::findRowImage(db, QStringLiteral("Natureza"), condition, {number.left(2).toUpper()},
                            {QStringLiteral("Código_Natureza")})
        .has_value();
}

} // namespace orv::inpi
