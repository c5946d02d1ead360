// One member of an office at work, for the tests of an office of several
// users (each run under its own user and groups):
//   orv_office_user <program folder> <backup folder> <client name>
// starts the program on the office as start-up does, logs in as master,
// includes a client, writes a complaint note's data file in txt and backs
// the office up. Says each message box it was shown ("mensagem: …") and
// each step ("início: pronto", "cliente: ok", "falhou: …"); exits 0 when
// every step went through.

#include "letters/LetterDocuments.h"
#include "maintenance/BackupRestore.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/word/MergeDataFile.h"
#include "registers/parties/Parties.h"
#include "startup/Globals.h"
#include "startup/Login.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QDate>

#include <iostream>

namespace {

void say(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

int failed(const QString& why)
{
    say(QStringLiteral("falhou: ") + why);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::cerr << "usage: orv_office_user <program folder> <backup folder> <client name>" << std::endl;
        return 2;
    }
    const QString folder = args.at(1);
    const QString backups = args.at(2);
    orv::ui::ScriptedServices services;
    services.onMessage([](const orv::ui::Message& m) { say(QStringLiteral("mensagem: ") + m.text); });

    orv::Globals g(folder);
    g.passwordCost = orv::PasswordCost::Minimum;
    if (orv::runStartup(g, [](orv::Globals&) { return false; }) != orv::StartupResult::Ready)
        return failed(QStringLiteral("início"));
    say(QStringLiteral("início: pronto"));
    if (orv::attemptLogin(g, QStringLiteral("mestre123")) != orv::LoginOutcome::Master)
        return failed(QStringLiteral("login"));

    orv::parties::PartyData client;
    client.tipoCliente = QStringLiteral("C");
    client.nome = args.at(3);
    client.dataCadastramento = QDate::currentDate();
    try {
        if (orv::parties::includeClient(*g.BackEndDatabase, client, false).outcome != orv::parties::Outcome::Done)
            return failed(QStringLiteral("cliente"));
    } catch (const orv::db::DbError& e) {
        return failed(QStringLiteral("cliente: ") + e.message());
    }
    say(QStringLiteral("cliente: ok"));

    orv::letters::PapeletaValues note;
    note.titular = args.at(3);
    note.assunto = QStringLiteral("Exigência");
    try {
        orv::word::writeMergeDataFile(orv::word::mergeDataFilePath(folder, QStringLiteral("Papeleta.txt")),
                                      orv::word::Separator::Comma,
                                      orv::letters::papeletaHeader(), {orv::letters::papeletaRecord(note)});
    } catch (const orv::word::WordError& e) {
        return failed(QStringLiteral("carta: ") + e.message());
    }
    say(QStringLiteral("carta: ok"));

    // As the backup window does: the folder is remembered, then written to.
    if (!g.rememberBackupFolder(backups))
        return failed(QStringLiteral("backup: a pasta não foi lembrada"));
    const orv::MaintenanceOutcome backup = orv::backUpBackEnd(*g.BackEndDatabase, folder, backups);
    if (backup.status != orv::MaintenanceOutcome::Status::Done)
        return failed(QStringLiteral("backup: ") + backup.message);
    say(QStringLiteral("backup: ok"));
    return 0;
}
