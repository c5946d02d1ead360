#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Form.h"
#include "registers/processes/PatentRecord.h"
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

// The register of the office's patent processes: one process at a time,
// picked by nature and number in the selector, edited on four tabs (general
// data, texts, classifications, annuities). Opened from the registers menu,
// or by another window on a given process (the opener puts the process key
// into `Patente` and its origin code into `OrigemForm`); closing shows the
// window of the origin again.
class frmPatentes : public ui::Form, public ChildGridOwner {
    Q_OBJECT
public:
    explicit frmPatentes(Globals& globals);

    ui::DataControl NatPatentes{QStringLiteral("NatPatentes")};
    ui::DataControl Patentes{QStringLiteral("Patentes")};
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    ui::DataControl Titulares{QStringLiteral("Titulares")};
    ui::DataControl Escritórios{QStringLiteral("Escritórios")};
    ui::DataControl Pastas{QStringLiteral("Pastas")};

    QLabel* PatenteLabel = nullptr;
    ui::TabControl* SSTab1 = nullptr;
    ui::DataCombo* Natureza = nullptr;
    ui::DataCombo* Selec_Patente = nullptr;
    ui::TextBox* Patente = nullptr;
    ui::DataCombo* Cliente = nullptr;
    ui::DataCombo* Titular = nullptr;
    ui::DataCombo* Escritório = nullptr;
    ui::DataCombo* SelPasta = nullptr;
    QComboBox* Tipo_Patente = nullptr;
    QComboBox* PCT = nullptr;
    ui::CheckBox* Terceiro = nullptr;
    ui::CheckBox* Patente_Desativa = nullptr;
    ui::CheckBox* Exterior = nullptr;
    ui::CheckBox* Marca_Exame = nullptr;
    ui::CheckBox* AgendaInicio = nullptr;
    ui::ControlArray<ui::DateBox> DataProc{QStringLiteral("DataProc")};
    ui::TextBox* Número_RPI = nullptr;
    ui::DateBox* Data_RPI = nullptr;
    ui::TextBox* Despacho_RPI = nullptr;
    ui::TextBox* Situação = nullptr;
    ui::TextBox* Providência = nullptr;
    ui::DateBox* Data_Providência = nullptr;
    QLabel* LabNum = nullptr;
    QLabel* LabNum1 = nullptr;
    QLabel* LabData = nullptr;
    QLabel* LabData1 = nullptr;
    ui::TextBox* NumPCT = nullptr;
    ui::TextBox* NumWO = nullptr;
    ui::DateBox* Data_Depósito_PCT = nullptr;
    ui::DateBox* Data_Publicação_PCT = nullptr;
    ui::TextBox* DescPag = nullptr;
    ui::TextBox* DatPag = nullptr;
    ui::RepeatButton* PrevProc = nullptr;
    ui::RepeatButton* NextProc = nullptr;
    ui::TextBox* OrigemForm = nullptr;
    ui::DateBox* Data_Vig_Calc = nullptr;
    ui::DateBox* Data_Exame_Calc = nullptr;

    QPlainTextEdit* Título = nullptr;
    QPlainTextEdit* Resumo = nullptr;
    QPlainTextEdit* Inventores = nullptr;
    QPlainTextEdit* ClassNacional = nullptr;
    QPlainTextEdit* Observações = nullptr;
    ui::TextBox* Reivindicações = nullptr;

    ui::TextBox* Patente1 = nullptr;
    ProcessChildGrids* grids = nullptr;

    // The annuity grid: annuity i + 3 in row i.
    ui::ControlArray<ui::TextBox> di{QStringLiteral("di")};
    ui::ControlArray<ui::TextBox> psm{QStringLiteral("psm")};
    ui::ControlArray<ui::TextBox> pcm{QStringLiteral("pcm")};
    ui::ControlArray<ui::DateBox> dtpg{QStringLiteral("dtpg")};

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
    void buildAnnuityTab(QWidget* page);
    void wireEvents();
    void wireDates();
    void natureChosen();
    void narrowSelector(const QString& nature);
    void step(bool forward);
    void showPatent(const processes::LoadedPatent& patent);
    void showPct(bool shown);
    void CalculaAnuidades();
    void LimpaAnuidades();
    void showAnnuities(const QString& nature, const QDate& base);
    QDate baseDate() const;
    void recomputeValidity();
    void recomputeExam();
    void originalPatentLookup();
    void numberLeft();
    processes::PatentFields boxes() const;
    processes::PatentBoxes checkedBoxes() const;
    processes::PatentAgenda agendaOf(const processes::PatentFields& f, bool foreignAnnuitiesDated) const;
    bool askForeignAnnuities(const processes::PatentFields& f) const;
    void offerComputedDates(const QString& title);
    bool refuse(const processes::Refusal& refusal, const QString& title);
    void showFailure(const QString& message, const QString& title);
    // Runs a check or a write over the row as read: false when the engine
    // failed, or when the row changed or vanished (the user told and the
    // process shown again as it now is).
    bool overLoadedRow(const QString& title, const std::function<bool()>& action);
    void reloadShown();
    void openListsAndStart();

    Globals& G;
    std::optional<processes::LoadedPatent> m_loaded;
    bool m_startDue = true;
    bool m_settingOrigin = false;
};

} // namespace orv
