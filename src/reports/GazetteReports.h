#pragma once

// The reports of the gazette issue last read: the office's own processes
// and contracts published in it, and the collisions the last search left.

#include "reports/Listings.h"

#include <QDate>
#include <QString>

namespace orv::db {
class Database;
}

namespace orv::reports {

// What the titles name, read afresh for every print.
struct IssueHeading {
    QString office; // Controle's office name, as stored
    QString number; // the issue number; empty without an issue
    QDate date;     // the issue's day; null without an issue
};

// Throws db::DbError.
IssueHeading issueHeading(db::Database& db);

// The issue's number, two blanks and its date.
QString issueText(const IssueHeading& issue);

// Both read whether the report has rows, to add the notice of an issue that
// published nothing of the office's. Throw db::DbError.
ReportJob ownProcessesPublished(db::Database& db, const IssueHeading& issue);
ReportJob ownContractsPublished(db::Database& db, const IssueHeading& issue);

ReportJob collisionsByClassification(const IssueHeading& issue);
// `withAbstract` false: the listing without the items' abstracts.
ReportJob collisionsByGroup(const IssueHeading& issue, bool withAbstract);

} // namespace orv::reports
