/*
 * Sets up the party search window for titulares: the party kind, the window and control names, the
 * TitularesRevista list, empty step button texts, and the report name with its caption's opening
 * text.
 */
#include "gazette/frmPesqRevTitular.h"

namespace orv {

frmPesqRevTitular::frmPesqRevTitular(Globals& globals, QWidget* parent)
    : PartySearchWindow(globals,
                        {gazette::Party::Titular, QStringLiteral("frmPesqRevTitular"),
                         QStringLiteral("Pesquisa de RPI por Titular"), QStringLiteral("Titular :"),
                         QStringLiteral("Selec_Titular"), QStringLiteral("TitularesRevista"),
                         QStringLiteral("PrevTitular"), QStringLiteral("NextTitular"), {}, {},
                         QStringLiteral("rptPesqrevTitular"), QStringLiteral("Despachos do Titular '")},
                        parent)
{
}

} // namespace orv
