#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LoadedRow.h"
#include "registers/processes/DesignRecord.h"
#include "registers/processes/ProcessRegisterWindow.h"

#include <QDate>

#include <optional>

class QComboBox;
class QLabel;

namespace orv {

namespace ui {
class DataCombo;
}

// The register of the office's industrial-design processes: one process at a
// time, picked by nature and number in the selector, edited on four tabs.
// Opened from the registers menu, or by another window on a given process
// (the opener puts the process key into `Desenho` and its origin code into
// `OrigemForm`); closing shows the window of the origin again.
class frmDesenhoInd : public ProcessRegisterWindow {
    Q_OBJECT
public:
    explicit frmDesenhoInd(Globals& globals);

    ui::DataControl Desenhos{QStringLiteral("Desenhos")};

    QLabel* DesenhoLabel = nullptr;
    ui::DataCombo* Selec_Desenho = nullptr;
    ui::TextBox* Desenho = nullptr;
    QComboBox* Tipo_Desenho = nullptr;
    ui::CheckBox* Desenho_Desativo = nullptr;
    ui::DateBox* Data_Vig_Calc = nullptr;
    ui::DateBox* Data_Prorrog_Calc = nullptr;

    ui::TextBox* Título = nullptr;
    ui::TextBox* Inventores = nullptr;
    ui::TextBox* ClassNacional = nullptr;

    ui::TextBox* Desenho1 = nullptr;

    ui::ControlArray<ui::TextBox> diq{QStringLiteral("diq")};
    ui::ControlArray<ui::TextBox> psmq{QStringLiteral("psmq")};
    ui::ControlArray<ui::TextBox> pcmq{QStringLiteral("pcmq")};
    ui::ControlArray<ui::DateBox> dtpgq{QStringLiteral("dtpgq")};
    ui::ControlArray<ui::TextBox> dip{QStringLiteral("dip")};
    ui::ControlArray<ui::TextBox> psmp{QStringLiteral("psmp")};
    ui::ControlArray<ui::TextBox> pcmp{QStringLiteral("pcmp")};
    ui::ControlArray<ui::DateBox> dtpgp{QStringLiteral("dtpgp")};


    bool Incluir_Click() override;
    bool AlterarDados_Click() override;
    void Excluir_Click() override;

protected:
    void clearRecord() override;
    void startNew() override;
    void openOnKey() override;
    bool showsSelected() const override;
    std::optional<QString> loadAndShow(const QString& nature, const QString& number) override;
    processes::FeeBasis shownFeeBasis() const override;
    QString neighbour(const QString& nature, const QString& number, bool forward) override;

private:
    void buildGeneralTab(QWidget* page);
    void buildTextsTab(QWidget* page);
    void buildFeesTab(QWidget* page);
    void wireEvents();
    void showDesign(const processes::LoadedDesign& design);
    void CalculaQuinquenios();
    void LimpaQuinquenios();
    void recomputeFromFiling();
    processes::DesignFields boxes() const;
    processes::DesignBoxes checkedBoxes() const;
    // The validity and extension questions: at most one is asked.
    void offerComputedDates(const QString& title);

    std::optional<processes::LoadedDesign> m_loaded;
    // The filing the fee grid counts from; none while it is empty.
    QDate m_feeBase;
};

} // namespace orv
