/*
 * Checks how the program handles files on disk under a Unix umask. Everything it writes must be
 * 0660, and every folder 02770, whatever the umask. Work folders left by killed programs must go
 * at the next maintenance or start-up, while the user's lookalike files survive byte for byte. A
 * work folder still in use must stay, the sweep must not follow symbolic links, a refused
 * maintenance must sweep nothing, and a work folder that is too deep must be left whole and
 * logged. PeerProcess children act as the stopped or running programs: leftWork builds their
 * arguments and said() returns the folder each one made.
 */
#include "MaintenanceFixture.h"

#include "maintenance/BackupRestore.h"
#include "maintenance/Compaction.h"
#include "platform/text/OfficeFiles.h"
#include "platform/word/MergeDataFile.h"
#include "platform/zip/ZipArchive.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <zip.h>

#include <functional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace orv;
using orv::test::MaintenanceTest;
using orv::test::PeerProcess;

namespace {

// The office's files under the umask most accounts have (022: every file
// readable by every account on the machine unless the program says
// otherwise).
class OfficeFilesTest : public MaintenanceTest {
protected:
    // The umask found before the test, which TearDown puts back.
    mode_t previousUmask = 0;
    QTemporaryDir backups;

    void SetUp() override
    {
        // Set before the base SetUp, so the files start-up makes are also created under 022.
        previousUmask = ::umask(022);
        MaintenanceTest::SetUp();
    }
    void TearDown() override
    {
        // Mirrors SetUp: the umask is restored only after the office is torn down.
        MaintenanceTest::TearDown();
        ::umask(previousUmask);
    }

    static int modeOf(const QString& path)
    {
        struct stat st;
        // lstat reports a link's own mode rather than its target's. The 07777 mask keeps the
        // setgid bit that the 02770 expectations check. A missing path gives -1.
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    QString backEndFolder() const { return QFileInfo(g->BackEndPath).absolutePath(); }
    // A program that makes its work folder in `where`, then stops there.
    static QStringList leftWork(const QString& where, const QString& prefix)
    {
        // The child's command, the folder to work in, and the prefix for its work folder.
        return {QStringLiteral("work"), where, prefix};
    }

    // A work folder as a program killed midway leaves it, with a file in it.
    static QString leaveFolder(const QString& folder, const QString& name)
    {
        // mkpath also creates missing parents. EXPECT rather than ASSERT, because an ASSERT cannot
        // be used in a function that returns a value.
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
    // An older data file already exists and is readable by everyone before the program writes over
    // it.
    leaveFile(QDir(folder).filePath(QStringLiteral("txt")), QStringLiteral("CartasPagamento.txt"));
    QFile::setPermissions(olderDataFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    word::writeMergeDataFile(olderDataFile, word::Separator::Tab, {QStringLiteral("Nome")},
                             {{QStringLiteral("Ana")}});
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QString archive = backupArchivePath(backups.path());
    // Read before the next line widens the permissions, so this is the mode of a freshly made
    // archive.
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
    // Folders are expected to be setgid (02770), so files created inside them take the folder's
    // group. Files get 0660: nothing for other accounts in either case.
    std::vector<Case> cases = {
        {"the txt folder", modeOf(QDir(folder).filePath(QStringLiteral("txt"))), 02770},
        {"the forms folder", modeOf(QFileInfo(g->FormsDatabasePath).absolutePath()), 02770},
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
        {"the roster folder", modeOf(roster), 02770},
    };
    const QStringList rosterFiles = QDir(roster).entryList(QDir::Files | QDir::Hidden);
    // Guards against an empty roster, which would leave the loop below checking nothing.
    ASSERT_FALSE(rosterFiles.isEmpty());
    for (const QString& file : rosterFiles)
        cases.push_back({"a roster file", modeOf(QDir(roster).filePath(file)), 0660});
    for (const Case& c : cases)
        EXPECT_EQ(c.mode, c.expected) << c.what << ": " << std::oct << c.mode;
}

TEST_F(OfficeFilesTest, WorkLeftByStoppedProgramsGoesAtTheNextMaintenanceAndStartUp)
{
    // Names like the work folders' and the partial archives', that the
    // program did not make: the user's own.
    const QString copied = leaveFolder(folder, QStringLiteral(".Orvantis-backup-copia1"));
    {
        // A stopped backup's folder copied whole under another name: its
        // mark names the folder it was made for.
        PeerProcess stopped(leftWork(folder, text::BackupWorkFolderPrefix));
        stopped.kill();
        QFile::copy(QDir(stopped.said()).filePath(text::WorkFolderMarkName),
                    QDir(copied).filePath(text::WorkFolderMarkName));
        // This sweep handles the killed program's own folder. The copy carries that folder's mark
        // but lives at another path, and it must stay, as the final checks confirm.
        text::removeLeftoverWorkFolders(folder);
    }
    // Each name differs from the program's patterns somehow: a missing dot, letter case, a suffix
    // of another length or characters, or a folder where a file is expected.
    const QStringList others = {leaveFile(folder, QStringLiteral(".Orvantis-backup-notas")),
                                leaveFolder(folder, QStringLiteral("Orvantis-backup-Ab12Cd")),
                                leaveFolder(folder, QStringLiteral(".Orvantis-backup-fotos1")),
                                leaveFolder(folder, QStringLiteral(".orvantis-BACKUP-Abc123")),
                                leaveFolder(folder, QStringLiteral(".Orvantis-Backup-Ab12Cd")),
                                copied,
                                leaveFolder(backups.path(), QStringLiteral(".Orvantis-backup-fotos2")),
                                leaveFolder(backEndFolder(), QStringLiteral(".Orvantis-restauracao-antigas")),
                                leaveFolder(backEndFolder(), QStringLiteral(".Orvantis-restauracao-Qw12Er")),
                                leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.bak")),
                                leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.backup")),
                                leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.202501")),
                                leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.2025-1")),
                                leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.ANTIGO")),
                                leaveFile(backups.path(), QStringLiteral("backuporvantis.zip.Zz0000"))};
    // For a folder this reads its temp.mdb, otherwise the file itself, so the final comparison
    // proves that no content was touched.
    const auto othersBytes = [&] {
        QStringList bytes;
        for (const QString& path : others)
            bytes << QString::fromUtf8(bytesOf(QFileInfo(path).isDir() ? QDir(path).filePath("temp.mdb") : path));
        return bytes;
    };
    const QStringList othersBefore = othersBytes();
    // Work folders as programs killed midway leave them.
    const auto leaveWork = [&] {
        QStringList work;
        for (const auto& [where, prefix] : {std::pair{folder, text::BackupWorkFolderPrefix},
                                            std::pair{backups.path(), text::BackupWorkFolderPrefix},
                                            std::pair{backEndFolder(), text::RestoreWorkFolderPrefix}}) {
            PeerProcess stopped(leftWork(where, prefix));
            stopped.kill();
            EXPECT_TRUE(QFileInfo::exists(QDir(stopped.said()).filePath(QStringLiteral("temp.mdb"))))
                << stopped.said().toStdString();
            work << stopped.said();
        }
        return work;
    };
    // Names of the paths that still exist, so an empty list means every one of them is gone.
    const auto present = [](const QStringList& paths) {
        QStringList there;
        for (const QString& path : paths) {
            if (QFileInfo::exists(path))
                there << QFileInfo(path).fileName();
        }
        return there;
    };

    QStringList work = leaveWork();
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    EXPECT_EQ(present(work), QStringList()) << "a backup";

    work = leaveWork();
    ASSERT_EQ(restore(backupArchivePath(backups.path())).status, MaintenanceOutcome::Status::Done);
    // A restore is only expected to sweep the backups folder and the back-end's folder, so work[0]
    // is not checked here.
    EXPECT_EQ(present({work[1], work[2]}), QStringList()) << "a restore";

    work = leaveWork();
    ASSERT_EQ(compactBackEndInPlace(backEnd()).status, MaintenanceOutcome::Status::Done);
    // A compaction is only expected to sweep the back-end's folder.
    EXPECT_EQ(present({work[2]}), QStringList()) << "a compaction";

    // Another program starting on the office sweeps the program folder, the
    // back-end's and the folder of the office's last backup.
    ASSERT_TRUE(g->WriteIniValue(QStringLiteral("Backup"), QStringLiteral("LastBackupFolder"), backups.path()));
    work = leaveWork();
    {
        // A second set of globals on the same folder, scoped so it is destroyed before the final
        // checks.
        Globals second(folder);
        ASSERT_EQ(runStartup(second, [](Globals&) { return false; }), StartupResult::Ready);
        EXPECT_EQ(present(work), QStringList()) << "a start-up";
    }
    EXPECT_EQ(present(others).size(), others.size());
    EXPECT_EQ(othersBytes(), othersBefore);
}

TEST_F(OfficeFilesTest, AWorkFolderInUseStaysAndGoesWithTheProgramThatWorksInIt)
{
    // Another office's backup into the same folder, still running.
    PeerProcess running(leftWork(backups.path(), text::BackupWorkFolderPrefix));
    const QString work = running.said();
    ASSERT_TRUE(QFileInfo(work).isDir()) << work.toStdString();

    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    // The folder is in use, so the sweep removes nothing and returns 0.
    EXPECT_EQ(text::removeLeftoverWorkFolders(backups.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(work).filePath(QStringLiteral("temp.mdb"))));
    // Read while the folder still exists, because the next step removes it.
    const int workMode = modeOf(work);

    // Once the child finishes, it removes its own work folder.
    running.finish();
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_EQ(workMode, 02770) << std::oct << workMode;
}

TEST_F(OfficeFilesTest, TheUsersCopiesBesideTheBackupOutliveEveryBackupAndRestore)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QString archive = backupArchivePath(backups.path());
    // The bytes of the first backup. Every copy must still hold exactly these after each case,
    // even after the archive itself is overwritten or damaged.
    const QByteArray sound = bytesOf(archive);
    QStringList copies;
    for (const char* suffix : {".202501", ".ANTIGO", ".backup", ".2025-1", ".aB3dE9"}) {
        const QString copy = archive + QString::fromLatin1(suffix);
        ASSERT_TRUE(QFile::copy(archive, copy));
        copies << copy;
    }
    // Cuts the archive down to its first third, so restoring from it must fail.
    const auto damage = [&] {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(sound.left(sound.size() / 3));
    };
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<MaintenanceOutcome()> run;
        MaintenanceOutcome::Status expected;
    };
    // The cases run in order and share the archive. damage leaves it broken until the last case
    // replaces it with copies[0]. copies[1] is the ".ANTIGO" copy.
    const std::vector<Case> cases = {
        {"a backup", [] {}, [&] { return backUp(backups.path()); }, MaintenanceOutcome::Status::Done},
        {"a restore of a damaged backup", damage, [&] { return restore(archive); },
         MaintenanceOutcome::Status::Failed},
        {"a restore of an older copy", [] {}, [&] { return restore(copies[1]); }, MaintenanceOutcome::Status::Done},
        {"a restore of a sound backup", [&] {
             QFile::remove(archive);
             QFile::copy(copies[0], archive);
         },
         [&] { return restore(archive); }, MaintenanceOutcome::Status::Done},
    };
    for (const Case& c : cases) {
        c.before();
        const MaintenanceOutcome outcome = c.run();
        EXPECT_EQ(outcome.status, c.expected) << c.what << ": " << outcome.message.toStdString();
        for (const QString& copy : copies)
            EXPECT_TRUE(bytesOf(copy) == sound) << c.what << ": " << QFileInfo(copy).fileName().toStdString();
    }
}

TEST_F(OfficeFilesTest, TheSweepNeverFollowsALink)
{
    // Another user's files, marked as if they were a work folder, so that
    // only the link stands between them and the sweep.
    QTemporaryDir victims;
    const QString victim = victims.filePath(QStringLiteral("alheio"));
    // Rebuilds the victim: temp.mdb, contrato.odt, fotos/temp.mdb, and a mark file holding the
    // bytes of the mark inside markedAs. That makes it look like that work folder.
    const auto makeVictim = [&](const QString& markedAs) {
        QDir(victim).removeRecursively();
        leaveFolder(victims.path(), QStringLiteral("alheio"));
        leaveFile(victim, QStringLiteral("contrato.odt"));
        leaveFolder(victim, QStringLiteral("fotos"));
        QFile mark(QDir(victim).filePath(text::WorkFolderMarkName));
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write(bytesOf(QDir(markedAs).filePath(text::WorkFolderMarkName)));
    };
    const auto link = [](const QString& target, const QString& at) {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
    };
    // The victim's file list, taken once and compared after every case.
    const QStringList victimFiles = [&] {
        makeVictim(QString());
        return filesBelow(victim);
    }();
    struct Case {
        const char* what;
        // Given a work folder a stopped program left, before the sweep.
        std::function<void(const QString& work)> prepare;
        // Between the sweep's listing and its removal.
        std::function<void(const QString& work)> swap;
        bool workGoes;
    };
    const std::vector<Case> cases = {
        {"the folder swapped for a link after the listing", [](const QString&) {},
         [&](const QString& work) {
             QDir(work).removeRecursively();
             link(victim, work);
         },
         false},
        {"a link to a folder inside", [&](const QString& work) { link(victim, QDir(work).filePath("fotos")); },
         [](const QString&) {}, true},
        {"a link to a file inside",
         [&](const QString& work) { link(QDir(victim).filePath("contrato.odt"), QDir(work).filePath("c.odt")); },
         [](const QString&) {}, true},
        {"a folder inside swapped for a link after the listing",
         [&](const QString& work) { leaveFolder(work, QStringLiteral("fotos")); },
         [&](const QString& work) {
             // A real folder inside the work folder becomes a link after the listing. The work
             // folder still goes, but nothing through the link.
             QDir(QDir(work).filePath("fotos")).removeRecursively();
             link(victim, QDir(work).filePath("fotos"));
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh killed program for each case, since a successful case removes the previous work
        // folder.
        PeerProcess stopped(leftWork(folder, text::BackupWorkFolderPrefix));
        stopped.kill();
        const QString work = stopped.said();
        ASSERT_TRUE(QFileInfo(work).isDir()) << c.what;
        makeVictim(work);
        c.prepare(work);
        int steps = 0;
        // The callback runs once for each candidate the sweep lists. The swap only happens when
        // the candidate is this case's work folder.
        const int removed = text::removeLeftoverWorkFolders(folder, [&](const QString& path) {
            ++steps;
            if (path == work)
                c.swap(work);
        });
        // Exactly one candidate is listed, which also shows that earlier cases left nothing the
        // sweep would pick up.
        EXPECT_EQ(steps, 1) << c.what;
        EXPECT_EQ(removed, c.workGoes ? 1 : 0) << c.what;
        // isSymLink covers a link left where the folder was.
        EXPECT_EQ(QFileInfo(work).exists() || QFileInfo(work).isSymLink(), !c.workGoes) << c.what;
        EXPECT_EQ(filesBelow(victim), victimFiles) << c.what;
        EXPECT_EQ(bytesOf(QDir(victim).filePath("contrato.odt")), QByteArray("PK metade")) << c.what;
        // Removes a leftover link, not its target. When the work folder went, there is nothing to
        // remove.
        QFile::remove(work); // the link left in the folder's place
    }
}

TEST_F(OfficeFilesTest, AMaintenanceThatCannotRunSweepsNothing)
{
    // Another workstation in the roster is why both maintenances below refuse with
    // OthersConnected.
    orv::test::PeerProcess other(joinPeer("ESTACAO2", "maria"));
    ASSERT_EQ(other.said(), QStringLiteral("joined"));
    // Names shaped like the program's work folders and partial archives, plus the folder of a real
    // killed backup, added below.
    QStringList work = {leaveFolder(folder, QStringLiteral(".Orvantis-backup-Ab12Cd")),
                              leaveFolder(backEndFolder(), QStringLiteral(".Orvantis-restauracao-Qw12Er")),
                              leaveFile(backups.path(), QStringLiteral("BackupOrvantis.zip.aB3dE9"))};
    PeerProcess stopped(leftWork(backups.path(), text::BackupWorkFolderPrefix));
    stopped.kill();
    work << stopped.said();

    EXPECT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::OthersConnected);
    EXPECT_EQ(compactBackEndInPlace(backEnd()).status, MaintenanceOutcome::Status::OthersConnected);

    // A refused maintenance must leave every one of these in place.
    for (const QString& path : work)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(OfficeFilesTest, WhatTheProgramUnpacksIsTheOfficesWhateverTheUmask)
{
    // A real gazette issue, as its archive brings it.
    const QByteArray issue = bytesOf(test::sharedFixture(QStringLiteral("rpi/P2861.txt")));
    ASSERT_FALSE(issue.isEmpty());
    const QString archive = backups.filePath(QStringLiteral("P2861.zip"));
    {
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        zip_source_t* source = zip_source_buffer(z, issue.constData(), zip_uint64_t(issue.size()), 0);
        ASSERT_GE(zip_file_add(z, "Revista/P2861.txt", source, 0), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
        ::umask(mask);
        // A separate target for each mask, named by the mask's decimal value: 022 gives "txt-18",
        // 077 gives "txt-63", and 0 gives "txt-0".
        const QString txt = QDir(folder).filePath(QStringLiteral("txt-%1").arg(int(mask)));
        zip::UnzipOptions options;
        options.onlyEntry = QStringLiteral("P2861.txt");
        // Only the named entry is unpacked, and the archive's folders are not recreated, so the
        // file lands directly in txt.
        options.HonorDirectories = false;
        ASSERT_EQ(zip::UnzipArchive(archive, txt, options), zip::UnzipOk) << zip::ArchiveLastMessage().toStdString();
        EXPECT_EQ(modeOf(QDir(txt).filePath(QStringLiteral("P2861.txt"))), 0660) << std::oct << mask;
        EXPECT_EQ(modeOf(txt), 02770) << std::oct << mask;
        // Written over a file left readable by all.
        QFile::setPermissions(QDir(txt).filePath(QStringLiteral("P2861.txt")), QFile::ReadOwner | QFile::WriteOwner
                                                                                    | QFile::ReadOther);
        ASSERT_EQ(zip::UnzipArchive(archive, txt, options), zip::UnzipOk);
        EXPECT_EQ(modeOf(QDir(txt).filePath(QStringLiteral("P2861.txt"))), 0660) << std::oct << mask;
    }
    ::umask(022);
}

// What the program's log says, while the object lives.
class LogRecorder {
public:
    // Replaces the message handler and keeps the previous one, which the destructor puts back.
    LogRecorder() { m_previous = qInstallMessageHandler(&LogRecorder::keep); }
    ~LogRecorder() { qInstallMessageHandler(m_previous); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    // A single list shared by every recorder. It outlives the recorder, so a test can read it
    // after the recorder's scope ends, and must clear it before each use.
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        // Each line is the category and the text, which the test filters by folder name and
        // phrase.
        lines() << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
    }
    QtMessageHandler m_previous = nullptr;
};

TEST_F(OfficeFilesTest, AWorkFolderTooDeepIsLeftWholeAndTheLogSaysWhich)
{
    struct Case {
        int depth;
        bool removed;
    };
    // Depth is how many nested folders, n1 to nN, sit below the work folder, with fundo.txt in the
    // deepest. Depth 32 is removed and 33 is left, so the limit lies between them. The cases are
    // out of order so that each one stands on its own.
    for (const Case c : {Case{40, false}, Case{32, true}, Case{33, false}, Case{5, true}}) {
        PeerProcess stopped(leftWork(folder, text::BackupWorkFolderPrefix));
        stopped.kill();
        const QString work = stopped.said();
        ASSERT_TRUE(QFileInfo(work).isDir());
        QString deepest = work;
        for (int level = 1; level <= c.depth; ++level)
            deepest += QStringLiteral("/n%1").arg(level);
        ASSERT_TRUE(QDir().mkpath(deepest));
        QFile file(QDir(deepest).filePath(QStringLiteral("fundo.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // The list is static, so lines from the previous case are cleared first.
        LogRecorder::lines().clear();
        int removed = 0;
        {
            // Scoped so the previous handler is back before any checks run.
            LogRecorder log;
            removed = text::removeLeftoverWorkFolders(folder);
        }
        const QString name = QFileInfo(work).fileName();
        EXPECT_EQ(removed, c.removed ? 1 : 0) << c.depth;
        if (c.removed) {
            EXPECT_FALSE(QFileInfo::exists(work)) << c.depth;
            // Exactly one log line names this folder as removed whole.
            EXPECT_EQ(LogRecorder::lines().filter(name).filter(QStringLiteral("removed whole")).size(), 1)
                << c.depth << LogRecorder::lines().join(u'|').toStdString();
        } else {
            // Whole: every level, the file at the bottom and the mark.
            EXPECT_TRUE(QFileInfo::exists(QDir(deepest).filePath(QStringLiteral("fundo.txt")))) << c.depth;
            EXPECT_TRUE(QFileInfo::exists(QDir(work).filePath(text::WorkFolderMarkName))) << c.depth;
            EXPECT_EQ(LogRecorder::lines().filter(name).filter(QStringLiteral("left whole")).size(), 1)
                << c.depth << LogRecorder::lines().join(u'|').toStdString();
            // No line about this folder contains "removed" at all, which also rules out "removed
            // whole".
            EXPECT_TRUE(LogRecorder::lines().filter(name).filter(QStringLiteral("removed")).isEmpty());
            // Put out of the way by hand, as support would.
            QDir(work).removeRecursively();
        }
    }
}

} // namespace
