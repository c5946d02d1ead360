#pragma once

// The party table `Clientes`: clients and holders in one row per party, with
// two code series (client codes from 1, holder codes from 5001 for parties
// made by the holders register) and the rules that give and take the roles.
// Everything here works on the back-end directly, without widgets; each
// operation that reads a code and writes with it runs in one transaction, so
// a code read is still free when it is stored. A save or delete writes over
// the row as the window read it, and only while it still is so: a row that
// another workstation changed or deleted meanwhile is left as it is.

#include "platform/db/RowImage.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace orv::db {
class Database;
}

namespace orv::parties {

// The first holder code of the holders register's own series.
inline constexpr int FirstHolderCode = 5001;

// The text fields every register writes from its boxes, in the writers'
// order (after the type, role, name and registration date). An empty box is
// written as an empty text; a null field loads as an empty text.
const QStringList& partyTextFields();

// What a window hands to the writers: its boxes, by field name.
struct PartyData {
    QString tipoCliente;              // "A" or "C" (clients register)
    QString nome;                     // as typed; stored in upper case
    QDate dataCadastramento;          // must be valid: callers check it first
    std::map<QString, QString> texts; // partyTextFields(); a missing one is ""
    QString text(const QString& field) const;
};

// A party's row as the windows show it.
struct PartyRow {
    int códigoCliente = 0;
    int códigoTitular = 0;
    QString tipoCliente; // as stored ("" for null)
    QString isTit;       // as stored ("" for null)
    PartyData data;      // dataCadastramento invalid when null
    db::RowImage image;  // the whole row as read: what a save or delete writes over
};

// The row with that client (holder) code; nothing when no row carries it, so
// a stale selection never shows another party.
std::optional<PartyRow> findClient(db::Database& db, int códigoCliente);
std::optional<PartyRow> findHolder(db::Database& db, int códigoTitular);

// The codes a new role gets.
int nextClientCode(db::Database& db); // 1, or the highest client code + 1
int nextHolderCode(db::Database& db); // 5001, or the highest holder code + 1
// A new client marked as holder: its own client code when no holder has it,
// else the highest holder code + 1.
int holderCodeForNewClient(db::Database& db, int códigoCliente);
// An existing client made a holder: 1 when there is no holder at all, its
// client code when no holder has it, else the highest holder code + 1.
int holderCodeForClientMadeHolder(db::Database& db, int códigoCliente);
bool holderCodeTaken(db::Database& db, int códigoTitular);

// Whether a process names the party in that role: the patent and design
// tables, and for the client role also the process index.
bool processNamesClient(db::Database& db, int códigoCliente);
bool processNamesHolder(db::Database& db, int códigoTitular);

enum class Outcome {
    Done,
    RowChanged,     // the row was changed or deleted since it was read: nothing written
    InUse,          // a process names the role being taken away
    CodeUnavailable // the new code was taken by another station meanwhile
};

struct Written {
    Outcome outcome = Outcome::Done;
    int códigoCliente = 0;
    int códigoTitular = 0;
};

// Clients register. `holder` is the "Titular ?" box saying "SIM"; `read` is
// the loaded client's row as findClient() read it.
Written includeClient(db::Database& db, const PartyData& data, bool holder);
Written saveClient(db::Database& db, const db::RowImage& read, const PartyData& data, bool holder);
// Removes the client role: the row goes when it is no holder, else it stays
// as a holder with client code 0. InUse while a process names the client.
Outcome removeClientRole(db::Database& db, const db::RowImage& read);

// Holders register: a new holder is never a client.
Written includeHolder(db::Database& db, const PartyData& data);
// Keeps both codes; a row that is also a client keeps its client type.
Written saveHolder(db::Database& db, const db::RowImage& read, const PartyData& data);
// Removes the holder role: the row goes when it is no client, else it stays
// as a client with holder code 0 and IsTit "N".
Outcome removeHolderRole(db::Database& db, const db::RowImage& read);

} // namespace orv::parties
