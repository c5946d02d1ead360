#include "inpi/patent_petitions/PatentPetitionForms.h"

#include "inpi/patent_petitions/frmPedidoDevolucaoPrazo.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerPatentPetitionForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    registry.registerForm(QStringLiteral("frmPedidoDevoluçãoPrazo"), [&g] { return new frmPedidoDevoluçãoPrazo(g); });
}

} // namespace orv
