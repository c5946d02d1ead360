#pragma once

// The data control: a record source (table, stored query, or SQL with bound
// values) over a database, opened on refresh, with a current row. Grids and
// data-bound combos show its rows.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <memory>

namespace orv::db {
class Database;
class Recordset;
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
    QString recordSource() const { return m_source; }
    QVariantList parameters() const { return m_params; }

    // Opens the record source afresh and moves to the first row. Throws
    // db::DbError (no database, bad source...).
    void refresh();
    // Like refresh(), then back to the row with `bookmark` when it is still there.
    void refreshKeeping(const QVariant& bookmark);
    bool isOpen() const { return m_recordset != nullptr; }
    db::Recordset* recordset() const { return m_recordset.get(); }

    // The rows as read at the last refresh, in the record source's order.
    int recordCount() const { return m_rows.size(); }
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when absent; case ignored
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;
    QVariant bookmarkAt(int row) const;
    int rowOfBookmark(const QVariant& bookmark) const; // -1 when absent

    // The current row; -1 when past the last row (or no row).
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    bool eof() const { return m_current < 0; }
    QVariant field(const QString& name) const; // of the current row; null at EOF
    QVariant bookmark() const;                 // of the current row; null at EOF

signals:
    void refreshed();
    void currentRowChanged(int row);

private:
    void readRows();

    db::Database* m_db = nullptr;
    QString m_source;
    QVariantList m_params;
    std::unique_ptr<db::Recordset> m_recordset;
    QStringList m_fields;
    QVector<QVariantList> m_rows;
    QVariantList m_bookmarks;
    int m_current = -1;
};

} // namespace orv::ui
