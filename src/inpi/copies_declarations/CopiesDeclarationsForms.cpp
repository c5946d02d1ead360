/*
 * Maps four form names to factories so the form registry can create the copy request and access
 * declaration windows by name. The two declaration names share one class and differ only in the
 * kind passed.
 */
#include "inpi/copies_declarations/CopiesDeclarationsForms.h"

#include "inpi/copies_declarations/AccessDeclarationWindow.h"
#include "inpi/copies_declarations/frmPedidoCopiaPatente.h"
#include "inpi/copies_declarations/frmPedidoFotocopia2010.h"
#include "platform/ui/Form.h"
#include "startup/Globals.h"

namespace orv {

void registerCopiesDeclarationsForms(Globals& g)
{
    ui::FormRegistry& registry = ui::FormRegistry::instance();
    // The lambdas hold g by reference, so the Globals object must outlive every use of these
    // factories.
    registry.registerForm(QStringLiteral("frmPedResol207Autoriza"),
                          [&g] { return new AccessDeclarationWindow(g, inpi::AccessDeclaration::Authorised); });
    registry.registerForm(QStringLiteral("frmPedResol207Negativa"),
                          [&g] { return new AccessDeclarationWindow(g, inpi::AccessDeclaration::NoAccess); });
    registry.registerForm(QStringLiteral("frmPedidoFotocópia2010"), [&g] { return new frmPedidoFotocópia2010(g); });
    registry.registerForm(QStringLiteral("frmPedidoCópiaPatente"), [&g] { return new frmPedidoCópiaPatente(g); });
}

} // namespace orv
