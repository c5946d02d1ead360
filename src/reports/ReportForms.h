#pragma once

namespace orv {

class Globals;

// Registers the print dialogs by form name: the listings dialog, the special
// listings and the gazette reports dialog.
void registerReportForms(Globals& globals);

} // namespace orv
