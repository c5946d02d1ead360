#pragma once

// The petition recording, for a design application or registration, a
// transfer to a new holder or a change of the holder's name or seat: one
// petition per process number, kept with the patent ones in a shared table,
// the process and both parties picked from the registers.

#include "inpi/request_forms/RequestWindow.h"

namespace orv::inpi {
class RequestBuilder;
}

namespace orv {

class frmPetiçãoTransfDesenho2010 : public inpi::RequestWindow {
public:
    explicit frmPetiçãoTransfDesenho2010(Globals& globals);

    // Fills the reference, the title and (when the design has a holder) the
    // interested party from the design chosen in `Processo`.
    void BuscaProcessoDesenho();

    ui::DataControl Patentes;
    ui::DataCombo* Processo = nullptr;
    ui::TextBox* NumProcesso = nullptr;
    ui::DateBox* DataDepósito = nullptr;
    ui::ControlArray<ui::OptionButton> Ref{QStringLiteral("Ref")};
    ui::ControlArray<ui::DataCombo> SelecTitular{QStringLiteral("Selec_Titular")};
    ui::TextBox* NomeCedente = nullptr;
    ui::DataCombo* PaísCedente = nullptr;
    ui::ControlArray<ui::OptionButton> Requer{QStringLiteral("Requer")};
    ui::CheckBox* AnexoTítulo = nullptr;
    ui::TextBox* I6Outros = nullptr;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    bool extraSaveChecks() override;
    QStringList fieldsNotWritten() const override;
    void requestShown(const db::RowImage& row) override;

private:
    void buildGeneralPage(inpi::RequestBuilder& make, QWidget* page);
    void buildDocumentsPage(inpi::RequestBuilder& make, QWidget* page);

    ui::OptionGroup m_ref;
    ui::OptionGroup m_requer;
};

} // namespace orv
