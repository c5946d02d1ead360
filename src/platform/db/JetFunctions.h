#pragma once

// The Jet semantics registered on every connection: the JET collation, the
// Jet like operator and the Jet functions stored SQL uses.

#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace orv::db {

// Registers collation JET, like (2 and 3 arguments), IIf, CDate, Format,
// Nz, Mid, Len, UCase, LCase, Year, Month, Day, jet_yesno, and Left / Right
// as jet_left / jet_right (the translator renames the calls).
// Returns false when SQLite refused one of them.
bool registerJetSemantics(sqlite3* handle);

// Jet like: "*" any run, "?" one character, "#" one digit, "[abc]",
// "[a-z]", "[!abc]"; letters compared without regard to case (all of
// Unicode), accents significant.
bool jetLike(const QString& value, const QString& pattern);

// Compares as the JET collation does: Portuguese order, case ignored,
// accents significant.
int jetCompare(const QString& a, const QString& b);

// The same on UTF-8 text, as the database calls it: plain ASCII without the
// collator (same order, same equality).
int jetCompareUtf8(QByteArrayView a, QByteArrayView b);

// Jet's Format of a value (ISO date text, number or text) with a format text
// ("dd/mm/yyyy", "Short Date", "0000", "#,##0.00", ...), in pt-BR.
QString jetFormat(const QVariant& value, const QString& format);

} // namespace orv::db
