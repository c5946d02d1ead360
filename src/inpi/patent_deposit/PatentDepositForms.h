#pragma once

namespace orv {
class Globals;

// Registers the patent deposit request windows by form name.
void registerPatentDepositForms(Globals& g);

} // namespace orv
