#pragma once

#include "registers/parties/PartiesWindow.h"

namespace orv {

// The holders register: the holders named on processes. It shows whether a
// holder is also a client but never gives or takes the client role.
class frmTitulares : public PartyWindow {
    Q_OBJECT
public:
    explicit frmTitulares(Globals& globals);

    ui::TextBox* IsCli = nullptr;

    bool Incluir_Click() override;
    bool AlterarDados_Click() override;

protected:
    void onLoad() override;
    void clearRoleBoxes() override;
    void showRoleBoxes(const parties::PartyRow& row) override;
    QWidget* focusAfterSelection() const override;
};

} // namespace orv
