#pragma once

// The collision search: every item of the issue in `Revista` against the
// classification roots of the office's processes and against the keyword
// groups; the result replaces `Colidencias` and `ColidenciasGrupos`.

#include <QString>

#include <functional>

namespace orv::db {
class Database;
}

namespace orv::gazette {

// Called before each item with its OrdemProc, the number of items and the
// rows written so far of each kind; the window moves its counters and lets
// the screen repaint.
using CollisionProgress = std::function<void(int ordemProc, int items, int classRows, int groupRows)>;

struct CollisionRequest {
    // Read before each item: whether only dispatches 1.3 and 3.x take part
    // (the window's check box, which the user may change during the run).
    std::function<bool()> dispatchLimit;
    CollisionProgress progress;
};

enum class CollisionStatus { Done, NothingToSearch };

struct CollisionOutcome {
    CollisionStatus status = CollisionStatus::Done;
    int items = 0;
    int classRows = 0;
    int groupRows = 0;
};

// Runs the search in one transaction: both result tables are emptied and
// rebuilt, or (on a failure) left as they were; throws db::DbError then.
// Keywords that are empty or whose group no longer exists are skipped; the
// keyword register itself is never changed. Keywords are taken by group
// number, in the order they were entered within a group, so an item gets at
// most one row per group.
CollisionOutcome AtualizaColidencias(db::Database& db, const CollisionRequest& request = {});

// Whether an item with this dispatch code takes part while only dispatches
// 1.3 and 3.x do (exact, case-sensitive): "3.1", "1.3" and "1.3.1" do;
// "13.1", "31" and an empty code do not.
bool limitedDispatch(const QString& despacho);

// Whether one of the comma-separated pieces of `classText` (each trimmed)
// begins with `root` as stored, letter case aside.
bool classificationMatches(const QString& classText, const QString& root);

// The texts of the search's boxes.
QString collisionSearchTitle();  // "Pesquisa de Colidências"
QString nothingToSearchText();   // no roots and no keywords
QString collisionEndTitle();     // "Pesquisa Colidencias"
QString collisionEndText();      // "Final de Pesquisa"

} // namespace orv::gazette
