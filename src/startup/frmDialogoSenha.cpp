/*
 * The login dialog, where the typed password alone decides the outcome. attemptLogin returns
 * Master, another success or Failed. A failure is counted, and the MaxAttempts-th failure ends the
 * program. A success hides this window and shows the MenuGeral form modelessly, and the window
 * stays loaded and hidden for the run. Unloading the window, by Sair or by its close box, ends the
 * program through onUnload. A database error is reported but is not counted as an attempt.
 */
#include "startup/frmDialogoSenha.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"
#include "startup/Login.h"
#include "startup/frmAbout.h"

#include <QGridLayout>
#include <QLabel>

namespace orv {

frmDialogoSenha::frmDialogoSenha(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmDialogoSenha"), parent), m_globals(globals)
{
    ui::setFixedDialog(this, QStringLiteral("Orvantis - Sistema de Controle de Patentes"));

    ui::FormLookSpec frameSpec;
    frameSpec.headingName = QStringLiteral("Se");
    frameSpec.headingText = QStringLiteral("Senha de Entrada");
    const ui::FormFrame frame = ui::applyFormLook(this, frameSpec);
    // The frame heading is exposed under the name given in headingName.
    Se = frame.heading;
    // The office is not known before the login.
    frame.office->hide();

    auto* grid = new QGridLayout(frame.panel);
    Label7 = new QLabel(QStringLiteral("Orvantis - Sistema de Controle de Patentes"), frame.panel);
    Label7->setObjectName(QStringLiteral("Label7"));
    QFont titleFont = Label7->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    Label7->setFont(titleFont);
    lblVersion = new QLabel(frame.panel);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    LabelSenha = new QLabel(QStringLiteral("Digite a sua senha :"), frame.panel);
    LabelSenha->setObjectName(QStringLiteral("LabelSenha"));
    Senha = new ui::TextBox(QStringLiteral("Senha"), frame.panel);
    // Typing stops at the same length limit that the password-change boxes use.
    Senha->setMaxLength(ui::PasswordLength);
    OK = new ui::PictureButton(QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK"), frame.panel);
    Sair = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), QStringLiteral("Sair"),
                                 frame.panel);
    LblInit = new QLabel(QStringLiteral("Aguarde....Inicializando Arquivos !"), frame.panel);
    LblInit->setObjectName(QStringLiteral("LblInit"));
    // The label stays hidden until a master login starts opening the menu.
    LblInit->hide();

    grid->addWidget(Label7, 0, 0, 1, 3);
    grid->addWidget(lblVersion, 1, 0, 1, 3);
    grid->addWidget(LabelSenha, 2, 0);
    grid->addWidget(Senha, 2, 1, 1, 2);
    grid->addWidget(OK, 3, 1);
    grid->addWidget(Sair, 3, 2);
    grid->addWidget(LblInit, 4, 0, 1, 3);

    connect(OK, &QAbstractButton::clicked, this, [this] { OK_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
    connect(Senha, &ui::TextBox::keyPress, this, [this](int& key) {
        // Only Enter (13) is handled here, and setting key to 0 keeps the box from receiving it.
        // With the box empty, Enter does nothing, while the OK button still calls OK_Click.
        if (key != 13)
            return;
        key = 0;
        if (!Senha->text().isEmpty())
            OK_Click();
    });
}

void frmDialogoSenha::onLoad()
{
    lblVersion->setText(AboutVersionText);
    Senha->setPasswordChar(QLatin1Char('*'));
    // The box is emptied on every load, so no earlier text stays in it.
    Senha->clear();
}

void frmDialogoSenha::onActivate()
{
    // Each activation puts the caret back in the password box.
    Senha->takeFocus();
}

void frmDialogoSenha::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    // Leaving the login, by its button or its close box, ends the program.
    m_globals.EndProgram();
}

void frmDialogoSenha::OK_Click()
{
    LoginOutcome outcome = LoginOutcome::Failed;
    try {
        outcome = attemptLogin(m_globals, Senha->text());
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler os dados de entrada:\n") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical);
        // The attempt counter is untouched, so a read error never brings the program nearer its
        // end.
        return;
    }
    if (outcome == LoginOutcome::Failed) {
        failedAttempt();
        return;
    }
    if (outcome == LoginOutcome::Master) {
        {
            // The inner block ends the busy scope once the menu is open and before the window
            // hides. The repaint draws the waiting label at once, because openMainMenu runs before
            // the event loop paints again.
            ui::BusyScope busy;
            LblInit->show();
            LblInit->repaint();
            openMainMenu();
        }
        // Stays loaded, hidden, for the rest of the run.
        hide();
    } else {
        // Other users get the window hidden first and the menu after it.
        hide();
        openMainMenu();
    }
}

void frmDialogoSenha::openMainMenu()
{
    // When the registry returns no form, nothing is shown and this window stays hidden.
    if (ui::Form* menu = ui::FormRegistry::instance().form(QStringLiteral("MenuGeral")))
        menu->showModeless();
}

void frmDialogoSenha::failedAttempt()
{
    // The count is raised before the comparison. With MaxAttempts 4, failures 1 to 3 show the
    // message, and the 4th ends the program without it.
    if (++m_failedAttempts >= MaxAttempts) {
        m_globals.EndProgram();
        return;
    }
    ui::msgBox(QStringLiteral("Senha Inválida ! "));
    Senha->takeFocus();
    // Selecting the whole wrong password lets the next keystrokes replace it.
    Senha->selectAll();
}

} // namespace orv
