/*
 * Makes the two design request windows openable by name: each entry in the shared registry builds
 * a new window bound to `g`. The lambdas hold `g` by reference, so that Globals must outlive every
 * later open.
 */
#include "inpi/design_deposit_petition/DesignDepositPetitionForms.h"

#include "inpi/design_deposit_petition/frmPedidoDesenho2010.h"
#include "inpi/design_deposit_petition/frmPedidoPeticaoDesenho2010.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerDesignDepositPetitionForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    registry.registerForm(QStringLiteral("frmPedidoDesenho2010"), [&g] { return new frmPedidoDesenho2010(g); });
    registry.registerForm(QStringLiteral("frmPedidoPetiçãoDesenho2010"),
                          [&g] { return new frmPedidoPetiçãoDesenho2010(g); });
}

} // namespace orv
