#pragma once

// The checks the registers' child grids make on what the user types into
// the scratch rows: classification codes and descriptions, priority
// countries (against `Paises`) and numbers, and a priority row as a whole.

#include "registers/processes/ProcessNumbers.h"

#include <QString>
#include <QVariant>

namespace orv::db {
class Database;
}

namespace orv::processes {

// Columns of the three grids, as the scratch tables order their fields.
enum PriorityColumn {
    PriorityDateColumn = 0,
    PriorityCountryColumn = 1,
    PriorityNumberColumn = 2,
    PriorityCodeColumn = 3
};
enum ClassificationColumn {
    ClassificationKeyColumn = 0,
    ClassificationCodeColumn = 1,
    ClassificationDescriptionColumn = 2
};

// What a typed cell becomes: refused with a message, or accepted with the
// value the cell takes (and, for a country, the code that goes with it).
struct ChildCellVerdict {
    bool accepted = true;
    QString message;
    QString value;
    QString countryCode;
};

// A classification or root cell: a code of at most 12 characters, taken in
// upper case; a description of at most 100. Other columns as typed.
ChildCellVerdict checkClassificationCell(int col, const QString& text);

// A priority cell: an empty one is taken (the row check catches it); a
// country must be in `Paises` (letter case aside) and is taken in upper
// case with its code; a number has at most 20 characters. The date column
// is checked by its grid as a date.
ChildCellVerdict checkPriorityCell(db::Database& db, int col, const QString& text);

// What keeps a priority row from being stored, in the order checked (an
// empty date, country, number); empty when it may be stored.
QString priorityRowProblem(const QString& date, const QString& country, const QString& number);

// The title of the priority messages.
QString priorityTitle();

// The message of a classification or root grid while the register has no
// process number yet.
QString numberUndefinedMessage(Register reg, bool rootsGrid);

} // namespace orv::processes
