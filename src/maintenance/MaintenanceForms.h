#pragma once

namespace orv {

class Globals;

// Registers the windows of the maintenance utilities by form name.
void registerMaintenanceForms(Globals& globals);

} // namespace orv
