#pragma once

// Whether a group is a user's own private group (Debian's default primary
// group): the user of its name has it as primary group, and nobody else is
// listed in it. Read from the system's own user and group lists.

#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace orv::test {

inline bool isPrivateGroup(const group& g)
{
    for (char** member = g.gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, g.gr_name) != 0)
            return false;
    }
    const passwd* user = ::getpwnam(g.gr_name);
    return user && user->pw_gid == g.gr_gid;
}

// Whether this process's own group is its user's private one: a folder it
// makes where nothing else decides the group is then in that group.
inline bool ownGroupIsPrivate()
{
    const group* own = ::getgrgid(::getegid());
    const passwd* me = ::getpwuid(::geteuid());
    return own && me && isPrivateGroup(*own) && std::strcmp(own->gr_name, me->pw_name) == 0;
}

} // namespace orv::test
