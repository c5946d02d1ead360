#pragma once

// The schema of the three database files, kept as SQL scripts in the
// program's resources (src/schema/*.sql).
//
// The back-end's schema is one file per subsystem (backend-NN-name.sql),
// applied in order; PRAGMA user_version holds how many of them a back-end
// has. A back-end made before the schema had versions (user_version 0 with
// the office tables in place) holds the first two. A file that offices hold
// is never edited: a later change is a new file at the end of the list.

#include <QString>
#include <QStringList>

namespace orv::db {

class Database;

enum class SchemaKind {
    BackEnd,  // "Orvantis_be2000.Mdb"
    UserFile, // "arqusu.mdb"
    Forms     // "FormsPatentes.Mdb"
};

// The script that creates the tables, indexes and views of `kind` (for the
// back-end, its files one after the other).
QString schemaScript(SchemaKind kind);

// The back-end's schema files, in the order they are applied; the schema
// version of a back-end is how many of them it holds.
QStringList backEndSchemaFiles();
int backEndSchemaVersion();

// Creates the schema of `kind` in an empty database, in one transaction (a
// back-end also gets its schema version). Throws DbError (nothing is left
// half-created).
void createSchema(Database& db, SchemaKind kind);

// Brings an office's back-end to this program's schema: applies the files it
// does not hold yet, in one transaction, and records the new version. A
// back-end that is up to date is left alone (also one that a newer program
// upgraded). Throws DbError, having changed nothing: when the file is not an
// office's back-end, when the engine fails, or when a new unique index
// cannot be made because rows repeat its values; that message names each
// table and the repeated values, so the office can mend them first.
void upgradeSchema(Database& db);

// Brings an office's forms database to this program's schema, in one
// transaction and keeping its rows: a table whose text columns are declared
// with the program's own collation, which LibreOffice cannot read back sorted
// or filtered, is made again without it. A file that is up to date is left alone. Throws DbError, having
// changed nothing.
void upgradeFormsSchema(Database& db);

// Creates the workstation's TEMP scratch tables on this connection; run by
// Database at every open, so each connection has its own.
void createTempTables(Database& db);

// The TEMP scratch tables of the process registers' child grids
// (PrioridadesTemp, ClassificTemp, PchaveTemp) on this connection, made when
// missing; the registers call it before they use them.
void createProcessScratchTables(Database& db);

// Runs every statement of a script (SQLite SQL, not translated), in order.
void executeScript(Database& db, const QString& script);

} // namespace orv::db
