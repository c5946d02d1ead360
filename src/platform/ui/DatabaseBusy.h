#pragma once

// The busy pointer while a statement waits for another workstation's lock.

namespace orv::ui {

// Shows busyPointer() from the moment a statement starts waiting for a lock
// until that statement is done; an hourglass some action already shows stays
// until that action ends too. Called once at start-up. Waits on threads
// other than the user interface's leave the pointer alone.
void installDatabaseBusyPointer();

} // namespace orv::ui
