#include "startup/CGZipFiles.h"

#include "platform/zip/ZipArchive.h"


namespace orv {

namespace {

// Takes the first slot of the name list, which the archive writer skips.
const QString placeholder = QStringLiteral("querty");

} // namespace

CGZipFiles::CGZipFiles()
    : m_files{placeholder}
{
}

int CGZipFiles::indexOf(const QString& fileName) const
{
    for (int i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).compare(fileName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CGZipFiles::AddFile(const QString& fileName)
{
    if (indexOf(fileName) >= 0)
        throw zip::ArchiveError(ErrAlreadyInList, QStringLiteral("File is already in Zip List"),
                                QStringLiteral("CGZip::AddFile"));
    m_files << fileName;
}

void CGZipFiles::RemoveFile(const QString& fileName)
{
    // The placeholder is no file of the caller's: removing it would push the
    // first real name into the slot the writer skips.
    const int index = indexOf(fileName);
    if (index <= 0)
        throw zip::ArchiveError(ErrNotInList, QStringLiteral("File is not in Zip List"),
                                QStringLiteral("CGZip::RemoveFile"));
    m_files.removeAt(index);
}

int CGZipFiles::MakeZipFile()
{
    if (m_files.size() > zip::ZipNameListSize)
        throw zip::ArchiveError(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                                QStringLiteral("CGZipFiles::MakeZipFile"));
    zip::ZipNameList names;
    for (int i = 0; i < m_files.size(); ++i)
        names[static_cast<std::size_t>(i)] = m_files.at(i);
    return zip::CreateZipArchive(static_cast<int>(m_files.size()), m_zipFileName, names,
                                 m_recurseFolders, m_updatingZip, m_baseFolder);
}

QString CGZipFiles::GetLastMessage() const
{
    return zip::ArchiveLastMessage();
}

} // namespace orv
