/*
 * Deletes keyword rows whose group is gone, and process-index rows with neither a contract nor a
 * patent or design of their kind. It commits once, after both deletes, so an exception from either
 * skips the commit.
 */
#include "maintenance/OrphanCleanup.h"

#include "platform/db/Database.h"

namespace orv {

OrphanCounts removeOrphans(db::Database& backEnd)
{
    OrphanCounts counts;
    db::Transaction transaction(backEnd);
    // Both counts are what execute returns for each DELETE. The second binds true for ispatente,
    // so a row marked as a patent whose number is in no Contratos and no Patentes row is deleted.
    counts.keywords = backEnd.execute(QStringLiteral(
        "DELETE FROM PalavrasChave WHERE NOT EXISTS "
        "(SELECT 1 FROM Grupos WHERE Grupos.NumGrupo = PalavrasChave.NumGrupo)"));
    // A row that is no patent is looked up as a design, unless its number is
    // a contract's or a program's.
    counts.processes = backEnd.execute(
        QStringLiteral("DELETE FROM PatentesDesenhos WHERE "
                       "NOT EXISTS (SELECT 1 FROM Contratos "
                       "            WHERE Contratos.Processo = PatentesDesenhos.num_patente_desenho) "
                       "AND CASE WHEN PatentesDesenhos.ispatente = ? "
                       "    THEN NOT EXISTS (SELECT 1 FROM Patentes "
                       "         WHERE Patentes.nat_número_patente = PatentesDesenhos.num_patente_desenho) "
                       "    ELSE NOT EXISTS (SELECT 1 FROM DesenhoIndustrial "
                       "         WHERE DesenhoIndustrial.nat_número_desenho = PatentesDesenhos.num_patente_desenho) "
                       "END"),
        {true});
    transaction.commit();
    return counts;
}

} // namespace orv
