#include "platform/text/OfficeFiles.h"

#include "platform/text/FileLocks.h"
#include "platform/text/SystemErrors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::text {

namespace {

Q_LOGGING_CATEGORY(filesLog, "orvantis.files")

FreeSpaceProbe& freeSpaceProbe()
{
    static FreeSpaceProbe probe;
    return probe;
}

// The group the file open at `fd` (or named `path`, with fd -1) takes:
// `group`'s when it is not that already. A refusal is left to the caller.
bool takeGroup(int fd, const QString& path, std::optional<gid_t> group)
{
    if (!group)
        return false;
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(native.constData(), &st)) != 0)
        return false;
    if (st.st_gid == *group)
        return true;
    return (fd >= 0 ? ::fchown(fd, uid_t(-1), *group) : ::chown(native.constData(), uid_t(-1), *group)) == 0;
}

// The group first (a change of group may clear the set-group-ID bit), then
// the mode; errno tells the first refusal.
bool giveOfficeAccess(int fd, const QString& path, const QString& folder, mode_t mode)
{
    const bool grouped = takeGroup(fd, path, officeGroupOf(folder));
    const int groupError = errno;
    const QByteArray native = QFile::encodeName(path);
    const bool moded = (fd >= 0 ? ::fchmod(fd, mode) : ::chmod(native.constData(), mode)) == 0;
    if (!grouped && moded)
        errno = groupError;
    return grouped && moded;
}

QString parentOf(const QString& path)
{
    return QFileInfo(QDir::cleanPath(QDir(path).absolutePath())).absolutePath();
}

// The mark's text: a fixed line, its own for a document's copy of its
// rows, and the name of the folder it marks.
QByteArray markText(const QByteArray& folderName)
{
    if (folderName.startsWith(QFile::encodeName(DocumentRunFolderPrefix)))
        return QByteArrayLiteral("Orvantis: dados de um documento aberto no LibreOffice; o programa a apaga.\n")
               + folderName + '\n';
    return QByteArrayLiteral("Orvantis: pasta de trabalho de backup ou restauração; o programa a apaga.\n")
           + folderName + '\n';
}

// A work folder's name: one of the prefixes, exactly, and six letters or digits.
bool isWorkFolderName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:%1|%2|%3)[A-Za-z0-9]{6}$")
                                                .arg(QRegularExpression::escape(BackupWorkFolderPrefix),
                                                     QRegularExpression::escape(RestoreWorkFolderPrefix),
                                                     QRegularExpression::escape(DocumentRunFolderPrefix)));
    return pattern.match(name).hasMatch();
}

int openFolderAt(int parentFd, const char* name)
{
    return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in the folder open at `fd`, "." and ".." left out.
std::vector<QByteArray> namesIn(int fd)
{
    std::vector<QByteArray> names;
    const int own = ::dup(fd);
    if (own < 0)
        return names;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, ".."))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// Whether the folder open at `fd` carries the program's mark for `name`,
// and no running program holds it (the program that made a work folder
// keeps its mark locked while it works there).
bool leftByStoppedProgram(int fd, const QByteArray& name)
{
    const int mark = ::openat(fd, QFile::encodeName(WorkFolderMarkName).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (mark < 0)
        return false;
    const QByteArray expected = markText(name);
    struct stat st;
    QByteArray content(expected.size() + 1, '\0');
    const bool plain = ::fstat(mark, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == expected.size();
    const ssize_t got = plain ? ::read(mark, content.data(), size_t(content.size())) : -1;
    struct flock probe = wholeFileLock(F_WRLCK);
    const bool unheld = lockCall(mark, F_OFD_GETLK, F_GETLK, probe) == 0 && probe.l_type == F_UNLCK;
    ::close(mark);
    return unheld && got == expected.size() && content.left(got) == expected;
}

// Deep enough for anything the program makes; a deeper tree is no work of
// its and stays whole.
constexpr int MaximumDepth = 32;

// Whether the tree below the folder open at `fd` (at `depth`) has no
// folder deeper than MaximumDepth. Looked at by descriptor, links never
// followed (a link is no folder of the tree).
bool withinDepth(int fd, int depth)
{
    for (const QByteArray& name : namesIn(fd)) {
        struct stat st;
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (depth >= MaximumDepth)
            return false;
        const int sub = openFolderAt(fd, name.constData());
        if (sub < 0)
            continue;
        const bool within = withinDepth(sub, depth + 1);
        ::close(sub);
        if (!within)
            return false;
    }
    return true;
}

// Empties the folder open at `fd` by descriptor: a link (or any other
// non-folder) is unlinked itself, a folder is opened without following a
// link, emptied and removed. `kept` stays. True when nothing else is left.
bool emptyFolder(int fd, int depth, const QByteArray& kept = {})
{
    bool emptied = true;
    for (const QByteArray& name : namesIn(fd)) {
        if (name == kept)
            continue;
        if (::unlinkat(fd, name.constData(), 0) == 0)
            continue;
        if (errno != EISDIR && errno != EPERM) {
            emptied = false;
            continue;
        }
        const int sub = depth < MaximumDepth ? openFolderAt(fd, name.constData()) : -1;
        if (sub < 0) {
            emptied = false;
            continue;
        }
        const bool subEmptied = emptyFolder(sub, depth + 1);
        ::close(sub);
        if (!subEmptied || ::unlinkat(fd, name.constData(), AT_REMOVEDIR) != 0)
            emptied = false;
    }
    return emptied;
}

// Removes the folder open at `fd`, named `name` in the folder open at
// `parentFd`, when that name is still the same folder.
bool removeFolder(int parentFd, const QByteArray& name, int fd)
{
    // A tree deeper than the cap is left whole, never cut to the cap: what
    // stays is still a marked folder that can be looked at.
    if (!withinDepth(fd, 0)) {
        qCWarning(filesLog).noquote() << "work folder" << QFile::decodeName(name) << "left whole: deeper than"
                                      << MaximumDepth << "levels";
        return false;
    }
    // The mark goes last, so a folder that could not be emptied is still
    // known for the program's at the next sweep.
    const QByteArray mark = QFile::encodeName(WorkFolderMarkName);
    if (!emptyFolder(fd, 0, mark))
        return false;
    if (::unlinkat(fd, mark.constData(), 0) != 0 && errno != ENOENT)
        return false;
    struct stat opened;
    struct stat named;
    if (::fstat(fd, &opened) != 0 || ::fstatat(parentFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return false;
    return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

QString systemError()
{
    return systemErrorText(errno);
}

} // namespace

std::optional<qint64> freeSpaceFor(const QString& folder)
{
    if (freeSpaceProbe())
        return freeSpaceProbe()(folder);
    QFileInfo probe(folder);
    while (!probe.exists() && !probe.isRoot() && probe.absolutePath() != probe.absoluteFilePath())
        probe.setFile(probe.absolutePath());
    const QStorageInfo storage(probe.absoluteFilePath());
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage.bytesAvailable();
}

void setFreeSpaceProbe(FreeSpaceProbe probe)
{
    freeSpaceProbe() = std::move(probe);
}

std::optional<gid_t> officeGroupOf(const QString& folder)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return std::nullopt;
    return st.st_gid;
}

bool setOfficeFileMode(const QString& path)
{
    return giveOfficeAccess(-1, path, parentOf(path), OfficeFileMode);
}

bool setOfficeFileMode(int fd, const QString& folder)
{
    return giveOfficeAccess(fd, QString(), folder, OfficeFileMode);
}

bool setOfficeFolderMode(const QString& path)
{
    return giveOfficeAccess(-1, path, parentOf(path), OfficeFolderMode);
}

bool makeOfficeFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean && !makeOfficeFolder(parent))
        return false;
    if (::mkdir(QFile::encodeName(clean).constData(), 0770) != 0) {
        const int why = errno;
        if (why == EEXIST && QFileInfo(clean).isDir())
            return true;
        // A file in the folder's place.
        errno = why == EEXIST ? ENOTDIR : why;
        return false;
    }
    // A group refused (a user outside the folder's group) does not undo the
    // folder: it serves its maker, and start-up tells the office. The umask
    // took its share when the folder was made, and only a mode set after the
    // group keeps the set-group-ID bit.
    takeGroup(-1, clean, officeGroupOf(parent));
    return ::chmod(QFile::encodeName(clean).constData(), OfficeFolderMode) == 0;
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

WorkFolder::WorkFolder(const QString& parent, const QString& prefix, mode_t folderMode)
{
    m_parentFd = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parentFd < 0) {
        m_error = systemError();
        return;
    }
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(pattern.data())) {
        m_error = systemError();
        return;
    }
    m_path = QFile::decodeName(pattern);
    const QByteArray name = QFile::encodeName(QFileInfo(m_path).fileName());
    const int fd = openFolderAt(m_parentFd, name.constData());
    if (fd < 0) {
        m_error = systemError();
        return;
    }
    // The folder and its mark take the group of the folder they are made in
    // (a user outside it keeps his own: the folder still serves him).
    takeGroup(fd, QString(), officeGroupOf(parent));
    // The mark is locked for as long as this program works in the folder:
    // a sweep by another program leaves it alone meanwhile.
    const int mark = ::openat(fd, QFile::encodeName(WorkFolderMarkName).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, OfficeFileMode);
    const QByteArray text = markText(name);
    struct flock hold = wholeFileLock(F_RDLCK);
    const bool marked = mark >= 0 && lockCall(mark, F_OFD_SETLK, F_SETLK, hold) == 0
                        && ::write(mark, text.constData(), size_t(text.size())) == text.size()
                        && ::fchmod(mark, OfficeFileMode) == 0;
    if (!marked)
        m_error = systemError();
    else
        takeGroup(mark, QString(), officeGroupOf(m_path));
    if (!marked || ::fchmod(fd, folderMode) != 0) {
        if (m_error.isEmpty())
            m_error = systemError();
        if (mark >= 0)
            ::close(mark);
        removeFolder(m_parentFd, name, fd);
        ::close(fd);
        return;
    }
    m_markFd = mark;
    m_fd = fd;
}

WorkFolder::~WorkFolder()
{
    if (m_fd >= 0) {
        removeFolder(m_parentFd, QFile::encodeName(QFileInfo(m_path).fileName()), m_fd);
        ::close(m_fd);
    }
    if (m_markFd >= 0)
        ::close(m_markFd);
    if (m_parentFd >= 0)
        ::close(m_parentFd);
}

void WorkFolder::keep()
{
    for (int* fd : {&m_fd, &m_markFd, &m_parentFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

QString WorkFolder::filePath(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

int removeLeftoverWorkFolders(const QString& folder, const SweepStep& beforeRemoval)
{
    const int parentFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return 0;
    int removed = 0;
    for (const QByteArray& name : namesIn(parentFd)) {
        if (!isWorkFolderName(QFile::decodeName(name)))
            continue;
        if (beforeRemoval)
            beforeRemoval(QDir(folder).filePath(QFile::decodeName(name)));
        // Whatever the listing said, the name is opened again here, and
        // only as a folder: a link in its place is left alone.
        const int fd = openFolderAt(parentFd, name.constData());
        if (fd < 0)
            continue;
        if (leftByStoppedProgram(fd, name)) {
            if (removeFolder(parentFd, name, fd)) {
                ++removed;
                qCInfo(filesLog).noquote() << "work folder" << QDir(folder).filePath(QFile::decodeName(name))
                                           << "removed whole";
            } else {
                qCWarning(filesLog).noquote() << "work folder" << QDir(folder).filePath(QFile::decodeName(name))
                                              << "left in place";
            }
        }
        ::close(fd);
    }
    ::close(parentFd);
    return removed;
}

} // namespace orv::text
