#include "startup/Globals.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QWidget>

#include <atomic>
#include <initializer_list>

namespace orv {

namespace {

// Connection names must be unique in the process; tests hold several Globals.
QString nextConnectionSuffix()
{
    static std::atomic<int> counter{0};
    const int n = counter++;
    return n == 0 ? QString() : QStringLiteral("#%1").arg(n);
}

// SQLite opens an empty file, or any database, without complaint; the
// first read would then fail at every login. Such a file is refused as a
// damaged one is.
void requireTables(const db::Database& database, std::initializer_list<const char*> tables)
{
    for (const char* table : tables) {
        if (!database.tableExists(QString::fromUtf8(table)))
            throw db::notADatabaseError(database.path(), QStringLiteral("table %1 missing").arg(QString::fromUtf8(table)));
    }
}

bool refuse(const QString& title)
{
    ui::msgBox(QStringLiteral("Acesso não autorizado !"), ui::Buttons::Ok, ui::Icon::Critical, title);
    return false;
}

} // namespace

Globals::Globals(const QString& programFolder)
    : IniFilePath(programFolder + QStringLiteral("/Orvantis.Ini")),
      m_programFolder(programFolder),
      m_connectionSuffix(nextConnectionSuffix())
{
}

Globals::~Globals()
{
    closeDatabases();
}

QString Globals::programFile(const QString& name) const
{
    return m_programFolder + QLatin1Char('/') + name;
}

QString Globals::ReadIniValue(const QString& section, const QString& key) const
{
    return ini::ReadIniValue(IniFilePath, section, key);
}

bool Globals::WriteIniValue(const QString& section, const QString& key, const QString& value) const
{
    return ini::WriteIniValue(IniFilePath, section, key, value);
}

namespace {

const QString BackupSection = QStringLiteral("Backup");
const QString LastBackupFolderKey = QStringLiteral("LastBackupFolder");
// Backups killed midway in more folders than this, none swept since, are
// beyond any office's day.
constexpr int BackupFolderSlots = 16;

QString backupFolderKey(int slot)
{
    return QStringLiteral("WorkFolder%1").arg(slot);
}

} // namespace

QStringList Globals::backupFolders() const
{
    QStringList folders;
    for (int slot = 1; slot <= BackupFolderSlots; ++slot) {
        const QString folder = ReadIniValue(BackupSection, backupFolderKey(slot));
        if (!folder.trimmed().isEmpty() && !folders.contains(folder))
            folders << folder;
    }
    const QString last = ReadIniValue(BackupSection, LastBackupFolderKey);
    if (!last.trimmed().isEmpty() && !folders.contains(last))
        folders << last;
    return folders;
}

bool Globals::rememberBackupFolder(const QString& folder) const
{
    int free = 0;
    for (int slot = 1; slot <= BackupFolderSlots; ++slot) {
        const QString kept = ReadIniValue(BackupSection, backupFolderKey(slot));
        if (kept == folder)
            return true;
        if (free == 0 && kept.trimmed().isEmpty())
            free = slot;
    }
    return WriteIniValue(BackupSection, backupFolderKey(free == 0 ? BackupFolderSlots : free), folder);
}

void Globals::forgetBackupFolder(const QString& folder) const
{
    for (int slot = 1; slot <= BackupFolderSlots; ++slot) {
        if (ReadIniValue(BackupSection, backupFolderKey(slot)) == folder)
            WriteIniValue(BackupSection, backupFolderKey(slot), QString());
    }
    if (ReadIniValue(BackupSection, LastBackupFolderKey) == folder)
        WriteIniValue(BackupSection, LastBackupFolderKey, QString());
}

void Globals::openUserFile()
{
    LoginRecordset.reset();
    UserFileDatabase.reset();
    UserFileDatabase = db::Database::open(programFile(QStringLiteral("arqusu.mdb")),
                                          QStringLiteral("userfile") + m_connectionSuffix);
    prepareUserFile();
}

void Globals::openBackEnd()
{
    BackEndDatabase.reset();
    BackEndDatabase = db::Database::open(BackEndPath, QStringLiteral("backend") + m_connectionSuffix);
    prepareBackEnd();
}

void Globals::prepareUserFile()
{
    requireTables(*UserFileDatabase, {"arqusu"});
    LoginRecordset = std::make_unique<db::Recordset>(*UserFileDatabase, QStringLiteral("arqusu"));
}

void Globals::prepareBackEnd()
{
    requireTables(*BackEndDatabase, {"Controle", "Usuários"});
    // An office's back-end of a lower schema version gains the tables it
    // lacks, here and after a restore brings an older copy.
    db::upgradeSchema(*BackEndDatabase);
}

void Globals::closeConnections()
{
    LoginRecordset.reset();
    if (UserFileDatabase)
        UserFileDatabase->close();
    if (BackEndDatabase)
        BackEndDatabase->close();
}

void Globals::reopenDatabases()
{
    if (!UserFileDatabase || !BackEndDatabase)
        throw db::DbError(QStringLiteral("O banco de dados está fechado."), QStringLiteral("reopen before start-up"));
    closeConnections();
    UserFileDatabase->reopen();
    prepareUserFile();
    BackEndDatabase->reopen();
    prepareBackEnd();
}

void Globals::closeDatabases()
{
    LoginRecordset.reset();
    UserFileDatabase.reset();
    BackEndDatabase.reset();
}

void Globals::EndProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    // Windows first: a grid writes the row being edited as its window hides,
    // through the back-end. They are hidden, not destroyed, as this runs
    // inside their own event handlers; they are unloaded once the event loop
    // has ended. The back-end object stays (closed) until then, so nothing
    // they hold points at freed memory.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    if (BackEndDatabase)
        BackEndDatabase->close();
    if (onProgramEnd)
        onProgramEnd();
    else
        QCoreApplication::exit(0);
}

bool Globals::CheckEditRight(const QString& actionTitle) const
{
    return rights.edit || refuse(actionTitle);
}

bool Globals::CheckMasterRight(const QString& actionTitle) const
{
    return rights.master || refuse(actionTitle);
}

} // namespace orv
