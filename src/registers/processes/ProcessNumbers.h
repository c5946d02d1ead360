#pragma once

// Process numbers and process keys, the same for every register and every
// subsystem that reads processes.
//
// A process is typed as its nature (two characters, table Natureza) and its
// number. A nature whose first character sorts before "A" (a digit, as in
// 10) is numeric: its numbers have 11 characters, year, serial and check
// digit. Any other nature (PI, MU, DI...) is a letter nature: 8 characters,
// serial and check digit, or a provisional number beginning "ND". The
// process key is the one text by which every table finds the process.

#include <QString>

namespace orv::processes {

// The two process registers: each words its number messages its own way and
// keeps its union priorities under its own form of the number.
enum class Register { Patents, Designs };

// An empty nature counts as numeric.
bool isNumericNature(const QString& nature);

// The process key: the nature, a blank, then for a letter nature characters
// 1-7, "-" and character 8 (PI 0012345-5); for a numeric nature characters
// 1-4, a blank, characters 5-10, "-" and character 11 (10 2012 012345-2).
// The positions are cut whatever the number's length, so a foreign number
// keys as it comes (US123 under PI: "PI US123-").
QString FormataChaveProcesso(const QString& nature, const QString& number);

// The key without its nature: what the history window shows as the number.
QString keyNumberPart(const QString& nature, const QString& number);

// A key read back into what was typed. Exact for every number of up to 8
// characters (letter nature) or 11 (numeric), short foreign ones included;
// a longer number was cut by the key and comes back cut. A text that is not
// laid out as a key gives its first two characters and the rest after the
// third as it stands.
struct TypedNumber {
    QString nature;
    QString number;
};
TypedNumber readKey(const QString& key);

// The check digit tests: 0 when the last character is the check digit of
// the others, 1 when it is not. Characters are weighed by their digit
// value; any other character, in the check position too, counts 0.
int calc_check_digit(const QString& number);                         // 8 characters
int calc_check_digit1(const QString& number, const QString& nature); // 11, the nature weighed in

// The number rule of inclusion and saving: an empty text when the number is
// accepted, otherwise the warning to show under the caller's title before
// the focus goes back to the number box. A foreign patent's number is taken
// as typed; a letter-nature number beginning "ND" (exactly) is provisional
// and has no check digit.
QString ValidaNumeroProcesso(Register reg, const QString& nature, const QString& number, bool foreign = false);

// Whether saving may give the process stored under `storedNumber` another
// number: only a provisional one, "ND" in any case.
bool numberMayChange(const QString& storedNumber);

// The number under which a process's union priorities are written, found,
// deleted and renumbered. Patents: for a letter nature characters 1-7, "-"
// and character 8 (0012345-5), for a numeric nature characters 1-11.
// Designs: the number as typed.
QString priorityNumber(Register reg, const QString& nature, const QString& number);

} // namespace orv::processes
