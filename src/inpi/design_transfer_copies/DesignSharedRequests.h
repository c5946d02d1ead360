#pragma once

// The design requests kept in tables the patent windows share (their rows
// have `PatenteDesenho` set): the fields each design window owns and what
// it prints.

#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"

#include <vector>

namespace orv::inpi {

RequestTable designDeadlineTable();
std::vector<PrintColumn> designDeadlinePrintColumns();

RequestTable designPhotocopyTable();
std::vector<PrintColumn> designPhotocopyPrintColumns();

} // namespace orv::inpi
