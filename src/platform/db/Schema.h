#pragma once

// The schema of the three database files, kept as SQL scripts in the
// program's resources (src/schema/*.sql). A table is added by appending its
// CREATE statement to the script of its database.

#include <QString>

namespace orv::db {

class Database;

enum class SchemaKind {
    BackEnd,  // "Orvantis_be2000.Mdb"
    UserFile, // "arqusu.mdb"
    Forms     // "FormsPatentes.Mdb"
};

// The script that creates the tables, indexes and views of `kind`.
QString schemaScript(SchemaKind kind);

// Creates the schema of `kind` in an empty database, in one transaction.
// Throws DbError (nothing is left half-created).
void createSchema(Database& db, SchemaKind kind);

// Creates the workstation's TEMP scratch tables on this connection; run by
// Database at every open, so each connection has its own.
void createTempTables(Database& db);

// Runs every statement of a script (SQLite SQL, not translated), in order.
void executeScript(Database& db, const QString& script);

} // namespace orv::db
