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

// The design transfer petition: its attached documents (the screen's index,
// its caption, its mark and count fields) in the order of the screen and of
// the data file, the table's fields and the data file's 64 columns.
struct TransferDocument {
    int index;
    const char* caption;
    const char* markField;
    const char* countField;
};
const std::vector<TransferDocument>& designTransferDocuments();
RequestTable designTransferTable();
std::vector<PrintColumn> designTransferPrintColumns();

} // namespace orv::inpi
