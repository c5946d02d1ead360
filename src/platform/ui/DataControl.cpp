#include "platform/ui/DataControl.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace orv::ui {

DataControl::DataControl(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

DataControl::~DataControl() = default;

void DataControl::setDatabase(db::Database* database) { m_db = database; }

void DataControl::setRecordSource(const QString& source, const QVariantList& params)
{
    m_source = source;
    m_params = params;
}

void DataControl::refresh() { refreshKeeping({}); }

void DataControl::refreshKeeping(const QVariant& bookmark)
{
    if (!m_db)
        throw db::DbError(QStringLiteral("Banco de dados não definido para o controle de dados %1.")
                              .arg(objectName()));
    auto rs = std::make_unique<db::Recordset>(*m_db, m_source, m_params);
    m_recordset = std::move(rs);
    readRows();
    int row = db::isNull(bookmark) ? -1 : rowOfBookmark(bookmark);
    if (row < 0)
        row = m_rows.isEmpty() ? -1 : 0;
    m_current = -2; // force the position onto the recordset
    setCurrentRow(row);
    emit refreshed();
}

void DataControl::readRows()
{
    m_rows.clear();
    m_bookmarks.clear();
    m_fields = m_recordset->fieldNames();
    const int count = m_recordset->recordCount();
    for (int i = 0; i < count; ++i) {
        m_recordset->setPosition(i);
        QVariantList row;
        row.reserve(m_fields.size());
        for (int f = 0; f < m_fields.size(); ++f)
            row << m_recordset->field(f);
        m_rows << row;
        m_bookmarks << m_recordset->bookmark();
    }
}

int DataControl::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant DataControl::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_rows[row].size())
        return {};
    return m_rows[row][field];
}

QVariant DataControl::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

QVariant DataControl::bookmarkAt(int row) const
{
    return row >= 0 && row < m_bookmarks.size() ? m_bookmarks[row] : QVariant();
}

int DataControl::rowOfBookmark(const QVariant& bookmark) const
{
    if (db::isNull(bookmark))
        return -1;
    for (int i = 0; i < m_bookmarks.size(); ++i) {
        if (m_bookmarks[i] == bookmark)
            return i;
    }
    return -1;
}

void DataControl::setCurrentRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        row = -1;
    if (row == m_current)
        return;
    m_current = row;
    if (m_recordset) {
        if (row >= 0) {
            m_recordset->setPosition(row);
        } else if (m_recordset->recordCount() > 0) {
            m_recordset->moveLast();
            m_recordset->moveNext();
        }
    }
    emit currentRowChanged(row);
}

QVariant DataControl::field(const QString& name) const { return value(m_current, name); }

QVariant DataControl::bookmark() const { return bookmarkAt(m_current); }

} // namespace orv::ui
