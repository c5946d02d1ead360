#include "gazette/IssueText.h"
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::gazette;

QString issue(std::initializer_list<const char*> lines, const char* end = "\r\n")
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QString::fromLatin1(end);
    return text;
}

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(IssueTextTest, ArchiveNamesOfAnIssue)
{
    const struct {
        const char* path;
        const char* number;
    } cases[] = {
        {"/home/escritorio/P2250.zip", "P2250"}, {"rpip2250.ZIP", "P2250"}, {"P2861.Zip", "P2861"},
        {"/a/P225A.zip", ""},                    {"2250.zip", ""},          {"P2250.rar", ""},
        {"P2250.zip.bak", ""},                   {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(issueNumberFromArchiveName(s(c.path)), s(c.number));
    }
}

TEST(IssueTextTest, LinesEndWithCrLfOrLfAndAFinalEndMakesNoLine)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitLines(s(c.text)), c.lines);
    }
}

TEST(IssueTextTest, HeaderForms)
{
    const struct {
        const char* line;
        bool header;        // one of the three forms
        const char* number; // NumRevista; "" when the number is refused
        QDate date;
    } cases[] = {
        {"No. 2250 04/03/2014", true, "P2250", QDate(2014, 3, 4)},
        {"No 2861 de 04/11/2025", true, "P2861", QDate(2025, 11, 4)},
        {"No 2861 de 04/11/2025  \t", true, "P2861", QDate(2025, 11, 4)}, // trailing blanks
        {"rpi 2250 de 04/03/2014", true, "P2250", QDate(2014, 3, 4)},
        {"RPI 2250 de 04/03/2014", true, "P2250", QDate(2014, 3, 4)},
        {"No 923 de 04/11/2025", true, "P0923", QDate(2025, 11, 4)},
        {"No. 12345 04/03/2014", true, "P12345", QDate(2014, 3, 4)},
        {"RPI 12345 de 04/03/2014", true, "P12345", QDate(2014, 3, 4)},
        {"No 2861 de 31/04/2025", true, "P2861", {}}, // no such day
        {"No 2861", true, "P2861", {}},
        {"No 12345678901234567890 de 04/11/2025", true, "", QDate(2025, 11, 4)},
        {"No 123456 de 04/11/2025", true, "", QDate(2025, 11, 4)},
        {"No 28A1 de 04/11/2025", true, "", QDate(2025, 11, 4)},
        {"No 0 de 04/11/2025", true, "", QDate(2025, 11, 4)},
        {"Nova revista de 04/11/2025", false, "", {}},
        {"Revista 2861 de 04/11/2025", false, "", {}},
        {"(Cd) 3.1", false, "", {}},
        {"", false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto header = parseHeader(s(c.line));
        ASSERT_EQ(header.has_value(), c.header);
        if (!header)
            continue;
        EXPECT_EQ(header->NumRevista, s(c.number));
        EXPECT_EQ(header->DataRevista, c.date);
    }
}

TEST(IssueTextTest, EveryLineCountsTheLastOneIncluded)
{
    for (const char* end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        const QString body = issue({"No 2861 de 04/11/2025", "(Cd) 3.1", "(21) BR 10 2020 000001-1 A2", "(Cd) 16.1",
                                    "(11) PI 0800529-0 B1", "(co) ultima"},
                                   end);
        for (const QString& text : {body, body.chopped(QString::fromLatin1(end).size())}) {
            const IssueText parsed = parseIssueText(text);
            ASSERT_EQ(parsed.items.size(), 2u);
            EXPECT_EQ(parsed.items[1].complemento, s("ultima"));
            EXPECT_EQ(parsed.items[1].texto, s("(Cd) 16.1\r\n(11) PI 0800529-0 B1\r\n(co) ultima\r\n"));
            EXPECT_EQ(parsed.items[0].OrdemProc, 1);
            EXPECT_EQ(parsed.items[1].OrdemProc, 2);
        }
    }
}

TEST(IssueTextTest, BytesAreOneEncodingForTheWholeText)
{
    const QString accented = issue({"No 2861 de 04/11/2025", "(Cd) 3.1", "(71) JOSÉ DA CONCEIÇÃO", "(Cd) 3.2",
                                    "(71) AÇÚCAR GUARANI S.A."});
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", accented.toUtf8()}, // the names read as written (below)
        {"UTF-8 with its byte-order mark", QByteArray("\xEF\xBB\xBF") + accented.toUtf8()},
        {"Windows-1252", orv::text::toCp1252(accented)},
        // Valid UTF-8 up to its last item: Windows-1252 throughout, as the
        // whole text decodes.
        {"Windows-1252 past a valid start",
         accented.left(accented.indexOf(u'Ç')).toUtf8() + orv::text::toCp1252(accented.mid(accented.indexOf(u'Ç')))},
        {"LF", QString(accented).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IssueText expected = parseIssueText(orv::text::decodeUtf8OrCp1252(c.bytes));
        const IssueText parsed = parseIssueBytes(c.bytes);
        EXPECT_EQ(parsed.headerLine, expected.headerLine);
        ASSERT_EQ(parsed.items.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(parsed.items[i].Depositante, expected.items[i].Depositante);
            EXPECT_EQ(parsed.items[i].texto, expected.items[i].texto);
        }
    }
    EXPECT_EQ(parseIssueBytes(cases[0].bytes).items[0].Depositante, s("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(parseIssueBytes(cases[2].bytes).items[1].Depositante, s("AÇÚCAR GUARANI S.A."));
}

TEST(IssueTextTest, ControlCharactersOtherThanTabAreDropped)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", QByteArray("No 2861 de 04/11/2025\r\n(Cd) 3.1\r\n(71) ACME\x00 IND\x01\x1b\x7f\xc2\x85STRIA\r\n"
                             "(54) A\tB\x0c\r\n", 70)},
        {"Windows-1252", QByteArray("No 2861 de 04/11/2025\r\n(Cd) 3.1\r\n(71) ACME\x00 IND\x01\x1b\x7f\x81STRIA\r\n"
                                    "(54) A\tB\x0c\r\n", 69)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IssueText parsed = parseIssueBytes(c.bytes);
        ASSERT_EQ(parsed.items.size(), 1u);
        EXPECT_EQ(parsed.items[0].Depositante, s("ACME INDSTRIA"));
        EXPECT_EQ(parsed.items[0].Título, s("A\tB"));
        EXPECT_EQ(parsed.items[0].texto, s("(Cd) 3.1\r\n(71) ACME INDSTRIA\r\n(54) A\tB\r\n"));
        EXPECT_EQ(parseIssueText(orv::text::decodeUtf8OrCp1252(c.bytes)).items[0].texto, parsed.items[0].texto);
    }
}

TEST(IssueTextTest, FarMoreItemsThanAnyIssueAreNoIssue)
{
    for (const int count : {MaxIssueItems, MaxIssueItems + 1}) {
        SCOPED_TRACE(count);
        const QByteArray text = QByteArray("No 2861 de 04/11/2025\r\n") + QByteArray("(Cd) 1.1\r\n").repeated(count);
        const IssueText parsed = parseIssueBytes(text);
        EXPECT_EQ(parsed.tooManyItems, count > MaxIssueItems);
        EXPECT_EQ(parsed.items.size(), count > MaxIssueItems ? 0u : std::size_t(count));
    }
}

TEST(IssueTextTest, LinesBeforeTheFirstItem)
{
    // The real file repeats its header after a bar; those lines belong to
    // nothing. Other lines before the first "(Cd)" head the first item.
    IssueText parsed = parseIssueText(issue({"No 2861 de 04/11/2025", "|", "No 2861 de 04/11/2025", "(Cd) 3.1",
                                             "(21) BR 10 2020 000001-1 A2"}));
    ASSERT_EQ(parsed.items.size(), 1u);
    EXPECT_EQ(parsed.items[0].texto, s("(Cd) 3.1\r\n(21) BR 10 2020 000001-1 A2\r\n"));
    EXPECT_EQ(parsed.headerLine, s("No 2861 de 04/11/2025"));

    parsed = parseIssueText(issue({"No 2861 de 04/11/2025", "(71) ANTES LTDA", "Texto solto", "(Cd) 3.1"}));
    ASSERT_EQ(parsed.items.size(), 1u);
    EXPECT_EQ(parsed.items[0].Depositante, s("ANTES LTDA"));
    EXPECT_EQ(parsed.items[0].texto, s("(71) ANTES LTDA\r\nTexto solto\r\n(Cd) 3.1\r\n"));

    // No dispatch at all: no issue.
    EXPECT_TRUE(parseIssueText(issue({"No 2861 de 04/11/2025", "(71) ALGUEM", "(54) TITULO"})).items.empty());
    EXPECT_TRUE(parseIssueText(QString()).items.empty());
}

TEST(IssueTextTest, TagsAndTheFieldsTheyFill)
{
    const IssueText parsed = parseIssueText(issue({
        "No. 2250 04/03/2014",
        "(Cd) 28.10.32.1",
        "(11) BR 10 2017 016862-0 B1",
        "(21) PI 0800529-0",
        "(22) 30/11/2012",
        "(43) 31/02/2013",
        "(45) 6/12/2022",
        "(51) A01B 1/00",
        "(51) C07D 209/00, A61K 31/00",
        "(52) 123",
        "(30) 01/01/2000 US 123",
        "(54) ABC",
        "(54) DEF",
        "(57) Resumo",
        "(71) FULANO (BR/SP) ",
        "(74)",
        "|",
        " |",
        "(CD) 9.9",
        "(De) Decisão",
        "(Co) um",
        "(co) dois",
        "@FIG",
        "(cd) 3.1",
        "(Np) 1234567890",
        "(Cd) 3.2",
        "(Np) BR 10 2019 000002-2",
        "(21) XX",
    }));
    ASSERT_EQ(parsed.items.size(), 3u);
    const IssueItem& a = parsed.items[0];
    EXPECT_EQ(a.Despacho, s("28.10.32")); // eight characters from column 6
    EXPECT_EQ(a.Patente, s("10 2017 016862-0"));
    EXPECT_EQ(a.pedido, s("PI 0800529-0"));
    EXPECT_EQ(a.pat_ped, s("PI 0800529-0")); // the last number line wins
    EXPECT_EQ(a.data_depósito, QDate(2012, 11, 30));
    EXPECT_FALSE(a.data_publicação.isValid()); // no such day: empty, the text keeps it
    EXPECT_TRUE(a.texto.contains(s("(43) 31/02/2013\r\n")));
    EXPECT_EQ(a.data_Concessão, QDate(2022, 12, 6));
    EXPECT_EQ(a.classinternacional, s("C07D 209/00, A61K 31/00"));
    EXPECT_EQ(a.ClassNacional, s("123"));
    EXPECT_EQ(a.Unionista, s("01/01/2000 US 123"));
    EXPECT_EQ(a.Título, s("ABCDEF"));
    EXPECT_EQ(a.Resumo, s("Resumo"));
    EXPECT_EQ(a.Depositante, s("FULANO (BR/SP)")); // without the blank after it
    EXPECT_EQ(a.Titular, a.Depositante); // no holder: the applicant
    EXPECT_TRUE(a.Procurador.isEmpty());
    EXPECT_EQ(a.Decisão, s("Decisão"));
    EXPECT_EQ(a.complemento, s("umdois"));
    EXPECT_FALSE(a.texto.contains(s("\r\n|\r\n")));
    EXPECT_TRUE(a.texto.contains(s("\r\n |\r\n(CD) 9.9\r\n"))); // upper-case CD starts nothing
    EXPECT_TRUE(a.texto.endsWith(s("@FIG\r\n")));

    const IssueItem& b = parsed.items[1];
    EXPECT_EQ(b.Despacho, s("3.1")); // "(cd)" starts an item too
    EXPECT_EQ(b.Patente, s("1234567"));
    EXPECT_TRUE(b.Titular.isEmpty() && b.Depositante.isEmpty());

    const IssueItem& c = parsed.items[2];
    EXPECT_EQ(c.Patente, s("10 2019 000002-2"));
    EXPECT_EQ(c.pedido, s("XX"));
    EXPECT_EQ(c.pat_ped, s("XX"));
}

TEST(IssueTextTest, NamesKeepTwoHundredCharacters)
{
    const QByteArray n200(200, 'N');
    const QByteArray n250(250, 'M');
    const IssueText parsed = parseIssueText(issue({"No 1 de 01/01/2020", "(Cd) 1.1", ("(71) " + n250).constData(),
                                                   ("(73) " + n200).constData(), ("(74) " + n250).constData()}));
    ASSERT_EQ(parsed.items.size(), 1u);
    EXPECT_EQ(parsed.items[0].Depositante, QString::fromLatin1(n250.left(200)));
    EXPECT_EQ(parsed.items[0].Titular, QString::fromLatin1(n200));
    EXPECT_EQ(parsed.items[0].Procurador, QString::fromLatin1(n250.left(200)));
}

TEST(IssueTextTest, AppealAndNullityItemsTakeTheLastBracketedCode)
{
    const IssueText parsed = parseIssueText(issue({
        "No 2861 de 04/11/2025",
        "(Cd) PR - Recursos",
        "(21) BR 10 2012 030516-0 A2",
        "(co) Recurso provido. [100.1] Recurso provido. Transição: [ver nota]",
        "(Cd) PR - Recursos",
        "(21) BR 10 2013 000001-0 A2",
        "(co) Negado [99]",
        "(De) Decisão: Mantido o indeferimento do pedido. [111]",
        "(Cd) PR - Nulidades",
        "(11) PI 0800529-0 B1",
        "(co) Requerente da Nulidade: X  Decisão: provida. [200]",
        "(Cd) PR - Nulidades",
        "(co) sem código",
        "(Cd) 3.1",
        "(co) publicação [9.9]",
        "(Cd) 12.",
        "(co) código truncado [5.5]",
    }));
    ASSERT_EQ(parsed.items.size(), 6u);
    EXPECT_EQ(parsed.items[0].Despacho, s("100.1"));
    EXPECT_EQ(parsed.items[1].Despacho, s("111"));
    EXPECT_EQ(parsed.items[2].Despacho, s("200"));
    EXPECT_EQ(parsed.items[3].Despacho, s("PR - Nul")); // no code: the heading stays, and applying names it
    EXPECT_EQ(parsed.items[4].Despacho, s("3.1"));      // a real code is never replaced
    EXPECT_EQ(parsed.items[5].Despacho, s("5.5"));      // "12." is no code
    EXPECT_TRUE(parsed.items[0].texto.startsWith(s("(Cd) PR - Recursos\r\n")));
}

} // namespace
