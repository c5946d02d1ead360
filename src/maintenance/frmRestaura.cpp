/*
 * Runs the restore window. The shared archive-window builder lays it out, and the folder button
 * looks for the backup archive in the picked folder. The restore button hands the box's text, the
 * program's connections and an office-change question to restoreBackEnd, under a busy pointer and
 * a progress box. A cancel ends quietly, a failure shows the shared failure message, and a Done
 * outcome is announced, beeps and closes the window.
 */
#include "maintenance/frmRestaura.h"

#include "maintenance/ArchiveWindow.h"
#include "maintenance/BackupRestore.h"
#include "platform/text/FileNames.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QPushButton>

namespace orv {

frmRestaura::frmRestaura(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmRestaura"), parent), m_globals(globals)
{
    const ArchiveWindowParts parts =
        buildArchiveWindow(this,
                           {QStringLiteral("ORVANTIS - Sistema de Controle de Patentes"),
                            QStringLiteral("Restauração do Banco de Dados"),
                            QStringLiteral("Label2"), QStringLiteral("InicRestore"), QStringLiteral("Restaurar"),
                            QStringLiteral("Restaurar"), 7335, 4950},
                           globals);
    Label1 = parts.heading;
    Escritório = parts.office;
    Label2 = parts.folderLabel;
    txtDestination = parts.txtDestination;
    cmdDestination = parts.cmdDestination;
    InicRestore = parts.action;
    Sair = parts.Sair;

    connect(cmdDestination, &QPushButton::clicked, this, [this] { cmdDestination_Click(); });
    connect(InicRestore, &QAbstractButton::clicked, this, [this] { InicRestore_Click(); });
}

void frmRestaura::cmdDestination_Click()
{
    const QString folder = ui::pickFolder(QStringLiteral("Selecione o Local do Backup"));
    if (folder.isEmpty())
        return;
    // The folder shows first and is replaced by the archive's full path when findFile finds
    // BackupArchiveName there. Otherwise the box is cleared after the message, so a picked folder
    // without the archive never stays in it.
    txtDestination->setText(folder);
    const QString archive = text::findFile(folder, BackupArchiveName);
    if (!archive.isEmpty()) {
        txtDestination->setText(archive);
        return;
    }
    ui::msgBox(QStringLiteral("Arquivo de Backup não encontrado no diretório selecionado !"), ui::Buttons::Ok,
               ui::Icon::Critical);
    txtDestination->clear();
}

void frmRestaura::InicRestore_Click()
{
    if (txtDestination->text().isEmpty()) {
        ui::msgBox(QStringLiteral("É necessário especificar o diretório onde se encontra o Backup !"),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    const QString title = QStringLiteral("Restauração Banco de dados");
    // Called by restoreBackEnd with the office change. The busy pointer is lifted while the
    // question is up and set again after, and the lambda returns true only for Yes.
    const auto confirmOtherOffice = [&title](const OfficeChange& change) {
        ui::busyPointer().setBusy(false);
        const bool yes = ui::msgBox(officeChangeQuestion(change), ui::Buttons::YesNo, ui::Icon::Question, title)
                         == ui::Answer::Yes;
        ui::busyPointer().setBusy(true);
        return yes;
    };
    MaintenanceOutcome outcome;
    {
        // The busy pointer and progress box end with this block, before any answer is shown.
        ui::BusyScope busy;
        const auto box =
            ui::progressService().start(title, std::chrono::milliseconds(MaintenanceBoxDelayMs));
        outcome = restoreBackEnd(*m_globals.BackEndDatabase, txtDestination->text(), programConnections(m_globals),
                                 confirmOtherOffice, boxProgress(*box));
    }
    if (outcome.status == MaintenanceOutcome::Status::Cancelled)
        return;
    if (outcome.status != MaintenanceOutcome::Status::Done) {
        showMaintenanceFailure(outcome,
                               QStringLiteral("Para restaurar o Backup não pode haver nenhum outro Usuário ativo ! "
                                              "Nada foi restaurado."),
                               title);
        return;
    }
    // Said only now that the restored back-end is in place and open.
    ui::msgBox(QStringLiteral("Final de Restauração do Backup"), ui::Buttons::Ok, ui::Icon::None, title);
    ui::beep();
    unload();
}

} // namespace orv
