#pragma once

namespace orv {

class Globals;

// Registers the windows of the process registers by form name.
void registerProcessForms(Globals& globals);

} // namespace orv
