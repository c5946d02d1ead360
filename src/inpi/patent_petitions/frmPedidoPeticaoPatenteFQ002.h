#pragma once

// The general patent petition, INPI form FQ002: what an applicant or holder
// requests or presents on a patent application or a granted patent, among
// 35 items each with its sheets. Petitions are kept one per process number
// in a table of their own and printed through a data file.

#include "inpi/request_forms/RequestWindow.h"

class QGroupBox;

namespace orv::inpi {
class SheetBuilder;
}

namespace orv {

class frmPedidoPetiçãoPatenteFQ002 : public inpi::RequestWindow {
public:
    explicit frmPedidoPetiçãoPatenteFQ002(Globals& globals);

    // Fills the reference, the filing date, the interested party and the
    // title from the patent process chosen in `Processo`; a number that is
    // no patent process changes nothing, and a process without a holder
    // keeps the party as it is.
    void BuscaProcesso();

    ui::DataControl Patentes;
    ui::DataCombo* Processo = nullptr;
    ui::TextBox* NumProcesso = nullptr;
    ui::DateBox* DataDepósito = nullptr;
    ui::CheckBox* ListSeq = nullptr;
    ui::TextBox* I66NumRPI = nullptr;
    ui::DateBox* I66DataRPI = nullptr;
    ui::TextBox* I67NumRPI = nullptr;
    ui::DateBox* I67DataRPI = nullptr;
    ui::TextBox* I610Reivindica = nullptr;
    ui::TextBox* I613NumRPI = nullptr;
    ui::DateBox* I613DataRPI = nullptr;
    ui::MultiLineTextBox* I635Outros = nullptr;
    ui::TextBox* NumCDs = nullptr;
    ui::ControlArray<ui::OptionButton> Ref{QStringLiteral("Ref")};
    ui::ControlArray<ui::OptionButton> Natureza{QStringLiteral("Natureza")};

protected:
    void buildPages(const std::vector<QWidget*>& pages) override;
    void clearDefaults() override;
    void setUpAtLoad() override;

private:
    // Items `first` to `last` of "6. O que se Requer / Apresenta" on `page`,
    // in `columns` columns.
    QGroupBox* itemsFrame(inpi::SheetBuilder& sheets, QWidget* page, int first, int last, int columns);
    // What a change of item `n`'s mark does beyond showing its count box.
    void markChanged(int n);

    ui::OptionGroup m_ref;
    ui::OptionGroup m_natureza;
    // The boxes an item shows while marked, by item; filled as the items are laid.
    std::map<int, QWidget*> m_further;
};

} // namespace orv
