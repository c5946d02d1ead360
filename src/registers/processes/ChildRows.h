#pragma once

// The child rows of a process (its union priorities, international
// classifications and collision-search roots) and the scratch tables the
// register's grids edit them in. The scratch tables are TEMP tables of the
// workstation's connection: loading a process copies its rows into them,
// saving it copies them back, and nothing reaches a child table while the
// user edits.

#include "registers/processes/ProcessNumbers.h"

#include <QString>

namespace orv::db {
class Database;
}

namespace orv::processes {

// Empties PrioridadesTemp, ClassificTemp and PchaveTemp (the register's
// start and clearing), making them on this connection when missing.
void clearScratchTables(db::Database& db);

// Fills the scratch tables with the process's rows, in their order: the
// priorities found by nature and priority number, the classifications and
// roots by the process key (also written into their nat_número).
void loadChildRows(db::Database& db, Register reg, const QString& nature, const QString& number);

// Replaces the process's child rows with the scratch rows, in their order,
// under the nature and number given (on a renumbering, the new ones); an
// empty scratch table leaves the process without rows of that kind.
void saveChildRows(db::Database& db, Register reg, const QString& nature, const QString& number);

// Removes the process's priorities, classifications and roots (its
// deletion, or the old number's rows on a renumbering).
void deleteChildRows(db::Database& db, Register reg, const QString& nature, const QString& number);

} // namespace orv::processes
