#pragma once

#include "registers/parties/PartiesWindow.h"

class QComboBox;

namespace orv {

// The clients register: clients and agents, which it may also make holders
// (or stop being holders).
class frmClientes : public PartyWindow {
    Q_OBJECT
public:
    explicit frmClientes(Globals& globals);

    QComboBox* Tipo_Cliente = nullptr;
    QComboBox* IsTit = nullptr;
    ui::TextBox* OrigemForm = nullptr; // "1" while a process register opened from the lists is shown
    ui::PictureButton* Repetir = nullptr;

    bool Incluir_Click() override;
    bool AlterarDados_Click() override;

protected:
    void onLoad() override;
    void onActivate() override;
    void onDeferredStart() override;
    void clearRoleBoxes() override;
    void showRoleBoxes(const parties::PartyRow& row) override;
    QWidget* focusAfterSelection() const override;
    void beforeOpeningProcess() override;

private:
    bool holderChosen() const;
    bool agentAsHolder(const QString& title);
};

} // namespace orv
