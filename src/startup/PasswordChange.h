#pragma once

#include <QString>
#include <QVariant>

namespace orv {

class Globals;

// Where a refused change leaves the focus.
enum class PasswordField { None, Current, New, Confirmation };

struct PasswordChangeResult {
    bool changed = false;
    QString message;
    PasswordField focus = PasswordField::None;
};

// Whose password is being set: the master's, or a user's row of `Usuários`
// (its bookmark; null for a row not stored yet).
struct PasswordOwner {
    bool master = false;
    QVariant userBookmark;
};

// What both password windows say when the new password is someone else's.
inline constexpr char SharedPasswordMessage[] = "Esta senha já pertence a outro usuário ! ";
// A password shorter than the login takes (MinimumPasswordLength).
inline constexpr char ShortPasswordMessage[] = " Senha tem que ter um mínimo de 6 caracteres ! ";

// True when the master or a user other than `owner` already has `password`.
// The login tells everyone apart by the password alone, master first, so a
// shared password would log one of them in as the other. Hashes are salted:
// the candidate is verified against each stored one. Raises
// orv::db::DbError when the tables cannot be read.
bool passwordTakenByAnother(Globals& globals, const QString& password, const PasswordOwner& owner);

// Checks, in the order the user is told about them, and stores the new
// password's hash (refused when another already has it): the master password in the control row, a user's in the
// users table row at the logged-in user's position. Raises
// orv::db::DbError when the database cannot be read or written.
PasswordChangeResult changePassword(Globals& globals, const QString& current, const QString& newPassword,
                                    const QString& confirmation);

} // namespace orv
