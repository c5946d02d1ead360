/*
 * Checks listFiles and findFile against a temporary folder of empty files made before each test.
 * Patterns match whole names with * and ? and without regard to case, and results come sorted
 * without regard to case. Folders and hidden files are left out.
 */
#include "platform/text/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::text;

namespace {

class FileNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Each QFile is opened for writing only to create an empty file; it closes when the loop
        // step ends.
        for (const char* name : {"P2861.TXT", "p2861.zip", "P2862.zip", "a.txt", "B.txt", "notes",
                                 "report.txt.bak", "x[1].txt", ".hidden.txt"}) {
            QFile f(m_dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // A folder is no file, whatever its name.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.txt")));
    }
    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

TEST_F(FileNamesTest, ListsTheFilesThatMatchAPatternWithoutRegardToCase)
{
    struct Case {
        const char* pattern;
        QStringList expected;
    };
    // *.* also matches notes, which has no dot, and .hidden.txt is missing from both *.txt and *,
    // so hidden names are left out.
    const Case cases[] = {
        {"*.txt", {"a.txt", "B.txt", "P2861.TXT", "x[1].txt"}},
        {"P2861*", {"P2861.TXT", "p2861.zip"}},
        {"p*.zip", {"p2861.zip", "P2862.zip"}},
        {"P286?.ZIP", {"p2861.zip", "P2862.zip"}},
        {"x[1].txt", {"x[1].txt"}}, // brackets are plain characters
        {"*.*", {"a.txt", "B.txt", "notes", "P2861.TXT", "p2861.zip", "P2862.zip",
                 "report.txt.bak", "x[1].txt"}},
        {"*", {"a.txt", "B.txt", "notes", "P2861.TXT", "p2861.zip", "P2862.zip",
               "report.txt.bak", "x[1].txt"}},
        {"notes", {"notes"}},
        {"*.doc", {}},
        {"a.tx", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listFiles(folder(), QString::fromLatin1(c.pattern)), c.expected) << c.pattern;
}

TEST_F(FileNamesTest, AMissingFolderHasNoFiles)
{
    EXPECT_EQ(listFiles(m_dir.filePath(QStringLiteral("none")), QStringLiteral("*")), QStringList());
}

TEST_F(FileNamesTest, FindsAFileExactlyFirstThenWithoutRegardToCase)
{
    // The first lookup has no exact match and falls back to ignoring case; the second matches
    // exactly as typed.
    EXPECT_EQ(findFile(folder(), QStringLiteral("p2861.txt")), m_dir.filePath(QStringLiteral("P2861.TXT")));
    EXPECT_EQ(findFile(folder(), QStringLiteral("p2861.zip")), m_dir.filePath(QStringLiteral("p2861.zip")));
    // folder.txt exists only as a folder, so no path comes back.
    EXPECT_TRUE(findFile(folder(), QStringLiteral("folder.txt")).isEmpty());
    EXPECT_FALSE(fileExists(folder(), QStringLiteral("P2863.zip")));
}

} // namespace
