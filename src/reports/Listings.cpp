/*
 * Builds the ReportJob of each process listing: special lists of PatentesDesenhos, general lists
 * of patents or designs, client lists, a party's process list, and the progress reports of a
 * party's processes or of one process. A job names a report and an SQL text with `?` placeholders,
 * with params in the same order as those placeholders. Grouped reports also get their group
 * columns and the rebinds from report fields to query columns. Filters are appended as " AND
 * column = ?" clauses, so the query must already have its WHERE. A title's kind line is built from
 * the same ListingFilters that produce the criteria, so title and criteria stay in step.
 */
#include "reports/Listings.h"

namespace orv::reports {

namespace {

// A yes/no criterion as a bound value: 1 for yes, 0 for no.
void addFlag(QString& sql, QVariantList& params, const QString& column, bool yes)
{
    // Only the value is bound; the column name goes into the text as given. The clause starts with
    // AND, so a WHERE must come before it.
    sql += QStringLiteral(" AND %1 = ?").arg(column);
    // The value is appended in the same call as its placeholder, which keeps params in placeholder
    // order.
    params << (yes ? 1 : 0);
}

// The ownership and activity criteria over the given third-party and
// deactivated columns.
void addFilters(QString& sql, QVariantList& params, const ListingFilters& f, const QString& thirdColumn,
                const QString& inactiveColumn)
{
    // All adds no clause. For example, ThirdParties with Active gives " AND third = ? AND inactive
    // = ?" with params 1, 0.
    if (f.ownership != Ownership::All)
        addFlag(sql, params, thirdColumn, f.ownership == Ownership::ThirdParties);
    if (f.activity != Activity::All)
        addFlag(sql, params, inactiveColumn, f.activity == Activity::Inactive);
}

void addOrigin(QString& sql, QVariantList& params, Origin origin)
{
    // Foreign binds 1 and National binds 0. The column is fixed to PatentesDesenhos, so the query
    // must join that table.
    if (origin != Origin::All)
        addFlag(sql, params, QStringLiteral("PatentesDesenhos.Exterior"), origin == Origin::Foreign);
}

// Kind lines: "<kind> <ownership>, <activity>" in the gender of the kind.
QString kindLine(const QString& kind, bool feminine, const ListingFilters& f)
{
    const QString own = feminine ? QStringLiteral("Próprias") : QStringLiteral("Próprios");
    // For example, Patentes, feminine, Own with activity All gives "Patentes Próprias, Ativas e
    // Inativas".
    const QString owners = f.ownership == Ownership::Own ? own
                           : f.ownership == Ownership::ThirdParties ? QStringLiteral("de Terceiros")
                                                                    : own + QStringLiteral(" e de Terceiros");
    const QString active = feminine ? QStringLiteral("Ativas") : QStringLiteral("Ativos");
    const QString inactive = feminine ? QStringLiteral("Inativas") : QStringLiteral("Inativos");
    const QString activity = f.activity == Activity::Active ? active
                             : f.activity == Activity::Inactive ? inactive
                                                                : active + QStringLiteral(" e ") + inactive;
    return kind + u' ' + owners + QStringLiteral(", ") + activity;
}

QString partyColumn(PartyList list, const QString& table)
{
    switch (list) {
    case PartyList::Holders:
        return table + QStringLiteral(".Código_Titular");
    case PartyList::Offices:
        return table + QStringLiteral(".Código_Advogado");
    case PartyList::Clients:
        break;
    }
    // Reached for Clients, and for any value outside the three cases.
    return table + QStringLiteral(".Código_Cliente");
}

// The table, columns, report and wording that differ between the patents' and the designs'
// progress reports.
struct ProgressSource {
    QString table;
    QString key;         // the process key column
    QString third;       // the third party's flag
    QString extraDate;   // exam or extension date
    QString extraBox;    // its text box
    QString report;
    QString ownWord;     // Expr1 of an own process
    QString oneTitle;    // title of one process
};

ProgressSource progressSource(ProcessKind kind)
{
    if (kind == ProcessKind::Patents)
        return {QStringLiteral("Patentes"),          QStringLiteral("Nat_Número_Patente"),
                QStringLiteral("Patente_Terceiro"),  QStringLiteral("Data_Exame"),
                QStringLiteral("exame"),             QStringLiteral("rptAndamentoPatentes"),
                QStringLiteral("PRÓPRIA"),           QStringLiteral("Andamento Patente :  ")};
    // Any kind other than Patents gets the designs' source.
    return {QStringLiteral("DesenhoIndustrial"), QStringLiteral("Nat_Número_Desenho"),
            QStringLiteral("Desenho_Terceiro"),  QStringLiteral("Data_Prorrogação"),
            QStringLiteral("prorrogação"),       QStringLiteral("rptAndamentoDesenhos"),
            QStringLiteral("PRÓPRIO"),           QStringLiteral("Andamento Desenho :  ")};
}

// The dated history rows of the processes, one group per process; the
// columns that the process and its history both have are named by table.
ReportJob progressJob(ProcessKind kind, const QString& criteria, const QVariantList& params, bool folderFirst)
{
    const ProgressSource s = progressSource(kind);
    const QString& t = s.table;
    ReportJob job;
    job.report = s.report;
    job.params = params;
    // Criteria must begin with " AND", since it follows "WHERE Histórico.Data IS NOT NULL"; a
    // process with no dated history row is left out. The %1–%5 markers are filled before criteria
    // is appended, so criteria's text is never scanned for markers. Columns that process and
    // history both have get bracketed, table-qualified aliases so they stay apart. Rows are sorted
    // optionally by folder, then by process, then by history newest first.
    job.sql = QStringLiteral(
                  "SELECT %1.%2 AS %2, %1.Código_Cliente, %1.Código_Titular, %1.Código_Advogado, "
                  "%1.Data_Depósito AS Data_Depósito, %1.Data_Concessão AS Data_Concessão, "
                  "%1.Data_Publicação AS Data_Publicação, %1.Data_Vigência AS Data_Vigência, "
                  "%1.Situação AS Situação, %1.Data_Providência AS [%1.Data_Providência], "
                  "%1.Providência AS [%1.Providência], %1.Número_RPI AS [%1.Número_RPI], "
                  "%1.Despacho_RPI AS Despacho_RPI, %1.Data_RPI AS Data_RPI, %1.%3 AS %3, "
                  "PatentesDesenhos.CodPasta AS CodPasta, PatentesDesenhos.Processo_Desativo, "
                  "Histórico.Data AS Data, Histórico.Número_RPI AS [Histórico.Número_RPI], "
                  "Histórico.Código_Despacho AS Código_Despacho, "
                  "Histórico.Complemento_Despacho AS Complemento_Despacho, "
                  "Histórico.Providência AS [Histórico.Providência], "
                  "Histórico.Data_Providência AS [Histórico.Data_Providência], "
                  "CASE WHEN %1.%4 <> 0 THEN 'TERCEIRO' ELSE '%5' END AS Expr1 "
                  "FROM (%1 INNER JOIN PatentesDesenhos ON %1.%2 = PatentesDesenhos.Num_Patente_Desenho) "
                  "INNER JOIN Histórico ON PatentesDesenhos.Num_Patente_Desenho = Histórico.Nat_Número_Patente "
                  "WHERE Histórico.Data IS NOT NULL")
                  .arg(t, s.key, s.extraDate, s.third, s.ownWord)
              + criteria + QStringLiteral(" ORDER BY ") + (folderFirst ? QStringLiteral("PatentesDesenhos.CodPasta, ") : QString())
              + QStringLiteral("%1.%2, Histórico.Data DESC").arg(t, s.key);
    // Every header column is a group column. All of them come from the process row, and the rows
    // are sorted by process, so each process forms one group.
    job.groupBy = {s.key,
                   QStringLiteral("Data_Depósito"),
                   QStringLiteral("Data_Concessão"),
                   QStringLiteral("Data_Vigência"),
                   QStringLiteral("Data_Publicação"),
                   s.extraDate,
                   QStringLiteral("Situação"),
                   QStringLiteral("Expr1"),
                   QStringLiteral("CodPasta"),
                   t + QStringLiteral(".Número_RPI"),
                   QStringLiteral("Data_RPI"),
                   QStringLiteral("Despacho_RPI"),
                   t + QStringLiteral(".Providência"),
                   t + QStringLiteral(".Data_Providência")};
    // Header fields take the group's values; detail fields, bound with ChildRows, take each
    // history row's.
    const QString header = QStringLiteral("section2");
    const QString detail = QStringLiteral("Section1");
    job.rebinds = {
        {header, QStringLiteral("numproc"), {}, s.key},
        {header, QStringLiteral("propterc"), {}, QStringLiteral("Expr1")},
        {header, QStringLiteral("pasta"), {}, QStringLiteral("codpasta")},
        {header, QStringLiteral("Data_depósito"), {}, QStringLiteral("Data_depósito")},
        {header, QStringLiteral("concessão"), {}, QStringLiteral("data_concessão")},
        {header, QStringLiteral("vigência"), {}, QStringLiteral("data_vigência")},
        {header, QStringLiteral("publicação"), {}, QStringLiteral("data_publicação")},
        {header, s.extraBox, {}, s.extraDate},
        {header, QStringLiteral("situac"), {}, QStringLiteral("situação")},
        {header, QStringLiteral("numerorpi"), {}, t + QStringLiteral(".número_rpi")},
        {header, QStringLiteral("datarpi"), {}, QStringLiteral("data_rpi")},
        {header, QStringLiteral("desprpi"), {}, QStringLiteral("despacho_rpi")},
        {header, QStringLiteral("providencia"), {}, t + QStringLiteral(".providência")},
        {header, QStringLiteral("dataprovidencia"), {}, t + QStringLiteral(".data_providência")},
        {detail, QStringLiteral("datahist"), ChildRows, QStringLiteral("data")},
        {detail, QStringLiteral("numrpi"), ChildRows, QStringLiteral("histórico.número_rpi")},
        {detail, QStringLiteral("despacho"), ChildRows, QStringLiteral("código_despacho")},
        {detail, QStringLiteral("compdespacho"), ChildRows, QStringLiteral("complemento_despacho")},
        {detail, QStringLiteral("provid"), ChildRows, QStringLiteral("histórico.providência")},
        {detail, QStringLiteral("dataprovid"), ChildRows, QStringLiteral("histórico.data_providência")},
    };
    return job;
}

} // namespace

ReportJob specialListing(SpecialListing which)
{
    ReportJob job;
    job.report = QStringLiteral("RptProcessos");
    // Every case filters on Exterior first, and the Terceiro clause comes second, matching the
    // params order. For example, ProcTerc gives "Exterior = ? AND Terceiro = ?" with 0, 1.
    QString where = QStringLiteral("Exterior = ?");
    QString order = QStringLiteral("num_patente_desenho");
    switch (which) {
    case SpecialListing::ProcBrasil:
        job.title = QStringLiteral("Listagem de Processos no Brasil");
        job.params = {0};
        break;
    case SpecialListing::ProcProp:
        job.title = QStringLiteral("Listagem de Processos Próprios no Brasil");
        where += QStringLiteral(" AND Terceiro = ?");
        job.params = {0, 0};
        break;
    case SpecialListing::ProcDataDep:
        job.title = QStringLiteral("Listagem de Processos Próprios no Brasil Ordenados por Data de Depósito");
        where += QStringLiteral(" AND Terceiro = ?");
        job.params = {0, 0};
        // By deposit date, and by number within a date.
        order = QStringLiteral("data_depósito, num_patente_desenho");
        break;
    case SpecialListing::ProcTerc:
        job.title = QStringLiteral("Listagem de Processos de Terceiros no Brasil");
        where += QStringLiteral(" AND Terceiro = ?");
        job.params = {0, 1};
        break;
    case SpecialListing::ProcTipoNum:
        job.title = QStringLiteral("Listagem de Processos no Exterior");
        job.params = {1};
        break;
    }
    // "ATIVO" sorts before "INATIVO" as 0 before 1.
    job.sql = QStringLiteral("SELECT num_patente_desenho AS Num_Patente_Desenho, data_depósito AS Data_Depósito, "
                             "CASE WHEN processo_desativo <> 0 THEN 'INATIVO' ELSE 'ATIVO' END AS Expr1, "
                             "CASE WHEN Exterior <> 0 THEN 'Exterior' ELSE 'Brasil' END AS Expr2, "
                             "CASE WHEN Terceiro <> 0 THEN 'TERCEIRO' ELSE 'PRÓPRIO' END AS Expr3 "
                             "FROM PatentesDesenhos WHERE %1 ORDER BY processo_desativo, %2")
                  .arg(where, order);
    // The rows are sorted by processo_desativo first, so each ATIVO or INATIVO group is
    // contiguous.
    job.groupBy = {QStringLiteral("expr1")};
    const QString detail = QStringLiteral("Section1");
    // The Section6 fields Text6 and TipoProc both show the group's expr1; Section5's Function1
    // takes num_patente_desenho across the group's rows.
    job.rebinds = {
        {QStringLiteral("Section6"), QStringLiteral("Text6"), {}, QStringLiteral("expr1")},
        {QStringLiteral("Section6"), QStringLiteral("TipoProc"), {}, QStringLiteral("expr1")},
        {detail, QStringLiteral("Text1"), ChildRows, QStringLiteral("data_depósito")},
        {detail, QStringLiteral("Text2"), ChildRows, QStringLiteral("num_patente_desenho")},
        {detail, QStringLiteral("Text3"), ChildRows, QStringLiteral("expr3")},
        {detail, QStringLiteral("Text4"), ChildRows, QStringLiteral("expr2")},
        {detail, QStringLiteral("Text5"), ChildRows, QStringLiteral("expr1")},
        {QStringLiteral("Section5"), QStringLiteral("Function1"), ChildRows, QStringLiteral("num_patente_desenho")},
    };
    return job;
}

ReportJob generalListing(ProcessKind kind, Activity activity)
{
    const bool patents = kind == ProcessKind::Patents;
    const QString t = patents ? QStringLiteral("Patentes") : QStringLiteral("DesenhoIndustrial");
    const QString key = patents ? QStringLiteral("Nat_Número_Patente") : QStringLiteral("Nat_Número_Desenho");
    const QString third = patents ? QStringLiteral("Patente_Terceiro") : QStringLiteral("Desenho_Terceiro");
    ReportJob job;
    job.report = patents ? QStringLiteral("RptPatentes") : QStringLiteral("RptDesenhos");
    // A party code of 0 or less is no client: the process is listed without one.
    job.sql = QStringLiteral("SELECT CASE WHEN %1.%3 <> 0 THEN 'TERCEIRO' ELSE '%4' END AS Expr1, %1.%2 AS %2, "
                             "Clientes.Nome_Cliente AS Nome_Cliente, "
                             "CASE WHEN %1.Processo_Desativo <> 0 THEN 'DESATIVO' ELSE 'ATIVO' END AS Expr2 "
                             "FROM %1 LEFT JOIN Clientes ON Clientes.Código_Cliente = %1.Código_Cliente "
                             "AND Clientes.Código_Cliente > 0")
                  .arg(t, key, third, patents ? QStringLiteral("PRÓPRIA") : QStringLiteral("PRÓPRIO"));
    // The query has no WHERE until here, so this is the only place one is added; All lists every
    // process.
    if (activity != Activity::All) {
        job.sql += QStringLiteral(" WHERE %1.Processo_Desativo = ?").arg(t);
        job.params << (activity == Activity::Inactive ? 1 : 0);
    }
    // Own processes ("PRÓPRIA", "PRÓPRIO") before third parties' as 0 before 1.
    job.sql += QStringLiteral(" ORDER BY %1.%3, %1.%2").arg(t, key, third);
    return job;
}

ReportJob clientsListing(ProcessKind kind)
{
    const bool patents = kind == ProcessKind::Patents;
    ReportJob job;
    job.report = patents ? QStringLiteral("rptClientesPatentes") : QStringLiteral("rptClientesDesenhos");
    // The client code after the name keeps each client's rows together even when two clients share
    // a name.
    job.sql = QStringLiteral("SELECT * FROM %1 ORDER BY Nome_Cliente, Código_Cliente, %2")
                  .arg(patents ? QStringLiteral("qryclientespatentes") : QStringLiteral("qryclientesdesenhos"),
                       patents ? QStringLiteral("Nat_Número_Patente") : QStringLiteral("Nat_Número_Desenho"));
    job.groupBy = {QStringLiteral("Nome_Cliente")};
    return job;
}

QString partyPrefix(PartyList list)
{
    switch (list) {
    case PartyList::Holders:
        return QStringLiteral("Titular :  ");
    case PartyList::Offices:
        return QStringLiteral("Escritório :  ");
    case PartyList::Clients:
        break;
    }
    // Also the prefix for any value outside the three cases. The two blanks end the prefix, and
    // the party name follows.
    return QStringLiteral("Cliente :  ");
}

QString processListKindLine(const ListingFilters& f)
{
    // For example, ThirdParties, Active and National give "Patentes e Desenhos de Terceiros,
    // Ativos  , Nacionais": kindLine, the added blank, then " , Nacionais".
    QString line = kindLine(QStringLiteral("Patentes e Desenhos"), false, f);
    // Two of the lines end in a blank, as the office's printed lists always had.
    if (f.ownership == Ownership::ThirdParties && f.activity != Activity::All)
        line += u' ';
    switch (f.origin) {
    case Origin::National:
        return line + QStringLiteral(" , Nacionais");
    case Origin::Foreign:
        return line + QStringLiteral(" , Estrangeiros");
    case Origin::All:
        break;
    }
    return line + QStringLiteral(" , Nacionais e Estrangeiros");
}

QString progressKindLine(ProcessKind kind, const ListingFilters& f)
{
    // Designs get no origin part, in step with partyProgress, which filters designs by no origin.
    if (kind == ProcessKind::Designs)
        return kindLine(QStringLiteral("Desenhos"), false, f);
    const QString line = kindLine(QStringLiteral("Patentes"), true, f);
    switch (f.origin) {
    case Origin::National:
        return line + QStringLiteral(" - Patentes Nacionais");
    case Origin::Foreign:
        return line + QStringLiteral(" - Patentes Estrangeiras");
    case Origin::All:
        break;
    }
    return line + QStringLiteral(" - Patentes Nacionais e Estrangeiras");
}

ReportJob processList(const Party& party, const ListingFilters& filters)
{
    ReportJob job;
    job.report = QStringLiteral("rptCliente");
    // The party's name follows its prefix; the kind line comes on a second line.
    job.title = partyPrefix(party.list) + party.name + QStringLiteral("\r\n") + processListKindLine(filters);
    // The names of the client and the holder come with each row; a code of 0
    // or less names nobody.
    job.sql = QStringLiteral(
        "SELECT QryProcessos.PatDes AS PatDes, QryProcessos.Num_Patente_Desenho AS Num_Patente_Desenho, "
        "QryProcessos.Tipo_Desenho AS Tipo_Desenho, "
        "CASE WHEN PatentesDesenhos.Terceiro <> 0 THEN 'Terceiro' ELSE 'Próprio' END AS terc, "
        "PatentesDesenhos.CodPasta AS CodPasta, QryProcessos.Data_Depósito AS Data_Depósito, "
        "QryProcessos.Data_Publicação AS Data_Publicação, QryProcessos.Data_Concessão AS Data_Concessão, "
        "QryProcessos.Data_Vigência AS Data_Vigência, QryProcessos.data1 AS data1, "
        "QryProcessos.DataProrrog AS DataProrrog, Cli.Nome_Cliente AS nomecli, Tit.Nome_Cliente AS nometit "
        "FROM (QryProcessos INNER JOIN PatentesDesenhos "
        "ON QryProcessos.Num_Patente_Desenho = PatentesDesenhos.Num_Patente_Desenho) "
        "LEFT JOIN Clientes AS Cli ON Cli.Código_Cliente = QryProcessos.Código_Cliente AND Cli.Código_Cliente > 0 "
        "LEFT JOIN Clientes AS Tit ON Tit.Código_Titular = QryProcessos.Código_Titular AND Tit.Código_Titular > 0 "
        "WHERE %1 = ?")
                  .arg(partyColumn(party.list, QStringLiteral("QryProcessos")));
    // The first placeholder is the party column's, so the party code comes first in params.
    job.params << party.code;
    // A holder's or an office's processes are found through the registers'
    // own indexes on those codes.
    if (party.list != PartyList::Clients) {
        const QString column = party.list == PartyList::Holders ? QStringLiteral("Código_Titular")
                                                                : QStringLiteral("Código_Advogado");
        job.sql += QStringLiteral(" AND QryProcessos.Num_Patente_Desenho IN (SELECT Nat_Número_Patente FROM Patentes "
                                  "WHERE %1 = ? UNION ALL SELECT Nat_Número_Desenho FROM DesenhoIndustrial "
                                  "WHERE %1 = ?)")
                       .arg(column);
        // The subquery has two placeholders, so the code is bound twice more. For example, Holders
        // with ThirdParties, activity All and Foreign gives params code, code, code, 1, 1.
        job.params << party.code << party.code;
    }
    addFilters(job.sql, job.params, filters, QStringLiteral("QryProcessos.Terceiro"),
               QStringLiteral("PatentesDesenhos.Processo_Desativo"));
    addOrigin(job.sql, job.params, filters.origin);
    // Foreign lists are sorted by folder first.
    job.sql += QStringLiteral(" ORDER BY ")
               + (filters.origin == Origin::Foreign ? QStringLiteral("PatentesDesenhos.CodPasta, ") : QString())
               + QStringLiteral("QryProcessos.Tipo_Desenho, QryProcessos.Num_Patente_Desenho");
    return job;
}

ReportJob partyProgress(ProcessKind kind, const Party& party, const ListingFilters& filters)
{
    const ProgressSource s = progressSource(kind);
    // The party column is qualified by the progress table, e.g. "Patentes.Código_Cliente" for
    // clients of patents.
    QString criteria = QStringLiteral(" AND %1 = ?").arg(partyColumn(party.list, s.table));
    QVariantList params{party.code};
    // The third-party flag is the progress table's own, while activity comes from
    // PatentesDesenhos, which progressJob joins.
    addFilters(criteria, params, filters, s.table + u'.' + s.third, QStringLiteral("PatentesDesenhos.Processo_Desativo"));
    // The designs' progress does not look at the origin.
    const bool patents = kind == ProcessKind::Patents;
    if (patents)
        addOrigin(criteria, params, filters.origin);
    // Only foreign patents are sorted by folder first.
    ReportJob job = progressJob(kind, criteria, params, patents && filters.origin == Origin::Foreign);
    job.title = partyPrefix(party.list) + party.name + QStringLiteral("\r\n") + progressKindLine(kind, filters);
    return job;
}

ReportJob processProgress(ProcessKind kind, const QString& processKey, Origin origin)
{
    const ProgressSource s = progressSource(kind);
    // The process key is the only param. Here origin only picks the sort order and never filters.
    ReportJob job = progressJob(kind, QStringLiteral(" AND %1.%2 = ?").arg(s.table, s.key), {processKey},
                                kind == ProcessKind::Patents && origin == Origin::Foreign);
    // "Andamento Patente :  " or "Andamento Desenho :  " followed by the key.
    job.title = s.oneTitle + processKey;
    return job;
}

} // namespace orv::reports
