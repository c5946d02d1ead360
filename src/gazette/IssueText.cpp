#include "gazette/IssueText.h"

#include "platform/text/Dates.h"
#include "platform/text/Encoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace orv::gazette {

namespace {

// The longest name the three party fields keep.
constexpr int NameLength = 200;

// Column 6 onwards: the value of a tagged line (column 5 is not read).
QString valueOf(const QString& line)
{
    return line.mid(5);
}

// A party's name: the issue leaves a blank after some, which would show in
// report titles and keep a search by the name from finding it.
QString nameOf(const QString& line)
{
    return QStringView(line).mid(5).trimmed().left(NameLength).trimmed().toString();
}

// A process number as published: after "BR" in columns 6-7, the 16
// characters from column 9 (numeric nature, "10 2017 016862-0"); otherwise
// `plainLength` characters from column 6 ("PI 0800529-0").
QString processNumber(const QString& line, int plainLength)
{
    if (QStringView(line).mid(5, 2) == u"BR")
        return line.mid(8, 16).trimmed();
    return line.mid(5, plainLength).trimmed();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString rightTrimmed(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// A dispatch code as INPI writes it: numbers joined by dots ("3.1", "28.10.32").
bool isDispatchCode(const QString& text)
{
    bool digitBefore = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c))
            digitBefore = true;
        else if (c == u'.' && digitBefore)
            digitBefore = false;
        else
            return false;
    }
    return digitBefore;
}

// The last "[code]" of a text, empty when there is none.
QString lastBracketedCode(const QString& text)
{
    static const QRegularExpression bracketed(QStringLiteral(R"(\[(\d+(?:\.\d+)*)\])"));
    QString last;
    QRegularExpressionMatchIterator it = bracketed.globalMatch(text);
    while (it.hasNext())
        last = it.next().captured(1);
    return last;
}

// An item while its lines are read.
struct ItemBuilder {
    IssueItem item;
    QString lastBracketCode; // of its (co) / (De) lines, in line order

    void setText(QString& field, const QString& value)
    {
        if (!value.isEmpty())
            field = value;
    }
    void setDate(QDate& field, const QString& line)
    {
        const QString value = line.mid(5, 10);
        if (!value.trimmed().isEmpty())
            field = text::parseDate(value); // an invalid date is stored empty
    }
    void appendText(QString& field, QStringView value)
    {
        field += value;
        if (!value.contains(u'['))
            return;
        const QString code = lastBracketedCode(value.toString());
        if (!code.isEmpty())
            lastBracketCode = code;
    }

    // Fills the fields a tagged line sets; other lines set none. The tag's
    // two inner characters pick the field: this runs on every line.
    void readLine(const QString& line)
    {
        if (line.size() < 4 || line.at(0) != u'(' || line.at(3) != u')')
            return;
        const char16_t a = line.at(1).unicode();
        const char16_t b = line.at(2).unicode();
        const auto is = [a, b](char16_t x, char16_t y) { return a == x && b == y; };
        if (is(u'1', u'1') || is(u'N', u'p')) {
            const QString number = processNumber(line, a == u'1' ? 12 : 7);
            if (!number.isEmpty())
                item.Patente = item.pat_ped = number;
        } else if (is(u'2', u'1')) {
            const QString number = processNumber(line, 12);
            if (!number.isEmpty())
                item.pedido = item.pat_ped = number;
        } else if (is(u'2', u'2')) {
            setDate(item.data_depósito, line);
        } else if (is(u'4', u'3')) {
            setDate(item.data_publicação, line);
        } else if (is(u'4', u'5')) {
            setDate(item.data_Concessão, line);
        } else if (is(u'7', u'1')) {
            setText(item.Depositante, nameOf(line));
        } else if (is(u'7', u'3')) {
            setText(item.Titular, nameOf(line));
        } else if (is(u'7', u'4')) {
            setText(item.Procurador, nameOf(line));
        } else if (is(u'5', u'1')) {
            setText(item.classinternacional, valueOf(line));
        } else if (is(u'5', u'2')) {
            setText(item.ClassNacional, valueOf(line));
        } else if (is(u'3', u'0')) {
            setText(item.Unionista, valueOf(line));
        } else if (is(u'5', u'4')) {
            item.Título += QStringView(line).mid(5);
        } else if (is(u'5', u'7')) {
            item.Resumo += QStringView(line).mid(5);
        } else if (is(u'C', u'o') || is(u'c', u'o')) {
            appendText(item.complemento, QStringView(line).mid(5));
        } else if (is(u'D', u'e') || is(u'd', u'e')) {
            appendText(item.Decisão, QStringView(line).mid(5));
        }
    }

    IssueItem finish()
    {
        if (item.Titular.isEmpty())
            item.Titular = item.Depositante;
        // A section heading in place of the code ("PR - Recursos"): the real
        // code closes the decision text.
        if (!isDispatchCode(item.Despacho) && !lastBracketCode.isEmpty())
            item.Despacho = lastBracketCode;
        return std::move(item);
    }
};

// Where the line that starts at `pos` ends (its line feed, or the end of the
// text), nothing when no line starts there: a final line feed makes no extra
// line.
template <typename View>
std::optional<qsizetype> nextLineEnd(View text, qsizetype pos)
{
    if (pos >= text.size())
        return std::nullopt;
    const qsizetype end = text.indexOf('\n', pos);
    return end < 0 ? text.size() : end;
}

// The parse proper, over the lines `nextLine` hands out one at a time.
template <typename NextLine>
IssueText parseLines(NextLine&& nextLine, std::size_t expectedItems = 0)
{
    IssueText issue;
    issue.items.reserve(std::min(expectedItems, std::size_t(MaxIssueItems)));
    QString line;
    const auto next = [&nextLine, &line] {
        if (!nextLine(line))
            return false;
        // A control character stored in `Revista` would reach the reports and the data files.
        text::dropStrayControls(line);
        return true;
    };
    if (!next())
        return issue;
    issue.headerLine = line;
    issue.header = parseHeader(issue.headerLine);
    const QString header = rightTrimmed(issue.headerLine);

    // Lines before the first "(Cd)" head the first item, unless they only
    // repeat the header.
    ItemBuilder current;
    bool itemOpen = false;
    while (next()) {
        if (line.size() == 1 && line.at(0) == u'|')
            continue;
        const QStringView tag = QStringView(line).left(4);
        if (tag == u"(Cd)" || tag == u"(cd)") {
            if (itemOpen) {
                issue.items.push_back(current.finish());
                current = ItemBuilder();
            }
            if (issue.items.size() >= std::size_t(MaxIssueItems)) {
                issue.tooManyItems = true;
                issue.items = {};
                return issue;
            }
            itemOpen = true;
            current.item.Despacho = line.mid(5, DespachoLength).trimmed();
        } else if (!itemOpen && rightTrimmed(line) == header) {
            continue;
        } else {
            current.readLine(line);
        }
        current.item.texto.append(line).append(u"\r\n");
    }
    if (itemOpen)
        issue.items.push_back(current.finish());
    for (std::size_t i = 0; i < issue.items.size(); ++i)
        issue.items[i].OrdemProc = static_cast<int>(i) + 1;
    return issue;
}

// How many lines open an item, for the room the items take.
std::size_t itemLines(QByteArrayView bytes)
{
    std::size_t count = 1;
    for (qsizetype pos = bytes.indexOf('\n'); pos >= 0; pos = bytes.indexOf('\n', pos + 1)) {
        const QByteArrayView tag = bytes.sliced(pos + 1).first(std::min<qsizetype>(4, bytes.size() - pos - 1));
        count += tag == "(Cd)" || tag == "(cd)";
    }
    return count;
}

IssueText cutShort(const QString& encoding)
{
    IssueText issue;
    issue.unreadable = UnreadableText::CutShort;
    issue.cutEncoding = encoding;
    return issue;
}

bool isAscii(QByteArrayView bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// How many bytes at the end begin a UTF-8 character without completing it:
// a lead byte followed by fewer continuation bytes than it announces, each
// one a byte that character may hold there (no overlong form, no surrogate,
// nothing beyond U+10FFFF); 0 when the bytes end otherwise.
qsizetype incompleteUtf8Tail(QByteArrayView bytes)
{
    const auto at = [&bytes](qsizetype fromEnd) { return static_cast<unsigned char>(bytes[bytes.size() - fromEnd]); };
    for (qsizetype k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const unsigned char b = at(k);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const qsizetype length = b >= 0xC2 && b <= 0xDF   ? 2
                                 : b >= 0xE0 && b <= 0xEF ? 3
                                 : b >= 0xF0 && b <= 0xF4 ? 4
                                                          : 0;
        if (length <= k)
            return 0; // no lead byte, or a whole character
        if (k >= 2) {
            const unsigned char second = at(k - 1);
            const unsigned char lowest = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
            const unsigned char highest = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
            if (second < lowest || second > highest)
                return 0;
        }
        return k;
    }
    return 0;
}

// Whether the file was cut inside a UTF-8 character: its last bytes are an
// incomplete UTF-8 character, in a file otherwise UTF-8. A lone "Ã" (0xC3)
// or "â" (0xE2) ending a Windows-1252 file looks the same, so the rest of the
// file decides:
// - the file ends there, with no line end after it;
// - its last line is valid UTF-8 up to that character;
// - its lines that hold UTF-8 characters beyond ASCII (the last one's start
//   included) outnumber those that are not UTF-8.
// A Windows-1252 file has its accents in lines that are not UTF-8, and a
// file of plain ASCII shows no UTF-8 at all: either reads as it always did,
// its last line in Windows-1252.
bool cutInsideUtf8Character(QByteArrayView bytes)
{
    const qsizetype tail = incompleteUtf8Tail(bytes);
    if (tail == 0)
        return false;
    const qsizetype lastLine = bytes.lastIndexOf('\n') + 1;
    const QByteArrayView lastStart = bytes.sliced(lastLine, bytes.size() - tail - lastLine);
    if (!lastStart.isValidUtf8())
        return false;
    qsizetype utf8 = isAscii(lastStart) ? 0 : 1;
    qsizetype other = 0;
    for (qsizetype pos = 0; pos < lastLine;) {
        const qsizetype end = bytes.indexOf('\n', pos);
        const QByteArrayView line = bytes.sliced(pos, end - pos);
        pos = end + 1;
        if (!isAscii(line))
            ++(line.isValidUtf8() ? utf8 : other);
    }
    return utf8 > other;
}

// The encoding a UTF-16 or UTF-32 byte-order mark names, if the bytes begin
// with one.
std::optional<QStringConverter::Encoding> wideEncoding(QByteArrayView bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (marked == QStringConverter::Utf16LE || marked == QStringConverter::Utf16BE
        || marked == QStringConverter::Utf32LE || marked == QStringConverter::Utf32BE)
        return marked;
    return std::nullopt;
}

// A file in UTF-16 or UTF-32, decoded whole. It was cut inside a character
// when its size is no whole number of code units, or (UTF-16) when it ends
// in the first half of a surrogate pair.
IssueText parseWideText(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    const bool utf32 = encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE;
    const qsizetype unit = utf32 ? 4 : 2;
    bool cut = bytes.size() % unit != 0;
    if (!cut && !utf32) {
        const char high = bytes[bytes.size() - (encoding == QStringConverter::Utf16LE ? 1 : 2)];
        cut = (static_cast<unsigned char>(high) & 0xFC) == 0xD8;
    }
    if (cut)
        return cutShort(utf32 ? QStringLiteral("UTF-32") : QStringLiteral("UTF-16"));
    QStringDecoder decoder(encoding); // drops the byte-order mark
    return parseIssueText(decoder.decode(bytes));
}

} // namespace

QString issueNumberFromArchiveName(const QString& archivePath)
{
    static const QRegularExpression form(QStringLiteral(R"(^[Pp](\d{4})\.[Zz][Ii][Pp]$)"));
    const QRegularExpressionMatch m = form.match(archivePath.right(9));
    return m.hasMatch() ? QStringLiteral("P") + m.captured(1) : QString();
}

QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // the final line end, or an empty text
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

std::optional<IssueHeader> parseHeader(const QString& rawLine)
{
    const QString line = rightTrimmed(rawLine);
    enum { Dotted, Plain, Rpi } form;
    qsizetype pos = 0;
    if (line.startsWith(QLatin1String("No."))) {
        form = Dotted;
        pos = 3;
    } else if (line.startsWith(QLatin1String("No"))) {
        form = Plain;
        pos = 2;
    } else if (line.left(3).toUpper() == QLatin1String("RPI")) {
        form = Rpi;
        pos = 3;
    } else {
        return std::nullopt;
    }
    while (pos < line.size() && line.at(pos) == u' ')
        ++pos;
    if (pos == line.size() || !isAsciiDigit(line.at(pos)))
        return std::nullopt;
    qsizetype end = pos;
    while (end < line.size() && !line.at(end).isSpace())
        ++end;

    // The date where the three forms put it when the number has four
    // digits: after one blank, at the end of the line, after " de ".
    IssueHeader header;
    header.number = line.mid(pos, end - pos);
    const QString date = form == Dotted ? line.mid(end + 1, 10) : form == Plain ? line.right(10) : line.mid(end + 4, 10);
    header.DataRevista = text::parseDate(date);
    static const QRegularExpression issueNumber(QStringLiteral("^[0-9]{1,5}$"));
    if (issueNumber.match(header.number).hasMatch() && header.number.toInt() > 0)
        header.NumRevista = QStringLiteral("P%1").arg(header.number.toInt(), 4, 10, QLatin1Char('0'));
    return header;
}

IssueText parseIssueText(const QString& text)
{
    const QStringView view(text);
    qsizetype pos = 0;
    return parseLines([&](QString& line) {
        const std::optional<qsizetype> end = nextLineEnd(view, pos);
        if (!end)
            return false;
        line = view.mid(pos, *end - pos).toString();
        pos = *end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        return true;
    });
}

IssueText parseIssueBytes(QByteArrayView bytes)
{
    if (const std::optional<QStringConverter::Encoding> wide = wideEncoding(bytes))
        return parseWideText(bytes, *wide);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3); // the byte-order mark
    // A text holds no NUL (a stray one is dropped with the other controls):
    // a quarter of them is UTF-16 or UTF-32 without its byte-order mark, or
    // no text at all.
    if (const qsizetype nuls = std::count(bytes.begin(), bytes.end(), '\0'); nuls > bytes.size() / 4) {
        IssueText issue;
        issue.unreadable = UnreadableText::NotText;
        issue.nulBytes = nuls;
        return issue;
    }
    if (cutInsideUtf8Character(bytes))
        return cutShort(QStringLiteral("UTF-8"));

    // Each line is decoded over the last one's buffer: an issue has tens of
    // thousands of lines.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype pos = 0;
    return parseLines(
        [&](QString& line) {
            const std::optional<qsizetype> end = nextLineEnd(bytes, pos);
            if (!end)
                return false;
            QByteArrayView raw = bytes.sliced(pos, *end - pos);
            pos = *end + 1;
            if (raw.endsWith('\r'))
                raw = raw.chopped(1);
            line.resize(decoder.requiredSpace(raw.size()));
            line.truncate(decoder.appendToBuffer(line.data(), raw) - line.constData());
            if (decoder.hasError()) { // no UTF-8: this line alone is Windows-1252
                decoder.resetState();
                text::assignFromCp1252(line, raw);
            }
            return true;
        },
        itemLines(bytes));
}

} // namespace orv::gazette
