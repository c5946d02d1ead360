// A second program that backs an office up and is killed midway, for the
// tests of what start-up sweeps.
//
//   orv_backup_peer <program folder> <back-end> <backup folder>
//     backs the back-end up into the backup folder, remembering the folder
//     in the program folder's settings as the backup window does; once it
//     writes the archive it says "writing" and waits to be killed. Says
//     "ended" should the backup end first.

#include "maintenance/BackupRestore.h"
#include "platform/db/Database.h"
#include "startup/Globals.h"

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::cerr << "usage: orv_backup_peer <program folder> <back-end> <backup folder>" << std::endl;
        return 2;
    }
    orv::Globals g(args.at(1));
    auto backEnd = orv::db::Database::open(args.at(2), QStringLiteral("peer-backup"));
    const orv::BackupFolders folders{[&g](const QString& folder) { g.rememberBackupFolder(folder); },
                                     [&g](const QString& folder) { g.forgetBackupFolder(folder); }};
    const orv::MaintenanceProgress progress{[](const QString& done) {
                                                if (done.startsWith(QStringLiteral("Gravando o arquivo de backup"))) {
                                                    std::cout << "writing" << std::endl;
                                                    std::string line;
                                                    std::getline(std::cin, line);
                                                    std::_Exit(3);
                                                }
                                                return true;
                                            },
                                            {}};
    orv::backUpBackEnd(*backEnd, args.at(1), args.at(3), progress, folders);
    std::cout << "ended" << std::endl;
    return 0;
}
