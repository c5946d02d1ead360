#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace db {
struct RowImage;
}

namespace ui {
class MultiLineTextBox;
} // namespace ui

// Every item of the issue read, one at a time, in the order; a jump
// to an order number, and a printed copy of the item shown.
class frmProcPublicados : public ui::Form {
    Q_OBJECT
public:
    explicit frmProcPublicados(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label12 = nullptr;
    ui::TextBox* NumRevista = nullptr;
    ui::TextBox* DataRevista = nullptr;
    ui::TextBox* Patente = nullptr;
    ui::TextBox* OrdemProc = nullptr;
    ui::TextBox* Despacho = nullptr;
    ui::TextBox* Titular = nullptr;
    ui::TextBox* Procurador = nullptr;
    ui::TextBox* Depósito = nullptr;
    ui::TextBox* Publicação = nullptr;
    ui::TextBox* Concessão = nullptr;
    ui::MultiLineTextBox* texto = nullptr;
    ui::TextBox* TotPub = nullptr;
    ui::TextBox* GoProc = nullptr;
    ui::RepeatButton* PrevProc = nullptr;
    ui::RepeatButton* NextProc = nullptr;
    ui::PictureButton* ImprimeProc = nullptr;

    void MostraProcesso(const db::RowImage& row);
    void step(bool forward);
    void ImprimeProc_Click();

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    // The go-to box's checks; false when the number was refused.
    bool goTo();

    Globals& G;
};

} // namespace orv
