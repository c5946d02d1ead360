/*
 * A recordset over SQLite: a table, a view or SQL text is opened, its rows kept in memory, and a
 * cursor moves over them, finds rows, and edits, adds and deletes them. A table source loads only
 * rowids and fetches a row's values each time it becomes current; any other source loads all
 * values at open and at requery. Impl holds all state: the rows and their keys, the cursor pos
 * with lost telling why no row is current, and the edit buffer. Writes go to one base table and
 * require the row to still hold the values read. An edit runs addNew or edit, then setField, then
 * update or cancelUpdate.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/RowImage.h"
#include "platform/db/Statement.h"

#include <QHash>
#include <QRegularExpression>
#include <QVector>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace orv::db {

namespace {

const QString notUpdatable = QStringLiteral("Este conjunto de registros não pode ser alterado.");
const QString noCurrentRow = QStringLiteral("Não há registro atual.");

DbError usageError(const QString& message, const char* detail)
{
    return DbError(message, QString::fromLatin1(detail));
}

// Field names are matched through this case fold, both in indexByName and when findInRows looks up
// names in a criterion.
QString fieldKey(const QString& name)
{
    return name.toCaseFolded();
}

// A source that is one name (bare or [bracketed]) rather than SQL text.
std::optional<QString> sourceName(const QString& source)
{
    // A bracketed form counts only when its first ] is the closing one, so "[a] join [b]" stays
    // SQL text.
    const QString s = source.trimmed();
    if (s.startsWith(u'[') && s.endsWith(u']') && s.indexOf(u']') == s.size() - 1)
        return s.mid(1, s.size() - 2);
    // A bare name is word characters or $ only; the single word select is kept as SQL text.
    static const QRegularExpression bare(QStringLiteral(R"(^[\w$]+$)"), QRegularExpression::UseUnicodePropertiesOption);
    if (bare.match(s).hasMatch() && s.compare(QLatin1String("select"), Qt::CaseInsensitive) != 0)
        return s;
    return std::nullopt;
}

// Grouped, distinct, combined or joined rows are no base-table rows: such a
// source is read-only even when all its columns come from one table.
bool rowsAreBaseRows(const QString& sql)
{
    // The keywords are looked for as Word tokens anywhere in the text, a subquery included, so any
    // such use makes the whole source read-only.
    for (const SqlToken& t : tokenizeSql(sql)) {
        if (t.is("group") || t.is("distinct") || t.is("union") || t.is("join") || t.is("intersect")
            || t.is("except"))
            return false;
    }
    return true;
}

} // namespace

// All state of a recordset: source and columns, the loaded rows, the cursor and the edit in
// progress.
struct Recordset::Impl {
    // One row of the set; key is what bookmarks hold and positionOfKey searches by.
    struct Row {
        qint64 key = 0;   // the rowid for a table; a load sequence otherwise
        // The base table's rowid: always set for a table, and for a query set from the rowid-alias
        // field or by rowidOf on first write.
        std::optional<qint64> rowid;
        QVariantList values; // a table row's stay empty until it is first current
    };
    enum class Kind { Table, Query };
    enum class EditMode { None, Add, Edit };
    // Why there is no current row although the cursor is not past an end.
    enum class Lost { None, FailedFind, Deleted };

    Database* db = nullptr;
    QString source;
    // Bound to selectSql at each load of a non-table source; a table's load does not use them.
    QVariantList params;
    Kind kind = Kind::Query;
    QString selectSql;
    QString refetchSql; // a table's row by rowid
    bool baseRows = true; // each row is one row of a base table

    // base table of an updatable source
    QString baseSchema; // "main" or "temp"
    QString baseTable;
    // where the bare field names of a criterion belong: the source table or
    // view, or the tables the fields of SQL text come from
    QStringList criterionTables;
    // Field names as the statement returns them; indexByName maps a folded name to its first
    // field, so a repeated name reaches only that first field.
    QStringList names;
    QHash<QString, int> indexByName;
    QStringList originColumns; // per field; empty when computed
    // Per field: set when it shows a yes/no column of the base table, so storedValue writes 1 or 0
    // into it.
    QVector<bool> yesNo;
    int rowidField = -1; // field holding the base table's rowid, if any

    QVector<Row> rows;
    // Keys ascend (rowid order, load order) unless an added row took a
    // rowid below another's; then a hash finds them.
    bool keysAscend = true;
    // Key to position, used only when keys do not ascend; it is rebuilt on the next lookup after
    // rows changed.
    QHash<qint64, int> positionByKey;
    bool positionsStale = true;
    // Load sequence for query rows and for rows added to a query; load never resets it, so a key
    // handed out once is not given to another row.
    qint64 nextKey = 1;
    int pos = -1; // after a delete: the place of the row that followed
    Lost lost = Lost::None;
    // Whether the last find matched nothing; noMatch() reports it.
    bool noMatch = false;

    EditMode editMode = EditMode::None;
    // The values of the row being added or edited; field() reads them while an edit is open.
    QVariantList buffer;
    QVariantList editedFrom; // the row's values when edit() began
    // Fields set by setField since addNew or edit; update writes only these.
    QVector<bool> dirty;

    sqlite3* handle() const { return db->nativeHandle(); }
    QString qualifiedBase() const { return quoteName(baseSchema) + u'.' + quoteName(baseTable); }
    bool updatable() const { return !baseTable.isEmpty(); }
    // True only with no lost row and pos inside the rows; -1 and rowCount are the BOF and EOF
    // places.
    bool onRow() const { return lost == Lost::None && pos >= 0 && pos < rows.size(); }
    int rowCount() const { return static_cast<int>(rows.size()); }

    void requireCurrent(const char* what) const
    {
        if (!onRow())
            throw usageError(noCurrentRow, what);
    }

    // A single name is looked up in the schema: a table becomes an updatable Table source, a view
    // a Query that readColumns may still make updatable. Anything else is translated from Jet as
    // SQL text and loaded with params bound.
    void resolveSource()
    {
        if (const auto name = sourceName(source)) {
            const std::optional<SchemaObject> object = findSchemaObject(handle(), *name);
            if (!object)
                throw DbError(QStringLiteral("Tabela ou consulta não encontrada: %1").arg(*name));
            selectSql = QStringLiteral("SELECT * FROM %1").arg(object->qualified());
            criterionTables = {object->name};
            if (object->isTable) {
                kind = Kind::Table;
                baseSchema = object->schema;
                baseTable = object->name;
            } else {
                kind = Kind::Query;
                baseRows = rowsAreBaseRows(object->sql);
            }
            return;
        }
        kind = Kind::Query;
        selectSql = db->translate(source);
        baseRows = rowsAreBaseRows(selectSql);
    }

    // Columns of the base table: rowid alias (INTEGER PRIMARY KEY), if any.
    QString rowidAlias() const
    {
        // Columns with pk > 0 make up the primary key; the alias is given only when there is one
        // such column declared INTEGER. A key (Id INTEGER) gives Id; keys (A, B) or a key declared
        // INT give none.
        Statement st(handle(), QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1, ?2)"));
        st.bind(1, baseTable);
        st.bind(2, baseSchema);
        QString alias;
        int keys = 0;
        while (st.step()) {
            if (st.value(2).toInt() > 0) {
                ++keys;
                if (st.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    alias = st.value(0).toString();
            }
        }
        return keys == 1 ? alias : QString();
    }

    // Names, origins and yes/no flags of the fields `st` returns.
    void readColumns(Statement& st)
    {
        // Origin table, column and schema come from the statement's column metadata; a computed
        // column has no origin and so no originColumn.
        const int count = st.columnCount();
        names.clear();
        indexByName.clear();
        originColumns.clear();
        yesNo.fill(false, count);
        rowidField = -1;
        QStringList originTables;
        // Schema of the last column with an origin; it is used only when all origins are one
        // table.
        QString originSchema;
        for (int i = 0; i < count; ++i) {
            const QString name = st.columnName(i);
            names << name;
            const QString key = fieldKey(name);
            if (!indexByName.contains(key))
                indexByName.insert(key, i);
            originColumns << st.originColumn(i);
            const QString table = st.originTable(i);
            if (!table.isEmpty() && !originTables.contains(table))
                originTables << table;
            if (!table.isEmpty())
                originSchema = st.originDatabase(i);
        }
        // SQL text takes the tables its fields come from as the context for bare names in a
        // criterion; a named source keeps its own name from resolveSource.
        if (!sourceName(source))
            criterionTables = originTables;
        if (kind == Kind::Query) {
            // SQL text or a view over one table can be edited through it.
            const bool single = baseRows && originTables.size() == 1;
            baseTable = single ? originTables.first() : QString();
            baseSchema = single ? originSchema : QString();
        }
        // The alias field lets a query row get its rowid at load; without it rowidOf must look the
        // rowid up by values.
        if (updatable()) {
            const YesNoColumns& yn = db->yesNoColumns();
            const QString alias = rowidAlias();
            for (int i = 0; i < count; ++i) {
                if (originColumns[i].isEmpty())
                    continue;
                yesNo[i] = yn.contains(baseTable, originColumns[i]);
                if (rowidField < 0 && !alias.isEmpty() && originColumns[i].compare(alias, Qt::CaseInsensitive) == 0)
                    rowidField = i;
            }
        }
    }

    void load()
    {
        // Rows are rebuilt from scratch, so a key not found afterwards belongs to no row.
        rows.clear();
        keysAscend = true;
        positionsStale = true;
        if (kind == Kind::Table) {
            // The columns from the statement unrun; the rows as rowids only.
            {
                // Prepared but never stepped, which is enough to read column names and origins.
                Statement columns(handle(), selectSql);
                readColumns(columns);
            }
            // Unordered, the engine may read the rowids from the smallest
            // index instead of every page of the table; sorted here.
            Statement keys(handle(), QStringLiteral("SELECT rowid FROM %1").arg(qualifiedBase()));
            QVector<qint64> rowids;
            while (keys.step())
                rowids.push_back(keys.int64Value(0));
            // Sorted ascending, so keysAscend holds and positionOfKey can search by halving.
            std::sort(rowids.begin(), rowids.end());
            rows.resize(rowids.size());
            for (int i = 0; i < rowids.size(); ++i) {
                rows[i].key = rowids[i];
                rows[i].rowid = rowids[i];
            }
            return;
        }
        Statement st(handle(), selectSql);
        st.bindAll(params);
        readColumns(st);
        const int count = static_cast<int>(names.size());
        while (st.step()) {
            Row row;
            row.values.reserve(count);
            for (int i = 0; i < count; ++i)
                row.values << st.value(i);
            row.key = nextKey++;
            // A null in the alias field leaves rowid unset, so a later write looks it up with
            // rowidOf.
            if (rowidField >= 0 && !row.values[rowidField].isNull())
                row.rowid = row.values[rowidField].toLongLong();
            rows.push_back(std::move(row));
        }
    }

    // A key not above the last one turns off the binary search until the next load; for example,
    // appending rowid 5 after a last key of 9.
    void append(Row row)
    {
        if (!rows.isEmpty() && row.key <= rows.last().key)
            keysAscend = false;
        rows.push_back(std::move(row));
        positionsStale = true;
    }

    // Returns -1 when no row has the key. While keys ascend it searches by halving; otherwise it
    // uses the hash, rebuilt first when rows changed since it was built.
    int positionOfKey(qint64 key)
    {
        if (keysAscend) {
            const auto at = std::lower_bound(rows.cbegin(), rows.cend(), key,
                                             [](const Row& row, qint64 k) { return row.key < k; });
            return at != rows.cend() && at->key == key ? static_cast<int>(at - rows.cbegin()) : -1;
        }
        if (positionsStale) {
            positionByKey.clear();
            positionByKey.reserve(rows.size());
            for (int i = 0; i < rows.size(); ++i)
                positionByKey.insert(rows[i].key, i);
            positionsStale = false;
        }
        return positionByKey.value(key, -1);
    }

    // A dynaset shows the row as it is now, not as it was read.
    void refetchCurrent()
    {
        // Only a table row is fetched again; a query row keeps the values read at load.
        if (kind != Kind::Table || !onRow())
            return;
        // Built on first use and kept for the life of the recordset.
        if (refetchSql.isEmpty())
            refetchSql = QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(qualifiedBase());
        Statement st(*db, refetchSql);
        st.bind(1, *rows[pos].rowid);
        if (!st.step())
            return; // deleted by another station: the last values read stay
        QVariantList& values = rows[pos].values;
        // Values are sized to the fields, which is what currentValues checks; result columns
        // beyond the known fields are ignored.
        values.resize(names.size());
        for (int i = 0; i < names.size() && i < st.columnCount(); ++i)
            values[i] = st.value(i);
    }

    // The values of the current row; a table row that another station
    // deleted before it was ever read has none.
    const QVariantList& currentValues() const
    {
        // A table row that no fetch has found yet has empty values, so a size other than the field
        // count means it was never read.
        const QVariantList& values = rows[pos].values;
        if (values.size() != names.size())
            throw DbError(rowChangedMessage(), QStringLiteral("row deleted before it was read"));
        return values;
    }

    // Each move ends an open edit, clears lost and refetches a table row, so moving to the same
    // position refreshes the row.
    void moveTo(int newPos)
    {
        editMode = EditMode::None;
        lost = Lost::None;
        pos = newPos;
        refetchCurrent();
    }

    // The condition that finds the row at `rowid` only while its base
    // columns still hold `values`.
    QString unchangedWhere(qint64 rowid, const QVariantList& values, QVariantList& params) const
    {
        QStringList columns;
        QVariantList read;
        for (int i = 0; i < names.size(); ++i) {
            if (originColumns[i].isEmpty())
                continue;
            columns << originColumns[i];
            read << values[i];
        }
        // Only base columns take part; computed fields are skipped, since no stored value can be
        // compared with them.
        return unchangedCondition(rowid, columns, read, params);
    }

    // The base-table rowid of a row of an updatable query: when the query
    // does not show it, the first base row with the same values.
    qint64 rowidOf(Row& row)
    {
        // Once found, the rowid is kept in the row, so later writes skip the lookup.
        if (row.rowid)
            return *row.rowid;
        QStringList conditions;
        QVariantList values;
        for (int i = 0; i < names.size(); ++i) {
            if (originColumns[i].isEmpty())
                continue;
            // IS matches nulls too, and COLLATE BINARY needs exact text, so 'ana' does not match
            // 'Ana' under a case-blind collation. With duplicates, LIMIT 1 picks one of them.
            conditions << quoteName(originColumns[i]) + QStringLiteral(" IS ? COLLATE BINARY");
            values << row.values[i];
        }
        Statement st(handle(), QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 1")
                                   .arg(qualifiedBase(), conditions.join(QStringLiteral(" AND "))));
        st.bindAll(values);
        if (!st.step())
            throw DbError(rowChangedMessage(), QStringLiteral("no base row holds the values read"));
        row.rowid = st.value(0).toLongLong();
        return *row.rowid;
    }

    int fieldIndex(const QString& name) const
    {
        const int i = indexByName.value(fieldKey(name), -1);
        if (i < 0)
            throw DbError(QStringLiteral("Campo não encontrado: %1").arg(name));
        return i;
    }

    void checkIndex(int index) const
    {
        if (index < 0 || index >= names.size())
            throw DbError(QStringLiteral("Campo não encontrado: %1").arg(index));
    }

    // Reads the base-table columns of the row at `rowid` into `values`.
    void readBaseRow(qint64 rowid, QVariantList& values)
    {
        // Reads the base columns back after a write, so the row shows what the table stored, such
        // as a default or the alias of an added row; computed fields keep the buffer's values, and
        // a row no longer there leaves the values as given.
        QStringList columns;
        QVector<int> fields;
        for (int i = 0; i < names.size(); ++i) {
            if (!originColumns[i].isEmpty()) {
                columns << quoteName(originColumns[i]);
                fields << i;
            }
        }
        if (columns.isEmpty())
            return;
        Statement st(handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                   .arg(columns.join(QStringLiteral(", ")), qualifiedBase()));
        st.bind(1, rowid);
        if (st.step()) {
            for (int k = 0; k < fields.size(); ++k)
                values[fields[k]] = st.value(k);
        }
    }

    // ---- finding -----------------------------------------------------------

    enum class Direction { Forward, Backward };

    // Table: the base table answers, in rowid order, with its own
    // collations and indexes.
    int findInTable(const QString& criterion, const QVariantList& values, int from, Direction dir)
    {
        // The criterion is translated for the base table, and the boundary is the statement's last
        // parameter, after the caller's values. Outside the rows, from maps to the smallest or
        // largest qint64: from = -1 forward becomes rowid >= minimum, the whole table.
        const bool forward = dir == Direction::Forward;
        const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE (%2) AND rowid %3 ? ORDER BY rowid %4")
                                .arg(qualifiedBase(), db->translate(criterion, {baseTable}), forward ? QStringLiteral(">=")
                                                                                        : QStringLiteral("<="),
                                     forward ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        Statement st(handle(), sql);
        st.bindAll(values);
        qint64 boundary;
        if (from >= rows.size())
            boundary = std::numeric_limits<qint64>::max();
        else if (from < 0)
            boundary = std::numeric_limits<qint64>::min();
        else
            boundary = rows[from].key;
        st.bind(st.parameterCount(), boundary);
        while (st.step()) {
            // A matching rowid not among the loaded rows is skipped and reading goes on.
            const int p = positionOfKey(st.value(0).toLongLong());
            if (p >= 0)
                return p; // rows added by others since the open are not ours
        }
        return -1;
    }

    // Query: the criterion is evaluated row by row on the values read, the
    // fields reaching SQL as bound values compared the Jet way.
    int findInRows(const QString& criterion, const QVariantList& values, int from, Direction dir)
    {
        // Each bare ? of the caller becomes ?1, ?2 and so on, so that field values can take the
        // numbers after them.
        QVector<SqlToken> tokens = tokenizeSql(db->translate(criterion, criterionTables));
        int userParams = 0;
        for (SqlToken& t : tokens) {
            if (t.kind == SqlToken::Param && t.text == QLatin1String("?"))
                t.text = u'?' + QString::number(++userParams);
        }
        // userParams is at least the number of values given, so a field parameter never takes a
        // number the caller uses. With two values and "Nome = ?", field 0 binds at ?3.
        userParams = qMax(userParams, static_cast<int>(values.size()));
        QVector<int> usedFields;
        auto nextSignificant = [&](int i) {
            for (int j = i + 1; j < tokens.size(); ++j)
                if (tokens[j].kind != SqlToken::Space)
                    return j;
            return -1;
        };
        // Every name that is a field of the recordset, bare or after a qualifier and a dot,
        // becomes a parameter compared with JET collation; the qualifier and dot become empty
        // space. A name followed by ( is a function and stays, as does a name that is no field.
        for (int i = 0; i < tokens.size(); ++i) {
            if (!tokens[i].isName())
                continue;
            int last = i;
            int next = nextSignificant(i);
            // table.field: the field counts
            if (next >= 0 && tokens[next].isSymbol(".")) {
                const int after = nextSignificant(next);
                if (after >= 0 && tokens[after].isName()) {
                    last = after;
                    next = nextSignificant(after);
                }
            }
            if (next >= 0 && tokens[next].isSymbol("("))
                continue; // a function
            const int field = indexByName.value(fieldKey(tokens[last].name()), -1);
            if (field < 0) {
                i = last;
                continue;
            }
            for (int j = i; j < last; ++j)
                tokens[j] = {SqlToken::Space, QString()};
            // Field f binds at userParams + 1 + f; with one user value, field 2 is ?4.
            tokens[last] = {SqlToken::Param, QStringLiteral("(?%1 COLLATE JET)").arg(userParams + 1 + field)};
            if (!usedFields.contains(field))
                usedFields << field;
            i = last;
        }
        // The criterion runs as a one-row SELECT with no FROM, reset and stepped once per row;
        // only the fields it uses are bound again for each row.
        Statement st(handle(), QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END").arg(joinTokens(tokens)));
        st.bindAll(values);
        const int step = dir == Direction::Forward ? 1 : -1;
        // from is clamped into the rows: anything below 0 starts at the first row, rowCount or
        // above at the last.
        int p = qBound(-1, from, static_cast<int>(rows.size()));
        if (p < 0)
            p = 0;
        else if (p >= rows.size())
            p = static_cast<int>(rows.size()) - 1;
        for (; p >= 0 && p < rows.size(); p += step) {
            st.reset();
            for (int f : usedFields)
                st.bind(userParams + 1 + f, rows[p].values[f]);
            if (st.step() && st.value(0).toInt() == 1)
                return p;
        }
        return -1;
    }

    // Searches from position `from` (inclusive) in `dir`; from < 0 forward
    // is the first row, from < 0 backward or from >= count forward is none.
    bool find(const QString& criterion, const QVariantList& values, int from, Direction dir)
    {
        // A failed find leaves pos unchanged but sets lost, so no row is current and moveNext,
        // findNext and findPrevious throw until a move or a find that matches.
        editMode = EditMode::None;
        int found = -1;
        // For example findPrevious on the first row passes -1, and backward from there nothing is
        // searched.
        const bool nothingThatWay = dir == Direction::Backward ? from < 0 : from >= rows.size();
        if (!rows.isEmpty() && !nothingThatWay) {
            found = kind == Kind::Table ? findInTable(criterion, values, from, dir)
                                        : findInRows(criterion, values, from, dir);
        }
        noMatch = found < 0;
        if (found >= 0)
            moveTo(found);
        else
            lost = Lost::FailedFind;
        return !noMatch;
    }

    // A yes/no field stores 1 or 0: a number is 1 when non-zero, otherwise text equal to true in
    // any case is 1 and anything else 0; -1 gives 1, "False" gives 0. A value that normalizeValue
    // leaves invalid stays null.
    QVariant storedValue(int field, const QVariant& value) const
    {
        if (yesNo[field]) {
            const QVariant v = normalizeValue(value);
            if (!v.isValid())
                return {};
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok)
                return d != 0.0 ? 1 : 0;
            return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        }
        return normalizeValue(value);
    }
};

// Resolves the source, loads, then puts the cursor on the first row, or at BOF when there are
// none.
Recordset::Recordset(Database& db, const QString& source, const QVariantList& params) : d(std::make_unique<Impl>())
{
    d->db = &db;
    d->source = source;
    d->params = params;
    d->resolveSource();
    d->load();
    d->moveTo(d->rows.isEmpty() ? -1 : 0);
}

Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::requery()
{
    // A table's current row is found again by its rowid; for a query, or a row that is gone, the
    // old position is used, clamped into the new rows: old pos 12 with 10 rows gives 9.
    const std::optional<qint64> current = d->onRow() && d->kind == Impl::Kind::Table
        ? std::optional<qint64>(d->rows[d->pos].key)
        : std::nullopt;
    // After a failed find the old position counts as the first row.
    const int oldPos = d->lost == Impl::Lost::FailedFind ? 0 : d->pos;
    d->editMode = Impl::EditMode::None;
    d->load();
    if (d->rows.isEmpty()) {
        d->moveTo(-1);
        return;
    }
    int p = current ? d->positionOfKey(*current) : -1;
    if (p < 0)
        p = qBound(0, oldPos, d->rowCount() - 1);
    d->moveTo(p);
}

int Recordset::recordCount() const
{
    return d->rowCount();
}

bool Recordset::bof() const
{
    // An empty set is both BOF and EOF; after a failed find or a delete neither holds.
    return d->rows.isEmpty() || (d->lost == Impl::Lost::None && d->pos < 0);
}

bool Recordset::eof() const
{
    return d->rows.isEmpty() || (d->lost == Impl::Lost::None && d->pos >= d->rows.size());
}

void Recordset::moveFirst()
{
    d->moveTo(d->rows.isEmpty() ? -1 : 0);
}

void Recordset::moveLast()
{
    d->moveTo(d->rowCount() - 1);
}

void Recordset::moveNext()
{
    if (d->rows.isEmpty())
        return;
    switch (d->lost) {
    case Impl::Lost::FailedFind:
        throw usageError(noCurrentRow, "moveNext after a find that did not match");
    case Impl::Lost::Deleted:
        // After a delete pos already names the row that followed, so it is made current in place.
        d->moveTo(d->pos); // the row that followed the deleted one
        return;
    case Impl::Lost::None:
        // Stops at rowCount, the EOF place; moveNext at EOF stays there.
        d->moveTo(qMin(d->pos + 1, d->rowCount()));
        return;
    }
}

void Recordset::movePrevious()
{
    if (d->rows.isEmpty())
        return;
    switch (d->lost) {
    case Impl::Lost::FailedFind:
        throw usageError(noCurrentRow, "movePrevious after a find that did not match");
    case Impl::Lost::Deleted:
    case Impl::Lost::None:
        // After a delete, pos - 1 is the row before the deleted one.
        d->moveTo(qMax(d->pos - 1, -1));
        return;
    }
}

int Recordset::position() const
{
    return d->onRow() ? d->pos : -1;
}

void Recordset::setPosition(int row)
{
    if (d->rows.isEmpty())
        return;
    // Positions outside the rows clamp to BOF (-1) or EOF (rowCount).
    d->moveTo(qBound(-1, row, d->rowCount()));
}

bool Recordset::findFirst(const QString& criterion, const QVariantList& params)
{
    return d->find(criterion, params, -1, Impl::Direction::Forward);
}

bool Recordset::findNext(const QString& criterion, const QVariantList& params)
{
    // At EOF this gives rowCount + 1, which find treats as nothing ahead and reports no match.
    int from = d->pos < 0 ? -1 : d->pos + 1;
    if (d->lost == Impl::Lost::FailedFind)
        throw usageError(noCurrentRow, "findNext after a find that did not match");
    if (d->lost == Impl::Lost::Deleted)
        from = d->pos; // the row that followed the deleted one
    return d->find(criterion, params, from, Impl::Direction::Forward);
}

bool Recordset::findPrevious(const QString& criterion, const QVariantList& params)
{
    if (d->lost == Impl::Lost::FailedFind)
        throw usageError(noCurrentRow, "findPrevious after a find that did not match");
    // At EOF the search starts on the last row; at BOF it gets -2, and find reports no match
    // without searching.
    const int from = d->pos >= d->rows.size() ? d->rowCount() - 1 : d->pos - 1;
    return d->find(criterion, params, from, Impl::Direction::Backward);
}

bool Recordset::findLast(const QString& criterion, const QVariantList& params)
{
    // rowCount starts at the end: findInTable binds the largest rowid bound and findInRows clamps
    // to the last row.
    return d->find(criterion, params, d->rowCount(), Impl::Direction::Backward);
}

bool Recordset::noMatch() const
{
    return d->noMatch;
}

int Recordset::fieldCount() const
{
    return static_cast<int>(d->names.size());
}

QString Recordset::fieldName(int index) const
{
    d->checkIndex(index);
    return d->names[index];
}

QStringList Recordset::fieldNames() const
{
    return d->names;
}

QVariant Recordset::field(const QString& name) const
{
    return field(d->fieldIndex(name));
}

QVariant Recordset::field(int index) const
{
    d->checkIndex(index);
    // While editing the buffer answers even with no current row, as after addNew.
    if (d->editMode != Impl::EditMode::None)
        return d->buffer[index];
    if (d->lost != Impl::Lost::None)
        throw usageError(noCurrentRow, "field read without a current row");
    // At BOF or EOF the result is an invalid QVariant, not an error.
    if (!d->onRow())
        return {};
    return d->currentValues()[index];
}

void Recordset::addNew()
{
    if (!d->updatable())
        throw usageError(notUpdatable, "addNew on a read-only source");
    d->editMode = Impl::EditMode::Add;
    // Starts all null; fields never set stay out of the INSERT and take the table's defaults.
    d->buffer = QVariantList(d->names.size());
    d->dirty.fill(false, d->names.size());
}

void Recordset::edit()
{
    if (!d->updatable())
        throw usageError(notUpdatable, "edit on a read-only source");
    d->requireCurrent("edit without a current row");
    // The edit starts from the row as stored now; editedFrom keeps these values so update can tell
    // whether the row changed in between.
    d->refetchCurrent();
    d->buffer = d->currentValues();
    d->editedFrom = d->buffer;
    d->editMode = Impl::EditMode::Edit;
    d->dirty.fill(false, d->names.size());
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    setField(d->fieldIndex(name), value);
}

void Recordset::setField(int index, const QVariant& value)
{
    d->checkIndex(index);
    if (d->editMode == Impl::EditMode::None)
        throw usageError(QStringLiteral("Erro no banco de dados."), "setField without addNew or edit");
    // A computed field has no base column to write to.
    if (d->originColumns[index].isEmpty())
        throw DbError(QStringLiteral("O campo %1 não pode ser alterado.").arg(d->names[index]));
    d->buffer[index] = d->storedValue(index, value);
    d->dirty[index] = true;
}

void Recordset::update()
{
    if (d->editMode == Impl::EditMode::None)
        throw usageError(QStringLiteral("Erro no banco de dados."), "update without addNew or edit");
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < d->names.size(); ++i) {
        if (d->dirty[i]) {
            columns << quoteName(d->originColumns[i]);
            values << d->buffer[i];
        }
    }
    sqlite3* h = d->handle();
    if (d->editMode == Impl::EditMode::Add) {
        // With no field set, the row gets the table's defaults only.
        const QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d->qualifiedBase())
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(d->qualifiedBase(), columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        Statement st(h, sql);
        st.bindAll(values);
        st.step();
        Impl::Row row;
        // The new row's rowid is the connection's last insert rowid; a query source keys it with
        // the next load sequence, a table with that rowid.
        row.rowid = sqlite3_last_insert_rowid(h);
        row.key = d->kind == Impl::Kind::Table ? *row.rowid : d->nextKey++;
        row.values = d->buffer;
        d->readBaseRow(*row.rowid, row.values);
        d->append(std::move(row));
        d->editMode = Impl::EditMode::None;
        d->lost = Impl::Lost::None;
        // The added row goes to the end and becomes current directly, without moveTo and so
        // without a refetch.
        d->pos = d->rowCount() - 1;
        return;
    }
    d->requireCurrent("update without a current row");
    Impl::Row& row = d->rows[d->pos];
    // An edit with no field set writes nothing and just ends.
    if (!columns.isEmpty()) {
        const qint64 rowid = d->rowidOf(row);
        QStringList assignments;
        for (const QString& c : columns)
            assignments << c + QStringLiteral(" = ?");
        QVariantList params = values;
        // The WHERE requires the base columns to still hold the values from edit(); zero changes
        // means they differ or the row is gone, and the edit stays open after the throw.
        const QString where = d->unchangedWhere(rowid, d->editedFrom, params);
        Statement st(h, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(d->qualifiedBase(), assignments.join(QStringLiteral(", ")), where));
        st.bindAll(params);
        st.step();
        if (sqlite3_changes(h) == 0)
            throw DbError(rowChangedMessage(), QStringLiteral("the row changed or vanished since edit()"));
        row.values = d->buffer;
        d->readBaseRow(rowid, row.values);
    }
    d->editMode = Impl::EditMode::None;
}

void Recordset::cancelUpdate()
{
    d->editMode = Impl::EditMode::None;
}

bool Recordset::editing() const
{
    return d->editMode != Impl::EditMode::None;
}

void Recordset::deleteCurrent()
{
    if (!d->updatable())
        throw usageError(notUpdatable, "delete on a read-only source");
    d->requireCurrent("delete without a current row");
    d->editMode = Impl::EditMode::None;
    Impl::Row& row = d->rows[d->pos];
    const qint64 rowid = d->rowidOf(row);
    QVariantList params;
    // Guarded by the values read when the row became current; a change by another station since
    // then makes the delete throw.
    const QString where = d->unchangedWhere(rowid, d->currentValues(), params);
    sqlite3* h = d->handle();
    Statement st(h, QStringLiteral("DELETE FROM %1 WHERE %2").arg(d->qualifiedBase(), where));
    st.bindAll(params);
    st.step();
    if (sqlite3_changes(h) == 0)
        throw DbError(rowChangedMessage(), QStringLiteral("the row changed or vanished since it was read"));
    d->rows.remove(d->pos);
    // Removing a row keeps keys in order, but the hash's positions are now off and must be
    // rebuilt.
    d->positionsStale = true;
    // pos is rowCount when the last row was deleted, so moveNext then reaches EOF.
    d->lost = Impl::Lost::Deleted; // pos is now the place of the row that followed
}

QVariant Recordset::bookmark() const
{
    if (!d->onRow())
        return {};
    // The row's key: its rowid for a table, its load sequence otherwise.
    return QVariant(static_cast<qlonglong>(d->rows[d->pos].key));
}

bool Recordset::moveToBookmark(const QVariant& bookmark)
{
    if (!bookmark.isValid())
        return false;
    // For a query, a bookmark from before a requery matches no row, since load sequences are never
    // reused.
    const int p = d->positionOfKey(bookmark.toLongLong());
    if (p < 0)
        return false;
    d->moveTo(p);
    return true;
}

} // namespace orv::db
