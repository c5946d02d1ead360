// Another program on a back-end, for tests that need a second process:
//   orv_peer join <back-end> <host> <login>
//     takes its place in the roster and says "joined" (or "maintenance" /
//     "failed"), then stays until its input closes (a clean exit) or it is
//     killed (a program that died).
//   orv_peer write <database> <table> <column>
//     starts rewriting every row of the table with a tiny page cache, so the
//     engine writes the journal and changes the file on disk, says
//     "writing" and waits, never committing: killed, it leaves a hot journal.
//   orv_peer work <folder> <prefix>
//     makes the program's work folder there, with a file in it, says its
//     path and waits: killed, it leaves the folder as a stopped backup does.

#include "platform/db/Database.h"
#include "platform/db/WorkstationRoster.h"
#include "platform/text/OfficeFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <iostream>
#include <string>

namespace {

void waitForInputToClose()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

int join(const QString& backEnd, const QString& host, const QString& login)
{
    const auto start =
        orv::db::WorkstationSession::start(backEnd, {host, login, QDateTime::currentDateTime()});
    using Status = orv::db::WorkstationSession::Status;
    std::cout << (start.status == Status::Joined             ? "joined"
                  : start.status == Status::UnderMaintenance ? "maintenance"
                                                             : "failed")
              << std::endl;
    if (start.status != Status::Joined)
        return 1;
    waitForInputToClose();
    return 0;
}

int write(const QString& path, const QString& table, const QString& column)
{
    auto db = orv::db::Database::open(path, QStringLiteral("peer"));
    db->execute(QStringLiteral("PRAGMA cache_size = 2"));
    db->beginTransaction();
    // Names come from the test itself.
    db->execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\" || 'x'").arg(table, column));
    std::cout << "writing" << std::endl;
    waitForInputToClose();
    return 0;
}

int work(const QString& folder, const QString& prefix)
{
    const orv::text::WorkFolder made(folder, prefix);
    if (!made.isValid())
        return 1;
    QFile half(made.filePath(QStringLiteral("temp.mdb")));
    if (!half.open(QIODevice::WriteOnly) || half.write("metade de uma cópia") < 0)
        return 1;
    half.close();
    std::cout << made.path().toStdString() << std::endl;
    waitForInputToClose();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("join"))
        return join(args.at(2), args.at(3), args.at(4));
    if (args.size() == 5 && args.at(1) == QLatin1String("write"))
        return write(args.at(2), args.at(3), args.at(4));
    if (args.size() == 4 && args.at(1) == QLatin1String("work"))
        return work(args.at(2), args.at(3));
    std::cerr << "usage: orv_peer join <back-end> <host> <login> | write <database> <table> <column> | work <folder> <prefix>" << std::endl;
    return 2;
}
