#pragma once

// The free letters: one row of CartasAvulsas per process the user
// includes, with the process's register data, its client's correspondence
// data, the attorney office, a letter code and four free texts; every row
// goes into the data file "CartasAvulsas.txt" (commas) when letters are
// generated. The table is one list shared by every workstation.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace orv::db {
class Database;
}

namespace orv::letters {

// An inclusion refused, worded for the user.
class FreeLetterError : public std::runtime_error {
public:
    explicit FreeLetterError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct FreeLetterInput {
    QString processo;
    QString codCarta;
    QString campos[4];
    QString escritório; // the office's name as the combo shows it
    QDate today;
};

// Adds the process's row, or rewrites every field of the row it has from
// the current register, client and window (the nature's description is
// kept when the nature has none), in one transaction. FreeLetterError when
// the process, its register row or its client is missing, or it is a
// contract or software program; nothing is written then.
void includeFreeLetter(db::Database& backEnd, const FreeLetterInput& input);

// Deletes the process's row; false when it had none.
bool deleteFreeLetter(db::Database& backEnd, const QString& processo);

// Empties the table.
void clearFreeLetters(db::Database& backEnd);

// The nature's words for the five lettered natures; empty for any other.
QString natureDescription(const QString& natureCode);

// What choosing a process in the window shows.
struct ProcessChoice {
    QString clientName; // empty when the process or its client is missing
    // The free texts and office of the process's row, when it has one.
    bool hasRow = false;
    QString campos[4];
    QString escritório;
};
ProcessChoice chooseProcess(db::Database& backEnd, const QString& processo);

// The data file's column names and one record per row, in the table's order.
QStringList freeLettersHeader();
std::vector<QStringList> freeLetterRecords(db::Database& backEnd);

} // namespace orv::letters
