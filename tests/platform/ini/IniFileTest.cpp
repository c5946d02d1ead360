/*
 * Exercises ReadIniValue and WriteIniValue against a real file in a fresh temporary directory.
 * writeRaw puts exact bytes on disk, the call under test reads or rewrites them, and readRaw or
 * read checks the result. CR LF endings, Windows-1252 bytes and key order are therefore compared
 * byte for byte. The tests cover the lookup rules on read and where a write places a replaced key,
 * a new key and a new section. They also cover refusal of text the file cannot hold and the
 * keeping of file permissions.
 */
#include "platform/ini/IniFile.h"

#include "platform/text/Encoding.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using orv::ini::ReadIniValue;
using orv::ini::WriteIniValue;

namespace {

// Each test gets its own QTemporaryDir, so no file carries over from one test to the next.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after dir: members are constructed in declaration
    // order.
    QString path = dir.filePath(QStringLiteral("Orvantis.Ini"));

    // Writes the bytes as given, with no text-mode line ending conversion. WriteOnly on a QFile
    // truncates, so no older content remains. A failed ASSERT here returns only from the helper,
    // not from the test.
    void writeRaw(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; when
    // the open fails, the test goes on.
    QByteArray readRaw()
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QString read(const char* section, const char* key)
    {
        return ReadIniValue(path, QString::fromUtf8(section), QString::fromUtf8(key));
    }
};

} // namespace

// The cases cover the lookup rules. Spaces around key and value are dropped, and section and key
// match without regard to case. An empty value and a key found only under another section both
// read as a null QString. Windows-1252 bytes are decoded, and a value over 254 characters comes
// back cut to 254.
TEST_F(IniFileTest, ReadsWithProfileSemantics)
{
    // 300 characters, so the 254 limit in the last case drops 46 of them.
    const QString longValue(300, QLatin1Char('x'));
    writeRaw("; settings\r\n"
             "[Database]\r\n"
             "DatabaseLocation =  /srv/escritorio/dados  \r\n"
             "FormsLocation=\r\n"
             "MailMergeType=2\r\n"
             "Longo=" + longValue.toLatin1() + "\r\n"
             "\r\n"
             "[System]\r\n"
             "Dir=/usr/lib\r\n"
             "Pasta=" + orv::text::toCp1252(QStringLiteral("Formulários INPI")) + "\r\n");

    struct Case {
        const char* section;
        const char* key;
        QString expected;
    };
    const Case cases[] = {
        {"Database", "DatabaseLocation", QStringLiteral("/srv/escritorio/dados")},
        {"DATABASE", "databaselocation", QStringLiteral("/srv/escritorio/dados")},
        {"Database", "FormsLocation", QString()},
        {"Database", "MailMergeType", QStringLiteral("2")},
        {"Database", "Dir", QString()}, // a key of another section
        {"System", "Dir", QStringLiteral("/usr/lib")},
        {"System", "Pasta", QStringLiteral("Formulários INPI")},
        {"Missing", "Dir", QString()},
        {"Database", "Longo", longValue.left(254)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.section, c.key), c.expected) << c.section << "/" << c.key;

    // A file that does not exist reads as an empty string, not as an error.
    EXPECT_EQ(ReadIniValue(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Database"),
                           QStringLiteral("DatabaseLocation")),
              QString());
}

// The first write replaces a value under the file's own lower-case spelling of section and key.
// The second appends a key after the section's last key and before its blank line. The third adds
// a section at the end of the file. Existing spellings stay, lines end in CR LF, and á is stored
// as the single Windows-1252 byte E1.
TEST_F(IniFileTest, WriteReplacesAddsKeyAndAddsSection)
{
    writeRaw("[database]\r\n"
             "databaselocation=/old\r\n"
             "MailMergeType=1\r\n"
             "\r\n"
             "[System]\r\n"
             "Dir=/usr/lib\r\n");

    ASSERT_TRUE(WriteIniValue(path, QStringLiteral("Database"), QStringLiteral("DatabaseLocation"),
                              QStringLiteral("/novo")));
    ASSERT_TRUE(WriteIniValue(path, QStringLiteral("Database"), QStringLiteral("FormsLocation"),
                              QStringLiteral("/srv/Formulários")));
    ASSERT_TRUE(WriteIniValue(path, QStringLiteral("Outra"), QStringLiteral("Chave"),
                              QStringLiteral("v")));

    EXPECT_EQ(readRaw(), QByteArray("[database]\r\n"
                                    "databaselocation=/novo\r\n"
                                    "MailMergeType=1\r\n"
                                    "FormsLocation=/srv/Formul\xE1rios\r\n"
                                    "\r\n"
                                    "[System]\r\n"
                                    "Dir=/usr/lib\r\n"
                                    "[Outra]\r\n"
                                    "Chave=v\r\n"));
    // Reading back decodes that byte to á again.
    EXPECT_EQ(read("Database", "FormsLocation"), QStringLiteral("/srv/Formulários"));
}

// The file ends without a line break, so the added section must start on a line of its own for Dir
// to keep reading as /usr/lib.
TEST_F(IniFileTest, WriteIntoFileWithoutTheSectionAddsIt)
{
    writeRaw("[System]\r\nDir=/usr/lib");
    ASSERT_TRUE(WriteIniValue(path, QStringLiteral("Database"), QStringLiteral("DatabaseLocation"),
                              QStringLiteral("/dados")));
    EXPECT_EQ(read("Database", "DatabaseLocation"), QStringLiteral("/dados"));
    EXPECT_EQ(read("System", "Dir"), QStringLiteral("/usr/lib"));
}

TEST_F(IniFileTest, FailedWriteIsReportedAsFailure)
{
    // A folder that does not exist can hold no settings file.
    const QString nowhere = dir.filePath(QStringLiteral("sem-pasta/Orvantis.Ini"));
    EXPECT_FALSE(WriteIniValue(nowhere, QStringLiteral("Database"),
                               QStringLiteral("DatabaseLocation"), QStringLiteral("/b")));
    // A failed write leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// Each case puts a CR, an LF, a CR LF or a character outside Windows-1252 into the value, key or
// section. Written as is, the line breaks would add keys or sections of their own. The file must
// keep its bytes after every refusal, and the final check confirms no FormsLocation key appeared.
TEST_F(IniFileTest, ValueTheFileCannotHoldIsRefusedAndTheFileKept)
{
    const QByteArray before("[Database]\r\nDatabaseLocation=/dados\r\n");
    writeRaw(before);
    struct Case {
        const char* what;
        QString section;
        QString key;
        QString value;
    };
    const QString db = QStringLiteral("Database");
    const QString location = QStringLiteral("DatabaseLocation");
    const Case cases[] = {
        {"value with LF", db, location, QStringLiteral("/x\nFormsLocation=/injetado")},
        {"value with CR LF", db, location, QStringLiteral("/x\r\n[System]\r\nDir=/injetado")},
        {"value with CR", db, location, QStringLiteral("/x\rDir=/injetado")},
        {"value outside Windows-1252", db, location, QStringLiteral("/srv/数据")},
        {"key with a line break", db, QStringLiteral("Chave\nOutra"), QStringLiteral("v")},
        {"section with a line break", QStringLiteral("Nova]\n[Database"), location, QStringLiteral("v")},
    };
    for (const Case& c : cases) {
        // The conjunction is false when canHold refuses at least one of the three parts.
        EXPECT_FALSE(orv::ini::canHold(c.value) && orv::ini::canHold(c.key) && orv::ini::canHold(c.section))
            << c.what;
        EXPECT_FALSE(WriteIniValue(path, c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(readRaw(), before) << c.what;
    }
    EXPECT_EQ(read("Database", "FormsLocation"), QString());

    // Portuguese folder names are Windows-1252 and are written as they are.
    EXPECT_TRUE(orv::ini::canHold(QStringLiteral("/srv/Escritório São João")));
    EXPECT_TRUE(WriteIniValue(path, db, location, QStringLiteral("/srv/Escritório São João")));
    EXPECT_EQ(read("Database", "DatabaseLocation"), QStringLiteral("/srv/Escritório São João"));
}

// Owner and group may read and write, others nothing; a rewrite must leave exactly these bits, not
// those of a newly created file.
TEST_F(IniFileTest, RewriteKeepsTheFileForOwnerAndGroupOnly)
{
    writeRaw("[Database]\r\nDatabaseLocation=/dados\r\n");
    const auto ownerAndGroup = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
        | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(path, ownerAndGroup));
    ASSERT_TRUE(WriteIniValue(path, QStringLiteral("Database"), QStringLiteral("DatabaseLocation"),
                              QStringLiteral("/novo")));
    EXPECT_EQ(QFile::permissions(path), ownerAndGroup);
}
