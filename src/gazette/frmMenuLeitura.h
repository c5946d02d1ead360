#pragma once

#include "platform/ui/Form.h"

#include <functional>
#include <vector>

class QLabel;

namespace orv {

class Globals;

namespace ui {
class PictureButton;
} // namespace ui

// The gazette menu: reading an issue, applying it, the collision search,
// the browsers and the reports. Each button checks what its window needs
// first and says why when it does not open it; a button whose window is not
// built is disabled.
class frmMenuLeitura : public ui::Form {
    Q_OBJECT
public:
    explicit frmMenuLeitura(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Escritório = nullptr;
    ui::PictureButton* LerRPI = nullptr;
    ui::PictureButton* PesqMeusProc = nullptr;
    ui::PictureButton* PesqmeusContratos = nullptr;
    ui::PictureButton* PesqProc = nullptr;
    ui::PictureButton* Relat = nullptr;
    ui::PictureButton* AtualizaCadastro = nullptr;
    ui::PictureButton* PesqRPIMarca = nullptr;
    ui::PictureButton* PesqRPITitular = nullptr;
    ui::PictureButton* PesqRPIProcurador = nullptr;
    ui::PictureButton* AtualizaColidencias = nullptr;
    ui::PictureButton* PesqColidGeral = nullptr;
    ui::PictureButton* PesqColidGrupo = nullptr;
    ui::PictureButton* VoltarMenuPrinc = nullptr;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    struct Target {
        ui::PictureButton* button;
        QString formName;
        bool modal;
        std::function<bool()> check; // true: the window may open (the user told otherwise)
    };
    void open(const Target& target);
    void enableButtons();
    bool issueRead();
    bool hasRows(const QString& table, const QString& emptyText);

    Globals& G;
    std::vector<Target> m_targets;
};

} // namespace orv
