#pragma once

// The office's files were named on a system that ignores case in file names,
// and the program spells some names in more than one case: an existing file
// is found without regard to case.

#include <QString>
#include <QStringList>

namespace orv::text {

// The path of the regular file `name` in `folder`, matched exactly first and
// then without regard to case; empty when there is none.
QString findFile(const QString& folder, const QString& name);

// The names of the regular files of `folder` that match `pattern` ("*.txt",
// "P2861*", "p*.zip"), without regard to case, sorted by name. "*" stands
// for any run of characters and "?" for one; everything else, brackets
// included, stands for itself, and "*.*" is every file, as on the system the
// names come from. Hidden files are left out.
QStringList listFiles(const QString& folder, const QString& pattern);

inline bool fileExists(const QString& folder, const QString& name)
{
    return !findFile(folder, name).isEmpty();
}

} // namespace orv::text
