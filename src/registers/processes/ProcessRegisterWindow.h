#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/ShownValues.h"
#include "registers/processes/ProcessChildGrids.h"

#include <QDate>
#include <QVariant>

#include <functional>

class QBoxLayout;
class QFormLayout;
class QGroupBox;
class QLineEdit;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
class DateBox;
} // namespace ui

// What the patent and design registers share: the lists behind their nature
// and party combos, the number selector with its type-ahead and its step
// buttons, the origin protocol (an opener puts a process key into the number
// box and its code into `OrigemForm`; closing shows the opener again), the
// button row, clearing and the history window. Each register builds its own
// tabs and writes through its own record.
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

    ui::PictureButton* Incluir = nullptr;
    ui::PictureButton* AlterarDados = nullptr;
    ui::PictureButton* Excluir = nullptr;
    ui::PictureButton* Limpar = nullptr;
    ui::PictureButton* Histórico = nullptr;
    ui::PictureButton* Sair = nullptr;

    virtual void LimpaCampos() = 0;
    // Loads the process the selector names (its validation); a number no
    // process carries (another station deleted it) empties the window
    // rather than showing another's data.
    void loadSelected();
    virtual void Incluir_Click() = 0;
    virtual void AlterarDados_Click() = 0;
    virtual void Excluir_Click() = 0;
    void Limpar_Click();
    void Histórico_Click();

    QString processNature() const override;
    QString processNumber() const override;

protected:
    // How a register differs: its nature list, its selector's list and
    // type-ahead (two placeholders: the nature and the text typed so far),
    // and the delay of its start.
    struct Kind {
        QString natureList;
        QString selectorField;
        QString selectorList;
        QString typeAheadFrom;
        int startDelayMs = 10;
    };
    ProcessRegisterWindow(Globals& globals, const QString& formName, Kind kind);

    // The selector and its list, which the register names its own way.
    void setSelector(ui::DataCombo* selector, ui::DataControl* rows);
    // The nature, selector, number and party rows and the step buttons, in
    // `form`; the number box is the register's, made by `numberBox`.
    void addIdentityRows(QFormLayout* form, QWidget* page, ui::DataCombo* selector, QLineEdit* numberBox);
    void addPartyRows(QFormLayout* form, QWidget* page);
    void addButtonRow(QBoxLayout* layout, QWidget* panel);
    // The frame of the current situation; `limits` bind the typing of the
    // dispatch, situation and action boxes (0: none).
    QGroupBox* addSituationGroup(QWidget* page, const QString& dateCaption, const int (&limits)[3]);
    QGroupBox* addPaymentGroup(QWidget* page);
    // The events every register handles alike; call once the window is built.
    void wireSharedEvents();

    void onLoad() override;
    void onActivate() override;
    void onDeferredStart() override;
    void onUnload(bool& cancel) override;

    // After the lists are open and the scratch tables emptied: a new process
    // (origin 0) or the process whose key an opener put in the number box.
    virtual void startNew() = 0;
    virtual void openOnKey() = 0;
    // Reads the process of that nature and number with its next scheduled
    // payment and shows them; false, showing nothing, when there is none.
    virtual bool loadAndShow(const QString& nature, const QString& number) = 0;
    void showNextPayment(const QString& description, const QDate& deadline);
    // Leaving the nature combo.
    virtual void natureChosen() = 0;
    // Whether the selector names the process already shown.
    virtual bool showsSelected() const = 0;
    // The number before or after the selector's among the nature's, or "".
    virtual QString neighbour(const QString& nature, const QString& number, bool forward) = 0;

    // The folder and parties of a process shown; a null code empties its combo.
    // The key of the nature and the number box, "" while the box is empty.
    QString typedKey() const;
    void showParties(const QString& folder, const QVariant& client, const QVariant& holder, const QVariant& office);
    // The code of the party a combo shows, null when it shows none.
    static QVariant chosenCode(const ui::DataCombo* combo);
    void showSituation(const QString& rpiNumber, const QDate& rpiDate, const QString& despacho, const QString& situacao,
                       const QString& providencia, const QDate& deadline);

    // Opens the process `number` of `nature` as an opener asks: the window
    // is then bound to it (the selectors and parties locked, no include).
    void openBoundTo(const QString& nature, const QString& number, QWidget* focus);
    void setLocked(bool locked);
    void narrowSelector(const QString& nature);
    void clearScratchRows();
    bool refuse(const QString& message, QWidget* focus, const QString& title);
    void showFailure(const QString& message, const QString& title);
    // Runs a check or a write over the row as read: false when the engine
    // failed, or when the row changed or vanished (the user told and the
    // process shown again as it now is).
    bool overLoadedRow(const QString& title, const std::function<bool()>& action);
    // A save or delete found the process changed or gone: the user is told,
    // and the process is shown as it now is with the user's edits kept over
    // it (see ui::ShownValues).
    void refusedOverChange(const QString& title);
    virtual void reloadShown();

    Globals& G;

private:
    void step(bool forward);

    Kind m_kind;
    ui::DataCombo* m_selector = nullptr;
    QLineEdit* m_numberBox = nullptr;
    ui::DataControl* m_selectorRows = nullptr;
    bool m_startDue = true;
    bool m_settingOrigin = false;
    // What the boxes showed as the process was loaded.
    ui::ShownValues m_shown;
};

} // namespace orv
