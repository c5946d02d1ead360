// The report definitions the program carries, laid out with the real fonts.

#include "platform/report/FontMeasurer.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportRegistry.h"

#include "ReportTestSupport.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace orv::report;

namespace {

// Returns the nth item (counting from 0) printed for the named control, or nullptr if there are
// fewer. && skips nth-- when the names differ, so only matches count down. With nth = 1, the first
// match turns it to 0 and the second match is returned.
const Item* find(const Page& page, const QString& control, int nth = 0)
{
    for (const Item& item : page.items) {
        if (item.control == control && nth-- == 0)
            return &item;
    }
    return nullptr;
}

// Counts the items of one control on one page, such as the rows a detail printed there.
int countOf(const Page& page, const QString& control)
{
    return static_cast<int>(std::count_if(page.items.begin(), page.items.end(),
                                          [&](const Item& item) { return item.control == control; }));
}

// The columns the deadlines agenda gives its report.
ReportData agendaRows(int count, const QString& longName = {})
{
    // Dates cycle through days 01 to 28 via i % 28 + 1, and patent numbers are unique from 100000.
    // Only row 0 takes longName, and only when one is given.
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({QStringLiteral("2024-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("PI 2004 %1-3").arg(100000 + i), QStringLiteral("Pagar anuidade"),
                        i == 0 && !longName.isEmpty() ? longName : QStringLiteral("Cliente %1").arg(i),
                        QStringLiteral("S")});
    }
    // Only the first column is typed Date; the other four are text.
    return ReportData({QStringLiteral("Data_Providência"), QStringLiteral("Nat_Número_Patente"),
                       QStringLiteral("Providência"), QStringLiteral("Nome_Cliente"), QStringLiteral("Expr1")},
                      std::move(rows),
                      {ColumnType::Date, ColumnType::Text, ColumnType::Text, ColumnType::Text, ColumnType::Text});
}

// Six columns with an ordinal number first. The caller names the fifth column, so the same rows
// serve the different search reports. No column types are given.
ReportData searchRows(int count, const QString& second)
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QVariant(qlonglong(i + 1)), QStringLiteral("PI 0%1").arg(i), QStringLiteral("3.1"),
                        QStringLiteral("Procurador %1").arg(i), QStringLiteral("Titular %1").arg(i),
                        QStringLiteral("Depositante %1").arg(i)});
    return ReportData({QStringLiteral("ordemproc"), QStringLiteral("Pat_Ped"), QStringLiteral("Despacho"),
                       QStringLiteral("procurador"), second, QStringLiteral("depositante")},
                      std::move(rows));
}

// Long enough to need more than one line in a client box: it wraps where the box can grow and is
// cut where it cannot.
const QString longName = QStringLiteral(
    "INDÚSTRIA E COMÉRCIO DE MÁQUINAS AGRÍCOLAS E EQUIPAMENTOS PARA IRRIGAÇÃO DO VALE DO RIO DOCE LTDA");

} // namespace

// Names are passed upper-cased, so the lookup must ignore case and still return the definition
// under its own spelling.
TEST(Definitions, TheRegistryFindsEveryReportByNameWithoutRegardToCase)
{
    for (const char* name : {"rptCopiaProc", "rptPesqRevDepositante", "rptPesqRevprocurador", "rptPesqrevTitular",
                             "rptAgendaProvidências", "rptAgendaPagamentos"}) {
        SCOPED_TRACE(name);
        const QString n = QString::fromUtf8(name);
        const Definition* def = findReport(n.toUpper());
        ASSERT_TRUE(def);
        EXPECT_EQ(def->name, n);
        EXPECT_EQ(def->reportFont, FontSpec());
    }
    EXPECT_FALSE(findReport(QStringLiteral("rptNaoExiste")));
    EXPECT_EQ(findReport(QStringLiteral("rptPesqRevDepositante"))->previewCaption,
              QStringLiteral("ORVANTIS - sistema de Controle de Patentes"));
    // Adding a definition whose name is already registered throws.
    EXPECT_THROW(ReportRegistry::instance().add(*findReport(QStringLiteral("rptCopiaProc"))), ReportError);
}

// Each JSON is one step from a readable definition. The steps are three margins instead of four, a
// font with no size, and a detail section before the page header. The last two are a control named
// s1 in a section named S1, and a colour the parser does not read.
TEST(Definitions, ADefinitionThatDoesNotReadIsRefusedWithItsName)
{
    const char* bad[] = {
        R"({"name": "r", "caption": "c", "width": 100, "margins": [0, 0, 0], "font": "Arial 8.25"})",
        R"({"name": "r", "caption": "c", "width": 100, "margins": [0, 0, 0, 0], "font": "Arial"})",
        R"({"name": "r", "caption": "c", "width": 100, "margins": [0, 0, 0, 0], "font": "Arial 8.25",
            "sections": [{"kind": "detail", "name": "S1", "height": 10}, {"kind": "pageHeader", "name": "S2", "height": 10}]})",
        R"({"name": "r", "caption": "c", "width": 100, "margins": [0, 0, 0, 0], "font": "Arial 8.25",
            "sections": [{"kind": "detail", "name": "S1", "height": 10, "controls": [
              {"name": "s1", "kind": "label", "rect": [0, 0, 10, 10]}]}]})",
        R"({"name": "r", "caption": "c", "width": 100, "margins": [0, 0, 0, 0], "font": "Arial 8.25",
            "sections": [{"kind": "detail", "name": "S1", "height": 10, "controls": [
              {"name": "T", "kind": "label", "rect": [0, 0, 10, 10], "color": "vermelho"}]}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        try {
            parseDefinition(QByteArray(json), QStringLiteral("teste.json"));
            // Reached only if parsing returned instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const ReportError& e) {
            // The message must name the file given to parseDefinition, so the definition that
            // failed can be found.
            EXPECT_TRUE(e.message().contains(QStringLiteral("teste.json")));
        }
    }
}

// QFontInfo reports the family actually resolved, so these checks need the Liberation fonts
// installed where they run.
TEST(Definitions, ArialAndTimesNewRomanPrintInTheLiberationFonts)
{
    EXPECT_EQ(QFontInfo(reportQFont(FontSpec{QStringLiteral("Arial"), 8.25, false, false})).family(),
              QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(reportQFont(FontSpec{QStringLiteral("Times New Roman"), 11.25, true, true})).family(),
              QStringLiteral("Liberation Serif"));
    const FontMeasurer measurer;
    // 8.25 pt: a line of about 190 twips, so one line fits the 240 of a row.
    const Twips line = measurer.lineHeight(FontSpec());
    // 8.25 pt is 165 twips at 20 twips a point, so a line a little taller than that falls in this
    // range.
    EXPECT_GT(line, 150);
    EXPECT_LT(line, 240);
}

// Both agendas lay out the same three rows. Both let the title grow; the deadlines agenda also
// lets its client box grow, while the payments agenda cuts it.
TEST(Definitions, BothAgendasGrowTheirTitlesAndTheDeadlinesOneItsClientWhereThePaymentsOneCutsIt)
{
    const QString title = QStringLiteral(
        "Agenda de Providências de 01/03/2024 a 31/03/2024 - sem Processos desativados\r\n"
        " Inclui sómente Processos Pendentes");
    const FontMeasurer measurer;
    const Document deadlines =
        layoutReport(*findReport(QStringLiteral("rptAgendaProvidências")), title, agendaRows(3, longName), measurer);
    const Page& page = deadlines.pages[0];

    ASSERT_TRUE(find(page, QStringLiteral("Label1")));
    // The first line of the title is wider than the page: it wraps too.
    EXPECT_GE(find(page, QStringLiteral("Label1"))->lines.size(), 3);
    EXPECT_EQ(find(page, QStringLiteral("Label1"))->lines.last(), QStringLiteral(" Inclui sómente Processos Pendentes"));
    // The title's second line pushes the headings and the rule down.
    const Twips growth = find(page, QStringLiteral("Label1"))->height - 390;
    EXPECT_GT(growth, 0);
    // The heading sits at 200 + 767 plus exactly the title's growth, so the growth moves it and
    // nothing else does.
    EXPECT_EQ(find(page, QStringLiteral("Label2"))->top, 200 + 767 + growth);
    // The rule sits clear of the first row's accents.
    EXPECT_EQ(find(page, QStringLiteral("Line1"))->top, 200 + 1140 + growth);
    // The long client name wraps; the next row starts below it.
    const Item* client = find(page, QStringLiteral("Text3"));
    ASSERT_TRUE(client);
    EXPECT_GE(client->lines.size(), 2);
    EXPECT_EQ(client->lines.join(u' '), longName);
    // Greater than bottom - 1 means the second row starts at or below the wrapped name's last
    // line, so the two never overlap.
    EXPECT_GT(find(page, QStringLiteral("Text1"), 1)->top, client->bottom() - 1);
    // The Date column's 2024-03-01 prints as 01/03/2024.
    EXPECT_EQ(find(page, QStringLiteral("Text1"))->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(find(page, QStringLiteral("Label12"))->text(), QStringLiteral("Página 1 de 1"));

    const QString paymentsTitle =
        QStringLiteral("Agenda de Pagamentos de 01/03/2024 a 31/03/2024 - inclui Processos desativos");
    const Document payments = layoutReport(*findReport(QStringLiteral("rptAgendaPagamentos")), paymentsTitle,
                                           agendaRows(3, longName), measurer);
    const Page& paid = payments.pages[0];
    // In this report the same long name stays on one line.
    EXPECT_EQ(find(paid, QStringLiteral("Text3"))->lines.size(), 1);
    // It ends with "…" where its box cuts it.
    const QString cutName = find(paid, QStringLiteral("Text3"))->text();
    ASSERT_TRUE(cutName.endsWith(QStringLiteral("…")));
    // chopped(1) drops the ellipsis, so what remains must be the true start of the name.
    EXPECT_TRUE(longName.startsWith(cutName.chopped(1)));
    // The title wider than the page takes a second line, whole.
    EXPECT_EQ(find(paid, QStringLiteral("Label1"))->lines.size(), 2);
    // Joining the lines with a space gives back the title, so the wrap broke only at spaces.
    EXPECT_EQ(find(paid, QStringLiteral("Label1"))->lines.join(u' '), paymentsTitle);
    // The long client name is the one text the payments agenda cut.
    ASSERT_EQ(payments.cuts.size(), 1u);
    EXPECT_EQ(payments.cuts[0].control, QStringLiteral("Text3"));
    EXPECT_EQ(payments.cuts[0].text, longName);
    // Boxes that grow cut nothing, so the deadlines agenda reports no cuts.
    EXPECT_TRUE(deadlines.cuts.empty());
    // Rows follow each other at the detail's height.
    EXPECT_EQ(find(paid, QStringLiteral("Text1"), 1)->top - find(paid, QStringLiteral("Text1"))->top, 255);
}

// All five pages together must hold exactly 250 Text2 items, so no row is lost or printed twice at
// a page break. The footer of page 2 already reads the total, so the count must be known when
// footers are filled.
TEST(Definitions, OnTheSecondOfFivePagesTheNumberReadsTwoOfFive)
{
    const FontMeasurer measurer;
    const Definition& def = *findReport(QStringLiteral("rptAgendaProvidências"));
    // About 54 rows of 270 fit a page; 250 rows make five pages.
    const Document doc = layoutReport(def, QStringLiteral("Agenda"), agendaRows(250), measurer);
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_EQ(find(doc.pages[1], QStringLiteral("Label12"))->text(), QStringLiteral("Página 2 de 5"));
    int rows = 0;
    for (const Page& page : doc.pages)
        rows += countOf(page, QStringLiteral("Text2"));
    EXPECT_EQ(rows, 250);
}

// The first row's fourth and fifth columns both take the long name. In this report Text9 wraps and
// pushes the next row down, while Text4 keeps one line.
TEST(Definitions, TheSearchReportsGrowTheSecondPartyAndTheWideOneIsScaled)
{
    const FontMeasurer measurer;
    ReportData rows = searchRows(2, QStringLiteral("titular"));
    std::vector<Row> copy = rows.rows();
    copy[0][4] = longName;
    copy[0][3] = longName;
    const ReportData data(rows.columns(), copy);
    const Document doc = layoutReport(*findReport(QStringLiteral("rptPesqRevDepositante")),
                                      QStringLiteral("Despachos do Depositante 'O PRÓPRIO' publicados na Revista 2780"),
                                      data, measurer);
    const Page& page = doc.pages[0];
    EXPECT_GE(find(page, QStringLiteral("Text9"))->lines.size(), 2);
    EXPECT_EQ(find(page, QStringLiteral("Text4"))->lines.size(), 1);
    EXPECT_GT(find(page, QStringLiteral("Text1"), 1)->top, find(page, QStringLiteral("Text9"))->bottom() - 1);
    // 11835 wide with margins of 100 does not fit A4's 11906.
    EXPECT_LT(doc.scale(), 1.0);
    // 12035 is 11835 plus two side margins of 100; the page keeps that width and is scaled down to
    // A4.
    EXPECT_EQ(doc.pageWidth, 12035);

    for (const char* name : {"rptPesqRevprocurador", "rptPesqrevTitular"}) {
        SCOPED_TRACE(name);
        // Each report gets its own name for the fifth column. The layout must accept it, print
        // three Text10 items and need no scaling.
        const QString second = QString::fromUtf8(name) == QLatin1String("rptPesqRevprocurador") ? QStringLiteral("Titular")
                                                                                              : QStringLiteral("x");
        const Document other = layoutReport(*findReport(QString::fromUtf8(name)), QStringLiteral("Despachos"),
                                            searchRows(3, second), measurer);
        EXPECT_EQ(countOf(other.pages[0], QStringLiteral("Text10")), 3);
        EXPECT_EQ(other.scale(), 1.0);
    }
}

TEST(Definitions, TheCopyOfAnItemPrintsItsWholeTextAndNoPageNumber)
{
    // 400 paragraphs joined with CR LF make one text that runs over several pages.
    QStringList paragraphs;
    for (int i = 0; i < 400; ++i)
        paragraphs << QStringLiteral("Parágrafo %1 do texto publicado na revista.").arg(i + 1);
    const ReportData data({QStringLiteral("Nome_Escritorio"), QStringLiteral("NumRevista"), QStringLiteral("DataRevista"),
                           QStringLiteral("pat_ped"), QStringLiteral("texto")},
                          {{QStringLiteral("Escritório Modelo"), QVariant(qlonglong(2780)), QStringLiteral("2024-05-14 10:00:00"),
                            QStringLiteral("PI 0401234-5"), paragraphs.join(QStringLiteral("\r\n"))}},
                          {ColumnType::Text, ColumnType::Number, ColumnType::Date, ColumnType::Text, ColumnType::Text});
    const Document doc = layoutReport(*findReport(QStringLiteral("rptCopiaProc")), {}, data, FontMeasurer());
    ASSERT_GT(doc.pageCount(), 1);
    QStringList printed;
    // Text4's lines gathered page after page must give back every paragraph in order, so the split
    // loses and repeats nothing. Label12 must appear on no page.
    for (const Page& page : doc.pages) {
        for (const Item& item : page.items) {
            if (item.control == QLatin1String("Text4"))
                printed << item.lines;
        }
        EXPECT_EQ(countOf(page, QStringLiteral("Label12")), 0);
    }
    EXPECT_EQ(printed, paragraphs);
    // The issue's date and time do not fit one line of its box; both of its lines show.
    EXPECT_EQ(find(doc.pages[0], QStringLiteral("Text3"))->lines,
              QStringList({QStringLiteral("14/05/2024"), QStringLiteral("10:00:00")}));
    // The Number column's 2780 prints with no decimal part.
    EXPECT_EQ(find(doc.pages[0], QStringLiteral("Text2"))->text(), QStringLiteral("2780"));
}
