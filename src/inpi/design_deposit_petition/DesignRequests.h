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

} // namespace orv::inpi
