#pragma once

namespace orv {

class Globals;

// Registers the gazette's windows by form name: the dispatch-code editor,
// the gazette menu and its dialogs.
void registerGazetteForms(Globals& globals);

} // namespace orv
