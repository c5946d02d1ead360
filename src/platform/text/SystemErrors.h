#pragma once

// The reasons the system gives for a failed file operation, in Portuguese
// for the messages the user reads. Under the C locale (a common default)
// the system and Qt's file classes word them in English.

#include <QString>

namespace orv::text {

// The system's error `code` (an errno value) in Portuguese.
QString systemErrorText(int code);

// `reason` as Qt's file classes report it (QFile::errorString() and the
// like) with the system's and Qt's own English texts put in Portuguese; a
// text it does not know is kept as it is.
QString portugueseFileError(const QString& reason);

} // namespace orv::text
