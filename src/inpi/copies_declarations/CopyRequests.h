#pragma once

// The saved requests of the copy and declaration windows: their tables,
// data-file columns and the checks that need the database. No widgets here.

#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"

#include <QString>

#include <vector>

namespace orv::db {
class Database;
}

namespace orv::inpi {

// The two declarations under the genetic-heritage resolution: access
// authorised (with the authorisation's number and origin) or no access.
enum class AccessDeclaration { Authorised, NoAccess };

RequestTable accessDeclarationTable(AccessDeclaration kind);
std::vector<PrintColumn> accessDeclarationPrintColumns(AccessDeclaration kind);

// The patent rows of the photocopy table the design window shares.
RequestTable photocopyTable();
std::vector<PrintColumn> photocopyPrintColumns();

// The one number a photocopy request is kept under: the photocopy
// reference's when that reference is requested, else the media copy's.
QString photocopyKey(bool photocopyRequested, const QString& photocopyNumber, const QString& mediaNumber);

} // namespace orv::inpi
