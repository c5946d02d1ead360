#pragma once

#include "platform/ui/Form.h"

#include <vector>

class QLabel;

namespace orv {

class Globals;

namespace ui {
class PictureButton;
} // namespace ui

// The menu of INPI forms and letters: one button per letter, payment
// document and INPI request window. A button opens its window modelessly
// and hides the menu; the window shows the menu again when it closes. A
// button whose window is not registered (not built) stays disabled.
class frmMenuCartas : public ui::Form {
public:
    explicit frmMenuCartas(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Escritório;
    ui::PictureButton* CartasDespacho;
    ui::PictureButton* CartasProrrogação;
    ui::PictureButton* CartasAvulsas;
    ui::PictureButton* Papeleta;
    ui::PictureButton* PedPatente2010;
    ui::PictureButton* Command4;
    ui::PictureButton* Command3;
    ui::PictureButton* PedFotocópia2010;
    ui::PictureButton* PetiçãoTransf;
    ui::PictureButton* DECIN;
    ui::PictureButton* PedidoDevPrazo;
    ui::PictureButton* PagAnuidade;
    ui::PictureButton* Command7;
    ui::PictureButton* Command8;
    ui::PictureButton* Command5;
    ui::PictureButton* Command6;
    ui::PictureButton* Command9;
    ui::PictureButton* PedPCT2010;
    ui::PictureButton* Command1;
    ui::PictureButton* Command2;
    ui::PictureButton* VoltarMenuPrinc;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    struct Target {
        ui::PictureButton* button;
        QString formName;
    };
    void open(const QString& formName);
    void enableButtons();

    Globals& G;
    std::vector<Target> m_targets;
};

} // namespace orv
