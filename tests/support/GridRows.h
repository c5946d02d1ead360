#pragma once

// Typing whole rows into a grid's new-row line as the user does: from its
// first typed column, cells separated by Tab, the row ended by Enter, by Down or by a click on the
// line below it.

#include "platform/ui/DataGrid.h"
#include "support/Typing.h"

#include <QStringList>
#include <QTest>

namespace orv::test {

enum class RowEnd { Enter, Down, ClickBelow };

inline const char* rowEndName(RowEnd end)
{
    switch (end) {
    case RowEnd::Enter:
        return "Enter";
    case RowEnd::Down:
        return "Down";
    case RowEnd::ClickBelow:
        return "click below";
    }
    return "";
}

inline void endGridRow(ui::DataGrid* grid, RowEnd end)
{
    switch (end) {
    case RowEnd::Enter:
        pressKey(Qt::Key_Return);
        break;
    case RowEnd::Down:
        pressKey(Qt::Key_Down);
        break;
    case RowEnd::ClickBelow: {
        const QModelIndex below = grid->model()->index(grid->row() + 1, grid->col());
        if (below.isValid()) {
            grid->scrollTo(below);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(below).center());
        }
        QApplication::processEvents();
        break;
    }
    }
}

// Types `cells` from column `firstCol` of the current row on, Tab between
// them, and ends the row.
inline void typeGridRow(ui::DataGrid* grid, const QStringList& cells, RowEnd end, int firstCol = 0)
{
    if (grid->col() != firstCol)
        grid->setCurrentCell(grid->row(), firstCol);
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            pressKey(Qt::Key_Tab);
        typeText(cells[i]);
    }
    endGridRow(grid, end);
}

} // namespace orv::test
