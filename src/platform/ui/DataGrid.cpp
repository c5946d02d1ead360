#include "platform/ui/DataGrid.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MessageService.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

namespace orv::ui {

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DataGrid* grid)
        : QAbstractTableModel(grid)
        , m_grid(grid)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        return m_grid->recordCount() + (m_grid->m_allowAddNew ? 1 : 0);
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return shownText(index.column(), cellValue(index.row(), index.column()));
        if (role == Qt::EditRole)
            return editText(index.column(), cellValue(index.row(), index.column()));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const bool newLine = index.row() >= m_grid->recordCount();
        if (newLine ? m_grid->m_allowAddNew : m_grid->m_allowUpdate)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal) {
            return section >= 0 && section < int(m_grid->m_columns.size())
                ? QVariant(m_grid->m_columns[size_t(section)].caption)
                : QVariant();
        }
        if (section == m_grid->recordCount())
            return QStringLiteral("*");
        if (section == m_grid->m_pendingRow && m_grid->rowChanged())
            return QStringLiteral("\u270E");
        return QString();
    }

    QVariant cellValue(int row, int col) const
    {
        if (row == m_grid->m_pendingRow) {
            const auto it = m_grid->m_pending.find(col);
            if (it != m_grid->m_pending.end())
                return it->second;
        }
        if (!m_grid->m_source || row >= m_grid->recordCount() || col < 0
            || col >= int(m_grid->m_columns.size()))
            return {};
        return m_grid->m_source->value(row, m_grid->m_columns[size_t(col)].field);
    }

    bool isSecret(int col) const
    {
        return col >= 0 && col < int(m_grid->m_columns.size())
            && m_grid->m_columns[size_t(col)].kind == GridColumn::Kind::Secret;
    }

    // What an editor opens with: the shown text, but nothing for a secret.
    QString editText(int col, const QVariant& v) const
    {
        return isSecret(col) ? QString() : shownText(col, v);
    }

    QString shownText(int col, const QVariant& v) const
    {
        if (db::isNull(v))
            return {};
        if (isSecret(col))
            return v.toString().isEmpty() ? QString() : QStringLiteral("******");
        if (col >= 0 && col < int(m_grid->m_columns.size())
            && m_grid->m_columns[size_t(col)].kind == GridColumn::Kind::Date) {
            QDate d;
            if (v.metaType().id() == QMetaType::QDate)
                d = v.toDate();
            else if (v.metaType().id() == QMetaType::QDateTime)
                d = v.toDateTime().date();
            else
                d = text::fromIsoDate(v.toString().left(10));
            if (d.isValid())
                return text::formatDate(d);
        }
        return v.toString();
    }

    void resetAll()
    {
        beginResetModel();
        endResetModel();
    }

    void rowUpdated(int row)
    {
        if (row < 0 || row >= rowCount())
            return;
        emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
        emit headerDataChanged(Qt::Vertical, row, row);
    }

private:
    DataGrid* m_grid;
};

class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(QAbstractItemModel* model, DataGrid* grid)
        : QItemSelectionModel(model, grid)
        , m_grid(grid)
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        QModelIndex target = index;
        if (!m_grid->beforeMove(target))
            return;
        QItemSelectionModel::setCurrentIndex(target, command);
    }

private:
    DataGrid* m_grid;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* le = qobject_cast<QLineEdit*>(editor); le && m_grid->m_model->isSecret(index.column()))
            le->setEchoMode(QLineEdit::Password);
        m_grid->m_editor = editor;
        return editor;
    }

    // The grid stores typed values itself, with its events.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    DataGrid* m_grid;
};

DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    setObjectName(name);
    QItemSelectionModel* old = selectionModel();
    setModel(m_model);
    delete old;
    QItemSelectionModel* defaultModel = selectionModel();
    setSelectionModel(new GridSelectionModel(m_model, this));
    delete defaultModel;
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // Whole rows can be selected by their header, to be deleted.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    // One line per row, as the old grid had.
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
}

DataGrid::~DataGrid()
{
    m_silent = true;
}

int DataGrid::recordCount() const { return m_source ? m_source->recordCount() : 0; }

void DataGrid::setDataSource(DataControl* control)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = control;
    if (control)
        connect(control, &DataControl::refreshed, this, &DataGrid::onSourceRefreshed);
    onSourceRefreshed();
}

void DataGrid::setColumns(const std::vector<GridColumn>& columns)
{
    m_columns = columns;
    m_autoColumns = columns.empty();
    const bool prev = m_silent;
    m_silent = true;
    applyColumns();
    m_silent = prev;
}

void DataGrid::applyColumns()
{
    if (m_autoColumns) {
        m_columns.clear();
        if (m_source) {
            for (const QString& f : m_source->fieldNames())
                m_columns.push_back({f, f, false, GridColumn::Kind::Text});
        }
    }
    m_model->resetAll();
    for (int i = 0; i < int(m_columns.size()); ++i)
        setColumnHidden(i, m_columns[size_t(i)].hidden);
    // Captions and values are read whole; Qt looks at a sample of rows only.
    resizeColumnsToContents();
}

int DataGrid::columnCountShown() const { return int(m_columns.size()); }

GridColumn DataGrid::column(int index) const
{
    return index >= 0 && index < int(m_columns.size()) ? m_columns[size_t(index)] : GridColumn{};
}

int DataGrid::columnOfField(const QString& field) const
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        if (m_columns[size_t(i)].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DataGrid::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    if (!allow && m_adding)
        cancelRow();
    const int r = row();
    const int c = col();
    m_allowAddNew = allow;
    const bool prev = m_silent;
    m_silent = true;
    m_model->resetAll();
    m_silent = prev;
    placeCursorSilently(std::min(r, m_model->rowCount() - 1), c);
}

void DataGrid::setAllowUpdate(bool allow) { m_allowUpdate = allow; }
void DataGrid::setAllowDelete(bool allow) { m_allowDelete = allow; }

int DataGrid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int DataGrid::col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

bool DataGrid::onNewRow() const { return row() >= 0 && row() == recordCount(); }

QVariant DataGrid::bookmark() const
{
    const int r = row();
    return m_source && r >= 0 && r < recordCount() ? m_source->bookmarkAt(r) : QVariant();
}

bool DataGrid::setCurrentCell(int r, int c)
{
    const QModelIndex target = m_model->index(r, c);
    if (!target.isValid())
        return false;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    return row() == r && col() == c;
}

QVariant DataGrid::columnValue(int c) const { return m_model->cellValue(row(), c); }

QString DataGrid::columnText(int c) const { return m_model->shownText(c, columnValue(c)); }

void DataGrid::setColumnValue(int c, const QVariant& value)
{
    const int r = row();
    if (r < 0 || c < 0 || c >= int(m_columns.size()))
        return;
    m_pendingRow = r;
    m_pending[c] = value;
    m_model->rowUpdated(r);
    if (m_editor && m_editIndex.isValid() && m_editIndex.row() == r && m_editIndex.column() == c) {
        if (auto* le = qobject_cast<QLineEdit*>(m_editor.data()))
            le->setText(m_model->editText(c, value));
    }
}

bool DataGrid::isEditingCell() const { return m_editor != nullptr; }

bool DataGrid::rowChanged() const { return m_pendingRow >= 0 && !m_pending.empty(); }

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool byUser = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
    if (!index.isValid() || !byUser || m_editor || m_silent
        || !(m_model->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    bool cancel = false;
    emit beforeColEdit(index.column(), cancel);
    if (cancel)
        return false;
    if (index.row() == recordCount() && !m_adding) {
        m_adding = true;
        m_rowTouched = false;
        m_pendingRow = index.row();
        m_pending.clear();
        emit onAddNew();
    }
    m_editIndex = index;
    const bool opened = QTableView::edit(index, trigger, event);
    if (!opened) {
        m_editIndex = QModelIndex();
        m_editor = nullptr;
    }
    return opened;
}

void DataGrid::commitData(QWidget* editor)
{
    if (editor != m_editor || !m_editIndex.isValid())
        return;
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!le || !le->isModified())
        return;
    const int r = m_editIndex.row();
    const int c = m_editIndex.column();
    const QString typed = le->text();
    if (storeCell(r, c, typed)) {
        le->setModified(false);
    } else if (m_cellCancel == CellCancel::KeepEditing) {
        // Redrawing the row put the stored value into the editor; the user
        // goes on with what was typed.
        m_keepEditor = true;
        le->setText(typed);
        le->setModified(true);
    } else {
        le->setModified(false);
        le->setText(m_model->data(m_editIndex, Qt::EditRole).toString());
    }
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (m_keepEditor) {
        m_keepEditor = false;
        if (editor)
            editor->setFocus();
        return;
    }
    const int c = m_editIndex.isValid() ? m_editIndex.column() : -1;
    const bool wasOurs = editor == m_editor;
    if (wasOurs) {
        m_editor = nullptr;
        m_editIndex = QModelIndex();
    }
    QTableView::closeEditor(editor, hint);
    if (!wasOurs)
        return;
    if (m_adding && !m_rowTouched) {
        // A new row left before the user stored anything in it; what the
        // window put into it on its own is not a row to write.
        m_adding = false;
        m_pending.clear();
        m_model->rowUpdated(m_pendingRow);
        m_pendingRow = -1;
    }
    if (c >= 0)
        emit afterColEdit(c);
    // The user left the grid from inside a cell: the row goes with it.
    QWidget* now = QApplication::focusWidget();
    if (!m_silent && rowChanged() && now && now != this && !isAncestorOf(now)
        && now->window() == window())
        commitRow();
}

bool DataGrid::storeCell(int r, int c, const QString& text)
{
    const QVariant old = m_model->cellValue(r, c);
    const auto prevPending = m_pending;
    m_pendingRow = r;
    m_pending[c] = text;
    bool cancel = false;
    emit beforeColUpdate(c, old, cancel);
    if (cancel) {
        m_pending = prevPending;
        m_pendingRow = (m_pending.empty() && !m_adding) ? -1 : r;
        m_model->rowUpdated(r);
        return false;
    }
    m_rowTouched = true;
    m_model->rowUpdated(r);
    emit afterColUpdate(c);
    return true;
}

bool DataGrid::finishCellEdit()
{
    if (!m_editor)
        return true;
    QWidget* editor = m_editor;
    commitData(editor);
    if (m_keepEditor) {
        m_keepEditor = false;
        editor->setFocus();
        return false;
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool DataGrid::beforeMove(QModelIndex& target)
{
    if (m_silent || !m_source)
        return true;
    const QModelIndex cur = currentIndex();
    if (target == cur)
        return true;
    if (m_editor && (!target.isValid() || target != QModelIndex(m_editIndex))) {
        if (!finishCellEdit())
            return false;
    }
    if (cur.isValid() && (!target.isValid() || target.row() != cur.row()) && rowChanged()) {
        const bool toNewLine = target.isValid() && target.row() == recordCount();
        const int targetCol = target.isValid() ? target.column() : cur.column();
        const int targetRow = target.isValid() ? target.row() : -1;
        if (!writeRow())
            return false;
        if (targetRow >= 0)
            target = m_model->index(toNewLine ? recordCount() : targetRow, targetCol);
    }
    return true;
}

QVariant DataGrid::storedValue(int c, const QVariant& shown) const
{
    if (db::isNull(shown))
        return {};
    if (shown.metaType().id() != QMetaType::QString)
        return shown;
    const QString text = shown.toString();
    if (text.isEmpty())
        return {};
    if (m_columns[size_t(c)].kind == GridColumn::Kind::Date) {
        const QDate d = text::parseDate(text);
        if (d.isValid())
            return text::toIsoDate(d);
    }
    return text;
}

bool DataGrid::writeRow()
{
    if (!rowChanged()) {
        if (m_adding) {
            m_adding = false;
            m_pendingRow = -1;
        }
        return true;
    }
    bool cancel = false;
    emit beforeUpdate(cancel);
    if (cancel)
        return false;
    db::Recordset* rs = m_source ? m_source->recordset() : nullptr;
    if (!rs)
        return false;
    QVariant written;
    try {
        std::optional<db::Transaction> transaction;
        if (db::Database* database = m_source->database())
            transaction.emplace(*database);
        bool cancelWrite = false;
        emit writingRow(cancelWrite);
        if (cancelWrite)
            return false;
        if (m_adding) {
            rs->addNew();
        } else {
            rs->setPosition(m_pendingRow);
            rs->edit();
        }
        for (const auto& [c, v] : m_pending)
            rs->setField(m_columns[size_t(c)].field, storedValue(c, v));
        rs->update();
        written = rs->bookmark();
        if (transaction)
            transaction->commit();
    } catch (const db::DbError& e) {
        try {
            if (rs->editing())
                rs->cancelUpdate();
        } catch (const db::DbError&) {
        }
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return false;
    }
    const int c = std::max(0, col());
    m_pending.clear();
    m_adding = false;
    m_rowTouched = false;
    m_pendingRow = -1;
    reloadKeeping(written, row(), c);
    emit afterUpdate();
    return true;
}

bool DataGrid::commitRow()
{
    if (m_editor && !finishCellEdit())
        return false;
    return writeRow();
}

void DataGrid::cancelRow()
{
    if (m_editor) {
        QWidget* editor = m_editor;
        m_editor = nullptr;
        m_editIndex = QModelIndex();
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    const int r = m_pendingRow;
    m_pending.clear();
    m_adding = false;
    m_rowTouched = false;
    m_pendingRow = -1;
    m_model->rowUpdated(r);
}

bool DataGrid::deleteCurrentRow()
{
    const int r = row();
    if (!m_allowDelete || !m_source || !m_source->recordset() || r < 0 || r >= recordCount())
        return false;
    if (m_editor) {
        QWidget* editor = m_editor;
        m_editor = nullptr;
        m_editIndex = QModelIndex();
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    bool cancel = false;
    emit beforeDelete(cancel);
    if (cancel)
        return false;
    const QVariant deleted = bookmark();
    const int c = std::max(0, col());
    try {
        std::optional<db::Transaction> transaction;
        if (db::Database* database = m_source->database())
            transaction.emplace(*database);
        bool cancelDelete = false;
        emit deletingRow(cancelDelete);
        if (cancelDelete)
            return false;
        db::Recordset* rs = m_source->recordset();
        rs->setPosition(r);
        rs->deleteCurrent();
        if (transaction)
            transaction->commit();
    } catch (const db::DbError& e) {
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        // Everything was rolled back: show the rows as they are stored.
        reloadKeeping(deleted, r, c);
        return false;
    }
    m_pending.clear();
    m_adding = false;
    m_rowTouched = false;
    m_pendingRow = -1;
    reloadKeeping({}, r, c);
    emit afterDelete();
    // The cursor now stands on the next row: the window follows it.
    emit rowColChange(deleted, c);
    return true;
}

void DataGrid::reloadKeeping(const QVariant& bm, int r, int c)
{
    const bool prev = m_silent;
    m_silent = true;
    try {
        m_source->refreshKeeping(bm);
    } catch (const db::DbError& e) {
        m_silent = prev;
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return;
    }
    int target = m_source->rowOfBookmark(bm);
    if (target < 0)
        target = std::min(r, m_model->rowCount() - 1);
    placeCursorSilently(target, c);
    m_silent = prev;
}

void DataGrid::onSourceRefreshed()
{
    const bool external = !m_silent;
    const bool prev = m_silent;
    m_silent = true;
    if (m_editor) {
        QWidget* editor = m_editor;
        m_editor = nullptr;
        m_editIndex = QModelIndex();
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    m_pending.clear();
    m_adding = false;
    m_rowTouched = false;
    m_pendingRow = -1;
    applyColumns();
    if (external) {
        const int first = m_source && m_source->currentRow() >= 0 ? m_source->currentRow() : 0;
        placeCursorSilently(m_model->rowCount() > 0 ? first : -1, 0);
    }
    m_silent = prev;
}

void DataGrid::placeCursorSilently(int r, int c)
{
    const bool prev = m_silent;
    m_silent = true;
    const QModelIndex idx = m_model->index(r, std::max(0, c));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    m_lastBookmark = bookmark();
    m_lastCol = col();
    m_silent = prev;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_source && current.isValid())
        m_source->setCurrentRow(current.row() < recordCount() ? current.row() : -1);
    if (m_silent)
        return;
    const QVariant lastBookmark = m_lastBookmark;
    const int lastCol = m_lastCol;
    m_lastBookmark = bookmark();
    m_lastCol = col();
    emit rowColChange(lastBookmark, lastCol);
}

void DataGrid::keyPressEvent(QKeyEvent* e)
{
    if (!m_editor && e->key() == Qt::Key_Delete && currentIndex().isValid()
        && selectionModel()->isRowSelected(currentIndex().row(), QModelIndex())) {
        deleteCurrentRow();
        return;
    }
    if (!m_editor && e->key() == Qt::Key_Escape && rowChanged()) {
        cancelRow();
        return;
    }
    QTableView::keyPressEvent(e);
}

void DataGrid::keyboardSearch(const QString&) {}

void DataGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    emit click();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit dblClick();
}

void DataGrid::takeFocus()
{
    GotFocusTracker::takeFocus(this, [this] { emit gotFocus(); });
}

void DataGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    if (GotFocusTracker::focusIn(this))
        emit gotFocus();
}

void DataGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    GotFocusTracker::focusOut(this, e->reason());
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    QWidget* now = QApplication::focusWidget();
    if (!m_silent && !m_editor && rowChanged() && now && now != this && !isAncestorOf(now)
        && now->window() == window())
        commitRow();
}

void DataGrid::hideEvent(QHideEvent* e)
{
    // Closing the window writes the row being edited, as leaving the row does.
    if (!m_silent && rowChanged())
        commitRow();
    QTableView::hideEvent(e);
}

} // namespace orv::ui
