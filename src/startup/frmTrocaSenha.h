/*
 * Declares the password-change form. Its widgets are public under their form names, the Confirmar
 * handler is private, and the Globals reference is handed to changePassword on each click.
 */
#pragma once

#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class TextBox;
class PictureButton;
} // namespace ui

// Whoever is logged in changes their own password.
class frmTrocaSenha : public ui::Form {
    Q_OBJECT
public:
    explicit frmTrocaSenha(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    ui::TextBox* SenhaAtual;
    ui::TextBox* NovaSenha;
    ui::TextBox* NovaSenha1;
    ui::PictureButton* SelecFile;
    ui::PictureButton* Cancelar;

protected:
    void onLoad() override;

private:
    void SelecFile_Click();

    Globals& m_globals;
};

} // namespace orv
