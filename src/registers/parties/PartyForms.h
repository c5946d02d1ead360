#pragma once

namespace orv {

class Globals;

// Registers the windows of the party and auxiliary registers by form name.
void registerPartyForms(Globals& globals);

} // namespace orv
