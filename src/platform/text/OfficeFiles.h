#pragma once

// What the program writes is the office's: readable and writable by the
// owner and the office's group only (files 0660, folders 2770), whatever
// the umask of the account that runs it. The office's group is the group of
// the folder a file or folder is made in: a folder made is set-group-ID, so
// that whatever anyone (the program, the database engine, LibreOffice, a
// member at the shell) later makes in it takes that group too, and every
// member of the group can go on writing it whoever made it first, though
// each user's own primary group is a private one. And the hidden work
// folders a backup or a restore makes, left behind by a program that
// stopped in the middle, are swept away by the next program that may.

#include <QString>

#include <QtGlobal>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace orv::text {

inline constexpr mode_t OfficeFileMode = 0660;
inline constexpr mode_t OfficeFolderMode = 02770;

// The group a file or folder made in `folder` belongs to: the folder's.
// None when the folder cannot be looked at.
std::optional<gid_t> officeGroupOf(const QString& folder);

// Give an existing file the office's mode and the group of the folder it
// is in. False when the system refused either (a file of another user; a
// group this user is not in).
bool setOfficeFileMode(const QString& path);
// The same for the file open at `fd`, which is in `folder`.
bool setOfficeFileMode(int fd, const QString& folder);
// Give an existing folder the office's mode (set-group-ID) and the group of
// the folder above it.
bool setOfficeFolderMode(const QString& path);

// Makes `path` and the folders above it that are missing, each one the
// office's (2770, the group of the folder above) whatever the umask. False
// when one could not be made or given its mode, errno telling why; a group
// the system refused (a user outside it) leaves the folder the user's own
// group, which start-up names with its mend.
bool makeOfficeFolder(const QString& path);

// While it lives, whatever the process creates leaves out every right of
// "others" (so a file is never, even for a moment, readable by every account
// on the machine). The umask is the process's: keep the scope short.
class OfficeUmask {
public:
    OfficeUmask();
    ~OfficeUmask();
    OfficeUmask(const OfficeUmask&) = delete;
    OfficeUmask& operator=(const OfficeUmask&) = delete;

private:
    mode_t m_previous;
};

// The hidden work folders of a backup (in the program folder and in the
// backup's folder) and of a restore (beside the back-end): the prefix, then
// six letters or digits, spelled exactly so.
inline const QString BackupWorkFolderPrefix = QStringLiteral(".Orvantis-backup-");
inline const QString RestoreWorkFolderPrefix = QStringLiteral(".Orvantis-restauracao-");
// The private folder that keeps one document's own copy of its rows, for as
// long as the word processor may read them (platform/word).
inline const QString DocumentRunFolderPrefix = QStringLiteral(".Orvantis-documento-");

// A work folder carries a mark that only the program writes: a file of this
// name inside it, holding a fixed line and the folder's own name, that the
// program working there keeps locked. A folder named like a work folder
// without it is the user's, and is never touched; one whose mark is locked
// is in use (a backup of another office into the same folder).
inline const QString WorkFolderMarkName = QStringLiteral(".orvantis-pasta-de-trabalho");

// A private work folder of the program: made in `parent` under `prefix` and
// six random letters or digits, the office's (2770 with the group of
// `parent`, so the group can sweep it should this program stop; or
// `folderMode`) and marked. It goes with
// everything in it when the object does, removed through its descriptor (a
// link found in it, or put in its place, is taken away itself, never
// followed), unless it is kept.
class WorkFolder {
public:
    WorkFolder(const QString& parent, const QString& prefix, mode_t folderMode = OfficeFolderMode);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const;
    QString errorString() const { return m_error; }
    // The folder stays when the object goes, its mark no longer held: from
    // then on a sweep (removeLeftoverWorkFolders) may take it.
    void keep();

private:
    QString m_path;
    QString m_error;
    int m_parentFd = -1;
    int m_fd = -1;
    int m_markFd = -1;
};

// The free space of the disk where `folder` is, or would be made (the
// nearest folder above it that exists); none when the system cannot tell.
std::optional<qint64> freeSpaceFor(const QString& folder);
// Tests put a disk of their own size in place of the real one; an empty
// probe puts the real one back.
using FreeSpaceProbe = std::function<std::optional<qint64>(const QString& folder)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);

// Called with the path of each marked-by-name folder the sweep is about to
// take, after it listed the folder and before it opens the entry; tests put
// something else in its place there.
using SweepStep = std::function<void(const QString& path)>;

// Removes from `folder` the marked work folders of backups and restores
// that no running program holds, without ever following a link. A work
// folder is removed whole or left whole: one whose tree is deeper than the
// program ever makes one stays as it is. The program's log (category
// "orvantis.files") says which, for each. Only for a caller that knows no other
// program is in the middle of one: maintenance holding the back-end alone,
// or start-up once it joined the roster (no maintenance runs while a program
// is in it). Returns how many went.
int removeLeftoverWorkFolders(const QString& folder, const SweepStep& beforeRemoval = {});

} // namespace orv::text
