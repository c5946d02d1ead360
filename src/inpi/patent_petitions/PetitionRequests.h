#pragma once

// The saved patent petitions: their tables, their print columns, and the
// look-ups their windows make in the registers (nature codes, processes).
// No widgets here.

#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace orv::db {
class Database;
}

namespace orv::inpi {

RequestTable returnOfDeadlineTable();
std::vector<PrintColumn> returnOfDeadlinePrintColumns();

RequestTable transferTable();
std::vector<PrintColumn> transferPrintColumns();

// The general patent petition (FQ002): its own table, one row per process
// number, and the 107 columns of its data file.
RequestTable generalPetitionTable();
std::vector<PrintColumn> generalPetitionPrintColumns();
// The field names of item `n` (1 to 35) of "6. O que se Requer / Apresenta":
// its mark and its count of sheets.
QString generalPetitionMarkField(int n);
QString generalPetitionCountField(int n);

// The holder's fields that fill a petition's party block, each with the
// name of the box it fills; a null country empties the country combo.
struct HolderCopy {
    const char* holderField;
    const char* box;
};
const std::vector<HolderCopy>& holderBlockCopies();

// A process number as the return-of-deadline request keeps it: the nature
// upper-cased, the rest whole, at most 16 characters.
QString storedProcessNumber(const QString& typed);

// The first process number (in the order of the process index) that begins
// with `prefix`, ignoring case; empty when none does. One keyed query.
// `patentsOnly`: only the numbers of patent processes.
QString firstProcessStartingWith(db::Database& backEnd, const QString& prefix, bool patentsOnly = false);

// What a petition takes from a patent process.
struct PatentProcess {
    QDate deposit;
    bool application = false; // Tipo_Patente "PED"
    qlonglong holder = 0;     // 0: no holder
    QString title;
};
// The patent process numbered `number`; nullopt when there is none.
std::optional<PatentProcess> patentProcess(db::Database& backEnd, const QString& number);

} // namespace orv::inpi
