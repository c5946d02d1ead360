#pragma once

// The workstation's settings file, read and written with the semantics of
// the Windows profile functions the office's files were made with:
// section and key names match without regard to case, blanks around a value
// are not part of it, a value reads at most 254 characters, and the file's
// bytes are Windows-1252. The file is edited in place, line by line, so keys
// and comments the program does not know survive a write.

#include <QString>

namespace orv::ini {

// The value, or "" when the file, the section or the key is missing.
QString ReadIniValue(const QString& iniPath, const QString& section, const QString& key);

// True when the file can hold `text` as written: one line, every character
// in Windows-1252. Anything else would come back as another value ("?" in
// place of a character) or, through a line break, as keys nobody wrote.
bool canHold(const QString& text);

// Replaces the key's value, or adds the key (and the section) when missing;
// creates the file when it does not exist. False when the file could not be
// written, or cannot hold the section, key or value (see canHold); the file
// is then left as it was.
bool WriteIniValue(const QString& iniPath, const QString& section, const QString& key,
                   const QString& value);

} // namespace orv::ini
