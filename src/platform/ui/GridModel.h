#pragma once

// Inside the bound grid: what its cells show and hold (the model over the
// data control, with the row being added and the new-row line), the
// selection model through which every cursor move passes, and the cell
// editor. Used by DataGrid's own files only.

#include "platform/ui/DataGrid.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orv::ui {

// The value a cell's text stands for in the database; nullopt when the text
// is not of the column's kind. An empty text is null.
std::optional<QVariant> cellValueOf(const GridColumn& column, const QString& text);
// What refuses a text that is not of the column's kind, unless the column
// names its own message.
QString defaultRefusal(const GridColumn& column);

// The row the user is typing into: its unwritten values by column, whether
// it is a new row (the line below the stored rows), whether the user stored
// a cell of it yet, and the column where typing a new row began.
struct TypedRow {
    int row = -1;
    bool adding = false;
    bool touched = false;
    int startCol = -1;
    std::map<int, QVariant> values;

    // Unwritten edits wait in the row.
    bool changed() const { return row >= 0 && !values.empty(); }
};

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent);

    // What the cells show: the data control's rows through these columns.
    void setSource(DataControl* source) { m_source = source; }
    DataControl* source() const { return m_source; }
    void setColumns(std::vector<GridColumn> columns) { m_columns = std::move(columns); }
    const std::vector<GridColumn>& columns() const { return m_columns; }
    // Which lines the user may type into: the new-row line, the stored rows.
    bool allowAddNew = false;
    bool allowUpdate = false;
    // Whether the user may type into a cell (hidden and read-only columns never).
    bool canType(int row, int col) const;

    // The row being typed: the model answers its cells from it.
    TypedRow typed;
    void forgetTyped() { typed = TypedRow{}; }

    // The data rows the view knows, the row being added (not written yet)
    // and the new-row line below them.
    int rows = 0;
    bool pendingLine = false;
    bool newLine = false;

    int newLineRow() const { return rows + (pendingLine ? 1 : 0); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    QVariant cellValue(int row, int col) const;
    GridColumn::Kind kind(int col) const;
    bool isSecret(int col) const { return kind(col) == GridColumn::Kind::Secret; }
    // What an editor opens with: the shown text, but nothing for a secret.
    QString editText(int col, const QVariant& v) const;
    QString shownText(int col, const QVariant& v) const;

    bool wantsNewLine() const;
    void resetAll();
    // Rows the data control read or added since the view last looked.
    void sync();
    void syncNewLine();
    // The new-row line the user began typing into becomes the row being
    // added, and a new-row line opens below it.
    void openPendingLine();
    // The row being added was abandoned: its line is the new-row line again.
    void dropPendingLine();
    void dropRow(int row);
    void rowUpdated(int row);

private:
    QPointer<DataControl> m_source;
    std::vector<GridColumn> m_columns;
};

// Every cursor move passes `beforeMove`, which may change the target or
// refuse the move.
class GridSelectionModel : public QItemSelectionModel {
public:
    using BeforeMove = std::function<bool(QModelIndex&)>;
    GridSelectionModel(QAbstractItemModel* model, QObject* parent, BeforeMove beforeMove);
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;

private:
    BeforeMove m_beforeMove;
};

// The cell editor: one line, a password column's typing hidden; the grid
// learns of each editor made through `editorMade`.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(const GridModel* model, QObject* parent, std::function<void(QWidget*)> editorMade);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The grid stores typed values itself, with its events.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    const GridModel* m_model;
    std::function<void(QWidget*)> m_editorMade;
};

} // namespace orv::ui
