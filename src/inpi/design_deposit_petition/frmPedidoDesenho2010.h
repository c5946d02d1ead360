/*
 * Declares the design registration request window, a RequestWindow subclass. Its public members
 * hold the controls buildPages creates and other code reaches. Its private option groups and
 * priority block are filled by buildPages and toggled by showPriorityBlock.
 */
#pragma once

// The design registration request, INPI form of 2010: requests numbered by
// the save and found again by applicant and title.

#include "inpi/request_forms/RequestWindow.h"

#include <vector>

namespace orv {

class frmPedidoDesenho2010 : public inpi::RequestWindow {
    Q_OBJECT
public:
    explicit frmPedidoDesenho2010(Globals& globals);

    ui::DataCombo* PaísAutor = nullptr;
    ui::CheckBox* Prioridade = nullptr;
    ui::ControlArray<ui::DataCombo> Country{QStringLiteral("Country")};
    ui::ControlArray<ui::DateBox> DataDep{QStringLiteral("DataDep")};
    ui::ControlArray<ui::OptionButton> Sigilo{QStringLiteral("Sigilo")};
    ui::ControlArray<ui::OptionButton> PessoaFísica{QStringLiteral("PessoaFísica")};
    ui::TextBox* OutrosDocs = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    void onActivate() override;
    QStringList fieldsNotWritten() const override;
    void beforeClear() override;
    void requestShown(const db::RowImage& row) override;

private:
    void showPriorityBlock();

    ui::OptionGroup m_sigilo;
    ui::OptionGroup m_pessoa;
    std::vector<QWidget*> m_priorityBlock;
    // Stays -1 until beforeClear first records the selected applicant kind.
    int m_pessoaBeforeClear = -1;
};

} // namespace orv
