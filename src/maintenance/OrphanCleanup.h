#pragma once

// The clean-up of orphan rows: keywords whose group no longer exists, and
// rows of the process index whose patent or design no longer exists. The
// index rows of contracts and software programs (numbers of "Contratos")
// have no patent or design row and are never orphans.

namespace orv::db {
class Database;
} // namespace orv::db

namespace orv {

struct OrphanCounts {
    int keywords = 0;
    int processes = 0;
};

// In one transaction. Throws db::DbError, having deleted nothing.
OrphanCounts removeOrphans(db::Database& backEnd);

} // namespace orv
