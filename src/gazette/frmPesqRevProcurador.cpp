/*
 * Sets up the party search window for procuradores: the party kind, the window and control names,
 * the ProcuradoresRevista list, texts for both step buttons, and the report name with its
 * caption's opening text.
 */
#include "gazette/frmPesqRevProcurador.h"

namespace orv {

frmPesqRevProcurador::frmPesqRevProcurador(Globals& globals, QWidget* parent)
    : PartySearchWindow(globals,
                        {gazette::Party::Procurador, QStringLiteral("frmPesqRevProcurador"),
                         QStringLiteral("Pesquisa de RPI por Procurador"), QStringLiteral("Procurador :"),
                         QStringLiteral("Selec_Procurador"), QStringLiteral("ProcuradoresRevista"),
                         QStringLiteral("PrevProcurador"), QStringLiteral("NextProcurador"),
                         QStringLiteral("Procurador Anterior"), QStringLiteral("Próximo Procurador"),
                         QStringLiteral("rptPesqRevprocurador"), QStringLiteral("Despachos do Procurador '")},
                        parent)
{
}

} // namespace orv
