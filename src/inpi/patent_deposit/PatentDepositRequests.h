#pragma once

// The saved-request tables of the patent deposit windows and what each
// prints: the FQ001 deposit request, and the PCT national-phase request in
// its FQ003 and 2010 editions (one table, each edition with its own columns).

#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"

#include <vector>

namespace orv::inpi {

RequestTable depositRequestTable();
std::vector<PrintColumn> depositPrintColumns();

RequestTable pctRequestTable();     // the FQ003 edition's columns
RequestTable pct2010RequestTable(); // the 2010 edition's columns
std::vector<PrintColumn> pctPrintColumns();
std::vector<PrintColumn> pct2010PrintColumns();

} // namespace orv::inpi
