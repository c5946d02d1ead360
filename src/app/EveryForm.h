#pragma once

namespace orv {

class Globals;

// Registers every window of the program by form name, those of the
// subsystems start-up cannot depend on included, as the program's entry does.
void registerEveryForm(Globals& g);

} // namespace orv
