// What the program makes in an office takes the group of the folder it is
// made in, and folders keep the set-group-ID bit, whatever the umask and
// whether or not the folder above was set-group-ID.
#include "platform/text/OfficeFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orv::text;

namespace {

// What lstat reports of a path: its permission bits and its group.
struct Made {
    mode_t mode = 0;
    // Stays gid_t(-1) when lstat fails, so a missing path fails the group check.
    gid_t group = gid_t(-1);
};

// lstat does not follow a final symbolic link. The 07777 mask keeps the set-ID and sticky bits
// with the permissions and drops the file type.
Made madeAs(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_mode & 07777, st.st_gid};
}

// A group this process may give its files: as root another than its own
// (where the system lets it), else its own.
gid_t officeGroup()
{
    constexpr gid_t other = 61000;
    // The probe folder is removed when the function returns; only whether chown succeeded on it
    // matters.
    QTemporaryDir probe;
    return ::geteuid() == 0 && ::chown(QFile::encodeName(probe.path()).constData(), uid_t(-1), other) == 0
               ? other
               : ::getegid();
}

} // namespace

TEST(OfficeFiles, WhatIsMadeTakesTheFoldersGroupAndFoldersStaySetGroupId)
{
    const gid_t office = officeGroup();
    struct Case {
        const char* what;
        mode_t parentMode; // the office's folder, as someone left it
        // Makes something in the parent, runs any checks of its own and returns the path whose
        // mode and group are compared.
        std::function<QString(const QString& parent)> make;
        mode_t expected;
    };
    const std::vector<Case> cases = {
        {"a folder in a set-group-ID one", 02770,
         [](const QString& parent) {
             const QString made = parent + QStringLiteral("/txt");
             EXPECT_TRUE(makeOfficeFolder(made));
             return made;
         },
         02770},
        {"folders and the folders above them in one that is not", 0770,
         [](const QString& parent) {
             const QString made = parent + QStringLiteral("/a/b");
             EXPECT_TRUE(makeOfficeFolder(made));
             // The folder made on the way to b must be set-group-ID too, though its parent was
             // not.
             EXPECT_EQ(madeAs(parent + QStringLiteral("/a")).mode, mode_t(02770));
             return made;
         },
         02770},
        {"a file given the office's mode", 0770,
         [](const QString& parent) {
             const QString made = parent + QStringLiteral("/Orvantis.Ini");
             QFile file(made);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.close();
             EXPECT_TRUE(setOfficeFileMode(made));
             return made;
         },
         0660},
        {"a file open by its descriptor", 0770,
         [](const QString& parent) {
             const QString made = parent + QStringLiteral("/gate");
             // Created 0600, so the expected 0660 can only come from setOfficeFileMode, not from
             // the open call or the umask.
             const int fd = ::open(QFile::encodeName(made).constData(), O_RDWR | O_CREAT, 0600);
             EXPECT_GE(fd, 0);
             EXPECT_TRUE(setOfficeFileMode(fd, parent));
             ::close(fd);
             return made;
         },
         0660},
        {"a work folder", 0770,
         [](const QString& parent) {
             WorkFolder work(parent, BackupWorkFolderPrefix);
             EXPECT_TRUE(work.isValid()) << work.errorString().toStdString();
             EXPECT_EQ(madeAs(work.filePath(WorkFolderMarkName)).group, madeAs(parent).group);
             // keep is called before the lambda returns, since the folder is read only after work
             // is gone.
             work.keep();
             return work.path();
         },
         02770},
    };
    // A 077 umask would strip every group and other bit, so getting 02770 and 0660 under it shows
    // the modes are set outright.
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        const mode_t previous = ::umask(mask);
        for (const Case& c : cases) {
            QTemporaryDir dir;
            const QString parent = dir.filePath(QStringLiteral("escritorio"));
            ASSERT_TRUE(QDir().mkpath(parent));
            ASSERT_EQ(::chown(QFile::encodeName(parent).constData(), uid_t(-1), office), 0);
            // chmod follows chown, so any set-ID bit chown clears is set again by the case's mode.
            ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), c.parentMode), 0);
            const Made made = madeAs(c.make(parent));
            // std::oct stays in force on the stream, so the mode after the umask is also printed
            // in octal.
            EXPECT_EQ(made.mode, c.expected) << c.what << ", umask " << std::oct << mask << ": " << made.mode;
            EXPECT_EQ(made.group, office) << c.what << ", umask " << std::oct << mask;
        }
        ::umask(previous);
    }
}
