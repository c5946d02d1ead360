/*
 * A grid of the users and their rights, bound through a DataControl to the Usuários table of the
 * back-end. Only the master may add, change or delete rows, and anyone else only reads. Each cell
 * edit passes BeforeColUpdate before it is stored. Rights columns accept only S or N, stored
 * upper-case. A typed password is checked for length and for use by another user, then replaced by
 * its hash. Emptying a stored password asks for confirmation first.
 */
#include "startup/frmUsuarios.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"
#include "startup/Login.h"
#include "startup/PasswordChange.h"
#include "startup/Passwords.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

// Column indexes follow the setColumns order below: the name, the password and three rights
// columns, 2 to 4.
enum Column { UserName = 0, Password = 1, FirstRight = 2, LastRight = 4 };

} // namespace

frmUsuarios::frmUsuarios(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmUsuarios"), parent), m_globals(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("Orvantis -Sistema de Controle de Patentes"),
                            QStringLiteral("Usuários"), QStringLiteral("Label12"), globals.OfficeName);
    Label1 = frame.heading;

    auto* layout = new QVBoxLayout(frame.panel);
    GridUsuarios = new ui::DataGrid(QStringLiteral("GridUsuarios"), frame.panel);
    GridUsuarios->setColumns({
        {QStringLiteral("Usuário"), QStringLiteral("Nome_Usuário"), false, ui::GridColumn::Kind::Text, 0, {},
         QStringLiteral("MARIA APARECIDA DA SILVA")},
        {QStringLiteral("Senha"), QStringLiteral("Senha"), false, ui::GridColumn::Kind::Secret},
        {QStringLiteral("Lê Revistas"), QStringLiteral("Leitura_Revistas")},
        {QStringLiteral("Inc/Alt/Exc"), QStringLiteral("Alteração_Exclusão")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relatórios")},
    });
    GridUsuarios->setMinimumSize(ui::twips(8000), ui::twips(3500));
    Sair = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), QStringLiteral("Sair"),
                                 frame.panel);
    layout->addWidget(GridUsuarios);
    layout->addWidget(Sair, 0, Qt::AlignRight);

    connect(GridUsuarios, &ui::DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant&, bool& cancel) { GridUsuarios_BeforeColUpdate(col, cancel); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmUsuarios::onLoad()
{
    // Reached from the master's utilities only; anyone else only looks.
    const bool canEdit = m_globals.rights.master;
    GridUsuarios->setAllowAddNew(canEdit);
    GridUsuarios->setAllowUpdate(canEdit);
    GridUsuarios->setAllowDelete(canEdit);
    // The DataControl reads from the back-end connection held in Globals, so onLoad needs that
    // connection to be open.
    Usuarios.setDatabase(m_globals.BackEndDatabase.get());
    Usuarios.setRecordSource(QStringLiteral("Usuários"));
    GridUsuarios->setDataSource(&Usuarios);
    try {
        // On a read error the message is shown and the form still opens.
        Usuarios.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler os usuários:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

void frmUsuarios::GridUsuarios_BeforeColUpdate(int col, bool& cancel)
{
    const QString typed = GridUsuarios->columnValue(col).toString();
    if (col >= FirstRight && col <= LastRight) {
        // A typed "n" becomes "N" and is written back at 792. Anything else, such as "x" or "SN",
        // cancels the edit.
        const QString mark = typed.toUpper();
        if (mark != QStringLiteral("S") && mark != QStringLiteral("N")) {
            ui::msgBox(QStringLiteral(" Digite apenas S ou N !"), ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
            return;
        }
        GridUsuarios->setColumnValue(col, mark);
        return;
    }
    // The user-name column passes unchanged.
    if (col != Password)
        return;
    // The grid never holds a password: a typed one is stored as its hash.
    if (typed.isEmpty()) {
        // Emptied on purpose (Delete: a cell left empty keeps its password).
        // A user who has a password stored loses his way in: asked first.
        // A row not stored yet, or a user with none, loses nothing.
        const int row = GridUsuarios->row();
        // A null bookmark means the row is not stored yet. Otherwise the stored Senha of the
        // current row tells whether a password exists.
        const bool hasOne = !GridUsuarios->bookmark().isNull()
            && !Usuarios.value(row, QStringLiteral("Senha")).toString().isEmpty();
        if (hasOne && !userMayLoseHisPassword()) {
            cancel = true;
            return;
        }
        // The removed password is stored as null, not as an empty string.
        GridUsuarios->setColumnValue(col, QVariant());
        return;
    }
    // The login refuses a password this short: its user could never come in.
    if (typed.size() < MinimumPasswordLength) {
        ui::msgBox(QString::fromUtf8(ShortPasswordMessage), ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    // A failed lookup cancels the edit, so a password whose uniqueness could not be checked is
    // never stored.
    try {
        // The current row's bookmark is passed as the owner of the typed password.
        if (passwordTakenByAnother(m_globals, typed, PasswordOwner{false, GridUsuarios->bookmark()})) {
            ui::msgBox(QString::fromUtf8(SharedPasswordMessage), ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
            return;
        }
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler os usuários:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
        cancel = true;
        return;
    }
    // The hash uses the cost held in Globals, and an empty result is treated as failure.
    const QString hash = hashPassword(typed, m_globals.passwordCost);
    if (hash.isEmpty()) {
        ui::msgBox(QStringLiteral("Não foi possível gerar o resumo da senha."), ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
    // The hash replaces the typed text in the cell, so the plain password is never written to the
    // table.
    GridUsuarios->setColumnValue(col, hash);
}

bool frmUsuarios::userMayLoseHisPassword()
{
    const QString name = GridUsuarios->columnText(UserName);
    // A blank name gives "deste usuário", and a name gives "de " followed by that name.
    const QString whose = name.trimmed().isEmpty() ? QStringLiteral("deste usuário") : QStringLiteral("de ") + name;
    // No is the default answer, so pressing Enter keeps the password.
    return ui::msgBox(ui::Message{QStringLiteral("Apagar a senha %1? Ele não poderá mais entrar.").arg(whose), {},
                                  ui::Icon::Question, ui::Buttons::YesNo, {}, ui::Answer::No})
        == ui::Answer::Yes;
}

} // namespace orv
