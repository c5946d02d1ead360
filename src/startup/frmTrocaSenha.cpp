/*
 * The form where the logged-in user changes their own password. It has three masked boxes with the
 * shared maximum length. Confirmar passes all three texts to changePassword, which decides the
 * outcome and returns a message and the box to focus. The form shows that message and moves the
 * caret as told. Sair unloads the form and, when it really unloads, shows again a MenuGeral form
 * that is already loaded.
 */
#include "startup/frmTrocaSenha.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"
#include "startup/PasswordChange.h"

#include <QGridLayout>
#include <QLabel>

namespace orv {

frmTrocaSenha::frmTrocaSenha(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmTrocaSenha"), parent), m_globals(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("Orvantis - Sistema de Controle de Patentes"),
                            QStringLiteral("Troca de Senha"), QStringLiteral("Label12"), globals.OfficeName);
    Label1 = frame.heading;

    auto* grid = new QGridLayout(frame.panel);
    // Each call adds one caption and text box pair on grid row r: the label sits in column 0 and
    // the box spans columns 1 and 2.
    auto row = [&](int r, QLabel*& label, const char* labelName, const char* caption, ui::TextBox*& box,
                   const char* boxName) {
        label = new QLabel(QString::fromUtf8(caption), frame.panel);
        label->setObjectName(QString::fromUtf8(labelName));
        box = new ui::TextBox(QString::fromUtf8(boxName), frame.panel);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r, 1, 1, 2);
    };
    row(0, Label2, "Label2", "Senha Atual :", SenhaAtual, "SenhaAtual");
    row(1, Label3, "Label3", "Nova Senha :", NovaSenha, "NovaSenha");
    row(2, Label4, "Label4", "Confirmar Nova Senha :", NovaSenha1, "NovaSenha1");
    // All three boxes share the login box's length limit, so a new password can always be typed at
    // login.
    for (ui::TextBox* box : {SenhaAtual, NovaSenha, NovaSenha1})
        box->setMaxLength(ui::PasswordLength);

    SelecFile = new ui::PictureButton(QStringLiteral("SelecFile"), QStringLiteral("Confirmar"),
                                      QStringLiteral("Confirmar Dados"), frame.panel);
    Cancelar = new ui::PictureButton(QStringLiteral("Cancelar"), QStringLiteral("Sair"), QStringLiteral("Sair"),
                                     frame.panel);
    grid->addWidget(SelecFile, 3, 1);
    grid->addWidget(Cancelar, 3, 2);

    connect(SelecFile, &QAbstractButton::clicked, this, [this] { SelecFile_Click(); });
    connect(Cancelar, &QAbstractButton::clicked, this, [this] {
        // If the unload is cancelled, the form stays open and the menu is not shown.
        if (!unload())
            return;
        // existing() only returns a loaded menu, so none is created here.
        if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")))
            menu->showModeless();
    });
}

void frmTrocaSenha::onLoad()
{
    for (ui::TextBox* box : {SenhaAtual, NovaSenha, NovaSenha1})
        box->setPasswordChar(QLatin1Char('*'));
}

void frmTrocaSenha::SelecFile_Click()
{
    PasswordChangeResult result;
    try {
        result = changePassword(m_globals, SenhaAtual->text(), NovaSenha->text(), NovaSenha1->text());
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível alterar a senha:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
        // After a database error, no message from the result is shown and the focus stays where it
        // was.
        return;
    }
    // The message is shown on every outcome. A focus of None leaves the caret where it is.
    ui::msgBox(result.message);
    switch (result.focus) {
    case PasswordField::Current: SenhaAtual->takeFocus(); break;
    case PasswordField::New: NovaSenha->takeFocus(); break;
    case PasswordField::Confirmation: NovaSenha1->takeFocus(); break;
    case PasswordField::None: break;
    }
}

} // namespace orv
