#include "platform/ui/DataGrid.h"

#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/Dates.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace orv::ui {

namespace {

// The click whose press took the focus from a refused row or cell goes no
// further: whatever control of the grid's window it fell on (another row of
// the grid too) does not act on it (a button would close the window the row
// is kept in, a combo's arrow would open its list). Gone once the events of
// that moment are.
class ClickSwallower : public QObject {
public:
    explicit ClickSwallower(DataGrid* grid)
        : QObject(grid)
        , m_grid(grid)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        return w && w->window() == m_grid->window();
    }

private:
    DataGrid* m_grid;
};

} // namespace

void DataGrid::setColumnValue(int c, const QVariant& value)
{
    const int r = row();
    if (r < 0 || c < 0 || c >= columnCountShown())
        return;
    m_model->typed.row = r;
    m_model->typed.values[c] = value;
    m_model->rowUpdated(r);
    if (m_editor && m_editIndex.isValid() && m_editIndex.row() == r && m_editIndex.column() == c) {
        if (auto* le = qobject_cast<QLineEdit*>(m_editor.data()))
            le->setText(m_model->editText(c, value));
    }
}

void DataGrid::swallowClickOfThisMoment()
{
    new ClickSwallower(this);
}

void DataGrid::keepFocusInRefusedRow()
{
    QWidget* focus = QApplication::focusWidget();
    if (isVisible() && focus != this && !isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool byUser = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
    if (!index.isValid() || !byUser || m_editor || m_silent
        || !(m_model->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    // Below a row being added only the new-row line lies, and reaching it
    // writes that row first: a cell there is not typed into meanwhile.
    TypedRow& typed = m_model->typed;
    if (typed.adding && index.row() != typed.row)
        return false;
    bool cancel = false;
    emit beforeColEdit(index.column(), cancel);
    if (cancel)
        return false;
    if (index.row() == recordCount() && !typed.adding) {
        typed = TypedRow{index.row(), true, false, index.column(), {}};
        m_model->openPendingLine();
        // The next new-row line stays in sight below the row being typed.
        if (m_model->newLine) {
            updateGeometries(); // the scroll range takes the line just opened
            scrollTo(m_model->index(m_model->newLineRow(), index.column()));
        }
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
    // The box of a check running now took the focus from the editor: its
    // focus-out is no new edit to store.
    if (m_checkingCell || editor != m_editor || !m_editIndex.isValid())
        return;
    m_cellRefused = false;
    QPointer<QLineEdit> le = qobject_cast<QLineEdit*>(editor);
    if (!le || !le->isModified())
        return;
    const int r = m_editIndex.row();
    const int c = m_editIndex.column();
    const QString typed = le->text();
    // A password cell opens empty, whatever it holds: left empty, it is
    // left as it was. Only Delete empties it (emptySecretCell).
    if (typed.isEmpty() && m_model->isSecret(c)) {
        le->setModified(false);
        return;
    }
    bool stored = false;
    {
        const QScopedValueRollback checking(m_checkingCell, true);
        stored = storeCell(r, c, typed);
    }
    if (!le)
        return; // the window went away while its check was showing a box
    if (stored) {
        le->setModified(false);
        return;
    }
    m_cellRefused = true;
    // A refused password is typed again whole: it is never shown back.
    if (m_cellCancel == CellCancel::KeepEditing && !m_model->isSecret(c)) {
        // Redrawing the row put the stored value into the editor; the user
        // corrects what was typed, all of it selected.
        m_keepEditor = true;
        le->setText(typed);
        le->setModified(true);
        le->selectAll();
    } else {
        le->setModified(false);
        le->setText(m_editIndex.isValid() ? m_model->data(m_editIndex, Qt::EditRole).toString() : QString());
    }
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor stays while its value is being checked; the check decides.
    if (m_checkingCell && editor == m_editor)
        return;
    if (m_keepEditor) {
        m_keepEditor = false;
        m_cellRefused = false;
        if (editor)
            editor->setFocus();
        return;
    }
    // A refused cell keeps the cursor: Tab does not go on to the next one.
    const bool refused = m_cellRefused;
    if (m_cellRefused) {
        m_cellRefused = false;
        if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
            hint = QAbstractItemDelegate::NoHint;
    }
    const int c = m_editIndex.isValid() ? m_editIndex.column() : -1;
    const bool wasOurs = editor == m_editor;
    // Tab out of the row's last cell (Shift+Tab out of its first) leaves the
    // row: the cursor goes on once the row is written, to the cell it lands
    // on after the write, with no editor opened there on a row that moved.
    QPersistentModelIndex tabTarget;
    if (wasOurs && (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)) {
        const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                            Qt::NoModifier);
        if (next.isValid() && next.row() != m_editIndex.row()) {
            tabTarget = next;
            hint = QAbstractItemDelegate::NoHint;
        }
    }
    if (wasOurs) {
        m_editor = nullptr;
        m_editIndex = QModelIndex();
    }
    QTableView::closeEditor(editor, hint);
    if (!wasOurs)
        return;
    if (m_model->typed.adding && !m_model->typed.touched) {
        // A new row left before the user stored anything in it; what the
        // window put into it on its own is not a row to write.
        abandonNewRow();
    }
    if (c >= 0)
        emit afterColEdit(c);
    if (m_silent || refused || c < 0)
        return;
    if (tabTarget.isValid()) {
        selectionModel()->setCurrentIndex(tabTarget, QItemSelectionModel::ClearAndSelect);
        // A read-only first cell (a key) is passed by: the next typing goes in.
        const int first = firstTypable(typableColumns(row()));
        if (row() == tabTarget.row() && !canType(row(), col()) && first >= 0)
            selectionModel()->setCurrentIndex(m_model->index(row(), first), QItemSelectionModel::ClearAndSelect);
        return;
    }
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        enterPressed(c);
        return;
    }
    // The user left the grid from inside a cell: the row goes with it.
    const RowDestination to = focusDestination();
    if (to.kind == RowDestination::OtherControl)
        leaveRow(to);
}

bool DataGrid::storeCell(int r, int c, const QString& text)
{
    const GridColumn column = this->column(c);
    if (!cellValueOf(column, text)) {
        refuseTyped(column);
        return false;
    }
    TypedRow& typed = m_model->typed;
    const QVariant old = m_model->cellValue(r, c);
    const auto before = typed.values;
    typed.row = r;
    typed.values[c] = text;
    bool cancel = false;
    emit beforeColUpdate(c, old, cancel);
    if (cancel) {
        typed.values = before;
        typed.row = (typed.values.empty() && !typed.adding) ? -1 : r;
        m_model->rowUpdated(r);
        return false;
    }
    typed.touched = true;
    m_model->rowUpdated(r);
    emit afterColUpdate(c);
    return true;
}

void DataGrid::emptySecretCell()
{
    const int r = row();
    const int c = col();
    // Nothing to empty on the new-row line, nor in a cell already empty.
    if (!m_model->canType(r, c) || m_model->shownText(c, m_model->cellValue(r, c)).isEmpty())
        return;
    storeCell(r, c, QString());
}

void DataGrid::refuseTyped(const GridColumn& column) const
{
    msgBox(column.invalidMessage.isEmpty() ? defaultRefusal(column) : column.invalidMessage, Buttons::Ok,
           Icon::Critical, m_messageTitle);
}

bool DataGrid::finishCellEdit()
{
    if (!m_editor)
        return true;
    QPointer<QWidget> editor = m_editor.data();
    commitData(editor);
    if (!editor)
        return false;
    if (m_keepEditor) {
        m_keepEditor = false;
        m_cellRefused = false;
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
    if (!cur.isValid() || !rowChanged())
        return true;
    const bool toNewLine = target.isValid() && m_model->newLine && target.row() == m_model->newLineRow();
    const int targetCol = target.isValid() ? target.column() : cur.column();
    const int targetRow = target.isValid() ? target.row() : -1;
    bool written = false;
    {
        const QScopedValueRollback moving(m_moving, true);
        written = leaveRow({RowDestination::Cell, targetRow});
    }
    if (!written)
        return false;
    // Rows written above the target, or the row being added, moved it.
    if (targetRow >= 0 && targetRow != cur.row())
        target = m_model->index(toNewLine ? m_model->newLineRow() : targetRow, targetCol);
    return true;
}

// The one place that decides the row is left: whatever way the user goes,
// the row is written here, and a refused row keeps the cursor and the focus.
bool DataGrid::leaveRow(const RowDestination& to)
{
    if (m_silent || !m_source || !leavesRow(row(), to))
        return true;
    if (m_editor && !finishCellEdit())
        return false;
    if (!rowChanged()) {
        if (m_model->typed.adding && !m_model->typed.touched)
            abandonNewRow();
        return true;
    }
    if (writeRow())
        return true;
    // The click that took the focus to another control goes no further (under
    // a real box the window may not have the focus back yet).
    if (to.kind == RowDestination::OtherControl)
        swallowClickOfThisMoment();
    keepFocusInRefusedRow();
    return false;
}

// Enter in a cell: on to the row's next typed column, or, at its last one,
// the row is written and the cursor goes to the row below (a new row's
// below is the new-row line, where the next row begins where this one did).
void DataGrid::enterPressed(int c)
{
    const int r = row();
    const int next = enterTarget(typableColumns(r), c);
    if (next >= 0) {
        selectionModel()->setCurrentIndex(m_model->index(r, next), QItemSelectionModel::ClearAndSelect);
        return;
    }
    writeAndGoBelow(c);
}

void DataGrid::writeAndGoBelow(int c)
{
    const bool adding = m_model->typed.adding;
    const int startCol = m_model->typed.startCol >= 0 ? m_model->typed.startCol : c;
    // The cursor goes on once the row is written: the window follows that move.
    bool written = false;
    {
        const QScopedValueRollback moving(m_moving, true);
        written = leaveRow({RowDestination::RowEnd, -1});
    }
    if (!written)
        return;
    const int below = adding ? (m_model->newLine ? m_model->newLineRow() : -1) : row() + 1;
    if (below < 0 || below >= m_model->rowCount())
        return;
    const int first = firstTypable(typableColumns(below));
    const int target = adding ? startCol : (first >= 0 ? first : c);
    selectionModel()->setCurrentIndex(m_model->index(below, target), QItemSelectionModel::ClearAndSelect);
}

RowDestination DataGrid::focusDestination() const
{
    QWidget* now = QApplication::focusWidget();
    if (!now || now == this || isAncestorOf(now))
        return {RowDestination::Cell, row()};
    if (now->window() != window())
        return {RowDestination::Elsewhere, -1};
    return {RowDestination::OtherControl, -1};
}

std::optional<std::pair<QStringList, QVariantList>> DataGrid::valuesToStore() const
{
    QStringList fields;
    QVariantList values;
    for (const auto& [c, v] : m_model->typed.values) {
        const GridColumn column = this->column(c);
        QVariant stored = v;
        if (v.metaType().id() == QMetaType::QString) {
            // Set by the window as text: a date may come as ISO text too.
            const QDate iso = column.kind == GridColumn::Kind::Date ? text::fromIsoDate(v.toString()) : QDate();
            const auto typed = cellValueOf(column, v.toString());
            if (!iso.isValid() && !typed) {
                refuseTyped(column);
                return std::nullopt;
            }
            stored = iso.isValid() ? QVariant(text::toIsoDate(iso)) : *typed;
        } else if (db::isNull(v)) {
            stored = QVariant();
        }
        fields << column.field;
        values << stored;
    }
    return std::make_pair(fields, values);
}

// Writes the row being typed: its checks (beforeUpdate), its values converted
// to their columns' kinds, then in one transaction the window's own writes
// and the row's, and at last the cursor on the row as stored.
bool DataGrid::writeRow()
{
    if (!rowChanged()) {
        if (m_model->typed.adding)
            abandonNewRow();
        return true;
    }
    bool cancel = false;
    emit beforeUpdate(cancel);
    if (cancel)
        return false;
    if (!m_source || !m_source->database() || !m_source->isOpen())
        return false;
    const auto toStore = valuesToStore();
    if (!toStore)
        return false;
    const int r = m_model->typed.row;
    const bool adding = m_model->typed.adding;
    const QVariant rowBookmark = adding ? QVariant() : m_source->bookmarkAt(r);
    const int c = std::max(0, col());
    QVariant newRowid;
    switch (storeRow(toStore->first, toStore->second, newRowid)) {
    case StoreOutcome::Refused:
        return false;
    case StoreOutcome::ChangedElsewhere:
        rowChangedElsewhere(rowBookmark, r, c);
        return false;
    case StoreOutcome::Stored:
        break;
    }
    const QVariant lastBookmark = m_lastBookmark;
    const int lastCol = m_lastCol;
    forgetPendingRow();
    placeCursorOnWritten(adding, newRowid, rowBookmark, r, c);
    emit afterUpdate();
    // A new row written in place: the window follows it as it would a move.
    if (!m_moving)
        announceMoveFrom(lastBookmark, lastCol);
    return true;
}

// In one transaction: the window's writes that go with the row, then the
// row itself, inserted or written over the row as it was read.
DataGrid::StoreOutcome DataGrid::storeRow(const QStringList& fields, const QVariantList& values, QVariant& newRowid)
{
    const int r = m_model->typed.row;
    const bool adding = m_model->typed.adding;
    try {
        db::Transaction transaction(*m_source->database());
        if (!adding && !m_source->isUnchanged(r))
            return StoreOutcome::ChangedElsewhere;
        bool cancelWrite = false;
        emit writingRow(cancelWrite);
        if (cancelWrite)
            return StoreOutcome::Refused;
        if (adding)
            newRowid = m_source->insertRow(fields, values);
        else if (!m_source->updateRow(r, fields, values))
            return StoreOutcome::ChangedElsewhere;
        transaction.commit();
        return StoreOutcome::Stored;
    } catch (const db::DbError& e) {
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return StoreOutcome::Refused;
    }
}

void DataGrid::placeCursorOnWritten(bool added, const QVariant& rowid, const QVariant& rowBookmark, int r, int c)
{
    try {
        const QScopedValueRollback silent(m_silent, true);
        if (added) {
            placeCursorSilently(m_source->rowAdded(rowid), c);
        } else {
            m_source->rowWritten(r);
            // Where the rows were read afresh, the written row may stand elsewhere.
            const int at = m_source->rowOfBookmark(rowBookmark);
            placeCursorSilently(at >= 0 ? at : std::min(r, m_model->rowCount() - 1), c);
        }
    } catch (const db::DbError& e) {
        // Written, but not read back: the rows are read again.
        reloadKeeping(added ? rowid : rowBookmark, r, c);
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
    }
}

// The row was changed or deleted by another workstation since it was read:
// nothing was written; the user is told and sees the rows as they are now.
void DataGrid::rowChangedElsewhere(const QVariant& rowBookmark, int r, int c)
{
    msgBox(db::rowChangedMessage(), Buttons::Ok, Icon::Exclamation);
    const QVariant lastBookmark = m_lastBookmark;
    const int lastCol = m_lastCol;
    reloadKeeping(rowBookmark, r, c);
    announceMoveFrom(lastBookmark, lastCol);
}

void DataGrid::announceMoveFrom(const QVariant& lastBookmark, int lastCol)
{
    if (m_silent || bookmark() == lastBookmark)
        return;
    m_lastBookmark = bookmark();
    m_lastCol = col();
    emit rowColChange(lastBookmark, lastCol);
}

bool DataGrid::commitRow()
{
    if (m_editor && !finishCellEdit())
        return false;
    if (writeRow())
        return true;
    // A row refused when the window writes it (its save) keeps the focus, as
    // when the user leaves it (its page is in sight: leaving the page left it).
    keepFocusInRefusedRow();
    return false;
}

void DataGrid::closeEditorSilently()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    m_editor = nullptr;
    m_editIndex = QModelIndex();
    QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void DataGrid::forgetPendingRow() { m_model->forgetTyped(); }

void DataGrid::cancelRow()
{
    closeEditorSilently();
    if (m_model->typed.adding) {
        abandonNewRow();
        return;
    }
    const int r = m_model->typed.row;
    forgetPendingRow();
    m_model->rowUpdated(r);
}

void DataGrid::abandonNewRow()
{
    const QScopedValueRollback silent(m_silent, true);
    forgetPendingRow();
    m_model->dropPendingLine();
}

bool DataGrid::deleteCurrentRow()
{
    const int r = row();
    if (!m_allowDelete || !m_source || !m_source->isOpen() || r < 0 || r >= recordCount())
        return false;
    // What is asked and checked is the row as stored.
    cancelRow();
    if (m_confirmDelete && !confirmDeletion())
        return false;
    bool cancel = false;
    emit beforeDelete(cancel);
    if (cancel)
        return false;
    const QVariant deleted = bookmark();
    const int c = std::max(0, col());
    bool changedMeanwhile = false;
    try {
        db::Transaction transaction(*m_source->database());
        changedMeanwhile = !m_source->isUnchanged(r);
        if (!changedMeanwhile) {
            bool cancelDelete = false;
            emit deletingRow(cancelDelete);
            if (cancelDelete)
                return false;
            changedMeanwhile = !m_source->deleteRow(r);
            if (!changedMeanwhile)
                transaction.commit();
        }
    } catch (const db::DbError& e) {
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return false;
    }
    if (changedMeanwhile) {
        rowChangedElsewhere(deleted, r, c);
        return false;
    }
    {
        const QScopedValueRollback silent(m_silent, true);
        try {
            m_source->rowDeleted(r);
        } catch (const db::DbError& e) {
            // Deleted, but the rows could not be read again.
            msgBox(e.message(), Buttons::Ok, Icon::Critical);
        }
        placeCursorSilently(std::min(r, m_model->rowCount() - 1), c);
    }
    emit afterDelete();
    // The cursor now stands on the next row: the window follows it.
    emit rowColChange(deleted, c);
    return true;
}

void DataGrid::reloadKeeping(const QVariant& bm, int r, int c)
{
    try {
        const QScopedValueRollback silent(m_silent, true);
        m_source->refreshKeeping(bm);
    } catch (const db::DbError& e) {
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return;
    }
    const QScopedValueRollback silent(m_silent, true);
    int target = m_source->rowOfBookmark(bm);
    if (target < 0)
        target = std::min(r, m_model->rowCount() - 1);
    placeCursorSilently(target, c);
}

} // namespace orv::ui
