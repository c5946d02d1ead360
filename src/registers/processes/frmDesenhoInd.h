#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/LoadedRow.h"
#include "registers/processes/DesignRecord.h"
#include "registers/processes/ProcessChildGrids.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
}

// The register of the office's industrial-design processes: one process at a
// time, picked by nature and number in the selector, edited on four tabs.
// Opened from the registers menu, or by another window on a given process
// (the opener puts the process key into `Desenho` and its origin code into
// `OrigemForm`); closing shows the window of the origin again.
class frmDesenhoInd : public ui::Form, public ChildGridOwner {
    Q_OBJECT
public:
    explicit frmDesenhoInd(Globals& globals);

    ui::DataControl NatPatentes{QStringLiteral("NatPatentes")};
    ui::DataControl Desenhos{QStringLiteral("Desenhos")};
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    ui::DataControl Titulares{QStringLiteral("Titulares")};
    ui::DataControl Escritórios{QStringLiteral("Escritórios")};
    ui::DataControl Pastas{QStringLiteral("Pastas")};

    QLabel* DesenhoLabel = nullptr;
    ui::TabControl* SSTab1 = nullptr;
    ui::DataCombo* Natureza = nullptr;
    ui::DataCombo* Selec_Desenho = nullptr;
    ui::TextBox* Desenho = nullptr;
    ui::DataCombo* Cliente = nullptr;
    ui::DataCombo* Titular = nullptr;
    ui::DataCombo* Escritório = nullptr;
    ui::DataCombo* SelPasta = nullptr;
    QComboBox* Tipo_Desenho = nullptr;
    ui::CheckBox* Terceiro = nullptr;
    ui::CheckBox* Desenho_Desativo = nullptr;
    ui::CheckBox* AgendaInicio = nullptr;
    ui::ControlArray<ui::DateBox> DataProc{QStringLiteral("DataProc")};
    ui::TextBox* Número_RPI = nullptr;
    ui::DateBox* Data_RPI = nullptr;
    ui::TextBox* Despacho_RPI = nullptr;
    ui::TextBox* Situação = nullptr;
    ui::TextBox* Providência = nullptr;
    ui::DateBox* Data_Providência = nullptr;
    ui::TextBox* DescPag = nullptr;
    ui::TextBox* DatPag = nullptr;
    ui::RepeatButton* PrevProc = nullptr;
    ui::RepeatButton* NextProc = nullptr;
    ui::TextBox* OrigemForm = nullptr;
    ui::DateBox* Data_Vig_Calc = nullptr;
    ui::DateBox* Data_Prorrog_Calc = nullptr;

    ui::TextBox* Título = nullptr;
    QPlainTextEdit* Resumo = nullptr;
    ui::TextBox* Inventores = nullptr;
    ui::TextBox* ClassNacional = nullptr;
    QPlainTextEdit* Observações = nullptr;
    ui::TextBox* Reivindicações = nullptr;

    ui::TextBox* Desenho1 = nullptr;
    ProcessChildGrids* grids = nullptr;

    ui::ControlArray<ui::TextBox> diq{QStringLiteral("diq")};
    ui::ControlArray<ui::TextBox> psmq{QStringLiteral("psmq")};
    ui::ControlArray<ui::TextBox> pcmq{QStringLiteral("pcmq")};
    ui::ControlArray<ui::DateBox> dtpgq{QStringLiteral("dtpgq")};
    ui::ControlArray<ui::TextBox> dip{QStringLiteral("dip")};
    ui::ControlArray<ui::TextBox> psmp{QStringLiteral("psmp")};
    ui::ControlArray<ui::TextBox> pcmp{QStringLiteral("pcmp")};
    ui::ControlArray<ui::DateBox> dtpgp{QStringLiteral("dtpgp")};

    ui::PictureButton* Incluir = nullptr;
    ui::PictureButton* AlterarDados = nullptr;
    ui::PictureButton* Excluir = nullptr;
    ui::PictureButton* Limpar = nullptr;
    ui::PictureButton* Histórico = nullptr;
    ui::PictureButton* Sair = nullptr;

    void LimpaCampos();
    // Loads the process the selector names (its validation).
    void loadSelected();
    void Incluir_Click();
    void AlterarDados_Click();
    void Excluir_Click();
    void Limpar_Click();
    void Histórico_Click();

    QString processNature() const override;
    QString processNumber() const override;

protected:
    void onLoad() override;
    void onActivate() override;
    void onDeferredStart() override;
    void onUnload(bool& cancel) override;

private:
    void buildGeneralTab(QWidget* page);
    void buildTextsTab(QWidget* page);
    void buildClassificationTab(QWidget* page);
    void buildFeesTab(QWidget* page);
    void wireEvents();
    void wireDateBox(ui::DateBox* box, const QString& message, const QString& title = {});
    void natureChosen();
    void narrowSelector(const QString& nature);
    void step(db::Step direction);
    void showDesign(const processes::LoadedDesign& design);
    void CalculaQuinquenios();
    void LimpaQuinquenios();
    void recomputeFromFiling();
    processes::DesignFields boxes() const;
    // The validity and extension questions: at most one is asked.
    void offerComputedDates(const QString& title);
    bool refuse(const QString& message, QWidget* focus, const QString& title);
    void showFailure(const QString& message, const QString& title);
    // Runs a check or a write over the row as read: false when the engine
    // failed, or when the row changed or vanished (the user told and the
    // process shown again as it now is).
    bool overLoadedRow(const QString& title, const std::function<bool()>& action);
    void reloadShown();
    void openListsAndStart();

    Globals& G;
    std::optional<processes::LoadedDesign> m_loaded;
    bool m_startDue = true;
    bool m_settingOrigin = false;
};

} // namespace orv
