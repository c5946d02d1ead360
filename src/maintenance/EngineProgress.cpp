#include "maintenance/EngineProgress.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

namespace orv {

namespace {

// Engine steps between two looks at the clock: often enough for the box to
// answer at once, seldom enough to cost nothing.
constexpr int StepsBetweenLooks = 20000;

} // namespace

EngineProgress::EngineProgress(db::Database& database, const MaintenanceProgress& progress,
                               std::function<QString()> done)
    : m_database(database), m_progress(progress), m_done(std::move(done))
{
    m_sinceTold.start();
    if (m_progress.report)
        sqlite3_progress_handler(m_database.nativeHandle(), StepsBetweenLooks, &EngineProgress::tick, this);
}

EngineProgress::~EngineProgress()
{
    if (m_progress.report)
        sqlite3_progress_handler(m_database.nativeHandle(), 0, nullptr, nullptr);
}

int EngineProgress::tick(void* self)
{
    auto* p = static_cast<EngineProgress*>(self);
    if (p->m_stopped)
        return 1;
    // The first look reports at once: the box then shows the work under way.
    if (p->m_told && p->m_sinceTold.elapsed() < MillisecondsBetweenReports)
        return 0;
    p->m_told = true;
    p->m_sinceTold.restart();
    p->m_stopped = !p->m_progress.tell(p->m_done());
    return p->m_stopped ? 1 : 0;
}

} // namespace orv
