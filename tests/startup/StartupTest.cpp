#include "OfficeFixture.h"

#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv;
using orv::test::OfficeTest;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the locate window from a script: the folder to "choose", or
// empty to cancel; records the modes asked for.
struct ScriptedLocate {
    QStringList folders;
    std::vector<int> modes;
    bool operator()(Globals& g)
    {
        modes.push_back(g.LocateDatabaseMode);
        const QString folder = folders.isEmpty() ? QString() : folders.takeFirst();
        if (folder.isEmpty())
            return false;
        if (g.LocateDatabaseMode == 1) {
            g.BackEndPath = folder;
            g.WriteIniValue(QStringLiteral("Database"), QStringLiteral("DatabaseLocation"), folder);
        } else {
            g.FormsDatabasePath = folder;
            g.WriteIniValue(QStringLiteral("Database"), QStringLiteral("FormsLocation"), folder);
        }
        return true;
    }
};

} // namespace

TEST(DataLinkFile, ExactBytes)
{
    const QByteArray bytes = dataLinkFileBytes(QStringLiteral("/srv/orv"));
    const QString expected = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                                            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/orv/arqusu.mdb;"
                                            "Persist Security Info=False\r\n");
    ASSERT_EQ(bytes.size(), 2 + 2 * expected.size());
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), expected.size()),
              expected);
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
}

TEST_F(OfficeTest, DataLinkFileIsWrittenOnceAndNeverRewritten)
{
    const QString udl = folder + QStringLiteral("/Orvantis.udl");
    ScriptedLocate locate;
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(readAll(udl), dataLinkFileBytes(folder));

    {
        QFile f(udl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("moved");
    }
    Globals again(folder);
    ASSERT_EQ(runStartup(again, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(readAll(udl), QByteArray("moved"));
    EXPECT_TRUE(locate.modes.empty());
}

TEST_F(OfficeTest, MissingSettingsEndsWithMessageAndOpensNothing)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Orvantis.Ini")));
    ScriptedLocate locate;
    Globals g(folder);
    EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Arquivo 'Orvantis.Ini' está faltando !"));
    EXPECT_EQ(services.messages()[0].title, QStringLiteral("Arquivo não encontrado..."));
    EXPECT_EQ(services.messages()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(g.BackEndDatabase);
    EXPECT_FALSE(g.UserFileDatabase);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Orvantis.udl"))); // written first
}

TEST_F(OfficeTest, BlankLocationMeansProgramFolder)
{
    ini::WriteIniValue(folder + QStringLiteral("/Orvantis.Ini"), QStringLiteral("Database"),
                       QStringLiteral("DatabaseLocation"), QStringLiteral("   "));
    ScriptedLocate locate;
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(g.BackEndPath, folder + QStringLiteral("/Orvantis_be2000.Mdb"));
    EXPECT_EQ(g.FormsDatabasePath, folder + QStringLiteral("/Formularios INPI/FormsPatentes.Mdb"));
    ASSERT_TRUE(g.BackEndDatabase);
    EXPECT_TRUE(g.BackEndDatabase->isOpen());
    EXPECT_TRUE(g.LoginRecordset);
}

TEST_F(OfficeTest, LocatingTheBackEndInAnotherFolderIsRemembered)
{
    const QString other = dir.filePath(QStringLiteral("Dados"));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/Orvantis_be2000.Mdb"),
                              other + QStringLiteral("/Orvantis_be2000.Mdb")));
    ScriptedLocate locate;
    locate.folders = {other};
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(locate.modes, std::vector<int>{1});
    EXPECT_EQ(g.BackEndPath, other + QStringLiteral("/Orvantis_be2000.Mdb"));
    EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("DatabaseLocation")), other);

    // The next start finds it without asking.
    Globals next(folder);
    ASSERT_EQ(runStartup(next, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(locate.modes.size(), 1u);
}

TEST_F(OfficeTest, CancelledLocateEndsCleanly)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Orvantis_be2000.Mdb")));
    ScriptedLocate locate; // cancels
    Globals g(folder);
    EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.messages()[0].text.contains(QStringLiteral("Orvantis_be2000.Mdb")));
    EXPECT_FALSE(g.BackEndDatabase);
}

TEST_F(OfficeTest, LocatedFormsDatabaseUsesTheLocatedName)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Formularios INPI/FormsPatentes.Mdb")));
    const QString chosen = dir.filePath(QStringLiteral("Forms"));
    ScriptedLocate locate;
    locate.folders = {chosen};
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(locate.modes, std::vector<int>{2});
    EXPECT_EQ(g.FormsDatabasePath, chosen + QStringLiteral("/Formularios.Mdb"));
}

TEST_F(OfficeTest, DamagedBackEndIsReportedNotACrash)
{
    {
        QFile f(folder + QStringLiteral("/Orvantis_be2000.Mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is not a database at all, just some bytes that fill a page");
    }
    ScriptedLocate locate;
    Globals g(folder);
    EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(g.BackEndDatabase);
}

TEST_F(OfficeTest, SystemFolderWithoutFilesAsksForTheFormsDatabase)
{
    const QString empty = dir.filePath(QStringLiteral("vazia"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ini::WriteIniValue(folder + QStringLiteral("/Orvantis.Ini"), QStringLiteral("System"), QStringLiteral("Dir"),
                       empty);
    const QString chosen = dir.filePath(QStringLiteral("Forms"));
    ScriptedLocate locate;
    locate.folders = {chosen};
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(locate.modes, std::vector<int>{3});
    EXPECT_EQ(g.FormsDatabasePath, chosen + QStringLiteral("/Formularios.Mdb"));
    EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("FormsLocation")), chosen);
}
