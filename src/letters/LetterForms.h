#pragma once

namespace orv {

class Globals;

// Registers the menu of INPI forms and letters and the letter windows by
// form name.
void registerLetterForms(Globals& globals);

} // namespace orv
