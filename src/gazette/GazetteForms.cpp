#include "gazette/GazetteForms.h"

#include "gazette/frmDespachos.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerGazetteForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    registry.registerForm(QStringLiteral("frmDespachos"), [&g] { return new frmDespachos(g); });
}

} // namespace orv
