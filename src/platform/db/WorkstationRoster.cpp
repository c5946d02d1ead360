/*
 * Registers a running program in the roster folder beside a back-end, and lets maintenance shut
 * the other programs out. start takes a shared lock on the gate file. It then creates a file under
 * a fresh name, locks it exclusively, writes host, login and start time into it and renames it to
 * its roster name. The session keeps both descriptors open until it is destroyed.
 * connectedWorkstations judges every other roster file by probing its lock, and MaintenanceGate
 * raises a gate lock to exclusive. The process-wide liveSessions list ties find to the sessions
 * start made. A MaintenanceGate built on a session must be destroyed before that session, because
 * its destructor uses the session's gate descriptor.
 */
#include "platform/db/WorkstationRoster.h"

#include "platform/db/FolderLocking.h"
#include "platform/text/FileLocks.h"
#include "platform/text/OfficeFiles.h"
#include "platform/text/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::db {

namespace {

const QString GateName = QStringLiteral("gate");
const QString RosterSuffix = QStringLiteral(".lock");
// A file being written before it joins the roster under its final name.
const QString JoiningSuffix = QStringLiteral(".new");

// Held means another holder conflicts (EAGAIN or EACCES); Error is any other failure, with errno
// left set for the caller's message.
enum class Lock { Taken, Held, Error };
enum class Probe { Free, Held, Unknown };

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemError(int code)
{
    return text::systemErrorText(code);
}

// Never waits: the set-lock commands return at once, so a conflicting holder shows up as Held
// instead of blocking start-up or maintenance.
Lock setLock(int fd, short type)
{
    flock fl = text::wholeFileLock(type);
    if (text::lockCall(fd, F_OFD_SETLK, F_SETLK, fl) == 0)
        return Lock::Taken;
    return errno == EAGAIN || errno == EACCES ? Lock::Held : Lock::Error;
}

// Asks whether a whole-file write lock could be taken now: F_UNLCK in the reply means no holder
// conflicts, so the file's program is gone.
Probe probe(int fd)
{
    flock fl = text::wholeFileLock(F_WRLCK);
    if (text::lockCall(fd, F_OFD_GETLK, F_GETLK, fl) != 0)
        return Probe::Unknown;
    return fl.l_type == F_UNLCK ? Probe::Free : Probe::Held;
}

// Every workstation's user writes here, whoever came first: the folder and
// its files are the office's (set-group-ID, the back-end folder's group).
bool ensureFolder(const QString& folder, QString& why)
{
    if (text::makeOfficeFolder(folder))
        return true;
    why = systemError(errno);
    return false;
}

int openFile(const QString& path, int flags, QString& why)
{
    // O_CLOEXEC keeps the descriptor, and with it the lock it carries, out of any process this
    // program starts.
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC, text::OfficeFileMode);
    if (fd < 0) {
        why = systemError(errno);
        return fd;
    }
    // One that another user made is theirs to set.
    struct stat st;
    // Only the file's owner may change its group and mode, so a file another user made is left as
    // it is.
    if ((flags & O_CREAT) && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid())
        text::setOfficeFileMode(fd, QFileInfo(path).absolutePath());
    return fd;
}

// Resets to -1, so a second call, as in the destructors after a failed start, closes nothing.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Keeps ASCII letters and digits only: "pc-01.local" becomes "pc_01_local", so the host cannot put
// a slash or a suffix into the roster name.
QString fileStem(const QString& host)
{
    QString stem;
    for (const QChar c : host)
        stem += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    return stem.isEmpty() ? QStringLiteral("estacao") : stem;
}

// Three lines in the order readWorkstation parses them: host, login, ISO start time.
QByteArray contents(const Workstation& me)
{
    return (me.host + u'\n' + me.login + u'\n' + me.started.toString(Qt::ISODate) + u'\n').toUtf8();
}

// pread reads from offset 0 without moving the file offset; a failed or empty read gives empty
// fields. An empty host falls back to the file name less ".lock", for example "pc_01-1234-9af3".
Workstation readWorkstation(int fd, const QString& fileName)
{
    QByteArray bytes(4096, '\0');
    const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.truncate(n > 0 ? int(n) : 0);
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    Workstation w;
    w.host = lines.value(0).trimmed();
    w.login = lines.value(1).trimmed();
    w.started = QDateTime::fromString(lines.value(2).trimmed(), Qt::ISODate);
    if (w.host.isEmpty())
        w.host = fileName.left(fileName.size() - RosterSuffix.size());
    return w;
}

// Loops over partial writes and retries when a signal interrupts; a write of zero bytes counts as
// failure, so the loop cannot spin.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The sessions this process holds, the program's own first.
std::vector<WorkstationSession*>& liveSessions()
{
    // start appends a session only once it has joined, and the destructor removes it, so find sees
    // sessions in the order they started.
    static std::vector<WorkstationSession*> sessions;
    return sessions;
}

QString failedText(const QString& folder, const QString& why)
{
    return QStringLiteral("Não foi possível registrar esta estação na pasta do Banco de Dados (%1): %2")
        .arg(QDir::toNativeSeparators(folder), why);
}

} // namespace

// The login comes from the password database for the effective user; when that lookup fails or
// gives an empty name, USER is used.
Workstation thisWorkstation()
{
    Workstation me;
    me.host = QSysInfo::machineHostName();
    passwd entry;
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        me.login = QString::fromLocal8Bit(found->pw_name);
    if (me.login.isEmpty())
        me.login = qEnvironmentVariable("USER");
    me.started = QDateTime::currentDateTime();
    return me;
}

// "/srv/dados/orv.db" gives "/srv/dados/orv.db.conectados"; relative paths are made absolute
// first, so every spelling of one back-end names the same folder.
QString rosterFolder(const QString& backEndPath)
{
    return QFileInfo(backEndPath).absoluteFilePath() + QStringLiteral(".conectados");
}

WorkstationSession::Start WorkstationSession::start(const QString& backEndPath, const Workstation& me)
{
    Start result;
    // Locks that stay on this machine would let every workstation think
    // itself alone.
    result.message = folderLockingProblem(QFileInfo(backEndPath).absolutePath());
    // status is still Failed by default, so only the message needs setting on this and the later
    // early returns.
    if (!result.message.isEmpty())
        return result;
    const QString folder = rosterFolder(backEndPath);
    QString why;
    if (!ensureFolder(folder, why)) {
        result.message = failedText(folder, why);
        return result;
    }
    // Held by unique_ptr from here on: every early return runs the destructor, which closes
    // whatever descriptors were opened so far.
    std::unique_ptr<WorkstationSession> session(new WorkstationSession);
    session->m_backEndPath = backEndPath;
    session->m_me = me;

    session->m_gateFd = openFile(folder + u'/' + GateName, O_RDWR | O_CREAT, why);
    if (session->m_gateFd < 0) {
        result.message = failedText(folder, why);
        return result;
    }
    // A read lock: any number of programs hold it together, and it is refused as Held only while
    // maintenance holds the write lock.
    switch (setLock(session->m_gateFd, F_RDLCK)) {
    case Lock::Taken:
        break;
    case Lock::Held:
        result.status = Status::UnderMaintenance;
        result.message = QStringLiteral("O Banco de Dados está em manutenção (compactação, backup ou "
                                        "restauração) em outra estação.\nTente novamente em alguns minutos.");
        return result;
    case Lock::Error:
        result.message = failedText(folder, systemError(errno));
        return result;
    }
    struct stat st;
    ::fstat(session->m_gateFd, &st);
    // Device and inode let find recognise this gate however its path was spelled.
    session->m_gateDevice = st.st_dev;
    session->m_gateInode = st.st_ino;

    // The file is locked before it takes its roster name, so a listing never
    // sees it unlocked and takes it for a dead program's. A listing may still
    // remove it while it has its first name; then the join starts again.
    const QByteArray text = contents(me);
    // At most five tries. The pid and a random hex part make each name new, and O_EXCL fails
    // instead of reusing a name that exists; a failed open keeps openFile's reason in why.
    for (int attempt = 0; attempt < 5 && session->m_ownFile.isEmpty(); ++attempt) {
        const QString stem = folder + u'/' + fileStem(me.host) + u'-' + QString::number(::getpid()) + u'-'
                             + QString::number(QRandomGenerator::global()->generate(), 16);
        const QString joining = stem + JoiningSuffix;
        const int fd = openFile(joining, O_RDWR | O_CREAT | O_EXCL, why);
        if (fd < 0)
            continue;
        // A copy of the descriptor, because closeFd resets whatever variable it is given.
        int held = fd;
        // The text is written only once the exclusive lock is taken, so no unlocked file with
        // contents ever exists.
        const bool written = setLock(fd, F_WRLCK) == Lock::Taken && writeAll(fd, text);
        if (!written)
            why = systemError(errno);
        // On success the same locked descriptor now carries the roster name; rename fails, for
        // example, when a listing removed the ".new" file meanwhile.
        if (written && ::rename(native(joining).constData(), native(stem + RosterSuffix).constData()) == 0) {
            session->m_ownFd = held;
            session->m_ownFile = stem + RosterSuffix;
            break;
        }
        if (written)
            why = systemError(errno);
        ::unlink(native(joining).constData());
        // Closing the descriptor drops its lock; the next attempt starts from a new name.
        closeFd(held);
    }
    // After five failures the message carries the reason from the last attempt.
    if (session->m_ownFile.isEmpty()) {
        result.message = failedText(folder, why);
        return result;
    }
    ::fstat(session->m_ownFd, &st);
    // Kept so connectedWorkstations can skip this file by identity without opening it.
    session->m_ownDevice = st.st_dev;
    session->m_ownInode = st.st_ino;

    liveSessions().push_back(session.get());
    result.status = Status::Joined;
    result.session = std::move(session);
    return result;
}

WorkstationSession::~WorkstationSession()
{
    auto& sessions = liveSessions();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
    // Removed while still locked: a listing never finds it free.
    if (!m_ownFile.isEmpty())
        ::unlink(native(m_ownFile).constData());
    // The gate is let go last, so maintenance cannot start while this program's roster file still
    // exists.
    closeFd(m_ownFd);
    closeFd(m_gateFd);
}

WorkstationSession* WorkstationSession::find(const QString& backEndPath)
{
    struct stat st;
    // No gate file means no session can be on this back-end; the match is by device and inode, not
    // by path string.
    if (::stat(native(rosterFolder(backEndPath) + u'/' + GateName).constData(), &st) != 0)
        return nullptr;
    for (WorkstationSession* session : liveSessions()) {
        if (session->m_gateDevice == quint64(st.st_dev) && session->m_gateInode == quint64(st.st_ino))
            return session;
    }
    return nullptr;
}

QList<Workstation> connectedWorkstations(const QString& backEndPath, const WorkstationSession* own)
{
    const QString folder = rosterFolder(backEndPath);
    QList<Workstation> connected;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const bool listed = name.endsWith(RosterSuffix);
        // ".new" files are probed too, so that a program that died while joining leaves nothing
        // behind; only ".lock" files are listed.
        if (!listed && !name.endsWith(JoiningSuffix))
            continue; // not a roster file: left alone
        const QString path = folder + u'/' + name;
        struct stat st;
        // lstat with S_ISREG skips directories and symbolic links; O_NOFOLLOW below refuses a link
        // put there meanwhile.
        if (::lstat(native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // The program's own file is never opened: with record locks, closing
        // any descriptor of it would let its lock go.
        if (own && quint64(st.st_dev) == own->m_ownDevice && quint64(st.st_ino) == own->m_ownInode)
            continue;
        QString why;
        int fd = openFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, why);
        if (fd < 0)
            continue; // gone meanwhile
        // Unknown is treated like Held: a roster file whose lock cannot be probed is listed, never
        // removed.
        const Probe state = probe(fd);
        if (state == Probe::Free)
            ::unlink(native(path).constData()); // its program died
        else if (listed)
            connected << readWorkstation(fd, name);
        closeFd(fd);
    }
    // Oldest first; entries with equal start times keep the name order from entryList.
    std::stable_sort(connected.begin(), connected.end(),
                     [](const Workstation& a, const Workstation& b) { return a.started < b.started; });
    return connected;
}

// With a session, its own gate descriptor has its read lock raised to a write lock; without one, a
// fresh descriptor is opened and kept in m_fd. On Held or Error the gate object is dropped on
// return, and entry.error stays empty only for Held.
MaintenanceGate::Entry MaintenanceGate::tryEnter(const QString& backEndPath, WorkstationSession* own)
{
    Entry entry;
    std::unique_ptr<MaintenanceGate> gate(new MaintenanceGate);
    const QString folder = rosterFolder(backEndPath);
    int fd = -1;
    if (own) {
        fd = own->m_gateFd;
        gate->m_own = own;
    } else {
        QString why;
        if (!ensureFolder(folder, why) || (fd = openFile(folder + u'/' + GateName, O_RDWR | O_CREAT, why)) < 0) {
            entry.error = failedText(folder, why);
            return entry;
        }
        gate->m_fd = fd;
    }
    // Refused as Held while any other program holds its shared lock; the session's read lock is
    // then left in place.
    switch (setLock(fd, F_WRLCK)) {
    case Lock::Taken:
        entry.gate = std::move(gate);
        break;
    case Lock::Held:
        if (own)
            gate->m_own = nullptr; // its shared hold stays as it was
        break;
    case Lock::Error:
        entry.error = failedText(folder, systemError(errno));
        if (own)
            gate->m_own = nullptr;
        break;
    }
    return entry;
}

MaintenanceGate::~MaintenanceGate()
{
    // Lowered to a read lock, not released, so the session stays counted; this needs the session
    // to still exist.
    if (m_own)
        setLock(m_own->m_gateFd, F_RDLCK); // back to the program's shared hold
    closeFd(m_fd);
}

} // namespace orv::db
