/*
 * Checks that the gazette reports pick the right rows from one issue's published items and give
 * them the right titles and layout. The fixture fills the issue table with rows for issue P2861,
 * collision rows and group-collision rows. Each test builds an IssueHeading with issueHeading(*db)
 * and passes it to the report builders, which return ReportJob values. The column, rows, layout
 * and texts helpers from ReportsFixture.h then check those jobs. The last test reads each job's
 * query plan and checks that every query reads through an index and sorts without a temporary
 * B-tree.
 */
#include "ReportsFixture.h"

#include "reports/GazetteReports.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::reports;

// Every test starts with one Controle row carrying the office name, so issueHeading always finds
// the office that the report titles name.
class GazetteReportsTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        db->execute("INSERT INTO Controle (nome_escritorio) VALUES ('Marcas & Patentes Ltda')");
    }
    // Every item belongs to issue P2861 with dispatch 3.1, and the date keeps a time of day. That
    // shows the printed heading drops the time and keeps only the day, as dd/MM/yyyy.
    void item(int order, const QString& number, const QString& text, const QString& day = "2025-03-04 10:30:00")
    {
        db->execute("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, pat_ped, Despacho, texto) "
                    "VALUES ('P2861', ?, ?, ?, '3.1', ?)",
                    {day, order, number, text});
    }
    // Each row pairs one of the office's own processes (own, ownTitle) with a colliding process
    // (other). Its holder, title and deposit date are fixed, so the tests only vary the numbers
    // and the abstract.
    void collision(const QString& own, const QString& ownTitle, const QString& other, const QString& abstract)
    {
        db->execute("INSERT INTO Colidencias (pat_ped_orig, tituloorig, pat_ped, Depósito, Despacho, titularcolid, "
                    "titulocolid, resumocolid) VALUES (?, ?, ?, '2024-01-02', '3.1', 'OUTRA EMPRESA', 'ESCOVA', ?)",
                    {own, ownTitle, other, abstract});
    }
    // The deposit date is stored as NULL and every row has the same abstract, "RESUMO LONGO". That
    // fixed abstract lets a test look for it in the printed text to see whether the abstract
    // column was printed.
    void groupCollision(int group, const QString& other, int order)
    {
        db->execute("INSERT INTO ColidenciasGrupos (NumGrupo, OrdemProc, pat_ped, Despacho, titularcolid, titulocolid, "
                    "resumocolid, Depósito) VALUES (?, ?, ?, '3.1', 'TERCEIRA', 'TÍTULO', 'RESUMO LONGO', NULL)",
                    {group, order, other});
    }
};

TEST_F(GazetteReportsTest, TheHeadingTakesTheIssuesDayAndTheOfficeName)
{
    item(1, "PI 0300002-1", "texto");
    const IssueHeading issue = issueHeading(*db);
    EXPECT_EQ(issue.office, "Marcas & Patentes Ltda");
    EXPECT_EQ(issue.number, "P2861");
    // The day 2025-03-04 10:30:00 becomes "04/03/2025", two spaces after the issue number. Each
    // report title appends this same text.
    EXPECT_EQ(issueText(issue), "P2861  04/03/2025");
    EXPECT_EQ(collisionsByClassification(issue).title, "Relatório de Colidências por Classificação P2861  04/03/2025");
    EXPECT_EQ(collisionsByGroup(issue, false).title, "Relatório de Colidências por Grupos/Palavras P2861  04/03/2025");
}

TEST_F(GazetteReportsTest, OwnPublishedProcessesNameTheirKindAndOwnership)
{
    // Only DI 0400004-5 has the sixth field set, and it is the process listed as TERCEIRO below.
    // The three patents and designs carry the kinds PAT, PED and REG, which print as PATENTE,
    // PEDIDO and REGISTRO.
    process({"PI 0300002-1", 'P', 1, {}, {}, false, false, false, "", "PAT", ""});
    process({"DI 0400004-5", 'D', 1, {}, {}, true, false, false, "", "PED", ""});
    process({"DI 0500005-1", 'D', 1, {}, {}, false, false, false, "", "REG", ""});
    process({"9001", 'C', 1, {}, {}, false, false, false, "", "", ""});
    // The items go in with orders 3, 1, 2, yet the columns below come out 1, 2, 3, so the rows
    // follow OrdemProc and not the order of insertion.
    item(3, "DI 0500005-1", "terceiro item");
    item(1, "PI 0300002-1", "primeiro item\r\ncom duas linhas");
    item(2, "DI 0400004-5", "segundo item");
    item(4, "9001", "um contrato");
    // This number has no matching process row, so the report leaves it out even though it was
    // published in the issue.
    item(5, "PI 9999999-9", "não é do escritório");
    const IssueHeading issue = issueHeading(*db);
    const ReportJob job = ownProcessesPublished(*db, issue);
    EXPECT_EQ(job.title, "Marcas & Patentes Ltda\r\nPatentes e Desenhos Publicados : P2861  04/03/2025");
    // The contract is published too, but it is no patent or design.
    EXPECT_EQ(column(job, "Pat_Ped"), QStringList({"PI 0300002-1", "DI 0400004-5", "DI 0500005-1"}));
    EXPECT_EQ(column(job, "TipoProc"), QStringList({"PATENTE", "PEDIDO", "REGISTRO"}));
    EXPECT_EQ(column(job, "PropTerc"), QStringList({"PRÓPRIO", "TERCEIRO", "PRÓPRIO"}));
    const QStringList printed = texts(layout(job));
    // The title and the item text hold "\r\n", but the laid-out text holds "\n" alone. So layout
    // turns each CRLF into a single line feed.
    EXPECT_TRUE(printed.contains("primeiro item\ncom duas linhas"));
    EXPECT_TRUE(printed.contains("Marcas & Patentes Ltda\nPatentes e Desenhos Publicados : P2861  04/03/2025"));
}

TEST_F(GazetteReportsTest, AnIssueWithNothingOfTheOfficesAddsTheNoticeOnALineOfItsOwn)
{
    item(1, "PI 9999999-9", "de outro escritório");
    const IssueHeading issue = issueHeading(*db);
    const ReportJob own = ownProcessesPublished(*db, issue);
    // When no item matches one of the office's processes, the builder appends "\r\n\n" and the
    // notice to the normal title. The notice therefore sits below the heading with one blank line
    // between them.
    EXPECT_EQ(own.title, "Marcas & Patentes Ltda\r\nPatentes e Desenhos Publicados : P2861  04/03/2025\r\n\n"
                         "Não foi publicado nenhum despacho nesta edição !");
    const report::Document doc = layout(own);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList printed = texts(doc);
    // The empty report stays one page and prints no column header, only the title and the notice.
    EXPECT_FALSE(printed.contains("PROCESSO"));
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const QString& t) {
        return t.endsWith("\n\nNão foi publicado nenhum despacho nesta edição !");
    })) << printed.join('|').toStdString();
    EXPECT_TRUE(ownContractsPublished(*db, issue).title.endsWith("nesta edição !"));
}

TEST_F(GazetteReportsTest, PublishedContractsNeedTheOfficesName)
{
    db->execute("INSERT INTO Contratos (Tipo, Processo) VALUES ('C', '9001'), ('P', '9002')");
    item(1, "9002", "um programa");
    item(2, "9001", "um contrato");
    const IssueHeading issue = issueHeading(*db);
    const ReportJob job = ownContractsPublished(*db, issue);
    EXPECT_EQ(job.title, "Marcas & Patentes Ltda\r\nContratos e Programas de Computadores Publicados : P2861  04/03/2025");
    // Contracts of type P print as "Programa de Computador" and type C as "Contrato". They are
    // listed by their order in the issue (9002 is item 1), not by type or number.
    EXPECT_EQ(column(job, "TipoProc"), QStringList({"Programa de Computador", "Contrato"}));
    EXPECT_TRUE(texts(layout(job)).contains("Programa de Computador"));

    // With a blank office name the contract query finds no rows, even though both contracts were
    // published, and the title ends with the no-dispatch notice.
    db->execute("UPDATE Controle SET nome_escritorio = ''");
    const ReportJob unnamed = ownContractsPublished(*db, issueHeading(*db));
    EXPECT_EQ(rows(unnamed).rowCount(), 0);
    EXPECT_TRUE(unnamed.title.endsWith("\r\n\nNão foi publicado nenhum despacho nesta edição !"));
}

TEST_F(GazetteReportsTest, CollisionsPrintUnderEachOfTheOfficesProcesses)
{
    collision("PI 0300002-1", "ESCOVA DENTAL", "PI 7777777-7", "uma escova");
    collision("PI 0100001-3", "CABO DE ESCOVA", "PI 7777777-7", "uma escova");
    collision("PI 0100001-3", "CABO DE ESCOVA", "PI 6666666-6", "outra escova");
    const ReportJob job = collisionsByClassification(issueHeading(*db));
    const report::ReportData data = rows(job);
    ASSERT_EQ(data.groups().size(), 2u);
    // The two collisions with PI 0100001-3 come first, ordered by the colliding number (6666… then
    // 7777…), and PI 0300002-1's collision with 7777… follows. So groups follow the own number and
    // rows the colliding number.
    EXPECT_EQ(column(job, "Pat_Ped"), QStringList({"PI 6666666-6", "PI 7777777-7", "PI 7777777-7"}));
    const QStringList printed = texts(layout(job));
    EXPECT_EQ(printed.count("PI 7777777-7"), 2);
    // The own process's title is printed once, in its group's heading, not once for each of its
    // two collision rows.
    EXPECT_EQ(printed.count("CABO DE ESCOVA"), 1);
    EXPECT_TRUE(printed.contains("02/01/2024"));
    EXPECT_TRUE(printed.contains("outra escova"));

    // The same job is laid out again after the rows are deleted, so layout runs the job's query
    // each time and does not keep the earlier rows.
    db->execute("DELETE FROM Colidencias");
    const report::Document empty = layout(job);
    ASSERT_EQ(empty.pageCount(), 1);
    // With no rows there is still one page with its footer, and no group heading "Processo :".
    EXPECT_TRUE(texts(empty).contains("Página 1 de 1"));
    EXPECT_FALSE(texts(empty).contains("Processo :"));
}

TEST_F(GazetteReportsTest, GroupCollisionsPrintTheAbstractOnlyWhenAsked)
{
    db->execute("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (2, 'ESCOVAS'), (1, 'CABOS')");
    groupCollision(2, "PI 5555555-5", 9);
    groupCollision(1, "PI 4444444-4", 3);
    groupCollision(2, "PI 3333333-3", 4);
    groupCollision(8, "PI 2222222-2", 5); // a group since deleted
    const IssueHeading issue = issueHeading(*db);
    const ReportJob with = collisionsByGroup(issue, true);
    EXPECT_EQ(with.report, "rptColidGrupos");
    // The group 8 row has no Grupos entry and is dropped, leaving three rows. CABOS (group 1)
    // comes before ESCOVAS (group 2).
    EXPECT_EQ(column(with, "NomeGrupo"), QStringList({"CABOS", "ESCOVAS", "ESCOVAS"}));
    EXPECT_EQ(column(with, "Pat_Ped"), QStringList({"PI 4444444-4", "PI 5555555-5", "PI 3333333-3"}));
    EXPECT_TRUE(texts(layout(with)).contains("RESUMO LONGO"));
    const ReportJob without = collisionsByGroup(issue, false);
    EXPECT_EQ(without.report, "rptColidGruposSemResumo");
    const QStringList printed = texts(layout(without));
    // Without the abstract the layout uses a different report. The group name is printed once as
    // its heading, even though two rows fall under ESCOVAS.
    EXPECT_FALSE(printed.contains("RESUMO LONGO"));
    EXPECT_EQ(printed.count("ESCOVAS"), 1);
}

TEST_F(GazetteReportsTest, EveryGazetteReportQueryUsesAnIndex)
{
    const IssueHeading issue = issueHeading(*db);
    for (const ReportJob& job : {ownProcessesPublished(*db, issue), ownContractsPublished(*db, issue),
                                 collisionsByClassification(issue), collisionsByGroup(issue, true)}) {
        const QString all = plan(job);
        EXPECT_TRUE(usesAnIndex(all)) << job.report.toStdString() << ": " << all.toStdString();
        // A temporary B-tree in the plan means the query sorts rows that no index already orders,
        // so each report's ORDER BY must be covered by an index.
        EXPECT_FALSE(all.contains("TEMP B-TREE")) << job.report.toStdString() << ": " << all.toStdString();
    }
}

} // namespace
} // namespace orv::test
