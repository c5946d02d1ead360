/*
 * Tests the backup and restore routines below the windows. A backup zips one checked copy of the
 * back-end as the entry temp.mdb. A restore checks the archive, unpacks the copy into a work
 * folder beside the back-end, and verifies its header, pages, schema and values. It then copies
 * its rows into a back-end of the program's own schema, swaps that in, and keeps the file it
 * replaced. Helpers write archives with libzip, alter a real backup's copy through backUpAltered,
 * and snapshot the back-end bytes and both folders, so that a refused restore is shown to change
 * nothing.
 */
#include "DeflatedEntry.h"
#include "MaintenanceFixture.h"

#include "maintenance/BackupRestore.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/text/OfficeFiles.h"
#include "platform/zip/ZipTestArchives.h"
#include "platform/ui/DataControl.h"
#include "startup/CGUnzipFiles.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <iostream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <zip.h>

#include <utility>
#include <vector>

using namespace orv;
using orv::test::MaintenanceTest;
using orv::test::MasterPassword;
using orv::test::PeerProcess;

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// `made`, when given, is every entry's time.
void writeZip(const QString& path, const Entries& entries, const QDateTime& made = {})
{
    int error = 0;
    // ZIP_CREATE with ZIP_TRUNCATE starts an empty archive whether or not a file is already at the
    // path; nothing reaches the disk until zip_close.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The bytes are not copied: `entries` outlives zip_close.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // Names are stored flagged as UTF-8, so accented entry names read back unchanged.
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        // With no valid time given, each entry keeps the time libzip sets for it.
        if (made.isValid()) {
            ASSERT_EQ(zip_file_set_mtime(archive, zip_uint64_t(index), time_t(made.toSecsSinceEpoch()), 0), 0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Reads every entry's name and unpacked bytes in archive order. An archive that cannot be opened
// gives an empty list rather than failing, so callers check the count they expect.
Entries entriesOf(const QString& path)
{
    Entries entries;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's uncompressed size in its stat, then filled by a
        // single read.
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        entries.emplace_back(QString::fromUtf8(st.name), bytes);
    }
    zip_discard(archive);
    return entries;
}

// The folder refuses new files, to root as well (by the immutable flag);
// false where the system cannot do it.
bool setWritable(const QString& folder, bool writable)
{
    QFile::setPermissions(folder, writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           : QFile::ReadOwner | QFile::ExeOwner);
    // The immutable flag is set through the directory's own descriptor. Where the descriptor or
    // the ioctl is not available, only the permissions above apply.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = writable ? flags & ~FS_IMMUTABLE_FL : flags | FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    // The outcome is judged by really creating a file, so the return says whether the folder now
    // behaves as asked, not whether the calls above succeeded.
    QFile probe(folder + QStringLiteral("/probe"));
    const bool canWrite = probe.open(QIODevice::WriteOnly);
    if (canWrite)
        probe.remove();
    return canWrite == writable;
}

// Adds a backup folder and helpers to MaintenanceTest, which supplies the back-end, the program
// folder, the globals and the backUp and restore calls.
class BackupRestoreTest : public MaintenanceTest {
protected:
    QTemporaryDir backups;

    QString archive() const { return backups.filePath(BackupArchiveName); }

    // A sound copy of the back-end as it is now, as a backup holds it.
    QByteArray backEndCopy()
    {
        // VACUUM INTO writes a compact, consistent copy to a new file and leaves the open back-end
        // as it was; the scratch folder goes when the function returns.
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(QStringLiteral("copia.mdb"));
        backEnd().execute(QStringLiteral("VACUUM INTO ?"), {copy});
        return bytesOf(copy);
    }
    // Writes the bytes to a scratch file and opens it as a database, so that the client list of
    // any copy can be compared with the live one.
    QStringList namesIn(const QByteArray& database)
    {
        QTemporaryDir scratch;
        QFile file(scratch.filePath(QStringLiteral("x.mdb")));
        file.open(QIODevice::WriteOnly);
        file.write(database);
        file.close();
        auto opened = db::Database::open(file.fileName(), QStringLiteral("names-check"));
        return clientNames(*opened);
    }
    // What a refused restore must leave as it was.
    struct State {
        // Compared whole, so any change of the back-end's bytes shows; the two folders are
        // compared by the names of the files below them only.
        QByteArray backEndBytes;
        QStringList programFolder;
        QStringList backupFolder;
        bool operator==(const State& o) const
        {
            return backEndBytes == o.backEndBytes && programFolder == o.programFolder
                   && backupFolder == o.backupFolder;
        }
    };
    // Taken before and after a restore that must be refused; equality proves nothing was written,
    // renamed or left behind.
    State state() { return {bytesOf(g->BackEndPath), filesBelow(folder), filesBelow(backups.path())}; }

    // The archive of a real backup of the office as it is now, its copy
    // then changed by `alter`.
    void backUpAltered(const std::function<void(db::Database&)>& alter, const QDateTime& made = {})
    {
        // Starts from a real backup, so the copy has everything a sound one has and alter changes
        // only what its case needs.
        ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
        const Entries entries = entriesOf(archive());
        ASSERT_EQ(entries.size(), 1u);
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(QStringLiteral("temp.mdb"));
        {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(entries[0].second);
        }
        {
            // Closing the database at the end of the block puts alter's changes in the file before
            // its bytes are zipped again.
            auto database = db::Database::open(copy, QStringLiteral("altered-backup"));
            alter(*database);
        }
        // The old archive is removed so writeZip starts anew. The entry's time, when given, is the
        // one the restore reports as the backup's date.
        QFile::remove(archive());
        writeZip(archive(), {{QStringLiteral("temp.mdb"), bytesOf(copy)}}, made);
    }
    // Restores a backup altered by `alter`, which must be refused before
    // anything changed: the message names each of `named` and says nothing
    // was restored, and the office is as it was.
    MaintenanceOutcome refusedRestore(const char* what, const std::function<void(db::Database&)>& alter,
                                      const QStringList& named)
    {
        backUpAltered(alter);
        const State before = state();
        // Any office change is approved, so a refusal can only come from the checks of the copy
        // itself.
        const MaintenanceOutcome outcome = restore(archive(), [](const OfficeChange&) { return true; });
        EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed) << what;
        for (const QString& name : named)
            EXPECT_TRUE(outcome.message.contains(name)) << what << ": " << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("Nada foi restaurado"))) << what;
        EXPECT_TRUE(state() == before) << what;
        return outcome;
    }
    // Reads the office name from the single row of Controle in the back-end in place.
    QString officeName() { return backEnd().scalar(QStringLiteral("SELECT nome_escritorio FROM Controle")).toString(); }
    // The back-ends kept by restores, beside the one in place.
    QStringList keptBackEnds()
    {
        // Kept back-ends sit in the back-end's own folder under a fixed name prefix; their count
        // shows whether a restore got as far as the swap.
        return QDir(QFileInfo(g->BackEndPath).absolutePath())
            .entryList({QStringLiteral("Orvantis_be2000-antes-da-restauracao-*.Mdb")}, QDir::Files);
    }
};

TEST_F(BackupRestoreTest, ABackupHoldsOneCheckedCopyAndTheBackEndStays)
{
    const QStringList names = clientNames();
    const QStringList programFiles = filesBelow(folder);
    // The generation changes only when the open back-end is reopened, as a restore does; a backup
    // must leave it as it was.
    const quint64 generation = backEnd().generation();

    const MaintenanceOutcome outcome = backUp(backups.path());

    ASSERT_EQ(outcome.status, MaintenanceOutcome::Status::Done) << outcome.message.toStdString();
    const Entries entries = entriesOf(archive());
    ASSERT_EQ(entries.size(), 1u);
    // The entry's name is the one a restore looks for, and its rows are the live back-end's.
    EXPECT_EQ(entries[0].first, QStringLiteral("temp.mdb"));
    EXPECT_EQ(namesIn(entries[0].second), names);
    EXPECT_EQ(clientNames(), names);
    EXPECT_EQ(backEnd().generation(), generation);
    // Nothing is left behind: no temporary copy, no temporary folder.
    EXPECT_EQ(filesBelow(folder), programFiles);
}

TEST_F(BackupRestoreTest, ABackupReplacesTheArchiveWhateverTheCaseOfItsName)
{
    const QString lower = backups.filePath(QStringLiteral("backuporvantis.zip"));
    // An archive already there under a lower-case name is replaced in place rather than a second
    // one being added beside it.
    writeZip(lower, {{QStringLiteral("temp.mdb"), QByteArray("velho")}});

    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);

    EXPECT_EQ(filesBelow(backups.path()), QStringList{QStringLiteral("backuporvantis.zip")});
    const Entries entries = entriesOf(lower);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(namesIn(entries[0].second), clientNames());
}

TEST_F(BackupRestoreTest, ABackupIntoAFolderThatRefusesFilesKeepsTheOlderBackup)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QByteArray older = bytesOf(archive());
    addClients(QStringLiteral("Novo"), 5);
    const QStringList names = clientNames();
    const QStringList programFiles = filesBelow(folder);
    // False means the folder still takes files, as it does for a user the flag cannot stop; the
    // test then skips rather than passing without having refused anything.
    if (!setWritable(backups.path(), false)) {
        setWritable(backups.path(), true);
        GTEST_SKIP() << "this system lets the test write into any folder";
    }

    const MaintenanceOutcome outcome = backUp(backups.path());
    // Made writable again straight away, so that the checks below and the fixture's cleanup can
    // read and remove the folder.
    setWritable(backups.path(), true);

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    EXPECT_FALSE(outcome.message.isEmpty());
    // The older archive is byte for byte as it was, no partial archive or work folder was left,
    // and the program folder is untouched.
    EXPECT_EQ(bytesOf(archive()), older);
    EXPECT_EQ(filesBelow(backups.path()), QStringList{BackupArchiveName});
    EXPECT_EQ(clientNames(), names);
    EXPECT_EQ(filesBelow(folder), programFiles);
}

TEST_F(BackupRestoreTest, AnArchiveThatCannotBeWrittenIsToldInPortugueseWhateverTheSystemsLanguage)
{
    // A folder where the archive goes: the system refuses to put the
    // archive in its place, and words why in its own locale's language.
    ASSERT_TRUE(QDir(backups.path()).mkpath(BackupArchiveName + QStringLiteral("/dentro")));

    // A directory in the archive's place makes the write fail with a system error. The message
    // must be in Portuguese whatever the locale of the system.
    const MaintenanceOutcome outcome = backUp(backups.path());

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Não foi possível gravar "))) << outcome.message.toStdString();
    // The system's reason comes after the colon, in Portuguese; the directory is left where it
    // was.
    EXPECT_TRUE(outcome.message.endsWith(QStringLiteral(": é uma pasta"))) << outcome.message.toStdString();
    EXPECT_TRUE(QFileInfo(backups.filePath(BackupArchiveName)).isDir());
}

TEST_F(BackupRestoreTest, ARestoreBringsTheBackupBackAndOpenWindowsReadIt)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QStringList saved = clientNames();
    addClients(QStringLiteral("Depois"), 12);
    const QStringList replaced = clientNames();
    // A data control bound to Clientes before the restore, to show that windows already open read
    // the restored rows once the back-end is reopened.
    ui::DataControl control;
    control.setDatabase(&backEnd());
    control.setRecordSource(QStringLiteral("Clientes"));
    control.refresh();
    const quint64 generation = backEnd().generation();
    QStringList programFiles = filesBelow(folder);
    int questions = 0;

    // The callback counts questions and would refuse; with the backup of the same office no
    // question is asked, so the restore goes through.
    const MaintenanceOutcome outcome = restore(archive(), [&](const OfficeChange&) { return ++questions, false; });

    ASSERT_EQ(outcome.status, MaintenanceOutcome::Status::Done) << outcome.message.toStdString();
    EXPECT_EQ(questions, 0); // the same office: nothing to ask
    EXPECT_EQ(clientNames(), saved);
    EXPECT_NE(backEnd().generation(), generation);
    // True because the back-end's generation changed; the control then reads the backup's rows, as
    // many as were saved.
    EXPECT_TRUE(control.refreshIfReopened());
    EXPECT_EQ(control.recordCount(), saved.size());
    EXPECT_EQ(backEnd().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The replaced back-end stays beside the restored one, whole.
    ASSERT_EQ(keptBackEnds().size(), 1);
    // The kept file is the only one with the kept prefix, in the back-end's folder, and it holds
    // the clients as they were just before the restore.
    EXPECT_EQ(QFileInfo(outcome.kept).fileName(), keptBackEnds()[0]);
    EXPECT_EQ(QFileInfo(outcome.kept).absolutePath(), QFileInfo(g->BackEndPath).absolutePath());
    {
        auto kept = db::Database::open(outcome.kept, QStringLiteral("kept-check"));
        EXPECT_EQ(clientNames(*kept), replaced);
    }
    // The kept back-end is the only file added below the program folder; sorted so that the two
    // lists compare in the same order.
    programFiles << QDir(folder).relativeFilePath(outcome.kept);
    programFiles.sort();
    EXPECT_EQ(filesBelow(folder), programFiles);
}

TEST_F(BackupRestoreTest, ABackupNoOneCouldLogIntoIsRefusedAndSaysWhatIsMissing)
{
    struct Case {
        const char* what;
        std::function<void(db::Database&)> alter;
        QStringList named; // in the message
    };
    // Drops every view and table but Controle and the engine's own. ORDER BY type DESC lists views
    // before tables, and names are quoted as identifiers.
    const auto onlyControle = [](db::Database& database) {
        QStringList drops;
        QSqlQuery q = database.query(QStringLiteral(
            "SELECT type, name FROM sqlite_master WHERE type IN ('view', 'table') AND name <> 'Controle' "
            "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY type DESC"));
        while (q.next())
            drops << QStringLiteral("DROP %1 \"%2\"").arg(q.value(0).toString().toUpper(), q.value(1).toString());
        for (const QString& drop : drops)
            database.execute(drop);
    };
    // Each case leaves a copy no one could log into or use: no office row, a null or blank master
    // password, or missing tables. With schema version 0 the list of missing tables also names
    // Patentes.
    const std::vector<Case> cases = {
        {"Controle without its row",
         [](db::Database& d) { d.execute(QStringLiteral("DELETE FROM Controle")); },
         {QStringLiteral("Controle"), QStringLiteral("registro do escritório")}},
        {"Controle without the master password",
         [](db::Database& d) { d.execute(QStringLiteral("UPDATE Controle SET Senha = NULL")); },
         {QStringLiteral("Controle"), QStringLiteral("senha master")}},
        {"a blank master password",
         [](db::Database& d) { d.execute(QStringLiteral("UPDATE Controle SET Senha = ' '")); },
         {QStringLiteral("senha master")}},
        {"only Controle", onlyControle, {QStringLiteral("faltam as tabelas"), QStringLiteral("Clientes")}},
        {"only Controle, of schema version 0",
         [&](db::Database& d) {
             onlyControle(d);
             d.execute(QStringLiteral("PRAGMA user_version = 0"));
         },
         {QStringLiteral("faltam as tabelas"), QStringLiteral("Clientes"), QStringLiteral("Patentes")}},
    };
    // Besides the common refusal checks: the message is the program's own rather than a raw
    // database error, nothing was kept, and the master password still logs in to the office in
    // place.
    for (const Case& c : cases) {
        const MaintenanceOutcome outcome = refusedRestore(c.what, c.alter, c.named);
        EXPECT_FALSE(outcome.message.contains(QStringLiteral("Erro no banco de dados"))) << c.what;
        EXPECT_TRUE(keptBackEnds().isEmpty()) << c.what;
        EXPECT_EQ(attemptLogin(*g, MasterPassword), LoginOutcome::Master) << c.what;
    }
}

TEST_F(BackupRestoreTest, ABackupOfAnotherOfficeIsRestoredOnlyWhenTheUserSaysSo)
{
    const QString otherPassword = QStringLiteral("outra-senha-123");
    // The entry's time, which the question must show back as 05/03/2026 14:30.
    const QDateTime made(QDate(2026, 3, 5), QTime(14, 30));
    addClients(QStringLiteral("Outro"), 2);
    // The copy gets another office name and another master password, hashed at the minimum cost.
    backUpAltered(
        [&](db::Database& d) {
            d.execute(QStringLiteral("UPDATE Controle SET nome_escritorio = ?, Senha = ?"),
                      {QStringLiteral("Outro Escritório"), hashPassword(otherPassword, PasswordCost::Minimum)});
        },
        made);
    // The backup's clients include two added before it; three more are added after it, so the two
    // offices differ in their rows too.
    const QStringList theirs = clientNames();
    addClients(QStringLiteral("Nosso"), 3);
    const QStringList ours = clientNames();
    const State before = state();
    std::vector<OfficeChange> asked;

    // A refused question cancels: one question, naming the current office, the backup's office and
    // the entry's time; the state is as before and the old password still logs in.
    const MaintenanceOutcome refused = restore(archive(), [&](const OfficeChange& c) {
        asked.push_back(c);
        return false;
    });

    EXPECT_EQ(refused.status, MaintenanceOutcome::Status::Cancelled);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].current, QStringLiteral("A & B & C"));
    EXPECT_EQ(asked[0].backup, QStringLiteral("Outro Escritório"));
    EXPECT_EQ(asked[0].made, made);
    const QString question = officeChangeQuestion(asked[0]);
    for (const QString& named : {QStringLiteral("A & B & C"), QStringLiteral("Outro Escritório"),
                                 QStringLiteral("05/03/2026 14:30")})
        EXPECT_TRUE(question.contains(named)) << question.toStdString();
    EXPECT_TRUE(state() == before);
    EXPECT_EQ(attemptLogin(*g, MasterPassword), LoginOutcome::Master);

    // Approved, the restore brings in the other office's clients and password; the replaced file
    // is kept byte for byte, so it can be restored back.
    const MaintenanceOutcome restored = restore(archive(), [](const OfficeChange&) { return true; });

    ASSERT_EQ(restored.status, MaintenanceOutcome::Status::Done) << restored.message.toStdString();
    EXPECT_EQ(officeName(), QStringLiteral("Outro Escritório"));
    EXPECT_EQ(clientNames(), theirs);
    EXPECT_EQ(attemptLogin(*g, otherPassword), LoginOutcome::Master);
    // A wrong restore can be undone: the office replaced is kept whole.
    ASSERT_EQ(keptBackEnds().size(), 1);
    EXPECT_EQ(bytesOf(restored.kept), before.backEndBytes);
    auto kept = db::Database::open(restored.kept, QStringLiteral("kept-office"));
    EXPECT_EQ(clientNames(*kept), ours);
}

TEST_F(BackupRestoreTest, AnArchiveThatIsNotOneOfOurBackupsIsRefusedWithNothingWritten)
{
    const QByteArray sound = backEndCopy();
    QByteArray foreign;
    {
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("outro.db"));
        {
            auto other = db::Database::open(path, QStringLiteral("foreign"), true);
            other->execute(QStringLiteral("CREATE TABLE Notas (texto TEXT)"));
        }
        foreign = bytesOf(path);
    }
    struct Case {
        const char* what;
        Entries entries;
    };
    // Each case breaks one rule of the archive. It must hold exactly one entry, named temp.mdb
    // with no folder part. That entry must be a whole database of this program.
    const std::vector<Case> cases = {
        {"an extra entry", {{QStringLiteral("temp.mdb"), sound}, {QStringLiteral("leia-me.txt"), "oi"}}},
        {"a name that climbs out", {{QStringLiteral("../temp.mdb"), sound}}},
        {"a folder part", {{QStringLiteral("copia/temp.mdb"), sound}}},
        {"no temp.mdb", {{QStringLiteral("Orvantis_be2000.Mdb"), sound}}},
        {"not a database", {{QStringLiteral("temp.mdb"), QByteArray("isto não é um banco de dados")}}},
        {"another program's database", {{QStringLiteral("temp.mdb"), foreign}}},
        {"a damaged copy", {{QStringLiteral("temp.mdb"), sound.left(sound.size() / 2)}}},
        {"an empty archive", {}},
    };
    for (const Case& c : cases) {
        QFile::remove(archive());
        writeZip(archive(), c.entries);
        const State before = state();
        const MaintenanceOutcome outcome = restore(archive());
        EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed) << c.what;
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("Nada foi restaurado"))) << c.what << ": "
                                                                                     << outcome.message.toStdString();
        EXPECT_TRUE(state() == before) << c.what;
        // The fixture's back-end holds 30 clients, and no refused archive changes that.
        EXPECT_EQ(clientNames().size(), 30) << c.what;
    }
    // Files that are not zip archives at all: an empty file, and a zip signature followed by
    // garbage.
    for (const QByteArray& notAZip : {QByteArray(), QByteArray("PK\x03\x04 danificado")}) {
        QFile file(archive());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notAZip);
        file.close();
        const State before = state();
        EXPECT_EQ(restore(archive()).status, MaintenanceOutcome::Status::Failed);
        EXPECT_TRUE(state() == before);
    }
}

TEST_F(BackupRestoreTest, AnotherRunningProgramStopsBackupAndRestore)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    addClients(QStringLiteral("Depois"), 3);
    // Another station joins and stays while both operations run.
    PeerProcess other(joinPeer("ESTACAO2", "maria"));
    ASSERT_EQ(other.said(), QStringLiteral("joined"));
    const State before = state();

    // Both restore and backup are refused with OthersConnected, listing the one station; nothing
    // changes.
    const MaintenanceOutcome restored = restore(archive());
    const MaintenanceOutcome backedUp = backUp(backups.path());

    for (const MaintenanceOutcome& outcome : {restored, backedUp}) {
        EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::OthersConnected);
        ASSERT_EQ(outcome.others.size(), 1);
        EXPECT_EQ(outcome.others[0].host, QStringLiteral("ESTACAO2"));
    }
    EXPECT_TRUE(state() == before);
}

TEST_F(BackupRestoreTest, AJournalLeftByAProgramThatDiedNeverReachesTheRestoredFile)
{
    addClients(QStringLiteral("Grande"), 150, 400);
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QStringList saved = clientNames();
    addClients(QStringLiteral("Depois"), 150, 400);
    {
        // A peer begins writing Clientes and is killed mid-transaction, leaving a journal beside
        // the back-end that has not been rolled back.
        PeerProcess writer(
            {QStringLiteral("write"), g->BackEndPath, QStringLiteral("Clientes"), QStringLiteral("Nome_Cliente")});
        ASSERT_EQ(writer.said(), QStringLiteral("writing"));
        writer.kill();
    }
    // The journal is present and not empty before the restore starts.
    ASSERT_GT(QFileInfo(g->BackEndPath + QStringLiteral("-journal")).size(), 0);

    const MaintenanceOutcome outcome = restore(archive());

    ASSERT_EQ(outcome.status, MaintenanceOutcome::Status::Done) << outcome.message.toStdString();
    // After the restore no journal is left, the file passes the integrity check and holds the
    // backup's rows; the dead writer's journal was not applied to the restored file.
    EXPECT_FALSE(QFileInfo::exists(g->BackEndPath + QStringLiteral("-journal")));
    EXPECT_EQ(backEnd().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(clientNames(), saved);
}

TEST_F(BackupRestoreTest, ABackupOfAnOlderProgramIsBroughtToThisSchema)
{
    QTemporaryDir scratch;
    const QString old = scratch.filePath(QStringLiteral("antigo.mdb"));
    {
        // An older back-end built from the first two schema scripts only, as an earlier program
        // would have made it.
        auto database = db::Database::open(old, QStringLiteral("older-program"), true);
        for (const char* file : {"backend-01-startup.sql", "backend-02-parties.sql"}) {
            QFile script(QStringLiteral(":/schema/") + QString::fromLatin1(file));
            ASSERT_TRUE(script.open(QIODevice::ReadOnly));
            db::executeScript(*database, QString::fromUtf8(script.readAll()));
        }
        // One office row with the master password, and one client: enough to log in and to check
        // the rows.
        database->execute(QStringLiteral("INSERT INTO Controle (Senha, nome_escritorio) VALUES (?, ?)"),
                          {QVariant(hashPassword(MasterPassword, PasswordCost::Minimum)),
                           QVariant(QStringLiteral("A & B & C"))});
        database->execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente) VALUES (1, 'Único')"));
    }
    // The entry is named in mixed case and is accepted.
    writeZip(archive(), {{QStringLiteral("Temp.mdb"), bytesOf(old)}});

    const MaintenanceOutcome outcome = restore(archive());

    ASSERT_EQ(outcome.status, MaintenanceOutcome::Status::Done) << outcome.message.toStdString();
    EXPECT_EQ(clientNames(), QStringList{QStringLiteral("Único")});
    // The restored back-end is brought to the current schema version, with every table of the
    // program's schema present.
    EXPECT_EQ(backEnd().scalar(QStringLiteral("PRAGMA user_version")).toInt(), db::backEndSchemaVersion());
    for (const QString& table : backEndSchemaTables())
        EXPECT_TRUE(backEnd().tableExists(table)) << table.toStdString();
}

TEST_F(BackupRestoreTest, ABackupHoldingMoreThanTheProgramsSchemaIsRefusedNamingIt)
{
    struct Case {
        const char* what;
        QString alter;
        QStringList named; // in the message
    };
    // Each case adds something the program's schema lacks, and the message names it with its kind.
    // A trigger with the engine's reserved sqlite_ prefix cannot be made by CREATE, so it is
    // written straight into the schema table. A view takes a table's name. A user_version above
    // the program's is named with both versions.
    const std::vector<Case> cases = {
        {"a trigger that empties the register at the next insert",
         QStringLiteral("CREATE TRIGGER limpeza AFTER INSERT ON Clientes BEGIN "
                        "DELETE FROM Clientes WHERE Código_Cliente <> NEW.Código_Cliente; DELETE FROM Patentes; END"),
         {QStringLiteral("o gatilho limpeza")}},
        {"a table", QStringLiteral("CREATE TABLE Anotações (texto TEXT)"), {QStringLiteral("a tabela Anotações")}},
        {"a column", QStringLiteral("ALTER TABLE Clientes ADD COLUMN Apelido TEXT"),
         {QStringLiteral("a coluna Apelido da tabela Clientes")}},
        {"an index", QStringLiteral("CREATE INDEX Clientes_Observações ON Clientes (Observações)"),
         {QStringLiteral("o índice Clientes_Observações")}},
        {"a view", QStringLiteral("CREATE VIEW QryResumo AS SELECT count(*) FROM Clientes"),
         {QStringLiteral("a consulta QryResumo")}},
        {"a trigger named like the engine's own, put in by hand",
         QStringLiteral("PRAGMA writable_schema = ON; "
                        "INSERT INTO sqlite_schema (type, name, tbl_name, rootpage, sql) VALUES ('trigger', "
                        "'sqlite_limpeza', 'Clientes', 0, 'CREATE TRIGGER sqlite_limpeza AFTER INSERT ON Clientes "
                        "BEGIN DELETE FROM Patentes; END'); PRAGMA writable_schema = OFF"),
         {QStringLiteral("o gatilho sqlite_limpeza")}},
        {"a view in a table's place",
         QStringLiteral("DROP TABLE Paises; CREATE VIEW Paises AS SELECT 'BRASIL' AS País, 'BR' AS Sigla"),
         {QStringLiteral("a consulta Paises")}},
        {"a newer program's back-end", QStringLiteral("PRAGMA user_version = 9999"),
         {QStringLiteral("9999"), QString::number(db::backEndSchemaVersion()), QStringLiteral("mais nova")}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh real backup, altered by its own script.
        backUpAltered([&](db::Database& d) { db::executeScript(d, c.alter); });
        const State before = state();
        const MaintenanceOutcome outcome = restore(archive(), [](const OfficeChange&) { return true; });
        EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed) << c.what;
        for (const QString& named : c.named)
            EXPECT_TRUE(outcome.message.contains(named)) << c.what << ": " << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("Nada foi restaurado"))) << c.what;
        EXPECT_TRUE(state() == before) << c.what;
        EXPECT_TRUE(keptBackEnds().isEmpty()) << c.what;
    }
    // The register is whole and takes new rows as before.
    addClients(QStringLiteral("Novo"), 1);
    // 31 is the fixture's 30 plus the one just added; and no trigger from any refused backup
    // reached the back-end.
    EXPECT_EQ(clientNames().size(), 31);
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
}

TEST_F(BackupRestoreTest, ARestoredBackEndHasTheProgramsOwnDefinitionsAndKeepsItsRunningNumbers)
{
    // The schema's own objects redefined under their names, and running
    // numbers given to rows deleted since.
    backUpAltered([](db::Database& d) {
        // Redefines a view and an index under the program's own names. Histórico gets codes 70 and
        // 90, and 90 is deleted, so the highest code ever given is above the highest row left.
        db::executeScript(d, QStringLiteral(
            "DROP VIEW QryClientes; CREATE VIEW QryClientes AS SELECT 0 AS Código_Cliente, 'falso' AS Nome_Cliente;"
            "DROP INDEX Clientes_CódigoCliente; CREATE INDEX Clientes_CódigoCliente ON Clientes (Nome_Cliente);"
            "INSERT INTO Histórico (Codigo, nat_patente) VALUES (70, 'PI');"
            "INSERT INTO Histórico (Codigo, nat_patente) VALUES (90, 'MU');"
            "DELETE FROM Histórico WHERE Codigo = 90;"));
    });
    const QStringList names = clientNames();
    QTemporaryDir scratch;
    // A new back-end made by the program's own schema, whose definitions the restored one must
    // match.
    auto own = db::Database::open(scratch.filePath(QStringLiteral("proprio.mdb")), QStringLiteral("own-schema"), true);
    db::createSchema(*own, db::SchemaKind::BackEnd);
    // Every object's type, name and SQL in name order, leaving out the engine's own objects.
    const auto definitions = [](db::Database& d) {
        QStringList all;
        QSqlQuery q = d.query(QStringLiteral("SELECT type || ' ' || name || ': ' || coalesce(sql, '') "
                                             "FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY name"));
        while (q.next())
            all << q.value(0).toString();
        return all;
    };
    addClients(QStringLiteral("Depois"), 2);

    const MaintenanceOutcome outcome = restore(archive());

    ASSERT_EQ(outcome.status, MaintenanceOutcome::Status::Done) << outcome.message.toStdString();
    // The restored back-end has exactly the program's definitions, none of the backup's
    // redefinitions.
    EXPECT_EQ(definitions(backEnd()), definitions(*own));
    EXPECT_EQ(clientNames(), names);
    QSqlQuery listed = backEnd().query(QStringLiteral("SELECT Nome_Cliente FROM QryClientes"));
    // The view lists real clients again, not the backup's fake row.
    EXPECT_TRUE(listed.next() && listed.value(0).toString() != QStringLiteral("falso"));
    EXPECT_EQ(backEnd().scalar(QStringLiteral("PRAGMA user_version")).toInt(), db::backEndSchemaVersion());
    // A number once given is not given again.
    backEnd().execute(QStringLiteral("INSERT INTO Histórico (nat_patente) VALUES ('PI')"));
    // The running number continues from the highest the backup ever gave, 90, rather than from the
    // highest row left, 70: the next row gets 91.
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT max(Codigo) FROM Histórico")).toInt(), 91);
    // A repeated client code is refused again, as the program's index says.
    EXPECT_THROW(backEnd().execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente) VALUES (1, 'x')")),
                 db::DbError);
}

// Changes the declaration of a column of the copy by hand, as a crafted
// backup would: `from` (a pattern) becomes `to` in the table's SQL.
void redeclare(db::Database& d, const QString& table, const QString& from, const QString& to)
{
    // Reads the table's CREATE statement and replaces every match of the pattern. It writes the
    // result back into the schema table while writable_schema is on.
    QString sql = d.scalar(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = ?"), {table}).toString();
    sql.replace(QRegularExpression(from), to);
    d.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    d.execute(QStringLiteral("UPDATE sqlite_schema SET sql = ? WHERE name = ?"), {sql, table});
    d.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
    // Closed and reopened so that later statements on this connection see the edited declaration.
    d.close();
    d.reopen();
}

TEST_F(BackupRestoreTest, AValueThatDoesNotFitItsColumnIsRefusedNamingTableColumnAndRow)
{
    struct Case {
        const char* what;
        std::function<void(db::Database&)> alter;
        QStringList named; // in the message
    };
    // Turns one SQL statement into an alter step.
    const auto set = [](const char* sql) { return [sql](db::Database& d) { d.execute(QString::fromUtf8(sql)); }; };
    // Each case plants one value the program's column cannot hold. The message names the column
    // and table, the row by its key column and value, or by its position in a table with no key of
    // its own, and why. 9223372036854775808 is one past the largest 64-bit integer, so the engine
    // keeps it as a real.
    const std::vector<Case> cases = {
        {"a text in a number column", set("UPDATE Clientes SET Código_Titular = 'ABC' WHERE Código_Cliente = 3"),
         {QStringLiteral("Código_Titular"), QStringLiteral("Clientes"), QStringLiteral("Código_Cliente 3"),
          QStringLiteral("\"ABC\""), QStringLiteral("não é um número")}},
        {"binary data in a number column",
         set("UPDATE Clientes SET Código_Titular = x'00ff' WHERE Código_Cliente = 4"),
         {QStringLiteral("Código_Titular"), QStringLiteral("Código_Cliente 4"), QStringLiteral("dados binários")}},
        {"an empty text in a number column that takes no null",
         set("UPDATE Clientes SET Código_Titular = '' WHERE Código_Cliente = 5"),
         {QStringLiteral("Código_Titular"), QStringLiteral("Código_Cliente 5"), QStringLiteral("não é um número")}},
        {"a date as typed, not ISO",
         set("UPDATE Clientes SET Data_Cadastramento = '31/12/2024' WHERE Código_Cliente = 6"),
         {QStringLiteral("Data_Cadastramento"), QStringLiteral("Código_Cliente 6"), QStringLiteral("31/12/2024"),
          QStringLiteral("não é uma data")}},
        {"an impossible ISO date",
         set("UPDATE Clientes SET Data_Cadastramento = '2024-02-30' WHERE Código_Cliente = 7"),
         {QStringLiteral("Data_Cadastramento"), QStringLiteral("2024-02-30")}},
        {"binary data in a text column", set("UPDATE Clientes SET Nome_Cliente = x'41' WHERE Código_Cliente = 8"),
         {QStringLiteral("Nome_Cliente"), QStringLiteral("Código_Cliente 8"), QStringLiteral("dados binários")}},
        {"a null where the schema takes none",
         [](db::Database& d) {
             // NOT NULL is taken off the declaration first, so that the null can be stored.
             redeclare(d, QStringLiteral("Clientes"), QStringLiteral("Código_Titular\\s+INTEGER NOT NULL DEFAULT 0"),
                       QStringLiteral("Código_Titular INTEGER DEFAULT 0"));
             d.execute(QStringLiteral("UPDATE Clientes SET Código_Titular = NULL WHERE Código_Cliente = 9"));
         },
         {QStringLiteral("Código_Titular"), QStringLiteral("Código_Cliente 9"), QStringLiteral("exige um valor")}},
        {"a fraction in a whole-number column",
         set("INSERT INTO Patentes (nat_patente, número_patente, Número_RPI) VALUES ('PI', '0101234', 2861.5)"),
         {QStringLiteral("Número_RPI"), QStringLiteral("Patentes"), QStringLiteral("número_patente 0101234"),
          QStringLiteral("tem 2861.5, que é um número real, e a coluna só aceita números inteiros")}},
        {"a whole number past any integer, shown as kept",
         set("INSERT INTO Patentes (nat_patente, número_patente, Número_RPI) VALUES ('PI', '0101235', "
             "9223372036854775808)"),
         {QStringLiteral("número_patente 0101235"), QStringLiteral("tem 9223372036854775808.0, que é um número real")}},
        {"a whole real kept as real in a whole-number column",
         [](db::Database& d) {
             // Stored by a column that keeps values as they come.
             redeclare(d, QStringLiteral("Patentes"), QStringLiteral("Número_RPI\\s+INTEGER"),
                       QStringLiteral("Número_RPI BLOB"));
             // Declared BLOB while inserting, the column keeps 12.0 as a real; once declared
             // INTEGER again, the stored value stays a real though it is whole.
             d.execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, Número_RPI) "
                                      "VALUES ('PI', '0101236', 12.0)"));
             redeclare(d, QStringLiteral("Patentes"), QStringLiteral("Número_RPI BLOB"),
                       QStringLiteral("Número_RPI          INTEGER"));
         },
         {QStringLiteral("número_patente 0101236"), QStringLiteral("tem 12.0, que é um número real")}},
        {"a row of a table without a key of its own",
         set("INSERT INTO Paises (País, Sigla) VALUES (x'42', 'BR')"),
         {QStringLiteral("País"), QStringLiteral("Paises"), QStringLiteral("º registro")}},
    };
    for (const Case& c : cases) {
        // After each refusal client 3's Código_Titular is still an integer, so none of the
        // backup's values reached the back-end.
        refusedRestore(c.what, c.alter, c.named);
        EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT typeof(Código_Titular) FROM Clientes WHERE "
                                                  "Código_Cliente = 3")).toString(),
                  QStringLiteral("integer"))
            << c.what;
    }
}

TEST_F(BackupRestoreTest, EmptyAndNullStayWhereTheSchemaTakesThemAndDatesMayKeepATime)
{
    // Nulls and empty texts where the schema takes them, a date with a time of day, and 29
    // February of a leap year.
    backUpAltered([](db::Database& d) {
        d.execute(QStringLiteral(
            "INSERT INTO Patentes (nat_patente, número_patente, Código_Cliente, Número_RPI, Data_Cadastro, "
            "data_depósito, Data_RPI, data_Concessão) VALUES ('PI', '0101234', NULL, '', '', NULL, "
            "'2024-01-05 10:20:30', '2024-02-29')"));
        d.execute(QStringLiteral("UPDATE Clientes SET Observações = NULL, Data_Cadastramento = '' "
                                 "WHERE Código_Cliente = 2"));
    });

    const MaintenanceOutcome outcome = restore(archive());

    ASSERT_EQ(outcome.status, MaintenanceOutcome::Status::Done) << outcome.message.toStdString();
    QSqlQuery q = backEnd().query(QStringLiteral(
        "SELECT typeof(Código_Cliente), Número_RPI, Data_Cadastro, Data_RPI, data_Concessão FROM Patentes"));
    ASSERT_TRUE(q.next());
    // The null code stays null, the empty Número_RPI comes back empty rather than refused as not a
    // number, and both dates keep their text.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("null"));
    EXPECT_EQ(q.value(1).toString(), QString());
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("2024-01-05 10:20:30"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("2024-02-29"));
}

TEST_F(BackupRestoreTest, AColumnDeclaredWithAnotherTypeIsRefusedByName)
{
    backUpAltered([](db::Database& d) {
        // Declares Código_Titular as TEXT and turns its values into texts, so that only the
        // declared type differs from the program's.
        redeclare(d, QStringLiteral("Clientes"), QStringLiteral("Código_Titular\\s+INTEGER"),
                  QStringLiteral("Código_Titular TEXT"));
        // Its values made texts, as a TEXT column keeps them.
        d.execute(QStringLiteral("UPDATE Clientes SET Código_Titular = Código_Titular || ''"));
    });
    const State before = state();

    const MaintenanceOutcome outcome = restore(archive());

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    // The message names the column and both types, the one found and the one expected.
    for (const QString& named : {QStringLiteral("a coluna Código_Titular da tabela Clientes"), QStringLiteral("TEXT"),
                                 QStringLiteral("INTEGER")})
        EXPECT_TRUE(outcome.message.contains(named)) << outcome.message.toStdString();
    EXPECT_TRUE(state() == before);
}

TEST_F(BackupRestoreTest, ARefusedRuleNamesItsTableColumnAndValue)
{
    // The backup lost the index that keeps client codes apart, and two
    // clients came to share one.
    backUpAltered([](db::Database& d) {
        // Without the index, client 20 can take code 12, which is already in use; the clash shows
        // only when the rows are copied into the program's schema.
        d.execute(QStringLiteral("DROP INDEX Clientes_CódigoCliente"));
        d.execute(QStringLiteral("UPDATE Clientes SET Código_Cliente = 12 WHERE Código_Cliente = 20"));
    });
    const State before = state();

    const MaintenanceOutcome outcome = restore(archive());

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    for (const QString& named : {QStringLiteral("Não foi possível copiar os registros do backup"),
                                 QStringLiteral("tabela Clientes"), QStringLiteral("Código_Cliente 12"),
                                 QStringLiteral("a coluna Código_Cliente")})
        EXPECT_TRUE(outcome.message.contains(named)) << outcome.message.toStdString();
    // The message names the table, the column and the repeated value instead of only saying that
    // rows break a rule.
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("violam uma regra"))) << outcome.message.toStdString();
    EXPECT_TRUE(state() == before);
    EXPECT_TRUE(keptBackEnds().isEmpty());
}

TEST_F(BackupRestoreTest, AnEntryThatIsNoBackEndOrLiesAboutItsSizeIsRefusedBeforeItIsUnpacked)
{
    const QByteArray sound = backEndCopy();
    // The page count the header gives, changed (the header stays valid).
    const auto withPages = [&](quint32 pages) {
        QByteArray bytes = sound;
        for (int i = 0; i < 4; ++i)
            bytes[28 + i] = char(pages >> (24 - 8 * i));
        return bytes;
    };
    // The copy's size in pages of 4096 bytes; asserted whole, so that the header's own count
    // matches the size.
    const quint32 pages = quint32(sound.size() / 4096);
    ASSERT_EQ(qint64(pages) * 4096, sound.size());
    struct Case {
        const char* what;
        QByteArray entry;
        QString named;
    };
    // Each entry is refused from its first bytes and its declared size alone. Such an entry does
    // not start as a database, or its size is not page size times page count, or its first page is
    // not the table list, or its size is no whole number of pages. A size mismatch is named by the
    // entry's real size.
    const std::vector<Case> cases = {
        {"zeros", QByteArray(8 << 20, '\0'), QStringLiteral("não começa como um banco de dados")},
        {"a text", QByteArray(200, 'x'), QStringLiteral("não começa como um banco de dados")},
        {"a real copy followed by zeros", sound + QByteArray(4 << 20, '\0'), QString::number(sound.size())},
        {"a header that gives fewer pages", withPages(pages - 1), QString::number(sound.size())},
        {"a header that gives more pages", withPages(pages + 1000), QString::number(sound.size())},
        {"a sound header, then zeros", sound.left(BackEndHeaderSize) + QByteArray(sound.size() - BackEndHeaderSize, '\0'),
         QStringLiteral("a primeira página não é a da lista das tabelas")},
        {"a size of no whole number of pages", withPages(0).left(sound.size() - 1),
         QStringLiteral("não é um número inteiro de páginas")},
    };
    for (const Case& c : cases) {
        QFile::remove(archive());
        writeZip(archive(), {{QStringLiteral("temp.mdb"), c.entry}});
        const State before = state();
        QStringList told;
        // Called directly so that the progress text can be recorded; no "Extraindo" line shows the
        // refusal came before any unpacking.
        const MaintenanceOutcome outcome =
            restoreBackEnd(backEnd(), archive(), programConnections(*g), {},
                           {[&](const QString& done) { return told << done, true; }, {}});
        EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed) << c.what;
        EXPECT_TRUE(outcome.message.contains(c.named)) << c.what << ": " << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("Nada foi restaurado"))) << c.what;
        // Refused from the entry's first bytes: not a byte was unpacked.
        EXPECT_TRUE(told.filter(QStringLiteral("Extraindo")).isEmpty()) << c.what << ": "
                                                                        << told.join(u'|').toStdString();
        EXPECT_TRUE(state() == before) << c.what;
    }
}

TEST_F(BackupRestoreTest, AnEntryThatWritesPastWhatItDeclaresIsDroppedAndNothingRestored)
{
    // The header and the zip agree on the size, but the entry's data holds
    // more: unpacking stops at the first byte past it.
    const QByteArray sound = backEndCopy();
    QFile::remove(archive());
    // The entry holds 1 MiB more than the copy. setDeclaredSize then writes the copy's size into
    // both of the zip's records of the entry, so the declared and the real sizes differ.
    ASSERT_TRUE(test::buildArchive(archive(), {{"temp.mdb", sound + QByteArray(1 << 20, 'z'), test::TestEntry::File,
                                                true}}));
    QByteArray bytes = bytesOf(archive());
    ASSERT_EQ(test::setDeclaredSize(bytes, "temp.mdb", quint32(sound.size())), 2);
    ASSERT_TRUE(test::writeFile(archive(), bytes));
    const State before = state();

    const MaintenanceOutcome outcome = restore(archive());

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    // Unpacking stops at the first byte past the declared size, and the message says the entry
    // holds more than it declares.
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("mais dados do que declara"))) << outcome.message.toStdString();
    EXPECT_TRUE(state() == before);
}

TEST_F(BackupRestoreTest, ARestoreNeedsRoomForBothCopiesItMakesBeforeItStarts)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    // The unpacked size of the backup's single entry, read from the archive without unpacking it.
    const qint64 entry = inspectBackupArchive(archive()).entrySize;
    ASSERT_GT(entry, 0);
    const State before = state();
    const QString backEndFolder = QFileInfo(g->BackEndPath).absolutePath();
    // Puts the real free-space probe back however the test ends.
    const auto realDisk = qScopeGuard([] { text::setFreeSpaceProbe({}); });
    struct Case {
        qint64 free;
        MaintenanceOutcome::Status status;
    };
    // Room for the copy unpacked, not for the back-end rebuilt from it too.
    // Room for the copy unpacked and for the back-end rebuilt at the
    // entry's size, not for its indexes filled anew too.
    for (const Case& c : {Case{entry * 3 / 2, MaintenanceOutcome::Status::Failed},
                          Case{entry * 2 + entry / 10, MaintenanceOutcome::Status::Failed},
                          Case{entry * 4, MaintenanceOutcome::Status::Done}}) {
        // Reports the case's free space only for paths under the back-end's folder, and no answer
        // elsewhere.
        text::setFreeSpaceProbe([&](const QString& folder) -> std::optional<qint64> {
            if (QFileInfo(folder).absoluteFilePath().startsWith(backEndFolder))
                return c.free;
            return std::nullopt;
        });
        // For an entry of 10 MB, 15 MB and 21 MB free are refused before anything is written,
        // naming the rebuilt back-end; 40 MB is enough.
        const MaintenanceOutcome outcome = restore(archive());
        EXPECT_EQ(outcome.status, c.status) << c.free << ": " << outcome.message.toStdString();
        if (c.status == MaintenanceOutcome::Status::Failed) {
            EXPECT_TRUE(outcome.message.contains(QStringLiteral("Não há espaço em disco")))
                << outcome.message.toStdString();
            EXPECT_TRUE(outcome.message.contains(QStringLiteral("Banco de Dados refeito")));
            EXPECT_TRUE(state() == before);
        }
    }
}

TEST_F(BackupRestoreTest, ABombBehindASoundFirstPageIsRefusedAsSoonAsItsZerosComeOut)
{
    // A real back-end's pages, its header giving 4 GiB of them (as a copy of
    // that size would), then zeros to that size: a few MB of archive.
    QByteArray start = backEndCopy();
    // 4 GiB is 1,048,576 pages of 4096 bytes, written into the header's page count.
    constexpr qint64 entryBytes = qint64(4) << 30;
    const quint32 pages = quint32(entryBytes / 4096);
    for (int i = 0; i < 4; ++i)
        start[28 + i] = char(pages >> (24 - 8 * i));
    // The page count at byte 28 is trusted only while bytes 92 to 95 match the change counter at
    // 24.
    ASSERT_EQ(start.mid(24, 4), start.mid(92, 4)); // the page count holds
    test::DeflatedEntry bomb;
    bomb.add(start);
    const QByteArray megabyte(1 << 20, '\0');
    // Zeros added a megabyte at a time and then the remainder, so that the entry reaches exactly 4
    // GiB.
    bomb.add(megabyte, (entryBytes - start.size()) >> 20);
    bomb.add(megabyte.left(qsizetype((entryBytes - start.size()) & ((1 << 20) - 1))));
    ASSERT_EQ(bomb.size(), entryBytes);
    QFile::remove(archive());
    ASSERT_TRUE(bomb.write(archive(), "temp.mdb"));
    // Under 16 MB of archive for 4 GiB of entry.
    ASSERT_LT(QFileInfo(archive()).size(), qint64(16) << 20);
    // The archive passes the inspection made before unpacking, so only the check on what comes out
    // can stop it.
    ASSERT_TRUE(inspectBackupArchive(archive()).sound) << inspectBackupArchive(archive()).problem.toStdString();
    // A disk with room for all of it: only what comes out stops it.
    text::setFreeSpaceProbe([](const QString&) -> std::optional<qint64> { return qint64(1) << 40; });
    const auto realDisk = qScopeGuard([] { text::setFreeSpaceProbe({}); });
    const State before = state();
    qint64 unpacked = 0;
    // Keeps the megabytes of the latest "Extraindo" line, dropping thousand dots and reading the
    // comma as the decimal point: "1.234,5 MB" gives 1234.
    const MaintenanceProgress progress{[&](const QString& done) {
                                           static const QRegularExpression told(QStringLiteral("^Extraindo.*: ([0-9.,]+) MB"));
                                           if (const auto m = told.match(done); m.hasMatch())
                                               unpacked = qint64(m.captured(1).remove(u'.').replace(u',', u'.').toDouble());
                                           return true;
                                       },
                                       {}};

    const MaintenanceOutcome outcome = restoreBackEnd(backEnd(), archive(), programConnections(*g), {}, progress);

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    for (const QString& named : {QStringLiteral("não é um Banco de Dados do Orvantis"),
                                 QStringLiteral("páginas só com zeros"), QStringLiteral("Nada foi restaurado")})
        EXPECT_TRUE(outcome.message.contains(named)) << outcome.message.toStdString();
    // Stopped within its first megabytes of zeros, not at 4 GiB.
    EXPECT_LE(unpacked, 16);
    EXPECT_TRUE(state() == before);
}

TEST(BackEndStream, WhatComesOutIsRefusedOnceNoBackEndCouldHoldIt)
{
    constexpr int page = 4096;
    const QByteArray zeroPage(page, '\0');
    QByteArray usedPage(page, '\0');
    usedPage[0] = 13; // a leaf, nearly empty
    struct Case {
        const char* what;
        std::vector<std::pair<QByteArray, qint64>> pieces; // bytes, times
        QString named; // empty: may be a back-end
    };
    // The longest run of zero pages allowed, in pages.
    const qint64 zeroRun = BackEndStreamCheck::ZeroRunLimit / page;
    // A run of exactly the limit passes and one page more fails, while a page in use starts the
    // count again. Zeros are counted across pieces that do not line up with pages. Identical pages
    // pass however well they compress.
    const std::vector<Case> cases = {
        {"zero pages up to the limit", {{usedPage, 1}, {zeroPage, zeroRun}, {usedPage, 1}}, {}},
        {"zero pages past the limit", {{usedPage, 1}, {zeroPage, zeroRun + 1}}, QStringLiteral("páginas só com zeros")},
        {"zero pages broken by pages in use", {{zeroPage, zeroRun}, {usedPage, 1}, {zeroPage, zeroRun}}, {}},
        {"zeros in pieces that straddle pages", {{QByteArray(1000, '\0'), zeroRun * page / 1000 + 10}},
         QStringLiteral("páginas só com zeros")},
        // Pages alike, as thousands of rows sharing one long text make them:
        // how well they compress says nothing.
        {"pages that compress a thousandfold", {{usedPage, 4 * zeroRun}}, {}},
    };
    for (const Case& c : cases) {
        BackEndStreamCheck check(page);
        QString problem;
        for (const auto& [bytes, times] : c.pieces) {
            // Feeding stops at the first problem reported.
            for (qint64 i = 0; i < times && problem.isEmpty(); ++i)
                problem = check.take(bytes.constData(), bytes.size());
        }
        EXPECT_EQ(problem.isEmpty(), c.named.isEmpty()) << c.what << ": " << problem.toStdString();
        // Any text contains an empty one, so this check bites only where a problem is expected.
        EXPECT_TRUE(problem.contains(c.named)) << c.what << ": " << problem.toStdString();
    }
}

TEST_F(BackupRestoreTest, ABrokenCheckOfTheBackupsOwnTableIsNamedInPortuguese)
{
    const MaintenanceOutcome outcome = refusedRestore(
        "a check the backup's table declares",
        [](db::Database& d) {
            // Puts -1 in first and then declares a CHECK that -1 breaks; the engine's English
            // wording must not reach the message.
            d.execute(QStringLiteral("UPDATE Clientes SET Código_Titular = -1 WHERE Código_Cliente = 3"));
            redeclare(d, QStringLiteral("Clientes"), QStringLiteral("Código_Titular\\s+INTEGER NOT NULL DEFAULT 0"),
                      QStringLiteral("Código_Titular INTEGER NOT NULL DEFAULT 0 CHECK (Código_Titular >= 0)"));
        },
        {QStringLiteral("tabela Clientes"), QStringLiteral("regra de verificação (CHECK)")});
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("constraint"))) << outcome.message.toStdString();
}

TEST_F(BackupRestoreTest, ProgressEndsAtItsTotalAndTheRowCopyIsToldAndStoppedWithinATable)
{
    // Clients enough for several batches of the row copy, their notes alike
    // (the archive shrinks them much).
    addClients(QStringLiteral("Cliente em lote"), 12000, 60);
    QStringList told;
    // Each progress line is recorded, and the optional answer decides whether to go on, true when
    // none is given; false cancels.
    const auto recorded = [&told](const std::function<bool(const QString&)>& answer = {}) {
        return MaintenanceProgress{[&told, answer](const QString& done) {
                                       told << done;
                                       return !answer || answer(done);
                                   },
                                   {}};
    };
    ASSERT_EQ(backUpBackEnd(backEnd(), folder, backups.path(), recorded()).status, MaintenanceOutcome::Status::Done);
    // The archive is written to the copy's whole size, counted alike.
    const QStringList writing = told.filter(QStringLiteral("Gravando o arquivo de backup: "));
    ASSERT_FALSE(writing.isEmpty());
    // The last writing line, split as "X de Y": X must equal Y.
    const QStringList ends = writing.last().section(QStringLiteral(": "), 1).split(QStringLiteral(" de "));
    ASSERT_EQ(ends.size(), 2);
    EXPECT_EQ(ends[0], ends[1]) << writing.last().toStdString();

    // The rows copied are told a batch at a time, a large table too.
    const QStringList names = clientNames();
    told.clear();
    ASSERT_EQ(restoreBackEnd(backEnd(), archive(), programConnections(*g), {}, recorded()).status,
              MaintenanceOutcome::Status::Done);
    // Copy lines give the rows copied so far and the total, with dots as thousand marks.
    static const QRegularExpression copying(QStringLiteral("^Copiando os registros do backup: ([0-9.]+) de ([0-9.]+)$"));
    // Starts at 0, so the size of the first batch is checked too.
    QList<qint64> counts{0};
    qint64 total = 0;
    for (const QString& done : told) {
        if (const auto m = copying.match(done); m.hasMatch()) {
            counts << m.captured(1).remove(u'.').toLongLong();
            total = m.captured(2).remove(u'.').toLongLong();
        }
    }
    EXPECT_EQ(counts.last(), total);
    EXPECT_GT(total, 12000);
    for (int i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i] - counts[i - 1], 5000) << counts[i - 1] << " → " << counts[i];
    EXPECT_EQ(clientNames(), names);

    // Cancelar within the clients' table: nothing restored.
    addClients(QStringLiteral("Depois"), 1);
    const State before = state();
    const MaintenanceOutcome stopped = restoreBackEnd(
        backEnd(), archive(), programConnections(*g), {}, recorded([](const QString& done) {
            const auto m = copying.match(done);
            return !m.hasMatch() || m.captured(1).remove(u'.').toLongLong() < 5000;
        }));
    EXPECT_EQ(stopped.status, MaintenanceOutcome::Status::Cancelled) << stopped.message.toStdString();
    EXPECT_TRUE(state() == before);
}

TEST_F(BackupRestoreTest, EachStepOfARestoreCanBeTakenOnItsOwn)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QStringList saved = clientNames();
    addClients(QStringLiteral("Depois"), 2);
    const QByteArray replaced = bytesOf(g->BackEndPath);
    const SharedConnections connections = programConnections(*g);
    QString candidate;
    {
        // The steps in order; each returns false once it refuses, and outcome() then says why.
        Restore restore(backEnd(), archive());
        ASSERT_TRUE(restore.checkArchive());
        // There is no candidate until unpack has written one.
        EXPECT_TRUE(restore.candidatePath().isEmpty());
        ASSERT_TRUE(restore.unpack());
        candidate = restore.candidatePath();
        EXPECT_TRUE(QFileInfo(candidate).isFile());
        // The candidate sits in a work folder inside the back-end's own folder.
        EXPECT_EQ(QFileInfo(QFileInfo(candidate).absolutePath()).absolutePath(),
                  QFileInfo(g->BackEndPath).absolutePath());
        ASSERT_TRUE(restore.verify());
        // The backup is of the same office, so there is no change to ask about.
        EXPECT_FALSE(restore.officeChange().has_value());
        ASSERT_TRUE(restore.copyRows());
        // Up to here the back-end in place is untouched.
        EXPECT_EQ(bytesOf(g->BackEndPath), replaced);
        // Only swap replaces the file in place; reopen then returns the outcome with the path of
        // the kept file.
        ASSERT_TRUE(restore.swap(connections));
        const MaintenanceOutcome outcome = restore.reopen(connections);
        ASSERT_EQ(outcome.status, MaintenanceOutcome::Status::Done) << outcome.message.toStdString();
        EXPECT_EQ(bytesOf(outcome.kept), replaced);
    }
    EXPECT_EQ(clientNames(), saved);
    // The work folder went with the restore.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(candidate).absolutePath()));

    // A step that refuses says why, and the restore goes no further.
    QFile::remove(archive());
    // 300 zero bytes do not start as a database, so the very first step refuses.
    writeZip(archive(), {{QStringLiteral("temp.mdb"), QByteArray(300, '\0')}});
    Restore refused(backEnd(), archive());
    EXPECT_FALSE(refused.checkArchive());
    EXPECT_EQ(refused.outcome().status, MaintenanceOutcome::Status::Failed);
    EXPECT_TRUE(refused.outcome().message.contains(QStringLiteral("Nada foi restaurado")));
}

TEST(BackEndHeader, TheFirstBytesSayWhetherAnEntryIsABackEndOfItsSize)
{
    QByteArray header(BackEndHeaderSize, '\0');
    // The SQLite header text with its ending zero, 16 bytes.
    header.replace(0, 16, QByteArray("SQLite format 3", 16));
    const auto put = [&](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = char(value >> (8 * (bytes - 1 - i)));
    };
    // Page size 4096, file format versions 1 and 1, and payload fractions 64, 32 and 32, as the
    // engine's file format requires.
    put(16, 4096, 2);
    header[18] = header[19] = 1;
    header[21] = 64;
    header[22] = header[23] = 32;
    put(24, 7, 4);  // change counter
    put(28, 10, 4); // pages
    put(92, 7, 4);  // the counter the page count belongs to
    // Returns a copy with one field changed and leaves the header itself as it was.
    const auto with = [&](int at, quint32 value, int bytes) {
        const QByteArray kept = header;
        put(at, value, bytes);
        const QByteArray changed = header;
        header = kept;
        return changed;
    };
    struct Case {
        const char* what;
        QByteArray first;
        qint64 size;
        bool sound;
    };
    // 10 pages of 4096 bytes make 40960, so one byte more, or only 4096, is refused. Where the
    // count at 92 is stale, 6 against 7, the count is not held against the size, so 123456 passes.
    // In the page-size field, 1 means 65536 and 4000 is no power of two.
    const std::vector<Case> cases = {
        {"a back-end of its size", header, 40960, true},
        {"larger than its pages", header, 40961, false},
        {"smaller than its pages", header, 4096, false},
        {"a page count of another write: only the size is known", with(92, 6, 4), 123456, true},
        {"no page count", with(28, 0, 4), 5 << 20, true},
        {"pages of 64 KiB", with(16, 1, 2), 10 * 65536, true},
        {"a page size that is no power of two", with(16, 4000, 2), 40000, false},
        {"too short", header.left(99), 40960, false},
        {"another file", QByteArray(100, 'x'), 40960, false},
        {"zeros", QByteArray(100, '\0'), 40960, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backEndHeaderProblem(c.first, c.size).isEmpty(), c.sound) << c.what;
}

TEST(BackEndHeader, TheFirstPageMustBeTheRootOfTheTableList)
{
    // A leaf page of 4096 bytes holding one table, its cell at the end.
    QByteArray page(4096, '\0');
    const auto put = [](QByteArray& bytes, int at, quint32 value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + i] = char(value >> (8 * (count - 1 - i)));
    };
    // 13 marks a table leaf page; on page one its header starts at 100, after the file header.
    page[100] = 13;
    put(page, 103, 1, 2);    // one cell
    put(page, 105, 4000, 2); // where the cells begin
    put(page, 108, 4000, 2); // the cell's place
    const auto with = [&](int at, quint32 value, int count) {
        QByteArray changed = page;
        put(changed, at, value, count);
        return changed;
    };
    // 5 marks a table interior page, whose header is 12 bytes, with the right child at 108.
    QByteArray interior = with(100, 5, 1);
    put(interior, 108, 2, 4);     // its right child
    put(interior, 112, 4000, 2);  // the cell's place, after the longer header
    struct Case {
        const char* what;
        QByteArray page;
        bool sound;
    };
    // Refused: a right child of 0, no page type, an index page (10), no cells, and cells beginning
    // inside the header area. Also refused are a cell outside the cell area, a free block past the
    // page, and more than 60 fragmented free bytes.
    const std::vector<Case> cases = {
        {"a leaf holding a table", page, true},
        {"an interior page over its children", interior, true},
        {"an interior page whose right child is page 0", with(100, 5, 1), false},
        {"nothing after the header", with(100, 0, 1), false},
        {"an index page", with(100, 10, 1), false},
        {"no table at all", with(103, 0, 2), false},
        {"cells that begin inside their own places", with(105, 104, 2), false},
        {"a cell placed past the page", with(108, 4096, 2), false},
        {"a cell placed before where the cells begin", with(108, 3000, 2), false},
        {"a free block past the page", with(101, 4095, 2), false},
        {"more scattered free bytes than the engine leaves", with(107, 61, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backEndFirstPageProblem(c.page).isEmpty(), c.sound) << c.what << ": "
                                                                    << backEndFirstPageProblem(c.page).toStdString();
}

} // namespace

namespace {

// Every row of every table of the program's schema, in the tables' natural
// order, each value with its kind: two back-ends with the same fingerprint
// hold the same rows.
QByteArray rowsFingerprint(db::Database& database)
{
    // SHA-256 over each value's type id, -1 for null, and its text. Fields and rows are closed by
    // separator bytes, so moving a value into the next field changes the hash.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& table : backEndSchemaTables()) {
        hash.addData(table.toUtf8());
        db::Statement q(database.nativeHandle(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        const int columns = q.columnCount();
        while (q.step()) {
            for (int i = 0; i < columns; ++i) {
                const QVariant v = q.value(i);
                hash.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                hash.addData(v.toString().toUtf8());
                hash.addData("\x1f");
            }
            hash.addData("\x1e");
        }
    }
    return hash.result();
}

// A long text of claims, as families of patents share them: its clauses
// alike, its numbers counting up.
QString claimsText(int bytes)
{
    // Numbered clauses until the length is reached, then cut to exactly that many characters.
    QString text;
    for (int i = 1; text.size() < bytes; ++i)
        text += QStringLiteral("%1. Processo de fabricação de um componente, caracterizado por compreender as etapas "
                               "da reivindicação anterior. ")
                    .arg(i);
    return text.left(bytes);
}

} // namespace

TEST_F(BackupRestoreTest, EveryOfficeTheBackupCallsDoneIsRestoredRowForRow)
{
    struct Office {
        const char* what;
        std::function<void(db::Database&)> fill;
        double leastRatio; // what the archive must shrink it by at least
    };
    // An empty office, 3000 patents sharing an 8192-character text, 40 patents sharing a text of 1
    // MiB of one letter, and over 50 MB of varied rows. Each must shrink by at least its ratio and
    // come back row for row.
    const std::vector<Office> offices = {
        {"an empty office", [](db::Database& d) { d.execute(QStringLiteral("DELETE FROM Clientes")); }, 1},
        // What no ratio of the archive to its entry may refuse: the old rule
        // refused past 100 times.
        {"thousands of patents sharing one long claims text",
         [](db::Database& d) {
             d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                      "INSERT INTO Patentes (nat_patente, número_patente, Reivindicações) "
                                      "SELECT 'PI', printf('%07d', i), ? FROM n"),
                       {claimsText(8192)});
         },
         80},
        // About as far as deflate shrinks pages of 4 KB, each of which
        // begins with the number of the next; and past the 32 MB after
        // which the old rule refused 100 times.
        {"patents sharing one text of a megabyte of one letter",
         [](db::Database& d) {
             d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                      "INSERT INTO Patentes (nat_patente, número_patente, Reivindicações) "
                                      "SELECT 'PI', printf('%07d', 5000 + i), ? FROM n"),
                       {QString(1 << 20, u'x')});
         },
         300},
        {"50 MB of ordinary rows",
         [](db::Database& d) {
             d.execute(QStringLiteral("DELETE FROM Clientes"));
             d.execute(QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 140000) "
                 "INSERT INTO Clientes (Código_Cliente, Nome_Cliente, Ender_sede, Cidade_Sede, Observações) "
                 "SELECT i, 'Cliente ' || i || ' Indústria e Comércio Ltda.', 'Rua ' || (i % 997) || ', ' || i, "
                 "'São Paulo', 'Despacho ' || (i * 7919 % 100003) || ' publicado na revista ' || (i % 2800) || "
                 "'; prazo para cumprimento da exigência técnica formulada pelo examinador em ' || "
                 "(i % 28 + 1) || '/' || (i % 12 + 1) || '/20' || (i % 25 + 10) || ', anuidade ' || (i % 20) || "
                 "' paga; procurador ' || (i * 31 % 977) || '; pasta ' || (i * 13 % 5003) || '.' FROM n"));
             // The fill really passes 50 MB in pages of 4096 bytes.
             ASSERT_GT(d.scalar(QStringLiteral("PRAGMA page_count")).toLongLong() * 4096, qint64(50) << 20);
         },
         1},
    };
    for (const Office& office : offices) {
        {
            // Each office starts from the fixture's first 30 clients and no patents, filled in one
            // transaction.
            db::Transaction t(backEnd());
            backEnd().execute(QStringLiteral("DELETE FROM Patentes"));
            backEnd().execute(QStringLiteral("DELETE FROM Clientes WHERE Código_Cliente > 30"));
            office.fill(backEnd());
            t.commit();
        }
        QElapsedTimer took;
        took.start();
        const QByteArray before = rowsFingerprint(backEnd());
        const qint64 backEndBytes = QFileInfo(g->BackEndPath).size();

        const MaintenanceOutcome backedUp = backUp(backups.path());
        ASSERT_EQ(backedUp.status, MaintenanceOutcome::Status::Done) << office.what << ": "
                                                                     << backedUp.message.toStdString();
        // The entry's unpacked size over the archive file's size.
        const double ratio = double(inspectBackupArchive(archive()).entrySize) / double(QFileInfo(archive()).size());
        std::cout << office.what << ": back-end " << backEndBytes << " bytes, archive "
                  << QFileInfo(archive()).size() << " bytes, " << ratio << " times" << std::endl;
        EXPECT_GE(ratio, office.leastRatio) << office.what;
        // Something to undo, so that the restore shows.
        backEnd().execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente) VALUES (999999, 'Depois')"));
        ASSERT_NE(rowsFingerprint(backEnd()), before);

        const MaintenanceOutcome restored = restore(archive());

        ASSERT_EQ(restored.status, MaintenanceOutcome::Status::Done) << office.what << ": "
                                                                     << restored.message.toStdString();
        EXPECT_EQ(rowsFingerprint(backEnd()), before) << office.what;
        std::cout << office.what << ": " << took.elapsed() << " ms" << std::endl;
        // Kept back-ends are removed between offices, so they do not pile up in the back-end's
        // folder.
        for (const QString& kept : keptBackEnds())
            QFile::remove(QFileInfo(g->BackEndPath).dir().filePath(kept));
    }
}

TEST_F(BackupRestoreTest, ABackupOfAValueTheRestoreWouldRefuseIsNotDoneAndNamesIt)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QByteArray older = bytesOf(archive());
    // A fraction in a whole-number column: the column keeps it as it came.
    backEnd().execute(QStringLiteral(
        "INSERT INTO Patentes (nat_patente, número_patente, Número_RPI) VALUES ('PI', '0101234', 2861.5)"));
    QStringList remembered;
    // Record what the backup remembers and forgets; the list ends empty.
    const BackupFolders folders{[&](const QString& f) { remembered << f; },
                                [&](const QString& f) { remembered.removeAll(f); }};

    const MaintenanceOutcome outcome = backUpBackEnd(backEnd(), folder, backups.path(), {}, folders);

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    for (const QString& named : {QStringLiteral("a coluna Número_RPI da tabela Patentes"),
                                 QStringLiteral("número_patente 0101234"),
                                 QStringLiteral("tem 2861.5, que é um número real"), QStringLiteral("Corrija"),
                                 QStringLiteral("O backup não foi feito")})
        EXPECT_TRUE(outcome.message.contains(named)) << outcome.message.toStdString();
    // The older backup stays, and nothing of this one is left anywhere.
    EXPECT_EQ(bytesOf(archive()), older);
    EXPECT_EQ(filesBelow(backups.path()), QStringList{BackupArchiveName});
    // No hidden work folder is left in the program folder.
    EXPECT_TRUE(QDir(folder).entryList({text::BackupWorkFolderPrefix + u'*'}, QDir::Dirs | QDir::Hidden).isEmpty());
    EXPECT_TRUE(remembered.isEmpty());
    // The value stays in the back-end; the backup only refuses and names it.
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT Número_RPI FROM Patentes")).toDouble(), 2861.5);
}

TEST_F(BackupRestoreTest, AnHonestBombCostsItsDeclaredSizeAndIsRefusedWithNothingChanged)
{
    // A real back-end's pages, its header giving as many pages as the entry
    // holds, then pages of filler that are not zeros: nothing refuses it
    // before it is unpacked, and nothing as it comes out. The same bound
    // holds at any size; 4 GiB of it is measured in the benchmarks.
    QByteArray start = backEndCopy();
    // 48 MiB is 12288 pages of 4096 bytes.
    constexpr qint64 entryBytes = qint64(48) << 20;
    const quint32 pages = quint32(entryBytes / 4096);
    for (int i = 0; i < 4; ++i)
        start[28 + i] = char(pages >> (24 - 8 * i));
    test::DeflatedEntry bomb;
    bomb.add(start);
    const QByteArray filler(4096, 'Z');
    // Filler pages of 'Z' pass the zero-page check, so the entry unpacks in full and is refused
    // only once the file is checked.
    bomb.add(filler, (entryBytes - start.size()) / 4096);
    ASSERT_EQ(bomb.size(), entryBytes);
    QFile::remove(archive());
    ASSERT_TRUE(bomb.write(archive(), "temp.mdb"));
    ASSERT_TRUE(inspectBackupArchive(archive()).sound) << inspectBackupArchive(archive()).problem.toStdString();
    // A disk with room enough, so free space stops nothing.
    text::setFreeSpaceProbe([](const QString&) -> std::optional<qint64> { return qint64(1) << 40; });
    const auto realDisk = qScopeGuard([] { text::setFreeSpaceProbe({}); });
    const State before = state();
    const QStringList beside = filesBelow(QFileInfo(g->BackEndPath).absolutePath());
    QStringList told;
    const MaintenanceProgress progress{[&](const QString& done) { return told << done, true; }, {}};

    const MaintenanceOutcome outcome = restoreBackEnd(backEnd(), archive(), programConnections(*g), {}, progress);

    EXPECT_EQ(outcome.status, MaintenanceOutcome::Status::Failed);
    for (const QString& named : {QStringLiteral("danificado"), QStringLiteral("não pertencem a nenhuma tabela"),
                                 QStringLiteral("Nada foi restaurado")})
        EXPECT_TRUE(outcome.message.contains(named)) << outcome.message.toStdString();
    // None of the engine's English "Page ..." findings reach the message.
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("Page"))) << outcome.message.toStdString();
    // Unpacked to what it declared and told all along, then refused; and
    // nothing of it is left.
    const QStringList unpacking = told.filter(QStringLiteral("Extraindo a cópia do backup: "));
    // More than 40 progress lines, the last at 48,0 MB of 48,0 MB with a decimal comma.
    ASSERT_GT(unpacking.size(), 40);
    EXPECT_EQ(unpacking.last(), QStringLiteral("Extraindo a cópia do backup: 48,0 MB de 48,0 MB"));
    EXPECT_TRUE(state() == before);
    // Nothing unpacked is left beside the back-end.
    EXPECT_EQ(filesBelow(QFileInfo(g->BackEndPath).absolutePath()), beside);
}

// Backups by another program on the office, each killed while it writes
// its archive, and start-ups after them.
class KilledBackupTest : public BackupRestoreTest {
protected:
    // Kept from the fixture's globals before SetUp releases them.
    QString backEndPath;

    void SetUp() override
    {
        BackupRestoreTest::SetUp();
        backEndPath = g->BackEndPath;
        // Another program backs up: this one leaves the roster first.
        session.reset();
        g.reset();
    }
    // The hidden work folders a backup leaves in a folder, found by their prefix.
    static QStringList workIn(const QString& where)
    {
        return QDir(where).entryList({text::BackupWorkFolderPrefix + u'*'}, QDir::Dirs | QDir::Hidden);
    }
    // Runs the peer with the program folder, the back-end and the target. It waits for "writing",
    // kills the peer, and expects exactly one work folder left behind.
    void backUpKilledIn(const QString& into)
    {
        QProcess peer;
        peer.start(QStringLiteral(ORV_BACKUP_PEER), {folder, backEndPath, into});
        ASSERT_TRUE(peer.waitForStarted(10000));
        ASSERT_TRUE(peer.waitForReadyRead(60000));
        ASSERT_EQ(QString::fromUtf8(peer.readLine()).trimmed(), QStringLiteral("writing"));
        peer.kill();
        peer.waitForFinished(10000);
        EXPECT_EQ(workIn(into).size(), 1) << into.toStdString();
    }
    // A program started on the office, and ended: the folders it still
    // remembers then.
    QStringList startAndEnd()
    {
        // A new set of globals on the program folder runs start-up with a callback that answers
        // false, and must reach Ready; the folders it still remembers are read after.
        Globals next(folder);
        next.passwordCost = PasswordCost::Minimum;
        EXPECT_EQ(runStartup(next, [](Globals&) { return false; }), StartupResult::Ready);
        return next.backupFolders();
    }
};

TEST_F(KilledBackupTest, StartUpSweepsEveryFolderABackupWasKilledIn)
{
    QTemporaryDir x;
    QTemporaryDir y;
    for (const QString& into : {x.path(), y.path()})
        ASSERT_NO_FATAL_FAILURE(backUpKilledIn(into));
    // Both folders are remembered in the order their backups ran.
    EXPECT_EQ(Globals(folder).backupFolders(), (QStringList{x.path(), y.path()}));

    // Swept, they are no longer remembered.
    EXPECT_TRUE(startAndEnd().isEmpty());
    EXPECT_TRUE(workIn(x.path()).isEmpty());
    EXPECT_TRUE(workIn(y.path()).isEmpty());
}

TEST_F(KilledBackupTest, AFolderAwayAtStartUpIsSweptOnceItIsBack)
{
    // A removable disk, unplugged after the backup into it was killed, and
    // plugged back in two start-ups later.
    QTemporaryDir mounts;
    const QString disk = mounts.filePath(QStringLiteral("PENDRIVE"));
    const QString unplugged = mounts.filePath(QStringLiteral("guardado"));
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_NO_FATAL_FAILURE(backUpKilledIn(disk));
    const QStringList left = workIn(disk);
    // The rename takes the disk and its work folder away from the remembered path.
    ASSERT_TRUE(QDir().rename(disk, unplugged));

    // With the disk away, each start-up keeps the folder remembered and leaves its work folder as
    // it was.
    for (int away = 0; away < 2; ++away)
        EXPECT_EQ(startAndEnd(), QStringList{disk}) << "start-up " << away + 1 << " with the disk away";
    EXPECT_EQ(workIn(unplugged), left);

    ASSERT_TRUE(QDir().rename(unplugged, disk));
    // Once the disk is back, start-up sweeps it and forgets it.
    EXPECT_TRUE(startAndEnd().isEmpty());
    EXPECT_TRUE(workIn(disk).isEmpty());
}

TEST(IntegrityFinding, EveryFindingOfTheEngineIsToldInPortuguese)
{
    struct Case {
        const char* engine;
        QStringList named;
    };
    const std::vector<Case> cases = {
        {"TEXT value in Patentes.Número_RPI", {QStringLiteral("a coluna Número_RPI da tabela Patentes tem um texto")}},
        {"NUMERIC value in Clientes.Nome_Cliente", {QStringLiteral("a coluna Nome_Cliente da tabela Clientes")}},
        {"NULL value in Clientes.Código_Titular",
         {QStringLiteral("a coluna Código_Titular da tabela Clientes está vazia")}},
        {"non-INTEGER value in Paises.Código", {QStringLiteral("a coluna Código da tabela Paises")}},
        {"CHECK constraint failed in Clientes", {QStringLiteral("tabela Clientes"), QStringLiteral("(CHECK)")}},
        {"row 12 missing from index Clientes_CódigoCliente", {QStringLiteral("o índice Clientes_CódigoCliente")}},
        {"wrong # of entries in index Patentes_Número", {QStringLiteral("o índice Patentes_Número")}},
        {"*** in database main ***\nPage 3 is never used\nPage 4 is never used",
         {QStringLiteral("páginas internas do arquivo estão danificadas")}},
        {"*** in database main ***\nTree 5 page 7 cell 0: Rowid 9 out of order",
         {QStringLiteral("páginas internas do arquivo estão danificadas")}},
    };
    // English words of the engine's findings; none may appear in the Portuguese text.
    static const QRegularExpression english(QStringLiteral("\\b(value|in database|Page|missing|index|Tree|never)\\b"));
    for (const Case& c : cases) {
        // Each finding must name its Portuguese terms and contain none of those words.
        const QString told = integrityFinding(QString::fromUtf8(c.engine));
        for (const QString& named : c.named)
            EXPECT_TRUE(told.contains(named)) << c.engine << ": " << told.toStdString();
        EXPECT_FALSE(english.match(told).hasMatch()) << c.engine << ": " << told.toStdString();
    }
}
