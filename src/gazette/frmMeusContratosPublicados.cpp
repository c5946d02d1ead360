/*
 * Sets up the office items browser for contracts and software programs, under its registry name.
 */
#include "gazette/frmMeusContratosPublicados.h"

namespace orv {

frmMeusContratosPublicados::frmMeusContratosPublicados(Globals& globals, QWidget* parent)
    : OfficeItemsBrowser(globals, QStringLiteral("frmMeusContratosPublicados"), Kind::Contracts, parent)
{
}

} // namespace orv
