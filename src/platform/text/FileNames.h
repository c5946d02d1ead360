#pragma once

// The office's files were named on a system that ignores case in file names,
// and the program spells some names in more than one case: an existing file
// is found without regard to case.

#include <QString>

namespace orv::text {

// The path of the regular file `name` in `folder`, matched exactly first and
// then without regard to case; empty when there is none.
QString findFile(const QString& folder, const QString& name);

inline bool fileExists(const QString& folder, const QString& name)
{
    return !findFile(folder, name).isEmpty();
}

} // namespace orv::text
