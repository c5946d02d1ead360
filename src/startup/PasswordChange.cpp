/*
 * Verifies the current password and stores the new one's hash: for the master in the first row of
 * Controle, for any other user in the Usuários row at the logged-in position. changePassword runs
 * its checks in the order the user is told about them, and each refusal carries its message and
 * the field to focus. Before storing, it asks passwordTakenByAnother whether the master or another
 * user's row already verifies the new password. Only when every check passes is the hash made and
 * written; a failed hash or database access raises db::DbError.
 */
#include "startup/PasswordChange.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "startup/Globals.h"
#include "startup/Login.h"
#include "startup/Passwords.h"

namespace orv {

namespace {

PasswordChangeResult refused(const char* message, PasswordField focus)
{
    return {false, QString::fromUtf8(message), focus};
}

// The users table positioned on the logged-in user's row (counted from 1 in
// the table's order); false when the table no longer has that row.
bool moveToUser(db::Recordset& users, int position)
{
    // Position 3 in a two-row table is refused; position 2 selects index 1, since setPosition
    // counts from 0.
    if (position < 1 || position > users.recordCount())
        return false;
    users.setPosition(position - 1);
    return true;
}

} // namespace

bool passwordTakenByAnother(Globals& g, const QString& password, const PasswordOwner& owner)
{
    // The master's own hash is in Controle, so that row is skipped when the master changes it; a
    // user's new password is still checked against it.
    if (!owner.master) {
        db::Recordset control(*g.BackEndDatabase, QStringLiteral("Controle"));
        if (control.recordCount() > 0) {
            control.moveFirst();
            if (verifyPassword(control.field(QStringLiteral("Senha")).toString(), password))
                return true;
        }
    }
    db::Recordset users(*g.BackEndDatabase, QStringLiteral("Usuários"));
    for (users.moveFirst(); !users.eof(); users.moveNext()) {
        // A user's own row is passed over by its bookmark. With a null bookmark no row is passed
        // over, and for the master every row is checked.
        if (!owner.master && !db::isNull(owner.userBookmark) && users.bookmark() == owner.userBookmark)
            continue;
        if (verifyPassword(users.field(QStringLiteral("Senha")).toString(), password))
            return true;
    }
    return false;
}

PasswordChangeResult changePassword(Globals& g, const QString& current, const QString& newPassword,
                                    const QString& confirmation)
{
    const char* invalid = "    Senha Inválida ! ";
    if (current.isEmpty())
        return refused(invalid, PasswordField::Current);

    db::Recordset control(*g.BackEndDatabase, QStringLiteral("Controle"));
    db::Recordset users(*g.BackEndDatabase, QStringLiteral("Usuários"));
    if (g.rights.master) {
        if (control.recordCount() == 0)
            return refused(invalid, PasswordField::Current);
        control.moveFirst();
        if (!verifyPassword(control.field(QStringLiteral("Senha")).toString(), current))
            return refused(invalid, PasswordField::Current);
    } else {
        // Rows removed since the login can leave no row at the user's place.
        if (!moveToUser(users, g.rights.userPosition))
            return refused("Usuário não encontrado no cadastro de usuários ! ", PasswordField::Current);
        if (!verifyPassword(users.field(QStringLiteral("Senha")).toString(), current))
            return refused(invalid, PasswordField::Current);
    }

    if (newPassword.isEmpty())
        return refused("Digite nova senha ! ", PasswordField::New);
    if (newPassword.size() < MinimumPasswordLength)
        return refused(ShortPasswordMessage, PasswordField::New);
    if (confirmation.isEmpty())
        return refused("Repita digitação da nova senha ! ", PasswordField::Confirmation);
    if (confirmation != newPassword)
        return refused("Nova Senha digitada incorretamente ! ", PasswordField::Confirmation);
    // users is still on the user's row from moveToUser, and passwordTakenByAnother walks its own
    // recordset, so the row edited below is the one that was checked.
    const PasswordOwner owner{g.rights.master, g.rights.master ? QVariant() : users.bookmark()};
    if (passwordTakenByAnother(g, newPassword, owner))
        return refused(SharedPasswordMessage, PasswordField::New);

    const QString hash = hashPassword(newPassword, g.passwordCost);
    // An empty hash would never verify and would lock the owner out, so nothing is stored.
    if (hash.isEmpty())
        throw db::DbError(QStringLiteral("Não foi possível gerar o resumo da nova senha."));
    db::Recordset& row = g.rights.master ? control : users;
    row.edit();
    row.setField(QStringLiteral("Senha"), hash);
    row.update();
    return {true, QStringLiteral("Senha Alterada com Sucesso ! "), PasswordField::None};
}

} // namespace orv
