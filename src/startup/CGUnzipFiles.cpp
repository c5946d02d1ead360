/*
 * Unzip copies the stored properties into the archive layer's option record and extracts with it.
 * The whole-number properties are narrowed to 16 bits with a range check. Every archive error is
 * rethrown under this class's single source name, and a failed allocation becomes error 7.
 * Messages come from the program-wide last message of the archive layer.
 */
#include "startup/CGUnzipFiles.h"

#include "platform/zip/ZipArchive.h"

#include <cstdint>
#include <limits>
#include <new>

namespace orv {

namespace {

const QString unzipSource = QStringLiteral("CGUnZipFiles::Unzip");

constexpr std::int32_t overflowError = 6;

std::int16_t toInt16(int value)
{
    // The range is -32768 to 32767; a MessageLevel of 40000, for example, throws code 6 before
    // anything is extracted.
    if (value < std::numeric_limits<std::int16_t>::min()
        || value > std::numeric_limits<std::int16_t>::max())
        throw zip::ArchiveError(overflowError, QStringLiteral("Overflow"), unzipSource);
    return static_cast<std::int16_t>(value);
}

} // namespace

int CGUnzipFiles::Unzip(const QString& zipFileName, const QString& extractDir)
{
    try {
        // An empty argument keeps the stored value, and a non-empty one replaces it for later
        // calls too.
        if (!zipFileName.isEmpty())
            m_zipFileName = zipFileName;
        if (!extractDir.isEmpty())
            m_extractDir = extractDir;

        zip::UnzipOptions options;
        options.ExtractNewer = m_extractNewer;
        options.SpaceToUnderScore = m_spaceToUnderScore;
        options.PromptOverwrite = m_promptOverwrite;
        options.MessageLevel = toInt16(m_messageLevel);
        options.WriteToStdOut = m_writeToStdOut;
        options.TestZip = m_testZip;
        options.ExtractList = toInt16(m_extractList);
        options.ExtractOnlyNewer = m_extractOnlyNewer;
        options.DisplayComment = m_displayComment;
        options.HonorDirectories = m_honorDirectories;
        options.OverWriteFiles = m_overWriteFiles;
        options.ConvertCRtoCRLF = m_convertCRtoCRLF;
        options.Verbose = m_verbose;
        options.CaseSensitive = m_caseSensitive;
        options.Privilege = toInt16(m_privilege);
        options.maxExtractBytes = m_maxExtractBytes;
        options.onlyEntry = m_onlyEntry;
        return zip::UnzipArchive(m_zipFileName, m_extractDir, options);
    } catch (const zip::ArchiveError& e) {
        // Number and description are kept, and only the source is replaced, so callers see one
        // source for every failure.
        throw zip::ArchiveError(e.number(), e.description(), unzipSource);
    } catch (const std::bad_alloc&) {
        constexpr std::int32_t outOfMemory = 7;
        throw zip::ArchiveError(outOfMemory, QStringLiteral("Out of memory"), unzipSource);
    }
}

QString CGUnzipFiles::GetLastMessage() const
{
    // This is shared by every archive operation, so another zip or unzip run after this one
    // replaces it.
    return zip::ArchiveLastMessage();
}

} // namespace orv
