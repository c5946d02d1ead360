#include "registers/parties/PartyForms.h"

#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerPartyForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // One line per window: registry.registerForm(QStringLiteral("frmX"), [&g] { return new frmX(g); });
    Q_UNUSED(registry)
    Q_UNUSED(g)
}

} // namespace orv
