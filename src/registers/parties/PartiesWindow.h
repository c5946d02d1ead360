#pragma once

// What the clients and the holders registers share: the boxes of a party
// and their fields, the selection combo with its type-ahead search, previous
// and next with auto-repeat, loading and clearing, the address copy, the
// process lists of the party and the opening of a process register from
// them. Each register adds its role boxes and its four editing buttons.

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/LoadedRow.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/UnsavedEdits.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QFormLayout;
class QLabel;

namespace orv {

class Globals;

namespace parties {
struct PartyData;
struct PartyRow;
struct Written;
} // namespace parties

namespace ui {
class DataCombo;
class DataGrid;
} // namespace ui

class PartyWindow : public ui::Form {
    Q_OBJECT
public:
    ui::DataControl Clientes{QStringLiteral("Clientes")};
    ui::DataControl Paises{QStringLiteral("Paises")};
    ui::DataControl Patentes{QStringLiteral("Patentes")};
    ui::DataControl Desenhos{QStringLiteral("Desenhos")};

    QLabel* Label1 = nullptr;
    QLabel* NomeCliente = nullptr;
    ui::TabControl* SSTab1 = nullptr;
    ui::DataCombo* Selec_Cliente = nullptr;
    ui::TextBox* Nome_Cliente = nullptr;
    ui::TextBox* Código = nullptr; // hidden: Código_Cliente or Código_Titular
    ui::TextBox* Nome_Divisão = nullptr;
    ui::TextBox* Número_CGC = nullptr;
    ui::TextBox* Insc_Estadual = nullptr;
    ui::TextBox* Insc_Municipal = nullptr;
    ui::TextBox* Data_Cadastramento = nullptr;
    ui::MultiLineTextBox* Observações = nullptr;
    ui::RepeatButton* PrevProc = nullptr;
    ui::RepeatButton* NextProc = nullptr;
    ui::ControlArray<ui::TextBox> Endereço{QStringLiteral("Endereço")};
    ui::ControlArray<ui::TextBox> Bairro{QStringLiteral("Bairro")};
    ui::ControlArray<ui::TextBox> Cidade{QStringLiteral("Cidade")};
    ui::ControlArray<ui::TextBox> CEP{QStringLiteral("CEP")};
    ui::ControlArray<ui::TextBox> UF{QStringLiteral("UF")};
    ui::ControlArray<ui::DataCombo> Pais{QStringLiteral("Pais")};
    ui::ControlArray<ui::TextBox> contato{QStringLiteral("contato")};
    ui::ControlArray<ui::TextBox> email{QStringLiteral("email")};
    ui::ControlArray<ui::TextBox> telefone{QStringLiteral("telefone")};
    ui::ControlArray<ui::TextBox> fax{QStringLiteral("fax")};
    ui::DataGrid* GridPatentes = nullptr;
    ui::DataGrid* GridDesenhos = nullptr;
    ui::TextBox* QtPatentes = nullptr;
    ui::TextBox* QtDesenhos = nullptr;
    ui::PictureButton* Incluir = nullptr;
    ui::PictureButton* AlterarDados = nullptr;
    ui::PictureButton* Excluir = nullptr;
    ui::PictureButton* Limpar = nullptr;
    ui::PictureButton* Sair = nullptr;

    // keepSelection 0 also empties the selection combo and gives it the focus.
    void LimpaCampos(int keepSelection);
    // Loads the party the selection combo names (its Validate).
    void loadSelected();

    // True when the party was included or saved.
    virtual bool Incluir_Click() = 0;
    virtual bool AlterarDados_Click() = 0;
    void Excluir_Click();
    void Limpar_Click();

protected:
    // The title of what a save tells.
    static inline const QString SaveTitle = QStringLiteral("Salvar Alterações");
    struct Role {
        QString formName;
        QString heading;   // "Cadastro de Clientes"
        QString listQuery; // "QryClientes"
        QString codeField; // "Código_Cliente"
        QString divisionLabel;
        QString originCode; // what the opened process register's OrigemForm gets
        QString noun;       // "Cliente", "Titular"
        QString inclusionTitle;
        QString deleteTitle;
        QString noneToDelete; // delete with nothing loaded
        QString deleteRefused;
        QString includeHint; // save with an empty selection
    };
    PartyWindow(Globals& globals, Role role);

    Globals& G;
    // The register's own boxes go under the name, in the order added.
    void addRoleRow(const QString& label, QWidget* box, const QString& labelName = {});

    int loadedCode() const;
    // The loaded party's row as read; only while loadedCode() is not 0.
    const db::RowImage& loadedRow() const { return m_loaded.image(); }
    // The boxes keep their text but no party counts as loaded any more.
    void forgetLoadedParty();
    QString noun() const { return m_role.noun; }
    // Opens the selection list and the countries over the back-end.
    void openLists();
    void refreshSelectionList();
    // The boxes as the writers take them; nothing (and the user told) when
    // the registration date is not a date.
    bool collectBoxes(parties::PartyData& data);
    // Shows a database failure, titled by the action.
    void showFailure(const QString& message, const QString& title);
    // The checks and the question before an include, and the checks before a
    // save, in their order; `roleCheck` (may be empty) comes after the first
    // check. False ends the action; `data` then holds the boxes.
    bool readyToInclude(parties::PartyData& data, const std::function<bool()>& roleCheck);
    bool readyToSave(parties::PartyData& data, const std::function<bool()>& roleCheck);
    // The end of an include: the outcome told, the window cleared on
    // success (true).
    bool finishInclude(const parties::Written& written, const QString& doneSuffix);
    // The end of a save; false when the row had changed or gone, which the
    // user is told before the window shows the row as it now is.
    bool finishSave(const parties::Written& written, const QString& title);

    virtual void clearRoleBoxes() = 0;
    virtual void showRoleBoxes(const parties::PartyRow& row) = 0;
    virtual QWidget* focusAfterSelection() const = 0;
    // Before a process register opened from the lists is shown.
    virtual void beforeOpeningProcess() {}

    // The boxes as now shown are the party unchanged (after the window
    // showed a party or emptied itself).
    void takeUnchanged();
    ui::UnsavedEdits& unsavedEdits() { return m_unsaved; }

    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void onUnload(bool& cancel) override;

private:
    void buildGeneralTab(QWidget* page);
    void buildAddressTab(QWidget* page);
    void buildContactsTab(QWidget* page);
    ui::DataGrid* buildProcessTab(QWidget* page, const QString& name, const QString& keyField,
                                  const QString& keyCaption, ui::TextBox*& count, const QString& countLabel);
    void showRow(const parties::PartyRow& row);
    // Shows the loaded party again as the back-end now has it; an empty
    // window when it left this register's list.
    void reloadLoaded();
    // Edits not yet saved are settled with the user before the window
    // closes or shows another party: false when it is to stay as it is.
    bool editsSettled();
    // Salvar Dados for a party shown, else Incluir.
    bool saveShown();
    // The selection's choice, once the edits of the party shown are
    // settled: loaded, or (Cancelar) the selection back on that party.
    void selectorLeft();
    void step(int direction);
    void listProcesses(int tab);
    void openProcess(ui::DataGrid* grid, const QString& formName, const QString& keyBox);
    void wireFieldEvents();

    bool clientRole() const;

    Role m_role;
    ui::LoadedRow m_loaded;
    // What the window showed when it last showed a party or emptied itself.
    ui::UnsavedEdits m_unsaved;
    QFormLayout* m_generalForm = nullptr;
    int m_roleRows = 0;
    // Every box that edits a text field, with its field.
    std::vector<std::pair<QString, QWidget*>> m_fieldBoxes;
};

} // namespace orv
