/*
 * Makes the agenda windows openable by form name through the shared form registry.
 */
#include "agenda/AgendaForms.h"

#include "agenda/frmAgenda.h"
#include "agenda/frmAgendaContratos.h"
#include "agenda/frmAgendaPagamentos.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerAgendaForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // Each factory builds a new window on every call and captures `g` by reference, so every
    // window made later shares this same Globals.
    registry.registerForm(QStringLiteral("frmAgenda"), [&g] { return new frmAgenda(g); });
    registry.registerForm(QStringLiteral("frmAgendaPagamentos"), [&g] { return new frmAgendaPagamentos(g); });
    registry.registerForm(QStringLiteral("frmAgendaContratos"), [&g] { return new frmAgendaContratos(g); });
}

} // namespace orv
