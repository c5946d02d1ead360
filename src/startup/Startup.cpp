#include "startup/Startup.h"

#include "platform/db/Database.h"
#include "platform/text/FileNames.h"
#include "platform/text/OfficeFiles.h"
#include "platform/ui/MessageService.h"
#include "platform/word/DocumentRuns.h"
#include "startup/Globals.h"
#include "startup/OfficeAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sqlite3.h>

#include <unistd.h>

namespace orv {

namespace {

const QString BackEndName = QStringLiteral("Orvantis_be2000.Mdb");
const QString FormsName = QStringLiteral("FormsPatentes.Mdb");
const QString LocatedFormsName = QStringLiteral("Formularios.Mdb");

bool isBlank(const QString& value)
{
    return value.trimmed().isEmpty();
}

// The folder's file `name` as it is spelled on disk, or folder/name.
QString existingOrPlain(const QString& folder, const QString& name)
{
    const QString found = text::findFile(folder, name);
    return found.isEmpty() ? folder + QLatin1Char('/') + name : found;
}

bool folderHoldsFiles(const QString& folder)
{
    return !QDir(folder).entryList(QDir::Files).isEmpty();
}

// Whether the file, and its folder where the journal is made, can be
// written: a write is begun and rolled back. Rewriting the header's user
// version with its own value makes the engine open the journal. A database
// busy with another station's write is taken as writable.
bool canWrite(db::Database& database)
{
    sqlite3* h = database.nativeHandle();
    int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        int version = 0;
        if (sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK
            && sqlite3_step(read) == SQLITE_ROW)
            version = sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
        rc = sqlite3_exec(h, QByteArray("PRAGMA user_version = " + QByteArray::number(version)).constData(),
                          nullptr, nullptr, nullptr);
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        return false;
    default:
        return true;
    }
}

// Tells the user why start-up ends; false, for the step that failed to return.
bool stop(const QString& text, const QStringList& wholeLines = {})
{
    ui::msgBox(ui::Message{text, {}, ui::Icon::Critical, ui::Buttons::Ok, wholeLines});
    return false;
}

// The settings file of the program folder, found without regard to case.
bool findSettingsFile(Globals& g)
{
    const QString ini = text::findFile(g.programFolder(), QStringLiteral("Orvantis.Ini"));
    if (ini.isEmpty()) {
        ui::msgBox(QStringLiteral("Arquivo 'Orvantis.Ini' está faltando !"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Arquivo não encontrado..."));
        return false;
    }
    g.IniFilePath = ini;
    return true;
}

// The back-end: in the folder the settings name (the program folder when
// they name none), else where the user locates it.
bool findBackEnd(Globals& g, const LocateDatabase& locate)
{
    const QString dbLocation = g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("DatabaseLocation"));
    const QString backEndFolder = isBlank(dbLocation) ? g.programFolder() : dbLocation;
    g.BackEndPath = existingOrPlain(backEndFolder, BackEndName);
    if (QFile::exists(g.BackEndPath))
        return true;
    g.LocateDatabaseMode = 1;
    if (!locate(g))
        return stop(QStringLiteral("O banco de dados '%1' não foi encontrado.\n"
                                   "O programa será encerrado.")
                        .arg(QDir::toNativeSeparators(g.BackEndPath)));
    g.BackEndPath = existingOrPlain(g.BackEndPath, BackEndName);
    return true;
}

// What keeps the office's group from the office's files, told: false, for
// the program to end, when it keeps this user out.
bool tellOfficeAccess(const OfficeAccessReport& report)
{
    if (report.message.isEmpty())
        return true;
    if (report.blocksThisUser)
        return stop(report.message + QStringLiteral("\nO programa será encerrado."), report.commandLines);
    ui::msgBox(ui::Message{report.message, {}, ui::Icon::Exclamation, ui::Buttons::Ok, report.commandLines});
    return true;
}

// The folder of the forms database the settings name.
QString formsFolderOf(const Globals& g)
{
    const QString formsLocation = g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("FormsLocation"));
    return isBlank(formsLocation) ? g.programFolder() + QStringLiteral("/Formularios INPI") : formsLocation;
}

// Before the program writes anything in the office: each file and folder it
// writes there must be writable by every member of the office's group. What
// this user cannot write ends the program, its mend told; what only the
// others could not is told, and the program goes on.
bool checkOfficeFolders(const Globals& g)
{
    const QString backEndFolder = QFileInfo(g.BackEndPath).absolutePath();
    const QString roster = db::rosterFolder(g.BackEndPath);
    const QString forms = formsFolderOf(g);
    const auto withJournals = [](const QString& database) {
        return QStringList{database, database + QStringLiteral("-journal"), database + QStringLiteral("-wal"),
                           database + QStringLiteral("-shm")};
    };
    const QList<OfficePlace> places = {
        {g.programFolder(),
         {g.programFile(QStringLiteral("txt")), g.programFolder() + QStringLiteral("/Formularios INPI")},
         QStringList{g.IniFilePath} + withJournals(existingOrPlain(g.programFolder(), QStringLiteral("arqusu.mdb")))},
        {backEndFolder, {roster}, withJournals(g.BackEndPath) << roster + QStringLiteral("/gate")},
        {forms, {}, withJournals(existingOrPlain(forms, FormsName))},
    };
    return tellOfficeAccess(checkOfficeAccess(places));
}

// A program folder this user cannot enter: what keeps him out is told, not
// a settings file that seems missing.
bool checkProgramFolderEntry(const Globals& g)
{
    if (::access(QFile::encodeName(g.programFolder()).constData(), R_OK | X_OK) == 0)
        return true;
    const OfficeAccessReport report = checkOfficeAccess({{g.programFolder(), {}, {}}});
    return !report.blocksThisUser || tellOfficeAccess(report);
}

// Whether `folder` was seen, and held no work folder of a backup. A folder
// that cannot be seen now (a removable disk unplugged, a network share
// away, a folder this user cannot read) may still hold one: it is swept
// once it is back.
bool seenWithoutBackupWork(const QString& folder)
{
    const QFileInfo seen(folder);
    return seen.isDir() && seen.isReadable() && seen.isExecutable()
           && QDir(folder)
                  .entryList({text::BackupWorkFolderPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::CaseSensitive)
                  .isEmpty();
}

// Maintenance may be replacing the back-end; otherwise this program joins
// the roster that tells maintenance who is connected.
bool joinRoster(Globals& g)
{
    auto joined = db::WorkstationSession::start(g.BackEndPath);
    if (joined.status != db::WorkstationSession::Status::Joined)
        return stop(joined.message + QStringLiteral("\nO programa será encerrado."));
    g.Workstation = std::move(joined.session);
    // No maintenance runs while a program is in the roster: the work folders
    // of backups and restores found now are those of programs that stopped
    // (one of another office's backup into the same folder is locked, and
    // stays).
    text::removeLeftoverWorkFolders(g.programFolder());
    text::removeLeftoverWorkFolders(QFileInfo(g.BackEndPath).absolutePath());
    // Every folder a backup started writing into, until its work folder is
    // gone: one of a backup that another office runs there stays, locked.
    for (const QString& backups : g.backupFolders()) {
        text::removeLeftoverWorkFolders(backups);
        if (seenWithoutBackupWork(backups))
            g.forgetBackupFolder(backups);
    }
    // The copies of the rows of documents no LibreOffice of this user can
    // read any more (each desktop session's LibreOffice that held them has
    // ended).
    word::removeUnreadDocumentRuns();
    return true;
}

// Forms database: only its path is needed now; the windows that print
// through it open it themselves.
void findFormsDatabase(Globals& g, const LocateDatabase& locate)
{
    g.FormsDatabasePath = existingOrPlain(formsFolderOf(g), FormsName);
    // A cancelled choice leaves the path naming the missing file; the windows
    // that print through it say so when they need it.
    const auto locateForms = [&](int mode) {
        g.LocateDatabaseMode = mode;
        const QString before = g.FormsDatabasePath;
        g.FormsDatabasePath = locate(g) ? existingOrPlain(g.FormsDatabasePath, LocatedFormsName) : before;
    };
    if (!QFile::exists(g.FormsDatabasePath))
        locateForms(2);

    // The system folder: a folder named in the settings that holds no file
    // is taken as a sign the installation moved, and the forms database is
    // asked for. Unset, there is nothing to test on this system.
    const QString systemDir = g.ReadIniValue(QStringLiteral("System"), QStringLiteral("Dir"));
    g.SystemFolder = systemDir;
    if (!isBlank(systemDir) && !folderHoldsFiles(systemDir))
        locateForms(3);
}

// The user file and the back-end, opened and found writable.
bool openDatabases(Globals& g)
{
    try {
        g.openUserFile();
    } catch (const db::DbError& e) {
        return stop(QStringLiteral("Não foi possível abrir o arquivo do usuário '%1'.\n%2\n"
                                   "O programa será encerrado.")
                        .arg(QDir::toNativeSeparators(g.programFile(QStringLiteral("arqusu.mdb"))),
                             e.message()));
    }
    try {
        g.openBackEnd();
    } catch (const db::DbError& e) {
        g.closeDatabases();
        return stop(QStringLiteral("Não foi possível abrir o banco de dados '%1'.\n%2\n"
                                   "O programa será encerrado.")
                        .arg(QDir::toNativeSeparators(g.BackEndPath), e.message()));
    }
    // Every login writes the user file and every change the back-end: a
    // file that cannot be written is named now, not at each failed save.
    for (db::Database* database : {g.UserFileDatabase.get(), g.BackEndDatabase.get()}) {
        if (!canWrite(*database)) {
            const QString path = database->path();
            g.closeDatabases();
            return stop(QStringLiteral("Não é possível gravar no arquivo '%1': o arquivo ou a sua pasta "
                                       "não permite gravação.\nO programa será encerrado.")
                            .arg(QDir::toNativeSeparators(path)));
        }
    }
    return true;
}

} // namespace

QByteArray dataLinkFileBytes(const QString& programFolder)
{
    const QString text = QStringLiteral("[oledb]\r\n"
                                        "; Everything after this line is an OLE DB initstring\r\n"
                                        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
        + programFolder + QStringLiteral("/arqusu.mdb;Persist Security Info=False\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

bool writeDataLinkFileIfMissing(const QString& programFolder)
{
    if (text::fileExists(programFolder, QStringLiteral("Orvantis.udl")))
        return true;
    QSaveFile file(programFolder + QStringLiteral("/Orvantis.udl"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = dataLinkFileBytes(programFolder);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit() && text::setOfficeFileMode(file.fileName());
}

StartupResult runStartup(Globals& g, const LocateDatabase& locate)
{
    // The data-link file only serves outside tools; failing to write it
    // does not stop the program.
    writeDataLinkFileIfMissing(g.programFolder());
    if (!checkProgramFolderEntry(g) || !findSettingsFile(g) || !findBackEnd(g, locate) || !checkOfficeFolders(g)
        || !joinRoster(g))
        return StartupResult::End;
    findFormsDatabase(g, locate);
    return openDatabases(g) ? StartupResult::Ready : StartupResult::End;
}

} // namespace orv
