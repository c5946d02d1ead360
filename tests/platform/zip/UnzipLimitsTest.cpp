// Extraction within bounds: the declared sizes are checked against the free
// space and a ceiling before anything is written, an entry may not hold more
// than it declares, and one named entry can be taken alone.

#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipTestArchives.h"

#include <QStorageInfo>

#include <gtest/gtest.h>

#include <limits>

using namespace orv;
using orv::test::TestEntry;

namespace {

// Each test extracts into out, where b.txt already holds "old". A refused or failed extraction can
// therefore be detected by that file staying unchanged.
class UnzipLimitsTest : public test::ArchiveFolderTest {
protected:
    // Three entries of 1000 bytes, and an old copy of one of them in "out".
    void SetUp() override
    {
        // The base SetUp runs first, so the fixture's folder is ready before the archive is built
        // in it.
        test::ArchiveFolderTest::SetUp();
        ASSERT_TRUE(test::buildArchive(path("three.zip"), {{"a.txt", QByteArray(1000, 'a')},
                                                           {"sub/b.txt", QByteArray(1000, 'b')},
                                                           {"c.txt", QByteArray(1000, 'c')}}));
        // With HonorDirectories off, sub/b.txt lands on this out/b.txt, so a completed extraction
        // overwrites "old".
        ASSERT_TRUE(test::writeFile(path("out/b.txt"), "old"));
    }

    // Folders in entry names are dropped, so every entry lands directly in the target. The ceiling
    // defaults to DefaultMaxExtractBytes.
    static zip::UnzipOptions flat(qint64 ceiling = zip::DefaultMaxExtractBytes)
    {
        zip::UnzipOptions options;
        options.HonorDirectories = false;
        options.maxExtractBytes = ceiling;
        return options;
    }
};

TEST_F(UnzipLimitsTest, TheCeilingRefusesTheWholeArchiveBeforeWritingAnything)
{
    // 2999 is one byte below the declared 3 × 1000, so the whole archive is refused with
    // UnzipDiskFull. out/b.txt keeps "old".
    EXPECT_EQ(zip::UnzipArchive(path("three.zip"), path("out"), flat(2999)), zip::UnzipDiskFull);
    EXPECT_EQ(test::treeBelow(path("out")), QStringList{"b.txt"});
    EXPECT_EQ(test::readFile(path("out/b.txt")), QByteArray("old"));
    const QString message = zip::ArchiveLastMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("three.zip"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nada foi extraído"))) << message.toStdString();

    // A folder that did not exist is not even created.
    EXPECT_EQ(zip::UnzipArchive(path("three.zip"), path("new/deep"), flat(10)), zip::UnzipDiskFull);
    // Not even the first level, new, was created, so the size check runs before any folder is
    // made.
    EXPECT_FALSE(QFileInfo::exists(path("new")));

    // Exactly the declared total fits.
    EXPECT_EQ(zip::UnzipArchive(path("three.zip"), path("out"), flat(3000)), zip::UnzipOk)
        << zip::ArchiveLastMessage().toStdString();
    // At exactly 3000 the extraction succeeds, and the flattened sub/b.txt replaces the old b.txt.
    EXPECT_EQ(test::readFile(path("out/b.txt")), QByteArray(1000, 'b'));
}

TEST_F(UnzipLimitsTest, MoreThanTheFreeSpaceSaysTheDiskIsFullAndWritesNothing)
{
    // Headers that declare close to 4 GiB each, enough of them to pass the
    // free space of the test's disk; the ceiling is lifted so that the free
    // space is what refuses.
    const QStorageInfo storage(m_dir.path());
    ASSERT_TRUE(storage.isValid());
    constexpr quint32 declared = 0xFFFFFFF0u;
    // Integer division counts how many such entries fit in the free space, and the +2 makes the
    // declared total exceed it. For example, 10 GB free gives 10e9 / 4294967280 = 2, so 4 entries
    // declaring about 17.2 GB.
    const qint64 entries = storage.bytesAvailable() / qint64(declared) + 2;
    // Past 4000 entries, about 17 TB free, the archive would become too large to build, so the
    // test is skipped.
    if (entries > 4000)
        GTEST_SKIP() << "too much free space to exceed with a small archive";
    std::vector<TestEntry> list;
    for (qint64 i = 0; i < entries; ++i)
        list.push_back({"e" + QByteArray::number(i) + ".txt", "x", TestEntry::File, true});
    ASSERT_TRUE(test::buildArchive(path("huge.zip"), list));
    QByteArray bytes = test::readFile(path("huge.zip"));
    for (const TestEntry& e : list)
        ASSERT_EQ(test::setDeclaredSize(bytes, e.name, declared), 2);
    ASSERT_TRUE(test::writeFile(path("huge.zip"), bytes));

    // With the ceiling at qint64's maximum, only the free-space check can refuse the archive.
    EXPECT_EQ(zip::UnzipArchive(path("huge.zip"), path("out"),
                                flat(std::numeric_limits<qint64>::max())),
              zip::UnzipDiskFull);
    EXPECT_EQ(test::treeBelow(path("out")), QStringList{"b.txt"});
    const QString message = zip::ArchiveLastMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "Espaço em disco insuficiente (disco cheio) para extrair ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("huge.zip")));

    // The default ceiling refuses such an archive on its own.
    EXPECT_EQ(zip::UnzipArchive(path("huge.zip"), path("out"), {}), zip::UnzipDiskFull);
    EXPECT_EQ(test::treeBelow(path("out")), QStringList{"b.txt"});
}

TEST_F(UnzipLimitsTest, AnEntryLargerThanItDeclaresIsDroppedWhole)
{
    const QByteArray big(200000, 'q');
    // Runs the same checks with liar.txt both stored and deflated.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "deflated");
        ASSERT_TRUE(test::buildArchive(path("liar.zip"), {{"liar.txt", big, TestEntry::File, stored},
                                                          {"fine.txt", "fine"}}));
        QByteArray bytes = test::readFile(path("liar.zip"));
        // 200000 real bytes sit under a declared 100. The declared size passes every limit, so
        // only a byte count during extraction can catch the lie.
        ASSERT_EQ(test::setDeclaredSize(bytes, "liar.txt", 100), 2);
        ASSERT_TRUE(test::writeFile(path("liar.zip"), bytes));
        ASSERT_TRUE(test::writeFile(path("out/liar.txt"), "old"));

        // The result is UnzipError, yet fine.txt is still extracted. out/liar.txt keeps "old"
        // because the oversized data never replaces it.
        EXPECT_EQ(zip::UnzipArchive(path("liar.zip"), path("out"), flat()), zip::UnzipError);
        EXPECT_EQ(test::readFile(path("out/liar.txt")), QByteArray("old"));
        EXPECT_EQ(test::readFile(path("out/fine.txt")), QByteArray("fine"));
        EXPECT_EQ(test::treeBelow(path("out")), (QStringList{"b.txt", "fine.txt", "liar.txt"}));
        EXPECT_TRUE(zip::ArchiveLastMessage().contains(QStringLiteral("liar.txt")));
    }
}

TEST_F(UnzipLimitsTest, OneNamedEntryIsFoundWithoutRegardToCase)
{
    ASSERT_TRUE(test::buildArchive(path("P2861.zip"), {{"dir/P2861.TXT", "text"},
                                                       {"P2861.xml", "xml"},
                                                       {"Twice.txt", "upper"},
                                                       {"twice.txt", "lower"},
                                                       {"../evil.txt", "evil"},
                                                       {"link.txt", "/etc/passwd", TestEntry::Link}}));
    struct Case {
        bool honor;
        const char* wanted;
        int result;
        QStringList tree;
        const char* content; // of the one file extracted
    };
    // Names match without regard to case. With honor set, the full stored path has to match, so a
    // bare p2861.txt is not found. Between Twice.txt and twice.txt the exact spelling decides. The
    // ../ entry and the link stay refused even when named.
    const Case cases[] = {
        {false, "p2861.txt", zip::UnzipOk, {"P2861.TXT"}, "text"},
        {true, "DIR/p2861.txt", zip::UnzipOk, {"dir", "dir/P2861.TXT"}, "text"},
        {true, "p2861.txt", zip::UnzipNotFound, {}, nullptr},
        {false, "twice.txt", zip::UnzipOk, {"twice.txt"}, "lower"},
        {false, "TWICE.TXT", zip::UnzipOk, {"Twice.txt"}, "upper"},
        {false, "evil.txt", zip::UnzipNotFound, {}, nullptr},
        {false, "link.txt", zip::UnzipNotFound, {}, nullptr},
        {false, "P2862.txt", zip::UnzipNotFound, {}, nullptr},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        // Each case extracts into its own folder (one0, one1, …), so the trees do not mix.
        const QString out = path(QStringLiteral("one%1").arg(run++));
        zip::UnzipOptions options = flat();
        options.HonorDirectories = c.honor;
        options.onlyEntry = QString::fromLatin1(c.wanted);
        EXPECT_EQ(zip::UnzipArchive(path("P2861.zip"), out, options), c.result);
        EXPECT_EQ(test::treeBelow(out), c.tree);
        // Found cases read the extracted file through the last tree entry. Refused or missing ones
        // have to name the wanted entry in the message.
        if (c.content)
            EXPECT_EQ(test::readFile(out + QLatin1Char('/') + c.tree.last()), QByteArray(c.content));
        else
            EXPECT_TRUE(zip::ArchiveLastMessage().contains(QString::fromLatin1(c.wanted)));
    }

    // Only the entry taken counts against the ceiling.
    zip::UnzipOptions options = flat(1000);
    // a.txt alone is 1000 bytes, exactly the ceiling, while three.zip declares 3000. The onlyEntry
    // match ignores case, as "A.TXT" still finds a.txt.
    options.onlyEntry = QStringLiteral("A.TXT");
    EXPECT_EQ(zip::UnzipArchive(path("three.zip"), path("only"), options), zip::UnzipOk);
    EXPECT_EQ(test::treeBelow(path("only")), QStringList{"a.txt"});
}

} // namespace
