// Every report definition laid out with the real fonts over rows that hold
// the longest values today's office data hold (16-character process numbers,
// 19 as INPI publishes them, eight-character dispatch codes, 20-character
// folder codes, 60-character names) under the longest title its window can
// make: no two printed things overlap on a line, and no key, title or group
// heading is cut. With ORV_REPORT_PDF_DIR set, each report's
// pages are kept there as PDF to be looked at.

#include "ReportsFixture.h"

#include "agenda/Agenda.h"
#include "platform/report/Render.h"
#include "platform/report/ReportRegistry.h"
#include "platform/ui/MessageService.h"
#include "reports/GazetteReports.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace orv::test {
namespace {

using namespace orv::reports;
using report::ColumnType;
using report::Twips;

const QString processNumber = QStringLiteral("10 2025 006151-1");
// A number as INPI publishes it, with the country: the collision reports
// print the colliding items' numbers so.
const QString publishedNumber = QStringLiteral("BR 10 2023 000010-1");
const QString dispatchCode = QStringLiteral("28.10.32");
// A folder's code has up to 20 characters; wide capitals make it the widest.
const QString folderCode = QStringLiteral("PASTA-2025/00001-MGW");
const QString longName = QStringLiteral("FUNDAÇÃO UNIVERSIDADE FEDERAL DE CIÊNCIAS DA SAÚDE DE ALEGRE");
const QString keywordGroup = QStringLiteral("MÁQUINAS AGRÍCOLAS - SEMEADORAS, PLANTADEIRAS E COLHEDORAS");
const QString longText = QStringLiteral(
    "SEMEADORA-ADUBADORA DE PRECISÃO COM DOSADOR PNEUMÁTICO DE SEMENTES, SISTEMA DE CONTROLE DE PROFUNDIDADE "
    "POR SENSORES E CONJUNTO DE DISCOS DE CORTE DE PALHADA PARA PLANTIO DIRETO EM SOLOS DE ALTA RESISTÊNCIA, "
    "E MÉTODO DE CALIBRAÇÃO DO DOSADOR");

// What a column holds at its longest, and whether it is a key: a key is
// never cut.
struct Longest {
    QVariant value;
    ColumnType type = ColumnType::Text;
    bool key = false;
};

// By the report and the column's name, the table before a dot left out. An unknown column
// fails the test, so that a new report gets its longest values here.
Longest longestOf(const QString& reportName, const QString& column)
{
    const QString name = column.section(u'.', -1).toCaseFolded();
    // The computed columns each report's query makes.
    const auto is = [&](const char* r, const char* c) {
        return report::sameName(reportName, QString::fromUtf8(r)) && name == QString::fromUtf8(c);
    };
    if (is("rptClientesPatentes", "expr1") || is("rptClientesDesenhos", "expr1"))
        return {QStringLiteral("T")};
    if (is("rptAgendaProvidências", "expr1") || is("rptAgendaPagamentos", "expr1"))
        return {QStringLiteral("S")};
    if (is("RptProcessos", "expr1"))
        return {QStringLiteral("INATIVO")};
    if (is("RptProcessos", "expr2"))
        return {QStringLiteral("Exterior")};
    if (is("RptPatentes", "expr2") || is("RptDesenhos", "expr2"))
        return {QStringLiteral("DESATIVO")};
    const auto in = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (name == QString::fromUtf8(n))
                return true;
        }
        return false;
    };
    const bool collisions = is("rptColidencias", "pat_ped") || is("rptColidGrupos", "pat_ped")
                            || is("rptColidGruposSemResumo", "pat_ped");
    if (collisions)
        return {publishedNumber, ColumnType::Text, true};
    if (in({"pat_ped", "pat_ped_orig", "num_patente_desenho", "nat_número_patente", "nat_número_desenho"}))
        return {processNumber, ColumnType::Text, true};
    if (in({"despacho", "código_despacho", "despacho_rpi"}))
        return {dispatchCode, ColumnType::Text, true};
    if (in({"número_rpi"}))
        return {QVariant(qlonglong(2861)), ColumnType::Number, true};
    if (in({"numrevista"}))
        return {QStringLiteral("P2861"), ColumnType::Text, true};
    if (in({"ordemproc"}))
        return {QVariant(qlonglong(12345)), ColumnType::Number, true};
    if (name.startsWith(QLatin1String("data")) || name == QStringLiteral("depósito"))
        return {QStringLiteral("2026-12-13"), ColumnType::Date, true};
    if (in({"nome_cliente", "nomecli", "nometit", "titular", "titularcolid", "procurador", "depositante",
            "nome_escritorio"}))
        return {longName};
    if (in({"nomegrupo"}))
        return {keywordGroup};
    if (in({"texto", "titulocolid", "tituloorig", "resumocolid", "complemento_despacho", "providência", "situação"}))
        return {longText};
    if (in({"codpasta"}))
        return {folderCode, ColumnType::Text, true};
    if (in({"tipo_desenho", "tipo_patente"}))
        return {QStringLiteral("PED")};
    if (in({"patdes", "tipo_processo"}))
        return {QStringLiteral("DESENHO")};
    if (in({"expr1", "expr2", "expr3", "terc", "propterc"}))
        return {QStringLiteral("TERCEIRO")};
    if (in({"tipoproc"}))
        return {QStringLiteral("Programa de Computador")};
    ADD_FAILURE() << "no longest value for the column " << column.toStdString();
    return {column};
}

// Rows of the longest values (three by default), in one group where the job
// groups.
report::ReportData longestRows(const report::Definition& def, const ReportJob& job, int count = 3)
{
    QStringList columns;
    const auto add = [&](const QString& column) {
        for (const QString& c : columns) {
            if (report::sameName(c, column))
                return;
        }
        columns << column;
    };
    for (const report::Section& s : def.sections) {
        for (const report::Control& c : s.controls) {
            if ((c.kind == report::ControlKind::TextBox || c.kind == report::ControlKind::RowCount)
                && !c.dataField.isEmpty())
                add(c.dataField);
        }
    }
    for (const QString& g : job.groupBy)
        add(g);
    report::Row row;
    std::vector<ColumnType> types;
    for (const QString& c : columns) {
        const Longest l = longestOf(def.name, c);
        row.push_back(l.value);
        types.push_back(l.type);
    }
    return report::ReportData(columns, std::vector<report::Row>(static_cast<size_t>(count), row), types, job.groupBy);
}

// What prints on one line of a page: a line of a text, or a rule.
struct Ink {
    QString what;
    Twips left = 0;
    Twips right = 0;
    Twips top = 0;
    Twips bottom = 0;
    bool rule = false;
    const report::Item* item = nullptr;
};

std::vector<Ink> inkOf(const report::Page& page)
{
    std::vector<Ink> out;
    for (const report::Item& item : page.items) {
        if (item.kind != report::Item::Text) {
            out.push_back({item.control, item.left, item.left + item.width, item.top, item.bottom(), true, &item});
            continue;
        }
        for (int i = 0; i < item.lines.size(); ++i) {
            const Twips w = item.lineWidths[static_cast<size_t>(i)];
            Twips left = item.left;
            if (item.alignment == report::Alignment::Right)
                left = item.left + item.width - w;
            else if (item.alignment == report::Alignment::Centre)
                left = item.left + (item.width - w) / 2;
            const Twips top = item.top + i * item.lineHeight;
            if (!item.lines[i].trimmed().isEmpty())
                out.push_back({item.control + QStringLiteral(" \"") + item.lines[i] + u'"', left, left + w, top,
                               top + item.lineHeight, false, &item});
        }
    }
    return out;
}

// Two things on one line closer than this run together ("14/06/2019 2290"
// with a gap of under a millimetre): about one blank and a half. A label
// that ends in a colon may sit closer to the value it names.
constexpr Twips minimumGap = 60;

bool namesTheNext(const Ink& ink)
{
    return ink.item->kind == report::Item::Text && ink.item->lines.size() == 1
           && ink.item->lines.first().trimmed().endsWith(u':');
}

// The pairs that overlap or touch on one line of the page.
QStringList collisions(const report::Page& page)
{
    const std::vector<Ink> ink = inkOf(page);
    QStringList out;
    for (size_t i = 0; i < ink.size(); ++i) {
        for (size_t j = i + 1; j < ink.size(); ++j) {
            const Ink& a = ink[i];
            const Ink& b = ink[j];
            if (a.item == b.item || (a.rule && b.rule))
                continue;
            bool clash = false;
            if (a.rule || b.rule) {
                // A rule at the top of a text's line touches its accents.
                const Ink& rule = a.rule ? a : b;
                const Ink& text = a.rule ? b : a;
                clash = rule.top < text.bottom && text.top <= rule.bottom && rule.left < text.right
                        && text.left < rule.right;
            } else if (a.top < b.bottom && b.top < a.bottom) {
                const Ink& left = a.left <= b.left ? a : b;
                const Ink& right = a.left <= b.left ? b : a;
                clash = right.left < left.right + (namesTheNext(left) ? 0 : minimumGap);
            }
            if (clash)
                out << QStringLiteral("%1 [%2, %3] × %4 [%5, %6]")
                           .arg(a.what).arg(a.left).arg(a.right).arg(b.what).arg(b.left).arg(b.right);
        }
    }
    return out;
}

const report::Control* controlOf(const report::Definition& def, report::SectionKind kind, const QString& name)
{
    for (const report::Section& s : def.sections) {
        if (s.kind != kind)
            continue;
        if (const report::Control* c = s.findControl(name))
            return c;
    }
    return nullptr;
}

// A job for a report that a window launches itself, with its title.
ReportJob titled(const QString& report, const QString& title)
{
    ReportJob job;
    job.report = report;
    job.title = title;
    return job;
}

class ReportLegibilityTest : public ReportsTest {
protected:
    // Every report as its window launches it, under the longest title it can make.
    std::vector<ReportJob> everyJob();

    static report::Definition definitionOf(const ReportJob& job)
    {
        report::ReportRequest request{job.report, job.title, {}, false};
        for (const Binding& b : job.rebinds)
            request.rebinds.push_back({b.section, b.control, b.member, b.field});
        return report::boundDefinition(request);
    }
};

std::vector<ReportJob> ReportLegibilityTest::everyJob()
{
    db->execute(QStringLiteral("INSERT INTO Controle (nome_escritorio) VALUES (?)"), {longName});
    const IssueHeading issue{longName, QStringLiteral("2861"), QDate(2026, 12, 13)};
    const Party office{PartyList::Offices, 7, longName};
    const QDate from(2026, 12, 13);
    const QDate to(2027, 1, 11);
    agenda::DeadlineOptions deadlines{from, to, false, true};
    agenda::PaymentOptions payments{from, to, false, true, true, false};
    agenda::ContractOptions contracts{from, to, false};
    // The search windows' title: the party's name and the issue's number.
    const auto searchTitle = [&](const QString& start) {
        return start + longName + QStringLiteral("' publicados na Revista ") + issue.number;
    };
    return {
        specialListing(SpecialListing::ProcDataDep),
        generalListing(ProcessKind::Patents, Activity::All),
        generalListing(ProcessKind::Designs, Activity::All),
        clientsListing(ProcessKind::Patents),
        clientsListing(ProcessKind::Designs),
        processList(office, {}),
        partyProgress(ProcessKind::Patents, office, {}),
        partyProgress(ProcessKind::Designs, office, {}),
        ownProcessesPublished(*db, issue),
        ownContractsPublished(*db, issue),
        collisionsByClassification(issue),
        collisionsByGroup(issue, true),
        collisionsByGroup(issue, false),
        titled(QStringLiteral("rptAgendaProvidências"), agenda::deadlinesTitle(deadlines)),
        titled(QStringLiteral("rptAgendaProvidências"), agenda::contractsTitle(contracts)),
        titled(QStringLiteral("rptAgendaPagamentos"), agenda::paymentsTitle(payments)),
        titled(QStringLiteral("rptPesqRevDepositante"), searchTitle(QStringLiteral("Despachos do Depositante '"))),
        titled(QStringLiteral("rptPesqRevprocurador"), searchTitle(QStringLiteral("Despachos do Procurador '"))),
        titled(QStringLiteral("rptPesqrevTitular"), searchTitle(QStringLiteral("Despachos do Titular '"))),
        titled(QStringLiteral("rptCopiaProc"), {}),
    };
}

TEST_F(ReportLegibilityTest, EveryReportPrintsTodaysLongestValuesWithNoKeyTitleOrHeadingCutAndNothingOverprinted)
{
    const std::vector<ReportJob> jobs = everyJob();
    QTemporaryDir scratch;
    const QString kept = qEnvironmentVariable("ORV_REPORT_PDF_DIR");
    const QDir folder(kept.isEmpty() ? scratch.path() : kept);
    std::set<QString> covered;
    std::map<QString, int> printed;
    for (const ReportJob& job : jobs) {
        SCOPED_TRACE(job.report.toStdString());
        const report::Definition def = definitionOf(job);
        covered.insert(def.name.toCaseFolded());
        static const report::FontMeasurer fonts;
        const report::Document doc = report::layoutReport(def, job.title, longestRows(def, job), fonts);
        ASSERT_GE(doc.pageCount(), 1);

        for (int p = 0; p < doc.pageCount(); ++p)
            EXPECT_EQ(collisions(doc.pages[static_cast<size_t>(p)]).join(u'\n').toStdString(), "") << "page " << p + 1;
        for (const report::CutText& cut : doc.cuts) {
            const report::Control* c = controlOf(def, cut.section, cut.control);
            ASSERT_TRUE(c) << cut.control.toStdString();
            const bool title = c->kind == report::ControlKind::Label && c->caption.contains(QLatin1String("%i"));
            const bool key = c->kind == report::ControlKind::TextBox && longestOf(def.name, c->dataField).key;
            const bool heading = cut.section == report::SectionKind::GroupHeader;
            EXPECT_FALSE(title || key || heading)
                << cut.control.toStdString() << " cut \"" << cut.text.toStdString() << '"';
        }
        // A key prints whole on one line.
        for (const report::Item& item : doc.pages[0].items) {
            const report::Control* c = controlOf(def, item.section, item.control);
            if (c && c->kind == report::ControlKind::TextBox && longestOf(def.name, c->dataField).key) {
                EXPECT_EQ(item.lines.size(), 1) << item.control.toStdString() << " \"" << item.text().toStdString()
                                                << '"';
            }
        }
        const int nth = ++printed[job.report];
        report::writePdf(doc, folder.filePath(job.report + (nth > 1 ? QStringLiteral("-%1").arg(nth) : QString())
                                              + QStringLiteral(".pdf")));
    }
    for (const QString& name : report::ReportRegistry::instance().names())
        EXPECT_TRUE(covered.count(name.toCaseFolded())) << "no case for " << name.toStdString();
}

// The words of a heading or a window's title, the marks between its parts
// ("-", ":") and its line breaks left out.
QStringList wordsOf(const QString& text)
{
    QStringList words;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (w != QStringLiteral("-") && w != QStringLiteral(":"))
            words << w;
    }
    return words;
}

// The heading of a report's first page: the label printed largest, the
// highest of those.
QString headingOf(const report::Definition& def, const report::Document& doc)
{
    const report::Item* heading = nullptr;
    for (const report::Item& item : doc.pages[0].items) {
        const report::Control* c = controlOf(def, item.section, item.control);
        if (item.kind != report::Item::Text || !c || c->kind != report::ControlKind::Label)
            continue;
        const double size = doc.fonts[item.font].pointSize;
        if (!heading || size > doc.fonts[heading->font].pointSize
            || (size == doc.fonts[heading->font].pointSize && item.top < heading->top))
            heading = &item;
    }
    return heading ? heading->text() : QString();
}

// A preview window and the PDF saved from it are titled as the report's
// pages are headed, by the title the window gives or the report's own
// heading: never the program's name, nor a name the report was drawn under.
TEST_F(ReportLegibilityTest, EveryReportsPreviewAndPdfBearTheHeadingItsPagesPrint)
{
    QTemporaryDir dir;
    static const report::FontMeasurer fonts;
    for (const ReportJob& job : everyJob()) {
        SCOPED_TRACE(job.report.toStdString());
        const report::Definition def = definitionOf(job);
        const report::Document doc = report::layoutReport(def, job.title, longestRows(def, job, 1), fonts);
        const QString heading = headingOf(def, doc);
        ASSERT_FALSE(heading.isEmpty());
        EXPECT_EQ(wordsOf(doc.caption), wordsOf(heading)) << doc.caption.toStdString();
        EXPECT_NE(doc.caption.toCaseFolded(), ui::programTitle().toCaseFolded());
        EXPECT_FALSE(report::sameName(doc.caption, def.name));

        const QString path = dir.filePath(QStringLiteral("titulo.pdf"));
        report::writePdf(doc, path);
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Title")), doc.caption);
    }
}

// Pages of rows that grow (long complements, titles, names): a row that
// would straddle a page break starts the next page whole. Each row prints
// every control of its detail once, so on a page where every row is whole
// each control printed as often as the others.
TEST_F(ReportLegibilityTest, EveryReportMovesADetailRowThatWouldStraddleAPageBreakWholeToTheNextPage)
{
    static const report::FontMeasurer fonts;
    for (const ReportJob& job : everyJob()) {
        SCOPED_TRACE(job.report.toStdString());
        const report::Definition def = definitionOf(job);
        const report::Document doc = report::layoutReport(def, job.title, longestRows(def, job, 120), fonts);
        for (int p = 0; p < doc.pageCount(); ++p) {
            std::map<QString, int> printed;
            for (const report::Item& item : doc.pages[static_cast<size_t>(p)].items) {
                if (item.section == report::SectionKind::Detail)
                    ++printed[item.control];
            }
            QStringList counts;
            for (const auto& [control, times] : printed)
                counts << QStringLiteral("%1 %2").arg(control).arg(times);
            const bool even = std::all_of(printed.begin(), printed.end(), [&](const auto& c) {
                return c.second == printed.begin()->second;
            });
            EXPECT_TRUE(even) << "page " << p + 1 << ": " << counts.join(QStringLiteral(", ")).toStdString();
        }
    }
}

} // namespace
} // namespace orv::test
