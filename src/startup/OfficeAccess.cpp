/*
 * Checks that an office's folders and files can be shared through one group, and says how to mend
 * them if not. Places are first normalised and nested ones merged under their outermost folder.
 * Each top folder's own group then becomes the office group against which it, its subfolders and
 * its files are judged. SMB mounts and folders private to this user are skipped. The problems
 * found, at most ten by name, become a Portuguese message. The shell commands in it are also
 * returned on their own, each exactly as it appears in the message.
 */
#include "startup/OfficeAccess.h"

#include "platform/db/WorkstationRoster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace orv {

namespace {

// SMB mounts (cifs, smb3): the modes shown are the mount's options.
constexpr long SmbMagic = 0xFF534D42;
// Compared with statfs's f_type in judged(), which skips both SMB kinds.
constexpr long Smb2Magic = 0xFE534D42;

// How many problems the message lists by name before it counts the rest.
constexpr int ListedProblems = 10;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// If the lookup fails, the numeric gid is returned, so messages still name the group.
QString groupName(gid_t gid)
{
    group entry;
    group* found = nullptr;
    std::vector<char> buffer(65536);
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

// The user whose own private group `gid` is: a user named as the group,
// whose primary group it is, and nobody else listed in it. Empty for a
// group that others may share (or that has no name).
QString privateGroupOwner(gid_t gid)
{
    // The group's member list may be empty or hold only the group's own name; any other member
    // means the group is shared. A user of that name must then also have it as primary group.
    group entry;
    group* found = nullptr;
    std::vector<char> buffer(65536);
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    const QByteArray name(found->gr_name);
    for (char** member = found->gr_mem; member && *member; ++member) {
        if (name != *member)
            return {};
    }
    passwd user;
    passwd* owner = nullptr;
    std::vector<char> userBuffer(16384);
    if (::getpwnam_r(name.constData(), &user, userBuffer.data(), userBuffer.size(), &owner) != 0 || !owner
        || owner->pw_gid != gid)
        return {};
    return QString::fromLocal8Bit(name);
}

QString userName()
{
    // Falls back to the effective uid as a number when the workstation login is empty.
    const QString login = db::thisWorkstation().login;
    return login.isEmpty() ? QString::number(::geteuid()) : login;
}

bool inGroup(gid_t gid)
{
    // Checks the effective gid, then the supplementary groups. getgroups is called once for the
    // count and once to fill. If the second call returns a different count, the user is taken as
    // not in the group.
    if (::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(count > 0 ? count : 0));
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t member : groups) {
            if (member == gid)
                return true;
        }
    }
    return false;
}

// The path, quoted for a shell.
QString quoted(const QString& path)
{
    QString text = path;
    // Each single quote becomes '\'' inside single quotes: a'b gives 'a'\''b'.
    text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool judged(const QString& folder, const struct stat& st)
{
    struct statfs fs;
    // On an SMB mount the modes come from mount options, so nothing is judged there.
    if (::statfs(native(folder).constData(), &fs) == 0 && (long(fs.f_type) == SmbMagic || long(fs.f_type) == Smb2Magic))
        return false;
    // A folder owned by this user that its group cannot write is this user's alone, and is not
    // judged. One owned by anyone else always is.
    return st.st_uid != ::geteuid() || (st.st_mode & S_IWGRP);
}

// What keeps the office's group from the folder or file, or empty.
QString whyNot(const struct stat& st, gid_t office, bool folder)
{
    // A folder needs group rwx and the set-group-ID bit; a file needs group read and write. A file
    // at 0640 in the office group gives only "o grupo não pode gravar nele".
    QStringList why;
    if (st.st_gid != office)
        why << QStringLiteral("pertence ao grupo '%1', não ao grupo '%2' do escritório")
                   .arg(groupName(st.st_gid), groupName(office));
    const mode_t needed = folder ? S_IRWXG : mode_t(S_IRGRP | S_IWGRP);
    if ((st.st_mode & needed) != needed)
        why << (folder ? QStringLiteral("o grupo não pode gravar nela") : QStringLiteral("o grupo não pode gravar nele"));
    if (folder && !(st.st_mode & S_ISGID))
        why << QStringLiteral("falta-lhe o bit set-group-ID");
    return why.join(QStringLiteral("; "));
}

// A place to mend, and its group.
struct Mend {
    QString folder;
    // The group name passed to chgrp in the mend commands.
    QString group;
};

// The name the steps give the office's group to be made, as the README does.
const QString NewOfficeGroup = QStringLiteral("escritorio");

// The message's lines, each command among them known as one: the box
// keeps a command on one line, to be read and copied whole.
struct MessageLines {
    QStringList lines;
    // Holds each command's indented text exactly as it stands in lines, so a caller can find it in
    // the message.
    QStringList commands;

    void say(const QString& line) { lines << line; }
    void command(const QString& line)
    {
        lines << QStringLiteral("  ") + line;
        commands << lines.last();
    }
};

// The steps that give an office in a user's private group a group of its
// own: the group made, its users in it, the places given to it.
void sharedGroupSteps(MessageLines& out, const QStringList& folders, const QStringList& users, bool toldAlready)
{
    // toldAlready drops the opening sentence when the message's heading has already said that the
    // office has no shared group.
    out.say((toldAlready ? QString() : QStringLiteral("O escritório ainda não tem um grupo compartilhado. ")) +
            QStringLiteral("Para que outros usuários trabalhem no escritório, o administrador (root) cria um "
                           "grupo para ele ('%1' é um exemplo), inclui nele cada usuário do escritório e, com o "
                           "programa fechado em todas as estações, passa a esse grupo as pastas do escritório; "
                           "cada usuário então sai da sessão e entra de novo:")
                .arg(NewOfficeGroup));
    out.command(QStringLiteral("groupadd %1").arg(quoted(NewOfficeGroup)));
    const QString each = QStringLiteral("   # e cada outro usuário");
    // With no user to name, a single placeholder line stands for all of them. Otherwise the last
    // named user's line carries the "each other user" note.
    if (users.isEmpty())
        out.command(QStringLiteral("usermod -a -G %1 USUARIO   # para cada usuário").arg(quoted(NewOfficeGroup)));
    for (int i = 0; i < users.size(); ++i)
        out.command(QStringLiteral("usermod -a -G %1 %2").arg(quoted(NewOfficeGroup), quoted(users.at(i))) +
                    (i + 1 == users.size() ? each : QString()));
    for (const QString& folder : folders) {
        // Every private folder is handed to the example group with the same three commands as a
        // normal mend.
        for (const QString& command : officeMendCommands(folder, NewOfficeGroup))
            out.command(command);
    }
}

// The places by their folders, a place inside another's folder merged into
// it (its folder one of the other's): one group, one mend.
QList<OfficePlace> mergedPlaces(const QList<OfficePlace>& places)
{
    QList<OfficePlace> sorted;
    for (OfficePlace place : places) {
        // Absolute, cleaned paths, so relative or "a/../b" spellings compare equal.
        place.folder = QDir::cleanPath(QFileInfo(place.folder).absoluteFilePath());
        sorted.append(place);
    }
    // Sorting by length puts any outer folder before those inside it. Stability keeps the input
    // order among equal lengths.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OfficePlace& a, const OfficePlace& b) { return a.folder.size() < b.folder.size(); });
    QList<OfficePlace> merged;
    for (const OfficePlace& place : sorted) {
        const auto outer = std::find_if(merged.begin(), merged.end(), [&](const OfficePlace& m) {
            // The trailing slash keeps "/srv/of" from swallowing "/srv/office"; "/srv/of/x" merges
            // into it.
            return place.folder == m.folder || place.folder.startsWith(m.folder + QLatin1Char('/'));
        });
        if (outer == merged.end()) {
            merged.append(place);
            continue;
        }
        // The inner place's own folder becomes one of the outer place's subfolders, so it is still
        // looked at. A repeat of the same folder adds only its lists.
        if (place.folder != outer->folder)
            outer->folders.append(place.folder);
        outer->folders += place.folders;
        outer->files += place.files;
    }
    return merged;
}

} // namespace

// False if the folder cannot be stat'ed. True only when its group is some user's private group and
// that same user owns the folder.
bool inOwnersPrivateGroup(const QString& folder)
{
    struct stat st;
    if (::stat(native(folder).constData(), &st) != 0)
        return false;
    const QString owner = privateGroupOwner(st.st_gid);
    if (owner.isEmpty())
        return false;
    passwd user;
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    return ::getpwnam_r(QFile::encodeName(owner).constData(), &user, buffer.data(), buffer.size(), &found) == 0
           && found && found->pw_uid == st.st_uid;
}

QStringList officeMendCommands(const QString& folder, const QString& group)
{
    const QString where = quoted(QDir::toNativeSeparators(folder));
    // Gives the whole tree the group, set-group-ID and group rwx on folders, and group read-write
    // on files.
    return {QStringLiteral("chgrp -R %1 %2").arg(quoted(group), where),
            QStringLiteral("find %1 -type d -exec chmod g+rwxs {} +").arg(where),
            QStringLiteral("find %1 -type f -exec chmod g+rw {} +").arg(where)};
}

OfficeAccessReport checkOfficeAccess(const QList<OfficePlace>& places)
{
    OfficeAccessReport report;
    QList<Mend> mends;
    QStringList joins;
    // Places in a user's private group, and the users the steps name.
    QStringList privateFolders;
    QStringList privateUsers;
    // Of those, this user's own: his alone once the group may not write them.
    QStringList ownPrivateFolders;
    // Shared across all places, keyed by cleaned path, so a path listed twice is judged and
    // reported once.
    QSet<QString> looked;
    for (const OfficePlace& place : mergedPlaces(places)) {
        const QString& folder = place.folder;
        struct stat top;
        // Missing places, non-folders and places judged() skips add nothing.
        if (::stat(native(folder).constData(), &top) != 0 || !S_ISDIR(top.st_mode) || !judged(folder, top))
            continue;
        const gid_t office = top.st_gid;
        // The problem count before this place, to tell whether it added any.
        const int before = report.problems.size();
        // No other user can be let in: the office has no group of its own.
        const QString owner = privateGroupOwner(office);
        if (!owner.isEmpty()) {
            // blocks marks a problem that stops this user too, here by lacking write and search on
            // the folder.
            const bool blocks = ::access(native(folder).constData(), W_OK | X_OK) != 0;
            report.problems.append({folder,
                                    QStringLiteral("pertence ao grupo pessoal do usuário '%1'").arg(owner),
                                    blocks});
            report.blocksThisUser = report.blocksThisUser || blocks;
            privateFolders << folder;
            // Recorded as this user's own when the effective uid owns the folder.
            if (top.st_uid == ::geteuid())
                ownPrivateFolders << folder;
            // The administrator is no user of the office.
            for (const QString& user : {owner, userName()}) {
                // Both the group's owner and this user are listed for the steps, once each, but
                // never root.
                if (!privateUsers.contains(user) && user != QStringLiteral("root"))
                    privateUsers << user;
            }
        }
        const auto look = [&](const QString& path, bool isFolder) {
            struct stat st;
            if (looked.contains(QDir::cleanPath(path)))
                return;
            looked.insert(QDir::cleanPath(path));
            // lstat, so a symlink is neither folder nor regular file and is skipped, as is a path
            // that is missing or of the other kind.
            if (::lstat(native(path).constData(), &st) != 0 || (isFolder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)))
                return;
            const QString why = whyNot(st, office, isFolder);
            if (why.isEmpty())
                return;
            // Files need read and write for this user, folders write and search.
            const bool blocks = ::access(native(path).constData(), isFolder ? W_OK | X_OK : R_OK | W_OK) != 0;
            report.problems.append({path, why, blocks});
            report.blocksThisUser = report.blocksThisUser || blocks;
        };
        look(folder, true);
        for (const QString& sub : place.folders)
            look(sub, true);
        for (const QString& file : place.files)
            look(file, false);
        // A private-group place gets no mend or join line; sharedGroupSteps covers it.
        if (!owner.isEmpty())
            continue;
        // A mend is proposed only if this place itself added a problem.
        if (report.problems.size() > before)
            mends.append({folder, groupName(office)});
        // Root is taken to need no group. Any other user outside the office group gets a problem
        // and a usermod line.
        if (::geteuid() != 0 && !inGroup(office)) {
            const bool blocks = ::access(native(folder).constData(), W_OK | X_OK) != 0;
            report.problems.append({folder,
                                    QStringLiteral("o usuário '%1' não pertence ao grupo '%2' do escritório")
                                        .arg(userName(), groupName(office)),
                                    blocks});
            report.blocksThisUser = report.blocksThisUser || blocks;
            joins << QStringLiteral("usermod -a -G %1 %2").arg(quoted(groupName(office)), quoted(userName()));
        }
    }
    // With nothing found, message and commandLines stay empty.
    if (report.problems.isEmpty())
        return report;

    MessageLines lines;
    // The heading puts this user's own block first, then a missing shared group, then problems for
    // other users only.
    if (report.blocksThisUser)
        lines.say(QStringLiteral("O usuário '%1' não pode gravar em arquivos e pastas do escritório que todos os "
                                 "usuários do grupo do escritório precisam gravar:")
                      .arg(userName()));
    else if (!privateFolders.isEmpty())
        lines.say(QStringLiteral("A pasta do escritório não está pronta para vários usuários: o escritório ainda "
                                 "não tem um grupo compartilhado, e nenhum outro usuário pode trabalhar em:"));
    else
        lines.say(QStringLiteral("A pasta do escritório não está pronta para vários usuários: outros usuários do "
                                 "grupo do escritório não poderão gravar em:"));
    // At most ListedProblems lines: 13 problems show 10, then "… e mais 3."
    for (int i = 0; i < report.problems.size() && i < ListedProblems; ++i) {
        const OfficeAccessProblem& problem = report.problems.at(i);
        lines.say(QStringLiteral("  %1: %2.").arg(QDir::toNativeSeparators(problem.path), problem.why));
    }
    if (report.problems.size() > ListedProblems)
        lines.say(QStringLiteral("  … e mais %1.").arg(report.problems.size() - ListedProblems));
    if (!mends.isEmpty()) {
        // The set-group-ID note appears only when some listed reason mentions that bit.
        const bool unmarked = std::any_of(report.problems.cbegin(), report.problems.cend(), [](const auto& p) {
            return p.why.contains(QStringLiteral("set-group-ID"));
        });
        if (unmarked)
            lines.say(QStringLiteral("(O que um usuário cria numa pasta sem o bit set-group-ID fica no grupo pessoal "
                                     "dele, e os outros não o podem gravar.)"));
        lines.say(QStringLiteral("Para corrigir, com o programa fechado em todas as estações, o administrador "
                                 "(root) executa:"));
        for (const Mend& mend : mends) {
            for (const QString& command : officeMendCommands(mend.folder, mend.group))
                lines.command(command);
        }
    }
    if (!privateFolders.isEmpty())
        sharedGroupSteps(lines, privateFolders, privateUsers, !report.blocksThisUser);
    // Offered only when every private folder is this user's own. After chmod g-w, judged() skips
    // them, so later checks stay silent.
    if (!ownPrivateFolders.isEmpty() && ownPrivateFolders.size() == privateFolders.size()) {
        QStringList where;
        for (const QString& folder : ownPrivateFolders)
            where << quoted(QDir::toNativeSeparators(folder));
        lines.say(QStringLiteral("Se o escritório é só do usuário '%1', basta que o grupo não possa gravar na "
                                 "pasta, e nada mais é dito:")
                      .arg(userName()));
        lines.command(QStringLiteral("chmod g-w ") + where.join(QLatin1Char(' ')));
    }
    if (!joins.isEmpty()) {
        lines.say(QStringLiteral("Para incluir o usuário no grupo, o administrador (root) executa o comando abaixo; "
                                 "o usuário então sai da sessão e entra de novo:"));
        for (const QString& command : joins)
            lines.command(command);
    }
    // Lines are joined with newlines; commandLines repeats the command lines exactly as they stand
    // in the message.
    report.message = lines.lines.join(QLatin1Char('\n'));
    report.commandLines = lines.commands;
    return report;
}

} // namespace orv
