#include "MaintenanceFixture.h"

#include "maintenance/BackupRestore.h"
#include "maintenance/Compaction.h"
#include "platform/word/MergeDataFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace orv;
using orv::test::MaintenanceTest;

namespace {

// The office's files under the umask most accounts have (022: every file
// readable by every account on the machine unless the program says
// otherwise).
class OfficeFilesTest : public MaintenanceTest {
protected:
    mode_t previousUmask = 0;
    QTemporaryDir backups;

    void SetUp() override
    {
        previousUmask = ::umask(022);
        MaintenanceTest::SetUp();
    }
    void TearDown() override
    {
        MaintenanceTest::TearDown();
        ::umask(previousUmask);
    }

    static int modeOf(const QString& path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    QString backEndFolder() const { return QFileInfo(g->BackEndPath).absolutePath(); }

    // A work folder as a program killed midway leaves it, with a file in it.
    static QString leaveFolder(const QString& folder, const QString& name)
    {
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        QFile file(QDir(path).filePath(QStringLiteral("temp.mdb")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("metade de uma cópia");
        return path;
    }
    static QString leaveFile(const QString& folder, const QString& name)
    {
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK metade");
        return path;
    }
};

TEST_F(OfficeFilesTest, EverythingTheProgramWritesIsForTheOwnerAndTheGroupOnly)
{
    const QString dataFile = QDir(folder).filePath(QStringLiteral("txt/Cartas.txt"));
    word::writeMergeDataFile(dataFile, word::Separator::Tab, {QStringLiteral("Nome")}, {{QStringLiteral("Ana")}});
    const QString olderDataFile = QDir(folder).filePath(QStringLiteral("txt/CartasPagamento.txt"));
    leaveFile(QDir(folder).filePath(QStringLiteral("txt")), QStringLiteral("CartasPagamento.txt"));
    QFile::setPermissions(olderDataFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    word::writeMergeDataFile(olderDataFile, word::Separator::Tab, {QStringLiteral("Nome")},
                             {{QStringLiteral("Ana")}});
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QString archive = backupArchivePath(backups.path());
    const int archiveMode = modeOf(archive);
    // A backup over an archive someone left readable by all.
    QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const int replacedArchiveMode = modeOf(archive);
    // A restore over a back-end someone left readable by all.
    QFile::setPermissions(g->BackEndPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const MaintenanceOutcome restored = restore(archive);
    ASSERT_EQ(restored.status, MaintenanceOutcome::Status::Done) << restored.message.toStdString();

    struct Case {
        const char* what;
        int mode;
        int expected;
    };
    const QString roster = db::rosterFolder(g->BackEndPath);
    std::vector<Case> cases = {
        {"the txt folder", modeOf(QDir(folder).filePath(QStringLiteral("txt"))), 0770},
        {"the forms folder", modeOf(QFileInfo(g->FormsDatabasePath).absolutePath()), 0770},
        {"the forms database", modeOf(g->FormsDatabasePath), 0660},
        {"the user file", modeOf(QDir(folder).filePath(QStringLiteral("arqusu.mdb"))), 0660},
        {"the settings file", modeOf(g->IniFilePath), 0660},
        {"the data-link file", modeOf(QDir(folder).filePath(QStringLiteral("Orvantis.udl"))), 0660},
        {"a data file", modeOf(dataFile), 0660},
        {"a data file written over an older one", modeOf(olderDataFile), 0660},
        {"a backup", archiveMode, 0660},
        {"a backup over an older one", replacedArchiveMode, 0660},
        {"the restored back-end", modeOf(g->BackEndPath), 0660},
        {"the back-end a restore kept", modeOf(restored.kept), 0660},
        {"the roster folder", modeOf(roster), 0770},
    };
    const QStringList rosterFiles = QDir(roster).entryList(QDir::Files | QDir::Hidden);
    ASSERT_FALSE(rosterFiles.isEmpty());
    for (const QString& file : rosterFiles)
        cases.push_back({"a roster file", modeOf(QDir(roster).filePath(file)), 0660});
    for (const Case& c : cases)
        EXPECT_EQ(c.mode, c.expected) << c.what << ": " << std::oct << c.mode;
}

TEST_F(OfficeFilesTest, WorkLeftByStoppedProgramsGoesAtTheNextMaintenanceAndStartUp)
{
    // Names like the work folders' and partial archives', that are not.
    const QStringList others = {leaveFile(folder, QStringLiteral(".Orvantis-backup-notas")),
                                leaveFolder(folder, QStringLiteral("Orvantis-backup-Ab12Cd")),
                                leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.bak")),
                                leaveFolder(backEndFolder(), QStringLiteral(".Orvantis-restauracao-antigas"))};
    const auto leaveWork = [&] {
        return QStringList{leaveFolder(folder, QStringLiteral(".Orvantis-backup-Ab12Cd")),
                           leaveFolder(folder, QStringLiteral(".Orvantis-backup-9zY8xW")),
                           leaveFolder(backEndFolder(), QStringLiteral(".Orvantis-restauracao-Qw12Er"))};
    };
    const auto present = [](const QStringList& paths) {
        QStringList there;
        for (const QString& path : paths) {
            if (QFileInfo::exists(path))
                there << QFileInfo(path).fileName();
        }
        return there;
    };

    QStringList work = leaveWork();
    const QStringList partial = {leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.aB3dE9")),
                                 leaveFile(backups.path(), QStringLiteral("backuporvantis.zip.Zz0000"))};
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    EXPECT_EQ(present(work + partial), QStringList()) << "a backup";

    work = leaveWork();
    const QString partialBesideTheRestore = leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.r3St0r"));
    ASSERT_EQ(restore(backupArchivePath(backups.path())).status, MaintenanceOutcome::Status::Done);
    EXPECT_EQ(present({work[2], partialBesideTheRestore}), QStringList()) << "a restore";

    work = leaveWork();
    ASSERT_EQ(compactBackEndInPlace(backEnd()).status, MaintenanceOutcome::Status::Done);
    EXPECT_EQ(present({work[2]}), QStringList()) << "a compaction";

    // Another program starting on the office sweeps both folders.
    work = leaveWork();
    {
        Globals second(folder);
        ASSERT_EQ(runStartup(second, [](Globals&) { return false; }), StartupResult::Ready);
        EXPECT_EQ(present(work), QStringList()) << "a start-up";
    }
    EXPECT_EQ(present(others).size(), others.size());
}

TEST_F(OfficeFilesTest, AMaintenanceThatCannotRunSweepsNothing)
{
    orv::test::PeerProcess other(joinPeer("ESTACAO2", "maria"));
    ASSERT_EQ(other.said(), QStringLiteral("joined"));
    const QStringList work = {leaveFolder(folder, QStringLiteral(".Orvantis-backup-Ab12Cd")),
                              leaveFolder(backEndFolder(), QStringLiteral(".Orvantis-restauracao-Qw12Er")),
                              leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.aB3dE9"))};

    EXPECT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::OthersConnected);
    EXPECT_EQ(compactBackEndInPlace(backEnd()).status, MaintenanceOutcome::Status::OthersConnected);

    for (const QString& path : work)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

} // namespace
