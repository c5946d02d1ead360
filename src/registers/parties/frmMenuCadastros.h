#pragma once

#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class PictureButton;
} // namespace ui

// The registers menu: one button per register. Registers kept in a window
// of their own are opened modelessly with the menu hidden until they close;
// the small grid registers are opened modally over the menu.
class frmMenuCadastros : public ui::Form {
    Q_OBJECT
public:
    explicit frmMenuCadastros(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    ui::PictureButton* Clientes;
    ui::PictureButton* Patentes;
    ui::PictureButton* DesenhoIndustrial;
    ui::PictureButton* Contratos;
    ui::PictureButton* Titulares;
    ui::PictureButton* Command1;
    ui::PictureButton* Escritorios;
    ui::PictureButton* Despachos;
    ui::PictureButton* Natureza;
    ui::PictureButton* Grupos;
    ui::PictureButton* VoltarMenuPrinc;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void openModeless(const QString& formName);
    void openModal(const QString& formName);
    void enableButtons();

    Globals& m_globals;
};

} // namespace orv
