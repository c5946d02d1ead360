#pragma once

// The saved-request tables of the design windows and what each prints: the
// design registration request and the design petition.

#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"

#include <vector>

namespace orv::inpi {

RequestTable designRequestTable();
std::vector<PrintColumn> designRequestPrintColumns();
// The priority fields: written only while priorities are claimed.
QStringList designPriorityFields();

RequestTable designPetitionTable();
std::vector<PrintColumn> designPetitionPrintColumns();
// The petition's items 1 to 25: mark and sheet fields.
QString petitionMarkField(int item);
QString petitionCountField(int item);

} // namespace orv::inpi
