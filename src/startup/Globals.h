#pragma once

// The state that start-up sets and every window shares for the whole run.
// One instance, made by start-up and handed to the windows; tests make
// their own over a temporary program folder.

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

    QString OfficeName;
    QString TypeAheadBuffer;
    Rights rights;
    // What new passwords are hashed with.
    PasswordCost passwordCost = PasswordCost::Interactive;

    QString ReadIniValue(const QString& section, const QString& key) const;
    bool WriteIniValue(const QString& section, const QString& key, const QString& value) const;

    // Opens the user file with its login record, and the back-end
    // (DbError on failure). Also used to reopen them after maintenance.
    void openUserFile();
    void openBackEnd();
    void closeDatabases();

    // The program's own ways to end (its exit button, the login's, the fourth
    // failed password): close the back-end, hide every window, then
    // `onProgramEnd` (leaves the event loop; tests record it instead). Once.
    void EndProgram();
    std::function<void()> onProgramEnd;

    // The check every change to register data makes first: without the
    // edit right, "Acesso não autorizado !" titled by the action, and false.
    bool CheckEditRight(const QString& actionTitle) const;
    // The same check on the master login (utilities).
    bool CheckMasterRight(const QString& actionTitle) const;

private:
    QString m_programFolder;
    QString m_connectionSuffix;
    bool m_ended = false;
};

} // namespace orv
