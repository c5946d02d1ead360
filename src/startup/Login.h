#pragma once

// The password alone says who is working: first the master password, then
// each user's in the users table's order.

#include <QString>

namespace orv {

class Globals;

enum class LoginOutcome { Failed, Master, User };

// Sets OfficeName from the back-end (on every attempt, before the password
// is looked at); on success writes the login record and the rights.
// Raises orv::db::DbError when the databases cannot be read.
LoginOutcome attemptLogin(Globals& globals, const QString& typed);

constexpr int MinimumPasswordLength = 6;

} // namespace orv
