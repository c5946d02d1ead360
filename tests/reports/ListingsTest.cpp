/*
 * Checks the process listings: the special listings, the general listings by kind, the listings by
 * client, and the process and progress listings of one party or one process. The fixture sets up
 * two clients, two holders, one office and a small set of processes. Among them, PI 0100001-3 and
 * DI 0500005-1 are third parties'. MU 0200003-0 is the only inactive and the only foreign process.
 * PI 0600006-0 has no client, and 9001 is a contract. Each builder returns a ReportJob; the tests
 * read its columns, groups and laid-out text through the fixture helpers. Several tests change
 * rows after building or between calls to show that filters and grouping follow the data. The last
 * test checks every listing's query plan for index use.
 */
#include "ReportsFixture.h"

#include "reports/Listings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv::test {
namespace {

using namespace orv::reports;

// Party rows carry a client code and a holder code, with 0 in the field that does not apply. So
// ACME and BETA are clients 1 and 2, and the two holders are 5001 and 5002.
class ListingsTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        party(1, 0, "ACME LTDA");
        party(2, 0, "BETA S.A.");
        party(0, 5001, "TITULAR UM");
        party(0, 5002, "TITULAR DOIS");
        db->execute("INSERT INTO Advogados (Código_Advogado, Nome_Advogado) VALUES (7, 'ESCRITÓRIO SETE')");
        // Patents and designs of ACME, of BETA, and one without a client.
        process({"PI 0300002-1", 'P', 1, 5001, 7, false, false, false, "F02", "PI", "2003-01-10"});
        process({"PI 0100001-3", 'P', 1, 5002, 7, true, false, false, "F01", "PI", "2001-05-20"});
        process({"MU 0200003-0", 'P', 1, 5001, {}, false, true, true, "A03", "MU", "2002-02-02"});
        // This design belongs to client 1 but has holder code 0, which the process list uses to
        // show that a code of 0 matches no party row.
        process({"DI 0400004-5", 'D', 1, 0, 7, false, false, false, "F04", "PED", "2004-04-04"});
        process({"DI 0500005-1", 'D', 2, 5002, {}, true, false, false, "F05", "REG", "2000-01-01"});
        // This patent has client code 0, so it belongs to no client. It still appears in the
        // listings that do not go through clients.
        process({"PI 0600006-0", 'P', 0, 0, {}, false, false, false, "F06", "PI", "2006-06-06"});
        // The contract has no kind, folder or date. It appears in the special listings, where its
        // empty date sorts first, but never in the patent or design listings.
        process({"9001", 'C', 1, {}, {}, false, false, false, "", "", ""});
    }
};

// The National listing (ProcBrasil) drops only the foreign MU 0200003-0 and sorts by number, with
// "9001" before the letters. ProcProp and ProcDataDep also drop the two third-party processes,
// ProcTerc keeps only those two, and ProcTipoNum keeps only the foreign process.
TEST_F(ListingsTest, SpecialListingsFilterAndOrderActiveBeforeInactive)
{
    struct Case {
        SpecialListing which;
        QStringList keys;
        QStringList groups;
    } cases[] = {
        {SpecialListing::ProcBrasil,
         {"9001", "DI 0400004-5", "DI 0500005-1", "PI 0100001-3", "PI 0300002-1", "PI 0600006-0"},
         {"ATIVO"}},
        {SpecialListing::ProcProp, {"9001", "DI 0400004-5", "PI 0300002-1", "PI 0600006-0"}, {"ATIVO"}},
        // By deposit date; the contract without one comes first.
        {SpecialListing::ProcDataDep, {"9001", "PI 0300002-1", "DI 0400004-5", "PI 0600006-0"}, {"ATIVO"}},
        {SpecialListing::ProcTerc, {"DI 0500005-1", "PI 0100001-3"}, {"ATIVO"}},
        {SpecialListing::ProcTipoNum, {"MU 0200003-0"}, {"INATIVO"}},
    };
    for (const Case& c : cases) {
        const ReportJob job = specialListing(c.which);
        EXPECT_EQ(job.report, "RptProcessos");
        EXPECT_EQ(column(job, "Num_Patente_Desenho"), c.keys) << job.title.toStdString();
        const report::ReportData data = rows(job);
        QStringList groups;
        // Column 2 of a group's first row is that group's activity label, so this gathers one
        // label per group, in printed order.
        for (const report::Group& g : data.groups())
            groups << data.row(g.rows.front())[2].toString();
        EXPECT_EQ(groups, c.groups) << job.title.toStdString();
    }
    db->execute("UPDATE PatentesDesenhos SET processo_desativo = 1 WHERE num_patente_desenho = 'PI 0300002-1'");
    // After one process is deactivated it moves to the end, behind the three active rows. This
    // shows the activity group sorts before the number.
    EXPECT_EQ(column(specialListing(SpecialListing::ProcProp), "Expr1"),
              QStringList({"ATIVO", "ATIVO", "ATIVO", "INATIVO"}));
    EXPECT_EQ(column(specialListing(SpecialListing::ProcProp), "Expr3").front(), "PRÓPRIO");
}

// The inactive group starts a page of its own, the first page is never
// headers alone, and the total counts both groups.
TEST_F(ListingsTest, SpecialListingPrintsTheInactiveGroupOnANewPageAndCountsAll)
{
    db->execute("UPDATE PatentesDesenhos SET processo_desativo = 1 WHERE num_patente_desenho = 'PI 0300002-1'");
    const report::Document doc = layout(specialListing(SpecialListing::ProcProp));
    // Four own processes, one of them inactive, take two pages because the inactive group starts a
    // new page. The title repeats on that page and the grand total (4) prints at the end.
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = texts(doc.pages[0]);
    EXPECT_TRUE(first.contains("Listagem de Processos Próprios no Brasil"));
    EXPECT_TRUE(first.contains("DI 0400004-5"));
    EXPECT_FALSE(first.contains("PI 0300002-1"));
    const QStringList second = texts(doc.pages[1]);
    EXPECT_TRUE(second.contains("PI 0300002-1"));
    EXPECT_TRUE(second.contains("INATIVO"));
    EXPECT_TRUE(second.contains("Listagem de Processos Próprios no Brasil"));
    EXPECT_TRUE(second.contains("Total de Processos :"));
    EXPECT_TRUE(second.contains("4"));
    EXPECT_TRUE(second.contains("Página 2 de 2"));

    // A listing of inactive processes alone starts on its first page.
    const report::Document inactiveOnly = layout(specialListing(SpecialListing::ProcTipoNum));
    // Since its only group is inactive, this listing starts it on page one rather than leaving
    // page one with headers alone.
    ASSERT_EQ(inactiveOnly.pageCount(), 1);
    EXPECT_TRUE(texts(inactiveOnly).contains("MU 0200003-0"));

    // With no foreign process left, the listing is empty, yet it still prints one page with a
    // total of 0 and its footer.
    db->execute("UPDATE PatentesDesenhos SET Exterior = 0");
    const report::Document none = layout(specialListing(SpecialListing::ProcTipoNum));
    ASSERT_EQ(none.pageCount(), 1);
    EXPECT_TRUE(texts(none).contains("Total de Processos :"));
    EXPECT_TRUE(texts(none).contains("0"));
    EXPECT_TRUE(texts(none).contains("Página 1 de 1"));
}

TEST_F(ListingsTest, GeneralListingsPutOwnProcessesFirstAndFollowTheActivity)
{
    // Own patents come first by number (MU, PI 0300002-1, PI 0600006-0), then the third party's PI
    // 0100001-3. The inactive foreign MU is included because the activity is All.
    const ReportJob all = generalListing(ProcessKind::Patents, Activity::All);
    EXPECT_EQ(column(all, "Nat_Número_Patente"),
              QStringList({"MU 0200003-0", "PI 0300002-1", "PI 0600006-0", "PI 0100001-3"}));
    EXPECT_EQ(column(all, "Expr1"), QStringList({"PRÓPRIA", "PRÓPRIA", "PRÓPRIA", "TERCEIRO"}));
    // Code 0 is no client: the holders' rows (client code 0) are not its client.
    EXPECT_EQ(column(all, "Nome_Cliente"), QStringList({"ACME LTDA", "ACME LTDA", "", "ACME LTDA"}));
    // Inactive keeps only MU 0200003-0, and Active keeps the other three patents.
    EXPECT_EQ(column(generalListing(ProcessKind::Patents, Activity::Inactive), "Nat_Número_Patente"),
              QStringList({"MU 0200003-0"}));
    EXPECT_EQ(column(generalListing(ProcessKind::Patents, Activity::Active), "Expr2"),
              QStringList({"ATIVO", "ATIVO", "ATIVO"}));
    const ReportJob designs = generalListing(ProcessKind::Designs, Activity::All);
    EXPECT_EQ(designs.report, "RptDesenhos");
    EXPECT_EQ(column(designs, "Nat_Número_Desenho"), QStringList({"DI 0400004-5", "DI 0500005-1"}));
    // Designs use the masculine PRÓPRIO, while patents above use PRÓPRIA. Both use the same
    // TERCEIRO for third parties.
    EXPECT_EQ(column(designs, "Expr1"), QStringList({"PRÓPRIO", "TERCEIRO"}));
    EXPECT_TRUE(texts(layout(all)).contains("TERCEIRO"));
}

TEST_F(ListingsTest, ClientListingsPrintEachClientOnceOverItsProcesses)
{
    const ReportJob patents = clientsListing(ProcessKind::Patents);
    const report::ReportData data = rows(patents);
    // PI 0600006-0 has no client and so no group. ACME's group holds MU, PI 0300002-1 and PI
    // 0100001-3.
    ASSERT_EQ(data.groups().size(), 1u); // the patent without a client has no group
    EXPECT_EQ(data.groups()[0].rows.size(), 3u);
    const QStringList printed = texts(layout(patents));
    EXPECT_EQ(printed.count("ACME LTDA"), 1);
    EXPECT_TRUE(printed.contains("Relatório Clientes-Patentes"));
    // A third party's process prints as the single letter T in this listing.
    EXPECT_TRUE(printed.contains("T")); // the third party's patent
    // Patents print the exam date that the fixture gives them (shown raw as data1 below). Designs
    // print their extension date, 03/02/2021, under "Prorrogação".
    EXPECT_TRUE(printed.contains("07/06/2015")); // the exam date

    const ReportJob designs = clientsListing(ProcessKind::Designs);
    EXPECT_EQ(column(designs, "Nome_Cliente"), QStringList({"ACME LTDA", "BETA S.A."}));
    const QStringList printedDesigns = texts(layout(designs));
    EXPECT_TRUE(printedDesigns.contains("Prorrogação"));
    EXPECT_TRUE(printedDesigns.contains("03/02/2021"));
}

TEST_F(ListingsTest, TheProcessListOfAPartyNamesItsClientAndHolder)
{
    // The default filters take own and third-party, active and inactive, national and foreign
    // processes. The title's second line spells out that choice.
    const ReportJob acme = processList({PartyList::Clients, 1, "ACME LTDA"}, {});
    EXPECT_EQ(acme.report, "rptCliente");
    EXPECT_EQ(acme.title, "Cliente :  ACME LTDA\r\nPatentes e Desenhos Próprios e de Terceiros, Ativos e Inativos"
                          " , Nacionais e Estrangeiros");
    // By type, then number; the contract is no patent or design.
    EXPECT_EQ(column(acme, "Num_Patente_Desenho"),
              QStringList({"MU 0200003-0", "DI 0400004-5", "PI 0100001-3", "PI 0300002-1"}));
    // The design has no holder (code 0): no client row is taken for one.
    EXPECT_EQ(column(acme, "nometit"), QStringList({"TITULAR UM", "", "TITULAR DOIS", "TITULAR UM"}));
    EXPECT_EQ(column(acme, "nomecli"), QStringList({"ACME LTDA", "ACME LTDA", "ACME LTDA", "ACME LTDA"}));
    EXPECT_EQ(column(acme, "PatDes"), QStringList({"PATENTE", "DESENHO", "PATENTE", "PATENTE"}));
    EXPECT_EQ(column(acme, "DataProrrog"), QStringList({"Exame :", "Prorrogação :", "Exame :", "Exame :"}));
    EXPECT_EQ(column(acme, "data1"), QStringList({"2015-06-07", "2021-02-03", "2015-06-07", "2015-06-07"}));
    EXPECT_EQ(column(acme, "terc"), QStringList({"Próprio", "Próprio", "Terceiro", "Próprio"}));

    struct Case {
        Party party;
        ListingFilters filters;
        QStringList keys;
    } cases[] = {
        {{PartyList::Holders, 5002, "TITULAR DOIS"}, {}, {"PI 0100001-3", "DI 0500005-1"}},
        {{PartyList::Offices, 7, "ESCRITÓRIO SETE"}, {}, {"DI 0400004-5", "PI 0100001-3", "PI 0300002-1"}},
        {{PartyList::Clients, 1, ""}, {Ownership::ThirdParties, Activity::All, Origin::All}, {"PI 0100001-3"}},
        {{PartyList::Clients, 1, ""}, {Ownership::Own, Activity::Active, Origin::National},
         {"DI 0400004-5", "PI 0300002-1"}},
        {{PartyList::Clients, 1, ""}, {Ownership::All, Activity::Inactive, Origin::All}, {"MU 0200003-0"}},
        {{PartyList::Clients, 1, ""}, {Ownership::All, Activity::All, Origin::Foreign}, {"MU 0200003-0"}},
        {{PartyList::Clients, 2, ""}, {Ownership::Own, Activity::All, Origin::All}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(processList(c.party, c.filters), "Num_Patente_Desenho"), c.keys)
            << processList(c.party, c.filters).title.toStdString();

    // Abroad, the folder comes first.
    db->execute("UPDATE PatentesDesenhos SET Exterior = 1");
    // With every process foreign, the order follows the folder: A03, F01, F02, F04. This differs
    // from the kind-then-number order used for national lists.
    EXPECT_EQ(column(processList({PartyList::Clients, 1, ""}, {Ownership::All, Activity::All, Origin::Foreign}),
                     "Num_Patente_Desenho"),
              QStringList({"MU 0200003-0", "PI 0100001-3", "PI 0300002-1", "DI 0400004-5"}));

    const QStringList printed = texts(layout(acme));
    EXPECT_TRUE(printed.contains("Cliente :  ACME LTDA\nPatentes e Desenhos Próprios e de Terceiros, Ativos e Inativos "
                                 ", Nacionais e Estrangeiros"))
        << printed.join('|').toStdString();
    // The deposit date 2003-01-10 prints as dd/MM/yyyy.
    EXPECT_TRUE(printed.contains("10/01/2003"));
    EXPECT_TRUE(printed.contains("Prorrogação :"));
}

TEST_F(ListingsTest, TitlesFollowTheChoices)
{
    const auto f = [](Ownership o, Activity a, Origin g) { return ListingFilters{o, a, g}; };
    // The line is built from three choices: ownership, then activity, then origin. Each choice
    // value gives its own phrase, and All gives the "… e …" phrase.
    EXPECT_EQ(processListKindLine(f(Ownership::ThirdParties, Activity::Active, Origin::National)),
              "Patentes e Desenhos de Terceiros, Ativos  , Nacionais");
    EXPECT_EQ(processListKindLine(f(Ownership::ThirdParties, Activity::All, Origin::Foreign)),
              "Patentes e Desenhos de Terceiros, Ativos e Inativos , Estrangeiros");
    EXPECT_EQ(processListKindLine(f(Ownership::Own, Activity::Inactive, Origin::All)),
              "Patentes e Desenhos Próprios, Inativos , Nacionais e Estrangeiros");
    EXPECT_EQ(progressKindLine(ProcessKind::Patents, f(Ownership::Own, Activity::Active, Origin::National)),
              "Patentes Próprias, Ativas - Patentes Nacionais");
    EXPECT_EQ(progressKindLine(ProcessKind::Patents, f(Ownership::All, Activity::All, Origin::All)),
              "Patentes Próprias e de Terceiros, Ativas e Inativas - Patentes Nacionais e Estrangeiras");
    EXPECT_EQ(progressKindLine(ProcessKind::Patents, f(Ownership::ThirdParties, Activity::Inactive, Origin::Foreign)),
              "Patentes de Terceiros, Inativas - Patentes Estrangeiras");
    // Design lines stop after the activity phrase and name no origin, even though Foreign was
    // chosen.
    EXPECT_EQ(progressKindLine(ProcessKind::Designs, f(Ownership::All, Activity::Active, Origin::Foreign)),
              "Desenhos Próprios e de Terceiros, Ativos");
    EXPECT_EQ(partyPrefix(PartyList::Offices), "Escritório :  ");
    EXPECT_EQ(processProgress(ProcessKind::Designs, "DI 0400004-5", Origin::All).title,
              "Andamento Desenho :  DI 0400004-5");
}

TEST_F(ListingsTest, ProgressListsOnlyDatedHistoryNewestFirstUnderEachProcess)
{
    // Each history entry gives a process number, a date or none, the action text, and optionally a
    // number that is printed with it.
    history("PI 0300002-1", "2010-01-01", "depositado", 2000);
    history("PI 0300002-1", "2012-03-04", "publicado", 2150);
    history("PI 0300002-1", {}, "sem data");
    history("PI 0100001-3", "2011-11-11", "exigência");
    history("MU 0200003-0", {}, "sem data");
    history("DI 0400004-5", "2005-05-05", "concedido");

    const ReportJob patents = partyProgress(ProcessKind::Patents, {PartyList::Clients, 1, "ACME LTDA"}, {});
    EXPECT_EQ(patents.title, "Cliente :  ACME LTDA\r\nPatentes Próprias e de Terceiros, Ativas e Inativas"
                             " - Patentes Nacionais e Estrangeiras");
    const report::ReportData data = rows(patents);
    // Only history entries with a date are listed. MU 0200003-0 has none and drops out. PI
    // 0100001-3's group comes first, then PI 0300002-1's entries newest first: 2012 "publicado",
    // then 2010 "depositado".
    ASSERT_EQ(data.groups().size(), 2u); // the patent without dated history is left out
    EXPECT_EQ(column(patents, "Histórico.Providência"), QStringList({"exigência", "publicado", "depositado"}));
    // Each history row also carries the patent's own action, "aguardar", which the fixture sets on
    // every patent.
    EXPECT_EQ(column(patents, "Patentes.Providência"), QStringList({"aguardar", "aguardar", "aguardar"}));
    const QStringList printed = texts(layout(patents));
    // The process number prints once, as the heading of its group, even though it has two dated
    // entries.
    EXPECT_EQ(printed.count("PI 0300002-1"), 1);
    EXPECT_TRUE(printed.contains("04/03/2012"));
    EXPECT_TRUE(printed.contains("2150"));
    EXPECT_TRUE(printed.contains("TERCEIRO"));
    EXPECT_TRUE(printed.contains("EM EXAME"));

    // Holder 5001 also holds MU 0200003-0, but only PI 0300002-1 has dated history, so its two
    // entries are the only rows.
    EXPECT_EQ(column(partyProgress(ProcessKind::Patents, {PartyList::Holders, 5001, ""}, {}), "Nat_Número_Patente"),
              QStringList({"PI 0300002-1", "PI 0300002-1"}));
    EXPECT_EQ(column(partyProgress(ProcessKind::Patents, {PartyList::Clients, 1, ""},
                                   {Ownership::ThirdParties, Activity::All, Origin::All}),
                     "Nat_Número_Patente"),
              QStringList({"PI 0100001-3"}));
    EXPECT_EQ(column(processProgress(ProcessKind::Patents, "PI 0100001-3", Origin::All), "Data"),
              QStringList({"2011-11-11"}));
    // DI 0400004-5 is national (it is in the National special listing), yet it is listed under
    // Origin::Foreign. The origin choice does not narrow design progress.
    const ReportJob design = partyProgress(ProcessKind::Designs, {PartyList::Offices, 7, "ESCRITÓRIO SETE"},
                                           {Ownership::All, Activity::All, Origin::Foreign});
    EXPECT_EQ(column(design, "Nat_Número_Desenho"), QStringList({"DI 0400004-5"}));
    EXPECT_TRUE(texts(layout(design)).contains("03/02/2021"));
    // A contract's number offered by the designs list has no progress.
    EXPECT_EQ(rows(processProgress(ProcessKind::Designs, "9001", Origin::All)).rowCount(), 0);
}

// Every listing reads its rows through the indexes of its tables.
TEST_F(ListingsTest, EveryListingQueryUsesAnIndex)
{
    const Party client{PartyList::Clients, 1, ""};
    const Party holder{PartyList::Holders, 5001, ""};
    const Party office{PartyList::Offices, 7, ""};
    const ListingFilters foreign{Ownership::Own, Activity::Active, Origin::Foreign};
    const std::vector<ReportJob> jobs = {
        specialListing(SpecialListing::ProcBrasil),
        specialListing(SpecialListing::ProcDataDep),
        specialListing(SpecialListing::ProcTipoNum),
        generalListing(ProcessKind::Patents, Activity::All),
        generalListing(ProcessKind::Designs, Activity::Inactive),
        clientsListing(ProcessKind::Patents),
        clientsListing(ProcessKind::Designs),
        processList(client, {}),
        processList(holder, foreign),
        processList(office, {}),
        partyProgress(ProcessKind::Patents, client, {}),
        partyProgress(ProcessKind::Patents, holder, foreign),
        partyProgress(ProcessKind::Designs, office, {}),
        processProgress(ProcessKind::Patents, "PI 0300002-1", Origin::All),
        processProgress(ProcessKind::Designs, "DI 0400004-5", Origin::Foreign),
    };
    for (const ReportJob& job : jobs) {
        const QString all = plan(job);
        EXPECT_TRUE(usesAnIndex(all)) << job.report.toStdString() << ": " << all.toStdString();
        // No table but the driving one is read whole.
        const QStringList steps = all.split(" | ");
        // The plan text joins its steps with " | ". A step that starts with "SCAN " and does not
        // say "USING" reads its table without an index.
        const auto wholeReads = std::count_if(steps.begin(), steps.end(), [](const QString& step) {
            return step.startsWith("SCAN ") && !step.contains("USING");
        });
        EXPECT_LE(wholeReads, 0) << job.report.toStdString() << ": " << all.toStdString();
    }
}

} // namespace
} // namespace orv::test
