/*
 * Hashes passwords into libsodium's Argon2id string form, verifies a password against such a
 * string, and draws random passwords. Every call first makes sure libsodium has been initialised,
 * and returns an empty string or false when it has not.
 */
#include "startup/Passwords.h"

#include <sodium.h>

namespace orv {

namespace {

bool sodiumReady()
{
    // Initialised once per process, on the first call; a failed sodium_init stays failed for every
    // later call.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString hashPassword(const QString& password, PasswordCost cost)
{
    if (!sodiumReady())
        return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool minimum = cost == PasswordCost::Minimum;
    if (crypto_pwhash_str_alg(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                              minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    if (hash.isEmpty() || !sodiumReady())
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    // libsodium's hash string, with its NUL, fits in crypto_pwhash_STRBYTES, so a longer one is
    // malformed and is refused before verification.
    if (h.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}

} // namespace orv

namespace orv {

QString generatePassword(int length)
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // The size leaves out the terminating NUL, and randombytes_uniform picks an unbiased index
    // below it.
    const uint32_t size = sizeof alphabet - 1;
    if (!sodiumReady())
        return {};
    QString password;
    for (int i = 0; i < length; ++i)
        password += QLatin1Char(alphabet[randombytes_uniform(size)]);
    return password;
}

} // namespace orv
