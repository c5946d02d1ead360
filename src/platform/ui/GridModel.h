#pragma once

// Inside the bound grid: what its cells show and hold (the model over the
// data control, with the row being added and the new-row line), the
// selection model through which every cursor move passes, and the cell
// editor. Used by DataGrid's own files only.

#include "platform/ui/DataGrid.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include <optional>

namespace orv::ui {

// The value a cell's text stands for in the database; nullopt when the text
// is not of the column's kind. An empty text is null.
std::optional<QVariant> cellValueOf(const GridColumn& column, const QString& text);
// What refuses a text that is not of the column's kind, unless the column
// names its own message.
QString defaultRefusal(const GridColumn& column);

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DataGrid* grid);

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
    DataGrid* m_grid;
};

class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(QAbstractItemModel* model, DataGrid* grid);
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;

private:
    DataGrid* m_grid;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The grid stores typed values itself, with its events.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    DataGrid* m_grid;
};

} // namespace orv::ui
