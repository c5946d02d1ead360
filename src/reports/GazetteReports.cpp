/*
 * Builds the print jobs for the gazette issue last read: the office's own processes and contracts
 * published in it, and the collision listings by classification and by group. issueHeading reads
 * the office name and the first issue row, and issueText and publishedTitle turn them into the
 * title each job carries. Each of the two "published" jobs also asks the database whether it has
 * any row, and appends a notice when the issue published nothing of the office's. The collision
 * jobs group their rows and rebind the report's header and detail fields to query columns, sharing
 * the item bindings of collisionItemBindings.
 */
#include "reports/GazetteReports.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"

#include <QSqlQuery>

namespace orv::reports {

namespace {

// Added to a title only when the report has no rows; it starts after a line break and a blank
// line, below the issue text.
const QString NothingPublished =
    QStringLiteral("\r\n\nNão foi publicado nenhum despacho nesta edição !");

// The office name, a line break, then `what` with the issue text. With issue number "2701" and no
// date, `what` is followed by "2701  " and nothing else.
QString publishedTitle(const IssueHeading& issue, const QString& what, bool none)
{
    return issue.office + QStringLiteral("\r\n") + what + issueText(issue) + (none ? NothingPublished : QString());
}

bool hasRows(db::Database& db, const QString& sql)
{
    // The query is wrapped in SELECT EXISTS, so only whether a row exists is fetched. No
    // parameters are passed here, so `sql` must carry no placeholders.
    return db.scalar(QStringLiteral("SELECT EXISTS (%1)").arg(sql)).toBool();
}

// The collision item's own lines, bound the same in the three reports.
std::vector<Binding> collisionItemBindings(bool withAbstract)
{
    const QString detail = QStringLiteral("Colidencias_detail");
    std::vector<Binding> b = {
        {detail, QStringLiteral("ProcColid"), ChildRows, QStringLiteral("Pat_Ped")},
        {detail, QStringLiteral("Depósito"), ChildRows, QStringLiteral("Depósito")},
        {detail, QStringLiteral("Despacho"), ChildRows, QStringLiteral("Despacho")},
        {detail, QStringLiteral("Titular"), ChildRows, QStringLiteral("TitularColid")},
        {detail, QStringLiteral("TituloColid"), ChildRows, QStringLiteral("TituloColid")},
    };
    // Only the report that shows abstracts gets ResumoColid bound; the group listing without
    // abstracts leaves it out.
    if (withAbstract)
        b.push_back({detail, QStringLiteral("ResumoColid"), ChildRows, QStringLiteral("ResumoColid")});
    return b;
}

} // namespace

IssueHeading issueHeading(db::Database& db)
{
    IssueHeading h;
    // Only the first Controle row by rowid gives the office name.
    h.office = db.scalar(QStringLiteral("SELECT nome_escritorio FROM Controle ORDER BY rowid LIMIT 1")).toString();
    // Only the first Revista row by rowid counts as the issue. Without a row, number stays empty
    // and date stays null, and issueText then gives just the two blanks.
    QSqlQuery first = db.query(QStringLiteral("SELECT NumRevista, DataRevista FROM Revista ORDER BY rowid LIMIT 1"));
    if (first.next()) {
        h.number = first.value(0).toString();
        // A date kept with a time of day is the day alone.
        h.date = text::fromIsoDate(first.value(1).toString().left(10));
    }
    return h;
}

QString issueText(const IssueHeading& issue)
{
    // Number "2701" with an invalid date gives "2701  "; a valid date is added in
    // text::formatDate's form.
    return issue.number + QStringLiteral("  ") + (issue.date.isValid() ? text::formatDate(issue.date) : QString());
}

ReportJob ownProcessesPublished(db::Database& db, const IssueHeading& issue)
{
    ReportJob job;
    job.report = QStringLiteral("rptMeusProcPublicados");
    // A published process that is no patent or design of the registers is
    // left out; the notice still follows the published processes alone.
    job.sql = QStringLiteral(
        "SELECT MeusProcPublicados.Pat_Ped AS Pat_Ped, MeusProcPublicados.Texto AS Texto, "
        "CASE QryProcessos.Tipo_Desenho WHEN 'PED' THEN 'PEDIDO' WHEN 'PAT' THEN 'PATENTE' ELSE 'REGISTRO' END "
        "AS TipoProc, CASE WHEN QryProcessos.Terceiro <> 0 THEN 'TERCEIRO' ELSE 'PRÓPRIO' END AS PropTerc "
        "FROM MeusProcPublicados INNER JOIN QryProcessos "
        "ON MeusProcPublicados.Pat_Ped = QryProcessos.Num_Patente_Desenho "
        "ORDER BY MeusProcPublicados.OrdemProc");
    // The test reads MeusProcPublicados alone. With two rows there, neither matched in
    // QryProcessos, the report lists nothing, yet its title carries no notice.
    const bool none = !hasRows(db, QStringLiteral("SELECT 1 FROM MeusProcPublicados"));
    job.title = publishedTitle(issue, QStringLiteral("Patentes e Desenhos Publicados : "), none);
    return job;
}

ReportJob ownContractsPublished(db::Database& db, const IssueHeading& issue)
{
    ReportJob job;
    job.report = QStringLiteral("rptMeusContratosPublicados");
    // Nothing is listed while the office has no name.
    job.sql = QStringLiteral(
        "SELECT Revista.Pat_Ped AS Pat_Ped, Revista.NumRevista AS NumRevista, Revista.DataRevista AS DataRevista, "
        "Revista.OrdemProc AS OrdemProc, Revista.Despacho AS Despacho, Revista.Titular AS Titular, "
        "Revista.Procurador AS Procurador, Revista.Título AS Título, Revista.Texto AS Texto, "
        "Revista.Depositante AS Depositante, "
        "CASE WHEN Contratos.Tipo = 'C' THEN 'Contrato' ELSE 'Programa de Computador' END AS TipoProc, "
        "Controle.Nome_Escritorio AS Nome_Escritorio "
        "FROM Controle, Contratos INNER JOIN Revista ON Contratos.Processo = Revista.Pat_Ped "
        "WHERE Controle.Nome_Escritorio <> '' ORDER BY Revista.OrdemProc");
    // Here the test runs the report's own query, so an empty office name, which the WHERE
    // excludes, also brings the notice.
    job.title = publishedTitle(issue, QStringLiteral("Contratos e Programas de Computadores Publicados : "),
                               !hasRows(db, job.sql));
    return job;
}

ReportJob collisionsByClassification(const IssueHeading& issue)
{
    ReportJob job;
    job.report = QStringLiteral("rptColidencias");
    // This title has no office name and no notice, so the job needs no database.
    job.title = QStringLiteral("Relatório de Colidências por Classificação ") + issueText(issue);
    // Sorting by the original process first keeps each original's colliding items next to each
    // other for the grouping below.
    job.sql = QStringLiteral("SELECT * FROM Colidencias ORDER BY Pat_Ped_Orig, Pat_Ped");
    job.groupBy = {QStringLiteral("Pat_Ped_Orig"), QStringLiteral("TituloOrig")};
    const QString header = QStringLiteral("Colidencias_Header");
    // The header fields take the group's values; they carry no ChildRows, unlike the item lines.
    job.rebinds = {{header, QStringLiteral("NumProc"), {}, QStringLiteral("Pat_Ped_Orig")},
                   {header, QStringLiteral("TituloOrig"), {}, QStringLiteral("TituloOrig")}};
    for (const Binding& b : collisionItemBindings(true))
        job.rebinds.push_back(b);
    return job;
}

ReportJob collisionsByGroup(const IssueHeading& issue, bool withAbstract)
{
    ReportJob job;
    // The query is the same for both reports and always returns ResumoColid; only the report
    // differs.
    job.report = withAbstract ? QStringLiteral("rptColidGrupos") : QStringLiteral("rptColidGruposSemResumo");
    job.title = QStringLiteral("Relatório de Colidências por Grupos/Palavras ") + issueText(issue);
    // The groups in the order of their numbers, each group's items in the
    // order the search found them.
    job.sql = QStringLiteral(
        "SELECT Grupos.NomeGrupo AS NomeGrupo, ColidenciasGrupos.OrdemProc AS OrdemProc, "
        "ColidenciasGrupos.Pat_Ped AS Pat_Ped, ColidenciasGrupos.Despacho AS Despacho, "
        "ColidenciasGrupos.TitularColid AS TitularColid, ColidenciasGrupos.TituloColid AS TituloColid, "
        "ColidenciasGrupos.ResumoColid AS ResumoColid, ColidenciasGrupos.Depósito AS Depósito "
        "FROM ColidenciasGrupos INNER JOIN Grupos ON ColidenciasGrupos.NumGrupo = Grupos.NumGrupo "
        "ORDER BY ColidenciasGrupos.NumGrupo");
    // The rows arrive sorted by NumGrupo, so each group's rows are contiguous when grouped by its
    // name.
    job.groupBy = {QStringLiteral("NomeGrupo")};
    job.rebinds = {{QStringLiteral("Colidencias_Header"), QStringLiteral("NomGrupo"), {}, QStringLiteral("NomeGrupo")}};
    for (const Binding& b : collisionItemBindings(withAbstract))
        job.rebinds.push_back(b);
    return job;
}

} // namespace orv::reports
