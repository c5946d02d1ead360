/*
 * Tests the zip layer from stored names to whole archives. entryTarget maps a stored name to a
 * file, folder, skip or refusal. UnzipArchive extracts under UnzipOptions and leaves its
 * explanation in ArchiveLastMessage. CreateZipArchive writes from a name list whose first slot is
 * a placeholder that its count includes. Extraction cases cover escaping names and links, damaged
 * data, overwrite options and passwords asked through setPasswordPrompt. Writing cases cover
 * missing files, update versus replace, folders, stored names and the progress callback. Archives
 * are built or byte-patched with the shared helpers inside ArchiveFolderTest's folder.
 */
#include "platform/zip/EntryPath.h"
#include "platform/zip/LibzipHandle.h"
#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipTestArchives.h"

#include <QDir>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace orv;
using orv::test::TestEntry;

namespace {

// One row holds a stored name, whether its attributes mark a link, HonorDirectories, the expected
// kind, and the expected path.
struct EntryCase {
    const char* stored;
    bool link;
    bool honor;
    zip::EntryTarget::Kind kind;
    const char* path; // for File and Folder
};

TEST(EntryPath, KeepsNamesBelowTheFolderAndRefusesEverythingElse)
{
    using K = zip::EntryTarget;
    // Backslashes become slashes and ./ is dropped. Without honor only the leaf name stays. A
    // folder entry is kept with honor and skipped without it. Absolute, drive and UNC names, any
    // name with a .. part, and every link are refused.
    const EntryCase cases[] = {
        {"P2861.txt", false, true, K::File, "P2861.txt"},
        {"P2861.txt", false, false, K::File, "P2861.txt"},
        {"dir/sub/Mixed.TXT", false, true, K::File, "dir/sub/Mixed.TXT"},
        {"dir/sub/Mixed.TXT", false, false, K::File, "Mixed.TXT"},
        {"dir\\win.txt", false, true, K::File, "dir/win.txt"},
        {"./a.txt", false, true, K::File, "a.txt"},
        {"dir/", false, true, K::Folder, "dir"},
        {"dir/", false, false, K::Skip, ""},
        {"/etc/passwd", false, true, K::Refused, ""},
        {"/etc/passwd", false, false, K::Refused, ""},
        {"C:/Windows/x.dll", false, false, K::Refused, ""},
        {"\\\\server\\share\\x", false, false, K::Refused, ""},
        {"../evil.txt", false, false, K::Refused, ""},
        {"dir/../../evil.txt", false, true, K::Refused, ""},
        {"..\\evil.txt", false, false, K::Refused, ""},
        {"dir/..", false, true, K::Refused, ""},
        {"link", true, true, K::Refused, ""},
        {"link", true, false, K::Refused, ""},
    };
    for (const EntryCase& c : cases) {
        const zip::EntryTarget t = zip::entryTarget(QString::fromUtf8(c.stored), c.link, c.honor);
        EXPECT_EQ(t.kind, c.kind) << c.stored << " honor=" << c.honor;
        // The path is compared only for File and Folder; for Skip and Refused the table's empty
        // string is not checked.
        if (c.kind == K::File || c.kind == K::Folder) {
            EXPECT_EQ(t.path, QString::fromUtf8(c.path)) << c.stored;
        }
    }
}

TEST(EntryPath, LinkAttributesAreRecognised)
{
    // External attributes carry the Unix mode in their upper 16 bits. 0120777 has the
    // symbolic-link type bits, 0100644 a regular file, 0040755 a folder.
    EXPECT_TRUE(zip::isLinkEntry(0120777u << 16));
    EXPECT_FALSE(zip::isLinkEntry(0100644u << 16));
    EXPECT_FALSE(zip::isLinkEntry(0040755u << 16));
    EXPECT_FALSE(zip::isLinkEntry(0x20)); // DOS archive bit only
}

TEST(ArchiveMessages, UnzipMessageStartingWithLineFeedBecomesOneCrLf)
{
    // Starts a fresh message state for the print callback to append to.
    zip::beginExtraction();
    zip::UnzipPrintCallback(QStringLiteral("abc"));
    // The text starting with a line feed adds one CRLF to "abc". The "def" after it does not
    // appear in the result.
    zip::UnzipPrintCallback(QStringLiteral("\ndef"));
    EXPECT_EQ(zip::ArchiveLastMessage(), QStringLiteral("abc\r\n"));
}

using ArchiveTest = test::ArchiveFolderTest;

TEST_F(ArchiveTest, WritingWithoutMessagesEmptiesTheLastMessage)
{
    // A missing archive leaves a message, so the emptying checked below is observable.
    EXPECT_NE(zip::UnzipArchive(path("missing.zip"), path("out"), {}), 0);
    ASSERT_FALSE(zip::ArchiveLastMessage().isEmpty());

    ASSERT_TRUE(test::writeFile(path("a.txt"), "a"));
    ASSERT_TRUE(test::writeFile(path("b.txt"), "b"));
    // The count covers the placeholder slot: 2 means the placeholder and a.txt.
    zip::ZipNameList names{QStringLiteral("querty"), QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    // With a count of 2, only names[0] and names[1] are used, so b.txt is never added.
    EXPECT_EQ(zip::CreateZipArchive(2, QStringLiteral("a.zip"), names, false, false, m_dir.path()), 0);
    // A write with nothing to say empties the message left by the failed extraction above.
    EXPECT_TRUE(zip::ArchiveLastMessage().isEmpty());
    EXPECT_EQ(test::archiveNames(path("a.zip")), QStringList{QStringLiteral("a.txt")});
}

TEST_F(ArchiveTest, ZipSlipEntriesAreRefusedAndNothingLandsOutside)
{
    const QString absolute = path("absolute.txt");
    ASSERT_TRUE(test::buildArchive(path("evil.zip"),
                                   {{"../escaped.txt", "x"},
                                    {"sub/../../escaped2.txt", "x"},
                                    {absolute.toUtf8(), "x"},
                                    {"..\\escaped3.txt", "x"},
                                    {"link", "../../outside", TestEntry::Link},
                                    {"good/good.txt", "good"}}));
    for (const bool honor : {true, false}) {
        const QString target = path(honor ? "honor" : "flat");
        zip::UnzipOptions options;
        options.HonorDirectories = honor;
        // Any refusal makes the result non-zero, yet good/good.txt is still extracted in both
        // modes.
        EXPECT_NE(zip::UnzipArchive(path("evil.zip"), target, options), 0) << honor;

        const QStringList inside = honor ? QStringList{"good", "good/good.txt"} : QStringList{"good.txt"};
        EXPECT_EQ(test::treeBelow(target), inside) << honor;
        const QString message = zip::ArchiveLastMessage();
        // Only these three refused names have to appear in the message.
        for (const char* refused : {"../escaped.txt", "sub/../../escaped2.txt", "link"})
            EXPECT_TRUE(message.contains(QString::fromUtf8(refused))) << refused << "\n" << message.toStdString();
    }
    // Nothing with "escaped" in its name exists anywhere under the test folder, and the absolute
    // path was not created.
    EXPECT_EQ(test::treeBelow(m_dir.path()).filter(QStringLiteral("escaped")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(absolute));
}

TEST_F(ArchiveTest, ALinkAlreadyInTheTargetFolderIsNotFollowed)
{
    const QString target = path("target");
    const QString outside = path("outside");
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(QDir().mkpath(outside));
    // sub and victim.txt are symbolic links into outside, so writing through either of them would
    // put data outside target.
    ASSERT_TRUE(QFile::link(outside, target + "/sub"));
    ASSERT_TRUE(QFile::link(outside + "/victim.txt", target + "/victim.txt"));
    ASSERT_TRUE(test::buildArchive(path("a.zip"), {{"sub/x.txt", "x"}, {"victim.txt", "x"}}));

    EXPECT_NE(zip::UnzipArchive(path("a.zip"), target, {}), 0);
    // Both entries were refused rather than written through the links, since outside stays empty.
    EXPECT_EQ(test::treeBelow(outside), QStringList());
}

TEST_F(ArchiveTest, DamagedArchivesAreReportedWithAMessage)
{
    // 300 bytes with no zip structure at all.
    ASSERT_TRUE(test::writeFile(path("garbage.zip"), QByteArray(300, 'z')));
    ASSERT_TRUE(test::writeFile(path("empty.zip"), QByteArray()));
    ASSERT_TRUE(test::buildArchive(path("whole.zip"), {{"a.txt", QByteArray(5000, 'a')}}));
    QByteArray whole = test::readFile(path("whole.zip"));
    // Cutting the file in half drops the central directory at its end, so the archive cannot be
    // opened.
    ASSERT_TRUE(test::writeFile(path("truncated.zip"), whole.left(whole.size() / 2)));

    for (const char* name : {"garbage.zip", "empty.zip", "truncated.zip", "missing.zip"}) {
        // Each of them, including a file that does not exist, gives UnzipNoArchive and a message
        // naming the file.
        EXPECT_EQ(zip::UnzipArchive(path(name), path("out"), {}), zip::UnzipNoArchive) << name;
        EXPECT_TRUE(zip::ArchiveLastMessage().contains(QString::fromUtf8(name))) << name;
    }
    EXPECT_EQ(test::treeBelow(path("out")), QStringList());
}

TEST(ArchiveMessages, LibzipErrorsAreSaidInPortuguese)
{
    // Every libzip code from ZIP_ER_MULTIDISK to ZIP_ER_CANCELLED has to get a non-empty text.
    for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code) {
        SCOPED_TRACE(code);
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString english = QString::fromUtf8(zip_error_strerror(&error));
        const QString text = zip::detail::errorText(&error);
        zip_error_fini(&error);
        EXPECT_FALSE(text.isEmpty());
        // section(':', 0, 0) keeps libzip's fixed English text before any appended system detail,
        // and that text must not appear in the translation.
        EXPECT_FALSE(text.contains(english.section(u':', 0, 0), Qt::CaseInsensitive)) << text.toStdString();
    }
}

TEST_F(ArchiveTest, WhatLibzipRefusesIsSaidInPortuguese)
{
    ASSERT_TRUE(test::writeFile(path("garbage.zip"), QByteArray(300, 'z')));
    // A method no reader knows (97) in both headers of a stored entry.
    ASSERT_TRUE(test::buildArchive(path("method.zip"), {{"a.txt", "conteudo", TestEntry::File, true}}));
    QByteArray bytes = test::readFile(path("method.zip"));
    // These are the signatures of the first local file header and the first central directory
    // header.
    const qsizetype local = bytes.indexOf("PK\x03\x04");
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_TRUE(local >= 0 && central >= 0);
    // The compression-method field sits 8 bytes into a local header and 10 bytes into a central
    // header. Both are patched, so libzip refuses the entry whichever header it reads.
    bytes[local + 8] = 97;
    bytes[central + 10] = 97;
    ASSERT_TRUE(test::writeFile(path("method.zip"), bytes));

    const struct {
        const char* name;
        const char* said;
        const char* english;
    } cases[] = {
        {"garbage.zip", "não é um arquivo zip", "Not a zip archive"},
        {"method.zip", "método de compactação não suportado", "Compression method not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(zip::UnzipArchive(path(c.name), path("out"), {}), zip::UnzipOk);
        const QString message = zip::ArchiveLastMessage();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.said))) << message.toStdString();
        // The English text libzip would give must not leak into the message, in any case.
        EXPECT_FALSE(message.contains(QString::fromUtf8(c.english), Qt::CaseInsensitive)) << message.toStdString();
    }
}

TEST_F(ArchiveTest, ADamagedEntryNeverReplacesTheFileItWouldOverwrite)
{
    const QByteArray content(4000, 'q');
    // The entry is stored, so its 4000 'q' bytes appear as they are in the file and can be found
    // and altered.
    ASSERT_TRUE(test::buildArchive(path("a.zip"), {{"a.txt", content, TestEntry::File, true},
                                                   {"b.txt", "fine"}}));
    QByteArray bytes = test::readFile(path("a.zip"));
    const int at = bytes.indexOf(content);
    ASSERT_GE(at, 0);
    // One changed byte makes the data disagree with the checksum recorded for it.
    bytes[at + 100] = 'X';
    ASSERT_TRUE(test::writeFile(path("a.zip"), bytes));
    ASSERT_TRUE(test::writeFile(path("out/a.txt"), "old"));

    EXPECT_EQ(zip::UnzipArchive(path("a.zip"), path("out"), {}), zip::UnzipError);
    EXPECT_EQ(test::readFile(path("out/a.txt")), QByteArray("old"));
    EXPECT_EQ(test::readFile(path("out/b.txt")), QByteArray("fine"));
    EXPECT_TRUE(zip::ArchiveLastMessage().contains(QStringLiteral("a.txt")));
    EXPECT_EQ(test::treeBelow(path("out")), (QStringList{"a.txt", "b.txt"}));
}

struct OverwriteCase {
    bool prompt;
    bool overwrite;
    const char* first;  // content of a.txt afterwards
    const char* second; // content of b.txt afterwards
};

// No one is asked whether to replace a file: with PromptOverwrite an existing
// file is kept, as it is without OverWriteFiles.
TEST_F(ArchiveTest, OverwriteRules)
{
    // Only prompt false with overwrite true replaces a.txt and b.txt. c.txt is removed before each
    // round and is written every time.
    const OverwriteCase cases[] = {
        {false, true, "new a", "new b"}, // the defaults: replace without asking
        {false, false, "old a", "old b"},
        {true, true, "old a", "old b"},
        {true, false, "old a", "old b"},
    };
    ASSERT_TRUE(test::buildArchive(path("a.zip"), {{"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}}));
    for (const OverwriteCase& c : cases) {
        ASSERT_TRUE(test::writeFile(path("out/a.txt"), "old a"));
        ASSERT_TRUE(test::writeFile(path("out/b.txt"), "old b"));
        QFile::remove(path("out/c.txt"));
        // The recorder collects any message box shown during extraction, and it has to stay empty.
        test::MessageRecorder recorder;
        zip::UnzipOptions options;
        options.PromptOverwrite = c.prompt;
        options.OverWriteFiles = c.overwrite;

        EXPECT_EQ(zip::UnzipArchive(path("a.zip"), path("out"), options), zip::UnzipOk);
        EXPECT_EQ(test::readFile(path("out/a.txt")), QByteArray(c.first));
        EXPECT_EQ(test::readFile(path("out/b.txt")), QByteArray(c.second));
        EXPECT_EQ(test::readFile(path("out/c.txt")), QByteArray("new c"));
        EXPECT_TRUE(recorder.shown.isEmpty());
    }
}

// secret.zip is encrypted with the password "segredo". The whole fixture is skipped when libzip
// cannot encrypt.
class PasswordTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        if (!test::canEncrypt())
            GTEST_SKIP() << "libzip built without encryption";
        ASSERT_TRUE(test::buildArchive(path("secret.zip"), {{"a.txt", "a"}, {"b.txt", "b"}}, "segredo"));
    }
    // Resets the prompt so the lambda capturing this does not outlive the fixture.
    void TearDown() override { zip::setPasswordPrompt({}); }

    // Answers from the list, then declines; counts the questions.
    void answer(QStringList answers)
    {
        m_asked = 0;
        // The lambda keeps its own copy of answers and, being mutable, uses it up one answer at a
        // time. Each question checks the prompt text and increments m_asked.
        zip::setPasswordPrompt([this, answers](const QString& prompt) mutable {
            EXPECT_EQ(prompt, QStringLiteral("Please Enter The Password!"));
            ++m_asked;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }

    int m_asked = 0;
};

TEST_F(PasswordTest, DecliningStopsTheQuestionsForThatExtractionOnly)
{
    // An empty list makes the first answer an empty string, which counts as declining.
    answer({});
    EXPECT_NE(zip::UnzipArchive(path("secret.zip"), path("out"), {}), 0);
    // Only one question was asked, although the archive has two entries.
    EXPECT_EQ(m_asked, 1);
    EXPECT_EQ(test::treeBelow(path("out")), QStringList());

    // A new extraction asks again: m_asked was reset to 0 and reaches 1.
    answer({});
    EXPECT_NE(zip::UnzipArchive(path("secret.zip"), path("out"), {}), 0);
    EXPECT_EQ(m_asked, 1);

    QByteArray password;
    EXPECT_EQ(zip::UnzipPasswordCallback(password), 1); // still declined until the next extraction
    // m_asked staying 1 shows that the direct call asked nothing.
    EXPECT_EQ(m_asked, 1);
}

TEST_F(PasswordTest, AWrongPasswordIsAskedAgainAndTheRightOneServesEveryEntry)
{
    // The wrong answer leads to a second question. The right one is then reused for b.txt, so
    // there are two questions in all.
    answer({QStringLiteral("errada"), QStringLiteral("segredo")});
    EXPECT_EQ(zip::UnzipArchive(path("secret.zip"), path("out"), {}), 0)
        << zip::ArchiveLastMessage().toStdString();
    EXPECT_EQ(m_asked, 2);
    EXPECT_EQ(test::readFile(path("out/a.txt")), QByteArray("a"));
    EXPECT_EQ(test::readFile(path("out/b.txt")), QByteArray("b"));
}

TEST_F(PasswordTest, WithoutAPromptEveryPasswordIsDeclined)
{
    // With no prompt, extraction ends as UnzipWarning rather than an error, and the message names
    // a.txt.
    zip::setPasswordPrompt({});
    EXPECT_EQ(zip::UnzipArchive(path("secret.zip"), path("out"), {}), zip::UnzipWarning);
    EXPECT_TRUE(zip::ArchiveLastMessage().contains(QStringLiteral("a.txt")));
}

// Writing.

TEST_F(ArchiveTest, AMissingFileWritesNothingAndKeepsTheOldArchive)
{
    ASSERT_TRUE(test::buildArchive(path("old.zip"), {{"keep.txt", "k"}}));
    const QByteArray before = test::readFile(path("old.zip"));
    ASSERT_TRUE(test::writeFile(path("a.txt"), "a"));
    zip::ZipNameList names{QStringLiteral("querty"), QStringLiteral("a.txt"), QStringLiteral("gone.txt")};

    // The names are the placeholder, a.txt and the missing gone.txt. The whole write fails with
    // ZipOpenError, and old.zip stays byte for byte the same.
    EXPECT_EQ(zip::CreateZipArchive(3, QStringLiteral("old.zip"), names, false, false, m_dir.path()),
              zip::ZipOpenError);
    EXPECT_TRUE(zip::ArchiveLastMessage().contains(QStringLiteral("gone.txt")));
    EXPECT_EQ(test::readFile(path("old.zip")), before);

    // A count of 1 covers only the placeholder, so there is nothing to add: ZipNothingToDo, and no
    // new.zip is created.
    EXPECT_EQ(zip::CreateZipArchive(1, QStringLiteral("new.zip"), names, false, false, m_dir.path()),
              zip::ZipNothingToDo);
    EXPECT_FALSE(QFileInfo::exists(path("new.zip")));
}

TEST_F(ArchiveTest, UpdatingKeepsOtherEntriesWhileANewArchiveReplacesThem)
{
    ASSERT_TRUE(test::writeFile(path("a.txt"), "new a"));
    zip::ZipNameList names{QStringLiteral("querty"), QStringLiteral("a.txt")};

    ASSERT_TRUE(test::buildArchive(path("u.zip"), {{"other.txt", "o"}, {"a.txt", "old a"}}));
    // The fifth argument true updates u.zip in place, keeping other.txt and putting the new a.txt
    // after it.
    EXPECT_EQ(zip::CreateZipArchive(2, QStringLiteral("u.zip"), names, false, true, m_dir.path()), 0);
    EXPECT_EQ(test::archiveNames(path("u.zip")), (QStringList{"other.txt", "a.txt"}));

    ASSERT_TRUE(test::buildArchive(path("n.zip"), {{"other.txt", "o"}, {"a.txt", "old a"}}));
    // false replaces n.zip with an archive holding just the new a.txt.
    EXPECT_EQ(zip::CreateZipArchive(2, QStringLiteral("n.zip"), names, false, false, m_dir.path()), 0);
    EXPECT_EQ(test::archiveNames(path("n.zip")), QStringList{"a.txt"});
    EXPECT_EQ(test::archiveEntry(path("n.zip"), "a.txt"), QByteArray("new a"));

    ASSERT_TRUE(test::writeFile(path("junk.zip"), "not a zip"));
    // Updating a file that is not a zip gives ZipFormatError together with a message.
    EXPECT_EQ(zip::CreateZipArchive(2, QStringLiteral("junk.zip"), names, false, true, m_dir.path()),
              zip::ZipFormatError);
    EXPECT_FALSE(zip::ArchiveLastMessage().isEmpty());
}

TEST_F(ArchiveTest, FoldersAreStoredAloneOrWithEverythingBelow)
{
    ASSERT_TRUE(test::writeFile(path("docs/a.txt"), "a"));
    ASSERT_TRUE(test::writeFile(path("docs/inner/b.txt"), "b"));
    zip::ZipNameList names{QStringLiteral("querty"), QStringLiteral("docs")};

    // The fourth argument false stores docs as a lone folder entry. true adds everything beneath
    // it, and each folder name ends in a slash.
    EXPECT_EQ(zip::CreateZipArchive(2, QStringLiteral("flat.zip"), names, false, false, m_dir.path()), 0);
    EXPECT_EQ(test::archiveNames(path("flat.zip")), QStringList{"docs/"});

    EXPECT_EQ(zip::CreateZipArchive(2, QStringLiteral("deep.zip"), names, true, false, m_dir.path()), 0);
    EXPECT_EQ(test::archiveNames(path("deep.zip")),
              (QStringList{"docs/", "docs/a.txt", "docs/inner/", "docs/inner/b.txt"}));
}

TEST_F(ArchiveTest, StoredNamesCarryNoRootAndNoParentFolder)
{
    ASSERT_TRUE(test::writeFile(path("base/x.txt"), "x"));
    ASSERT_TRUE(test::writeFile(path("up.txt"), "u"));
    zip::ZipNameList names{QStringLiteral("querty"), QStringLiteral("./x.txt"), QStringLiteral("../up.txt")};
    // The base folder is path("base"): ./x.txt loses its ./, ../up.txt is stored as up.txt, and
    // the archive itself is written inside base.
    EXPECT_EQ(zip::CreateZipArchive(3, QStringLiteral("n.zip"), names, false, false, path("base")), 0);
    EXPECT_EQ(test::archiveNames(path("base/n.zip")), (QStringList{"x.txt", "up.txt"}));
}

TEST_F(ArchiveTest, WritingIsToldByTheFilesBytesAndEndsAtTheWhole)
{
    // Files that shrink to almost nothing: the share told is of what was
    // read from them, not of what the archive grew by.
    ASSERT_TRUE(test::writeFile(path("a.txt"), QByteArray(3 << 20, 'a')));
    ASSERT_TRUE(test::writeFile(path("b.txt"), QByteArray(1 << 20, 'b')));
    zip::ZipNameList names{QStringLiteral("querty"), QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    std::vector<double> told;
    // Records each share and returns true, so the write goes on.
    const auto hear = [&told](double share) {
        told.push_back(share);
        return true;
    };

    ASSERT_EQ(zip::CreateZipArchive(3, QStringLiteral("p.zip"), names, false, false, m_dir.path(), hear), zip::ZipOk);

    ASSERT_FALSE(told.empty());
    // The shares never decrease, and the last one is exactly 1.0.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_DOUBLE_EQ(told.back(), 1.0);
    // The first file is three quarters of the bytes.
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](double s) { return s > 0.7 && s < 0.8; }));

    // Stopped at half way: nothing written.
    const auto half = [](double share) { return share < 0.5; };
    // half returns false once the share reaches 0.5, which cancels the write: ZipCancelled, and
    // h.zip never appears.
    EXPECT_EQ(zip::CreateZipArchive(3, QStringLiteral("h.zip"), names, false, false, m_dir.path(), half),
              zip::ZipCancelled);
    EXPECT_FALSE(QFileInfo::exists(path("h.zip")));
}

} // namespace
