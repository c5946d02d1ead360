#pragma once

// Stored passwords are Argon2id hashes (libsodium's string form, which
// carries its own salt and cost), never the password itself.

#include <QString>

namespace orv {

enum class PasswordCost {
    Interactive, // what the program stores
    Minimum,     // libsodium's floor: for tests, where the hash's strength is beside the point
};

// Empty on failure (out of memory).
QString hashPassword(const QString& password, PasswordCost cost = PasswordCost::Interactive);
// False for an empty or malformed hash.
bool verifyPassword(const QString& hash, const QString& password);

} // namespace orv

namespace orv {

// A random password of `length` characters, from letters and digits that
// cannot be misread for one another.
QString generatePassword(int length = 12);

} // namespace orv
