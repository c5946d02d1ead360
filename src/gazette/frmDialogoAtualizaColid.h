/*
 * Declares the collision-search dialog: the public widgets the constructor builds,
 * SimButton_Click, which runs the search, onQueryUnload, which refuses to close while m_running is
 * set, and showProgress, the one place where the counters, bar and percentage are written
 * together.
 */
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

namespace ui {
class ProgressBar;
} // namespace ui

// The collision search of the issue read, on "SIM"; the counters follow the
// items checked.
class frmDialogoAtualizaColid : public ui::Form {
    Q_OBJECT
public:
    explicit frmDialogoAtualizaColid(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* D = nullptr;
    QPushButton* SimButton = nullptr;
    QPushButton* Cancelar = nullptr;
    ui::CheckBox* DespPub = nullptr;
    ui::ProgressBar* ProgressBar1 = nullptr;
    ui::TextBox* Percent = nullptr;
    ui::TextBox* RegistrosProcessados = nullptr;
    ui::TextBox* ColidenciasEncontradas = nullptr;
    ui::TextBox* ColidGrupo = nullptr;

    void SimButton_Click();

protected:
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    void showProgress(int ordemProc, int items, int classRows, int groupRows);

    Globals& G;
    // Set and cleared around the search in SimButton_Click; read only by onQueryUnload.
    bool m_running = false;
};

} // namespace orv
