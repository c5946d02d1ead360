/*
 * Tests layoutReport with FakeMeasurer and with definitions built in code by the section, label,
 * textBox, counter, rule and definition helpers. Local helpers supply a page header holding a %i
 * title label, a page footer holding a %p of %P label, a detail row, and flat rows from names().
 * itemsOf, itemOf and textsOf then pick printed items out of the Document by control name. Most
 * expected positions are sums of section heights measured from bodyTop and footerTop on an A4 page
 * with no margins. The tests cover page breaks, whole and split blocks, group headings, growing
 * and cut text, titles and captions, column binding, scaling and the progress callback.
 */
#include "platform/report/Layout.h"

#include "ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace orv::report;
using namespace orv::report::test;

namespace {

// Page header 838 and page footer 1000 leave a body of 15000 twips on an
// A4 page with no margins: from 838 to 15838.
constexpr Twips bodyTop = 838;
// A4 is 16838 twips tall, and the 1000 of the page footer puts its top at 16838 - 1000 = 15838.
constexpr Twips footerTop = 15838;

// %i prints the report's title, as the empty-source test shows; any extra controls follow the
// title label.
Section pageHeader(std::initializer_list<Control> extra = {})
{
    Section s = section(SectionKind::PageHeader, QStringLiteral("Section2"), 838,
                        {label(QStringLiteral("Titulo"), QStringLiteral("%i"), 0, 0, 6000, 200)});
    s.controls.insert(s.controls.end(), extra.begin(), extra.end());
    return s;
}

// %p and %P print the page number and the page count, so the count must be known before footers
// are filled.
Section pageFooter()
{
    return section(SectionKind::PageFooter, QStringLiteral("Section3"), 1000,
                   {label(QStringLiteral("Pagina"), QStringLiteral("Página %p de %P"), 0, 0, 3000, 200)});
}

// One box of 200 at the section's top, bound to the column nome; a section of 300 leaves 100 under
// it.
Section detail(Twips height, bool keepTogether = false)
{
    Section s = section(SectionKind::Detail, QStringLiteral("Section1"), height,
                        {textBox(QStringLiteral("Nome"), QStringLiteral("nome"), 0, 0, 3000, 200)});
    s.keepTogether = keepTogether;
    return s;
}

// Rows read linha 1, linha 2 and so on. grupo cycles through groups, or is a null QVariant when
// none are given. No grouping columns are passed, so the rows are flat.
ReportData names(int count, const QStringList& groups = {})
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("linha %1").arg(i + 1), groups.isEmpty() ? QVariant() : groups[i % groups.size()]});
    return ReportData({QStringLiteral("nome"), QStringLiteral("grupo")}, std::move(rows),
                      {ColumnType::Text, ColumnType::Text});
}

// Pointers into page.items, valid only while the Document lives.
std::vector<const Item*> itemsOf(const Page& page, const QString& control)
{
    std::vector<const Item*> out;
    for (const Item& item : page.items) {
        if (item.control == control)
            out.push_back(&item);
    }
    return out;
}

const Item* itemOf(const Page& page, const QString& control)
{
    const auto all = itemsOf(page, control);
    // Null when the control printed zero times or more than once, so ASSERT_TRUE on it also checks
    // that the item is unique.
    return all.size() == 1 ? all.front() : nullptr;
}

// Texts of every item of the control, page by page in order.
QStringList textsOf(const Document& doc, const QString& control)
{
    QStringList out;
    for (const Page& page : doc.pages) {
        for (const Item* item : itemsOf(page, control))
            out << item->text();
    }
    return out;
}

// The counts below rest on FakeMeasurer's fixed metrics as the comments use them: eleven
// characters to 1100 twips and lines of 200.
Document lay(const Definition& def, const ReportData& data, const QString& title = QStringLiteral("Título"))
{
    return layoutReport(def, title, data, FakeMeasurer());
}

} // namespace

// All four headers and footers print on one page even with no rows.
TEST(Layout, EmptySourcePrintsHeadersFootersAndOnePage)
{
    Definition def = definition({
        section(SectionKind::ReportHeader, QStringLiteral("Section4"), 300,
                {label(QStringLiteral("Abertura"), QStringLiteral("Relatório"), 0, 0, 3000, 200)}),
        pageHeader(),
        detail(300),
        pageFooter(),
        section(SectionKind::ReportFooter, QStringLiteral("Section5"), 400,
                {counter(QStringLiteral("Total"), QStringLiteral("nome"), 0, 100)}),
    });
    const Document doc = lay(def, names(0));

    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    // The report header comes first, then the page header.
    ASSERT_TRUE(itemOf(page, QStringLiteral("Abertura")));
    EXPECT_EQ(itemOf(page, QStringLiteral("Abertura"))->top, 0);
    ASSERT_TRUE(itemOf(page, QStringLiteral("Titulo")));
    EXPECT_EQ(itemOf(page, QStringLiteral("Titulo"))->top, 300);
    EXPECT_EQ(itemOf(page, QStringLiteral("Titulo"))->text(), QStringLiteral("Título"));
    EXPECT_TRUE(itemsOf(page, QStringLiteral("Nome")).empty());
    ASSERT_TRUE(itemOf(page, QStringLiteral("Total")));
    EXPECT_EQ(itemOf(page, QStringLiteral("Total"))->text(), QStringLiteral("0"));
    // 300 of report header plus 838 of page header put the report footer at 1138. Its counter sits
    // 100 into it and counts 0 rows.
    EXPECT_EQ(itemOf(page, QStringLiteral("Total"))->top, 300 + 838 + 100);
    ASSERT_TRUE(itemOf(page, QStringLiteral("Pagina")));
    EXPECT_EQ(itemOf(page, QStringLiteral("Pagina"))->text(), QStringLiteral("Página 1 de 1"));
    EXPECT_EQ(itemOf(page, QStringLiteral("Pagina"))->top, footerTop);
}

TEST(Layout, PageNumbersKnowThePageCount)
{
    const Document doc = lay(definition({pageHeader(), detail(300), pageFooter()}), names(120));

    // 50 rows of 300 fill a body of 15000.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(textsOf(doc, QStringLiteral("Pagina")),
              QStringList({QStringLiteral("Página 1 de 3"), QStringLiteral("Página 2 de 3"), QStringLiteral("Página 3 de 3")}));
    EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Nome")).size(), 50u);
    EXPECT_EQ(itemsOf(doc.pages[2], QStringLiteral("Nome")).size(), 20u);
    // The second page begins with linha 51 right at the body's top, with nothing carried over from
    // page 1.
    const Item* first = itemsOf(doc.pages[1], QStringLiteral("Nome")).front();
    EXPECT_EQ(first->text(), QStringLiteral("linha 51"));
    EXPECT_EQ(first->top, bodyTop);
    // Every page repeats the header with the title.
    EXPECT_EQ(textsOf(doc, QStringLiteral("Titulo")).size(), 3);
}

TEST(Layout, ARowThatFitsExactlyStaysAndOneTwipMoreMoves)
{
    struct Case {
        Twips height;
        int pages;
        size_t onFirst;
    };
    // 300 × 50 = 15000 fills the body to the twip, so the last row ends at footerTop. With 301, 49
    // rows take 14749 and the fiftieth would end at 15050, past the body. It moves and ends at
    // bodyTop + 301 on page 2.
    for (const Case& c : {Case{300, 1, 50}, Case{301, 2, 49}}) {
        SCOPED_TRACE(c.height);
        // The row's text sits at its bottom; a row that does not fit whole
        // moves to the next page, its blank top with it.
        const Section row = section(SectionKind::Detail, QStringLiteral("Section1"), c.height,
                                    {textBox(QStringLiteral("Nome"), QStringLiteral("nome"), 0, c.height - 200, 3000, 200)});
        const Document doc = lay(definition({pageHeader(), row, pageFooter()}), names(50));
        ASSERT_EQ(doc.pageCount(), c.pages);
        EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Nome")).size(), c.onFirst);
        EXPECT_EQ(itemsOf(doc.pages.back(), QStringLiteral("Nome")).back()->bottom(),
                  c.pages == 1 ? footerTop : bodyTop + c.height);
    }
}

TEST(Layout, KeptBlocksDetailRowsAndGroupHeadingsMoveWholeWhereOtherBlocksSplit)
{
    struct Case {
        const char* what;
        SectionKind kind;
        bool keepTogether;
        bool whole;
    };
    // whole tells whether the fifteenth block must move to page 2 in one piece; only the group
    // footer may split.
    const Case cases[] = {
        {"a block kept together", SectionKind::Detail, true, true},
        {"a detail row", SectionKind::Detail, false, true},
        {"a group heading kept together", SectionKind::GroupHeader, true, true},
        {"a group heading", SectionKind::GroupHeader, false, true},
        {"a group footer", SectionKind::GroupFooter, false, false},
    };
    // A report header of 500 leaves 14500 on page 1: 14 blocks of 1000 and
    // 500 to spare, where the first line of the fifteenth block would fit.
    std::vector<Row> rows;
    for (int i = 0; i < 15; ++i)
        rows.push_back({QStringLiteral("linha %1").arg(i + 1), QStringLiteral("grupo %1").arg(i + 1)});
    // Each row is its own group, since its grupo value differs from all others; the fourth
    // argument makes grupo the grouping column.
    const ReportData data({QStringLiteral("nome"), QStringLiteral("grupo")}, rows, {ColumnType::Text, ColumnType::Text},
                          {QStringLiteral("grupo")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Section block = section(c.kind, QStringLiteral("Bloco"), 1000,
                                {textBox(QStringLiteral("Nome"), QStringLiteral("grupo"), 0, 0, 3000, 200),
                                 textBox(QStringLiteral("Grupo"), QStringLiteral("grupo"), 0, 600, 3000, 200)});
        block.keepTogether = c.keepTogether;
        const Document doc = lay(definition({section(SectionKind::ReportHeader, QStringLiteral("Section4"), 500),
                                             pageHeader(), block, pageFooter()}),
                                 data);
        ASSERT_EQ(doc.pageCount(), 2);
        // Moved whole: fourteen blocks stay on page 1, and the fifteenth starts at the body's top
        // with its Grupo box 600 below.
        if (c.whole) {
            EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Nome")).size(), 14u);
            EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Grupo")).size(), 14u);
            ASSERT_TRUE(itemOf(doc.pages[1], QStringLiteral("Nome")));
            EXPECT_EQ(itemOf(doc.pages[1], QStringLiteral("Nome"))->text(), QStringLiteral("grupo 15"));
            EXPECT_EQ(itemOf(doc.pages[1], QStringLiteral("Nome"))->top, bodyTop);
            ASSERT_TRUE(itemOf(doc.pages[1], QStringLiteral("Grupo")));
            EXPECT_EQ(itemOf(doc.pages[1], QStringLiteral("Grupo"))->top, bodyTop + 600);
        } else {
            // Split: the fifteenth block's first 500 twips stay on page 1, its Nome at 500 + 838 +
            // 14000 = 15338. Its Grupo box, 600 into the block, lands 600 - 500 = 100 into page
            // 2's body.
            EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Nome")).size(), 15u);
            EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Nome")).back()->top, 500 + bodyTop + 14000);
            EXPECT_TRUE(itemsOf(doc.pages[1], QStringLiteral("Nome")).empty());
            ASSERT_TRUE(itemOf(doc.pages[1], QStringLiteral("Grupo")));
            EXPECT_EQ(itemOf(doc.pages[1], QStringLiteral("Grupo"))->top, bodyTop + 100);
        }
    }
}

TEST(Layout, AGroupHeadingStartsOnThePageOfItsFirstRowAndIsNeverSplit)
{
    struct Case {
        const char* what;
        int rows;           // the first group's
        Twips reportHeader; // with them, the room left at the first page's foot
        QString client;     // the second group's heading
        int headingPage;    // where the second group's heading and first row print
    };
    // Thirty characters a line: the long name takes two, and its heading
    // grows from 400 to 600.
    const QString shortName = QStringLiteral("CLIENTE B");
    const QString longName = QStringLiteral("COMPANHIA BRASILEIRA DE INOVAÇÃO TECNOLÓGICA S.A.");
    // The first group, a heading of 400 and its rows of 300, and the report
    // header leave 15000 - header - 400 - 300 × rows at the first page's foot.
    const Case cases[] = {
        {"a heading and its first row that fill the foot exactly", 46, 100, shortName, 0},
        {"one twip short for the first row", 46, 101, shortName, 1},
        {"room for the heading alone", 46, 400, shortName, 1},
        {"a two-line heading and its first row that fill the foot exactly", 45, 200, longName, 0},
        {"a two-line heading that fits without its first row", 46, 100, longName, 1},
        {"a two-line heading that would be split", 46, 300, longName, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Row> rows;
        // All of the first group's rows carry CLIENTE A; three rows of the second group follow
        // under c.client.
        for (int i = 0; i < c.rows; ++i)
            rows.push_back({QStringLiteral("a %1").arg(i + 1), QStringLiteral("CLIENTE A")});
        for (int i = 0; i < 3; ++i)
            rows.push_back({QStringLiteral("b %1").arg(i + 1), c.client});
        const ReportData data({QStringLiteral("nome"), QStringLiteral("grupo")}, rows,
                              {ColumnType::Text, ColumnType::Text}, {QStringLiteral("grupo")});
        const Definition def = definition(
            {section(SectionKind::ReportHeader, QStringLiteral("Section4"), c.reportHeader), pageHeader(),
             section(SectionKind::GroupHeader, QStringLiteral("Section6"), 400,
                     {textBox(QStringLiteral("Cliente"), QStringLiteral("grupo"), 0, 0, 3000, 200, true)}),
             detail(300), pageFooter()});
        const Document doc = lay(def, data);
        ASSERT_EQ(doc.pageCount(), 2);

        // Each heading prints once, whole: a page that starts inside a
        // group repeats nothing.
        int headings = 0;
        const Item* heading = nullptr;
        int page = -1;
        // The second group's heading is the one item whose text is not CLIENTE A, and its page is
        // kept for the checks below.
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const Item* item : itemsOf(doc.pages[static_cast<size_t>(p)], QStringLiteral("Cliente"))) {
                ++headings;
                if (item->text() != QStringLiteral("CLIENTE A")) {
                    heading = item;
                    page = p;
                }
            }
        }
        EXPECT_EQ(headings, 2);
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->lines.join(u' '), c.client);
        EXPECT_EQ(page, c.headingPage);
        // On page 0 the heading follows the report header, page header, first heading and all of
        // the first group's rows. In the first case that is 100 + 838 + 400 + 13800 = 15138.
        EXPECT_EQ(heading->top, page == 0 ? c.reportHeader + bodyTop + 400 + 300 * c.rows : bodyTop);
        // Its first row follows it on its page.
        const std::vector<const Item*> onPage = itemsOf(doc.pages[static_cast<size_t>(page)], QStringLiteral("Nome"));
        // Guards the index below: on page 0 the second group's first row comes after the first
        // group's c.rows rows.
        ASSERT_GT(onPage.size(), page == 0 ? size_t(c.rows) : 0u);
        const Item* first = onPage[page == 0 ? size_t(c.rows) : 0u];
        EXPECT_EQ(first->text(), QStringLiteral("b 1"));
        // The long name's heading is 600 because its box grew by one line of 200.
        EXPECT_EQ(first->top, heading->top + (c.client == longName ? 600 : 400));
    }
}

TEST(Layout, AGrowingTextPushesWhatIsBelowAndTheRestKeepWhatFits)
{
    Control hidden = textBox(QStringLiteral("Oculto"), QStringLiteral("a"), 4000, 0, 1000, 200, true);
    hidden.visible = false;
    const Definition def = definition({section(SectionKind::Detail, QStringLiteral("Section1"), 500,
                                               {textBox(QStringLiteral("Longo"), QStringLiteral("a"), 0, 0, 1000, 200, true),
                                                textBox(QStringLiteral("Abaixo"), QStringLiteral("b"), 0, 300, 1000, 200),
                                                textBox(QStringLiteral("Lado"), QStringLiteral("c"), 2000, 0, 1000, 200),
                                                textBox(QStringLiteral("Alto"), QStringLiteral("c"), 3000, 0, 1000, 400),
                                                hidden})});
    const ReportData data({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                          {{QStringLiteral("aaaa bbbb cccc"), QStringLiteral("b1"), QStringLiteral("xxxx yyyy zzzz")},
                           {QStringLiteral("curto"), QStringLiteral("b2"), QStringLiteral("z")}});
    const Document doc = lay(def, data);

    ASSERT_EQ(doc.pageCount(), 1);
    const auto longText = itemsOf(doc.pages[0], QStringLiteral("Longo"));
    ASSERT_EQ(longText.size(), 2u);
    // 14 characters in a box of ten: the break falls at the last space that fits, and the box
    // grows one line to 400.
    EXPECT_EQ(longText[0]->lines, QStringList({QStringLiteral("aaaa bbbb"), QStringLiteral("cccc")}));
    EXPECT_EQ(longText[0]->height, 400);
    // The box below moves down by the growth; the section keeps its space
    // under the lowest box, so the next row starts 200 lower.
    const auto below = itemsOf(doc.pages[0], QStringLiteral("Abaixo"));
    // Abaixo, designed at 300, moves down by the 200 of growth to 500. The second row starts at
    // 500 + 200 = 700, and its Abaixo at 700 + 300 = 1000, since curto needs one line.
    EXPECT_EQ(below[0]->top, 500);
    EXPECT_EQ(longText[1]->top, 700);
    EXPECT_EQ(below[1]->top, 1000);
    // A box that cannot grow keeps the lines its height holds, the last
    // marked as cut.
    EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Lado"))[0]->lines, QStringList({QStringLiteral("xxxx yyy…")}));
    EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Alto"))[0]->lines,
              QStringList({QStringLiteral("xxxx yyyy"), QStringLiteral("zzzz")}));
    // A hidden control leaves no item on the page.
    EXPECT_TRUE(itemsOf(doc.pages[0], QStringLiteral("Oculto")).empty());
}

TEST(Layout, ASectionTallerThanAPageSplitsAtLinesAndTheFlowGoesOn)
{
    // Words p000 to p199 are four characters each, so each fills one line of the 400-wide box.
    QStringList words;
    for (int i = 0; i < 200; ++i)
        words << QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
    const Definition def = definition(
        {pageHeader(),
         section(SectionKind::Detail, QStringLiteral("Section1"), 300,
                 {textBox(QStringLiteral("Texto"), QStringLiteral("nome"), 0, 0, 400, 200, true)}),
         pageFooter(),
         section(SectionKind::ReportFooter, QStringLiteral("Section5"), 200,
                 {label(QStringLiteral("Fim"), QStringLiteral("fim"), 0, 0, 1000, 200)})});
    // One word per line: 200 lines of 200 twips, 75 to a body of 15000.
    const ReportData data({QStringLiteral("nome")}, {{words.join(u' ')}, {QStringLiteral("ok")}});
    const Document doc = lay(def, data);

    // 200 lines of 200 need 40000 twips: 75 lines on page 1, 75 on page 2 and 50 on page 3.
    ASSERT_EQ(doc.pageCount(), 3);
    QStringList printed;
    for (const Page& page : doc.pages) {
        for (const Item* item : itemsOf(page, QStringLiteral("Texto"))) {
            if (item->text() != QStringLiteral("ok"))
                printed << item->lines;
        }
    }
    // Every line of the split item, gathered page by page, must give back all 200 words in order.
    EXPECT_EQ(printed, words);
    EXPECT_EQ(itemsOf(doc.pages[0], QStringLiteral("Texto"))[0]->lines.size(), 75);
    ASSERT_EQ(itemsOf(doc.pages[1], QStringLiteral("Texto")).size(), 1u);
    EXPECT_EQ(itemsOf(doc.pages[1], QStringLiteral("Texto"))[0]->top, bodyTop);
    // The block ends on page 3 with its 50 last lines and the space under
    // them; the next row and the report footer follow.
    const auto last = itemsOf(doc.pages[2], QStringLiteral("Texto"));
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0]->lines.size(), 50);
    EXPECT_EQ(last[1]->text(), QStringLiteral("ok"));
    // The block's 50 lines take 10000 and the 100 under its box follows, so the ok row starts at
    // 838 + 10100 = 10938.
    EXPECT_EQ(last[1]->top, bodyTop + 50 * 200 + 100);
    ASSERT_TRUE(itemOf(doc.pages[2], QStringLiteral("Fim")));
    // The report footer follows the ok row's section of 300.
    EXPECT_EQ(itemOf(doc.pages[2], QStringLiteral("Fim"))->top, last[1]->top + 300);
}

TEST(Layout, NewPageBeforeBreaksBeforeTheSecondGroupOnly)
{
    Section groupHeader = section(SectionKind::GroupHeader, QStringLiteral("Section6"), 300,
                                  {textBox(QStringLiteral("Chave"), QStringLiteral("grupo"), 0, 0, 3000, 200)});
    // The group header asks for a new page before it, yet the first group must still start on page
    // 1 under the report header.
    groupHeader.newPageBefore = true;
    const Definition def = definition(
        {section(SectionKind::ReportHeader, QStringLiteral("Section4"), 300,
                 {label(QStringLiteral("Abertura"), QStringLiteral("Relatório"), 0, 0, 3000, 200)}),
         pageHeader(), groupHeader, detail(300),
         section(SectionKind::GroupFooter, QStringLiteral("Section7"), 300,
                 {counter(QStringLiteral("Soma"), QStringLiteral("nome"), 0, 0)}),
         pageFooter(),
         section(SectionKind::ReportFooter, QStringLiteral("Section5"), 300,
                 {counter(QStringLiteral("Total"), QStringLiteral("nome"), 0, 0)})});
    std::vector<Row> rows = {{QStringLiteral("a1"), QStringLiteral("ATIVO")},
                             {QStringLiteral("i1"), QStringLiteral("INATIVO")},
                             {QStringLiteral("a2"), QStringLiteral("ATIVO")}};
    // The grouping column is given as GRUPO for the column grupo, so grouping also matches without
    // regard to case. No column types are given.
    const ReportData data({QStringLiteral("nome"), QStringLiteral("grupo")}, std::move(rows), {},
                          {QStringLiteral("GRUPO")});
    const Document doc = lay(def, data);

    ASSERT_EQ(doc.pageCount(), 2);
    // The first group shares the page with the headers: no blank page.
    ASSERT_TRUE(itemOf(doc.pages[0], QStringLiteral("Chave")));
    EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Chave"))->text(), QStringLiteral("ATIVO"));
    // 300 of report header plus 838 of page header.
    EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Chave"))->top, 300 + 838);
    ASSERT_TRUE(itemOf(doc.pages[1], QStringLiteral("Chave")));
    EXPECT_EQ(itemOf(doc.pages[1], QStringLiteral("Chave"))->text(), QStringLiteral("INATIVO"));
    EXPECT_EQ(itemOf(doc.pages[1], QStringLiteral("Chave"))->top, bodyTop);
    // Rows keep their order within their group; counters count the group,
    // and the report's counter every row.
    EXPECT_EQ(textsOf(doc, QStringLiteral("Nome")),
              QStringList({QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("i1")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("Soma")), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("Total")), QStringList({QStringLiteral("3")}));
}

TEST(Layout, ATitleWithALineBreakPrintsWhatItsLabelAllows)
{
    struct Case {
        bool canGrow;
        Twips height;
        QStringList lines;
        Twips detailTop;
    };
    const QString title = QStringLiteral("Agenda de 01/01/2024 a 31/01/2024\r\n Inclui Pendentes");
    const QStringList both = {QStringLiteral("Agenda de 01/01/2024 a 31/01/2024"), QStringLiteral(" Inclui Pendentes")};
    // A label that cannot grow marks the line it cuts the title after.
    for (const Case& c : {Case{true, 200, both, 1038}, Case{false, 200, {both[0] + QStringLiteral("…")}, 838},
                          Case{false, 400, both, 838}}) {
        SCOPED_TRACE(c.height);
        Section header = section(SectionKind::PageHeader, QStringLiteral("Section2"), 838,
                                 {label(QStringLiteral("Titulo"), QStringLiteral("%i"), 0, 0, 6000, c.height, c.canGrow),
                                  rule(QStringLiteral("Regua"), 700)});
        const Document doc = lay(definition({header, detail(300), pageFooter()}), names(1), title);
        EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Titulo"))->lines, c.lines);
        EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Nome"))->top, c.detailTop);
        EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Regua"))->top, c.detailTop - 138);
    }
}

TEST(Layout, ADocumentBearsItsReportsTitleElseItsDefinitionsCaption)
{
    struct Case {
        QString title;
        QString caption;
    };
    // An empty or blank title gives way to the definition's caption Teste. A title's lines are
    // trimmed at their ends and joined by a spaced dash, while the double space inside a line
    // stays.
    const Case cases[] = {
        {QString(), QStringLiteral("Teste")},
        {QStringLiteral(" \r\n"), QStringLiteral("Teste")},
        {QStringLiteral("Andamento Patente :  PI 0300002-1"), QStringLiteral("Andamento Patente :  PI 0300002-1")},
        {QStringLiteral("Cliente :  ACME\r\nPatentes Próprias, Ativas "),
         QStringLiteral("Cliente :  ACME - Patentes Próprias, Ativas")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(lay(definition({detail(300)}), names(1), c.title).caption, c.caption);
    }
}

TEST(Layout, NamesMatchColumnsWithoutRegardToCase)
{
    Definition def = definition(
        {section(SectionKind::Detail, QStringLiteral("Section1"), 300,
                 {textBox(QStringLiteral("Text1"), QStringLiteral("DATA_DEPÓSITO"), 0, 0, 2000, 200),
                  textBox(QStringLiteral("Text2"), QStringLiteral("expr1"), 2000, 0, 2000, 200)})});
    ASSERT_TRUE(def.findSection(QStringLiteral("section1")));
    EXPECT_TRUE(def.findSection(QStringLiteral("section1"))->findControl(QStringLiteral("TEXT2")));
    EXPECT_FALSE(def.findSection(QStringLiteral("section1"))->findControl(QStringLiteral("Text3")));
    // Data_Depósito matches DATA_DEPÓSITO, so case folding must cover accented letters; the Date
    // column's 2024-03-05 prints as 05/03/2024.
    const ReportData data({QStringLiteral("Data_Depósito"), QStringLiteral("Expr1")},
                          {{QStringLiteral("2024-03-05"), QStringLiteral("PRÓPRIO")}},
                          {ColumnType::Date, ColumnType::Text});
    const Document doc = lay(def, data);
    EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Text1"))->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Text2"))->text(), QStringLiteral("PRÓPRIO"));
}

TEST(Layout, BindingsThatCannotBeMetStopTheLayout)
{
    // flat has no grouping columns; grouped makes grupo one.
    const ReportData flat({QStringLiteral("nome"), QStringLiteral("grupo")}, {});
    const ReportData grouped({QStringLiteral("nome"), QStringLiteral("grupo")}, {}, {}, {QStringLiteral("grupo")});
    const Section groupByName = section(SectionKind::GroupHeader, QStringLiteral("Section6"), 300,
                                        {textBox(QStringLiteral("Chave"), QStringLiteral("nome"), 0, 0, 1000, 200)});
    Section childMember = groupByName;
    // The same section as groupByName, differing only in its box's data member.
    childMember.controls[0].dataMember = QStringLiteral("cmdGroup");

    // A column the rows lack.
    EXPECT_THROW(lay(definition({section(SectionKind::Detail, QStringLiteral("Section1"), 300,
                                         {textBox(QStringLiteral("T"), QStringLiteral("falta"), 0, 0, 100, 200)})}),
                     flat),
                 ReportError);
    // A group's own text box must print a grouping column.
    EXPECT_THROW(lay(definition({groupByName, detail(300)}), grouped), ReportError);
    // Through the child rows it may print any column.
    EXPECT_NO_THROW(lay(definition({childMember, detail(300)}), grouped));
    // Group sections need grouped rows.
    EXPECT_THROW(lay(definition({childMember, detail(300)}), flat), ReportError);
}

TEST(Layout, AReportWiderThanA4IsLaidOutOnAPageScaledToA4)
{
    Definition def = definition({pageHeader(), detail(300), pageFooter()});
    // 11835 plus side margins of 100 each makes 12035, wider than A4's 11906, so the page takes
    // that width and a height in the same ratio.
    def.reportWidth = 11835;
    def.margins = {100, 100, 200, 200};
    const Document doc = lay(def, names(1));
    EXPECT_EQ(doc.pageWidth, 12035);
    EXPECT_EQ(doc.pageHeight, 17020); // 16838 * 12035 / 11906
    EXPECT_NEAR(doc.scale(), 11906.0 / 12035.0, 1e-9);
    // The footer sits above the bottom margin of 200: 17020 - 200 - 1000 = 15820.
    EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Pagina"))->top, 17020 - 200 - 1000);
    EXPECT_EQ(itemOf(doc.pages[0], QStringLiteral("Nome"))->left, 100);

    // 11700 + 200 = 11900 fits within A4's 11906, so the page stays A4.
    def.reportWidth = 11700;
    EXPECT_EQ(lay(def, names(1)).pageWidth, Document::a4Width);
}

TEST(Layout, HeadersThatFillThePageStillLetTheReportEnd)
{
    // A page header of 17000 is taller than the page's 16838, yet three rows still give three
    // pages holding all three rows, one to a page, so the layout ends.
    const Section tall = section(SectionKind::PageHeader, QStringLiteral("Section2"), 17000,
                                 {label(QStringLiteral("Titulo"), QStringLiteral("%i"), 0, 0, 6000, 200)});
    const Document doc = lay(definition({tall, detail(300), pageFooter()}), names(3));
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(textsOf(doc, QStringLiteral("Nome")).size(), 3);
}

TEST(Layout, ABoxThatCannotGrowTellsWhatItCutAndAKeyIsNeverCut)
{
    struct Case {
        const char* name;
        bool canGrow;
        bool key;
        Alignment alignment;
        QString value;
        QStringList lines;
        bool cut;
        Twips left;
        Twips width;
    };
    const QString number = QStringLiteral("10 2025 006151-1");
    const QString name = QStringLiteral("ELETRÔNICOS DE PRECISÃO");
    // Eleven characters a line in a box 1100 wide. A cut text ends with
    // "…" and a character's room; a key takes one line, as wide as it is,
    // whatever its box.
    const Case cases[] = {
        {"a number in a box that cannot grow", false, false, Alignment::Left, number,
         {QStringLiteral("10 2025 0…")}, true, 0, 1100},
        {"a name in a box that cannot grow", false, false, Alignment::Left, name, {QStringLiteral("ELETRÔNIC…")},
         true, 0, 1100},
        {"a key", false, true, Alignment::Left, number, {number}, false, 0, 1600},
        {"a key aligned right", false, true, Alignment::Right, number, {number}, false, -500, 1600},
        {"a key centred", false, true, Alignment::Centre, number, {number}, false, -250, 1600},
        {"a box that can grow", true, false, Alignment::Left, number,
         {QStringLiteral("10 2025"), QStringLiteral("006151-1")}, false, 0, 1100},
        {"a number that fits", false, false, Alignment::Left, QStringLiteral("PI 0123-4"),
         {QStringLiteral("PI 0123-4")}, false, 0, 1100},
    };
    // A key's box widens to its text, 16 characters or 1600. Right or Centre alignment shifts it
    // left by all or half of the 500 beyond the box: -500 and -250.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control box = textBox(QStringLiteral("Numero"), QStringLiteral("nome"), 0, 0, 1100, 200, c.canGrow);
        box.key = c.key;
        box.alignment = c.alignment;
        const Definition def = definition({section(SectionKind::Detail, QStringLiteral("Section1"), 300, {box})});
        const ReportData data({QStringLiteral("nome")}, {{c.value}, {c.value}});
        const Document doc = lay(def, data);
        const std::vector<const Item*> rows = itemsOf(doc.pages[0], QStringLiteral("Numero"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->lines, c.lines);
        EXPECT_EQ(rows[0]->left, c.left);
        EXPECT_EQ(rows[0]->width, c.width);
        // What grew pushes the next row down.
        EXPECT_EQ(rows[1]->top - rows[0]->top, c.lines.size() > 1 ? 400 + 100 : 300);
        // Both rows hold the same value, so a cut is reported once per row, each time with the
        // whole value.
        ASSERT_EQ(doc.cuts.size(), c.cut ? 2u : 0u);
        for (const CutText& cut : doc.cuts) {
            EXPECT_EQ(cut.page, 0);
            EXPECT_EQ(cut.section, SectionKind::Detail);
            EXPECT_EQ(cut.control, QStringLiteral("Numero"));
            EXPECT_EQ(cut.text, c.value);
        }
    }
}

TEST(Layout, TheProgressHearsOfEachPageAndANoStopsTheLayout)
{
    const Definition def = definition({detail(300), pageFooter()});
    // 52 rows of 300 fill a page: 120 rows take three.
    std::vector<int> heard;
    // With no page header, 16838 - 1000 leaves 15838, room for 52 rows of 300 (15600) but not 53.
    // The callback hears the pages finished so far, 1 and then 2, and not the last page; returning
    // true goes on.
    const Document doc = layoutReport(def, {}, names(120), FakeMeasurer(), [&](int pages) {
        heard.push_back(pages);
        return true;
    });
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(heard, std::vector<int>({1, 2}));

    heard.clear();
    // Returning false at 2 throws LayoutCancelled after the callback has heard 1 and 2.
    EXPECT_THROW(layoutReport(def, {}, names(120), FakeMeasurer(),
                              [&](int pages) {
                                  heard.push_back(pages);
                                  return pages < 2;
                              }),
                 LayoutCancelled);
    EXPECT_EQ(heard, std::vector<int>({1, 2}));
}

TEST(Layout, RepeatedValuesPrintAlikeEachCutIsToldAndNoValueTakesAnothersLines)
{
    // A box of eleven characters a line that cannot grow, over texts and numbers
    // that repeat from row to row.
    Control text = textBox(QStringLiteral("Texto"), QStringLiteral("nome"), 0, 0, 1100, 200);
    Control number = textBox(QStringLiteral("Numero"), QStringLiteral("grupo"), 2000, 0, 1100, 200);
    const Definition def = definition({section(SectionKind::Detail, QStringLiteral("Section1"), 300, {text, number})});
    const QString longText = QStringLiteral("EM EXAME TÉCNICO");
    // The fourth row holds an empty string and a null number, and neither box prints an item for
    // it.
    const ReportData data({QStringLiteral("nome"), QStringLiteral("grupo")},
                          {{longText, QVariant(qlonglong(2861))},
                           {QStringLiteral("ARQUIVADO"), QVariant(qlonglong(2862))},
                           {longText, QVariant(qlonglong(2861))},
                           {QVariant(QString()), QVariant()}},
                          {ColumnType::Text, ColumnType::Number});
    const Document doc = lay(def, data);
    EXPECT_EQ(textsOf(doc, QStringLiteral("Texto")),
              QStringList({QStringLiteral("EM EXAME…"), QStringLiteral("ARQUIVADO"), QStringLiteral("EM EXAME…")}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("Numero")),
              QStringList({QStringLiteral("2861"), QStringLiteral("2862"), QStringLiteral("2861")}));
    ASSERT_EQ(doc.cuts.size(), 2u);
    for (const CutText& cut : doc.cuts)
        EXPECT_EQ(cut.text, longText);
    const std::vector<const Item*> rows = itemsOf(doc.pages[0], QStringLiteral("Texto"));
    ASSERT_EQ(rows.size(), 3u);
    // Row 2 lies two rows of 300 below row 0, so a cut does not make its row grow.
    EXPECT_EQ(rows[2]->top - rows[0]->top, 600);
    // 900 is the nine characters of EM EXAME… at 100 each. That is the same line row 0 got, not
    // one measured for another value.
    EXPECT_EQ(rows[2]->lineWidths[0], 900);
}
