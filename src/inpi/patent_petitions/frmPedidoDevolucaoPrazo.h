#pragma once

// The request for the return of a time limit in a patent matter: requests
// kept one per process number (the design window's requests share the
// table and never show here), printed through the forms database.

#include "inpi/request_forms/RequestWindow.h"

namespace orv {

class frmPedidoDevoluçãoPrazo : public inpi::RequestWindow {
public:
    explicit frmPedidoDevoluçãoPrazo(Globals& globals);

    ui::TextBox* NumProcesso = nullptr;
    ui::DateBox* DataDepósito = nullptr;
    ui::TextBox* Nome = nullptr;
    ui::DataCombo* País = nullptr;
    ui::MultiLineTextBox* Especific = nullptr;
    ui::TextBox* NumRPI = nullptr;
    ui::DateBox* DataRPI = nullptr;
    ui::MultiLineTextBox* Justificativa = nullptr;
    ui::CheckBox* CompAnexo = nullptr;
    ui::TextBox* Lugar = nullptr;
    ui::DateBox* DataLocal = nullptr;
    ui::ControlArray<ui::OptionButton> Ref{QStringLiteral("Ref")};

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    bool extraSaveChecks() override;

private:
    ui::OptionGroup m_ref;
};

} // namespace orv
