/*
 * Tests the merge data file writer: where the file goes, how names and values are quoted, encoded
 * and separated, and how failures are reported. SetUp gives each test a fresh temporary folder
 * with an empty txt subfolder, and `path` names the data file inside it. writeMergeDataFile
 * returns the number of records written and replaces the file whole. It throws WordError for
 * file-system failures and std::invalid_argument for a record of the wrong width. In the failing
 * cases checked here, no file is left behind.
 */
#include "platform/word/MergeDataFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace orv::word;

namespace {

// Returns the file's raw bytes, or an empty array when it cannot be opened, so a missing file
// never matches non-empty expected content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MergeDataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("txt")));
        // The txt subfolder is made first because the writer does not create it, as
        // MissingTxtFolderIsToldAndNothingIsWritten shows.
        path = mergeDataFilePath(dir.path(), QStringLiteral("Cartas.txt"));
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(MergeDataFileTest, PathIsUnderTheTxtFolder)
{
    EXPECT_EQ(path, dir.path() + QStringLiteral("/txt/Cartas.txt"));
}

TEST_F(MergeDataFileTest, QuotesEveryNameAndValueInWindows1252WithCrLf)
{
    const int written = writeMergeDataFile(path, Separator::Tab, {QStringLiteral("Nome"), QStringLiteral("Obs")},
                                           {{QStringLiteral("João"), QString()},
                                            {QStringLiteral("a\tb"), QStringLiteral("linha 1\r\nlinha 2")}});
    // Only records are counted, not the header line: two rows give 2.
    EXPECT_EQ(written, 2);
    // A TAB and a line break inside a value stay as they are, inside the quotes.
    EXPECT_EQ(readAll(path), QByteArray("\"Nome\"\t\"Obs\"\r\n"
                                        "\"Jo\xE3o\"\t\"\"\r\n"
                                        "\"a\tb\"\t\"linha 1\r\nlinha 2\"\r\n"));
}

TEST_F(MergeDataFileTest, CommaFileAndAHeaderWithoutRecords)
{
    // With no records, only the quoted header line is written, ended by CR LF, and 0 is returned.
    EXPECT_EQ(writeMergeDataFile(path, Separator::Comma, {QStringLiteral("A"), QStringLiteral("B")}, {}), 0);
    EXPECT_EQ(readAll(path), QByteArray("\"A\",\"B\"\r\n"));
    // Since every value is quoted, the comma inside "1,5" needs no escaping even in a
    // comma-separated file.
    writeMergeDataFile(path, Separator::Comma, {QStringLiteral("A"), QStringLiteral("B")},
                       {{QStringLiteral("1,5"), QStringLiteral("€ ✓")}});
    // Replaced, never extended; a character outside Windows-1252 becomes "?".
    EXPECT_EQ(readAll(path), QByteArray("\"A\",\"B\"\r\n\"1,5\",\"\x80 ?\"\r\n"));
}

TEST_F(MergeDataFileTest, MissingTxtFolderIsToldAndNothingIsWritten)
{
    // With txt gone, the write must fail before any file is created, and the message must name the
    // missing folder.
    ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/txt")).removeRecursively());
    try {
        writeMergeDataFile(path, Separator::Tab, {QStringLiteral("A")}, {{QStringLiteral("x")}});
        FAIL() << "no error";
    } catch (const WordError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não existe"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("/txt"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(MergeDataFileTest, UnwritableFileIsToldAndTheOldOneStays)
{
    // A folder in the file's place cannot be replaced (whoever runs the test).
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_THROW(writeMergeDataFile(path, Separator::Tab, {QStringLiteral("A")}, {}), WordError);
    EXPECT_THROW(deleteMergeDataFile(path), WordError);
    // Neither failure removed the directory standing at the file's path.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(MergeDataFileTest, TheFileSystemsReasonIsToldInPortuguese)
{
    // A non-empty directory at the file's path makes both writing and deleting fail with a system
    // error, whose text must reach the user translated.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/dentro")));
    QStringList told;
    for (const auto& attempt : std::initializer_list<std::function<void()>>{
             [this] { writeMergeDataFile(path, Separator::Tab, {QStringLiteral("A")}, {}); },
             [this] { deleteMergeDataFile(path); }}) {
        try {
            attempt();
            ADD_FAILURE() << "no error";
        } catch (const WordError& e) {
            told << e.message();
        }
    }
    // Both attempts must throw, so exactly two messages are collected, the write's first.
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].contains(QStringLiteral("o nome é de uma pasta"))) << told[0].toStdString();
    // Depending on the system, deleting a directory fails either as is-a-directory or as
    // not-permitted, so either translation is accepted.
    EXPECT_TRUE(told[1].contains(QStringLiteral("é uma pasta")) || told[1].contains(QStringLiteral("operação não permitida")))
        << told[1].toStdString();
    // No English wording of the system's error may survive in any message.
    for (const QString& message : told)
        EXPECT_FALSE(message.contains(QRegularExpression(QStringLiteral("(directory|permitted|denied)"),
                                                         QRegularExpression::CaseInsensitiveOption)))
            << message.toStdString();
}

TEST_F(MergeDataFileTest, DeleteRemovesAnEarlierFileAndToleratesNone)
{
    writeMergeDataFile(path, Separator::Tab, {QStringLiteral("A")}, {});
    deleteMergeDataFile(path);
    EXPECT_FALSE(QFile::exists(path));
    // Deleting a file that is already gone is not an error.
    EXPECT_NO_THROW(deleteMergeDataFile(path));
}

TEST_F(MergeDataFileTest, ARecordOfTheWrongWidthIsAProgrammingError)
{
    // One field against two names is rejected before the file is opened, so nothing is created.
    EXPECT_THROW(writeMergeDataFile(path, Separator::Tab, {QStringLiteral("A"), QStringLiteral("B")},
                                    {{QStringLiteral("só um")}}),
                 std::invalid_argument);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(MergeDataFileTest, ControlCharactersOtherThanTabAndLineBreaksAreLeftOut)
{
    // A NUL makes the word processor's reader swallow the record after it.
    const QString value = QStringLiteral("a") + QChar(0) + QStringLiteral("b\x01\x1b[0m\x7f") + QChar(0x85) +
                          QStringLiteral("c\td\r\ne\x0b\x0c");
    // Tab and CR LF stay inside the quotes, while NUL, the other C0 codes, DEL and 0x85 are
    // dropped, the \x02 in the header name too. The printable "[0m" after the escape code stays.
    writeMergeDataFile(path, Separator::Comma, {QStringLiteral("A\x02"), QStringLiteral("B")},
                       {{value, QStringLiteral("x")}, {QStringLiteral("seguinte"), QStringLiteral("y")}});
    EXPECT_EQ(readAll(path), QByteArray("\"A\",\"B\"\r\n"
                                        "\"ab[0mc\td\r\ne\",\"x\"\r\n"
                                        "\"seguinte\",\"y\"\r\n"));
}
