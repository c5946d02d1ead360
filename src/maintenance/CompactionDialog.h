#pragma once

// The dialogue of the utilities menu's "Compactar o Banco de Dados".

namespace orv {

class Globals;
struct MaintenanceOutcome;

// Asks, compacts the back-end in place, and says how it went.
void CompactBackEnd(Globals& globals);

// The failed compaction's message: the roster of the workstations still
// connected, and why it failed when that was something else.
void ShowConnectedUsers(const MaintenanceOutcome& outcome);

} // namespace orv
