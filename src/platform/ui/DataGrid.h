#pragma once

// The bound grid over a data control: columns with caption, field and a
// hidden flag; adding, changing and deleting rows switchable at run time;
// the new-row line at the bottom. A row typed into the new-row line opens a
// new-row line below it. When and how a row is left, and so written, and
// where Enter goes, is the rule of RowLeaving.h: the grid decides it in one
// place (leaveRow), whatever way the user leaves the row. Esc drops only
// the row being added. The grid writes and deletes the rows itself, and
// gives the windows these events:
//
//   typing in a cell:   beforeColEdit (may cancel: the cell does not enter
//                       editing), then onAddNew when it starts a new row;
//   leaving the cell:   beforeColUpdate (old value; may cancel), afterColUpdate,
//                       afterColEdit;
//   leaving the row:    beforeUpdate (may cancel: the row is not written and
//                       the cursor stays), then in one transaction writingRow
//                       and the write, then afterUpdate;
//   deleting a row:     the grid's own Yes/No question (unless the window
//                       turned it off to ask its own), beforeDelete (may
//                       cancel), then in one transaction deletingRow and the
//                       delete, then afterDelete;
//   the cursor moved:   rowColChange with the previous row's bookmark and
//                       column (a column-only move keeps the bookmark). A new
//                       row written while the cursor stays on it counts as a
//                       move from the new-row line to that row.
//
// Refreshing the data control moves the cursor without rowColChange.
// A value typed into a cell reaches the database as a bound value; an empty
// cell is stored as null. A date or number column refuses a text that is
// not one (before beforeColUpdate, which never sees it).
//
// A row is written back, or deleted, only while it still holds what was read
// (another workstation may have changed it): otherwise nothing is written,
// the user is told, and the rows are read again.
//
// Rows are read from the data control as they are shown: the grid grows as
// the user scrolls, and the new-row line appears once the last row was read.
//
// The grid's code: DataGrid.cpp (the cursor, keys, mouse and focus),
// GridRows.cpp (the rows being typed, left, written and deleted),
// GridColumns.cpp (columns and their widths), GridModel.cpp (what the cells
// show and hold).

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/RowLeaving.h"

#include <QPointer>
#include <QTableView>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace orv::ui {

class GridModel;

struct GridColumn {
    // Secret: a password column; never shows what it holds (a set value
    // reads "******") and is typed into an empty box that hides the typing.
    // That box left empty leaves the cell as it was; Delete on the cell,
    // out of editing, empties it (beforeColUpdate sees an empty value and
    // may cancel).
    // Date: stored as ISO text, shown as dd/mm/yyyy, typed as d/m/yyyy,
    // dd/mm/yyyy or d/m/yy with "/", "-" or ".". Integer: digits only.
    // Decimal: an optional minus, digits (dot thousands allowed) and an
    // optional decimal comma; shown pt-BR.
    enum class Kind { Text, Date, Secret, Integer, Decimal };
    QString caption;
    QString field;
    bool hidden = false;
    Kind kind = Kind::Text;
    // Integer and Decimal: at most this many digits in all (0: any).
    int maxDigits = 0;
    // What refuses a text that is not of the kind; empty: the grid's own.
    QString invalidMessage = {};
    // What the column usually holds: it is at least this wide (a date
    // column is as wide as a date without it).
    QString usualText = {};
    // Shown, but never typed into: Enter passes it by.
    bool readOnly = false;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(const QString& name = {}, QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataControl* control);
    DataControl* dataSource() const { return m_source; }
    // No columns: every field of the record source, captioned with its name.
    void setColumns(const std::vector<GridColumn>& columns);
    int columnCountShown() const; // columns of the grid, hidden ones included
    GridColumn column(int index) const;
    int columnOfField(const QString& field) const; // -1 when absent

    void setAllowAddNew(bool allow);
    void setAllowUpdate(bool allow);
    void setAllowDelete(bool allow);
    bool allowAddNew() const;
    bool allowUpdate() const;
    bool allowDelete() const { return m_allowDelete; }
    // Deleting asks the grid's Yes/No question first; a window that asks its
    // own turns it off (and may still ask confirmDeletion() where it wants).
    void setConfirmDelete(bool ask) { m_confirmDelete = ask; }
    bool confirmDelete() const { return m_confirmDelete; }
    bool confirmDeletion() const; // the question; true on Yes

    // The title of the grid's own messages about a typed value (a date or
    // number column's refusal); empty: the program's title.
    void setMessageTitle(const QString& title) { m_messageTitle = title; }
    QString messageTitle() const { return m_messageTitle; }

    // What a cancelled beforeColUpdate leaves in the cell: the value typed,
    // still in editing and all selected for the user to correct (the
    // default; a password column is emptied all the same), or the value it
    // had before the edit.
    enum class CellCancel { RestoreOldValue, KeepEditing };
    void setCellCancel(CellCancel mode) { m_cellCancel = mode; }

    // The cursor. row() equals the number of records on the new-row line
    // (which shows once every row was read); -1 when there is no cursor.
    int row() const;
    int col() const;
    bool onNewRow() const;
    QVariant bookmark() const; // null on the new-row line
    // Moves the cursor as the user would (the cell and row are left first),
    // reading rows up to `row` when needed.
    bool setCurrentCell(int row, int col);

    // The current row's values as the user has them, unwritten edits included
    // (inside beforeColUpdate: the value being stored).
    QVariant columnValue(int col) const;
    QString columnText(int col) const;
    // Sets a value of the current row (a handler upper-casing a cell, filling
    // a hidden column of a new row); written with the row.
    void setColumnValue(int col, const QVariant& value);

    bool isEditingCell() const;
    bool rowChanged() const; // unwritten edits in the current row

    // Writes the current row's edits; false when beforeUpdate cancelled, the
    // database refused or another station changed the row (the user was told).
    bool commitRow();
    // Abandons the current row's edits.
    void cancelRow();
    // Deletes the current row as the Delete key does; false when deleting is
    // not allowed, the question was answered No, beforeDelete cancelled or
    // the database refused. Unwritten edits of the row are abandoned first.
    bool deleteCurrentRow();

    // Writes the current row where going to `to` leaves it (RowLeaving.h);
    // true when it was written or not left. A refused row keeps the cursor
    // and takes the focus back, its message shown.
    bool leaveRow(const RowDestination& to);

    // Gives the grid the focus; gotFocus runs before this returns.
    void takeFocus();

signals:
    void beforeColEdit(int col, bool& cancel);
    void onAddNew();
    void beforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void afterColUpdate(int col);
    void afterColEdit(int col);
    void beforeUpdate(bool& cancel);
    // Inside the one transaction that writes (or deletes) the row, just
    // before the grid's own write: the window's writes that belong with the
    // row go here. A cancel, or a failure, rolls all of it back. No
    // questions here: the database is locked for writing meanwhile.
    void writingRow(bool& cancel);
    void afterUpdate();
    void beforeDelete(bool& cancel);
    void deletingRow(bool& cancel);
    void afterDelete();
    void rowColChange(const QVariant& lastBookmark, int lastCol);
    void click();
    void dblClick();
    void gotFocus();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyboardSearch(const QString& search) override;

private:
    bool beforeMove(QModelIndex& target);
    bool canType(int row, int col) const;
    std::vector<bool> typableColumns(int row) const;
    void enterPressed(int col);
    // Writes the row at its end and goes on to the row below it: a new
    // row's below is the next new row, begun where this one was.
    void writeAndGoBelow(int col);
    // Where focus now stands, as a destination of the row.
    RowDestination focusDestination() const;
    bool finishCellEdit();
    bool storeCell(int row, int col, const QString& text);
    // The current password cell, out of editing, emptied as a typed
    // empty value would be (its check may ask or refuse).
    void emptySecretCell();
    void refuseTyped(const GridColumn& column) const;
    bool writeRow();
    // The typed values as they are to be stored (a text set by the window
    // converted to its column's kind); nullopt, and the user told, when one
    // is not of its kind.
    std::optional<std::pair<QStringList, QVariantList>> valuesToStore() const;
    enum class StoreOutcome { Stored, Refused, ChangedElsewhere };
    StoreOutcome storeRow(const QStringList& fields, const QVariantList& values, QVariant& newRowid);
    // After a write: the cursor on the row as stored, where it now stands.
    void placeCursorOnWritten(bool added, const QVariant& rowid, const QVariant& rowBookmark, int row, int col);
    // A grid inside a tab page keeps its page while its row is refused.
    void watchTabs();
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool editorLeft(QFocusEvent* e);
    // The click whose press is taking the focus from a refused cell or row
    // goes no further: whatever control of the window it fell on does not
    // act on it.
    void swallowClickOfThisMoment();
    // A refused row keeps the focus, wherever the user or the window took it.
    void keepFocusInRefusedRow();
    void rowChangedElsewhere(const QVariant& bookmark, int row, int col);
    void reloadKeeping(const QVariant& bookmark, int row, int col);
    void announceMoveFrom(const QVariant& lastBookmark, int lastCol);
    void onSourceRefreshed();
    void applyColumns();
    void sizeColumnsOnce();
    void closeEditorSilently();
    void forgetPendingRow();
    void abandonNewRow();
    void placeCursorSilently(int row, int col);
    int recordCount() const; // rows shown, the new-row line not counted

    QPointer<DataControl> m_source;
    GridModel* m_model;
    bool m_allowDelete = false;
    bool m_confirmDelete = true;
    CellCancel m_cellCancel = CellCancel::KeepEditing;
    QString m_messageTitle;

    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editIndex;
    bool m_keepEditor = false;
    // A typed value is being checked: the box that may say why it is refused
    // takes the focus, and the editor's focus-out must neither store it again
    // nor close the editor under the check.
    bool m_checkingCell = false;
    bool m_cellRefused = false; // the last check refused: the cursor stays
    bool m_moving = false;      // writing the row the cursor is leaving
    bool m_silent = false; // cursor moves that fire no events (refresh)
    QVariant m_lastBookmark;
    int m_lastCol = -1;
    bool m_autoColumns = true;
    bool m_sizedToRows = false; // widths set from rows shown once: kept from then on
};

} // namespace orv::ui
