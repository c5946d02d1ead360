#pragma once

// What the small register windows share: the frame of a grid window, a
// checked cell's verdict applied to the grid, and the grid made read-only
// for a user without the edit right.

#include "platform/ui/FormLook.h"
#include "registers/parties/AuxiliaryRegisters.h"

#include <QString>

class QVBoxLayout;
class QWidget;

namespace orv {

class Globals;

namespace ui {
class DataControl;
class DataGrid;
class PictureButton;
} // namespace ui

// A fixed dialog titled `title` with the shared look: `heading` at the top
// left, the office name in the label "Escritório" at the top right.
ui::FormFrame frameWindow(QWidget* window, const QString& title, const QString& heading, const Globals& globals);
// The same for the grid registers, titled as they are; returns the layout of
// the inner panel.
QVBoxLayout* frameGridWindow(QWidget* window, const QString& heading, const Globals& globals);
ui::PictureButton* exitButton(QWidget* parent);

// A refused cell: its message (critical icon) and the edit cancelled. An
// accepted one: the value the check gave, when it differs from what was typed.
void applyVerdict(ui::DataGrid* grid, int col, const CellVerdict& verdict, bool& cancel);

// The grid lets the user add, change and delete rows only with the edit
// right; without it the grid only shows them, and no message is given.
void allowGridEdits(ui::DataGrid* grid, const Globals& globals, bool add = true, bool update = true,
                    bool remove = true);

// Binds `grid` to `control` over the back-end with `source` and reads it;
// a failure is told to the user ("Não foi possível ler <what>").
void openGridSource(ui::DataControl& control, ui::DataGrid* grid, const Globals& globals, const QString& source,
                    const QString& what);

// Shows the loaded window `formName` again (the menu a register returns to).
void showFormAgain(const QString& formName);

} // namespace orv
