#pragma once

// The searches of the issue read by applicant, attorney or holder: one
// design, one window per party (frmPesqRevDepositante, frmPesqRevProcurador,
// frmPesqRevTitular).

#include "gazette/GazetteLists.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DataGrid;
class MultiLineTextBox;
} // namespace ui

// What tells the three windows apart.
struct PartySearchSpec {
    gazette::Party party;
    QString formName;
    QString heading;
    QString nameLabel;  // "Depositante :"
    QString selector;   // "Selec_Depositante"
    QString nameSource; // the data control of the name list
    QString previous, next, previousHint, nextHint;
    QString report;
    QString titleStart; // "Despachos do Depositante '"
};

class PartySearchWindow : public ui::Form {
    Q_OBJECT
public:
    PartySearchWindow(Globals& globals, const PartySearchSpec& spec, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label12 = nullptr;
    ui::TextBox* NumRevista = nullptr;
    ui::DataCombo* Selec = nullptr; // Selec_Depositante, ...
    ui::RepeatButton* Prev = nullptr;
    ui::RepeatButton* Next = nullptr;
    ui::DataGrid* GridPatRevista = nullptr;
    ui::MultiLineTextBox* TextoRevista = nullptr;
    ui::PictureButton* VisImp = nullptr;
    ui::DataControl Names; // DepositantesRevista, ...
    ui::DataControl PatRevista;

    void selection();
    void step(bool forward);
    void VisImp_Click();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void showCurrentText();

    Globals& G;
    PartySearchSpec m_spec;
};

} // namespace orv
