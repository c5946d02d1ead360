#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DateBox.h"
#include "registers/processes/PatentRecord.h"
#include "registers/processes/ProcessRegisterWindow.h"

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace orv {

namespace ui {
class DataCombo;
}

// The register of the office's patent processes: one process at a time,
// picked by nature and number in the selector, edited on four tabs (general
// data, texts, classifications, annuities). Opened from the registers menu,
// or by another window on a given process (the opener puts the process key
// into `Patente` and its origin code into `OrigemForm`); closing shows the
// window of the origin again.
class frmPatentes : public ProcessRegisterWindow {
    Q_OBJECT
public:
    explicit frmPatentes(Globals& globals);

    ui::DataControl Patentes{QStringLiteral("Patentes")};

    QLabel* PatenteLabel = nullptr;
    ui::DataCombo* Selec_Patente = nullptr;
    ui::TextBox* Patente = nullptr;
    QComboBox* Tipo_Patente = nullptr;
    QComboBox* PCT = nullptr;
    ui::CheckBox* Patente_Desativa = nullptr;
    ui::CheckBox* Exterior = nullptr;
    ui::CheckBox* Marca_Exame = nullptr;
    QLabel* LabNum = nullptr;
    QLabel* LabNum1 = nullptr;
    QLabel* LabData = nullptr;
    QLabel* LabData1 = nullptr;
    ui::TextBox* NumPCT = nullptr;
    ui::TextBox* NumWO = nullptr;
    ui::DateBox* Data_Depósito_PCT = nullptr;
    ui::DateBox* Data_Publicação_PCT = nullptr;
    ui::DateBox* Data_Vig_Calc = nullptr;
    ui::DateBox* Data_Exame_Calc = nullptr;

    QPlainTextEdit* Título = nullptr;
    QPlainTextEdit* Inventores = nullptr;
    QPlainTextEdit* ClassNacional = nullptr;

    ui::TextBox* Patente1 = nullptr;

    // The annuity grid: annuity i + 3 in row i.
    ui::ControlArray<ui::TextBox> di{QStringLiteral("di")};
    ui::ControlArray<ui::TextBox> psm{QStringLiteral("psm")};
    ui::ControlArray<ui::TextBox> pcm{QStringLiteral("pcm")};
    ui::ControlArray<ui::DateBox> dtpg{QStringLiteral("dtpg")};


    bool Incluir_Click() override;
    bool AlterarDados_Click() override;
    void Excluir_Click() override;

protected:
    void clearRecord() override;
    void startNew() override;
    void openOnKey() override;
    void natureTaken(const QString& nature) override;
    bool showsSelected() const override;
    std::optional<QString> loadAndShow(const QString& nature, const QString& number) override;
    processes::FeeBasis shownFeeBasis() const override;
    QString neighbour(const QString& nature, const QString& number, bool forward) override;
    void reloadShown() override;

private:
    void buildGeneralTab(QWidget* page);
    void buildPctFrame(QVBoxLayout* column, QWidget* page);
    void buildTextsTab(QWidget* page);
    void buildAnnuityTab(QWidget* page);
    void wireEvents();
    void wireDates();
    void showPatent(const processes::LoadedPatent& patent);
    void showPct(bool shown);
    void showPartiesAndFlags(const processes::PatentFields& f);
    void CalculaAnuidades();
    void LimpaAnuidades();
    void showAnnuities(const QString& nature, const QDate& base);
    QDate baseDate() const;
    void recomputeValidity();
    // A certificate of addition whose patent (the PI it adds to) is registered shows that
    // patent's validity as stored, in a box that takes no typing (the
    // certificate is always stored with it); any other process's box takes
    // typing. True when the box shows that patent's.
    bool showOriginalValidity();
    void recomputeExam();
    void originalPatentLookup();
    void numberLeft();
    processes::PatentFields boxes() const;
    processes::PatentBoxes checkedBoxes() const;
    processes::PatentAgenda agendaOf(const processes::PatentFields& f, bool foreignAnnuitiesDated) const;
    bool askForeignAnnuities(const processes::PatentFields& f) const;
    void offerComputedDates(const QString& title);

    std::optional<processes::LoadedPatent> m_loaded;
    // The base date the annuity grid counts from: the process's own, or a
    // certificate's original's just loaded from it; none while it is empty.
    QDate m_annuityBase;
};

} // namespace orv
