#pragma once

// The child rows of a process (its union priorities, international
// classifications and collision-search roots) and the scratch tables the
// register's grids edit them in. The scratch tables are TEMP tables of the
// workstation's connection: loading a process copies its rows into them,
// saving it copies them back, and nothing reaches a child table while the
// user edits.

#include "registers/processes/ProcessNumbers.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace orv::db {
class Database;
struct RowImage;
}

namespace orv::processes {

// The child rows of a process as a workstation read them, in their order:
// what a save or a delete compares the stored rows against, so that it never
// replaces or removes rows another workstation wrote meanwhile. Rows are
// compared by their values (text exactly, case included), not by rowid: a
// save that rewrote the same rows has changed nothing.
struct ChildImage {
    QList<QVariantList> priorities;      // Data_Prioridade, País_Prioridade, Num_Prioridade, sigla
    QList<QVariantList> classifications; // classificação, Descrição
    QList<QVariantList> roots;           // classificação

    bool operator==(const ChildImage& other) const;
    bool operator!=(const ChildImage& other) const { return !(*this == other); }
};

// The process's child rows as they are stored now.
ChildImage readChildImage(db::Database& db, Register reg, const QString& nature, const QString& number);

// Whether the process's stored child rows are still those of `loaded`.
bool childRowsUnchanged(db::Database& db, Register reg, const QString& nature, const QString& number,
                        const ChildImage& loaded);

// Whether a process's main row (as read) and its child rows are both still
// as they were loaded, read as one state.
bool processUnchanged(db::Database& db, const db::RowImage& row, Register reg, const QString& nature,
                      const QString& number, const ChildImage& loaded);

// The three kinds of child rows, each edited in a grid of its own.
enum class ChildKind { Priorities, Classifications, Roots };

// The rows of one kind in `image`.
const QList<QVariantList>& rowsOfKind(const ChildImage& image, ChildKind kind);

// The scratch tables' rows as the grids hold them now, in their order.
ChildImage readScratchRows(db::Database& db);

// Replaces the scratch rows of one kind with `rows` (columns as in
// ChildImage); classification and root rows get `key` as their nat_número.
void putScratchRows(db::Database& db, ChildKind kind, const QList<QVariantList>& rows, const QString& key);

// Empties PrioridadesTemp, ClassificTemp and PchaveTemp (the register's
// start and clearing), making them on this connection when missing.
void clearScratchTables(db::Database& db);

// Fills the scratch tables with the process's rows, in their order: the
// priorities found by nature and priority number, the classifications and
// roots by the process key (also written into their nat_número). Returns
// the rows copied, read in the same transaction.
ChildImage loadChildRows(db::Database& db, Register reg, const QString& nature, const QString& number);

// Replaces the process's child rows with the scratch rows, in their order,
// under the nature and number given (on a renumbering, the new ones); an
// empty scratch table leaves the process without rows of that kind.
void saveChildRows(db::Database& db, Register reg, const QString& nature, const QString& number);

// Removes the process's priorities, classifications and roots (its
// deletion, or the old number's rows on a renumbering).
void deleteChildRows(db::Database& db, Register reg, const QString& nature, const QString& number);

} // namespace orv::processes
