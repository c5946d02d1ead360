#pragma once

// The roster and the maintenance gate rest on POSIX record locks reaching
// every workstation that opens the back-end. A local disk keeps that
// promise, and so do NFS mounted with locking and SMB mounted without
// `nobrl`; a network folder mounted with its locks kept on each machine
// does not: every workstation would think itself alone, and maintenance
// could replace the back-end under another's feet. Where the mount says so,
// the program refuses to open the back-end there.

#include <QString>

#include <sys/types.h>

namespace orv::db {

// Why the folder on device `device`, as the mount table `mountInfo` (the
// text of /proc/self/mountinfo) describes its mount, cannot carry locks to
// other machines, in Portuguese fit to show after the folder's name; empty
// when nothing says so.
QString lockingProblem(const QString& mountInfo, dev_t device);

// The same for `folder` on this machine: a message naming the folder, or
// empty (also when the mount table cannot be read).
QString folderLockingProblem(const QString& folder);

} // namespace orv::db
