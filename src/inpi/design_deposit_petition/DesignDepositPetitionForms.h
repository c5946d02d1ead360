#pragma once

namespace orv {

class Globals;

// Registers the design registration request and the design petition windows.
void registerDesignDepositPetitionForms(Globals& g);

} // namespace orv
