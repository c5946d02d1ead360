#pragma once

namespace orv {

class Globals;

// Registers the design windows whose requests live in tables the patent
// windows share.
void registerDesignTransferCopiesForms(Globals& g);

} // namespace orv
