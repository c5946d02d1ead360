#pragma once

// Typing whole rows into a grid's new-row line as the user does: from its
// first typed column, cells separated by Tab, and leaving the row by one of
// the ways a user leaves it, with real keys and real clicks at real places.

#include "platform/ui/DataGrid.h"
#include "support/Typing.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace orv::test {

enum class RowEnd {
    Enter,             // Enter, again at each column left, until the row's last
    Down,              // the Down key
    TabPastLast,       // Tab on the row's last column
    ClickOtherRow,     // a click on the grid's first row
    ClickBelow,        // a click on the line below the row: the new-row line
    ClickEmptySpace,   // a click on the grid's empty space below its last line
    ClickOtherControl, // a click on another control of the window
    CloseWindow,       // the window closed
};

inline const char* rowEndName(RowEnd end)
{
    switch (end) {
    case RowEnd::Enter:
        return "Enter";
    case RowEnd::Down:
        return "Down";
    case RowEnd::TabPastLast:
        return "Tab past the last column";
    case RowEnd::ClickOtherRow:
        return "click on another row";
    case RowEnd::ClickBelow:
        return "click below";
    case RowEnd::ClickEmptySpace:
        return "click on the empty space below the rows";
    case RowEnd::ClickOtherControl:
        return "click on another control";
    case RowEnd::CloseWindow:
        return "window closed";
    }
    return "";
}

// Whether the focus is in the grid or in its cell's editor.
inline bool focusIn(const ui::DataGrid* grid)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid || grid->isAncestorOf(focus));
}

// A point of the grid's viewport below its last line, where no cell is.
inline QPoint emptySpaceOf(ui::DataGrid* grid)
{
    const int last = grid->model()->rowCount() - 1;
    grid->scrollTo(grid->model()->index(last, 0));
    const QRect line = grid->visualRect(grid->model()->index(last, std::max(0, grid->col())));
    return {line.center().x(), (line.bottom() + grid->viewport()->height()) / 2};
}

inline void clickAt(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// Leaves the current row the way `end` says; `other` is another control of
// the grid's window, for the click on it.
inline void endGridRow(ui::DataGrid* grid, RowEnd end, QWidget* other = nullptr)
{
    switch (end) {
    case RowEnd::Enter: {
        const int r = grid->row();
        for (int i = 0; i <= grid->columnCountShown(); ++i) {
            const int c = grid->col();
            pressKey(Qt::Key_Return);
            if (grid->row() != r || grid->col() == c)
                break;
        }
        break;
    }
    case RowEnd::Down:
        pressKey(Qt::Key_Down);
        break;
    case RowEnd::TabPastLast: {
        int last = grid->columnCountShown() - 1;
        while (last > 0 && grid->isColumnHidden(last))
            --last;
        const int r = grid->row();
        while (grid->row() == r && grid->col() < last) {
            const int c = grid->col();
            pressKey(Qt::Key_Tab);
            if (grid->col() == c)
                break;
        }
        if (grid->row() == r)
            pressKey(Qt::Key_Tab);
        break;
    }
    case RowEnd::ClickOtherRow:
    case RowEnd::ClickBelow: {
        const int target = end == RowEnd::ClickOtherRow ? 0 : grid->row() + 1;
        const QModelIndex at = grid->model()->index(target, std::max(0, grid->col()));
        if (at.isValid()) {
            grid->scrollTo(at);
            clickAt(grid->viewport(), grid->visualRect(at).center());
        }
        break;
    }
    case RowEnd::ClickEmptySpace:
        clickAt(grid->viewport(), emptySpaceOf(grid));
        break;
    case RowEnd::ClickOtherControl:
        if (other)
            clickAt(other, other->rect().center());
        break;
    case RowEnd::CloseWindow:
        grid->window()->close();
        QApplication::processEvents();
        break;
    }
}

// Types `cells` from column `firstCol` of the current row on, Tab between
// them, and leaves the row.
inline void typeGridRow(ui::DataGrid* grid, const QStringList& cells, RowEnd end, int firstCol = 0,
                        QWidget* other = nullptr)
{
    if (grid->col() != firstCol)
        grid->setCurrentCell(grid->row(), firstCol);
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            pressKey(Qt::Key_Tab);
        typeText(cells[i]);
    }
    endGridRow(grid, end, other);
}

} // namespace orv::test
