#pragma once

// The petition recording, for a patent or a design registration, a transfer
// to a new holder or a change of the holder's name or seat: petitions kept
// one per process number (the design window's petitions share the table and
// never show here), printed through the forms database.

#include "inpi/patent_petitions/PetitionWindow.h"

class QGroupBox;

namespace orv::inpi {
class RequestBuilder;
}

namespace orv {

class frmPedidoPetiçãoTransferência : public inpi::PetitionWindow {
public:
    explicit frmPedidoPetiçãoTransferência(Globals& globals);

    // Fills the reference, the title and the interested party from the
    // process chosen in `Processo`; a number that is no patent process
    // changes nothing.
    void BuscaProcesso();
    // Fills party block `block` (0 interested party, 1 assignor) from the
    // holder chosen in its picker.
    void BuscaTitular(int block);

    ui::DataControl Patentes;
    ui::DataCombo* Processo = nullptr;
    ui::TextBox* I6Outros = nullptr;
    ui::ControlArray<ui::DataCombo> SelecTitular{QStringLiteral("Selec_Titular")};
    ui::ControlArray<ui::TextBox> Nome{QStringLiteral("Nome")};
    ui::ControlArray<ui::DataCombo> País{QStringLiteral("País")};
    ui::ControlArray<ui::OptionButton> Natureza{QStringLiteral("Natureza")};
    ui::ControlArray<ui::OptionButton> Requer{QStringLiteral("Requer")};

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    bool extraSaveChecks() override;
    QStringList fieldsNotWritten() const override;
    void requestShown(const db::RowImage& row) override;

private:
    QGroupBox* partyFrame(inpi::RequestBuilder& make, QWidget* page, int block);

    ui::OptionGroup m_ref;
    ui::OptionGroup m_natureza;
    ui::OptionGroup m_requer;
};

} // namespace orv
