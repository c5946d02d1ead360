/*
 * Tests the check that tells whether a folder's file locks are seen by every machine sharing it.
 * lockingProblem reads a mount table in /proc/self/mountinfo form together with a device number.
 * It picks the mount of that device and returns a message naming what keeps locks on one machine,
 * or an empty string when there is no problem. folderLockingProblem does the same for a real
 * folder path. The first test feeds hand-made tables; the second uses the test's own temporary
 * folder.
 */
#include "platform/db/FolderLocking.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

using orv::db::folderLockingProblem;
using orv::db::lockingProblem;

namespace {

// A mount table as /proc/self/mountinfo gives it: the root on a local disk,
// then the office's share as device 0:77.
QString mountTable(const char* share)
{
    // Each line follows the mountinfo field order: mount id, parent id, major:minor device, root,
    // mount point, mount options, optional fields, a lone "-", filesystem type, source, then
    // superblock options. The share line goes last, after mounts with other devices, so a lookup
    // that takes the first line or stops early cannot pass.
    return QStringLiteral("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
                          "30 22 0:25 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n")
           + QString::fromUtf8(share) + u'\n';
}

} // namespace

TEST(FolderLocking, ASharedFolderWhoseLocksStayOnEachMachineIsNamed)
{
    // An empty `said` means no problem is expected. Otherwise the message need only contain that
    // text, so its wording can change around it. The nfs4 cases show that only local_lock=posix is
    // reported, not local_lock=flock. The last case keeps the \040 that mountinfo writes for a
    // blank inside a mount point.
    const struct {
        const char* what;
        const char* share;
        const char* said; // empty: the folder keeps the promise
    } cases[] = {
        {"SMB with byte-range locks",
         "77 22 0:77 / /mnt/escritorio rw,relatime shared:40 - cifs //servidor/dados "
         "rw,vers=3.1.1,cache=strict,username=ana,uid=1000,forceuid,noperm,rsize=4194304",
         ""},
        {"SMB mounted with nobrl",
         "77 22 0:77 / /mnt/escritorio rw,relatime shared:40 - cifs //servidor/dados "
         "rw,vers=3.1.1,cache=strict,username=ana,nobrl,rsize=4194304",
         "SMB montado com a opção nobrl"},
        {"SMB3 mounted with nobrl", "77 22 0:77 / /mnt/escritorio rw - smb3 //servidor/dados rw,nobrl", "nobrl"},
        {"NFS with locking",
         "77 22 0:77 / /mnt/escritorio rw,relatime shared:40 - nfs servidor:/dados "
         "rw,vers=3,rsize=1048576,hard,proto=tcp,local_lock=none,addr=10.0.0.2",
         ""},
        {"NFS mounted with nolock",
         "77 22 0:77 / /mnt/escritorio rw,relatime shared:40 - nfs servidor:/dados "
         "rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=10.0.0.2",
         "NFS montado sem travas"},
        {"NFS 4 with its POSIX locks kept local",
         "77 22 0:77 / /mnt/escritorio rw - nfs4 servidor:/dados rw,vers=4.2,local_lock=posix", "NFS"},
        {"NFS 4 with only flock kept local",
         "77 22 0:77 / /mnt/escritorio rw - nfs4 servidor:/dados rw,vers=4.2,local_lock=flock", ""},
        {"a local disk", "77 22 0:77 / /srv/escritorio rw,relatime - ext4 /dev/sdb1 rw", ""},
        {"a mount point with a blank in its name",
         "77 22 0:77 / /mnt/meu\\040escritorio rw - cifs //servidor/dados rw,nobrl", "nobrl"},
    };
    // Each table is checked twice. Device 0:77 is the share's line. Device 0:78 matches no line
    // (the others are 8:1 and 0:25), so it must give no problem however bad the share's options
    // are.
    for (const auto& c : cases) {
        const QString problem = lockingProblem(mountTable(c.share), makedev(0, 77));
        // A C string whose first byte is the terminator is empty.
        if (*c.said == '\0')
            EXPECT_TRUE(problem.isEmpty()) << c.what << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.said))) << c.what << ": " << problem.toStdString();
        // Another device's mount says nothing of this folder.
        EXPECT_TRUE(lockingProblem(mountTable(c.share), makedev(0, 78)).isEmpty()) << c.what;
    }
}

TEST(FolderLocking, AFolderOnTheTestsOwnDiskMayBeShared)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The real mount table is read for wherever QTemporaryDir puts its folder, and the test
    // expects no problem there.
    EXPECT_EQ(folderLockingProblem(folder.path()), QString());
}
