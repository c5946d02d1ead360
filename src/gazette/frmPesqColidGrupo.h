/*
 * Declares the keyword group collision browser: its controls, its two data controls, and the
 * handlers that the constructor connects.
 */
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DataGrid;
} // namespace ui

// The collisions by keyword group of the last search, one group at a time.
class frmPesqColidGrupo : public ui::Form {
    Q_OBJECT
public:
    explicit frmPesqColidGrupo(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label12 = nullptr;
    ui::TextBox* NumRevista = nullptr;
    ui::DataCombo* Grupo = nullptr;
    ui::RepeatButton* PrevProc = nullptr;
    ui::RepeatButton* NextProc = nullptr;
    ui::DataGrid* GridDadosProcColid = nullptr;
    ui::TextBox* TotColidGrupo = nullptr;
    ui::TextBox* TotColid = nullptr;
    // Feeds the Grupo combo with group names, each bound to its group number.
    ui::DataControl GrupoColid;
    // Holds the ColidenciasGrupos rows of the chosen group for the grid.
    ui::DataControl DadosProcColid;

    void selection();
    void step(bool forward);
    void showItemText();

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    Globals& G;
};

} // namespace orv
