/*
 * Reads the current issue from Revista's first row by order number, and holds the text shown when
 * none has been read.
 */
#include "gazette/Gazette.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/text/Dates.h"

namespace orv::gazette {

std::optional<CurrentIssue> currentIssue(db::Database& db)
{
    db::Statement first(db, QStringLiteral("SELECT NumRevista, DataRevista FROM Revista ORDER BY OrdemProc LIMIT 1"));
    // An empty Revista gives nothing.
    if (!first.step())
        return std::nullopt;
    const QDate date = text::fromIsoDate(first.value(1).toString());
    if (!date.isValid())
        return std::nullopt;
    CurrentIssue issue;
    issue.NumRevista = first.value(0).toString();
    // Drops the first character: "P2861" gives 2861.
    issue.number = issue.NumRevista.mid(1).toInt();
    issue.DataRevista = date;
    return issue;
}

QString noIssueText()
{
    return QStringLiteral("Nenhuma revista lida !");
}

} // namespace orv::gazette
