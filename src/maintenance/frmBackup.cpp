/*
 * Runs the backup window. buildArchiveWindow lays out the heading, office, folder box and buttons,
 * and the constructor keeps those parts in the public members and wires the folder and start
 * buttons. The folder button only fills the destination box. The start button passes that folder,
 * the program folder and the back-end connection from Globals to backUpBackEnd, with the progress
 * box hearing its progress. A cancel ends quietly, a failure goes to showMaintenanceFailure with
 * the text about other users, and only a Done outcome beeps, says so and closes the window.
 */
#include "maintenance/frmBackup.h"

#include "maintenance/ArchiveWindow.h"
#include "maintenance/BackupRestore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QPushButton>

namespace orv {

frmBackup::frmBackup(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmBackup"), parent), m_globals(globals)
{
    const ArchiveWindowParts parts =
        buildArchiveWindow(this,
                           {QStringLiteral("ORVANTIS -Sistema de Controle de Patentes"),
                            QStringLiteral("Backup do Banco de Dados"),
                            QStringLiteral("Label3"), QStringLiteral("InicBackup"), QStringLiteral("Backup"),
                            QStringLiteral("Iniciar Backup"), 6930, 5025},
                           globals);
    Label1 = parts.heading;
    Escritório = parts.office;
    Label3 = parts.folderLabel;
    txtDestination = parts.txtDestination;
    cmdDestination = parts.cmdDestination;
    InicBackup = parts.action;
    Sair = parts.Sair;

    // Both handlers run through lambdas capturing this; the window is the context object, so the
    // connections end with it.
    connect(cmdDestination, &QPushButton::clicked, this, [this] { cmdDestination_Click(); });
    connect(InicBackup, &QAbstractButton::clicked, this, [this] { InicBackup_Click(); });
}

void frmBackup::cmdDestination_Click()
{
    const QString folder = ui::pickFolder(QStringLiteral("Selecione o Local do Backup"));
    // An empty answer from the picker leaves whatever the box already held.
    if (!folder.isEmpty())
        txtDestination->setText(folder);
}

void frmBackup::InicBackup_Click()
{
    // Only emptiness is checked here; whether the folder exists or can be written is left to
    // backUpBackEnd.
    if (txtDestination->text().isEmpty()) {
        ui::msgBox(QStringLiteral("É necessário especificar o diretório de destino do Backup !"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }
    MaintenanceOutcome outcome;
    // Each folder a backup writes into is remembered until its work folder
    // there is gone: what one killed midway leaves is swept at the next
    // start-up.
    const BackupFolders folders{[this](const QString& folder) { m_globals.rememberBackupFolder(folder); },
                                [this](const QString& folder) { m_globals.forgetBackupFolder(folder); }};
    {
        // The busy pointer and the progress box live only in this block, so both are gone before
        // any message below is shown.
        ui::BusyScope busy;
        const auto box = ui::progressService().start(QStringLiteral("Backup do Banco de dados"),
                                                     std::chrono::milliseconds(MaintenanceBoxDelayMs));
        outcome = backUpBackEnd(*m_globals.BackEndDatabase, m_globals.programFolder(), txtDestination->text(),
                                boxProgress(*box), folders);
    }
    // Cancelar: the archive there before is as it was, nothing to say.
    if (outcome.status == MaintenanceOutcome::Status::Cancelled)
        return;
    if (outcome.status != MaintenanceOutcome::Status::Done) {
        showMaintenanceFailure(outcome,
                               QStringLiteral("Para fazer o Backup não pode haver nenhum outro Usuário ativo ! "
                                              "O Backup não foi feito."),
                               QStringLiteral("Backup do Banco de dados"));
        return;
    }
    ui::beep();
    ui::msgBox(QStringLiteral("Final de Backup"), ui::Buttons::Ok, ui::Icon::None,
               QStringLiteral("Backup do Banco de dados"));
    unload();
}

} // namespace orv
