#pragma once

#include <QString>

namespace orv::test {

// A home and XDG folders of the test program's own, under `folder`, so that
// what the code keeps for its user (a file dialog's history, the word
// step's profiles and data sources) never reaches the account's real ones.
void useOwnHome(const QString& folder);

// Folder of the real data files kept beside the project (a gazette issue);
// empty when that folder is not there.
QString sharedFixture(const QString& relativePath);

// What poppler's pdfinfo tells of a PDF file's `field` ("Title", "Pages"),
// as it prints it; empty when pdfinfo is not installed or tells nothing.
QString pdfInfo(const QString& path, const QString& field);

} // namespace orv::test
