#pragma once

namespace orv {

class Globals;

// Registers every window of the program by form name, the later parts'
// included, as the program's entry does.
void registerEveryForm(Globals& g);

} // namespace orv
