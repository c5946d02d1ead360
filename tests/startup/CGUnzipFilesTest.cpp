/*
 * Checks CGUnzipFiles, the archive extractor of the startup code: its defaults, how the two
 * arguments of Unzip replace and keep the archive and folder properties, the flattening of folders
 * when HonorDirectories is off, the result and shared message on a corrupt archive, the 16-bit
 * range check on its whole-number properties, and the one-entry and byte-ceiling limits. Archives
 * are made with test::buildArchive or with CGZipFiles inside the per-test folder that path()
 * gives.
 */
#include "startup/CGUnzipFiles.h"
#include "startup/CGZipFiles.h"

#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipTestArchives.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orv;
using orv::test::TestEntry;

namespace {

using CGUnzipFilesTest = test::ArchiveFolderTest;

// A new instance honours folders, overwrites files and matches names with case; every other switch
// is off, MessageLevel is 2, and the names are empty.
TEST_F(CGUnzipFilesTest, NewInstanceDefaults)
{
    const CGUnzipFiles u;
    EXPECT_TRUE(u.HonorDirectories());
    EXPECT_TRUE(u.OverWriteFiles());
    EXPECT_TRUE(u.CaseSensitive());
    for (const bool off : {u.ExtractNewer(), u.SpaceToUnderScore(), u.PromptOverwrite(),
                           u.WriteToStdOut(), u.TestZip(), u.ExtractOnlyNewer(),
                           u.DisplayComment(), u.ConvertCRtoCRLF(), u.Verbose()})
        EXPECT_FALSE(off);
    EXPECT_EQ(u.MessageLevel(), 2);
    EXPECT_EQ(u.ExtractList(), 0);
    EXPECT_EQ(u.Privilege(), 0);
    EXPECT_TRUE(u.ZipFileName().isEmpty());
    EXPECT_TRUE(u.ExtractDir().isEmpty());
}

TEST_F(CGUnzipFilesTest, ArgumentsReplaceThePropertiesAndStay)
{
    ASSERT_TRUE(test::buildArchive(path("one.zip"), {{"one.txt", "1"}}));
    ASSERT_TRUE(test::buildArchive(path("two.zip"), {{"two.txt", "2"}}));

    CGUnzipFiles u;
    u.setZipFileName(path("one.zip"));
    u.setExtractDir(path("a"));
    // Empty arguments take the archive and folder from the properties.
    EXPECT_EQ(u.Unzip({}, {}), 0);
    EXPECT_EQ(test::treeBelow(path("a")), QStringList{"one.txt"});

    // A non-empty argument replaces its property and stays set: the next call with empty arguments
    // reads two.zip again and extracts it into b.
    EXPECT_EQ(u.Unzip(path("two.zip"), {}), 0);
    EXPECT_EQ(u.ZipFileName(), path("two.zip"));
    EXPECT_EQ(u.Unzip({}, path("b")), 0);
    EXPECT_EQ(u.ExtractDir(), path("b"));
    // Folder a now holds both files, because two.zip first went into the property folder a.
    EXPECT_EQ(test::treeBelow(path("a")), (QStringList{"one.txt", "two.txt"}));
    EXPECT_EQ(test::treeBelow(path("b")), QStringList{"two.txt"});
}

TEST_F(CGUnzipFilesTest, WithoutHonorDirectoriesEveryEntryLandsInTheFolder)
{
    // A folder entry, a shallow file, a deep file and a root file, to show that every path is cut
    // to its file name.
    ASSERT_TRUE(test::buildArchive(path("nested.zip"), {{"top/", {}, TestEntry::Folder},
                                                        {"top/a.txt", "a"},
                                                        {"top/deep/er/b.txt", "b"},
                                                        {"c.txt", "c"}}));
    // A stale a.txt with other bytes shows an overwrite without a prompt, since OverWriteFiles
    // starts on.
    ASSERT_TRUE(test::writeFile(path("txt/a.txt"), "stale"));

    CGUnzipFiles u;
    u.setZipFileName(path("nested.zip"));
    u.setExtractDir(path("txt"));
    u.setHonorDirectories(false);
    EXPECT_EQ(u.Unzip({}, {}), 0) << u.GetLastMessage().toStdString();
    EXPECT_EQ(test::treeBelow(path("txt")), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(test::readFile(path("txt/a.txt")), QByteArray("a")); // replaced without a question
    EXPECT_EQ(test::readFile(path("txt/b.txt")), QByteArray("b"));
}

TEST_F(CGUnzipFilesTest, GazetteArchiveKeepsTheNamesAsStored)
{
    const QString text = test::sharedFixture(QStringLiteral("rpi/P2861.txt"));
    const QString xml = test::sharedFixture(QStringLiteral("rpi/Patente_2861_04112025.xml"));
    // Skips when the shared gazette files are absent.
    if (text.isEmpty() || xml.isEmpty())
        GTEST_SKIP() << "gazette fixture not present";
    const QByteArray textBytes = test::readFile(text);
    const QByteArray xmlBytes = test::readFile(xml);
    ASSERT_TRUE(test::buildArchive(path("P2861.zip"), {{"P2861.txt", textBytes},
                                                       {"Patente_2861_04112025.xml", xmlBytes}}));

    CGUnzipFiles u;
    u.setZipFileName(path("P2861.zip"));
    u.setExtractDir(path("programa/txt"));
    u.setHonorDirectories(false);
    // Names, underscores included, and bytes come out exactly as stored.
    ASSERT_EQ(u.Unzip({}, {}), 0) << u.GetLastMessage().toStdString();
    EXPECT_EQ(test::treeBelow(path("programa/txt")),
              (QStringList{"P2861.txt", "Patente_2861_04112025.xml"}));
    EXPECT_EQ(test::readFile(path("programa/txt/P2861.txt")), textBytes);
    EXPECT_EQ(test::readFile(path("programa/txt/Patente_2861_04112025.xml")), xmlBytes);
}

TEST_F(CGUnzipFilesTest, ACorruptArchiveGivesAResultAndAMessageOnEveryInstance)
{
    // Bytes that open with a zip local-header signature but hold no valid archive.
    ASSERT_TRUE(test::writeFile(path("P2861.zip"), QByteArrayLiteral("PK\x03\x04 not really a zip")));
    test::MessageRecorder recorder;

    CGUnzipFiles u;
    u.setHonorDirectories(false);
    EXPECT_NE(u.Unzip(path("P2861.zip"), path("txt")), 0);
    EXPECT_TRUE(u.GetLastMessage().contains(QStringLiteral("P2861.zip")));
    // A new instance reports the same last message, so the message is shared by every instance
    // rather than kept per object.
    EXPECT_EQ(CGUnzipFiles().GetLastMessage(), u.GetLastMessage());
    // No message box is shown; showing it is left to the window that called.
    EXPECT_TRUE(recorder.shown.isEmpty()); // the window shows it, not the class
    // Nothing is extracted into the target folder.
    EXPECT_EQ(test::treeBelow(path("txt")), QStringList());
}

// Values outside the signed 16-bit range -32768..32767 make Unzip throw an ArchiveError with
// number 6 and source "CGUnZipFiles::Unzip" before any file is written.
TEST_F(CGUnzipFilesTest, WholeNumbersBeyondSixteenBitsOverflow)
{
    ASSERT_TRUE(test::buildArchive(path("a.zip"), {{"a.txt", "a"}}));
    struct Case {
        void (CGUnzipFiles::*set)(int);
        int value;
    };
    const Case cases[] = {{&CGUnzipFiles::setMessageLevel, 32768},
                          {&CGUnzipFiles::setExtractList, -32769},
                          {&CGUnzipFiles::setPrivilege, 70000}};
    for (const Case& c : cases) {
        CGUnzipFiles u;
        (u.*c.set)(c.value);
        try {
            u.Unzip(path("a.zip"), path("out"));
            ADD_FAILURE() << c.value << " did not overflow";
        } catch (const zip::ArchiveError& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.source(), QStringLiteral("CGUnZipFiles::Unzip"));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(path("out/a.txt")));

    // The range ends themselves, 32767 and -32768, extract normally.
    CGUnzipFiles edge;
    edge.setMessageLevel(32767);
    edge.setPrivilege(-32768);
    EXPECT_EQ(edge.Unzip(path("a.zip"), path("out")), 0);
}

// The restore window's use: the backup archive into the program folder,
// over a leftover copy.
TEST_F(CGUnzipFilesTest, RestoreTakesTempMdbFromTheBackupArchive)
{
    ASSERT_TRUE(test::writeFile(path("programa/temp.mdb"), "leftover"));
    ASSERT_TRUE(test::writeFile(path("backup/temp.mdb"), "the backup"));
    // CGZipFiles stores backup/temp.mdb under its name relative to the base folder, so extraction
    // puts it straight into programa.
    CGZipFiles zip;
    zip.setBaseFolder(path("backup"));
    zip.setZipFileName(path("backup/BackupOrvantis.zip"));
    zip.AddFile("temp.mdb");
    ASSERT_EQ(zip.MakeZipFile(), 0);

    CGUnzipFiles u;
    u.setZipFileName(path("backup/BackupOrvantis.zip"));
    u.setExtractDir(path("programa"));
    u.setHonorDirectories(false);
    EXPECT_EQ(u.Unzip({}, {}), 0);
    EXPECT_EQ(test::readFile(path("programa/temp.mdb")), QByteArray("the backup"));
}

// The restore's use with our own limits: only the one entry, found without
// regard to case, and nothing written when it would not fit.
TEST_F(CGUnzipFilesTest, OneEntryAndTheCeilingReachTheExtraction)
{
    // A 2000-byte entry named in capitals, next to another entry that must be left out.
    ASSERT_TRUE(test::buildArchive(path("BackupOrvantis.zip"), {{"TEMP.MDB", QByteArray(2000, 'm')},
                                                                {"other.txt", "x"}}));
    CGUnzipFiles u;
    EXPECT_EQ(u.maxExtractBytes(), zip::DefaultMaxExtractBytes);
    u.setZipFileName(path("BackupOrvantis.zip"));
    u.setExtractDir(path("restore"));
    u.setHonorDirectories(false);
    u.setOnlyEntry(QStringLiteral("temp.mdb"));
    u.setMaxExtractBytes(1999);
    // A ceiling of 1999 bytes is below the entry's 2000, so the result is UnzipDiskFull, the
    // target folder is never created, and the message names the archive.
    EXPECT_EQ(u.Unzip({}, {}), zip::UnzipDiskFull);
    EXPECT_FALSE(QFileInfo::exists(path("restore")));
    EXPECT_TRUE(u.GetLastMessage().contains(QStringLiteral("BackupOrvantis.zip")));

    // A ceiling equal to the size is enough; the lower-case name matches TEMP.MDB, which keeps its
    // stored case.
    u.setMaxExtractBytes(2000);
    EXPECT_EQ(u.Unzip({}, {}), 0) << u.GetLastMessage().toStdString();
    EXPECT_EQ(test::treeBelow(path("restore")), QStringList{"TEMP.MDB"});

    u.setOnlyEntry(QStringLiteral("arqusu.mdb"));
    // A name absent from the archive gives UnzipNotFound.
    EXPECT_EQ(u.Unzip({}, {}), zip::UnzipNotFound);
}

} // namespace
