#pragma once

#include <QString>

namespace orv {

class Globals;

// Where a refused change leaves the focus.
enum class PasswordField { None, Current, New, Confirmation };

struct PasswordChangeResult {
    bool changed = false;
    QString message;
    PasswordField focus = PasswordField::None;
};

// Checks, in the order the user is told about them, and stores the new
// password's hash: the master password in the control row, a user's in the
// users table row at the logged-in user's position. Raises
// orv::db::DbError when the database cannot be read or written.
PasswordChangeResult changePassword(Globals& globals, const QString& current, const QString& newPassword,
                                    const QString& confirmation);

} // namespace orv
