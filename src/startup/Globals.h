#pragma once

// The state that start-up sets and every window shares for the whole run.
// One instance, made by start-up and handed to the windows; tests make
// their own over a temporary program folder.

#include "platform/db/WorkstationRoster.h"
#include "startup/Passwords.h"

#include <QString>

#include <functional>
#include <memory>

namespace orv::db {
class Database;
class Recordset;
} // namespace orv::db

namespace orv {

// The rights of the logged-in user, taken from the login and kept in
// memory: the login record in the workstation's user file is written for
// the record, but never trusted back, as anyone can edit that file.
struct Rights {
    bool master = false;       // f2
    int userPosition = 0;      // f3: row of the user in the users table, from 1
    bool readGazettes = false; // f4
    bool edit = false;         // f5
    bool reports = false;      // f6
};

class Globals {
public:
    explicit Globals(const QString& programFolder);
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    QString programFolder() const { return m_programFolder; }
    // programFolder + "/" + name.
    QString programFile(const QString& name) const;

    QString IniFilePath;
    QString BackEndPath;
    QString FormsDatabasePath;
    QString SystemFolder;
    int LocateDatabaseMode = 0;

    std::unique_ptr<db::Database> BackEndDatabase;
    std::unique_ptr<db::Database> UserFileDatabase;
    std::unique_ptr<db::Recordset> LoginRecordset;
    // This program's place in the roster of workstations on the back-end,
    // held for the whole run so maintenance knows it is connected.
    std::unique_ptr<db::WorkstationSession> Workstation;

    QString OfficeName;
    QString TypeAheadBuffer;
    Rights rights;
    // What new passwords are hashed with.
    PasswordCost passwordCost = PasswordCost::Interactive;

    QString ReadIniValue(const QString& section, const QString& key) const;
    bool WriteIniValue(const QString& section, const QString& key, const QString& value) const;

    // The folders backups started writing into and whose work folders may
    // still be there, kept in the settings ("[Backup] WorkFolder1", …; an
    // older "LastBackupFolder" counts too) from the moment a backup starts
    // writing into one until its work folder there is gone, so that
    // start-up can sweep what a backup killed midway left in each.
    QStringList backupFolders() const;
    bool rememberBackupFolder(const QString& folder) const;
    void forgetBackupFolder(const QString& folder) const;

    // Opens the user file with its login record, and the back-end. DbError
    // on failure, also for a file that opens but is not the program's (an
    // empty file, another program's database), with the damaged file's text.
    void openUserFile();
    void openBackEnd();

    // Maintenance replaces the back-end between these two. The connections
    // close and open again in place: the Database objects stay the same, so
    // every window's pointer to them stays valid, and their generation()
    // changes, so data controls run their queries again. The login
    // recordset is made anew. reopenDatabases raises DbError.
    void closeConnections();
    void reopenDatabases();

    // Destroys the databases (the end of the run, after the windows).
    void closeDatabases();

    // The program's own ways to end (its exit button, the login's, the fourth
    // failed password): hide every window (their grids write or drop the
    // row being edited), close the back-end in place, then `onProgramEnd`
    // (leaves the event loop; tests record it instead). Once.
    void EndProgram();
    std::function<void()> onProgramEnd;

    // The check every change to register data makes first: without the
    // edit right, "Acesso não autorizado !" titled by the action, and false.
    bool CheckEditRight(const QString& actionTitle) const;
    // The same check on the master login (utilities).
    bool CheckMasterRight(const QString& actionTitle) const;

private:
    // What follows every opening of each file, at start-up and after maintenance.
    void prepareUserFile();
    void prepareBackEnd();

    QString m_programFolder;
    QString m_connectionSuffix;
    bool m_ended = false;
};

} // namespace orv
