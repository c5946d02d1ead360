#pragma once

// The request for the return of a time limit in a patent matter: requests
// kept one per process number (the design window's requests share the
// table and never show here), printed through the forms database.

#include "inpi/patent_petitions/PetitionWindow.h"

namespace orv {

class frmPedidoDevoluçãoPrazo : public inpi::PetitionWindow {
public:
    explicit frmPedidoDevoluçãoPrazo(Globals& globals);

    ui::MultiLineTextBox* Especific = nullptr;
    ui::TextBox* NumRPI = nullptr;
    ui::DateBox* DataRPI = nullptr;
    ui::MultiLineTextBox* Justificativa = nullptr;
    ui::CheckBox* CompAnexo = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    bool extraSaveChecks() override;
    void completeValues(QVariantMap& values) const override;

private:
    ui::OptionGroup m_ref;
};

} // namespace orv
