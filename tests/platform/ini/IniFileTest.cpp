#include "platform/ini/IniFile.h"

#include "platform/text/Encoding.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using orv::ini::ReadIniValue;
using orv::ini::WriteIniValue;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Orvantis.Ini"));

    void writeRaw(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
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

TEST_F(IniFileTest, ReadsWithProfileSemantics)
{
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

    EXPECT_EQ(ReadIniValue(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Database"),
                           QStringLiteral("DatabaseLocation")),
              QString());
}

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
    EXPECT_EQ(read("Database", "FormsLocation"), QStringLiteral("/srv/Formulários"));
}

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
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}
