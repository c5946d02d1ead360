#pragma once

// The design process a request names: what the request windows copy from
// the design register and the holder. One lookup for every design request
// window.

#include "platform/db/RowImage.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace orv::db {
class Database;
class Recordset;
} // namespace orv::db

namespace orv::inpi {

struct DesignProcess {
    QString key;           // the formatted process key, as the register holds it
    QDate filingDate;      // invalid when the register has none
    bool application = false; // "PED": an application; anything else a registration
    qlonglong holderCode = 0; // 0 when the process has no holder
    QString title;
    // The holder's row of Clientes, when the process has a holder that exists.
    std::optional<db::RowImage> holder;
};

// The design process whose key is `key` (compared as the database compares
// text); nullopt when the register has none.
std::optional<DesignProcess> findDesignProcess(db::Database& db, const QString& key);

// The type-ahead list of the design process pickers, read by key: the first
// design process (in key order) whose key is at or after `from`. A search
// for the processes beginning with `from` finds the first of them here.
db::Recordset designProcessesFrom(db::Database& db, const QString& from);

// The query a design process picker lists.
QString designProcessListSql();

} // namespace orv::inpi
