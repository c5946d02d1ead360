#pragma once

// The real issue 2861 stored in Revista as the reader stores it.

#include "gazette/IssueReader.h"
#include "gazette/IssueText.h"
#include "platform/zip/ZipTestArchives.h"
#include "support/TestSupport.h"

#include <optional>

namespace orv::test {

// The parsed issue, once stored in `db`; nothing when the folder of shared
// fixtures is not there.
inline std::optional<gazette::IssueText> storeRealIssue(db::Database& db)
{
    const QString path = sharedFixture(QStringLiteral("rpi/P2861.txt"));
    if (path.isEmpty())
        return std::nullopt;
    gazette::IssueText issue = gazette::parseIssueBytes(readFile(path));
    if (!issue.header)
        return std::nullopt;
    gazette::storeIssue(db, issue.header->NumRevista, issue.header->DataRevista, issue.items);
    return issue;
}

} // namespace orv::test
