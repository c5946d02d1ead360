#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/LoadedRow.h"
#include "platform/ui/UnsavedEdits.h"

class QLabel;

namespace orv {

class Globals;

namespace gazette {
struct DispatchCode;
}

namespace ui {
class DataCombo;
class MultiLineTextBox;
} // namespace ui

// The dispatch-code editor: one code at a time, chosen in the selector or
// stepped to in code order; include, save, delete and clear need the edit
// right. Save and delete write only over the row as it was loaded.
class frmDespachos : public ui::Form {
    Q_OBJECT
public:
    explicit frmDespachos(Globals& globals, QWidget* parent = nullptr);

    ui::DataControl Despachos{QStringLiteral("Despachos")};

    QLabel* Label1 = nullptr;
    QLabel* Escritório = nullptr;
    ui::DataCombo* Selec_Despacho = nullptr;
    ui::TextBox* Despacho = nullptr;
    ui::TextBox* Tit_Despacho = nullptr;
    ui::MultiLineTextBox* Descrição = nullptr;
    ui::ControlArray<ui::TextBox> Situação{QStringLiteral("Situação")};
    ui::ControlArray<ui::TextBox> Providência{QStringLiteral("Providência")};
    ui::ControlArray<ui::TextBox> Prazo{QStringLiteral("Prazo")};
    ui::CheckBox* DesatProc = nullptr;
    ui::CheckBox* DesatProc1 = nullptr;
    ui::CheckBox* AgPag = nullptr;
    ui::CheckBox* AgPag1 = nullptr;
    ui::PictureButton* Incluir = nullptr;
    ui::PictureButton* AlterarDados = nullptr;
    ui::PictureButton* Excluir = nullptr;
    ui::PictureButton* Limpar = nullptr;
    ui::PictureButton* Sair = nullptr;
    ui::RepeatButton* PrevDesp = nullptr;
    ui::RepeatButton* NextDesp = nullptr;

    // Loads the code the selector shows (its Validate).
    void loadSelected();
    void LimpaCampos();

    // True when the code was included or saved.
    bool Incluir_Click();
    bool AlterarDados_Click();
    void Excluir_Click();
    void Limpar_Click();

protected:
    void onLoad() override;
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void onUnload(bool& cancel) override;

private:
    void buildSet(QWidget* frame, int set, ui::CheckBox*& desat, ui::CheckBox*& agPag, const QString& suffix);
    gazette::DispatchCode boxes() const;
    void showCode(const gazette::DispatchCode& code);
    // The first term box that holds no term: the user is told, the box
    // takes the focus. False when both are terms.
    bool termsAreNumbers();
    // The edit right, then the selected code; empty (the user told) when
    // either is missing.
    QString selectedCode(const QString& title, const QString& whenEmpty);
    // Whether the boxes were loaded from the row of the selected code; when
    // not (the selector names no row), the user is told under `title`.
    bool loadedIs(const QString& selected, const QString& title);
    // The boxes as now shown are the code unchanged.
    void takeUnchanged();
    // Salvar Dados for a code loaded, else Incluir.
    bool saveShown();
    // The selector's choice shown, once the edits of the code shown are
    // settled with the user.
    void selectorLeft();
    void step(int direction);
    void refreshList();
    // After a refused save or delete: the code as the back-end now has it,
    // or an empty window when it is gone.
    void reloadLoaded();
    void showFailure(const QString& message, const QString& title);

    Globals& G;
    ui::LoadedRow m_loaded;
    // What the window showed when it last showed a code or emptied itself.
    ui::UnsavedEdits m_unsaved;
};

} // namespace orv
