#pragma once

// The patent deposit request, INPI form FQ001: requests numbered by the
// save and found again by applicant and title.

#include "inpi/request_forms/RequestWindow.h"

namespace orv {

class frmPedPatenteFQ001 : public inpi::RequestWindow {
    Q_OBJECT
public:
    explicit frmPedPatenteFQ001(Globals& globals);

    ui::ControlArray<ui::DataCombo> Country{QStringLiteral("Country")};
    ui::ControlArray<ui::DateBox> DataDep{QStringLiteral("DataDep")};
    ui::ControlArray<ui::OptionButton> Natureza{QStringLiteral("Natureza")};
    ui::CheckBox* Interna = nullptr;
    ui::CheckBox* Unionista = nullptr;
    ui::TextBox* NumFig = nullptr;
    ui::TextBox* NumCDs = nullptr;
    ui::TextBox* OutrosDocs = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;

private:
    ui::OptionGroup m_natureza;
};

} // namespace orv
