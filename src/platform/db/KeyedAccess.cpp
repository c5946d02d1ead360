/*
 * Reads a window's list by key, steps to the row before or after a given one, and writes sets of
 * rows. ListQuery resolves a KeyedList once: it finds the table or view, parses the order columns,
 * adds a table's rowid as the last of them, builds the select list and translates the list's
 * filter. readRows and stepRow add their own conditions and call run, which assembles SELECT,
 * WHERE, ORDER BY and LIMIT and turns each result row into a RowImage. stepRow finds the neighbour
 * from the current row's order-column values, not from a position. deleteRows and updateRows hand
 * their criterion to Database::execute as given.
 */
#include "platform/db/KeyedAccess.h"

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"

#include <QRegularExpression>

namespace orv::db {

namespace {

// One entry of KeyedList::orderBy after parsing; isRowid marks the table's rowid, which sql()
// writes bare instead of quoting it as a column name.
struct OrderColumn {
    QString name;
    bool descending = false;
    bool isRowid = false;

    QString sql() const { return isRowid ? QStringLiteral("rowid") : quoteName(name); }
};

// Strips the direction and any brackets from each entry, so "[Data]  desc" gives name Data,
// descending; an entry with no direction is ascending, and an entry that leaves no name throws
// DbError.
QVector<OrderColumn> parseOrder(const QStringList& orderBy)
{
    // At least one blank must come before the keyword, so a name that merely ends in those
    // letters, such as "Codesc", keeps its whole name.
    static const QRegularExpression direction(QStringLiteral(R"(\s+(asc|desc)$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QVector<OrderColumn> order;
    for (const QString& entry : orderBy) {
        OrderColumn column;
        QString name = entry.trimmed();
        const QRegularExpressionMatch m = direction.match(name);
        if (m.hasMatch()) {
            column.descending = m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            // The entry was trimmed, so the match ends the string and chopping its length removes
            // exactly the blanks and the keyword.
            name.chop(m.capturedLength());
        }
        if (name.startsWith(u'[') && name.endsWith(u']'))
            name = name.mid(1, name.size() - 2);
        if (name.isEmpty())
            throw DbError(QStringLiteral("Erro no banco de dados."), QStringLiteral("empty order column"));
        column.name = name;
        column.isRowid = name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
        order << column;
    }
    return order;
}

// One list, resolved: what to select from where, with its own filter.
struct ListQuery {
    // The table or view found for list.source; its name is also the context for bare columns in
    // criteria.
    SchemaObject object;
    QVector<OrderColumn> order; // a table's ends with its rowid
    // The column list: a table's rowid first, then the list's fields.
    QString select;
    // WHERE parts, each parenthesised; run joins them with AND.
    QStringList conditions;
    // Values for the placeholders of conditions, in the same order as the conditions were added.
    QVariantList params;

    // Throws DbError when no table or view has the list's source name.
    ListQuery(Database& db, const KeyedList& list)
    {
        const std::optional<SchemaObject> found = findSchemaObject(db.nativeHandle(), list.source);
        if (!found)
            throw DbError(QStringLiteral("Tabela ou consulta não encontrada: %1").arg(list.source));
        object = *found;
        order = parseOrder(list.orderBy);
        // Equal values in the list's order are told apart by the rowid.
        if (object.isTable && (order.isEmpty() || !order.last().isRowid))
            order << OrderColumn{QStringLiteral("rowid"), false, true};

        // With no field list every column is read; otherwise each non-rowid order column missing
        // from the fields, compared case-insensitively, is added, so stepRow can always read the
        // key of any row returned.
        QStringList columns;
        if (list.fields.isEmpty()) {
            columns << QStringLiteral("*");
        } else {
            QStringList names = list.fields;
            for (const OrderColumn& c : std::as_const(order)) {
                if (!c.isRowid && !names.contains(c.name, Qt::CaseInsensitive))
                    names << c.name;
            }
            for (const QString& name : std::as_const(names))
                columns << quoteName(name);
        }
        // run relies on the rowid being column 0 of a table's result and splits it off from the
        // fields.
        select = (object.isTable ? QStringLiteral("rowid, ") : QString()) + columns.join(QStringLiteral(", "));
        where(db, list.filter, list.filterParams);
    }

    // A blank criterion adds neither a condition nor values, even if values were given.
    void where(Database& db, const QString& criterion, const QVariantList& values)
    {
        if (criterion.trimmed().isEmpty())
            return;
        // Parentheses keep an OR inside the criterion from mixing with the AND that joins the
        // conditions.
        conditions << u'(' + db.translate(criterion, {object.name}) + u')';
        params << values;
    }

    // The rows of the list that also meet `extra`, ordered by the order
    // columns from `firstColumn` on, with `descending` flipped when `reverse`.
    QVector<RowImage> run(Database& db, const QStringList& extra, const QVariantList& extraParams, int firstColumn,
                          bool reverse, int limit) const
    {
        // The list's conditions come first and their params are bound before extraParams, so every
        // placeholder meets its own value.
        const QStringList all = conditions + extra;
        QStringList orderSql;
        // Columns before firstColumn are left out because the caller fixes them by equality, so
        // they cannot change the order. DESC is written when the column's direction and reverse
        // differ: an ascending column with reverse becomes DESC.
        for (int i = firstColumn; i < order.size(); ++i)
            orderSql << order[i].sql() + (order[i].descending != reverse ? QStringLiteral(" DESC") : QString());
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select, object.qualified());
        if (!all.isEmpty())
            sql += QStringLiteral(" WHERE ") + all.join(QStringLiteral(" AND "));
        if (!orderSql.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderSql.join(QStringLiteral(", "));
        // A negative limit adds no LIMIT clause, so every matching row is returned.
        if (limit >= 0)
            sql += QStringLiteral(" LIMIT ") + QString::number(limit);
        Statement st(db.nativeHandle(), sql);
        st.bindAll(params + extraParams);
        // For a table, column 0 is the rowid that select put first, so the fields start at column
        // 1.
        const int first = object.isTable ? 1 : 0;
        QVector<RowImage> rows;
        while (st.step()) {
            RowImage row;
            row.table = object.name;
            if (object.isTable)
                row.rowid = st.value(0);
            for (int i = first; i < st.columnCount(); ++i) {
                row.fields << st.columnName(i);
                row.values << st.value(i);
            }
            rows << row;
        }
        return rows;
    }
};

} // namespace

// The criterion is added after the list's filter, so a row must meet both; rows come in the list's
// full order.
QVector<RowImage> readRows(Database& db, const KeyedList& list, const QString& criterion,
                           const QVariantList& params, int limit)
{
    ListQuery query(db, list);
    query.where(db, criterion, params);
    return query.run(db, {}, {}, 0, false, limit);
}

// Reads with limit 1 and returns the row on top, or nullopt when none matches.
std::optional<RowImage> readRow(Database& db, const KeyedList& list, const QString& criterion,
                                const QVariantList& params)
{
    const QVector<RowImage> rows = readRows(db, list, criterion, params, 1);
    return rows.isEmpty() ? std::nullopt : std::optional<RowImage>(rows.first());
}

// Builds the current row's key, one value per order column (a table's last being its rowid), then
// seeks the nearest row after that key in the chosen direction.
std::optional<RowImage> stepRow(Database& db, const KeyedList& list, const RowImage& current, Step step)
{
    const ListQuery query(db, list);
    const QVector<OrderColumn>& order = query.order;
    const bool reverse = step == Step::Previous;
    QVariantList key;
    for (const OrderColumn& c : order) {
        if (c.isRowid) {
            // A table's key ends with the rowid, so a row without one cannot be placed in the
            // order.
            if (isNull(current.rowid))
                throw DbError(QStringLiteral("Erro no banco de dados."), QStringLiteral("the current row has no rowid"));
            key << current.rowid;
            continue;
        }
        // The order column is found by name among the fields current holds; a row read without it
        // cannot be stepped from.
        const int i = current.indexOf(c.name);
        if (i < 0)
            throw DbError(QStringLiteral("Erro no banco de dados."),
                          QStringLiteral("the current row lacks the order column ") + c.name);
        key << current.values.at(i);
    }
    // The next row in a lexicographic order differs from the current one
    // first at the last column it can: try the rows equal on every column
    // but the last and after it on that one, then equal on one column fewer,
    // and so on. Each try is a range on an index of those columns.
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        // Every column before i must hold the current row's value; a null needs IS NULL, because =
        // never matches a null.
        QStringList equal;
        QVariantList equalParams;
        for (int j = 0; j < i; ++j) {
            if (isNull(key[j])) {
                equal << order[j].sql() + QStringLiteral(" IS NULL");
            } else {
                equal << order[j].sql() + QStringLiteral(" = ?");
                equalParams << key[j];
            }
        }
        // What comes after the value in this column's direction: in an
        // ascending column nulls come first, in a descending one last.
        const QString column = order[i].sql();
        // Previous flips each column's direction, so the same code walks the list backwards.
        const bool descending = order[i].descending != reverse;
        QVector<QPair<QString, bool>> after; // condition, binds the value
        // Ascending: after a value come larger values, after a null every non-null, since nulls
        // sort first. Descending: a null key is last, so no try is made; after a value come
        // smaller values, then nulls. Example: order (Nome, rowid), current ("Ana", 7), Next: i=1
        // tries Nome = 'Ana' AND rowid > 7; if none, i=0 tries Nome > 'Ana'.
        if (!descending) {
            after << (isNull(key[i]) ? qMakePair(column + QStringLiteral(" IS NOT NULL"), false)
                                     : qMakePair(column + QStringLiteral(" > ?"), true));
        } else if (!isNull(key[i])) {
            after << qMakePair(column + QStringLiteral(" < ?"), true) << qMakePair(column + QStringLiteral(" IS NULL"), false);
        }
        for (const auto& [condition, bindsValue] : std::as_const(after)) {
            QVariantList params = equalParams;
            if (bindsValue)
                params << key[i];
            // run orders by the columns from i on and returns one row, so the row returned is the
            // nearest in that range.
            const QVector<RowImage> rows = query.run(db, equal + QStringList{condition}, params, i, reverse, 1);
            if (!rows.isEmpty())
                return rows.first();
        }
    }
    // No try found a row: current is the last of the list, or the first when stepping back.
    return std::nullopt;
}

// The table name goes into brackets and the criterion into the statement unchanged; the result is
// what Database::execute returns for it.
int deleteRows(Database& db, const QString& table, const QString& criterion, const QVariantList& params)
{
    QString sql = QStringLiteral("DELETE FROM [%1]").arg(table);
    if (!criterion.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + criterion;
    return db.execute(sql, params);
}

// SET placeholders come before those of the criterion, so values are bound ahead of params.
int updateRows(Database& db, const QString& table, const QStringList& fields, const QVariantList& values,
               const QString& criterion, const QVariantList& params)
{
    // Throws when no field is given or the counts differ, before any SQL is built.
    if (fields.isEmpty() || fields.size() != values.size())
        throw DbError(QStringLiteral("Erro no banco de dados."), QStringLiteral("updateRows: one value per field"));
    QStringList sets;
    for (const QString& f : fields)
        sets << QStringLiteral("[%1] = ?").arg(f);
    QString sql = QStringLiteral("UPDATE [%1] SET %2").arg(table, sets.join(QStringLiteral(", ")));
    if (!criterion.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + criterion;
    return db.execute(sql, values + params);
}

} // namespace orv::db
