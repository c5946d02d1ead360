#pragma once

// What happens before the login window: the settings file, the data-link
// file, finding the databases and opening them.

#include <QByteArray>
#include <QString>

#include <functional>

namespace orv {

class Globals;

// The data-link file's exact bytes: UTF-16LE with its byte-order mark,
// three CR LF lines.
QByteArray dataLinkFileBytes(const QString& programFolder);
// Writes "Orvantis.udl" into the program folder unless a file of that name
// is there already (it is never rewritten). False when it could not be written.
bool writeDataLinkFileIfMissing(const QString& programFolder);

enum class StartupResult { Ready, End };

// Shows the locate-database window for globals.LocateDatabaseMode; true
// when the user chose a file (and the path and setting were updated).
using LocateDatabase = std::function<bool(Globals&)>;

// Everything up to the login window. On End a message has told the user why.
StartupResult runStartup(Globals& globals, const LocateDatabase& locate);

} // namespace orv
