#pragma once

#include "reports/Listings.h"

namespace orv::db {
class Database;
}

namespace orv::reports {

// Reads the job's rows from `db` and shows its report; a failure is told to
// the user and opens nothing. True when the preview opened.
bool printJob(const ReportJob& job, db::Database& db, bool modal);

} // namespace orv::reports
