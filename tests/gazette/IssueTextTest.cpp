/*
 * Tests of the gazette issue reader. They cover turning an archive name into an issue number,
 * splitting lines, recognising the header, and turning raw bytes into text: each line as UTF-8 or
 * Windows-1252, a dropped byte-order mark, and UTF-16/32 only behind a mark. They also cover
 * refusing a file cut inside a character, dropping control characters, the item cap, and how
 * tagged lines fill each item's fields. `parseIssueBytes` decodes the bytes and then parses them;
 * `parseIssueText` parses text that is already decoded. Each item opens at a lower- or mixed-case
 * "(Cd)" line.
 */
#include "gazette/IssueText.h"
#include "platform/text/Encoding.h"
#include "platform/zip/ZipTestArchives.h"
#include "support/TestSupport.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace orv::gazette;

// Appends `end` after every line, the last one included, so one list of lines can be fed with CR
// LF or LF endings. The default CR LF is also the ending that every expected `texto` below uses.
QString issue(std::initializer_list<const char*> lines, const char* end = "\r\n")
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QString::fromLatin1(end);
    return text;
}

// Turns a UTF-8 literal into a QString, so the accented expectations compare as characters and not
// as bytes.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The cases show the rules for the issue number. It is taken from the file name alone, with the
// directories ignored. The name needs a "P" and digits, with an optional "rpi" before it, and the
// ".zip" extension in any case. A letter among the digits, a missing "P", another extension or
// anything after ".zip" gives an empty number.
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

// A line end closes the line before it and never opens an empty line after it. A blank line in the
// middle is still kept. For example, "a\r\n\r\n" ends "a" with its first CR LF and an empty line
// with its second, which gives two lines and not three.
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

// A header is "No." with a number and a date, or "No"/"rpi"/"RPI" with a number, "de" and a date.
// The number becomes "P" followed by at least four digits, so 923 gives P0923 and 12345 is kept as
// it is. Six or more digits, a letter or zero leave the number empty, but the line still counts as
// the header and its date is still read. An impossible day gives a null date.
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

// The same six lines are read with CR LF and with LF endings, each once with and once without a
// final line end. The last line must land in the second item in all four readings. Items are
// numbered from 1 in the order they appear.
TEST(IssueTextTest, EveryLineCountsTheLastOneIncluded)
{
    for (const char* end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        const QString body = issue({"No 2861 de 04/11/2025", "(Cd) 3.1", "(21) BR 10 2020 000001-1 A2", "(Cd) 16.1",
                                    "(11) PI 0800529-0 B1", "(co) ultima"},
                                   end);
        // `chopped` removes the final ending: 2 characters for CR LF, 1 for LF. This leaves the
        // "(co) ultima" line unterminated.
        for (const QString& text : {body, body.chopped(QString::fromLatin1(end).size())}) {
            const IssueText parsed = parseIssueText(text);
            ASSERT_EQ(parsed.items.size(), 2u);
            EXPECT_EQ(parsed.items[1].complemento, s("ultima"));
            // The expected text carries CR LF after every line even when the input used LF or had
            // no final ending, so `texto` is always rebuilt with CR LF.
            EXPECT_EQ(parsed.items[1].texto, s("(Cd) 16.1\r\n(11) PI 0800529-0 B1\r\n(co) ultima\r\n"));
            EXPECT_EQ(parsed.items[0].OrdemProc, 1);
            EXPECT_EQ(parsed.items[1].OrdemProc, 2);
        }
    }
}

// Each line is decoded on its own: as UTF-8 when its bytes are valid UTF-8, otherwise as
// Windows-1252. So mixed files still give both applicants exactly as written, except where a
// single line mixes the two encodings.
TEST(IssueTextTest, EachLineIsUtf8OrWindows1252)
{
    const QString accented = issue({"No 2861 de 04/11/2025", "(Cd) 3.1", "(71) JOSÉ DA CONCEIÇÃO", "(Cd) 3.2",
                                    "(71) AÇÚCAR GUARANI S.A."});
    // Both positions are QString indices, so `left`/`mid` split the text between characters before
    // encoding. No encoded character is ever cut in two.
    const qsizetype second = accented.indexOf(QStringLiteral("(71) AÇÚCAR"));
    // The first 'Ç' falls inside the first applicant's name. Splitting there puts part of that
    // line in each encoding.
    const qsizetype cedilla = accented.indexOf(u'Ç');
    const char* const asWritten[] = {"JOSÉ DA CONCEIÇÃO", "AÇÚCAR GUARANI S.A."};
    const struct {
        const char* what;
        QByteArray bytes;
        const char* names[2]; // Depositante of the two items
    } cases[] = {
        {"UTF-8", accented.toUtf8(), {asWritten[0], asWritten[1]}},
        {"UTF-8 with its byte-order mark", QByteArray("\xEF\xBB\xBF") + accented.toUtf8(),
         {asWritten[0], asWritten[1]}},
        {"Windows-1252", orv::text::toCp1252(accented), {asWritten[0], asWritten[1]}},
        {"LF", QString(accented).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8(),
         {asWritten[0], asWritten[1]}},
        // Each line as it is: the Windows-1252 line spoils nothing.
        {"a Windows-1252 line in UTF-8", accented.left(second).toUtf8() + orv::text::toCp1252(accented.mid(second)),
         {asWritten[0], asWritten[1]}},
        {"a UTF-8 line in Windows-1252", orv::text::toCp1252(accented.left(second)) + accented.mid(second).toUtf8(),
         {asWritten[0], asWritten[1]}},
        // The mark is dropped however the lines after it are written.
        {"a byte-order mark and a Windows-1252 line",
         "\xEF\xBB\xBF" + accented.left(second).toUtf8() + orv::text::toCp1252(accented.mid(second)),
         {asWritten[0], asWritten[1]}},
        // A line of both is no UTF-8: Windows-1252, its UTF-8 letter shown
        // as its two bytes; the next line is still UTF-8.
        {"UTF-8 and Windows-1252 in one line",
         accented.left(cedilla).toUtf8() + orv::text::toCp1252(accented.mid(cedilla, second - cedilla))
             + accented.mid(second).toUtf8(),
         {"JOSÃ‰ DA CONCEIÇÃO", asWritten[1]}},
        {"Windows-1252 past a valid start",
         accented.left(cedilla).toUtf8() + orv::text::toCp1252(accented.mid(cedilla)),
         {"JOSÃ‰ DA CONCEIÇÃO", asWritten[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IssueText parsed = parseIssueBytes(c.bytes);
        // Every case must be read in full. A line that is not UTF-8 falls back to Windows-1252 and
        // is never refused.
        EXPECT_EQ(parsed.unreadable, UnreadableText::None);
        EXPECT_EQ(parsed.headerLine, s("No 2861 de 04/11/2025"));
        ASSERT_EQ(parsed.items.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(parsed.items[i].Depositante.toStdString(), c.names[i]);
            // The expected item text is built with CR LF even for the LF case, which matches the
            // rebuilt `texto`.
            EXPECT_EQ(parsed.items[i].texto.toStdString(),
                      std::string(i == 0 ? "(Cd) 3.1\r\n(71) " : "(Cd) 3.2\r\n(71) ") + c.names[i] + "\r\n");
        }
    }
}

// Whether the last bytes are a character cut short, by the bytes before
// them: the last item's applicant when the text is read anyway.
TEST(IssueTextTest, ACharacterCutAtTheEndIsTheFileCutShort)
{
    // The three bodies share a header and differ only in how the first applicant's accents are
    // written. This lets each case test whether the bytes before a dangling lead byte support
    // reading it as a cut UTF-8 character.
    const QByteArray header("No 2861 de 04/11/2025\r\n(Cd) 3.1\r\n");
    const QByteArray utf8 = header + QString::fromUtf8("(71) JOSÉ DA CONCEIÇÃO\r\n(Cd) 3.2\r\n").toUtf8();
    const QByteArray cp1252 = header + orv::text::toCp1252(s("(71) JOSÉ DA CONCEIÇÃO\r\n(Cd) 3.2\r\n"));
    const QByteArray ascii = header + "(71) JOSE DA CONCEICAO\r\n(Cd) 3.2\r\n";
    // Despite its name, the helper encodes in any of the UTF-16/32 forms and always writes the
    // byte-order mark. The reader needs that mark before it will treat the bytes as wide text.
    const auto utf16 = [](QStringConverter::Encoding encoding, const QString& text) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom).encode(text));
    };
    // The emoji lies outside the Basic Multilingual Plane, so UTF-16 stores it as a surrogate
    // pair. Removing its last 2 bytes in UTF-16BE therefore cuts the pair in half.
    const QString wide = s("No 2861 de 04/11/2025\r\n(Cd) 3.1\r\n(71) AÇÚCAR 😀");
    const struct {
        const char* what;
        QByteArray bytes;
        UnreadableText unreadable;
        const char* encoding; // of the character cut
        const char* lastName; // when read
    } cases[] = {
        {"UTF-8 cut inside a two-byte character", utf8 + "(71) IRM\xC3", UnreadableText::CutShort, "UTF-8", ""},
        {"UTF-8 cut inside a three-byte character", utf8 + "(71) ACME \xE2\x80", UnreadableText::CutShort, "UTF-8",
         ""},
        {"UTF-8 cut inside a four-byte character", utf8 + "(71) ACME \xF0\x9F\x98", UnreadableText::CutShort,
         "UTF-8", ""},
        {"only the last line's start in UTF-8", ascii + "(71) JOS\xC3\x89 IRM\xC3", UnreadableText::CutShort,
         "UTF-8", ""},
        // The start of no UTF-8 character (E0 takes A0 to BF next).
        {"UTF-8 ending in bytes no character starts with", utf8 + "(71) ACME \xE0\x80", UnreadableText::None, "",
         "ACME à€"},
        // "IRMÃ": the accents before are Windows-1252, or there are none.
        {"Windows-1252 ending in Ã", cp1252 + "(71) IRM\xC3", UnreadableText::None, "", "IRMÃ"},
        {"ASCII ending in Ã", ascii + "(71) IRM\xC3", UnreadableText::None, "", "IRMÃ"},
        {"more Windows-1252 lines than UTF-8 ones", utf8 + cp1252.mid(header.size()) + cp1252.mid(header.size())
                                                        + "(71) IRM\xC3",
         UnreadableText::None, "", "IRMÃ"},
        {"the odd byte before a line end", utf8 + "(71) IRM\xC3\r\n", UnreadableText::None, "", "IRMÃ"},
        {"a last line not UTF-8 before the cut", utf8 + "(71) AVEL\xC3 IRM\xC3", UnreadableText::None, "",
         "AVELÃ IRMÃ"},
        {"UTF-16LE cut inside a character", utf16(QStringConverter::Utf16LE, wide).chopped(1),
         UnreadableText::CutShort, "UTF-16", ""},
        {"UTF-16BE cut inside a surrogate pair", utf16(QStringConverter::Utf16BE, wide).chopped(2),
         UnreadableText::CutShort, "UTF-16", ""},
        {"UTF-32LE cut inside a character", utf16(QStringConverter::Utf32LE, wide).chopped(3),
         UnreadableText::CutShort, "UTF-32", ""},
        {"UTF-16LE whole", utf16(QStringConverter::Utf16LE, wide), UnreadableText::None, "", "AÇÚCAR 😀"},
        {"UTF-16BE whole", utf16(QStringConverter::Utf16BE, wide), UnreadableText::None, "", "AÇÚCAR 😀"},
        {"UTF-32BE whole", utf16(QStringConverter::Utf32BE, wide), UnreadableText::None, "", "AÇÚCAR 😀"},
        // No mark: NUL bytes, not a text to guess at.
        {"UTF-16LE without its mark", QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(wide)),
         UnreadableText::NotText, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IssueText parsed = parseIssueBytes(c.bytes);
        EXPECT_EQ(parsed.unreadable, c.unreadable);
        // `cutEncoding` is empty whenever the file is not cut short.
        EXPECT_EQ(parsed.cutEncoding, s(c.encoding));
        // A refused file carries no items at all, not the items read before the cut.
        if (c.unreadable != UnreadableText::None) {
            EXPECT_TRUE(parsed.items.empty());
            continue;
        }
        ASSERT_FALSE(parsed.items.empty());
        EXPECT_EQ(parsed.items.back().Depositante.toStdString(), c.lastName);
    }
}

// Every field of an item, to compare two readings of it.
std::string fields(const IssueItem& item)
{
    const auto date = [](const QDate& d) { return d.toString(Qt::ISODate); };
    return QStringList{QString::number(item.OrdemProc), item.Despacho, item.Patente, item.pedido, item.pat_ped,
                       date(item.data_depósito), date(item.data_publicação), date(item.data_Concessão),
                       item.Depositante, item.Titular, item.Procurador, item.classinternacional, item.ClassNacional,
                       item.Unionista, item.Título, item.Resumo, item.complemento, item.Decisão, item.texto}
        .join(u'|')
        .toStdString();
}

// The real issue 2861 in other bytes than INPI's: it reads as its own bytes
// do, but for the one line an odd byte spoils; cut inside a character, it
// is not read at all.
TEST(IssueTextTest, TheRealIssueInOtherBytes)
{
    const QString path = orv::test::sharedFixture(QStringLiteral("rpi/P2861.txt"));
    if (path.isEmpty())
        GTEST_SKIP() << "gazette fixture not present";
    const QByteArray clean = orv::test::readFile(path);
    const IssueText read = parseIssueBytes(clean);
    ASSERT_EQ(read.items.size(), 3545u);
    const QString text = QString::fromUtf8(clean);
    const auto encoded = [&text](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom).encode(text));
    };

    // A title line past the middle of the file that holds an accent gets a
    // stray Windows-1252 dash (0x96) at its start.
    const auto accented = [&clean](qsizetype from, qsizetype to) {
        return std::any_of(clean.begin() + from, clean.begin() + to, [](char b) { return b & 0x80; });
    };
    // `indexOf(...) + 1` points at the "(" of a title line. When no further title line exists,
    // `indexOf` returns -1 and `start` becomes 0, which ends the loop and fails the `ASSERT_GT`
    // below.
    qsizetype start = clean.indexOf("\n(54) ", clean.size() / 2) + 1;
    // Moves to the next title line until one holds a byte with the high bit set between its start
    // and its line end.
    while (start > 0 && !accented(start, clean.indexOf('\n', start)))
        start = clean.indexOf("\n(54) ", start) + 1;
    ASSERT_GT(start, 0);
    const qsizetype end = clean.indexOf("\r\n", start);
    // The first 5 bytes are the "(54) " tag, then comes the stray byte, then the rest of the line
    // up to but not including its CR LF. The new byte makes the line invalid UTF-8, so the whole
    // line falls back to Windows-1252.
    const QByteArray spoiledBytes = clean.mid(start, 5) + "\x96" + clean.mid(start + 5, end - start - 5);
    // The expected line is decoded with the same library calls the reader relies on, stray-control
    // dropping included.
    QString spoiledLine = orv::text::fromCp1252(spoiledBytes);
    orv::text::dropStrayControls(spoiledLine);
    const QString cleanLine = QString::fromUtf8(clean.mid(start, end - start));
    // This confirms the chosen line really held a multi-byte character. Without that, the damaged
    // case would read the same as the plain one and prove nothing.
    ASSERT_TRUE(spoiledLine.contains(u'Ã')) << spoiledLine.toStdString(); // its accents are spoiled
    std::vector<IssueItem> spoiled = read.items;
    const auto line = [](const QString& l) { return l + QStringLiteral("\r\n"); };
    const auto spoiledItem = std::find_if(spoiled.begin(), spoiled.end(), [&](const IssueItem& item) {
        return item.texto.contains(line(cleanLine));
    });
    ASSERT_NE(spoiledItem, spoiled.end());
    // Only this one item differs from the plain reading. Both its text and its title take the
    // damaged line.
    spoiledItem->texto.replace(line(cleanLine), line(spoiledLine));
    // `mid(5)` drops the "(54) " tag, since the title field holds the line without it.
    spoiledItem->Título.replace(cleanLine.mid(5), spoiledLine.mid(5));

    const struct {
        const char* what;
        QByteArray bytes;
        // This is a reference, which is valid because `spoiled` and `read.items` outlive the loop.
        const std::vector<IssueItem>& items;
    } cases[] = {
        {"a stray Windows-1252 byte", clean.left(start) + spoiledBytes + clean.mid(end), spoiled},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + clean, read.items},
        {"UTF-16LE with its byte-order mark", encoded(QStringConverter::Utf16LE), read.items},
        {"UTF-16BE with its byte-order mark", encoded(QStringConverter::Utf16BE), read.items},
        {"UTF-32LE with its byte-order mark", encoded(QStringConverter::Utf32LE), read.items},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IssueText parsed = parseIssueBytes(c.bytes);
        ASSERT_EQ(parsed.unreadable, UnreadableText::None);
        EXPECT_EQ(parsed.headerLine, read.headerLine);
        ASSERT_EQ(parsed.items.size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i)
            ASSERT_EQ(fields(parsed.items[i]), fields(c.items[i])) << "item " << i + 1;
    }

    // Cut short anywhere inside a character.
    ASSERT_TRUE(clean.endsWith("solicita\xC3\xA7\xC3\xA3o.\r\n"));
    // The file ends with a 5-byte tail: the last byte of a two-byte character, "o", "." and CR LF.
    // `chopped(5)` removes exactly that tail, leaving the character's lead byte at the end.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* encoding;
    } cut[] = {
        {"inside its last character", clean.chopped(5), "UTF-8"},
        {"inside a character in the middle", clean.left(clean.indexOf('\xC3', clean.size() / 2) + 1), "UTF-8"},
        {"inside its one three-byte character", clean.left(clean.indexOf("\xE2\x80\x93") + 2), "UTF-8"},
        {"UTF-16, inside a character", encoded(QStringConverter::Utf16LE).chopped(1), "UTF-16"},
    };
    for (const auto& c : cut) {
        SCOPED_TRACE(c.what);
        const IssueText parsed = parseIssueBytes(c.bytes);
        EXPECT_EQ(parsed.unreadable, UnreadableText::CutShort);
        EXPECT_EQ(parsed.cutEncoding, s(c.encoding));
        EXPECT_TRUE(parsed.items.empty());
    }
}

// Tab is the one control character kept. NUL, 0x01, escape, DEL, the byte that is not a character
// in each encoding, and a form feed at a line end are all removed from the fields and from
// `texto`.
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
        // Decoding first and then parsing the text gives the same item text as `parseIssueBytes`,
        // so both entry points agree.
        EXPECT_EQ(parseIssueText(orv::text::decodeUtf8OrCp1252(c.bytes)).items[0].texto, parsed.items[0].texto);
    }
}

// `MaxIssueItems` items are still read. One more sets `tooManyItems` and yields no items at all,
// not a truncated list.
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

    // A loose line before the first dispatch joins the first item's text, and a tagged one also
    // fills that item's field.
    parsed = parseIssueText(issue({"No 2861 de 04/11/2025", "(71) ANTES LTDA", "Texto solto", "(Cd) 3.1"}));
    ASSERT_EQ(parsed.items.size(), 1u);
    EXPECT_EQ(parsed.items[0].Depositante, s("ANTES LTDA"));
    EXPECT_EQ(parsed.items[0].texto, s("(71) ANTES LTDA\r\nTexto solto\r\n(Cd) 3.1\r\n"));

    // No dispatch at all: no issue.
    EXPECT_TRUE(parseIssueText(issue({"No 2861 de 04/11/2025", "(71) ALGUEM", "(54) TITULO"})).items.empty());
    // Empty text gives no items.
    EXPECT_TRUE(parseIssueText(QString()).items.empty());
}

TEST(IssueTextTest, TagsAndTheFieldsTheyFill)
{
    // One input exercises every tag. Three lower- or mixed-case "(Cd)"/"(cd)" lines open three
    // items, and every line up to the next one belongs to the item.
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
    // For "(11)", the leading "BR" and the closing kind code are dropped. For "(21)", "PI
    // 0800529-0" is kept whole.
    EXPECT_EQ(a.Patente, s("10 2017 016862-0"));
    EXPECT_EQ(a.pedido, s("PI 0800529-0"));
    EXPECT_EQ(a.pat_ped, s("PI 0800529-0")); // the last number line wins
    EXPECT_EQ(a.data_depósito, QDate(2012, 11, 30));
    EXPECT_FALSE(a.data_publicação.isValid()); // no such day: empty, the text keeps it
    EXPECT_TRUE(a.texto.contains(s("(43) 31/02/2013\r\n")));
    EXPECT_EQ(a.data_Concessão, QDate(2022, 12, 6));
    // A repeated "(51)" keeps only its last line, while repeated "(54)" and "(co)" lines are
    // joined with no separator.
    EXPECT_EQ(a.classinternacional, s("C07D 209/00, A61K 31/00"));
    EXPECT_EQ(a.ClassNacional, s("123"));
    // Only "(30)" among these tags fills `Unionista`.
    EXPECT_EQ(a.Unionista, s("01/01/2000 US 123"));
    EXPECT_EQ(a.Título, s("ABCDEF"));
    EXPECT_EQ(a.Resumo, s("Resumo"));
    EXPECT_EQ(a.Depositante, s("FULANO (BR/SP)")); // without the blank after it
    EXPECT_EQ(a.Titular, a.Depositante); // no holder: the applicant
    EXPECT_TRUE(a.Procurador.isEmpty());
    EXPECT_EQ(a.Decisão, s("Decisão"));
    EXPECT_EQ(a.complemento, s("umdois"));
    // A line that is a lone "|" is left out of `texto`, but " |" with a blank before it is kept.
    EXPECT_FALSE(a.texto.contains(s("\r\n|\r\n")));
    EXPECT_TRUE(a.texto.contains(s("\r\n |\r\n(CD) 9.9\r\n"))); // upper-case CD starts nothing
    EXPECT_TRUE(a.texto.endsWith(s("@FIG\r\n")));

    const IssueItem& b = parsed.items[1];
    EXPECT_EQ(b.Despacho, s("3.1")); // "(cd)" starts an item too
    // A plain "(Np)" number keeps only its first seven characters. One written with "BR" is
    // treated like "(11)".
    EXPECT_EQ(b.Patente, s("1234567"));
    // The holder falls back to the applicant only when there is one. With neither, both stay
    // empty.
    EXPECT_TRUE(b.Titular.isEmpty() && b.Depositante.isEmpty());

    const IssueItem& c = parsed.items[2];
    EXPECT_EQ(c.Patente, s("10 2019 000002-2"));
    // The "(21)" after "(Np)" fills `pedido` and, being the last number line, `pat_ped`. `Patente`
    // keeps the "(Np)" value.
    EXPECT_EQ(c.pedido, s("XX"));
    EXPECT_EQ(c.pat_ped, s("XX"));
}

// `Depositante`, `Titular` and `Procurador` are each cut to 200 characters. A 250-character name
// loses its last 50 characters, and one of exactly 200 is kept whole.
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

// For "PR - Recursos" and "PR - Nulidades" headings, `Despacho` becomes the last bracketed code
// found in the item's "(co)"/"(De)" lines, so "[111]" in "(De)" beats an earlier "[99]". "[ver
// nota]" holds no code and is passed over. A real code such as "3.1" is never replaced, but "12."
// is not a code and gives way to "[5.5]". Without any code the first eight characters of the
// heading stay.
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
    // `texto` keeps the heading line as written, even though `Despacho` was replaced.
    EXPECT_TRUE(parsed.items[0].texto.startsWith(s("(Cd) PR - Recursos\r\n")));
}

} // namespace
