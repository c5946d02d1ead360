#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DataGrid;
} // namespace ui

// The collisions by classification of the last search, one office process
// at a time; opens the office's process in its register.
class frmPesqColid : public ui::Form {
    Q_OBJECT
public:
    explicit frmPesqColid(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label12 = nullptr;
    ui::TextBox* NumRevista = nullptr;
    ui::DataCombo* ProcOrig = nullptr;
    ui::RepeatButton* PrevProc = nullptr;
    ui::RepeatButton* NextProc = nullptr;
    QPushButton* VerOrig = nullptr;
    ui::DataGrid* GridDadosProcColid = nullptr;
    ui::TextBox* TotProcsColid = nullptr;
    ui::TextBox* TotColid = nullptr;
    ui::DataControl ProcsOrigColid;
    ui::DataControl DadosProcColid;

    void selection();
    void step(bool forward);
    void showItemText();
    void VerOrig_Click();

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    // The register of the selected process when it is there; empty when the
    // process is unknown or its register is not built.
    QString registerOfSelected(bool& isPatent);

    Globals& G;
};

} // namespace orv
