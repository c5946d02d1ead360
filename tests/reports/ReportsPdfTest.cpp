// Every report of the listings and of the gazette written as PDF over a
// small office. With ORV_REPORT_PDF_DIR set, the files are kept there to be
// looked at.

#include "ReportsFixture.h"

#include "platform/report/Render.h"
#include "reports/GazetteReports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::reports;

// Fills the back-end through the fixture helpers, builds one job per report, lays out each job,
// checks its page footers, and then writes it as PDF.
TEST_F(ReportsTest, EveryListingAndGazetteReportWritesItsPagesAsPdf)
{
    db->execute("INSERT INTO Controle (nome_escritorio) VALUES ('Marcas & Patentes Ltda')");
    // party(1, 0, …) and party(2, 0, …) pass client codes with holder code 0, and party(0, 5001,
    // …) the reverse; the processes below point at client 1 or 2 and at holder 5001.
    party(1, 0, "ACME INDÚSTRIA E COMÉRCIO LTDA");
    party(2, 0, "BETA S.A.");
    party(0, 5001, "TITULAR UM");
    db->execute("INSERT INTO Advogados (Código_Advogado, Nome_Advogado) VALUES (7, 'ESCRITÓRIO SETE')");
    // Forty rounds of rows, so the listings have many lines and the page-number check below runs
    // over every page they produce.
    for (int i = 0; i < 40; ++i) {
        // Example: i = 3 pads 300003 to seven digits with zeros and appends i % 10, giving "PI
        // 0300003-3"; i = 12 gives "PI 0300012-2".
        const QString key = QStringLiteral("PI %1-%2").arg(300000 + i, 7, 10, QChar('0')).arg(i % 10);
        // The modulus tests mix true and false across the forty rows, client alternates 1, 2
        // through 1 + i % 2, and the day cycles 01..28 through 1 + i % 28 (i = 30 gives
        // "2003-01-03").
        process({key, 'P', 1 + i % 2, 5001, 7, i % 5 == 0, i % 7 == 0, i % 11 == 0, QStringLiteral("F%1").arg(i),
                 "PI", QStringLiteral("2003-01-%1").arg(1 + i % 28, 2, 10, QChar('0'))});
        history(key, "2010-01-01", "depositado", 2000);
        // A long action text, so the layout meets an entry longer than a short line.
        history(key, "2012-03-04", "publicado: aguardar o exame técnico do pedido e responder a qualquer exigência "
                                   "que o examinador formular no prazo de sessenta dias",
                2150);
        const QString design = QStringLiteral("DI %1-%2").arg(400000 + i, 7, 10, QChar('0')).arg(i % 10);
        // Holder is 5001 except when i is a multiple of 3, where it is 0; the type alternates
        // "PED" and "REG" with odd and even i.
        process({design, 'D', 1 + i % 2, i % 3 ? QVariant(5001) : QVariant(0), 7, i % 4 == 0, i % 6 == 0, false,
                 QStringLiteral("D%1").arg(i), i % 2 ? "PED" : "REG", "2004-04-04"});
        history(design, "2005-05-05", "concedido");
        // One gazette row per round in issue P2861 with OrdemProc 1..40; odd i names the patent
        // and even i names the design.
        db->execute("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, pat_ped, texto) VALUES ('P2861', "
                    "'2025-03-04', ?, ?, ?)",
                    {i + 1, i % 2 ? key : design,
                     "(21) " + key + "\r\n(22) 01/02/2003\r\n(71) ACME INDÚSTRIA E COMÉRCIO LTDA (BR/SP)"});
        // pat_ped_orig uses i / 4, so ten origins get four collisions each (i = 0..3 all give "PI
        // 0").
        db->execute("INSERT INTO Colidencias (pat_ped_orig, tituloorig, pat_ped, Depósito, Despacho, titularcolid, "
                    "titulocolid, resumocolid) VALUES (?, 'ESCOVA DENTAL COM CABO ANATÔMICO', ?, '2024-01-02', '3.1', "
                    "'OUTRA EMPRESA DE HIGIENE BUCAL LTDA', 'ESCOVA', 'Uma escova com cerdas de comprimentos "
                    "diferentes, dispostas em fileiras que se cruzam, e um cabo curvo.')",
                    {QStringLiteral("PI %1").arg(i / 4), QStringLiteral("PI 77%1").arg(i)});
        // 1 + i % 3 spreads the rows over groups 1..3, which are named in the Grupos insert after
        // the loop.
        db->execute("INSERT INTO ColidenciasGrupos (NumGrupo, OrdemProc, pat_ped, Despacho, titularcolid, titulocolid, "
                    "resumocolid, Depósito) VALUES (?, ?, ?, '3.1', 'TERCEIRA', 'TÍTULO', 'Resumo do pedido.', "
                    "'2024-02-03')",
                    {1 + i % 3, i, QStringLiteral("PI 88%1").arg(i)});
    }
    db->execute("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (1, 'ESCOVAS'), (2, 'CABOS'), (3, 'CERDAS')");
    // A contract process with empty holder, lawyer and dates, published in the same issue as
    // OrdemProc 99.
    db->execute("INSERT INTO Contratos (Tipo, Processo) VALUES ('C', '9001')");
    process({"9001", 'C', 1, {}, {}, false, false, false, "", "", ""});
    db->execute("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, pat_ped, texto) VALUES ('P2861', "
                "'2025-03-04', 99, '9001', 'Averbação do contrato')");

    const Party acme{PartyList::Clients, 1, "ACME INDÚSTRIA E COMÉRCIO LTDA"};
    // Read after all Revista rows exist, so the heading comes from issue P2861.
    const IssueHeading issue = issueHeading(*db);
    const std::vector<ReportJob> jobs = {
        specialListing(SpecialListing::ProcBrasil),
        generalListing(ProcessKind::Patents, Activity::All),
        generalListing(ProcessKind::Designs, Activity::All),
        clientsListing(ProcessKind::Patents),
        clientsListing(ProcessKind::Designs),
        processList(acme, {}),
        partyProgress(ProcessKind::Patents, acme, {}),
        partyProgress(ProcessKind::Designs, acme, {}),
        ownProcessesPublished(*db, issue),
        ownContractsPublished(*db, issue),
        collisionsByClassification(issue),
        collisionsByGroup(issue, true),
        collisionsByGroup(issue, false),
    };
    // The scratch folder always exists but is used only when ORV_REPORT_PDF_DIR is empty or unset,
    // since qEnvironmentVariable returns an empty string for an unset variable.
    QTemporaryDir scratch;
    const QString kept = qEnvironmentVariable("ORV_REPORT_PDF_DIR");
    const QDir folder(kept.isEmpty() ? scratch.path() : kept);
    for (const ReportJob& job : jobs) {
        // The pages are built in memory, so footers are checked before any PDF is written.
        const report::Document doc = layout(job);
        EXPECT_GE(doc.pageCount(), 1) << job.report.toStdString();
        // Every page names its number out of the whole.
        for (int p = 0; p < doc.pageCount(); ++p)
            EXPECT_TRUE(texts(doc.pages[static_cast<size_t>(p)])
                            .contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.pageCount())))
                << job.report.toStdString();
        // Each file takes its job's report name, placed in the kept folder or in scratch.
        const QString path = folder.filePath(job.report + QStringLiteral(".pdf"));
        report::writePdf(doc, path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Only the first five bytes are checked, against the PDF header "%PDF-".
        EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    }
}

} // namespace
} // namespace orv::test
