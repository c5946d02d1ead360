/*
 * Reads the design register for the request windows. One function fetches a single process with
 * its holder's client row, one makes the one-row keyed read behind the type-ahead, and one gives
 * the full list query.
 */
#include "inpi/design_deposit_petition/DesignProcessLookup.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/FieldText.h"

namespace orv::inpi {

// Up to two reads: the process row from DesenhoIndustrial, then the holder's row from Clientes,
// only for a positive code. A code with no client row leaves holder empty while holderCode stays
// set.
std::optional<DesignProcess> findDesignProcess(db::Database& db, const QString& key)
{
    const std::optional<db::RowImage> row =
        db::findRowImage(db, QStringLiteral("DesenhoIndustrial"), QStringLiteral("Nat_Número_Desenho = ?"), {key},
                         {QStringLiteral("Nat_Número_Desenho"), QStringLiteral("data_depósito"),
                          QStringLiteral("Tipo_Desenho"), QStringLiteral("Código_Titular"), QStringLiteral("Título")});
    if (!row)
        return std::nullopt;
    DesignProcess p;
    p.key = row->value(QStringLiteral("Nat_Número_Desenho")).toString();
    p.filingDate = fieldDate(row->value(QStringLiteral("data_depósito")));
    // Only the exact text PED marks an application; any other value counts as a registration.
    p.application = row->value(QStringLiteral("Tipo_Desenho")).toString() == QLatin1String("PED");
    const QVariant holder = row->value(QStringLiteral("Código_Titular"));
    // A null holder column becomes 0, which the check below treats as no holder.
    p.holderCode = db::isNull(holder) ? 0 : holder.toLongLong();
    p.title = NullToEmpty(row->value(QStringLiteral("Título"))).toString();
    // A code of 0 or less is no holder.
    if (p.holderCode > 0)
        p.holder = db::findRowImage(db, QStringLiteral("Clientes"), QStringLiteral("Código_Titular = ?"), {p.holderCode});
    return p;
}

db::Recordset designProcessesFrom(db::Database& db, const QString& from)
{
    // The unique index on the key starts the read at `from`; one row is all
    // a prefix search needs, as the keys beginning with it follow at once.
    return db::Recordset(db,
                         QStringLiteral("SELECT num_patente_desenho AS Num_Patente_Desenho FROM PatentesDesenhos "
                                        "WHERE IsDesenho <> 0 AND num_patente_desenho >= ? "
                                        "ORDER BY num_patente_desenho LIMIT 1"),
                         {from});
}

// Unlike the keyed read, this lists every design number, in key order, for the picker's drop-down.
QString designProcessListSql()
{
    return QStringLiteral("SELECT Num_Patente_Desenho, IsDesenho From PatentesDesenhos Where (IsDesenho = True) "
                          "ORDER BY Num_Patente_Desenho");
}

} // namespace orv::inpi
