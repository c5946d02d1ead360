#include "platform/ui/DatabaseBusy.h"

#include "platform/db/Database.h"
#include "platform/ui/Services.h"

#include <QCoreApplication>
#include <QThread>

namespace orv::ui {

void installDatabaseBusyPointer()
{
    db::setBusyWaitHandler([](bool waiting) {
        // Counted with the actions' own scopes, so the end of a wait does
        // not put the arrow back in the middle of a longer action.
        // Left to the heap: a wait still open at exit must not reach the
        // pointer service after it is gone.
        static BusyScope* wait = nullptr;
        const QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return;
        if (waiting && !wait) {
            wait = new BusyScope;
        } else if (!waiting && wait) {
            delete wait;
            wait = nullptr;
        }
    });
}

} // namespace orv::ui
