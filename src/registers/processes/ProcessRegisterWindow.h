#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/ShownValues.h"
#include "platform/ui/UnsavedEdits.h"
#include "registers/processes/ProcessChildGrids.h"
#include "registers/processes/ProcessDates.h"
#include "registers/processes/Refusal.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QBoxLayout;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orv::ui {
struct FormFrame;
}

namespace orv {

class Globals;

namespace ui {
class DateBox;
} // namespace ui

// A client's or holder's name as long as most are: the party combos show it
// whole.
inline const QString UsualPartyName = QStringLiteral("INDÚSTRIA BRASILEIRA DE MÁQUINAS");

// What the patent and design registers share: the lists behind their nature
// and party combos, the number selector with its type-ahead and its step
// buttons, the origin protocol (an opener puts a process key into the number
// box and its code into `OrigemForm`; closing shows the opener again), the
// body (the record's title, the tabs and the button row), the general tab's
// three columns and the classification tab, clearing and the history
// window. Each register adds its own boxes and frames to them and writes
// through its own record.
class ProcessRegisterWindow : public ui::Form, public ChildGridOwner {
public:
    ui::DataControl NatPatentes{QStringLiteral("NatPatentes")};
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    ui::DataControl Titulares{QStringLiteral("Titulares")};
    ui::DataControl Escritórios{QStringLiteral("Escritórios")};
    ui::DataControl Pastas{QStringLiteral("Pastas")};

    ui::TabControl* SSTab1 = nullptr;
    ui::DataCombo* Natureza = nullptr;
    ui::DataCombo* Cliente = nullptr;
    ui::DataCombo* Titular = nullptr;
    ui::DataCombo* Escritório = nullptr;
    ui::DataCombo* SelPasta = nullptr;
    ui::CheckBox* Terceiro = nullptr;
    ui::CheckBox* AgendaInicio = nullptr;
    // Registration, filing, grant, validity, publication and the register's
    // sixth date (the exam, the extension).
    ui::ControlArray<ui::DateBox> DataProc{QStringLiteral("DataProc")};
    ui::RepeatButton* PrevProc = nullptr;
    ui::RepeatButton* NextProc = nullptr;
    ui::TextBox* OrigemForm = nullptr;
    ProcessChildGrids* grids = nullptr;
    // The current situation, as the gazette last left it.
    ui::TextBox* Número_RPI = nullptr;
    ui::DateBox* Data_RPI = nullptr;
    ui::TextBox* Despacho_RPI = nullptr;
    ui::TextBox* Situação = nullptr;
    ui::TextBox* Providência = nullptr;
    ui::DateBox* Data_Providência = nullptr;
    // The next scheduled payment.
    ui::TextBox* DatPag = nullptr;
    ui::TextBox* DescPag = nullptr;
    // The texts tab's boxes that both registers make alike.
    QPlainTextEdit* Resumo = nullptr;
    QPlainTextEdit* Observações = nullptr;
    ui::TextBox* Reivindicações = nullptr;

    ui::PictureButton* Incluir = nullptr;
    ui::PictureButton* AlterarDados = nullptr;
    ui::PictureButton* Excluir = nullptr;
    ui::PictureButton* Limpar = nullptr;
    ui::PictureButton* Histórico = nullptr;
    ui::PictureButton* Sair = nullptr;

    // Empties the window for a new process; what it then shows is the
    // window unchanged.
    void LimpaCampos();
    // Loads the process the selector names (its validation); a number no
    // process carries (another station deleted it) empties the window
    // rather than showing another's data.
    void loadSelected();
    // True when the process was included or saved.
    virtual bool Incluir_Click() = 0;
    virtual bool AlterarDados_Click() = 0;
    virtual void Excluir_Click() = 0;
    void Limpar_Click();
    void Histórico_Click();

    QString processNature() const override;
    QString processNumber() const override;

protected:
    // The titles of the include, save and delete boxes.
    static inline const QString InclusionTitle = QStringLiteral("Inclusão Processos");
    static inline const QString SaveTitle = QStringLiteral("Salvar Alterações");
    static inline const QString DeleteTitle = QStringLiteral("Exclusão Processos");

    // A register's settings: its nature list, the number field of its
    // selector's rows, its selector's list (one placeholder: the nature),
    // its type-ahead's read of the first number from a typed text on (two
    // placeholders: the nature and the text typed so far), and the delay of
    // its start.
    struct RegisterSettings {
        QString natureList;
        QString selectorField;
        QString selectorList;
        QString typeAheadFrom;
        int startDelayMs = 10;
    };
    ProcessRegisterWindow(Globals& globals, const QString& formName, RegisterSettings settings);

    // How a register's general tab differs from the other's.
    struct GeneralTab {
        // What the register's boxes are named after ("Patente": the number
        // box "Patente", the selector "Selec_Patente" over the field
        // "Número_Patente", the type "Tipo_Patente").
        QString stem;
        ui::DataControl* selectorRows = nullptr;
        int numberLength = 0;
        QStringList types;
        // The register's own flags (name, caption), two by two after
        // Terceiro; AgendaInicio goes across under them.
        std::vector<std::pair<QString, QString>> flags;
        // The caption of the register's validity date and of its sixth
        // date, each with the message of its box left holding no date.
        std::pair<QString, QString> validity;
        std::pair<QString, QString> sixthDate;
        QString situationDateCaption;
        // The most that the dispatch, situation and action boxes take (0: no limit).
        int situationLimits[3] = {0, 0, 0};
        processes::Register kind = processes::Register::Patents;
        // The register's own frames over the priorities, in the third column.
        std::function<void(QVBoxLayout* column, QWidget* page)> framesAbovePriorities;
    };
    struct GeneralTabBoxes {
        ui::DataCombo* selector = nullptr;
        ui::TextBox* number = nullptr;
        QComboBox* type = nullptr;
        std::vector<ui::CheckBox*> flags;
    };

    // The body in `frame`: the record's title (the label `titleName`) over
    // the tabs, one page per caption filled by `fill`, then the button row;
    // `spacing` < 0 keeps the layout's own. Every date box is as wide as a
    // date. The shared events are wired once it is built.
    QLabel* buildBody(const ui::FormFrame& frame, const QString& titleName, const QStringList& captions,
                      const std::function<void(const std::vector<QWidget*>&)>& fill, int spacing = -1);
    // Three columns: the process and its parties, then its dates and
    // situation, then the priorities and the next payment.
    GeneralTabBoxes buildGeneralTab(QWidget* page, const GeneralTab& tab);
    // How a register's texts tab differs: how high its abstract and notes
    // are, whether its title, inventors and national class take several
    // lines (a height) or one (0), and the most its claims count takes.
    struct TextsTab {
        int titleHeight = 0;
        int abstractHeight = 0;
        int inventorsHeight = 0;
        int nationalClassHeight = 0;
        int notesHeight = 0;
        int claimsLength = 0;
    };
    // The title, inventors and national class boxes: a ui::TextBox, or a
    // QPlainTextEdit where the register's tab gives them a height.
    struct TextsTabBoxes {
        QWidget* title = nullptr;
        QWidget* inventors = nullptr;
        QWidget* nationalClass = nullptr;
    };
    // The process's title, abstract, inventors, national class, notes and
    // count of claims, one captioned row each.
    TextsTabBoxes buildTextsTab(QWidget* page, const TextsTab& tab);
    // The process key (in the read-only box `keyBoxName`) over the grid of
    // its classes (`caption`) and that of the roots collision searches use.
    ui::TextBox* buildClassificationTab(QWidget* page, const QString& keyBoxName, const QString& caption);

    void onLoad() override;
    void onActivate() override;
    void onDeferredStart() override;
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void onUnload(bool& cancel) override;

    // The register's own part of LimpaCampos.
    virtual void clearRecord() = 0;
    // After the lists are open and the scratch tables emptied: a new process
    // (origin 0) or the process whose key an opener put in the number box.
    virtual void startNew() = 0;
    virtual void openOnKey() = 0;
    // Reads the process of that nature and number and shows it, giving its
    // key (the window then shows its next scheduled payment); none, showing
    // nothing, when there is no such process.
    virtual std::optional<QString> loadAndShow(const QString& nature, const QString& number) = 0;
    // What the register's fee grid counts its windows from, as it now shows
    // them: the next scheduled payment is shown in the same window.
    virtual processes::FeeBasis shownFeeBasis() const = 0;
    // A nature taken while no process is shown, the selector narrowed to it.
    virtual void natureTaken(const QString& nature) { Q_UNUSED(nature) }
    // Whether the selector names the process already shown.
    virtual bool showsSelected() const = 0;
    // The number before or after the selector's among the nature's, or "".
    virtual QString neighbour(const QString& nature, const QString& number, bool forward) = 0;

    // The key of the nature and the number box, "" while the box is empty.
    QString typedKey() const;
    // The nature and number of a process shown, in the title, the selector
    // and the boxes.
    void showIdentity(const QString& nature, const QString& number);
    // The folder and parties of a process shown; a null code empties its combo.
    void showParties(const QString& folder, const QVariant& client, const QVariant& holder, const QVariant& office);
    // The code of the party a combo shows, null when it shows none.
    static QVariant chosenCode(const ui::DataCombo* combo);
    // What both registers' records take alike from the boxes: the nature,
    // number, parties, folder and whether the process is a third party's.
    template <class Fields>
    void readSharedBoxes(Fields& f) const
    {
        f.nature = Natureza->text();
        f.number = m_numberBox->text();
        f.client = chosenCode(Cliente);
        f.holder = chosenCode(Titular);
        f.office = chosenCode(Escritório);
        f.folder = SelPasta->text();
        f.thirdParty = Terceiro->value() == 1;
    }
    // What both registers' records take alike from the texts tab, and show there.
    template <class Fields>
    void readTexts(Fields& f) const
    {
        f.titulo = textOf(m_titleBox);
        f.resumo = Resumo->toPlainText();
        f.inventores = textOf(m_inventorsBox);
        f.classNacional = textOf(m_nationalClassBox);
        f.observacoes = Observações->toPlainText();
        f.reivindicacoes = Reivindicações->text();
    }
    template <class Fields>
    void showTexts(const Fields& f)
    {
        setTextOf(m_titleBox, f.titulo);
        Resumo->setPlainText(f.resumo);
        setTextOf(m_inventorsBox, f.inventores);
        setTextOf(m_nationalClassBox, f.classNacional);
        Observações->setPlainText(f.observacoes);
        Reivindicações->setText(f.reivindicacoes);
    }
    void clearTexts();
    void showSituation(const QString& rpiNumber, const QDate& rpiDate, const QString& despacho, const QString& situacao,
                       const QString& providencia, const QDate& deadline);

    // Opens the process `number` of `nature` as an opener asks: the window
    // is then bound to it (the selectors and parties locked, no include).
    void openBoundTo(const QString& nature, const QString& number, QWidget* focus);
    void setLocked(bool locked);
    // Empties what both registers show alike, the nature back to `nature`
    // and the registration date today's.
    void clearShared(const QString& nature);
    void narrowSelector(const QString& nature);
    void clearScratchRows();
    // The grids' edits written and the user's yes to "Incluir Processo?".
    bool inclusionConfirmed(const QString& title);
    // The next scheduled payment of the process `key` (its first pending
    // fee), in the window the register's grid shows.
    void showNextPayment(const QString& key);
    // A save went through: the next payment shows what it wrote, and the
    // user is told; a window opened on its own is
    // cleared for the next process of the nature, one an opener bound to a
    // process shows `number` again as it now is.
    void showSaved(const QString& title, const QString& number);
    bool refuse(const QString& message, QWidget* focus, const QString& title);
    // The refusal's box is the window's child of that object name.
    bool refuse(const processes::Refusal& refusal, const QString& title);
    void showFailure(const QString& message, const QString& title);
    // Runs a check or a write that holds only on the row as loaded: `action`
    // gives false when another station changed or deleted the row meanwhile,
    // and the user is then told and the process shown again as it now is.
    // False too when the engine failed (the failure shown).
    bool runOnRowAsLoaded(const QString& title, const std::function<bool()>& action);
    // A save or delete found the process changed or gone: the user is told,
    // and the process is shown as it now is with the user's edits kept over
    // it (see ui::ShownValues).
    void refusedOverChange(const QString& title);
    virtual void reloadShown();

    Globals& G;

private:
    // The boxes and grids as now shown are the process unchanged.
    void takeUnchanged();
    // Edits not yet saved are settled with the user before the window
    // closes or shows another process: false when it is to stay as it is.
    bool editsSettled();
    // Salvar Dados for a process shown, else Incluir.
    bool saveShown();
    // The selector's choice, once the edits of the process shown are
    // settled: loaded (true), or (Cancelar, a save refused) the selector
    // back on that process.
    bool selectorLeft();
    void step(bool forward);
    // Leaving the nature combo: a process shown is abandoned, so that a save
    // always finds the nature it was loaded under.
    void natureChosen();
    void setSelector(ui::DataCombo* selector, ui::DataControl* rows);
    void addIdentityRows(QFormLayout* form, QWidget* page, ui::DataCombo* selector, QLineEdit* numberBox);
    void addPartyRows(QFormLayout* form, QWidget* page);
    void addButtonRow(QBoxLayout* layout, QWidget* panel);
    QGroupBox* addDatesGroup(QWidget* page, const GeneralTab& tab);
    QGroupBox* addSituationGroup(QWidget* page, const QString& dateCaption, const int (&limits)[3]);
    QGroupBox* addPaymentGroup(QWidget* page);
    void wireSharedEvents();
    // The number selector's type-ahead over the nature's numbers in number
    // order: each key reads, through the register's type-ahead query, the
    // first number from the text typed so far on.
    void wireNumberSelector();
    // The client and holder combos find a party by name as it is typed and
    // move on (to the holder, to the office) when a different one is picked;
    // Delete or Escape in the folder combo empties it.
    void wirePartyCombos();
    static QString textOf(const QWidget* box);
    static void setTextOf(QWidget* box, const QString& text);

    RegisterSettings m_settings;
    ui::DataCombo* m_selector = nullptr;
    QLineEdit* m_numberBox = nullptr;
    QLabel* m_recordTitle = nullptr;
    ui::DataControl* m_selectorRows = nullptr;
    // The texts tab's boxes that each register makes of one line or of
    // several (a ui::TextBox or a QPlainTextEdit).
    QWidget* m_titleBox = nullptr;
    QWidget* m_inventorsBox = nullptr;
    QWidget* m_nationalClassBox = nullptr;
    bool m_startDue = true;
    bool m_settingOrigin = false;
    // What the boxes showed as the process was loaded.
    ui::ShownValues m_shown;
    // What the window showed when it last showed a process or emptied
    // itself, and the nature then.
    ui::UnsavedEdits m_unsaved;
    QString m_natureShown;
    bool m_processShown = false;
};

} // namespace orv
