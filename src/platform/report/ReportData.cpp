/*
 * Builds the table a report is laid out from. ReportData checks that each row has one value per
 * column, works out any column types it was not given, and splits the rows into groups when
 * grouping columns are named. fromQuery runs SQL, prefixes duplicate column names with their
 * table, and takes each type from the table's declaration or, for computed columns, from the
 * values read. keyHash and sameKey agree on keys: nulls match only nulls, whole doubles match
 * integers, and text never matches a number. formatValue turns a value into display text and reads
 * ISO date strings as dates.
 */
#include "platform/report/ReportData.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Dates.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace orv::report {

namespace {

// Bool counts as a number, so a yes/no value is typed Number and true is the same grouping key as
// 1.
bool isNumeric(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// A number that is a whole value compares and hashes as an integer, so 1 and
// 1.0 are one key.
bool wholeNumber(const QVariant& v, qint64& out)
{
    // Only doubles and floats can be fractional. Finite whole values below 9e18 convert to an
    // integer, so 3.0 gives 3, while 2.5, NaN and 1e19 return false. Every other type is taken at
    // its integer value.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18) {
            out = static_cast<qint64>(d);
            return true;
        }
        return false;
    }
    out = v.toLongLong();
    return true;
}

size_t keyHash(const QVariant& v)
{
    // Every null hashes alike, so all null keys share one chain, where sameKey makes them equal.
    if (isNullValue(v))
        return 0x51ed27u;
    const int t = v.typeId();
    if (t == QMetaType::QString)
        return qHash(*static_cast<const QString*>(v.constData()));
    if (isNumeric(t)) {
        qint64 whole = 0;
        if (wholeNumber(v, whole))
            return qHash(whole);
        return qHash(v.toDouble());
    }
    // Dates hash by their day number.
    if (t == QMetaType::QDate)
        return qHash(v.toDate().toJulianDay());
    return qHash(v.toString());
}

bool sameKey(const QVariant& a, const QVariant& b)
{
    const bool an = isNullValue(a);
    const bool bn = isNullValue(b);
    // A null equals only another null.
    if (an || bn)
        return an && bn;
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    if (isNumeric(ta) && isNumeric(tb)) {
        qint64 wa = 0;
        qint64 wb = 0;
        const bool aw = wholeNumber(a, wa);
        const bool bw = wholeNumber(b, wb);
        if (aw && bw)
            return wa == wb;
        // A whole number never equals a fractional one; two fractional numbers compare as doubles.
        return !aw && !bw && a.toDouble() == b.toDouble();
    }
    // Mixed kinds are different keys, so the text "1" and the number 1 go in separate groups.
    if (isNumeric(ta) != isNumeric(tb) || (ta == QMetaType::QString) != (tb == QMetaType::QString))
        return false;
    return a == b;
}

ColumnType typeOfValue(const QVariant& v)
{
    const int t = v.typeId();
    if (t == QMetaType::QDate || t == QMetaType::QDateTime)
        return ColumnType::Date;
    if (isNumeric(t))
        return ColumnType::Number;
    return ColumnType::Text;
}

const QRegularExpression& isoDateForm()
{
    // Checks only the shape: a date, optionally followed by a space and hh:mm or hh:mm:ss. A day
    // past the month's end matches, which is why isIsoDate also parses the value.
    static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}(:\d{2})?)?$)"));
    return form;
}

bool isIsoDate(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    return isoDateForm().match(s).hasMatch() && orv::text::fromIsoDate(s).isValid();
}

// The type of a column that comes straight from a table, from the table's
// declaration: numbers and yes/no fields are numbers, text with the JET
// collation is text, and a plain TEXT column is a date (the schema's rule).
std::optional<ColumnType> declaredType(sqlite3* handle, const db::Statement& st, int column)
{
    // Expressions and computed columns have no origin table, so they get no declared type and
    // fromQuery infers one from the values.
    const QString table = st.originTable(column);
    const QString name = st.originColumn(column);
    if (table.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QByteArray dbName = st.originDatabase(column).toUtf8();
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = name.toUtf8();
    const char* declType = nullptr;
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(handle, dbName.constData(), tableName.constData(), columnName.constData(),
                                      &declType, &collation, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    // The type is matched by substring, so BIGINT, DOUBLE PRECISION, NUMERIC and BOOLEAN all give
    // Number.
    const QString decl = QString::fromUtf8(declType ? declType : "").toUpper();
    if (decl.contains(QLatin1String("INT")) || decl.contains(QLatin1String("REAL"))
        || decl.contains(QLatin1String("FLOA")) || decl.contains(QLatin1String("DOUB"))
        || decl.contains(QLatin1String("NUM")) || decl.contains(QLatin1String("BOOL")))
        return ColumnType::Number;
    const QString coll = QString::fromUtf8(collation ? collation : "");
    // Only a declaration of exactly TEXT with no collation, or BINARY, is a date; VARCHAR, or TEXT
    // with any other collation, is text.
    if (decl == QLatin1String("TEXT") && (coll.isEmpty() || coll.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0))
        return ColumnType::Date;
    return ColumnType::Text;
}

} // namespace

// Groups come out in order of first appearance, and each holds its row indices in ascending order.
// The first row of a group represents it when later rows are compared.
std::vector<Group> groupRows(const std::vector<Row>& rows, const std::vector<int>& keyColumns)
{
    std::vector<Group> groups;
    // Groups by the hash of their key; colliding groups are chained.
    std::unordered_map<size_t, int> firstWithHash;
    std::vector<int> nextWithHash;
    std::vector<int> representative;
    firstWithHash.reserve(rows.size() / 4 + 16);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<size_t>(r)];
        size_t h = 0;
        for (int c : keyColumns)
            h = h * 1000003u ^ keyHash(row[static_cast<size_t>(c)]);
        const auto found = firstWithHash.find(h);
        int g = found == firstWithHash.end() ? -1 : found->second;
        // Walks the groups that share this hash and stops at the first whose representative
        // matches on every key column; g ends at -1 when none does.
        for (; g >= 0; g = nextWithHash[static_cast<size_t>(g)]) {
            const Row& other = rows[static_cast<size_t>(representative[static_cast<size_t>(g)])];
            bool same = true;
            for (int c : keyColumns) {
                if (!sameKey(row[static_cast<size_t>(c)], other[static_cast<size_t>(c)])) {
                    same = false;
                    break;
                }
            }
            if (same)
                break;
        }
        // A new group goes to the head of its hash's chain, so it is the first checked next time.
        if (g < 0) {
            g = static_cast<int>(groups.size());
            groups.emplace_back();
            representative.push_back(r);
            if (found == firstWithHash.end()) {
                nextWithHash.push_back(-1);
                firstWithHash.emplace(h, g);
            } else {
                nextWithHash.push_back(found->second);
                found->second = g;
            }
        }
        groups[static_cast<size_t>(g)].rows.push_back(r);
    }
    return groups;
}

ReportData::ReportData(QStringList columns, std::vector<Row> rows, std::vector<ColumnType> types,
                       const QStringList& groupBy)
    : m_columns(std::move(columns)), m_types(std::move(types)), m_rows(std::move(rows))
{
    const size_t n = static_cast<size_t>(m_columns.size());
    for (const Row& row : m_rows) {
        // The row widths are checked before any type is read from the rows, because the loops
        // below index every row up to n.
        if (row.size() != n)
            throw ReportError(QStringLiteral("Os dados do relatório têm linhas de tamanhos diferentes."));
    }
    // A column with no given type takes the type of its first non-null value, so null then 5 gives
    // Number; a column of nulls stays Text.
    if (m_types.empty()) {
        m_types.assign(n, ColumnType::Text);
        for (size_t c = 0; c < n; ++c) {
            for (const Row& row : m_rows) {
                if (!isNullValue(row[c])) {
                    m_types[c] = typeOfValue(row[c]);
                    break;
                }
            }
        }
    } else if (m_types.size() != n) {
        throw ReportError(QStringLiteral("Os dados do relatório não dão o tipo de cada coluna."));
    }
    if (groupBy.isEmpty())
        return;
    m_grouped = true;
    for (const QString& name : groupBy) {
        // Grouping names are resolved with columnIndex, and an unknown name throws with that name
        // in the message.
        const int c = columnIndex(name);
        if (c < 0)
            throw ReportError(QStringLiteral("A coluna de agrupamento \"%1\" não está nos dados do relatório.").arg(name));
        m_keyColumns.push_back(c);
    }
    m_groups = groupRows(m_rows, m_keyColumns);
}

int ReportData::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (sameName(m_columns[i], name))
            return i;
    }
    return -1;
}

ReportData ReportData::fromQuery(db::Database& db, const QString& sql, const QVariantList& params,
                                 const QStringList& groupBy, const ReadProgress& progress)
{
    sqlite3* handle = db.nativeHandle();
    db::Statement st(handle, db.translate(sql));
    st.bindAll(params);
    const int n = st.columnCount();
    QStringList names;
    std::vector<std::optional<ColumnType>> declared;
    for (int c = 0; c < n; ++c) {
        names << st.columnName(c);
        // Declared types come from the statement's origin metadata, before any row is stepped.
        declared.push_back(declaredType(handle, st, c));
    }
    // Columns that share a name are told apart by their table.
    const QStringList plain = names;
    // Counting against the unchanged names keeps a renamed column from hiding the duplicate from
    // the next one. Two columns named id from tables a and b become a.id and b.id; a duplicate
    // with no origin table keeps its plain name.
    for (int c = 0; c < n; ++c) {
        const auto uses = std::count_if(plain.begin(), plain.end(),
                                        [&](const QString& other) { return sameName(other, plain[c]); });
        if (uses > 1 && !st.originTable(c).isEmpty())
            names[c] = st.originTable(c) + u'.' + plain[c];
    }
    std::vector<Row> rows;
    while (st.step()) {
        Row row;
        row.reserve(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            QVariant v = st.value(c);
            // A grouped listing repeats its group's columns on every row:
            // a text equal to the row above shares that row's string.
            if (!rows.empty() && v.typeId() == QMetaType::QString) {
                const QVariant& above = rows.back()[static_cast<size_t>(c)];
                if (above.typeId() == QMetaType::QString && above == v)
                    v = above;
            }
            row.push_back(std::move(v));
        }
        rows.push_back(std::move(row));
        // Progress is told the number of rows read so far, once every rowsPerProgress rows. A
        // false answer throws ReadCancelled, and the rows read are dropped.
        if (progress && rows.size() % rowsPerProgress == 0 && !progress(static_cast<int>(rows.size())))
            throw ReadCancelled();
    }
    std::vector<ColumnType> types;
    for (int c = 0; c < n; ++c) {
        // A declared type is used even when the values read would suggest another.
        if (declared[static_cast<size_t>(c)]) {
            types.push_back(*declared[static_cast<size_t>(c)]);
            continue;
        }
        // A computed column is a date only when every non-null value is an ISO date string,
        // otherwise a number when all are numeric, otherwise text. A column with no rows or only
        // nulls is Text.
        bool anyValue = false;
        bool allDates = true;
        bool allNumbers = true;
        for (const Row& row : rows) {
            const QVariant& v = row[static_cast<size_t>(c)];
            if (isNullValue(v))
                continue;
            anyValue = true;
            allDates = allDates && isIsoDate(v);
            allNumbers = allNumbers && isNumeric(v.typeId());
        }
        types.push_back(!anyValue ? ColumnType::Text
                            : allDates ? ColumnType::Date
                            : allNumbers ? ColumnType::Number
                                         : ColumnType::Text);
    }
    // groupBy is resolved against these final names, table prefixes included.
    return ReportData(names, std::move(rows), std::move(types), groupBy);
}

namespace {

// Whole values print as plain integers, so 3.0 prints as 3. Others use Brazilian Portuguese with a
// decimal comma, no group separators and up to 15 significant digits, so 1234.5 prints as 1234,5.
QString generalNumber(const QVariant& value)
{
    qint64 whole = 0;
    if (wholeNumber(value, whole))
        return QString::number(whole);
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    QLocale plain = ptBR;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value.toDouble(), 'g', 15);
}

} // namespace

QString formatValue(const QVariant& value, ColumnType type, const QString& format)
{
    // A null prints as empty text, whatever the type or format.
    if (isNullValue(value))
        return {};
    const int t = value.typeId();
    QDateTime moment;
    bool hasTime = false;
    if (t == QMetaType::QDate) {
        moment = QDateTime(value.toDate(), QTime(0, 0));
    } else if (t == QMetaType::QDateTime) {
        moment = value.toDateTime();
        // A date-time counts as having a time unless it is exactly midnight.
        hasTime = moment.time() != QTime(0, 0);
    } else if ((type == ColumnType::Date || !format.isEmpty()) && t == QMetaType::QString) {
        const QString s = value.toString();
        if (isoDateForm().match(s).hasMatch()) {
            const QDate date = orv::text::fromIsoDate(s);
            // The time starts at index 11: a 19-character value is parsed as hh:mm:ss and a
            // 16-character one as hh:mm.
            const QTime time = s.size() > 10 ? QTime::fromString(s.mid(11), s.size() > 16 ? QStringLiteral("hh:mm:ss")
                                                                                           : QStringLiteral("hh:mm"))
                                             : QTime(0, 0);
            if (date.isValid()) {
                // A time that cannot be read falls back to midnight, and the value then shows as a
                // bare date.
                moment = QDateTime(date, time.isValid() ? time : QTime(0, 0));
                hasTime = time.isValid() && time != QTime(0, 0);
            }
        }
    }
    if (moment.isValid()) {
        // The format is used only for dates; numbers and text ignore it.
        if (!format.isEmpty())
            return moment.toString(format);
        return hasTime ? moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : orv::text::formatDate(moment.date());
    }
    // Numbers of any numeric type, Bool included, go through generalNumber.
    if (isNumeric(t))
        return generalNumber(value);
    return value.toString();
}

} // namespace orv::report
