#pragma once

#include <QString>

namespace orv {

class Globals;

// Registers the windows of this part of the program by form name.
void registerStartupForms(Globals& globals);

// Start-up, then the login window, shown modelessly; false when start-up
// ended the program (a message has told the user why).
bool startProgram(Globals& globals);

// The whole run: start-up, then the event loop until the program ends.
int runApplication(const QString& programFolder);

} // namespace orv
