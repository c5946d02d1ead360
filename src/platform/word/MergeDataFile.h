#pragma once

// The data file a document model merges: written once per run into the
// "txt" folder under the program folder, read by the word processor.
//
// Line 1 holds the column names, every later line one record; every name
// and value is enclosed in double quotes, separated by a TAB or a comma
// (never escaped inside a value), lines ended by CR LF, the last one
// included; the bytes are Windows-1252 (a character it cannot hold becomes
// "?"). Values arrive already converted (escaped texts, dates, marks):
// the file writes them as they are, line breaks inside a value included,
// less any control character other than TAB, CR and LF.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace orv::word {

enum class Separator { Tab, Comma };

// A failure of the data file or of the word step, worded for the user.
class WordError : public std::runtime_error {
public:
    explicit WordError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// programFolder + "/txt/" + fileName: where a document's data file lies.
QString mergeDataFilePath(const QString& programFolder, const QString& fileName);

// Writes the file anew (never appends): the header, then every record, in
// one pass; the file appears whole or not at all. Returns the number of
// records written. WordError when the "txt" folder is missing or the file
// cannot be written; std::invalid_argument when a record's value count
// differs from the header's.
int writeMergeDataFile(const QString& path, Separator separator, const QStringList& header,
                       const std::vector<QStringList>& records);

// Deletes the data file of an earlier run; nothing when there is none.
// WordError when it exists and cannot be deleted.
void deleteMergeDataFile(const QString& path);

} // namespace orv::word
