/*
 * Registers a factory for each party and auxiliary register window in the process-wide form
 * registry, under the window's form name, so a window can be created by name. Each factory
 * captures the globals by reference, so they must outlive every window the registry creates.
 */
#include "registers/parties/PartyForms.h"

#include "platform/ui/Form.h"
#include "registers/parties/frmClientes.h"
#include "registers/parties/frmContratoPrograma.h"
#include "registers/parties/frmEscritorios.h"
#include "registers/parties/frmGrupos.h"
#include "registers/parties/frmMenuCadastros.h"
#include "registers/parties/frmNatureza.h"
#include "registers/parties/frmPastas.h"
#include "registers/parties/frmTitulares.h"
#include "startup/Globals.h"

namespace orv {

void registerPartyForms(Globals& g)
{
    // The registry is a single shared instance, so these registrations are seen by every later
    // lookup by name.
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // One line per window: registry.registerForm(QStringLiteral("frmX"), [&g] { return new frmX(g); });
    registry.registerForm(QStringLiteral("frmClientes"), [&g] { return new frmClientes(g); });
    registry.registerForm(QStringLiteral("frmTitulares"), [&g] { return new frmTitulares(g); });
    registry.registerForm(QStringLiteral("frmMenuCadastros"), [&g] { return new frmMenuCadastros(g); });
    registry.registerForm(QStringLiteral("frmEscritorios"), [&g] { return new frmEscritorios(g); });
    registry.registerForm(QStringLiteral("frmNatureza"), [&g] { return new frmNatureza(g); });
    registry.registerForm(QStringLiteral("frmPastas"), [&g] { return new frmPastas(g); });
    registry.registerForm(QStringLiteral("frmGrupos"), [&g] { return new frmGrupos(g); });
    registry.registerForm(QStringLiteral("frmContratoPrograma"), [&g] { return new frmContratoPrograma(g); });
    Q_UNUSED(registry)
    Q_UNUSED(g)
}

} // namespace orv
