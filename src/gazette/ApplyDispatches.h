#pragma once

// Applying the issue held in `Revista` to the office's processes: every item
// whose process number is in the process index (`MeusProcPublicados`) gives
// its process (`Patentes` or `DesenhoIndustrial`) the situation, action and
// deadline its dispatch code means (`Despachos`), sets the deactivated flag
// of the process and of its index row, and adds one history row and one
// `ProcessosPublicados` row.
//
// The whole run is one transaction: it writes everything or, on any
// failure, nothing. Before it opens, the run names every dispatch code the
// issue needs and `Despachos` lacks, and asks whether to apply an issue
// whose number already has published rows (a second application adds its
// history rows and letters again).

#include "gazette/Gazette.h"
#include "platform/ui/Message.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace orv::db {
class Database;
}

namespace orv::gazette {

// The title of every message of the run.
QString applyTitle(); // "Atualização de Cadastros"

// ---- Rules of the run ---------------------------------------------------------

// The deadline a dispatch's term gives from the issue date: 365, 730, 1095,
// 1825 and 3650 days are 1, 2, 3, 5 and 10 calendar years (29 February
// becoming 28 February), any other term that many days, also 0 and negative
// ones. Whether a term gives a deadline at all is the caller's rule.
QDate termDeadline(const QDate& issueDate, int term);

// How a dispatch code acts on the process's dates (codes compared exactly).
enum class DispatchKind {
    Grant,       // "16.1", "39": grant date, validity
    Publication, // "3.1", "3.2", "31", "32": publication date, exam request
    Other
};
DispatchKind dispatchKind(const QString& code);

// The validity a grant gives a patent of nature PI, MU, DI or MI, by the law
// in force (ProcessDates' CalculaVigencia); no date for any other nature or
// without a base where one is needed. No date leaves the stored validity as
// it was.
QDate CalculaVigenciaRPI(const QString& nature, const QDate& base, const QDate& grant);

// The exam request a publication gives a patent: base + 3 years; no date
// without a base (the stored exam date is then kept).
QDate CalculaDataExameRPI(const QDate& base);

// ---- The run ---------------------------------------------------------------------

// What the run needs to know before it opens its transaction.
struct ApplyCheck {
    CurrentIssue issue;
    int items = 0;            // rows of MeusProcPublicados
    QStringList missingCodes; // every code Despachos lacks, once each, in INPI's order ("1.3" before "16.1")
    // The processes whose item came without a dispatch code (a "(Cd)" line
    // with none), in the query's order: no code can be registered for them.
    QStringList itemsWithoutCode;
    bool alreadyApplied = false; // ProcessosPublicados holds rows of this issue number
};
// Nothing when no issue has been read (or its number is not a number).
std::optional<ApplyCheck> checkApply(db::Database& db);

enum class ApplyStatus {
    Done,
    NoRight,     // "Acesso não autorizado !" (critical)
    NoIssue,     // "Nenhuma revista lida !" (warning, no title)
    MissingCode, // every missing dispatch code (critical); nothing written
    Declined,    // the user did not confirm a second application; nothing written
    Changed,     // another workstation changed the issue or applied it meanwhile; nothing written
    DatabaseError // everything rolled back (critical)
};

struct ApplyRequest {
    bool editRight = false; // Globals.rights.edit
    // Asked, before the transaction, when the issue was applied before; true
    // goes on. Without it a second application is declined.
    std::function<bool(const ui::Message& question)> confirmReapply;
    Progress progress; // items applied
};

struct ApplyOutcome {
    ApplyStatus status = ApplyStatus::Done;
    ui::Message message; // "Final de Atualização" when done, else the reason
    CurrentIssue issue;  // for the window's number and date boxes
    int applied = 0;     // items applied (ProcessosAtualizados)
};

// The run of "SIM" (AtualizaCadastros).
ApplyOutcome AtualizaCadastros(db::Database& db, const ApplyRequest& request);

} // namespace orv::gazette
