#pragma once

// The lists the gazette browsers and searches pick from and step through,
// and what they show of one item. Every step is one keyed query from the
// name or number shown: the lists are never read whole to move by one.

#include "platform/db/KeyedAccess.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace orv::db {
class Database;
}

namespace orv::gazette {

// A list of names in the order it is shown, one column that identifies a
// row: the office processes with collisions, or the applicants, attorneys
// or holders of the issue.
struct NameList {
    QString source; // the view the selector lists
    QString field;
    QString table;  // the view's table, whose index on `field` a step seeks
};

NameList collisionProcessList(); // QryColidencias.pat_ped_orig

// The first name of the list; nothing when it is empty.
std::optional<QString> firstName(db::Database& db, const NameList& list);
// The name before or after `current` (which must be in the list); nothing
// at either end or when `current` is not in it.
std::optional<QString> stepName(db::Database& db, const NameList& list, const QString& current, db::Step step);
int rowCount(db::Database& db, const QString& source);

// ---- keyword groups with collisions, in order of name --------------------
struct CollisionGroup {
    qint32 NumGrupo = 0;
    QString NomeGrupo;
};
// The groups with rows in ColidenciasGrupos that still exist, by name (and
// number, as names may repeat).
QString collisionGroupList(); // the view
std::optional<CollisionGroup> firstCollisionGroup(db::Database& db);
// The group before or after group `current` (by number); nothing at either
// end or when it has no collisions.
std::optional<CollisionGroup> stepCollisionGroup(db::Database& db, qint32 current, db::Step step);

// ---- the parties of the issue ---------------------------------------------
enum class Party { Depositante, Procurador, Titular };
QString partyColumn(Party party);    // "Depositante", ...
NameList partyNameList(Party party); // QryRevistaDepositante, ...
// "O PRÓPRIO": in the applicant and attorney searches, the items whose
// applicant (attorney) is their holder, ordered by holder.
QString ownName();
// The items of `name` as the search grid shows them: the SQL of the record
// source, its bound values in `params`.
QString partyItems(Party party, const QString& name, QVariantList& params);

// ---- the items of the issue, one at a time, by order number -----------------
// Every item of Revista.
db::KeyedList issueItems();
// The items of the office's patents and designs, and of its contracts and
// software programs, with the office's name (none while it is empty).
db::KeyedList officeProcessItems();
db::KeyedList officeContractItems();
std::optional<db::RowImage> firstItem(db::Database& db, const db::KeyedList& items);
std::optional<db::RowImage> itemNumbered(db::Database& db, const db::KeyedList& items, int ordemProc);
// The item before or after the one numbered `ordemProc`; nothing at either
// end or when there is no such item.
std::optional<db::RowImage> stepItem(db::Database& db, const db::KeyedList& items, int ordemProc, db::Step step);

// What the office's register says of its process published in an item:
// "PATENTE" or "PEDIDO" (a design: "PEDIDO" or "REGISTRO"), and "PRÓPRIO" or
// "TERCEIRO"; both empty when the register has no row for it.
struct RegisterKind {
    QString TipoProc;
    QString PropTerc;
};
RegisterKind officeProcessKind(db::Database& db, const QString& key, bool isPatent);

// ---- one item of the issue --------------------------------------------------
// The texto of the item with that order number in that issue; nothing when
// Revista holds another issue now (read since the collision search).
std::optional<QString> itemText(db::Database& db, const QString& numRevista, int ordemProc);
// Whether the office process with that key is a patent (true) or a design
// (false); nothing when the process index no longer has it.
std::optional<bool> isPatentProcess(db::Database& db, const QString& key);

} // namespace orv::gazette
