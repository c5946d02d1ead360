/*
 * Registers the three design windows with the global form registry, each under its form name with
 * a factory that builds a new window.
 */
#include "inpi/design_transfer_copies/DesignTransferCopiesForms.h"

#include "inpi/design_transfer_copies/frmPedidoDevPrazoDI2010.h"
#include "inpi/design_transfer_copies/frmPedidoFotocopiaDI2010.h"
#include "inpi/design_transfer_copies/frmPeticaoTransfDesenho2010.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerDesignTransferCopiesForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // Each factory captures g by reference, so the Globals object must outlive every later call to
    // them. The names, accents included, match the form names each window's spec uses.
    registry.registerForm(QStringLiteral("frmPedidoDevPrazoDI2010"), [&g] { return new frmPedidoDevPrazoDI2010(g); });
    registry.registerForm(QStringLiteral("frmPedidoFotocópiaDI2010"), [&g] { return new frmPedidoFotocópiaDI2010(g); });
    registry.registerForm(QStringLiteral("frmPetiçãoTransfDesenho2010"),
                          [&g] { return new frmPetiçãoTransfDesenho2010(g); });
}

} // namespace orv
