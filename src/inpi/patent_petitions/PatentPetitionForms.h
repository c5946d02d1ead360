#pragma once

namespace orv {

class Globals;

// Registers the patent petition windows by the names the forms menu opens.
void registerPatentPetitionForms(Globals& g);

} // namespace orv
