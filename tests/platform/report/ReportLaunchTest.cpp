// Launching a report: rows read, pages laid out, the preview window with its
// navigation, printing and PDF, and the failures that open nothing.

#include "platform/report/ReportLaunch.h"

#include "platform/db/Database.h"
#include "platform/report/PageView.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRegistry.h"
#include "platform/ui/ProgressService.h"
#include "platform/ui/ScriptedServices.h"

#include "ReportTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orv::report;

namespace {

// The query for rptAgendaProvidências. Expr1 inverts the Agenda flag: 'N' gives 'S' and anything
// else gives 'N'. With the fixture rows, row 0 (i=0, dated 2024-03-01, Agenda 'S') sorts first, so
// its Expr1 'N' heads the grouped test.
const QString agendaSql = QStringLiteral(
    "SELECT Data_Providência, Nat_Número_Patente, Providência, Nome_Cliente, "
    "IIf(Agenda = 'N', 'S', 'N') AS Expr1 FROM Agenda ORDER BY Data_Providência, Nat_Número_Patente");

// Each test gets its own database file in a temporary folder, filled with 120 Agenda rows, plus
// the scripted services that record messages and save dialogs.
class ReportLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The static counter gives every open a distinct connection name, so no two tests use the
        // same one.
        static int counter = 0;
        db = orv::db::Database::open(dir.filePath(QStringLiteral("be.mdb")),
                                     QStringLiteral("report_launch_%1").arg(++counter), true);
        db->execute(QStringLiteral("CREATE TABLE Agenda (Data_Providência TEXT, Nat_Número_Patente TEXT COLLATE JET, "
                                   "Providência TEXT COLLATE JET, Nome_Cliente TEXT COLLATE JET, Agenda TEXT COLLATE JET)"));
        orv::db::Transaction t(*db);
        // Trace for row i: its day is i%28+1, zero-padded, so the days cycle from 01 to 28. Its
        // patent number 100000+i is unique. Rows with i%3 == 0, 40 of them, have Agenda 'S'. At 53
        // rows to a page, 120 rows make 53+53+14, which is three pages.
        for (int i = 0; i < 120; ++i)
            db->execute(QStringLiteral("INSERT INTO Agenda VALUES (?, ?, 'Pagar anuidade', ?, ?)"),
                        {QStringLiteral("2024-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                         QStringLiteral("PI 2004 %1-3").arg(100000 + i), QStringLiteral("Cliente %1").arg(i),
                         i % 3 ? QStringLiteral("N") : QStringLiteral("S")});
        // All 120 inserts are committed as one transaction.
        t.commit();
    }

    // Unloads any preview still open under the names these tests use, so that each test starts
    // with none. It also clears the print dialog hook, whose lambdas capture locals of the
    // finished test.
    void TearDown() override
    {
        for (const char* name : {"rptAgendaProvidências", "rptAgendaPagamentos", "rptPesqRevDepositante"}) {
            if (ReportPreview* p = openPreview(QString::fromUtf8(name)))
                p->unload();
        }
        setPrintDialogHook({});
    }

    static ReportRequest agenda(const QString& title = QStringLiteral("Agenda de Providências"))
    {
        ReportRequest r;
        r.report = QStringLiteral("rptAgendaProvidências");
        r.title = title;
        return r;
    }

    // Returns the text of the first item of `control` on the zero-based `page`, or an empty string
    // when that page has no such item.
    static QString firstText(const ReportPreview& preview, const QString& control, int page = 0)
    {
        for (const Item& item : preview.document().pages[static_cast<size_t>(page)].items) {
            if (item.control == control)
                return item.text();
        }
        return {};
    }

    // Asserts that the button exists and is enabled before clicking it, so a disabled button fails
    // the test rather than taking a click that does nothing.
    static void click(const ReportPreview& preview, const char* button)
    {
        auto* b = preview.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;
    orv::ui::ScriptedServices services;
};

// Returns -1 when the file cannot be read or lacks the PDF header; otherwise it returns the number
// of page objects.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF-"))
        return -1;
    // One page object per page; the page tree is "/Type /Pages".
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // fromLatin1 maps each byte to one character, so binary streams in the file cannot upset the
    // pattern search.
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

} // namespace

TEST_F(ReportLaunchTest, AQueryOpensAPreviewThatOutlivesItsDatabase)
{
    ASSERT_TRUE(showDataReport(agenda(), *db, agendaSql));
    // The lookup finds the preview by report name whatever its case, here in upper case with Ê.
    ReportPreview* preview = openPreview(QStringLiteral("RPTAGENDAPROVIDÊNCIAS"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    // The window bears the report's title.
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Agenda de Providências"));
    // 120 rows at 53 to a page make three pages.
    EXPECT_EQ(preview->pageCount(), 3);
    // Text1 holds the first row's Data_Providência, 2024-03-01, printed as 01/03/2024.
    EXPECT_EQ(firstText(*preview, QStringLiteral("Text1")), QStringLiteral("01/03/2024"));
    EXPECT_EQ(firstText(*preview, QStringLiteral("Label1")), QStringLiteral("Agenda de Providências"));

    // The rows were read at the launch: the database can go.
    db.reset();
    auto* label = preview->findChild<QLabel*>(QStringLiteral("PageNumber"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 3"));
    // Pages count from 1. On page 1 PreviousPage is disabled. Two clicks on NextPage reach page 3,
    // where NextPage is disabled too.
    EXPECT_FALSE(preview->findChild<QPushButton*>(QStringLiteral("PreviousPage"))->isEnabled());
    click(*preview, "NextPage");
    click(*preview, "NextPage");
    EXPECT_EQ(preview->currentPage(), 3);
    EXPECT_EQ(label->text(), QStringLiteral("Página 3 de 3"));
    EXPECT_FALSE(preview->findChild<QPushButton*>(QStringLiteral("NextPage"))->isEnabled());
    click(*preview, "PreviousPage");
    EXPECT_EQ(preview->currentPage(), 2);

    const qreal zoom = preview->view()->zoomFactor();
    click(*preview, "ZoomIn");
    EXPECT_GT(preview->view()->zoomFactor(), zoom);
    click(*preview, "ZoomOut");
    // Zooming in and then out must return to the starting factor within 1e-6.
    EXPECT_NEAR(preview->view()->zoomFactor(), zoom, 1e-6);

    // Printing goes through the print dialog; here it prints to a file.
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    int offered = 0;
    // The hook stands in for the print dialog. It receives the printer, the page count and the
    // parent, sends the output to a PDF file and returns true to print.
    setPrintDialogHook([&](QPrinter& printer, int pageCount, QWidget*) {
        offered = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    click(*preview, "Print");
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(pdfPages(printed), 3);
    EXPECT_TRUE(services.messages().empty());
}

// Returning false from the hook cancels the print. No file appears, although the printer was
// already given a file name.
TEST_F(ReportLaunchTest, APrintDialogThatIsCancelledPrintsNothing)
{
    ASSERT_TRUE(showDataReport(agenda(), *db, agendaSql));
    const QString printed = dir.filePath(QStringLiteral("nada.pdf"));
    setPrintDialogHook([&](QPrinter& printer, int, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return false;
    });
    click(*openPreview(QStringLiteral("rptAgendaProvidências")), "Print");
    EXPECT_FALSE(QFile::exists(printed));
}

TEST_F(ReportLaunchTest, SavePdfWritesThePagesWhereTheSaveDialogSays)
{
    ASSERT_TRUE(showDataReport(agenda(), *db, agendaSql));
    ReportPreview* preview = openPreview(QStringLiteral("rptAgendaProvidências"));
    const QString path = dir.filePath(QStringLiteral("agenda.pdf"));
    // Queues the path that the next save dialog will return.
    services.saveFileNext(path);
    click(*preview, "SavePdf");
    ASSERT_EQ(services.saveRequests().size(), 1u);
    // The name proposed is the report's title with ".pdf".
    EXPECT_EQ(services.saveRequests()[0].fileName, QStringLiteral("Agenda de Providências.pdf"));
    EXPECT_TRUE(services.saveRequests()[0].filter.contains(QStringLiteral("*.pdf")));
    EXPECT_EQ(pdfPages(path), 3);

    // Cancelled: nothing written, nothing said.
    click(*preview, "SavePdf");
    EXPECT_EQ(services.saveRequests().size(), 2u);
    EXPECT_TRUE(services.messages().empty());

    // A folder that cannot be written: the user is told.
    services.saveFileNext(dir.filePath(QStringLiteral("nao/existe.pdf")));
    click(*preview, "SavePdf");
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.lastMessage().text.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
}

TEST_F(ReportLaunchTest, FailuresShowAMessageAndOpenNoPreview)
{
    struct Case {
        const char* what;
        std::function<bool()> launch;
        const char* message;
    };
    // Each case fails before any preview opens. It must return false, show exactly one critical
    // message with the given text and leave rptAgendaProvidências closed.
    const Case cases[] = {
        {"a query that does not run",
         [&] { return showDataReport(agenda(), *db, QStringLiteral("SELECT * FROM TabelaQueNaoExiste")); },
         "Erro no banco de dados."},
        {"a column the query lacks",
         [&] {
             // The query lacks Data_Providência, which Text1 needs. The message gives the column
             // in lower case and the control by its defined name.
             return showDataReport(agenda(), *db, QStringLiteral("SELECT Nat_Número_Patente FROM Agenda"));
         },
         "O relatório rptAgendaProvidências não encontrou a coluna \"data_providência\" do controle Text1."},
        {"an unknown report",
         [&] {
             ReportRequest r = agenda();
             r.report = QStringLiteral("rptQueNaoExiste");
             return showDataReport(r, *db, agendaSql);
         },
         "O relatório rptQueNaoExiste não existe."},
        {"an unknown control",
         [&] {
             ReportRequest r = agenda();
             // The section is given in lower case, yet the message names it "Section1", so
             // sections are found without regard to case. Text9 is absent from that section.
             r.rebinds.push_back({QStringLiteral("section1"), QStringLiteral("Text9"), {}, QStringLiteral("x")});
             return showDataReport(r, *db, agendaSql);
         },
         "A seção Section1 do relatório rptAgendaProvidências não tem o controle Text9."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared for each case, so the count of one covers only this launch.
        services.clearMessages();
        EXPECT_FALSE(c.launch());
        EXPECT_FALSE(openPreview(QStringLiteral("rptAgendaProvidências")));
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(services.lastMessage().icon, orv::ui::Icon::Critical);
    }
}

TEST_F(ReportLaunchTest, ASecondLaunchReplacesTitleRowsAndBindingsInTheSameWindow)
{
    ReportRequest first = agenda(QStringLiteral("Primeira"));
    // For this launch only, Text3 is rebound from its defined field to providência. The section
    // and control names are given in another case.
    first.rebinds.push_back({QStringLiteral("SECTION1"), QStringLiteral("text3"), {}, QStringLiteral("providência")});
    ASSERT_TRUE(showDataReport(first, *db, agendaSql));
    ReportPreview* preview = openPreview(QStringLiteral("rptAgendaProvidências"));
    EXPECT_EQ(firstText(*preview, QStringLiteral("Text3")), QStringLiteral("Pagar anuidade"));

    // "WHERE 0" returns no rows, so the second launch has one page and no detail text.
    ASSERT_TRUE(showDataReport(agenda(QStringLiteral("Segunda")), *db,
                               QString(agendaSql).replace(QStringLiteral("FROM Agenda"), QStringLiteral("FROM Agenda WHERE 0"))));
    // The second launch reuses the open window rather than making another.
    EXPECT_EQ(openPreview(QStringLiteral("rptAgendaProvidências")), preview);
    EXPECT_EQ(preview->pageCount(), 1);
    EXPECT_EQ(firstText(*preview, QStringLiteral("Label1")), QStringLiteral("Segunda"));
    EXPECT_EQ(firstText(*preview, QStringLiteral("Text3")), QString());
    EXPECT_EQ(firstText(*preview, QStringLiteral("Label12")), QStringLiteral("Página 1 de 1"));
    // The definition itself never changed.
    EXPECT_EQ(findReport(QStringLiteral("rptAgendaProvidências"))->findSection(QStringLiteral("Section1"))
                  ->findControl(QStringLiteral("Text3"))->dataField,
              QStringLiteral("nome_cliente"));
}

TEST_F(ReportLaunchTest, AModalPreviewReturnsWhenTheUserClosesIt)
{
    int pagesSeen = 0;
    // Runs when the form named rptAgendaPagamentos is shown modally: it reads the page count, then
    // clicks ClosePreview, which ends the modal.
    services.onModal(QStringLiteral("rptAgendaPagamentos"), [&](orv::ui::Form& form) {
        auto& preview = static_cast<ReportPreview&>(form);
        pagesSeen = preview.pageCount();
        click(preview, "ClosePreview");
    });
    ReportRequest r;
    r.report = QStringLiteral("rptAgendaPagamentos");
    r.title = QStringLiteral("Agenda de Pagamentos");
    r.modal = true;
    // With modal set, showDataReport returns only after the preview has been closed.
    ASSERT_TRUE(showDataReport(r, *db, agendaSql));
    EXPECT_EQ(services.modalsShown(), QStringList({QStringLiteral("rptAgendaPagamentos")}));
    EXPECT_EQ(pagesSeen, 3);
    // Once closed, the modal preview is no longer open.
    EXPECT_FALSE(openPreview(QStringLiteral("rptAgendaPagamentos")));
}

TEST_F(ReportLaunchTest, AGroupedQueryFillsGroupsThroughItsRebinds)
{
    // Registers a report whose group header, Section6, starts a new page before each group. Its
    // report footer counts rows in Function1.
    ReportRegistry::instance().add(parseDefinition(R"({
        "name": "rptTesteGrupos", "caption": "Teste", "width": 9000, "margins": [200, 200, 200, 50],
        "font": "Arial 8.25",
        "sections": [
          {"kind": "pageHeader", "name": "Section2", "height": 400, "controls": [
            {"name": "Label7", "kind": "label", "caption": "%i", "rect": [0, 0, 9000, 345], "font": "Arial 12 bold"}]},
          {"kind": "groupHeader", "name": "Section6", "height": 300, "newPageBefore": true, "controls": [
            {"name": "Text6", "kind": "textBox", "rect": [0, 0, 2000, 255]}]},
          {"kind": "detail", "name": "Section1", "height": 285, "controls": [
            {"name": "Text1", "kind": "textBox", "rect": [0, 0, 2000, 255]},
            {"name": "Text2", "kind": "textBox", "rect": [2000, 0, 2000, 255]}]},
          {"kind": "pageFooter", "name": "Section3", "height": 255},
          {"kind": "reportFooter", "name": "Section5", "height": 465, "controls": [
            {"name": "Function1", "kind": "rowCount", "rect": [2300, 142, 1125, 240]}]}
        ]})",
                                                   QStringLiteral("teste")));
    ReportRequest r;
    r.report = QStringLiteral("rptTesteGrupos");
    r.title = QStringLiteral("Listagem");
    // Text6 in the group header takes Expr1. The detail controls and the footer count carry
    // "cmdGroup" as their third field.
    r.rebinds = {{QStringLiteral("section6"), QStringLiteral("text6"), {}, QStringLiteral("expr1")},
                 {QStringLiteral("section1"), QStringLiteral("text1"), QStringLiteral("cmdGroup"), QStringLiteral("nat_número_patente")},
                 {QStringLiteral("section1"), QStringLiteral("text2"), QStringLiteral("cmdGroup"), QStringLiteral("data_providência")},
                 {QStringLiteral("section5"), QStringLiteral("function1"), QStringLiteral("cmdGroup"), QStringLiteral("nat_número_patente")}};
    // The fifth argument makes Expr1 the grouping column. Of the 120 rows, 40 have Expr1 'N' and
    // 80 have 'S'.
    ASSERT_TRUE(showDataReport(r, *db, agendaSql, {}, {QStringLiteral("Expr1")}));
    ReportPreview* preview = openPreview(QStringLiteral("rptTesteGrupos"));
    ASSERT_TRUE(preview);
    // Two groups, "N" first as it appears first; the second on a new page.
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(firstText(*preview, QStringLiteral("Text6")), QStringLiteral("N"));
    EXPECT_EQ(firstText(*preview, QStringLiteral("Text6"), 1), QStringLiteral("S"));
    EXPECT_EQ(firstText(*preview, QStringLiteral("Text2")), QStringLiteral("01/03/2024"));
    // The report footer on the last page counts all 120 rows.
    EXPECT_EQ(firstText(*preview, QStringLiteral("Function1"), 2), QStringLiteral("120"));
    preview->unload();
}

TEST_F(ReportLaunchTest, CancelarInTheProgressBoxStopsTheLayoutAndOpensNoPreview)
{
    // This local declaration shadows the fixture's services, so the messages checked below are
    // those recorded here.
    orv::ui::ScriptedServices services;
    orv::ui::ScriptedProgress progress;
    // 120 rows make three pages: the box hears of each page done as the next begins.
    progress.cancelAt(2);
    // A cancelled launch returns false, opens no preview and shows no message.
    EXPECT_FALSE(showDataReport(agenda(), *db, agendaSql));
    EXPECT_FALSE(openPreview(QStringLiteral("rptAgendaProvidências")));
    EXPECT_TRUE(services.messages().empty());
    ASSERT_EQ(progress.boxes().size(), 1u);
    // The box bears the report's title, as its preview will.
    EXPECT_EQ(progress.boxes()[0].title, QStringLiteral("Agenda de Providências"));
    EXPECT_EQ(progress.boxes()[0].done, QStringList({QStringLiteral("Montando o relatório: 1 página pronta."),
                                                      QStringLiteral("Montando o relatório: 2 páginas prontas.")}));

    // Left to run, the same print opens its three pages.
    EXPECT_TRUE(showDataReport(agenda(), *db, agendaSql));
    ReportPreview* preview = openPreview(QStringLiteral("rptAgendaProvidências"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->document().pageCount(), 3);
    EXPECT_EQ(progress.boxes().back().done,
              QStringList({QStringLiteral("Montando o relatório: 1 página pronta."),
                           QStringLiteral("Montando o relatório: 2 páginas prontas."),
                           QStringLiteral("Abrindo a visualização de 3 páginas.")}));
}

TEST_F(ReportLaunchTest, AThousandPagesOpenAtTheirFirstPageAndCancelarWorksDuringEveryStepUntilThen)
{
    // 53,000 rows: 53 to a page.
    db->execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 52880) "
        "INSERT INTO Agenda SELECT '2025-01-01', printf('BR 10 2025 %06d-1', i), 'Pagar anuidade', "
        "'Cliente ' || i, 'N' FROM n"));
    orv::ui::ScriptedProgress progress;
    // 120 + 52880 = 53000 rows; at 53 to a page, that is 1000 pages. No cancel is set, so the
    // whole run completes.
    ASSERT_TRUE(showDataReport(agenda(), *db, agendaSql));
    ReportPreview* preview = openPreview(QStringLiteral("rptAgendaProvidências"));
    ASSERT_TRUE(preview);
    const int pages = preview->pageCount();
    ASSERT_GE(pages, 1000);
    QApplication::processEvents();
    preview->grab();
    // After the first paint, only page 1 has been drawn.
    EXPECT_EQ(preview->view()->drawnPages(), QList<int>({1}));
    EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("PageNumber"))->text(),
              QStringLiteral("Página 1 de %1").arg(pages));
    preview->unload();

    // The box heard of every step: the rows read, the pages laid out, the
    // preview opening.
    ASSERT_EQ(progress.boxes().size(), 1u);
    // The full list of progress messages from the uncompleted-free run. The first is the read of
    // the first 1000 rows.
    const QStringList told = progress.boxes()[0].done;
    EXPECT_EQ(told.first(), QStringLiteral("Lendo os dados: 1000 linhas lidas."));
    EXPECT_EQ(told.last(), QStringLiteral("Abrindo a visualização de %1 páginas.").arg(pages));
    const QStringList steps = {QStringLiteral("Lendo os dados:"), QStringLiteral("Montando o relatório:"),
                               QStringLiteral("Abrindo a visualização")};
    for (const QString& step : steps) {
        const auto first = std::find_if(told.begin(), told.end(), [&](const QString& s) { return s.startsWith(step); });
        ASSERT_NE(first, told.end()) << step.toStdString();
        // Cancelar at the middle of the step: nothing after it, no preview.
        const auto last = std::find_if(first, told.end(), [&](const QString& s) { return !s.startsWith(step); });
        // Cancels halfway through the step. Trace: if the step's messages are at indices 10 to 19,
        // last-first is 10 and (10+1)/2 is 5, so `at` is 15 and the run stops after told[14]. A
        // step with one message gives at = first+1.
        const int at = static_cast<int>((first - told.begin()) + (last - first + 1) / 2);
        SCOPED_TRACE(told[at - 1].toStdString());
        progress.cancelAt(at);
        EXPECT_FALSE(showDataReport(agenda(), *db, agendaSql));
        EXPECT_FALSE(openPreview(QStringLiteral("rptAgendaProvidências")));
        // The cancelled run must have heard exactly the first `at` messages of the full run. This
        // relies on the progress messages being the same on every run.
        EXPECT_EQ(progress.boxes().back().done, told.mid(0, at));
    }
    // None of the cancelled runs showed a message through the fixture's services.
    EXPECT_TRUE(services.messages().empty());
}
