#include "inpi/patent_deposit/PatentDepositForms.h"

#include "inpi/patent_deposit/frmPedPatenteFQ001.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerPatentDepositForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    registry.registerForm(QStringLiteral("frmPedPatenteFQ001"), [&g] { return new frmPedPatenteFQ001(g); });
}

} // namespace orv
