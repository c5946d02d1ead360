#pragma once

namespace orv {
class Globals;

// Registers the copy request and access declaration windows by form name.
void registerCopiesDeclarationsForms(Globals& g);

} // namespace orv
