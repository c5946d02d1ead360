/*
 * Prepares one working copy of a document's source for each run, and sweeps away runs that nothing
 * reads any more. make() creates the private runs folder and a unique work folder inside it, then
 * copies the source there: a database through VACUUM INTO, any other file by a plain copy.
 * removeUnreadDocumentRuns visits only this user's sessions on this host. It skips any session
 * whose LibreOffice pipe still accepts a connection. In the others it read-locks the marks of runs
 * whose saved document still exists before calling removeLeftoverWorkFolders, and keeps those
 * locks until that call returns.
 */
#include "platform/word/DocumentRuns.h"

#include "platform/db/Database.h"
#include "platform/text/SystemErrors.h"
#include "platform/word/WordStep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv::word {

namespace {

// Only the user reads a run: it holds a client's data.
constexpr mode_t PrivateFolderMode = 0700;

// mkpath creates folders with the default mode, so chmod narrows the last one to 0700, even when
// it already existed. Parent folders keep their mode.
bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return ::chmod(QFile::encodeName(path).constData(), PrivateFolderMode) == 0;
}

} // namespace

QString documentRunsFolder(const QString& dataSourceFolder)
{
    return QDir(dataSourceFolder).filePath(QStringLiteral("runs"));
}

DocumentRun::DocumentRun(const QString& runsFolder)
    : m_folder(runsFolder, text::DocumentRunFolderPrefix, PrivateFolderMode)
{
}

std::unique_ptr<DocumentRun> DocumentRun::make(const QString& runsFolder, const QString& source, bool database,
                                               QString& why)
{
    // The lambda returns nullptr, which converts to an empty unique_ptr at each return.
    const auto refused = [&why](const QString& reason) {
        why = reason;
        return nullptr;
    };
    // errno comes from whichever of mkpath or chmod failed just before.
    if (!makePrivateFolder(runsFolder))
        return refused(QStringLiteral("a pasta não pôde ser criada (%1).").arg(text::systemErrorText(errno)));
    std::unique_ptr<DocumentRun> run(new DocumentRun(runsFolder));
    if (!run->m_folder.isValid())
        return refused(text::portugueseFileError(run->m_folder.errorString()) + QLatin1Char('.'));
    // The copy keeps the source's file name inside the new work folder.
    run->m_copy = run->m_folder.filePath(QFileInfo(source).fileName());
    if (database) {
        try {
            // VACUUM INTO has SQLite write a consistent copy, not a byte copy of a file that may
            // be open. The connection closes when the try block ends.
            const std::unique_ptr<db::Database> forms = db::Database::open(source, QStringLiteral("word_run_copy"));
            forms->execute(QStringLiteral("VACUUM INTO ?"), {run->m_copy});
        } catch (const db::DbError& e) {
            return refused(e.message());
        }
    } else {
        QFile file(source);
        // QFile::copy never overwrites, so an existing file of that name is a refusal.
        if (!file.copy(run->m_copy))
            return refused(text::portugueseFileError(file.errorString()) + QLatin1Char('.'));
    }
    return run;
}

QString savedDocumentsListName()
{
    return QStringLiteral(".orvantis-documento-salvo");
}

QStringList officePipeFolders()
{
    return {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")};
}

bool officeListensOn(const QString& pipeName, const QStringList& pipeFolders)
{
    // Where LibreOffice makes a named pipe of a user: its socket, in the
    // first of these folders it may write to.
    const QByteArray name = "OSL_PIPE_" + QByteArray::number(::getuid()) + '_' + QFile::encodeName(pipeName);
    // Each folder is tried in order; the first socket that accepts a connection answers true.
    for (const QString& folder : pipeFolders) {
        const QByteArray path = QFile::encodeName(folder) + '/' + name;
        struct stat st;
        // lstat does not follow a link, so only a real socket at that path counts.
        if (::lstat(path.constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path has a fixed size; the path must fit with room for the terminating zero, which
        // the zeroed address supplies.
        if (size_t(path.size()) >= sizeof address.sun_path)
            continue;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        // A successful connect means something listens; nothing is sent, and the socket is closed
        // at once.
        const bool listening = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (listening)
            return true;
    }
    return false;
}

namespace {

// Whether a file the document of the run folder `run` was saved to still
// exists. The list is the keeper's, in the user's own private folder.
bool keptForASavedFile(const QString& run)
{
    const QByteArray list = QFile::encodeName(QDir(run).filePath(savedDocumentsListName()));
    // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO from blocking the open, and fstat then
    // accepts only a regular file.
    const int fd = ::open(list.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile file;
    struct stat st;
    bool kept = false;
    // By default QFile does not close a handle it was given, so the descriptor is closed
    // separately below.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && file.open(fd, QIODevice::ReadOnly)) {
        // Each non-empty line is a path. Example: one deleted path and one existing path give
        // true.
        for (const QByteArray& line : file.readAll().split('\n'))
            kept = kept || (!line.isEmpty() && QFileInfo::exists(QString::fromUtf8(line)));
    }
    file.close();
    ::close(fd);
    return kept;
}

// Holds the marks of the runs kept for a saved file while it lives, as a
// program holds the run it prepares: the sweep leaves them whole.
class SavedRunsHeld {
public:
    explicit SavedRunsHeld(const QString& runsFolder)
    {
        const QDir runs(runsFolder);
        const QStringList names = runs.entryList({text::DocumentRunFolderPrefix + QLatin1Char('*')},
                                                 QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
        for (const QString& name : names) {
            if (!keptForASavedFile(runs.filePath(name)))
                continue;
            const QByteArray mark = QFile::encodeName(runs.filePath(name + QLatin1Char('/') + text::WorkFolderMarkName));
            const int fd = ::open(mark.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            // A zeroed l_start and l_len lock the whole file. The lock belongs to the open file
            // description: it is non-blocking and lasts until fd closes. If it cannot be taken, fd
            // is closed and the run is not held.
            struct flock hold{};
            hold.l_type = F_RDLCK;
            hold.l_whence = SEEK_SET;
            if (::fcntl(fd, F_OFD_SETLK, &hold) == 0)
                m_marks.push_back(fd);
            else
                ::close(fd);
        }
    }
    ~SavedRunsHeld()
    {
        // Closing each descriptor releases its lock.
        for (const int fd : m_marks)
            ::close(fd);
    }
    SavedRunsHeld(const SavedRunsHeld&) = delete;
    SavedRunsHeld& operator=(const SavedRunsHeld&) = delete;

private:
    std::vector<int> m_marks;
};

} // namespace

int removeUnreadDocumentRuns(const QString& sessionsFolder, const QString& host, const QStringList& pipeFolders)
{
    int removed = 0;
    const QString ours = sessionNamePrefix(::getuid(), host);
    const QDir sessions(sessionsFolder);
    for (const QFileInfo& session : sessions.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // Another workstation's session, whose LibreOffice this one cannot see.
        if (!session.fileName().startsWith(ours))
            continue;
        // A session whose LibreOffice pipe, named after the session folder, still answers is left
        // alone.
        if (officeListensOn(QStringLiteral("orvantis_") + session.fileName(), pipeFolders))
            continue; // its keeper, or the next document's, looks after them
        const QString runs = documentRunsFolder(session.absoluteFilePath());
        // The locks are taken before the sweep and released when `saved` goes out of scope at the
        // end of this pass.
        const SavedRunsHeld saved(runs);
        removed += text::removeLeftoverWorkFolders(runs);
    }
    return removed;
}

int removeUnreadDocumentRuns()
{
    // The default sessions folder is "orvantis" under the user's generic data location, for this
    // host.
    return removeUnreadDocumentRuns(
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("orvantis")),
        thisHostName());
}

} // namespace orv::word
