#pragma once

// Writes a zip archive of a list of files.
//
// Names are relative to the current folder (the process's own unless
// setBaseFolder names another) and are stored as given. The list starts with
// a placeholder that is no file: it is never stored nor counted, and it takes
// one of the archive's 100 name slots.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace orv {

class CGZipFiles {
public:
    static constexpr std::int32_t ErrAlreadyInList = static_cast<std::int32_t>(0x800407D1u);
    static constexpr std::int32_t ErrNotInList = static_cast<std::int32_t>(0x800407D2u);
    static constexpr std::int32_t ErrSubscriptOutOfRange = 9;

    CGZipFiles();

    QString ZipFileName() const { return m_zipFileName; }
    void setZipFileName(const QString& value) { m_zipFileName = value; }
    QString RootDirectory() const { return m_rootDirectory; }
    void setRootDirectory(const QString& value) { m_rootDirectory = value; }
    bool RecurseFolders() const { return m_recurseFolders; }
    void setRecurseFolders(bool value) { m_recurseFolders = value; }
    // True: an existing archive keeps its entries and gains the listed files,
    // an entry being replaced only by a newer file. False: a new archive
    // replaces any existing one.
    bool UpdatingZip() const { return m_updatingZip; }
    void setUpdatingZip(bool value) { m_updatingZip = value; }
    bool Encrypted() const { return m_encrypted; }
    void setEncrypted(bool value) { m_encrypted = value; }
    bool IncludeSystemFiles() const { return m_includeSystemFiles; }
    void setIncludeSystemFiles(bool value) { m_includeSystemFiles = value; }
    int ZipFileCount() const { return static_cast<int>(m_files.size()) - 1; }

    // The folder relative names are found in; empty: the current folder.
    QString baseFolder() const { return m_baseFolder; }
    void setBaseFolder(const QString& folder) { m_baseFolder = folder; }

    // Throw orv::zip::ArchiveError: ErrAlreadyInList "File is already in Zip
    // List" (names compared without regard to case, placeholder included) and
    // ErrNotInList "File is not in Zip List".
    void AddFile(const QString& fileName);
    void RemoveFile(const QString& fileName);

    // 0 when the archive was written, otherwise the archive code. More than
    // 99 names throw ErrSubscriptOutOfRange with the source
    // "CGZipFiles::MakeZipFile".
    int MakeZipFile();

    QString GetLastMessage() const;

private:
    int indexOf(const QString& fileName) const;

    QStringList m_files;
    QString m_zipFileName;
    QString m_rootDirectory = QStringLiteral("\\");
    bool m_recurseFolders = false;
    bool m_updatingZip = false;
    bool m_encrypted = false;
    bool m_includeSystemFiles = false;
    QString m_baseFolder;
};

} // namespace orv
