#include "platform/text/OfficeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace orv::text {

namespace {

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// `prefix` (any case) and six letters or digits, the rest of the name.
QRegularExpression workName(const QString& prefix)
{
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)
                                  + QStringLiteral("[A-Za-z0-9]{6}$"),
                              QRegularExpression::CaseInsensitiveOption);
}

int removeMatching(const QString& folder, const QRegularExpression& name, QDir::Filters kind)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!name.match(entry.fileName()).hasMatch())
            continue;
        // A link is taken away itself; what it points at is no leftover.
        const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                              : QFile::remove(entry.absoluteFilePath());
        if (gone)
            ++removed;
    }
    return removed;
}

} // namespace

bool setOfficeFileMode(const QString& path)
{
    return setMode(path, OfficeFileMode);
}

bool setOfficeFolderMode(const QString& path)
{
    return setMode(path, OfficeFolderMode);
}

OfficeUmask::OfficeUmask()
    : m_previous(::umask(S_IRWXO))
{
    ::umask(m_previous | S_IRWXO);
}

OfficeUmask::~OfficeUmask()
{
    ::umask(m_previous);
}

int removeLeftoverWorkFolders(const QString& folder)
{
    int removed = 0;
    for (const QString& prefix : {BackupWorkFolderPrefix, RestoreWorkFolderPrefix})
        removed += removeMatching(folder, workName(prefix), QDir::Dirs);
    return removed;
}

int removePartialFiles(const QString& folder, const QString& fileName)
{
    return removeMatching(folder, workName(fileName + u'.'), QDir::Files);
}

} // namespace orv::text
