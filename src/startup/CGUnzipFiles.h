#pragma once

// Extracts every entry of a zip archive into a folder.
//
// Callers set ZipFileName, ExtractDir and HonorDirectories, call Unzip with
// two empty texts, and show GetLastMessage when the result is not 0.

#include "platform/zip/ZipArchive.h"

#include <QString>

#include <cstdint>

namespace orv {

class CGUnzipFiles {
public:
    CGUnzipFiles() = default;

    QString ZipFileName() const { return m_zipFileName; }
    void setZipFileName(const QString& value) { m_zipFileName = value; }
    QString ExtractDir() const { return m_extractDir; }
    void setExtractDir(const QString& value) { m_extractDir = value; }

    bool ExtractNewer() const { return m_extractNewer; }
    void setExtractNewer(bool value) { m_extractNewer = value; }
    bool SpaceToUnderScore() const { return m_spaceToUnderScore; }
    void setSpaceToUnderScore(bool value) { m_spaceToUnderScore = value; }
    // With OverWriteFiles and without PromptOverwrite, existing files are
    // replaced without a question; with PromptOverwrite no one is asked
    // and existing files are kept.
    bool PromptOverwrite() const { return m_promptOverwrite; }
    void setPromptOverwrite(bool value) { m_promptOverwrite = value; }
    int MessageLevel() const { return m_messageLevel; }
    void setMessageLevel(int value) { m_messageLevel = value; }
    bool WriteToStdOut() const { return m_writeToStdOut; }
    void setWriteToStdOut(bool value) { m_writeToStdOut = value; }
    bool TestZip() const { return m_testZip; }
    void setTestZip(bool value) { m_testZip = value; }
    int ExtractList() const { return m_extractList; }
    void setExtractList(int value) { m_extractList = value; }
    bool ExtractOnlyNewer() const { return m_extractOnlyNewer; }
    void setExtractOnlyNewer(bool value) { m_extractOnlyNewer = value; }
    bool DisplayComment() const { return m_displayComment; }
    void setDisplayComment(bool value) { m_displayComment = value; }
    // False: folder names stored in the archive are dropped and every entry
    // lands directly in ExtractDir.
    bool HonorDirectories() const { return m_honorDirectories; }
    void setHonorDirectories(bool value) { m_honorDirectories = value; }
    bool OverWriteFiles() const { return m_overWriteFiles; }
    void setOverWriteFiles(bool value) { m_overWriteFiles = value; }
    bool ConvertCRtoCRLF() const { return m_convertCRtoCRLF; }
    void setConvertCRtoCRLF(bool value) { m_convertCRtoCRLF = value; }
    bool Verbose() const { return m_verbose; }
    void setVerbose(bool value) { m_verbose = value; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool value) { m_caseSensitive = value; }
    int Privilege() const { return m_privilege; }
    void setPrivilege(int value) { m_privilege = value; }

    // Limits of our own (see orv::zip::UnzipOptions): the most the entries
    // may declare in all (2 GiB unless lowered), and the one entry to take
    // when set (its name compared without regard to case).
    std::int64_t maxExtractBytes() const { return m_maxExtractBytes; }
    void setMaxExtractBytes(std::int64_t value) { m_maxExtractBytes = value; }
    QString onlyEntry() const { return m_onlyEntry; }
    void setOnlyEntry(const QString& value) { m_onlyEntry = value; }

    // A non-empty argument first replaces ZipFileName or ExtractDir. Returns
    // 0 when every entry was extracted, otherwise the archive code (50 when
    // the entries would not fit: then nothing was written).
    // Throws orv::zip::ArchiveError (source "CGUnZipFiles::Unzip") on a
    // run-time failure, among them a whole-number property outside 16 bits.
    int Unzip(const QString& zipFileName, const QString& extractDir);

    // Messages of the last archive operation of the program.
    QString GetLastMessage() const;

private:
    QString m_zipFileName;
    QString m_extractDir;
    bool m_extractNewer = false;
    bool m_spaceToUnderScore = false;
    bool m_promptOverwrite = false;
    int m_messageLevel = 2;
    bool m_writeToStdOut = false;
    bool m_testZip = false;
    int m_extractList = 0;
    bool m_extractOnlyNewer = false;
    bool m_displayComment = false;
    bool m_honorDirectories = true;
    bool m_overWriteFiles = true;
    bool m_convertCRtoCRLF = false;
    bool m_verbose = false;
    bool m_caseSensitive = true;
    int m_privilege = 0;
    std::int64_t m_maxExtractBytes = zip::DefaultMaxExtractBytes;
    QString m_onlyEntry;
};

} // namespace orv
