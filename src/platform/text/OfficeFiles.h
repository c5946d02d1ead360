#pragma once

// What the program writes is the office's: readable and writable by the
// owner and the office's group only (files 0660, folders 0770), whatever
// the umask of the account that runs it. And the hidden work folders a
// backup or a restore makes, left behind by a program that stopped in the
// middle, are swept away by the next program that may.

#include <QString>

#include <sys/types.h>

namespace orv::text {

inline constexpr mode_t OfficeFileMode = 0660;
inline constexpr mode_t OfficeFolderMode = 0770;

// Give an existing file or folder the office's mode. False when the system
// refused (a file of another user).
bool setOfficeFileMode(const QString& path);
bool setOfficeFolderMode(const QString& path);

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

// The hidden work folders of a backup (in the program folder) and of a
// restore (beside the back-end): the prefix, then six letters or digits.
inline const QString BackupWorkFolderPrefix = QStringLiteral(".Orvantis-backup-");
inline const QString RestoreWorkFolderPrefix = QStringLiteral(".Orvantis-restauracao-");

// Removes from `folder` the work folders of backups and restores. Only for
// a caller that knows no other program is in the middle of one: maintenance
// holding the back-end alone, or start-up once it joined the roster (no
// maintenance runs while a program is in it). Returns how many went.
int removeLeftoverWorkFolders(const QString& folder);

// Removes from `folder` the partial copies an interrupted write of
// `fileName` left: `fileName` (any case), a dot and six letters or digits.
int removePartialFiles(const QString& folder, const QString& fileName);

} // namespace orv::text
