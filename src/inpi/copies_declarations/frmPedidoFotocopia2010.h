#pragma once

// The patent photocopy request on the INPI form of 2010: photocopies of a
// process (section 2), a copy of a process on media (section 3), or both.
// A request is kept under one number: the photocopy reference's when it is
// ticked, else the media copy's; the design window keeps its own rows of the
// same table.

#include "inpi/copies_declarations/InterestedPartyWindow.h"

class QGroupBox;

namespace orv {

class frmPedidoFotocópia2010 : public InterestedPartyWindow {
public:
    explicit frmPedidoFotocópia2010(Globals& globals);

    ui::CheckBox* Ref1 = nullptr;
    ui::CheckBox* Ref2 = nullptr;
    ui::TextBox* NumProcesso1 = nullptr;
    ui::TextBox* NumProcesso2 = nullptr;
    ui::DateBox* DataDepósito1 = nullptr;
    ui::DateBox* DataDepósito2 = nullptr;
    QGroupBox* FrameRef1 = nullptr;
    ui::MultiLineTextBox* Especific = nullptr;
    ui::ControlArray<ui::OptionButton> TipoFls{QStringLiteral("TipoFls")};

    // The number the request on screen is kept under.
    QString keyText() const;

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;
    bool extraSaveChecks() override;
    void completeValues(QVariantMap& values) const override;
    QString identityText(int index) const override;
    bool showsRow(const db::RowImage& row) const override;

private:
    bool referenceIsValid(ui::TextBox* number);
    void Ref1_Click();
    void Ref2_Click();

    ui::OptionGroup m_tipoFls;
};

} // namespace orv
