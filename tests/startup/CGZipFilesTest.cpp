/*
 * Tests the CGZipFiles archiver, and CGUnzipFiles for the round trip, inside the temporary folder
 * that test::ArchiveFolderTest provides, where path() builds names. AddFile and RemoveFile compare
 * names without regard to case. On a bad call they throw zip::ArchiveError with a fixed number,
 * source and description, and the list stays as it was. MakeZipFile reads each listed name
 * relative to setBaseFolder and writes it into setZipFileName in the order it was added. It
 * reports a failure through its return value and GetLastMessage, but throws when there are too
 * many names.
 */
#include "startup/CGUnzipFiles.h"
#include "startup/CGZipFiles.h"

#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipTestArchives.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

using CGZipFilesTest = test::ArchiveFolderTest;

// Runs `action` and returns the error it raised (number 0 when none).
zip::ArchiveError raised(const std::function<void()>& action)
{
    // Only zip::ArchiveError is caught here; any other exception passes through and fails the test
    // that called this.
    try {
        action();
    } catch (const zip::ArchiveError& e) {
        return e;
    }
    return zip::ArchiveError(0, {}, {});
}

TEST_F(CGZipFilesTest, NewInstanceDefaults)
{
    CGZipFiles zip;
    EXPECT_EQ(zip.ZipFileCount(), 0);
    EXPECT_EQ(zip.RootDirectory(), QStringLiteral("\\"));
    EXPECT_TRUE(zip.ZipFileName().isEmpty());
    EXPECT_FALSE(zip.RecurseFolders());
    EXPECT_FALSE(zip.UpdatingZip());
    EXPECT_FALSE(zip.Encrypted());
    EXPECT_FALSE(zip.IncludeSystemFiles());
}

TEST_F(CGZipFilesTest, ListErrorsLeaveTheListAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(CGZipFiles&)> action;
        std::int32_t number;
        const char* source;
        const char* description;
    };
    // Both texts are shared by several cases, and each is compared whole, as are the number and
    // the source.
    const char* already = "File is already in Zip List";
    const char* notIn = "File is not in Zip List";
    // A new list acts as if it already held a placeholder name. Adding it in any case fails as a
    // duplicate, yet removing it fails as absent. It is also never counted, which is why the count
    // is 1 after adding only "a.txt".
    const Case cases[] = {
        {"same name in other case", [](CGZipFiles& z) { z.AddFile("A.TXT"); },
         CGZipFiles::ErrAlreadyInList, "CGZip::AddFile", already},
        {"the placeholder", [](CGZipFiles& z) { z.AddFile("QUERTY"); },
         CGZipFiles::ErrAlreadyInList, "CGZip::AddFile", already},
        {"never added", [](CGZipFiles& z) { z.RemoveFile("c.txt"); },
         CGZipFiles::ErrNotInList, "CGZip::RemoveFile", notIn},
        {"removing the placeholder", [](CGZipFiles& z) { z.RemoveFile("querty"); },
         CGZipFiles::ErrNotInList, "CGZip::RemoveFile", notIn},
    };
    // Each case starts from a fresh list holding only "a.txt", so a count of 1 afterwards shows
    // the failed call changed nothing.
    for (const Case& c : cases) {
        CGZipFiles zip;
        zip.AddFile("a.txt");
        const zip::ArchiveError e = raised([&] { c.action(zip); });
        EXPECT_EQ(e.number(), c.number) << c.what;
        EXPECT_EQ(e.source(), QString::fromUtf8(c.source)) << c.what;
        EXPECT_EQ(e.description(), QString::fromUtf8(c.description)) << c.what;
        EXPECT_EQ(zip.ZipFileCount(), 1) << c.what;
    }
    // The numbers are pinned exactly, so callers that compare the error number keep matching; the
    // add and remove sources are pinned as written, too.
    EXPECT_EQ(CGZipFiles::ErrAlreadyInList, static_cast<std::int32_t>(0x800407D1u));
    EXPECT_EQ(CGZipFiles::ErrNotInList, static_cast<std::int32_t>(0x800407D2u));

    // Removal ignores case: "A.txt" removes "a.txt", so two names become one.
    CGZipFiles zip;
    zip.AddFile("a.txt");
    zip.AddFile("b.txt");
    zip.RemoveFile("A.txt");
    EXPECT_EQ(zip.ZipFileCount(), 1);
}

TEST_F(CGZipFilesTest, RoundTripStoresTheNamesInOrderWithoutThePlaceholder)
{
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(test::writeFile(path("src/b.txt"), "bee"));
    ASSERT_TRUE(test::writeFile(path("src/a.txt"), "ay"));
    ASSERT_TRUE(test::writeFile(path("src/sub/c.txt"), "see"));

    CGZipFiles zip;
    zip.setBaseFolder(path("src"));
    zip.setZipFileName(path("out.zip"));
    zip.AddFile("b.txt");
    zip.AddFile("a.txt");
    zip.AddFile("sub/c.txt");
    EXPECT_EQ(zip.ZipFileCount(), 3);
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    EXPECT_EQ(test::archiveNames(path("out.zip")), (QStringList{"b.txt", "a.txt", "sub/c.txt"}));
    EXPECT_EQ(QDir::currentPath(), cwd);

    CGUnzipFiles unzip;
    // With directories honoured, "sub" is recreated as a folder. The listing is compared as a, b,
    // sub, sub/c, not in archive order.
    unzip.setHonorDirectories(true);
    ASSERT_EQ(unzip.Unzip(path("out.zip"), path("back")), 0) << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(test::treeBelow(path("back")), (QStringList{"a.txt", "b.txt", "sub", "sub/c.txt"}));
    EXPECT_EQ(test::readFile(path("back/a.txt")), QByteArray("ay"));
    EXPECT_EQ(test::readFile(path("back/sub/c.txt")), QByteArray("see"));
}

// AddFile accepts a hundredth name, since the count reaches 100, but MakeZipFile then throws
// ErrSubscriptOutOfRange instead of returning a code. The earlier archive still holds 99 entries,
// so the throw comes before the file is rewritten.
TEST_F(CGZipFilesTest, NinetyNineNamesFitAndAHundredthFails)
{
    CGZipFiles zip;
    zip.setBaseFolder(m_dir.path());
    zip.setZipFileName(QStringLiteral("many.zip"));
    for (int i = 1; i <= 99; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        ASSERT_TRUE(test::writeFile(path(name), name.toUtf8()));
        zip.AddFile(name);
    }
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    const QStringList stored = test::archiveNames(path("many.zip"));
    EXPECT_EQ(stored.size(), 99);
    EXPECT_EQ(stored.last(), QStringLiteral("f99.txt"));

    ASSERT_TRUE(test::writeFile(path("f100.txt"), "x"));
    zip.AddFile("f100.txt");
    EXPECT_EQ(zip.ZipFileCount(), 100);
    const zip::ArchiveError e = raised([&] { zip.MakeZipFile(); });
    EXPECT_EQ(e.number(), CGZipFiles::ErrSubscriptOutOfRange);
    EXPECT_EQ(e.source(), QStringLiteral("CGZipFiles::MakeZipFile"));
    EXPECT_EQ(test::archiveNames(path("many.zip")).size(), 99);
}

// The backup window's use: "temp.mdb" relative to the program folder, into
// a folder that may already hold an older backup.
TEST_F(CGZipFilesTest, BackupArchiveHoldsExactlyTempMdb)
{
    const QString program = path("programa");
    const QString archive = path("destino/BackupOrvantis.zip");
    ASSERT_TRUE(test::writeFile(program + "/temp.mdb", "compacted copy"));
    ASSERT_TRUE(QDir().mkpath(path("destino")));
    // The target already holds an older temp.mdb and an unrelated entry.
    ASSERT_TRUE(test::buildArchive(archive, {{"temp.mdb", "older copy"}, {"stray.txt", "s"}}));

    CGZipFiles zip;
    zip.setBaseFolder(program);
    zip.setZipFileName(archive);
    // Not updating means the archive is replaced, not merged: the stray entry goes and temp.mdb
    // has the new contents.
    zip.setUpdatingZip(false);
    zip.AddFile("temp.mdb");
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    EXPECT_EQ(test::archiveNames(archive), QStringList{"temp.mdb"});
    EXPECT_EQ(test::archiveEntry(archive, "temp.mdb"), QByteArray("compacted copy"));
}

TEST_F(CGZipFilesTest, FailureIsReportedWithTheLastMessage)
{
    CGZipFiles zip;
    zip.setBaseFolder(m_dir.path());
    zip.setZipFileName(path("b.zip"));
    // A listed file that is missing gives a nonzero return, not an exception, and no archive is
    // left behind.
    zip.AddFile("temp.mdb"); // never made
    EXPECT_NE(zip.MakeZipFile(), 0);
    EXPECT_TRUE(zip.GetLastMessage().contains(QStringLiteral("temp.mdb")));
    // A fresh instance reports the same text, so the last message is shared by all instances
    // rather than held by each one.
    EXPECT_EQ(CGZipFiles().GetLastMessage(), zip.GetLastMessage());
    EXPECT_FALSE(QFileInfo::exists(path("b.zip")));

    ASSERT_TRUE(test::writeFile(path("temp.mdb"), "x"));
    // Second failure: the file now exists but the archive's folder does not, which still gives a
    // nonzero return and a message.
    zip.setZipFileName(path("no such folder/b.zip"));
    EXPECT_NE(zip.MakeZipFile(), 0);
    EXPECT_FALSE(zip.GetLastMessage().isEmpty());
}

} // namespace
