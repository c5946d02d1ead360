#include "platform/ui/DataGrid.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace orv::ui {

DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    setObjectName(name);
    QItemSelectionModel* old = selectionModel();
    setModel(m_model);
    delete old;
    QItemSelectionModel* defaultModel = selectionModel();
    setSelectionModel(new GridSelectionModel(m_model, this, [this](QModelIndex& target) { return beforeMove(target); }));
    delete defaultModel;
    setItemDelegate(new GridDelegate(m_model, this, [this](QWidget* editor) {
        m_editor = editor;
        // Watched after the delegate, which ends the cell on its focus-out.
        editor->installEventFilter(this);
    }));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // Whole rows can be selected by their header, to be deleted.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    // One line per row: a long text shows its start, never a taller row.
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
}

DataGrid::~DataGrid()
{
    m_silent = true;
}

int DataGrid::recordCount() const { return m_model->rows; }

void DataGrid::setDataSource(DataControl* control)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = control;
    m_model->setSource(control);
    if (control) {
        connect(control, &DataControl::refreshed, this, &DataGrid::onSourceRefreshed);
        connect(control, &DataControl::rowsAppended, this, [this] {
            const QScopedValueRollback silent(m_silent, true);
            m_model->sync();
        });
        connect(control, &DataControl::rowChanged, this, [this](int r) { m_model->rowUpdated(r); });
        connect(control, &DataControl::rowRemoved, this, [this](int r) {
            const QScopedValueRollback silent(m_silent, true);
            m_model->dropRow(r);
            m_model->syncNewLine();
        });
    }
    m_sizedToRows = false;
    onSourceRefreshed();
}

void DataGrid::setAllowAddNew(bool allow)
{
    if (allow == m_model->allowAddNew)
        return;
    if (!allow && m_model->typed.adding)
        cancelRow();
    const int r = row();
    const int c = col();
    m_model->allowAddNew = allow;
    {
        const QScopedValueRollback silent(m_silent, true);
        m_model->syncNewLine();
    }
    placeCursorSilently(std::min(r, m_model->rowCount() - 1), c);
}

void DataGrid::setAllowUpdate(bool allow) { m_model->allowUpdate = allow; }
bool DataGrid::allowAddNew() const { return m_model->allowAddNew; }
bool DataGrid::allowUpdate() const { return m_model->allowUpdate; }
void DataGrid::setAllowDelete(bool allow) { m_allowDelete = allow; }

bool DataGrid::confirmDeletion() const
{
    return msgBox(QStringLiteral("Confirma a exclusão deste registro ?"), Buttons::YesNo, Icon::Question)
        == Answer::Yes;
}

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

bool DataGrid::onNewRow() const
{
    return (m_model->newLine || m_model->pendingLine) && row() == recordCount();
}

QVariant DataGrid::bookmark() const
{
    const int r = row();
    return m_source && r >= 0 && r < recordCount() ? m_source->bookmarkAt(r) : QVariant();
}

bool DataGrid::setCurrentCell(int r, int c)
{
    // A row not read yet is read first, as scrolling to it would.
    while (r >= m_model->rowCount() && m_source && m_source->canFetchMore())
        m_source->fetchMore(r + 1 - m_model->rowCount());
    const QModelIndex target = m_model->index(r, c);
    if (!target.isValid())
        return false;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    return row() == r && col() == c;
}

QVariant DataGrid::columnValue(int c) const { return m_model->cellValue(row(), c); }

QString DataGrid::columnText(int c) const { return m_model->shownText(c, columnValue(c)); }

bool DataGrid::isEditingCell() const { return m_editor != nullptr; }

bool DataGrid::rowChanged() const { return m_model->typed.changed(); }

void DataGrid::onSourceRefreshed()
{
    const bool external = !m_silent;
    const QScopedValueRollback silent(m_silent, true);
    closeEditorSilently();
    forgetPendingRow();
    applyColumns();
    if (external) {
        const int first = m_source && m_source->currentRow() >= 0 ? m_source->currentRow() : 0;
        placeCursorSilently(m_model->rowCount() > 0 ? first : -1, 0);
    }
}

void DataGrid::placeCursorSilently(int r, int c)
{
    const QScopedValueRollback silent(m_silent, true);
    const QModelIndex idx = m_model->index(r, std::max(0, c));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    // Rows removed or added under the cursor move it without telling.
    if (m_source)
        m_source->setCurrentRow(row() >= 0 && row() < recordCount() ? row() : -1);
    m_lastBookmark = bookmark();
    m_lastCol = col();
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
    if (!m_editor && e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && currentIndex().isValid()
        && m_model->isSecret(col())) {
        emptySecretCell();
        return;
    }
    if (!m_editor && e->key() == Qt::Key_Escape && rowChanged()) {
        cancelRow();
        return;
    }
    // Enter in a row the user types into: on to its next column, or at its
    // last one the row is written (the editor's Enter ends in closeEditor).
    if (!m_editor && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
        && currentIndex().isValid() && firstTypable(typableColumns(row())) >= 0) {
        enterPressed(col());
        return;
    }
    // Moving up or down from inside a cell ends the cell first: a refused
    // value keeps the cell, told once, and the cursor stays.
    const bool upOrDown = e->key() == Qt::Key_Down || e->key() == Qt::Key_Up || e->key() == Qt::Key_PageDown
        || e->key() == Qt::Key_PageUp;
    if (m_editor && upOrDown && !finishCellEdit())
        return;
    // Down on a row being added writes it and opens the next new row where
    // this one began, as Enter at its end does.
    if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && m_model->typed.adding
        && row() == m_model->typed.row) {
        writeAndGoBelow(col());
        return;
    }
    QTableView::keyPressEvent(e);
}

void DataGrid::keyboardSearch(const QString&) {}

void DataGrid::mousePressEvent(QMouseEvent* e)
{
    // A click on the empty space below the rows leaves the row as a click on
    // another row does; a row typed into the new-row line is followed, once
    // written, by the new-row line below it.
    if (e->button() == Qt::LeftButton && !indexAt(e->position().toPoint()).isValid() && currentIndex().isValid()
        && (rowChanged() || m_editor)) {
        const bool adding = m_model->typed.adding;
        const int startCol = m_model->typed.startCol >= 0 ? m_model->typed.startCol : std::max(0, col());
        bool written = false;
        {
            const QScopedValueRollback moving(m_moving, adding);
            written = leaveRow({RowDestination::BelowRows, -1});
        }
        if (written && adding && m_model->newLine)
            selectionModel()->setCurrentIndex(m_model->index(m_model->newLineRow(), startCol),
                                              QItemSelectionModel::ClearAndSelect);
        return;
    }
    const QPersistentModelIndex pressed = indexAt(e->position().toPoint());
    const QPointer<DataGrid> self(this);
    QTableView::mousePressEvent(e);
    // A move refused, or taken back by the window (its question answered
    // Cancelar), leaves the cursor where it was: the highlight stays with it
    // rather than on the cell clicked.
    if (self && e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier && pressed.isValid()
        && currentIndex().isValid() && currentIndex() != QModelIndex(pressed))
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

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
    // From inside a cell, the editor's own leaving ends the cell and the row.
    if (m_editor)
        return;
    const RowDestination to = focusDestination();
    if (to.kind == RowDestination::OtherControl)
        leaveRow(to);
}

void DataGrid::watchTabs()
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            tabs->tabBar()->installEventFilter(this);
            tabs->installEventFilter(this);
        }
    }
}

// Another tab chosen, however (a click, its access key, the wheel over the
// tabs, Ctrl+Tab from the grid), leaves the row as a click on another
// control does; a refused row keeps its page in sight, the focus in it, and
// the tab asked for is not shown.
bool DataGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_editor && e->type() == QEvent::FocusOut)
        return editorLeft(static_cast<QFocusEvent*>(e));
    auto* bar = qobject_cast<QTabBar*>(watched);
    auto* tabs = qobject_cast<QTabWidget*>(watched);
    const bool asked = (bar && tabAskedFor(bar, e) >= 0) || (tabs && tabAskedFor(tabs, e) >= 0);
    if (!asked || !isVisible() || !(rowChanged() || m_editor))
        return QTableView::eventFilter(watched, e);
    if (leaveRow({RowDestination::OtherControl, -1}))
        return false;
    e->accept();
    return true;
}

// The cell's editor lost the focus, and the delegate has ended the cell: a
// value refused took the focus back into the editor, its text selected for
// correcting. The editor's own focus-out would drop that selection, and the
// click that moved the focus would act on what it fell on: neither happens.
bool DataGrid::editorLeft(QFocusEvent* e)
{
    // A box or a popup over the window, or the window losing the front, is
    // no leaving. Under a real box the window may not be active again yet:
    // the editor is then its focused control, to get the focus back with it.
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !m_editor
        || m_editor->window()->focusWidget() != m_editor)
        return false;
    if (reason == Qt::MouseFocusReason)
        swallowClickOfThisMoment();
    return true;
}

void DataGrid::hideEvent(QHideEvent* e)
{
    // Hidden with its window or its page, the grid is left with its row.
    if (rowChanged() || m_editor)
        leaveRow({RowDestination::WindowClosed, -1});
    QTableView::hideEvent(e);
}

} // namespace orv::ui
