#pragma once

// Where a report printed to a file or saved as PDF is proposed to go: a file
// named as the user reads the report, in a folder that can be written. A
// caption holds dates ("de 01/01/2027 a 31/12/2027"), whose slashes in a file
// name would make it a path into folders that do not exist.

#include <QString>

namespace orv::report {

// The name of a report's PDF file: `caption` with each slash made a dash and
// each control character (NUL among them) a blank, accents and blanks kept,
// cut on a character's end so that the name with ".pdf" takes at most the
// 255 bytes a file system's name holds. A caption with no letter or digit
// left is named by `reportName` instead, and with none there either,
// "Relatório".
QString reportFileName(const QString& caption, const QString& reportName);

// The folder a report's file is proposed in: the last one a report was
// printed or saved to in this run, while it is still there to be written in;
// else the user's documents folder; else the home folder.
QString reportFileFolder();

// Keeps the folder of `path`, a report file the user just had written, for
// the next proposal.
void keepReportFileFolder(const QString& path);

} // namespace orv::report
