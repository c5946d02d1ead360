#pragma once

// Whole-file fcntl locks: open-file-description locks, so two holders in
// one process exclude each other as two programs do, or classic record
// locks where the system lacks them.

#include <cerrno>
#include <cstring>

#include <fcntl.h>

namespace orv::text {

inline struct flock wholeFileLock(short type)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return fl;
}

// `ofdCommand` (F_OFD_SETLK, F_OFD_GETLK), or `classicCommand` where the
// system has no open-file-description locks.
inline int lockCall(int fd, int ofdCommand, int classicCommand, struct flock& fl)
{
    const struct flock asked = fl;
    const int r = ::fcntl(fd, ofdCommand, &fl);
    if (r == -1 && errno == EINVAL) {
        fl = asked;
        return ::fcntl(fd, classicCommand, &fl);
    }
    return r;
}

} // namespace orv::text
