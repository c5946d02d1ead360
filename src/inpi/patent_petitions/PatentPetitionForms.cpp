/*
 * Registers three patent petition windows in the form registry under their form names; each
 * factory builds a new window every time it is called.
 */
#include "inpi/patent_petitions/PatentPetitionForms.h"

#include "inpi/patent_petitions/frmPedidoDevolucaoPrazo.h"
#include "inpi/patent_petitions/frmPedidoPeticaoPatenteFQ002.h"
#include "inpi/patent_petitions/frmPedidoPeticaoTransferencia.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerPatentPetitionForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // The factories capture g by reference, so that Globals object must outlive every later call
    // to them.
    registry.registerForm(QStringLiteral("frmPedidoDevoluçãoPrazo"), [&g] { return new frmPedidoDevoluçãoPrazo(g); });
    registry.registerForm(QStringLiteral("frmPedidoPetiçãoTransferência"),
                          [&g] { return new frmPedidoPetiçãoTransferência(g); });
    registry.registerForm(QStringLiteral("frmPedidoPetiçãoPatenteFQ002"),
                          [&g] { return new frmPedidoPetiçãoPatenteFQ002(g); });
}

} // namespace orv
