#pragma once

#include <QString>

#include <functional>

namespace orv {

class Globals;

// Qt's own texts (standard buttons, file dialogs) in Portuguese, from the
// translations installed with Qt (and the file dialog's type names, which
// they lack). Once, after the application object and before any window.
// False when the translation file is not installed; the program then goes
// on with Qt's English.
bool installQtTranslations();

// Registers the windows of start-up by form name.
void registerStartupForms(Globals& globals);

// The windows of the other subsystems, registered by the program's entry
// (start-up may not depend on them).
using RegisterForms = std::function<void(Globals&)>;

// Start-up, then the login window, shown modelessly; false when start-up
// ended the program (a message has told the user why).
bool startProgram(Globals& globals, const RegisterForms& registerMore = {});

// The whole run: start-up, then the event loop until the program ends.
int runApplication(const QString& programFolder, const RegisterForms& registerMore = {});

} // namespace orv
