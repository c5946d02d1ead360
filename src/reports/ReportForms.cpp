/*
 * Maps each print dialog's form name to a factory in the shared form registry; each factory builds
 * a new dialog on the given globals.
 */
#include "reports/ReportForms.h"

#include "platform/ui/Form.h"
#include "reports/frmDialogoListagens.h"
#include "reports/frmDialogoRelatorios.h"
#include "reports/frmRelatorios.h"
#include "startup/Globals.h"

namespace orv {

void registerReportForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // The globals are captured by reference, so they must outlive every call of these factories.
    registry.registerForm(QStringLiteral("frmDialogoListagens"), [&g] { return new frmDialogoListagens(g); });
    registry.registerForm(QStringLiteral("frmRelatorios"), [&g] { return new frmRelatorios(g); });
    registry.registerForm(QStringLiteral("frmDialogoRelatorios"), [&g] { return new frmDialogoRelatorios(g); });
}

} // namespace orv
