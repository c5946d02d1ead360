#pragma once

// When the user leaves a grid's row, and where Enter goes in it: the rule
// every grid follows, kept apart from the widget so that it reads (and is
// tested) as one piece.
//
// A row being typed, or an edited row, is written (its checks first)
// whenever the user leaves it, by any way: Enter at its last column, Down,
// Tab past its last column, a click on another row, on the new-row line or
// on the empty space below the rows, a click on another control of the
// window, the window closed. A refused row keeps the cursor and the focus,
// with its message. Only Esc abandons it, and Esc is no leaving.
//
// In a row, Enter goes on to the next column the user types into (hidden
// and read-only ones skipped) and writes the row at its last one; the same
// in every row of every grid, whatever the cells already hold.

#include <vector>

namespace orv::ui {

// Where the cursor or the focus goes from a cell of the current row.
struct RowDestination {
    enum Kind {
        Cell,         // a cell of the grid: the same row, another row, the new-row line
        BelowRows,    // the grid's empty space below its last line
        RowEnd,       // Enter at the row's last column
        OtherControl, // another control of the same window
        Elsewhere,    // a message box, a popup, another window: the row waits
        WindowClosed,
    };
    Kind kind = Cell;
    int row = -1; // for Cell
};

// Whether going to `to` from a cell of row `row` leaves that row.
bool leavesRow(int row, const RowDestination& to);

// Where Enter goes from column `from` of a row whose columns the user can
// type into as `typable` says: the next such column, or -1 where none is
// left, and the row is to be written.
int enterTarget(const std::vector<bool>& typable, int from);

// The first column the user can type into; -1 when there is none.
int firstTypable(const std::vector<bool>& typable);

} // namespace orv::ui
