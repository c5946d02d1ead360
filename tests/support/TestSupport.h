#pragma once

#include <QString>

namespace orv::test {

// Folder of the real data files kept beside the project (a gazette issue);
// empty when that folder is not there.
QString sharedFixture(const QString& relativePath);

} // namespace orv::test
