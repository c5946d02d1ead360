/*
 * Gathers the registration of every window into one call: registerEveryForm passes the same
 * Globals to each subsystem's registrar in a fixed order, from parties and processes through
 * gazette, agenda, letters, maintenance and reports to the INPI petitions. main hands this
 * function to runApplication, so start-up reaches every subsystem through this file alone.
 */
#include "app/EveryForm.h"

#include "agenda/AgendaForms.h"
#include "gazette/GazetteForms.h"
#include "inpi/copies_declarations/CopiesDeclarationsForms.h"
#include "inpi/design_deposit_petition/DesignDepositPetitionForms.h"
#include "inpi/design_transfer_copies/DesignTransferCopiesForms.h"
#include "inpi/patent_deposit/PatentDepositForms.h"
#include "inpi/patent_petitions/PatentPetitionForms.h"
#include "letters/LetterForms.h"
#include "maintenance/MaintenanceForms.h"
#include "registers/parties/PartyForms.h"
#include "registers/processes/ProcessForms.h"
#include "reports/ReportForms.h"

namespace orv {

void registerEveryForm(Globals& g)
{
    registerPartyForms(g);
    registerProcessForms(g);
    registerGazetteForms(g);
    registerAgendaForms(g);
    registerLetterForms(g);
    registerMaintenanceForms(g);
    registerReportForms(g);
    registerPatentDepositForms(g);
    registerCopiesDeclarationsForms(g);
    registerPatentPetitionForms(g);
    registerDesignDepositPetitionForms(g);
    registerDesignTransferCopiesForms(g);
}

} // namespace orv
