#pragma once

// The petition on a design process, INPI form of 2013: one petition per
// process number, the process chosen from the design register.

#include "inpi/request_forms/RequestWindow.h"

namespace orv::inpi {
class RequestBuilder;
}

namespace orv {

class frmPedidoPetiçãoDesenho2010 : public inpi::RequestWindow {
public:
    explicit frmPedidoPetiçãoDesenho2010(Globals& globals);

    // Fills the reference, the holder and the title from the process the
    // picker names.
    void BuscaProcessoDesenho();

    ui::DataControl Desenhos;
    ui::DataCombo* Processo = nullptr;
    ui::TextBox* NumProcesso = nullptr;
    ui::DateBox* DataDepósito = nullptr;
    ui::ControlArray<ui::OptionButton> Ref{QStringLiteral("Ref")};
    ui::TextBox* I517Prorrog = nullptr;
    ui::TextBox* I518Outros = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    bool extraSaveChecks() override;

private:
    void buildDocuments(inpi::RequestBuilder& make, QWidget* page);
    QWidget* gazetteLine(inpi::RequestBuilder& make, QWidget* parent, const QString& numberName,
                         const QString& dateName);

    ui::OptionGroup m_ref;
};

} // namespace orv
