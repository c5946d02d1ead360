/*
 * Sets up the party search window for depositantes: the party kind, the window and control names,
 * the DepositantesRevista list, empty texts for the two step buttons, and the report name with its
 * caption's opening text.
 */
#include "gazette/frmPesqRevDepositante.h"

namespace orv {

frmPesqRevDepositante::frmPesqRevDepositante(Globals& globals, QWidget* parent)
    : PartySearchWindow(globals,
                        {gazette::Party::Depositante, QStringLiteral("frmPesqRevDepositante"),
                         QStringLiteral("Pesquisa de RPI por Depositante"), QStringLiteral("Depositante :"),
                         QStringLiteral("Selec_Depositante"), QStringLiteral("DepositantesRevista"),
                         QStringLiteral("PrevDepositante"), QStringLiteral("NextDepositante"), {}, {},
                         QStringLiteral("rptPesqRevDepositante"), QStringLiteral("Despachos do Depositante '")},
                        parent)
{
}

} // namespace orv
