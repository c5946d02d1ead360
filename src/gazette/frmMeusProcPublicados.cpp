/*
 * Sets up the office items browser for patents and designs, under its registry name.
 */
#include "gazette/frmMeusProcPublicados.h"

namespace orv {

frmMeusProcPublicados::frmMeusProcPublicados(Globals& globals, QWidget* parent)
    : OfficeItemsBrowser(globals, QStringLiteral("frmMeusProcPublicados"), Kind::PatentsAndDesigns, parent)
{
}

} // namespace orv
