/*
 * Drives runStartup against a prepared office folder from OfficeTest and checks what start-up
 * leaves behind: the data link file, the message shown, which databases are open, and which paths
 * and settings are stored. A scripted locate callback takes the place of the folder-choosing
 * window, so each test decides, request by request, whether a folder is chosen or the request is
 * cancelled, and can then check which locate modes were asked for. Each test builds a fresh
 * Globals on the fixture folder before calling runStartup. Several tests start twice on the same
 * folder to show what the first run keeps for the next one.
 */
#include "OfficeFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ini/IniFile.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace orv;
using orv::test::OfficeTest;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the locate window from a script: the folder to "choose", or
// empty to cancel; records the modes asked for.
struct ScriptedLocate {
    // Folders handed out in order, one per request. Once the list is used up, every further
    // request is treated as a cancel.
    QStringList folders;
    // Every LocateDatabaseMode seen, in call order, including requests that were cancelled.
    std::vector<int> modes;
    // Returns true when a folder was chosen. In mode 1 the folder becomes the back-end path and
    // the DatabaseLocation setting. In any other mode it becomes the forms path and the
    // FormsLocation setting, so a later start on the same folder reads it back from the settings
    // file.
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

// The data link file is UTF-16 little-endian with a byte-order mark: the two bytes FF FE, then two
// bytes per code unit of the text, so a text of n units gives 2 + 2n bytes. The Data Source is the
// given folder joined with arqusu.mdb, and every line ends in CR LF.
TEST(DataLinkFile, ExactBytes)
{
    const QByteArray bytes = dataLinkFileBytes(QStringLiteral("/srv/orv"));
    const QString expected = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                                            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/orv/arqusu.mdb;"
                                            "Persist Security Info=False\r\n");
    // The size is checked first so that the fromUtf16 read below never runs past the end of the
    // array.
    ASSERT_EQ(bytes.size(), 2 + 2 * expected.size());
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), expected.size()),
              expected);
    // In UTF-16LE the final CR LF is each character followed by a zero byte.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
}

// The first start writes the data link file. A second start on the same folder must keep whatever
// is there, even content that no longer matches.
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
        // Unrelated bytes, so any rewrite would show up in the comparison below.
        f.write("moved");
    }
    Globals again(folder);
    ASSERT_EQ(runStartup(again, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(readAll(udl), QByteArray("moved"));
    // Neither start asked to locate a database, so the shared ScriptedLocate was never called and
    // its empty folder list never mattered.
    EXPECT_TRUE(locate.modes.empty());
}

TEST_F(OfficeTest, MissingSettingsEndsWithMessageAndOpensNothing)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Orvantis.Ini")));
    ScriptedLocate locate;
    Globals g(folder);
    // Start-up ends without asking to locate anything. With no folders scripted, any locate
    // request would have been cancelled anyway.
    EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End);
    // Exactly one message, so start-up reports nothing further after the missing settings file.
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
    // A location of only spaces counts as blank. The back-end is then looked for in the program
    // folder itself, and the forms database in its Formularios INPI subfolder.
    ini::WriteIniValue(folder + QStringLiteral("/Orvantis.Ini"), QStringLiteral("Database"),
                       QStringLiteral("DatabaseLocation"), QStringLiteral("   "));
    ScriptedLocate locate;
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(g.BackEndPath, folder + QStringLiteral("/Orvantis_be2000.Mdb"));
    EXPECT_EQ(g.FormsDatabasePath, folder + QStringLiteral("/Formularios INPI/FormsPatentes.Mdb"));
    ASSERT_TRUE(g.BackEndDatabase);
    EXPECT_TRUE(g.BackEndDatabase->isOpen());
    // A Ready start has also opened the login recordset on the back-end.
    EXPECT_TRUE(g.LoginRecordset);
}

TEST_F(OfficeTest, LocatingTheBackEndInAnotherFolderIsRemembered)
{
    // Moving the back-end out of the program folder forces the first start to ask for its folder,
    // in mode 1.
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
    // The chosen folder is saved as DatabaseLocation, while BackEndPath gets the back-end file
    // name appended to it.
    EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("DatabaseLocation")), other);

    // The next start finds it without asking.
    Globals next(folder);
    // The folder list is now empty, so a second request would cancel and end start-up. A Ready
    // result with still only one recorded mode proves the saved location was used.
    ASSERT_EQ(runStartup(next, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(locate.modes.size(), 1u);
}

TEST_F(OfficeTest, CancelledLocateEndsCleanly)
{
    // With the back-end gone and no folder scripted, the locate request is cancelled.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Orvantis_be2000.Mdb")));
    ScriptedLocate locate; // cancels
    Globals g(folder);
    EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End);
    ASSERT_EQ(services.messages().size(), 1u);
    // The one message names the missing back-end file.
    EXPECT_TRUE(services.messages()[0].text.contains(QStringLiteral("Orvantis_be2000.Mdb")));
    EXPECT_FALSE(g.BackEndDatabase);
}

TEST_F(OfficeTest, LocatedFormsDatabaseUsesTheLocatedName)
{
    // Only the forms database is missing, so the request comes in mode 2. The chosen folder is
    // joined with Formularios.Mdb, not with FormsPatentes.Mdb, the name used at the default
    // location.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Formularios INPI/FormsPatentes.Mdb")));
    const QString chosen = dir.filePath(QStringLiteral("Forms"));
    ScriptedLocate locate;
    locate.folders = {chosen};
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_EQ(locate.modes, std::vector<int>{2});
    EXPECT_EQ(g.FormsDatabasePath, chosen + QStringLiteral("/Formularios.Mdb"));
}

TEST_F(OfficeTest, BackEndOrUserFileThatIsNotTheProgramsIsRefusedAsDamaged)
{
    // An empty file and another program's database open without complaint
    // and would fail at every login: they are refused at start-up, with the
    // same words as a file that is no database at all.
    const QString foreign = dir.filePath(QStringLiteral("outro.db"));
    {
        // A real database made by the same layer, holding one table unrelated to the program. It
        // opens as a database but has none of the program's tables. Leaving the scope closes it
        // before its bytes are read below.
        auto other = db::Database::open(foreign, QStringLiteral("foreign"), /*create=*/true);
        other->execute(QStringLiteral("CREATE TABLE Clientes (Nome TEXT)"));
    }
    struct Case {
        const char* file;
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const QString backEnd = folder + QStringLiteral("/Orvantis_be2000.Mdb");
    const QString userFile = folder + QStringLiteral("/arqusu.mdb");
    const QString backEndText = QStringLiteral("Não foi possível abrir o banco de dados '%1'.\n"
                                               "O arquivo %1 está danificado ou não é um banco de dados.\n"
                                               "O programa será encerrado.")
                                    .arg(backEnd);
    const QString userFileText = QStringLiteral("Não foi possível abrir o arquivo do usuário '%1'.\n"
                                                "O arquivo %1 está danificado ou não é um banco de dados.\n"
                                                "O programa será encerrado.")
                                     .arg(userFile);
    // Each of the two files is tried with three kinds of wrong content. The back-end and the user
    // file get different opening words but the same sentence about being damaged or not a
    // database.
    const Case cases[] = {
        {"Orvantis_be2000.Mdb", "damaged", "this is not a database at all, just some bytes that fill a page",
         backEndText},
        {"Orvantis_be2000.Mdb", "empty", QByteArray(), backEndText},
        {"Orvantis_be2000.Mdb", "foreign", readAll(foreign), backEndText},
        {"arqusu.mdb", "damaged", "this is not a database at all, just some bytes that fill a page", userFileText},
        {"arqusu.mdb", "empty", QByteArray(), userFileText},
        {"arqusu.mdb", "foreign", readAll(foreign), userFileText},
    };
    for (const Case& c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(c.file);
        // The real file is kept so it can be put back after the case, letting the next case start
        // from a sound folder.
        const QByteArray original = readAll(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        // Cleared so that the expected list holds only this case's message.
        services.clearMessages();
        ScriptedLocate locate;
        Globals g(folder);
        EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End) << c.file << " " << c.what;
        EXPECT_EQ(services.messageTexts(), QStringList{c.message}) << c.file << " " << c.what;
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
        EXPECT_FALSE(g.BackEndDatabase);
        EXPECT_EQ(readAll(path), c.bytes) << "the refused file is left as it was";
        // The restore runs even when an EXPECT above has failed, since EXPECT does not stop the
        // loop.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(original);
    }
}

TEST_F(OfficeTest, FileThatCannotBeWrittenIsNamedAtStartup)
{
    // The journal is made beside the database; where it cannot be made (here
    // a link into a folder that does not exist) the file cannot be written,
    // whoever runs the program.
    for (const char* name : {"arqusu.mdb", "Orvantis_be2000.Mdb"}) {
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name);
        // Each database is tried on its own. The expected message names the database, not its
        // journal.
        const QString journal = path + QStringLiteral("-journal");
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sem-pasta/journal")), journal));
        services.clearMessages();
        ScriptedLocate locate;
        Globals g(folder);
        EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End) << name;
        EXPECT_EQ(services.messageTexts(),
                  QStringList{QStringLiteral("Não é possível gravar no arquivo '%1': o arquivo ou a sua pasta "
                                             "não permite gravação.\nO programa será encerrado.")
                                  .arg(path)});
        EXPECT_FALSE(g.BackEndDatabase);
        EXPECT_FALSE(g.UserFileDatabase);
        // Removing the dangling link lets the next name, and later tests, start without it.
        ASSERT_TRUE(QFile::remove(journal));
    }
}

TEST_F(OfficeTest, ReadOnlyFolderOrFileIsNamedAtStartup)
{
    // The superuser ignores file modes, so the read-only setup would make nothing fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // Read and execute but no write: the folder can still be listed and entered, but nothing new
    // can be created in it.
    const auto readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser;
    const QString backEnd = folder + QStringLiteral("/Orvantis_be2000.Mdb");
    struct Case {
        const char* what;
        QString target;
        QFile::Permissions mode;
    };
    const Case cases[] = {
        {"read-only back-end", backEnd, QFile::ReadOwner | QFile::ReadUser},
        {"read-only program folder", folder, readOnly},
    };
    for (const Case& c : cases) {
        // The earlier permissions are put back after each case so the next case starts writable.
        const QFile::Permissions before = QFile::permissions(c.target);
        ASSERT_TRUE(QFile::setPermissions(c.target, c.mode));
        services.clearMessages();
        ScriptedLocate locate;
        Globals g(folder);
        EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End) << c.what;
        ASSERT_EQ(services.messages().size(), 1u) << c.what;
        // Only the start of the text is checked, because the file named differs between the two
        // cases.
        EXPECT_TRUE(services.lastMessage().text.startsWith(QStringLiteral("Não é possível gravar no arquivo '")))
            << c.what;
        QFile::setPermissions(c.target, before);
    }
}

TEST_F(OfficeTest, SystemFolderWithoutFilesAsksForTheFormsDatabase)
{
    // Pointing the system folder at an empty directory means no forms database is found there, and
    // the request comes in mode 3.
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
    // Although the request came in mode 3, the choice is stored as FormsLocation, as
    // ScriptedLocate does for every mode other than 1.
    EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("FormsLocation")), chosen);
}

// An office whose back-end predates the gazette tables gets them at start-up.
TEST_F(OfficeTest, AnOlderBackEndIsUpgradedWhenItOpens)
{
    {
        // The gazette tables and views are dropped, each view before the tables it reads, and
        // user_version is set back to 3 so that start-up sees an older schema.
        auto old = db::Database::open(folder + QStringLiteral("/Orvantis_be2000.Mdb"), QStringLiteral("older"));
        for (const char* sql : {"DROP VIEW QryCartasDespacho", "DROP TABLE CartasPagamento", "DROP TABLE CartasDespacho",
                                "DROP TABLE CartasAvulsas", "DROP VIEW QryColidencias", "DROP TABLE ColidenciasGrupos",
                                "DROP TABLE Colidencias", "DROP VIEW MeusProcPublicados", "DROP TABLE ProcessosPublicados", "DROP TABLE Revista",
                                "DROP VIEW QryDespachos", "DROP TABLE Despachos", "PRAGMA user_version = 3"})
            old->execute(QString::fromUtf8(sql));
    }
    ScriptedLocate locate;
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    EXPECT_TRUE(g.BackEndDatabase->tableExists(QStringLiteral("Despachos")));
    EXPECT_TRUE(g.BackEndDatabase->tableExists(QStringLiteral("MeusProcPublicados")));
    // The test checks one dropped table, one dropped view and the version stamp.
    EXPECT_EQ(g.BackEndDatabase->scalar(QStringLiteral("PRAGMA user_version")).toInt(), db::backEndSchemaVersion());
}

// While maintenance holds the back-end, a program that starts says so and
// ends; once maintenance is over it starts and joins the roster.
TEST_F(OfficeTest, AProgramStartingDuringMaintenanceSaysSoAndEnds)
{
    const QString backEnd = folder + QStringLiteral("/Orvantis_be2000.Mdb");
    // While the gate is held, a start must end without opening the back-end.
    auto maintenance = db::MaintenanceGate::tryEnter(backEnd, nullptr);
    ASSERT_TRUE(maintenance.gate);
    {
        ScriptedLocate locate;
        Globals g(folder);
        EXPECT_EQ(runStartup(g, std::ref(locate)), StartupResult::End);
        ASSERT_FALSE(services.messageTexts().isEmpty());
        // Only the last message is checked, for the word for maintenance.
        EXPECT_TRUE(services.messageTexts().last().contains(QStringLiteral("manutenção")));
        EXPECT_FALSE(g.BackEndDatabase);
    }
    // Releasing the gate lets the next start open the back-end.
    maintenance.gate.reset();
    ScriptedLocate locate;
    Globals g(folder);
    ASSERT_EQ(runStartup(g, std::ref(locate)), StartupResult::Ready);
    ASSERT_TRUE(g.Workstation);
    // The one workstation on the roster belongs to this start, so the refused start left no entry.
    EXPECT_TRUE(db::connectedWorkstations(backEnd, nullptr).size() == 1);
}
