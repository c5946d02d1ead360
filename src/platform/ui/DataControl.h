#pragma once

// The data control: a record source (table, stored query, or SQL with bound
// values) over a database, opened on refresh, with a current row. Grids and
// data-bound combos show its rows.
//
// Rows are read in batches, as they are asked for: opening a table of any
// size costs one batch, and the grid or combo that shows the rows reads on
// as the user scrolls (canFetchMore / fetchMore, rowsAppended). No query is
// left open between batches, so other workstations can write meanwhile. A
// table is read in rowid order by key; a query by position in its own order.
//
// Rows are known by a bookmark: the base table's rowid where the source
// shows base rows (a table, or a query or stored query over one table
// without grouping, joins or DISTINCT), else their place in the source.
// Such a source can be written through the control: a row is written back
// only while it still holds every value it was read with (a row another
// workstation changed, deleted or replaced under the same rowid is never
// touched), and the control's copy follows only once the caller's
// transaction committed.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <QVariantList>
#include <QVector>

namespace orv::db {
class Database;
struct RowImage;
} // namespace orv::db

namespace orv::ui {

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(const QString& name = {}, QObject* parent = nullptr);
    ~DataControl() override;

    void setDatabase(db::Database* database);
    db::Database* database() const { return m_db; }

    // Takes effect at the next refresh().
    void setRecordSource(const QString& source, const QVariantList& params = {});

    // Completes each row as it is read, before anything shows it: a list
    // that shows values worked out from others of its row gives the
    // function here. It gets the source's field names and the row's values
    // in their order, and may change the values. For a source whose rows
    // are not written through the control. Takes effect at the next refresh().
    using RowCompletion = std::function<void(const QStringList& fields, QVariantList& values)>;
    void setRowCompletion(RowCompletion completion) { m_completion = std::move(completion); }
    QString recordSource() const { return m_source; }
    QVariantList parameters() const { return m_params; }

    // Opens the record source afresh, reads its first batch of rows and moves
    // to the first row. Throws db::DbError (no database, bad source...).
    void refresh();
    // Like refresh(), then back to the row with `bookmark` when it is still
    // there (reading on until it is found).
    void refreshKeeping(const QVariant& bookmark);
    bool isOpen() const { return m_open; }
    // The database was reopened (maintenance replaced it) since the rows were
    // read: they are read again, keeping the current row. True when it did.
    bool refreshIfReopened();

    // Rows read so far, and whether the source has more.
    int fetchedCount() const { return int(m_rows.size()); }
    bool canFetchMore() const { return m_open && !m_atEnd; }
    // Reads the next batch (at least `atLeast` rows when given). A failure
    // ends the reading and is told to the user, never thrown (nor by the
    // calls below that read on).
    void fetchMore(int atLeast = 0);
    // Every row of the source: the rows not read yet are read first.
    int recordCount();

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when absent; case ignored
    // A row not read yet is read first; null past the last row.
    QVariant value(int row, int field);
    QVariant value(int row, const QString& field);
    QVariant bookmarkAt(int row);
    // -1 when absent (the rows are read on until it is found).
    int rowOfBookmark(const QVariant& bookmark);
    // The first row, in the source's order, whose `field` reads as `text`;
    // -1 when none. Rows are read on only when the source has a match.
    int findRow(const QString& field, const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // The first row whose `field` begins with `prefix`, case ignored; -1
    // when none (an empty prefix finds none).
    int findRowStartingWith(const QString& field, const QString& prefix);

    // The current row; -1 when past the last row (or no row).
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    bool eof() const { return m_current < 0; }
    QVariant field(const QString& name) const; // of the current row; null at EOF
    QVariant bookmark() const;                 // of the current row; null at EOF

    // ---- writing (rows of an updatable source) -----------------------------
    // Inside the caller's transaction: the database changes, this control's
    // copy does not until the caller reports the committed write with
    // rowWritten / rowAdded / rowDeleted. `fields` are the source's field
    // names; a value reaches SQL as a bound value. DbError on failure.
    bool isUpdatable() const { return !m_baseTable.isEmpty(); }
    // Whether `row` still holds, in the database, every value it was read with.
    bool isUnchanged(int row);
    // false, writing nothing, when the row changed or vanished since it was read.
    bool updateRow(int row, const QStringList& fields, const QVariantList& values);
    bool deleteRow(int row);
    // The new row's rowid.
    QVariant insertRow(const QStringList& fields, const QVariantList& values);
    // After the commit: the row is read again / appended / dropped.
    void rowWritten(int row);
    int rowAdded(const QVariant& rowid); // the new row's place
    void rowDeleted(int row);

signals:
    void refreshed();
    void currentRowChanged(int row);
    // Rows read or added at the end.
    void rowsAppended(int first, int last);
    void rowChanged(int row);
    void rowRemoved(int row);

private:
    struct Row {
        QVariantList values;
        QVariant rowid; // of the base row; null when the source does not show it
        qint64 key = 0; // the bookmark
    };
    enum class Reading { ByKey, ByPosition, Whole };

    void open();
    void readBatch(int count);
    void fetchUntil(int row);
    void resetCurrent(int row);
    int rowOfKey(qint64 key);
    QString baseName() const;
    db::RowImage imageOf(const Row& row) const;
    bool findImage(int row, db::RowImage& image);
    void readBaseValues(const QVariant& rowid, Row& row);
    void writtenValues(const QStringList& fields, const QVariantList& values, QStringList& columns,
                       QVariantList& stored) const;
    bool sourceHas(int field, const QString& text, Qt::CaseSensitivity cs);
    bool sourceHasStart(int field, const QString& prefix);
    // The first row whose field `field` `matches`, reading on while
    // `sourceMayHave` says the rows not read yet hold one.
    int seekRow(int field, const std::function<bool(const QString&)>& matches,
                const std::function<bool()>& sourceMayHave);
    bool baseRowExists(qint64 rowid);

    db::Database* m_db = nullptr;
    QString m_source;
    QVariantList m_params;
    RowCompletion m_completion;
    quint64 m_generation = 0;

    // The source as opened.
    bool m_open = false;
    QString m_sql;          // rows in the source's order; the base rowid first when m_rowidFirst
    Reading m_reading = Reading::ByPosition;
    bool m_rowidFirst = false;
    QStringList m_fields;
    QStringList m_originColumns; // per field; empty when computed
    QVector<bool> m_yesNo;
    QString m_baseSchema;
    QString m_baseTable;

    QVector<Row> m_rows;
    QHash<qint64, int> m_rowOfKey;
    bool m_rowOfKeyStale = false;
    bool m_atEnd = true;
    int m_sourceRowsRead = 0; // rows the source gave, for reading by position
    qint64 m_nextKey = 1; // bookmarks of rows whose rowid is not shown
    int m_current = -1;
};

} // namespace orv::ui
