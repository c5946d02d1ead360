#include "agenda/AgendaForms.h"
#include "gazette/GazetteForms.h"
#include "inpi/copies_declarations/CopiesDeclarationsForms.h"
#include "inpi/design_deposit_petition/DesignDepositPetitionForms.h"
#include "inpi/design_transfer_copies/DesignTransferCopiesForms.h"
#include "inpi/patent_deposit/PatentDepositForms.h"
#include "inpi/patent_petitions/PatentPetitionForms.h"
#include "letters/LetterForms.h"
#include "maintenance/MaintenanceForms.h"
#include "platform/ui/DatabaseBusy.h"
#include "registers/parties/PartyForms.h"
#include "registers/processes/ProcessForms.h"
#include "reports/ReportForms.h"
#include "startup/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvantis"));
    QApplication::setQuitOnLastWindowClosed(false); // the program ends by its own buttons
    orv::installQtTranslations(); // without them Qt's buttons simply stay in English
    orv::ui::installDatabaseBusyPointer();
    return orv::runApplication(QApplication::applicationDirPath(), [](orv::Globals& g) {
        orv::registerPartyForms(g);
        orv::registerProcessForms(g);
        orv::registerGazetteForms(g);
        orv::registerAgendaForms(g);
        orv::registerLetterForms(g);
        orv::registerMaintenanceForms(g);
        orv::registerReportForms(g);
        orv::registerPatentDepositForms(g);
        orv::registerCopiesDeclarationsForms(g);
        orv::registerPatentPetitionForms(g);
        orv::registerDesignDepositPetitionForms(g);
        orv::registerDesignTransferCopiesForms(g);
    });
}
