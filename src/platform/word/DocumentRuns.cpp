#include "platform/word/DocumentRuns.h"

#include "platform/db/Database.h"
#include "platform/text/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv::word {

namespace {

// Only the user reads a run: it holds a client's data.
constexpr mode_t PrivateFolderMode = 0700;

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
    const auto refused = [&why](const QString& reason) {
        why = reason;
        return nullptr;
    };
    if (!makePrivateFolder(runsFolder))
        return refused(QStringLiteral("a pasta não pôde ser criada (%1).").arg(text::systemErrorText(errno)));
    std::unique_ptr<DocumentRun> run(new DocumentRun(runsFolder));
    if (!run->m_folder.isValid())
        return refused(text::portugueseFileError(run->m_folder.errorString()) + QLatin1Char('.'));
    run->m_copy = run->m_folder.filePath(QFileInfo(source).fileName());
    if (database) {
        try {
            const std::unique_ptr<db::Database> forms = db::Database::open(source, QStringLiteral("word_run_copy"));
            forms->execute(QStringLiteral("VACUUM INTO ?"), {run->m_copy});
        } catch (const db::DbError& e) {
            return refused(e.message());
        }
    } else {
        QFile file(source);
        if (!file.copy(run->m_copy))
            return refused(text::portugueseFileError(file.errorString()) + QLatin1Char('.'));
    }
    return run;
}

bool officeListensOn(const QString& pipeName)
{
    // Where LibreOffice makes a named pipe of a user: its socket, in the
    // first of these folders it may write to.
    const QByteArray name = "OSL_PIPE_" + QByteArray::number(::getuid()) + '_' + QFile::encodeName(pipeName);
    for (const char* folder : {"/tmp/", "/var/tmp/"}) {
        const QByteArray path = folder + name;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof address.sun_path)
            continue;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        const bool listening = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (listening)
            return true;
    }
    return false;
}

int removeUnreadDocumentRuns(const QString& sessionsFolder)
{
    int removed = 0;
    const QDir sessions(sessionsFolder);
    for (const QFileInfo& session : sessions.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (officeListensOn(QStringLiteral("orvantis_") + session.fileName()))
            continue; // its keeper, or the next document's, looks after them
        removed += text::removeLeftoverWorkFolders(documentRunsFolder(session.absoluteFilePath()));
    }
    return removed;
}

int removeUnreadDocumentRuns()
{
    return removeUnreadDocumentRuns(
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("orvantis")));
}

} // namespace orv::word
