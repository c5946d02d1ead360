/*
 * Gives the form registry one factory per process window under its form name; each call of a
 * factory builds a new window on the same Globals, which the factory holds by reference and so
 * must outlive the registry's use of it.
 */
#include "registers/processes/ProcessForms.h"

#include "platform/ui/Form.h"
#include "registers/processes/frmDesenhoInd.h"
#include "registers/processes/frmHistorico.h"
#include "registers/processes/frmPatentes.h"
#include "startup/Globals.h"

namespace orv {

void registerProcessForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    registry.registerForm(QStringLiteral("frmHistórico"), [&g] { return new frmHistórico(g); });
    registry.registerForm(QStringLiteral("frmDesenhoInd"), [&g] { return new frmDesenhoInd(g); });
    registry.registerForm(QStringLiteral("frmPatentes"), [&g] { return new frmPatentes(g); });
}

} // namespace orv
