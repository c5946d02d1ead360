/*
 * Runs the menu's compaction. CompactBackEnd asks first, then compacts the global back-end
 * connection with a progress box. It says nothing after Cancelled, reports success after Done, and
 * otherwise shows the roster report through ShowConnectedUsers.
 */
#include "maintenance/CompactionDialog.h"

#include "maintenance/ArchiveWindow.h"
#include "maintenance/Compaction.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

namespace orv {

void ShowConnectedUsers(const MaintenanceOutcome& outcome)
{
    // Used for Failed as well as OthersConnected: the list may be empty, and the outcome's
    // message, when there is one, is the closing reason.
    const QString intro =
        QStringLiteral("Houve um êrro na compactação dos Arquivos e os mesmos não foram compactados !");
    ui::msgBox(connectedUsersReport(intro, outcome.others, outcome.message), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("Compactação de Arquivos"));
}

void CompactBackEnd(Globals& g)
{
    const QString question = QStringLiteral("Para compactar o Banco de Dados, não pode haver \n\r"
                                            "nenhum outro Usuário ativo ! Pode continuar ? ");
    if (ui::msgBox(question, ui::Buttons::OkCancel, ui::Icon::None, QStringLiteral("Compactação de arquivos"))
        != ui::Answer::Ok)
        return;
    MaintenanceOutcome outcome;
    {
        // The busy scope and the box end with this block, before any message box appears.
        ui::BusyScope busy;
        const auto box = ui::progressService().start(QStringLiteral("Compactação de Banco de Dados"),
                                                     std::chrono::milliseconds(MaintenanceBoxDelayMs));
        // boxProgress turns the box into the reports and the stop that the compaction listens to.
        outcome = compactBackEndInPlace(*g.BackEndDatabase, boxProgress(*box));
    }
    // Cancelar: the back-end is as it was, nothing to say.
    if (outcome.status == MaintenanceOutcome::Status::Cancelled)
        return;
    if (outcome.status == MaintenanceOutcome::Status::Done)
        ui::msgBox(QStringLiteral("Arquivos Compactados!"), ui::Buttons::Ok, ui::Icon::None,
                   QStringLiteral("Compactação de Banco de Dados"));
    else
        ShowConnectedUsers(outcome);
}

} // namespace orv
