/*
 * Maps each maintenance form name to a factory that builds the window with the shared Globals; g
 * is captured by reference, so it must outlive every later call of these factories.
 */
#include "maintenance/MaintenanceForms.h"

#include "maintenance/frmBackup.h"
#include "maintenance/frmMenuUtilitarios.h"
#include "maintenance/frmRestaura.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerMaintenanceForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    registry.registerForm(QStringLiteral("frmMenuUtilitários"), [&g] { return new frmMenuUtilitários(g); });
    registry.registerForm(QStringLiteral("frmBackup"), [&g] { return new frmBackup(g); });
    registry.registerForm(QStringLiteral("frmRestaura"), [&g] { return new frmRestaura(g); });
}

} // namespace orv
