#pragma once

// The progress of one long statement of the engine (a VACUUM) told to a
// maintenance task's user, and the user's Cancelar turned into the engine's
// interrupt: the statement then fails and leaves the database as it was.

#include "maintenance/Compaction.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace orv {

class EngineProgress {
public:
    // While the object lives, `progress` is told `done()` every so often as
    // statements run on `database`.
    EngineProgress(db::Database& database, const MaintenanceProgress& progress, std::function<QString()> done);
    ~EngineProgress();
    EngineProgress(const EngineProgress&) = delete;
    EngineProgress& operator=(const EngineProgress&) = delete;

    // Whether the user stopped the statement (which then failed).
    bool stopped() const { return m_stopped; }

private:
    static int tick(void* self);

    db::Database& m_database;
    const MaintenanceProgress& m_progress;
    std::function<QString()> m_done;
    QElapsedTimer m_sinceTold;
    bool m_told = false;
    bool m_stopped = false;
};

} // namespace orv
