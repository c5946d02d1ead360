#pragma once

// What the gazette windows share: the issue held in `Revista` and the
// progress of a long run.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace orv::db {
class Database;
}

namespace orv::gazette {

// Reports that `done` of `total` steps of a run are finished; a window moves
// its progress bar and count box and lets the screen repaint. Called on the
// caller's thread, once per item.
using Progress = std::function<void(int done, int total)>;

// The issue held in `Revista` (its first item): "P2861", 2861 and its date.
struct CurrentIssue {
    QString NumRevista;
    int number = 0; // the digits of NumRevista after its "P"
    QDate DataRevista;
};
// Nothing when no issue has been read: `Revista` is empty or its first row
// has no date.
std::optional<CurrentIssue> currentIssue(db::Database& db);

// The gazette menu's test before every function that needs an issue.
inline bool issueRead(db::Database& db)
{
    return currentIssue(db).has_value();
}

// "Nenhuma revista lida !", shown with the warning icon and no title when a
// function needs an issue and none has been read.
QString noIssueText();

} // namespace orv::gazette
