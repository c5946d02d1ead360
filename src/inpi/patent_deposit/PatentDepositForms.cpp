/*
 * Makes the three patent deposit request windows openable by form name, each through a factory
 * that builds a new window on the shared Globals.
 */
#include "inpi/patent_deposit/PatentDepositForms.h"

#include "inpi/patent_deposit/frmPedPCT2010.h"
#include "inpi/patent_deposit/frmPedPCTFQ003.h"
#include "inpi/patent_deposit/frmPedPatenteFQ001.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerPatentDepositForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // Each factory captures g by reference, so the Globals must outlive every later call to these
    // factories.
    registry.registerForm(QStringLiteral("frmPedPatenteFQ001"), [&g] { return new frmPedPatenteFQ001(g); });
    registry.registerForm(QStringLiteral("frmPedPCTFQ003"), [&g] { return new frmPedPCTFQ003(g); });
    registry.registerForm(QStringLiteral("frmPedPCT2010"), [&g] { return new frmPedPCT2010(g); });
}

} // namespace orv
