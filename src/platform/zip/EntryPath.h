#pragma once

// Where an archive entry may land below the extraction folder.

#include <QString>

namespace orv::zip {

struct EntryTarget {
    enum Kind { File, Folder, Skip, Refused };
    Kind kind = Refused;
    // For File and Folder: the path below the extraction folder, "/" between
    // folders, names exactly as stored. For Refused: why, for the message.
    QString path;
};

// `storedName` is the entry's name in the archive ("/" or "\" between
// folders; a trailing one marks a folder). Absolute names, drive names, any
// ".." and links are refused whatever `honorDirectories` says. Without
// `honorDirectories` only the last name is kept and folder entries are
// skipped.
EntryTarget entryTarget(const QString& storedName, bool isLink, bool honorDirectories);

// True when the external attributes of an entry mark a symbolic link.
bool isLinkEntry(unsigned externalAttributes);

} // namespace orv::zip
