/*
 * Registers the six letter windows with the global form registry under their form names. Each
 * factory builds a new window bound to the shared Globals. The lambdas capture that Globals by
 * reference, so it must outlive every later call of a factory.
 */
#include "letters/LetterForms.h"

#include "letters/frmCartasAvulsas.h"
#include "letters/frmCartasDespacho.h"
#include "letters/frmCartasProrrogacao.h"
#include "letters/frmMenuCartas.h"
#include "letters/frmPagAnuidade.h"
#include "letters/frmPapeletaRec.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerLetterForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    registry.registerForm(QStringLiteral("frmMenuCartas"), [&g] { return new frmMenuCartas(g); });
    registry.registerForm(QStringLiteral("frmCartasAvulsas"), [&g] { return new frmCartasAvulsas(g); });
    registry.registerForm(QStringLiteral("frmCartasDespacho"), [&g] { return new frmCartasDespacho(g); });
    // The registry key contains "ç"; a lookup has to use the same spelling to find this form.
    registry.registerForm(QStringLiteral("frmCartasProrrogação"), [&g] { return new frmCartasProrrogação(g); });
    registry.registerForm(QStringLiteral("frmPagAnuidade"), [&g] { return new frmPagAnuidade(g); });
    registry.registerForm(QStringLiteral("frmPapeletaRec"), [&g] { return new frmPapeletaRec(g); });
}

} // namespace orv
