#pragma once

// Writing and extracting zip archives for the archive classes of start-up.
//
// One archive operation runs at a time. Its messages are gathered
// program-wide, so any archive object can show the text of the last failure.
// Extraction never writes outside its target folder: absolute names, ".."
// and link entries are refused, whatever the options say.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace orv::zip {

// A run-time failure raised to the caller, with a number, a description and
// the source (the class and operation that raised it, "CGZip::AddFile").
class ArchiveError : public std::runtime_error {
public:
    ArchiveError(std::int32_t number, const QString& description, const QString& source);
    std::int32_t number() const { return m_number; }
    QString description() const { return m_description; }
    QString source() const { return m_source; }

private:
    std::int32_t m_number;
    QString m_description;
    QString m_source;
};

// Results. 0 is success; callers show ArchiveLastMessage() for any other.
enum UnzipResult : int {
    UnzipOk = 0,
    UnzipWarning = 1,     // some entries were skipped (refused, bad password, empty archive)
    UnzipError = 2,       // an entry could not be extracted
    UnzipNoArchive = 9,   // archive missing, unreadable or not a zip
    UnzipNotFound = 11,   // the entry asked for is not in the archive
    UnzipDiskFull = 50,   // the entries do not fit (free space or ceiling): nothing was
                          // written; or the disk filled up while writing
    UnzipCancelled = 80,  // stopped by the caller's progress: the entry being written is dropped
    UnzipRefused = 81,    // stopped by the caller's look at what came out: the entry being written is dropped
};
enum ZipResult : int {
    ZipOk = 0,
    ZipFormatError = 3,   // the archive to update is not a zip
    ZipNoMemory = 4,
    ZipNothingToDo = 12,  // no name to store
    ZipWriteError = 15,   // the archive could not be written
    ZipOpenError = 18,    // a listed file is missing or unreadable
    ZipCancelled = 80,    // stopped by the caller's progress: nothing was written
};

// What one extraction may write at most, in all, unless the caller lowers
// it: well above a gazette's text (tens of MB) or a backup (hundreds of MB),
// well below what a crafted archive could expand to.
constexpr std::int64_t DefaultMaxExtractBytes = std::int64_t(2) << 30; // 2 GiB

// The name list handed to CreateZipArchive. Slot 0 holds a placeholder that
// is never stored; the names to store follow it.
constexpr int ZipNameListSize = 100;
using ZipNameList = std::array<QString, ZipNameListSize>;

struct UnzipOptions {
    bool ExtractNewer = false;
    bool SpaceToUnderScore = false;
    // No one is asked: with it set, a file that exists already is kept.
    bool PromptOverwrite = false;
    std::int16_t MessageLevel = 2;
    bool WriteToStdOut = false;
    bool TestZip = false;
    std::int16_t ExtractList = 0;
    bool ExtractOnlyNewer = false;
    bool DisplayComment = false;
    bool HonorDirectories = true;  // false: every entry lands directly in the folder
    bool OverWriteFiles = true;
    bool ConvertCRtoCRLF = false;
    bool Verbose = false;
    bool CaseSensitive = true;
    std::int16_t Privilege = 0;

    // Limits of our own. The sizes the entries declare must fit, in all,
    // both in the target's free space and under this ceiling; otherwise
    // nothing is extracted.
    std::int64_t maxExtractBytes = DefaultMaxExtractBytes;
    // When set, only the entry that would land under this name (folders
    // included when HonorDirectories, "/" between them) is extracted; names
    // are compared without regard to case, one with the same case winning.
    QString onlyEntry;
    // Told, as the entries are written, how many bytes are written so far
    // and how many the extraction writes in all; false stops it
    // (UnzipCancelled). Runs on the caller's thread, inside the call.
    std::function<bool(qint64 written, qint64 total)> progress;
    // Shown each piece of an entry as it comes out, before it is written;
    // a reason (fit to show) stops the extraction there (UnzipRefused, the
    // reason among the messages). Runs on the caller's thread, inside the
    // call.
    std::function<QString(const char* data, qint64 size)> inspect;
};

// Messages of the last archive operation (emptied when one starts).
QString ArchiveLastMessage();

// Writes `archivePath` from slots 1 to count-1 of `names` (slot 0 is the
// placeholder). Names and a relative archive path are taken relative to
// `baseFolder` (the current folder when empty) and stored as given, without
// any root or "..". A folder name stores the folder, and with
// `recurseFolders` everything below it. `updatingZip` keeps the entries of an
// existing archive and replaces one only by a newer file; otherwise a new
// archive replaces the old one. Nothing is written when a listed file is
// missing. `progress`, when given, is told the share of the listed files'
// bytes stored so far (0 to 1, reaching 1 once the last byte is read) and
// may stop the writing by answering false (ZipCancelled; an archive already
// there stays as it was). Never throws.
using ZipProgress = std::function<bool(double share)>;
int CreateZipArchive(int count, const QString& archivePath, const ZipNameList& names,
                     bool recurseFolders, bool updatingZip, const QString& baseFolder = {},
                     const ZipProgress& progress = {});

// Extracts every entry of `archivePath` (or only `options.onlyEntry`) into
// `extractDir` (created when missing). Entry names are kept exactly as
// stored. Each file is written beside its target and renamed into place; an
// entry that holds more than its header declares is dropped. What it writes
// is the office's whatever the umask: files 0660 from their first byte,
// folders it makes 2770, each in the group of the folder it is in.
int UnzipArchive(const QString& archivePath, const QString& extractDir,
                 const UnzipOptions& options);

// Asks the user for the password of an encrypted entry (an input box under
// the program's title, showing `prompt`); an empty answer or a cancel
// declines. Until one is installed every password request is declined.
using PasswordPrompt = std::function<QString(const QString& prompt)>;
void setPasswordPrompt(PasswordPrompt prompt);

// The callbacks through which an archive operation reports and asks.
// Public so that their rules can be checked on their own.

// Appends to the last message.
void ZipPrintCallback(const QString& text);
// Appends to the messages of the current extraction; a text that begins with
// a line feed is written as one CR LF instead.
void UnzipPrintCallback(const QString& text);
// 0 with `password` filled, 1 when the user gave none. Once declined, every
// further request of the same extraction answers 1 without asking.
int UnzipPasswordCallback(QByteArray& password);

// Resets the per-extraction state (messages, declined password); called when
// an extraction starts.
void beginExtraction();

} // namespace orv::zip
