/*
 * Reads the rows of a record source (a table or view name, or SQL text) from the SQLite database
 * in batches and holds them, each with a key that bookmarks and lookups use. refresh clears
 * everything and calls open. open chooses how later batches resume: by rowid for a table, by
 * LIMIT/OFFSET for a SELECT, or whole when the SELECT has its own LIMIT. readBatch then records
 * the fields, their origin columns and the single base table, and appends rows. More rows are read
 * on demand by fetchMore, fetchUntil and seekRow. Writes go to the base table through row images
 * checked against what was read, and rowWritten, rowAdded and rowDeleted keep the held rows in
 * step, refreshing instead when the database generation has changed.
 */
#include "platform/ui/DataControl.h"

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/RowImage.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageService.h"

#include <QTimer>

#include <limits>
#include <optional>

namespace orv::ui {

namespace {

// A grid's first screen and a little more; a seek reads in larger steps.
constexpr int batchRows = 256;
// Reads made to reach a row, find a value or count every row ask for at least this many rows at
// once.
constexpr int seekRows = 4096;

using db::SqlToken;

// Whitespace tokens are dropped, so the checks below see only words and symbols.
QVector<SqlToken> significant(const QString& sql)
{
    QVector<SqlToken> out;
    for (const SqlToken& t : db::tokenizeSql(sql)) {
        if (t.kind != SqlToken::Space)
            out << t;
    }
    return out;
}

// A source that is one name (bare or [bracketed]) rather than SQL text.
std::optional<QString> nameOf(const QString& source)
{
    // Only a lone name token counts; a source that is just "select" stays SQL text.
    const QVector<SqlToken> tokens = significant(source);
    if (tokens.size() == 1 && tokens.first().isName() && !tokens.first().is("select"))
        return tokens.first().name();
    return std::nullopt;
}

// Whether each row of the SELECT is one row of its table: no grouping,
// DISTINCT, joins or compounds anywhere in it.
bool showsBaseRows(const QVector<SqlToken>& tokens)
{
    // A word found anywhere, subqueries included, counts: a WHERE holding IN (SELECT DISTINCT ...)
    // also gives false.
    static const char* const combining[] = {"group", "distinct", "union", "join", "intersect", "except"};
    for (const SqlToken& t : tokens) {
        for (const char* word : combining) {
            if (t.is(word))
                return false;
        }
    }
    return true;
}

// Only a LIMIT at parenthesis depth zero belongs to the outer SELECT. In WHERE id IN (SELECT id
// FROM t LIMIT 5) the LIMIT sits at depth 1 and is not counted. A SELECT that has its own LIMIT is
// read whole, since readBatch cannot append another.
bool hasOwnLimit(const QVector<SqlToken>& tokens)
{
    int depth = 0;
    for (const SqlToken& t : tokens) {
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        else if (depth == 0 && t.is("limit"))
            return true;
    }
    return false;
}

// The SELECT without what may follow its last clause (";" and blanks).
QString trimmedSelect(const QString& sql)
{
    QVector<SqlToken> tokens = db::tokenizeSql(sql);
    // Dropping trailing blanks and semicolons lets clauses be appended: "SELECT a FROM t; "
    // becomes "SELECT a FROM t".
    while (!tokens.isEmpty() && (tokens.last().kind == SqlToken::Space || tokens.last().isSymbol(";")))
        tokens.removeLast();
    return db::joinTokens(tokens);
}

// The same SELECT with the rowid of its table as the first column; empty
// when it does not begin as a plain SELECT.
QString withRowidFirst(const QString& select)
{
    const QVector<SqlToken> tokens = db::tokenizeSql(select);
    int at = -1; // the token after which the rowid goes
    // Blanks are skipped. The first word must be SELECT, and an ALL right after it moves the
    // insertion point past it, so "SELECT ALL a FROM t" becomes "SELECT ALL rowid, a FROM t".
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == SqlToken::Space)
            continue;
        if (at < 0) {
            if (!tokens[i].is("select"))
                return {};
            at = i;
            continue;
        }
        if (tokens[i].is("all"))
            at = i;
        break;
    }
    // An all-blank text never reaches a SELECT.
    if (at < 0)
        return {};
    return db::joinTokens(tokens.mid(0, at + 1)) + QStringLiteral(" rowid, ") + db::joinTokens(tokens.mid(at + 1));
}

// The SELECT of a view's CREATE statement; empty when it names its columns.
QString selectOfView(const QString& createSql)
{
    // The SELECT is whatever follows the first AS. A "(" seen first is the view's column list, as
    // in CREATE VIEW v(a, b) AS SELECT ..., and gives empty, so open reads the view by name
    // instead.
    const QVector<SqlToken> tokens = db::tokenizeSql(createSql);
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol("("))
            return {};
        if (tokens[i].is("as"))
            return db::joinTokens(tokens.mid(i + 1));
    }
    return {};
}

} // namespace

DataControl::DataControl(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

DataControl::~DataControl() = default;

void DataControl::setDatabase(db::Database* database) { m_db = database; }

void DataControl::setRecordSource(const QString& source, const QVariantList& params)
{
    // Only stored; the source is read on the next refresh.
    m_source = source;
    m_params = params;
}

void DataControl::refresh() { refreshKeeping({}); }

// The current row becomes the row of `bookmark` if it is still there, else the first row, else -1.
// resetCurrent announces it even when the index is unchanged.
void DataControl::refreshKeeping(const QVariant& bookmark)
{
    if (!m_db)
        throw db::DbError(QStringLiteral("Banco de dados não definido para o controle de dados %1.")
                              .arg(objectName()));
    // Everything held is cleared before opening, so a failing open leaves no rows of the old
    // source behind.
    m_open = false;
    m_rows.clear();
    m_rowOfKey.clear();
    m_rowOfKeyStale = false;
    m_fields.clear();
    m_atEnd = true;
    m_sourceRowsRead = 0;
    m_current = -1;
    try {
        open();
    } catch (const db::DbError&) {
        // Those who show the rows show none rather than rows no longer held.
        m_open = false;
        m_rows.clear();
        m_rowOfKey.clear();
        m_atEnd = true;
        emit refreshed();
        throw;
    }
    // This may read on through the source until the bookmark's key turns up.
    int row = rowOfBookmark(bookmark);
    if (row < 0)
        row = m_rows.isEmpty() ? -1 : 0;
    resetCurrent(row);
    emit refreshed();
}

bool DataControl::refreshIfReopened()
{
    // Nothing is done unless the control is open and the database's generation differs from the
    // one recorded when it was opened; then it re-reads, keeping the current row by bookmark.
    if (!m_open || !m_db || m_db->generation() == m_generation)
        return false;
    refreshKeeping(bookmark());
    return true;
}

void DataControl::open()
{
    // The generation is taken before reading, so refreshIfReopened compares against the database
    // as it was when these rows were read.
    m_generation = m_db->generation();
    m_baseTable.clear();
    m_baseSchema.clear();
    m_rowidFirst = false;
    // Sources read without a rowid number their rows from 1 in reading order.
    m_nextKey = 1;
    QString select;
    bool baseRows = true;
    if (const auto name = nameOf(m_source)) {
        // Temporary tables come first, as SQLite itself resolves a name.
        bool found = false;
        for (const char* schema : {"temp", "main"}) {
            db::Statement st(m_db->nativeHandle(),
                             QStringLiteral("SELECT name, type, sql FROM %1.sqlite_master "
                                            "WHERE type IN ('table', 'view') AND name = ? COLLATE JET")
                                 .arg(db::quoteName(QLatin1String(schema))));
            st.bind(1, *name);
            if (!st.step())
                continue;
            found = true;
            const QString qualified = db::quoteName(QLatin1String(schema)) + u'.' + db::quoteName(st.value(0).toString());
            if (st.value(1).toString() == QLatin1String("table")) {
                // A table is read by rowid: each batch resumes after the last rowid held rather
                // than at an offset.
                m_sql = QStringLiteral("SELECT rowid, * FROM ") + qualified;
                m_reading = Reading::ByKey;
                m_rowidFirst = true;
            } else {
                const QString viewSelect = selectOfView(st.value(2).toString());
                const QVector<SqlToken> tokens = significant(viewSelect);
                // A view whose SELECT shows base rows is read through that SELECT itself, so a
                // rowid can lead it; any other view is read as SELECT * from the view.
                baseRows = !viewSelect.isEmpty() && showsBaseRows(tokens);
                select = baseRows ? trimmedSelect(viewSelect) : QStringLiteral("SELECT * FROM ") + qualified;
                m_reading = hasOwnLimit(tokens) ? Reading::Whole : Reading::ByPosition;
            }
            break;
        }
        if (!found)
            throw db::DbError(QStringLiteral("Tabela ou consulta não encontrada: %1").arg(*name));
    } else {
        // SQL text goes through the database's translate before it is trimmed and checked.
        select = trimmedSelect(m_db->translate(m_source));
        const QVector<SqlToken> tokens = significant(select);
        baseRows = showsBaseRows(tokens);
        m_reading = hasOwnLimit(tokens) ? Reading::Whole : Reading::ByPosition;
    }
    if (!select.isEmpty()) {
        m_sql = select;
        // The rowid tells the rows apart and finds them again for writing;
        // a SELECT that cannot show it is read without it.
        if (baseRows) {
            // The rowid form is prepared only to see whether its first column comes from a table.
            // If preparing fails or that column has no origin table, the SELECT is kept as written
            // and rows get numbered keys.
            const QString shown = withRowidFirst(select);
            if (!shown.isEmpty()) {
                try {
                    db::Statement probe(m_db->nativeHandle(), shown);
                    if (!probe.originTable(0).isEmpty()) {
                        m_sql = shown;
                        m_rowidFirst = true;
                    }
                } catch (const db::DbError&) {
                }
            }
        }
    }
    // m_open is set only after the first batch, so that batch raises no rowsAppended; the caller's
    // refreshed signal covers it.
    m_atEnd = false;
    readBatch(batchRows);
    m_open = true;
    // A combined SELECT may still show one origin table in readBatch; it is cleared so that writes
    // have no base table.
    if (!baseRows) {
        m_baseTable.clear();
        m_baseSchema.clear();
    }
}

void DataControl::readBatch(int count)
{
    QString sql = m_sql;
    switch (m_reading) {
    case Reading::ByKey: {
        // With a last rowid of 300 and a count of 256, this reads WHERE rowid > 300 ORDER BY rowid
        // LIMIT 256. With no rows held it starts from the smallest qint64.
        qint64 last = std::numeric_limits<qint64>::min();
        if (!m_rows.isEmpty())
            last = m_rows.last().rowid.toLongLong();
        sql += QStringLiteral(" WHERE rowid > %1 ORDER BY rowid LIMIT %2").arg(last).arg(count);
        break;
    }
    case Reading::ByPosition:
        // A new line, so that a comment at the end of the source ends first.
        sql += QStringLiteral("\nLIMIT %1 OFFSET %2").arg(count).arg(m_sourceRowsRead);
        break;
    case Reading::Whole:
        break;
    }
    db::Statement st(m_db->nativeHandle(), sql);
    // ByKey SQL is the table's own SELECT, which takes no parameters.
    if (m_reading != Reading::ByKey)
        st.bindAll(m_params);
    // When the rowid leads, column 0 is no field and field i is column i + 1.
    const int first = m_rowidFirst ? 1 : 0;
    // Field names, origin columns, base table and yes/no flags come from the first batch's
    // statement and stay for later batches.
    if (m_fields.isEmpty()) {
        m_originColumns.clear();
        QStringList tables;
        for (int i = first; i < st.columnCount(); ++i) {
            m_fields << st.columnName(i);
            m_originColumns << st.originColumn(i);
            const QString table = st.originTable(i);
            if (!table.isEmpty() && !tables.contains(table)) {
                tables << table;
                // The schema follows the last new table seen; it is used only when that table is
                // the only one.
                m_baseSchema = st.originDatabase(i);
            }
        }
        // Fields from two tables, as in a join view, leave no base table.
        m_baseTable = tables.size() == 1 ? tables.first() : QString();
        m_yesNo.fill(false, m_fields.size());
        if (!m_baseTable.isEmpty()) {
            const db::YesNoColumns& yesNo = m_db->yesNoColumns();
            for (int i = 0; i < m_fields.size(); ++i)
                m_yesNo[i] = !m_originColumns[i].isEmpty() && yesNo.contains(m_baseTable, m_originColumns[i]);
        }
    }
    const int before = m_rows.size();
    int read = 0;
    while (st.step()) {
        ++read;
        Row row;
        row.values.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.values << st.value(first + i);
        // When set, the completion may change each row's values before the row is kept.
        if (m_completion)
            m_completion(m_fields, row.values);
        if (m_rowidFirst) {
            row.rowid = st.value(0);
            row.key = row.rowid.toLongLong();
            // A row that moved while the source was read in steps is shown once.
            if (rowOfKey(row.key) >= 0)
                continue;
        } else {
            // Numbered keys are unique only within this reading; a refresh numbers again from 1.
            row.key = m_nextKey++;
        }
        m_rowOfKey.insert(row.key, m_rows.size());
        m_rows << std::move(row);
    }
    // Rows skipped as duplicates still count as read, so the next ByPosition OFFSET stays aligned
    // with the source.
    m_sourceRowsRead += read;
    // If 256 rows are asked for and 100 come back, the source is done.
    m_atEnd = m_reading == Reading::Whole || read < count;
    if (m_rows.size() > before && m_open)
        emit rowsAppended(before, m_rows.size() - 1);
}

void DataControl::fetchMore(int atLeast)
{
    if (!canFetchMore())
        return;
    // Rows are read on behalf of a view or a lookup that cannot stop for an
    // error: reading stops, and the user is told once the view is done.
    try {
        // After a reopen the refresh has read afresh, so nothing is appended.
        if (refreshIfReopened())
            return;
        readBatch(std::max(atLeast, batchRows));
    } catch (const db::DbError& e) {
        m_atEnd = true;
        const QString message = QStringLiteral("Não foi possível ler todos os registros:\n") + e.message();
        QTimer::singleShot(0, this, [message] { msgBox(message, Buttons::Ok, Icon::Critical); });
    }
}

void DataControl::fetchUntil(int row)
{
    // For row 5000 with 256 rows held, this asks for max(4096, 4745) = 4745 rows.
    while (row >= m_rows.size() && canFetchMore())
        fetchMore(std::max(seekRows, row + 1 - int(m_rows.size())));
}

int DataControl::recordCount()
{
    // Reads every remaining row, so it costs as much as the source holds.
    while (canFetchMore())
        fetchMore(seekRows);
    return m_rows.size();
}

int DataControl::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Names match case-insensitively, and the first match wins.
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant DataControl::value(int row, int field)
{
    if (row < 0 || field < 0 || field >= m_fields.size())
        return {};
    // A row beyond those held is read first; past the end the result is a null QVariant.
    fetchUntil(row);
    return row < m_rows.size() ? m_rows[row].values[field] : QVariant();
}

QVariant DataControl::value(int row, const QString& field) { return value(row, fieldIndex(field)); }

QVariant DataControl::bookmarkAt(int row)
{
    if (row < 0)
        return {};
    fetchUntil(row);
    return row < m_rows.size() ? QVariant(m_rows[row].key) : QVariant();
}

int DataControl::rowOfKey(qint64 key)
{
    // The key index is rebuilt on demand after a deletion has shifted the rows behind it.
    if (m_rowOfKeyStale) {
        m_rowOfKey.clear();
        for (int i = 0; i < m_rows.size(); ++i)
            m_rowOfKey.insert(m_rows[i].key, i);
        m_rowOfKeyStale = false;
    }
    return m_rowOfKey.value(key, -1);
}

int DataControl::rowOfBookmark(const QVariant& bookmark)
{
    if (db::isNull(bookmark))
        return -1;
    bool ok = false;
    const qint64 key = bookmark.toLongLong(&ok);
    if (!ok)
        return -1;
    int row = rowOfKey(key);
    // When the rowid is known to be gone from its base table, nothing more is read.
    if (row < 0 && canFetchMore() && m_rowidFirst && !baseRowExists(key))
        return -1; // gone: no need to read the rest
    // Otherwise the source is read on in seekRows steps until the key is found or the source ends.
    while (row < 0 && canFetchMore()) {
        fetchMore(seekRows);
        row = rowOfKey(key);
    }
    return row;
}

int DataControl::findRow(const QString& field, const QString& text, Qt::CaseSensitivity cs)
{
    const int f = fieldIndex(field);
    // An unknown field finds no row and reads nothing.
    if (f < 0)
        return -1;
    return seekRow(
        f, [&](const QString& v) { return v.compare(text, cs) == 0; }, [&] { return sourceHas(f, text, cs); });
}

int DataControl::findRowStartingWith(const QString& field, const QString& prefix)
{
    const int f = fieldIndex(field);
    // An empty prefix matches nothing.
    if (f < 0 || prefix.isEmpty())
        return -1;
    return seekRow(
        f, [&](const QString& v) { return v.startsWith(prefix, Qt::CaseInsensitive); },
        [&] { return sourceHasStart(f, prefix); });
}

int DataControl::seekRow(int f, const std::function<bool(const QString&)>& matches,
                         const std::function<bool()>& sourceMayHave)
{
    // Held rows are searched first. The source is asked once whether it may hold a match; after a
    // yes, reading goes on in seekRows steps, checking only the new rows each time, until a match
    // or the end.
    int from = 0;
    bool asked = false;
    for (;;) {
        for (int i = from; i < m_rows.size(); ++i) {
            // Values are compared as db::textOf gives them, so numbers and text match by their
            // shown form.
            if (matches(db::textOf(m_rows[i].values[f])))
                return i;
        }
        if (!canFetchMore())
            return -1;
        // Reading on to the end costs what the source holds: first ask it.
        if (!asked && !sourceMayHave())
            return -1;
        asked = true;
        from = m_rows.size();
        fetchMore(seekRows);
    }
}

bool DataControl::sourceHasStart(int field, const QString& prefix)
{
    // Compared as text, character by character: what the user typed is
    // never a pattern.
    const QString column = QStringLiteral("s.") + db::quoteName(m_fields[field]);
    // The parameters are numbered after those of the source: with two source parameters, the
    // length is ?3 and the prefix ?4.
    const int lengthParam = int(m_params.size()) + 1;
    try {
        db::Statement st(m_db->nativeHandle(),
                         QStringLiteral("SELECT 1 FROM (%1) AS s WHERE substr(%2, 1, ?%3) = ?%4 COLLATE JET LIMIT 1")
                             .arg(m_sql, column)
                             .arg(lengthParam)
                             .arg(lengthParam + 1));
        st.bindAll(m_params);
        st.bind(lengthParam, qlonglong(prefix.size()));
        st.bind(lengthParam + 1, prefix);
        return st.step();
    } catch (const db::DbError&) {
        return true; // cannot tell: the rows tell
    }
}

bool DataControl::sourceHas(int field, const QString& text, Qt::CaseSensitivity cs)
{
    // JET ignores case, as the list does, and is the collation text fields
    // are indexed with; the exact case is then checked on what it found.
    const QString column = QStringLiteral("s.") + db::quoteName(m_fields[field]);
    const int textParam = int(m_params.size()) + 1;
    QString where = QStringLiteral("%1 = ?%2 COLLATE JET").arg(column).arg(textParam);
    // Case-sensitive lookups add a BINARY equality on the same parameter: "Ana" against "ANA"
    // passes JET but fails BINARY.
    if (cs == Qt::CaseSensitive)
        where += QStringLiteral(" AND %1 = ?%2 COLLATE BINARY").arg(column).arg(textParam);
    try {
        db::Statement st(m_db->nativeHandle(),
                         QStringLiteral("SELECT 1 FROM (%1) AS s WHERE %2 LIMIT 1").arg(m_sql, where));
        st.bindAll(m_params);
        st.bind(textParam, text);
        return st.step();
    } catch (const db::DbError&) {
        return true; // cannot tell: the rows tell
    }
}

bool DataControl::baseRowExists(qint64 rowid)
{
    // Without a base table nothing can be checked, so the row counts as possibly there.
    if (m_baseTable.isEmpty())
        return true;
    try {
        db::Statement st(m_db->nativeHandle(), QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(baseName()));
        st.bind(1, rowid);
        return st.step();
    } catch (const db::DbError&) {
        return true; // cannot tell: the rows tell
    }
}

void DataControl::resetCurrent(int row)
{
    m_current = -2; // always announced
    setCurrentRow(row);
}

void DataControl::setCurrentRow(int row)
{
    // Out-of-range rows become -1, and nothing is emitted when the row is unchanged.
    if (row < 0 || row >= m_rows.size())
        row = -1;
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

QVariant DataControl::field(const QString& name) const
{
    // Reads only the held current row and never fetches.
    const int f = fieldIndex(name);
    if (m_current < 0 || m_current >= m_rows.size() || f < 0)
        return {};
    return m_rows[m_current].values[f];
}

QVariant DataControl::bookmark() const
{
    return m_current >= 0 && m_current < m_rows.size() ? QVariant(m_rows[m_current].key) : QVariant();
}

// ---- writing -----------------------------------------------------------------

QString DataControl::baseName() const
{
    // An empty schema means main.
    return db::quoteName(m_baseSchema.isEmpty() ? QStringLiteral("main") : m_baseSchema) + u'.'
        + db::quoteName(m_baseTable);
}

db::RowImage DataControl::imageOf(const Row& row) const
{
    db::RowImage image;
    image.table = m_baseTable;
    image.rowid = row.rowid;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString& column = m_originColumns[i];
        // Only fields with an origin column go in, and each column only once, so a column shown
        // twice keeps the first field's value.
        if (column.isEmpty() || image.indexOf(column) >= 0)
            continue;
        image.fields << column;
        image.values << row.values[i];
    }
    return image;
}

// The row as read, found in its table: by its rowid when the source shows
// it, else the first row that holds the same values. False when none.
bool DataControl::findImage(int row, db::RowImage& image)
{
    if (!isUpdatable() || row < 0 || row >= m_rows.size())
        throw db::DbError(QStringLiteral("Este conjunto de registros não pode ser alterado."));
    image = imageOf(m_rows[row]);
    if (!db::isNull(image.rowid))
        return true;
    // Each column is matched with IS, so nulls match nulls, and BINARY, so case counts.
    QStringList criterion;
    for (const QString& column : image.fields)
        criterion << QStringLiteral("[%1] IS ? COLLATE BINARY").arg(column);
    const auto found = db::findRowImage(*m_db, m_baseTable, criterion.join(QStringLiteral(" AND ")), image.values,
                                        image.fields);
    if (!found)
        return false;
    image.rowid = found->rowid;
    return true;
}

bool DataControl::isUnchanged(int row)
{
    db::RowImage image;
    return findImage(row, image) && db::isUnchanged(*m_db, image);
}

void DataControl::writtenValues(const QStringList& fields, const QVariantList& values, QStringList& columns,
                                QVariantList& stored) const
{
    for (int k = 0; k < fields.size(); ++k) {
        const int f = fieldIndex(fields[k]);
        if (f < 0)
            throw db::DbError(QStringLiteral("Campo não encontrado: %1").arg(fields[k]));
        if (m_originColumns[f].isEmpty())
            throw db::DbError(QStringLiteral("O campo %1 não pode ser alterado.").arg(m_fields[f]));
        QVariant v = db::normalizeValue(values[k]);
        // Yes/no values are stored as 1 or 0: a nonzero number like -1 gives 1, text gives 1 only
        // for "true" in any case ("Yes" gives 0), and null stays null.
        if (m_yesNo[f] && !db::isNull(v)) {
            bool number = false;
            const double d = v.toDouble(&number);
            v = number ? (d != 0.0 ? 1 : 0)
                       : (v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0);
        }
        columns << m_originColumns[f];
        stored << v;
    }
}

bool DataControl::updateRow(int row, const QStringList& fields, const QVariantList& values)
{
    db::RowImage image;
    if (!findImage(row, image))
        return false;
    QStringList columns;
    QVariantList stored;
    writtenValues(fields, values, columns, stored);
    // The write happens only if the table row still equals what was read.
    if (!db::updateIfUnchanged(*m_db, image, columns, stored))
        return false;
    // The rowid found by values is kept, so later writes find the row directly.
    m_rows[row].rowid = image.rowid;
    return true;
}

bool DataControl::deleteRow(int row)
{
    db::RowImage image;
    return findImage(row, image) && db::deleteIfUnchanged(*m_db, image);
}

QVariant DataControl::insertRow(const QStringList& fields, const QVariantList& values)
{
    if (!isUpdatable())
        throw db::DbError(QStringLiteral("Este conjunto de registros não pode ser alterado."));
    QStringList columns;
    QVariantList stored;
    writtenValues(fields, values, columns, stored);
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::quoteName(c);
    // With no fields given, the row takes the table's defaults.
    if (quoted.isEmpty()) {
        m_db->execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(baseName()));
    } else {
        m_db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(baseName(), quoted.join(QStringLiteral(", ")),
                               QStringList(quoted.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      stored);
    }
    // The new rowid is returned for rowAdded to read the row back.
    return m_db->scalar(QStringLiteral("SELECT last_insert_rowid()"));
}

// The base table's values of the row with `rowid` into `row`; computed
// fields keep theirs.
void DataControl::readBaseValues(const QVariant& rowid, Row& row)
{
    QStringList columns;
    QVector<int> fields;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_originColumns[i].isEmpty()) {
            columns << db::quoteName(m_originColumns[i]);
            fields << i;
        }
    }
    if (columns.isEmpty())
        return;
    db::Statement st(m_db->nativeHandle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                               .arg(columns.join(QStringLiteral(", ")), baseName()));
    st.bind(1, rowid);
    // A row no longer in the table keeps the values it had.
    if (st.step()) {
        for (int k = 0; k < fields.size(); ++k)
            row.values[fields[k]] = st.value(k);
    }
}

void DataControl::rowWritten(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (refreshIfReopened())
        return;
    // Re-reads the written row's base values so computed or defaulted columns show what was
    // stored; computed fields keep what was read.
    readBaseValues(m_rows[row].rowid, m_rows[row]);
    emit rowChanged(row);
}

int DataControl::rowAdded(const QVariant& rowid)
{
    // After a reopen the refresh has read the source again, and the row is sought with the rowid
    // taken as a bookmark.
    if (refreshIfReopened())
        return rowOfBookmark(rowid);
    Row row;
    row.values = QVariantList(m_fields.size());
    row.rowid = rowid;
    // The new row goes after every held row, wherever the source would place it.
    row.key = m_rowidFirst ? rowid.toLongLong() : m_nextKey++;
    readBaseValues(rowid, row);
    const int at = m_rows.size();
    m_rowOfKey.insert(row.key, at);
    m_rows << std::move(row);
    // A source read by position now holds one more row before those unread.
    ++m_sourceRowsRead;
    emit rowsAppended(at, at);
    return at;
}

void DataControl::rowDeleted(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (refreshIfReopened())
        return;
    m_rows.remove(row);
    // Rows after `row` move down one, so the key index is rebuilt on next use.
    m_rowOfKeyStale = true;
    --m_sourceRowsRead;
    // If row 7 is current and row 3 is deleted, the current row becomes 6. Deleting the current
    // row when it was last leaves no current row, and no currentRowChanged is emitted.
    if (m_current > row)
        --m_current;
    else if (m_current == row && m_current >= m_rows.size())
        m_current = -1;
    emit rowRemoved(row);
}

} // namespace orv::ui
