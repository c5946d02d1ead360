/*
 * Gives SQLite connections the Jet engine's text rules: a JET collation in Brazilian Portuguese
 * order ignoring case, a like with Jet wildcards, and Jet-named functions, installed together by
 * registerJetSemantics. The collation compares stored UTF-8. It settles plain ASCII through a rank
 * table built from the collator and passes anything else to the collator. Like compiles its
 * pattern into case-folded items, kept per statement as auxiliary data, and matches folded code
 * points by a backtracking scan. Dates travel as ISO text, converted from typed dates and Jet
 * serials; the public jet* functions reuse this code outside SQL.
 */
#include "platform/db/JetFunctions.h"

#include "platform/text/Dates.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringView>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orv::db {

namespace {

// ---- collation --------------------------------------------------------------

QCollator makeCollator()
{
    // Case is ignored but accents and punctuation still count, and with numeric mode off digits
    // compare one by one, so "10" sorts before "9".
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

QCollator& sharedCollator()
{
    // One collator for the process, built on first use; jetCompare and the ranges inside like sets
    // share it.
    static QCollator collator = makeCollator();
    return collator;
}

// The collation as SQLite calls it: on the UTF-8 it stores, so that no text
// is converted for a comparison. Plain ASCII (the bulk of process numbers,
// names and codes) is compared through a table of the collator's own order
// of the printable ASCII characters, one by one; anything else goes to the
// collator. The table gives the same order and the same equality: at the
// collator's strength (case ignored, accents and punctuation counted) an
// ASCII character is one weight, compared left to right.
class JetCollation {
public:
    JetCollation() : m_collator(makeCollator())
    {
        // The 95 printable ASCII characters are sorted by the collator one against another;
        // stable_sort keeps ties in code order, though only their rank is kept.
        std::vector<char16_t> printable;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            printable.push_back(c);
        const auto compare = [this](char16_t a, char16_t b) {
            return m_collator.compare(QStringView(&a, 1), QStringView(&b, 1));
        };
        std::stable_sort(printable.begin(), printable.end(),
                         [&compare](char16_t a, char16_t b) { return compare(a, b) < 0; });
        // Ranks start at 1 and rise only where the collator sees a difference, so 'a' and 'A'
        // share a rank; 0 stays free to mean "ask the collator", and at most 95 ranks fit in a
        // byte.
        std::uint8_t rank = 0;
        for (std::size_t i = 0; i < printable.size(); ++i) {
            if (i == 0 || compare(printable[i - 1], printable[i]) != 0)
                ++rank;
            m_rank[printable[i]] = rank;
        }
    }

    int compare(const unsigned char* a, int aSize, const unsigned char* b, int bSize) const
    {
        // Only the shared length is compared position by position; the tail of the longer key is
        // checked after the loops.
        const int common = std::min(aSize, bSize);
        // A plain character the same in both decides nothing, and keys of
        // one index share their beginnings ("PI 0800529-0", "PI
        // 0800529-1"): the first byte that differs or is not plain is found
        // eight bytes at a time.
        int i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        for (; i + 8 <= common; i += 8) {
            std::uint64_t wa;
            std::uint64_t wb;
            std::memcpy(&wa, a + i, 8);
            std::memcpy(&wb, b + i, 8);
            // A set bit marks a byte that differs or is not plain. In little-endian order the
            // lowest set bit lies in the earliest such byte, so trailing zeros divided by eight
            // give its offset: a difference in the fourth byte sets a bit among 24 to 31, giving
            // 3. The byte loop below then decides from there.
            if (const std::uint64_t stop = (wa ^ wb) | notPlain(wa)) {
                i += __builtin_ctzll(stop) / 8;
                break;
            }
        }
#endif
        for (; i < common; ++i) {
            const std::uint8_t ra = rankOf(a[i]);
            const std::uint8_t rb = rankOf(b[i]);
            // A byte outside printable ASCII in either key, whether a control or part of a
            // multi-byte character, sends the whole comparison to the collator.
            if (ra == 0 || rb == 0)
                return full(a, aSize, b, bSize);
            if (ra != rb) {
                // A combining mark after it could still join the character.
                if ((i + 1 < aSize && a[i + 1] >= 0x80) || (i + 1 < bSize && b[i + 1] >= 0x80))
                    return full(a, aSize, b, bSize);
                // Both characters are plain and nothing combines with them, so their ranks decide:
                // "PI 0800529-0" against "PI 0800529-1" stops at the last digit.
                return ra < rb ? -1 : 1;
            }
        }
        // Equal so far: the longer wins, if what it has left is plain too.
        const unsigned char* rest = aSize > bSize ? a : b;
        // Example: "abc" against "ab" gives 1 only if "c" is plain; a non-plain tail goes to the
        // collator, since it might join the shared part.
        for (int k = common; k < std::max(aSize, bSize); ++k) {
            if (rankOf(rest[k]) == 0)
                return full(a, aSize, b, bSize);
        }
        // Equal lengths here mean equal ranks throughout, so "abc" and "ABC" give 0, as the
        // collator would.
        return aSize == bSize ? 0 : aSize < bSize ? -1 : 1;
    }

private:
    std::uint8_t rankOf(unsigned char c) const { return c < 0x80 ? m_rank[c] : 0; }

    // The high bit of each of eight bytes (the first in the lowest) that is
    // not printable ASCII, 0x20 to 0x7E, every one of them ranked: a byte
    // with its high bit set, or one that adding 0x60 leaves below 0x80, or
    // that adding 1 takes to it. A byte's sum carries only into the bytes
    // after it, and only from a byte with its high bit set: the first such
    // byte is always marked.
    static std::uint64_t notPlain(std::uint64_t w)
    {
        constexpr std::uint64_t high = 0x8080808080808080u;
        // For 'A' (0x41): 0x41+0x60 is 0xA1, whose inverse has the high bit clear, and 0x42 has it
        // clear, so 'A' is not marked. For 0x1F the sum 0x7F, inverted, sets the bit; 0x7F plus 1
        // is 0x80, which sets it.
        return (w | ~(w + 0x6060606060606060u) | (w + 0x0101010101010101u)) & high;
    }

    int full(const unsigned char* a, int aSize, const unsigned char* b, int bSize) const
    {
        // The slow path decodes both byte ranges as UTF-8 and lets the Portuguese collator order
        // them, so any non-ASCII text gets the full rules.
        return m_collator.compare(QString::fromUtf8(reinterpret_cast<const char*>(a), aSize),
                                  QString::fromUtf8(reinterpret_cast<const char*>(b), bSize));
    }

    QCollator m_collator;
    std::array<std::uint8_t, 128> m_rank{}; // 0: not printable ASCII, the collator decides
};

const JetCollation& sharedJetCollation()
{
    // Built once, on first use, for jetCompareUtf8; each connection gets a separate instance from
    // registerJetSemantics.
    static const JetCollation collation;
    return collation;
}

int collateJet(void* arg, int len1, const void* s1, int len2, const void* s2)
{
    // SQLite passes the UTF-8 it stores and, as arg, the object given when the collation was
    // registered.
    return static_cast<const JetCollation*>(arg)->compare(static_cast<const unsigned char*>(s1), len1,
                                                          static_cast<const unsigned char*>(s2), len2);
}

void destroyCollation(void* arg)
{
    // SQLite calls this when the collation is replaced or the connection closes, freeing the
    // JetCollation created in registerJetSemantics.
    delete static_cast<JetCollation*>(arg);
}

// ---- like -------------------------------------------------------------------

struct PatternItem {
    // Star matches any run, One any single character, Digit 0 to 9, Literal the folded ch, Class a
    // bracket set held in ranges, inverted when negated.
    enum Kind { Star, One, Digit, Literal, Class } kind;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
};

using Pattern = std::vector<PatternItem>;

char32_t fold(char32_t c)
{
    // ASCII folds by hand, where only A to Z move; other code points use Unicode case folding, so
    // pattern and value meet in one case.
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

std::vector<char32_t> foldedCodePoints(const QString& s)
{
    std::vector<char32_t> out;
    out.reserve(static_cast<size_t>(s.size()));
    for (const char32_t c : s.toUcs4())
        out.push_back(fold(c));
    return out;
}

Pattern compilePattern(const QString& text)
{
    // Pattern and value are both folded before matching, so comparisons need no case handling.
    const std::vector<char32_t> p = foldedCodePoints(text);
    Pattern out;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        PatternItem item{PatternItem::Literal, c, false, {}};
        if (c == U'*') {
            item.kind = PatternItem::Star;
        } else if (c == U'?') {
            item.kind = PatternItem::One;
        } else if (c == U'#') {
            item.kind = PatternItem::Digit;
        } else if (c == U'[') {
            size_t close = i + 1;
            // "]" right after "[" or "[!" belongs to the set
            if (close < p.size() && p[close] == U'!')
                ++close;
            if (close < p.size() && p[close] == U']')
                ++close;
            while (close < p.size() && p[close] != U']')
                ++close;
            // An unclosed "[" stays a Literal item and matches only a "[" in the value.
            if (close < p.size()) {
                size_t j = i + 1;
                item.kind = PatternItem::Class;
                if (j < close && p[j] == U'!' && close > j + 1) {
                    item.negated = true;
                    ++j;
                }
                // Each member is a single character or "x-y": "[a-cx]" gives ranges (a,c) and
                // (x,x), while a "-" first or last has no partner and stays a single member.
                for (; j < close; ++j) {
                    if (j + 2 < close && p[j + 1] == U'-')
                        item.ranges.emplace_back(p[j], p[j + 2]), j += 2;
                    else
                        item.ranges.emplace_back(p[j], p[j]);
                }
                // The loop's ++i then resumes after the closing "]".
                i = close;
            }
        }
        out.push_back(std::move(item));
    }
    return out;
}

bool itemMatches(const PatternItem& item, char32_t c)
{
    switch (item.kind) {
    case PatternItem::One:
        return true;
    case PatternItem::Digit:
        return c >= U'0' && c <= U'9';
    case PatternItem::Literal:
        return item.ch == c;
    case PatternItem::Class: {
        bool in = false;
        for (const auto& [lo, hi] : item.ranges) {
            // Single members compare folded code points exactly, so "[a]" does not take "á".
            if (lo == hi) {
                in = c == lo;
            } else {
                // a range follows the sort order, so [a-c] takes "á" too
                const QString ch = QString::fromUcs4(&c, 1);
                in = sharedCollator().compare(QString::fromUcs4(&lo, 1), ch) <= 0
                    && sharedCollator().compare(ch, QString::fromUcs4(&hi, 1)) <= 0;
            }
            if (in)
                break;
        }
        // Flipping with negated makes "[!0-9]" take every character outside the set.
        return in != item.negated;
    }
    case PatternItem::Star:
        // A Star is consumed by matchCompiled before itemMatches is reached, and answers false
        // here.
        break;
    }
    return false;
}

bool matchCompiled(const Pattern& pattern, const std::vector<char32_t>& s)
{
    constexpr size_t none = static_cast<size_t>(-1);
    // starP and starS remember the latest "*" and the value position it covers from; only that
    // latest star is retried.
    size_t si = 0, pi = 0, starP = none, starS = 0;
    while (si < s.size()) {
        if (pi < pattern.size() && pattern[pi].kind == PatternItem::Star) {
            starP = pi++;
            starS = si;
        } else if (pi < pattern.size() && itemMatches(pattern[pi], s[si])) {
            ++si;
            ++pi;
        } else if (starP != none) {
            // After a mismatch the star takes one more character and the items after it are tried
            // again: "a*c" on "abdc" fails at "d", then the star covers "bd" and "c" matches.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc*" matches "abc"; any other item left over means
    // no match.
    while (pi < pattern.size() && pattern[pi].kind == PatternItem::Star)
        ++pi;
    return pi == pattern.size();
}

QString valueText(sqlite3_value* v)
{
    // sqlite3_value_text is read before sqlite3_value_bytes so the length counts the UTF-8 form
    // just produced.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed on return.
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void destroyPattern(void* p)
{
    delete static_cast<Pattern*>(p);
}

// like(pattern, value [, escape]): the operator's own argument order.
void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL pattern or value gives NULL rather than false, as SQL comparisons do.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The compiled pattern is kept while the statement runs with the same one.
    auto* pattern = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = new Pattern(compilePattern(valueText(argv[0])));
        sqlite3_set_auxdata(ctx, 0, pattern, destroyPattern);
        // SQLite may discard auxiliary data at any time, even within sqlite3_set_auxdata, so the
        // pointer is read back. When it is gone, the pattern is compiled into a local copy for
        // this row only.
        pattern = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            const Pattern local = compilePattern(valueText(argv[0]));
            sqlite3_result_int(ctx, matchCompiled(local, foldedCodePoints(valueText(argv[1]))));
            return;
        }
    }
    // The value is folded into a buffer kept between calls: like runs once
    // per row of a search.
    static thread_local std::vector<char32_t> folded;
    folded.clear();
    // Stored text is UTF-8 already; decoding it here spares a conversion.
    const auto* text = sqlite3_value_text(argv[1]);
    const int bytes = sqlite3_value_bytes(argv[1]);
    // A lead byte gives its payload bits and the count of continuation bytes, whose low six bits
    // are shifted in: "é" (C3 A9) gives 0xE9. A sequence cut off by the end of the text keeps the
    // bits read so far.
    for (int i = 0; i < bytes;) {
        const unsigned char b = text[i];
        char32_t c;
        int extra;
        if (b < 0x80) {
            c = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else {
            c = b & 0x07;
            extra = 3;
        }
        ++i;
        for (; extra > 0 && i < bytes; --extra, ++i)
            c = (c << 6) | (text[i] & 0x3F);
        folded.push_back(fold(c));
    }
    sqlite3_result_int(ctx, matchCompiled(*pattern, folded));
}

// ---- values -----------------------------------------------------------------

bool truthy(sqlite3_value* v)
{
    // NULL is false and any nonzero number is true, so Jet's -1 counts. Text is true when it reads
    // "true" in any case or parses as a nonzero number such as " -1 ".
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0.0;
    default: {
        const QString s = valueText(v).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    }
}

// Integers become qlonglong and reals double, which jetFormat treats as numbers; every other
// storage class is passed as text.
QVariant toVariant(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    default:
        return QVariant(valueText(v));
    }
}

void iifFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // SQLite has already evaluated both branches; only the choice is made here, and the chosen
    // value keeps its type.
    sqlite3_result_value(ctx, truthy(argv[0]) ? argv[1] : argv[2]);
}

void nzFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // With one argument a NULL becomes the empty string; with two, the second argument replaces it
    // whatever its type.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void yesNoFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // NULL stays NULL; anything else becomes 1 or 0 by truthy, so a stored -1 or "True" reads as
    // 1.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, truthy(argv[0]) ? 1 : 0);
}

// Date serial of the Jet engine: days since 30/12/1899.
const QDate& serialEpoch()
{
    // Serial 0 is this day and serial 2 two days later.
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// A date text as the office types it (or already ISO), optionally with a
// time, to the stored ISO form. Empty when it is no date.
QString dateTextToIso(const QString& input)
{
    const QString text = input.trimmed();
    // The first token is the date, optionally followed after spaces by a time as h:mm or h:mm:ss;
    // any other trailing text fails the match, and the value counts as no date.
    static const QRegularExpression split(QStringLiteral(R"(^(\S+)(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const auto m = split.match(text);
    if (!m.hasMatch())
        return {};
    // ISO text is tried first, then the typed form through parseDate.
    QDate date = orv::text::fromIsoDate(m.captured(1));
    if (!date.isValid())
        date = orv::text::parseDate(m.captured(1));
    if (!date.isValid())
        return {};
    QString out = orv::text::toIsoDate(date);
    if (!m.captured(2).isEmpty()) {
        // Missing seconds capture as empty and toInt gives 0. An hour of 24 or a minute of 60
        // makes an invalid time, and the result is empty rather than a date without its time.
        const QTime time(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        if (!time.isValid())
            return {};
        out += u' ' + time.toString(QStringLiteral("hh:mm:ss"));
    }
    return out;
}

void cdateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const double serial = sqlite3_value_double(argv[0]);
        // The floored integer part counts days from the epoch and the fraction is the time of day:
        // 1.5 is one day after the epoch at 12:00:00, and -0.25 floors to -1, giving 18:00:00 the
        // day before.
        const QDate date = serialEpoch().addDays(static_cast<qint64>(std::floor(serial)));
        const double fraction = serial - std::floor(serial);
        QString out = orv::text::toIsoDate(date);
        // A whole serial yields the date alone, with no 00:00:00.
        if (fraction > 0.0)
            out += u' ' + QTime(0, 0).addSecs(static_cast<int>(std::lround(fraction * 86400.0))).toString(QStringLiteral("hh:mm:ss"));
        resultText(ctx, out);
        return;
    }
    const QString iso = dateTextToIso(valueText(argv[0]));
    if (iso.isEmpty()) {
        // Text that is not a date raises an SQL error, which fails the statement, rather than
        // giving NULL.
        sqlite3_result_error(ctx, "CDate: data inválida", -1);
        return;
    }
    resultText(ctx, iso);
}

void formatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A missing or NULL format reaches jetFormat as empty, its general form.
    const QString format = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? valueText(argv[1]) : QString();
    resultText(ctx, jetFormat(toVariant(argv[0]), format));
}

// Left / Right / Mid / Len / UCase / LCase work on characters, not bytes,
// and UCase / LCase know accented letters.
void leftFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative count becomes 0 and gives the empty string; a count past the end gives the whole
    // text.
    resultText(ctx, valueText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

void rightFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, valueText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void midFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Start is 1-based: Mid("abcdef", 2, 3) is "bcd". A start below 1 is taken as 1, and without a
    // length, -1 tells QString::mid to return the rest.
    const int start = qMax(1, sqlite3_value_int(argv[1]));
    const int length = argc > 2 ? qMax(0, sqlite3_value_int(argv[2])) : -1;
    resultText(ctx, valueText(argv[0]).mid(start - 1, length));
}

void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Counts UTF-16 units of the decoded text, so an accented letter counts once, not as its two
    // UTF-8 bytes.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, static_cast<int>(valueText(argv[0]).size()));
}

void ucaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, valueText(argv[0]).toUpper());
}

void lcaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, valueText(argv[0]).toLower());
}

// Year / Month / Day of a stored date (ISO text).
template <int Part>
void datePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Passing through dateTextToIso lets these take a typed date as well as ISO; the first ten
    // characters of the result are its yyyy-mm-dd part.
    const QString iso = dateTextToIso(valueText(argv[0]));
    const QDate date = orv::text::fromIsoDate(iso.left(10));
    if (!date.isValid()) {
        sqlite3_result_error(ctx, "data inválida", -1);
        return;
    }
    // Part picks the field at compile time: 0 is the year, 1 the month, 2 the day.
    sqlite3_result_int(ctx, Part == 0 ? date.year() : Part == 1 ? date.month() : date.day());
}

// ---- Format -----------------------------------------------------------------

QString formatDateWithPattern(const QDateTime& dt, const QString& pattern)
{
    // Indexed by month minus one for "mmm".
    static const QStringList monthsShort = {"jan", "fev", "mar", "abr", "mai", "jun",
                                            "jul", "ago", "set", "out", "nov", "dez"};
    const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    QString out;
    int i = 0;
    const int n = pattern.size();
    bool afterHour = false; // "mm" right after an hour is minutes, as in Jet
    while (i < n) {
        const QChar c = pattern[i].toLower();
        // Each letter is read as a run of itself, ignoring case: "dd" is one token of length 2,
        // "dddd" another.
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == c)
            ++run;
        const QDate d = dt.date();
        const QTime t = dt.time();
        auto pad = [](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
        if (c == u'd') {
            // d and dd give the day padded to one or two digits; ddd gives the short weekday name
            // and longer runs the long name, in Brazilian Portuguese.
            if (run == 1 || run == 2)
                out += pad(d.day(), run);
            else if (run == 3)
                out += ptBr.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += ptBr.dayName(d.dayOfWeek(), QLocale::LongFormat);
        } else if (c == u'm') {
            // A run of one or two m right after an hour token is minutes: in "hh:mm" the ":" keeps
            // afterHour set, while in "dd/mm" mm is the month. mmm gives the abbreviation and
            // longer runs the full month name.
            if (afterHour && run <= 2)
                out += pad(t.minute(), run);
            else if (run <= 2)
                out += pad(d.month(), run);
            else if (run == 3)
                out += monthsShort[d.month() - 1];
            else
                out += ptBr.monthName(d.month(), QLocale::LongFormat);
        } else if (c == u'y') {
            // y and yy give the year modulo 100 in two digits; three or more give all four digits.
            out += run <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
        } else if (c == u'h') {
            out += pad(t.hour(), qMin(run, 2));
            afterHour = true;
            // The hour branch skips the reset below, so that a following m run can be minutes.
            i += run;
            continue;
        } else if (c == u'n') {
            out += pad(t.minute(), qMin(run, 2));
        } else if (c == u's') {
            out += pad(t.second(), qMin(run, 2));
        } else if (c == u'\\' && i + 1 < n) {
            // A backslash copies the next character as it stands, so "\d" prints a d.
            out += pattern[i + 1];
            i += 2;
            continue;
        } else {
            out += QString(pattern.mid(i, run));
            i += run;
            // Literal runs are copied through; ":" and spaces keep an hour pending for a following
            // mm, and any other literal ends it.
            if (c != u':' && !c.isSpace())
                afterHour = false;
            continue;
        }
        afterHour = false;
        i += run;
    }
    return out;
}

QString formatNumberWithPattern(double value, const QString& pattern)
{
    // Digits after "." in the pattern, whether "0" or "#", set the decimals. The "0"s before it
    // set the minimum integer digits, and a "," before it asks for grouping.
    const int point = pattern.indexOf(u'.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString decPart = point < 0 ? QString() : pattern.mid(point + 1);
    int decimals = 0;
    for (QChar c : decPart)
        if (c == u'0' || c == u'#')
            ++decimals;
    const int minIntDigits = static_cast<int>(intPart.count(u'0'));
    const bool thousands = intPart.contains(u',');
    // The formatted text is read as "." for grouping and "," for decimals, which is how the
    // following steps search it; without a "," in the pattern the grouping dots are removed.
    QString text = orv::text::formatNumber(std::fabs(value), decimals);
    if (!thousands)
        text.remove(u'.');
    // leading zeros up to the count of "0" before the decimal point
    const int comma = text.indexOf(u',');
    int digits = 0;
    for (QChar c : (comma < 0 ? text : text.left(comma)))
        if (c.isDigit())
            ++digits;
    // Pattern "000" on 7 pads to "007". Pattern "#.##" requires no integer digit, so a text "0,50"
    // loses its leading zero and becomes ",50".
    if (digits < minIntDigits)
        text.prepend(QString(minIntDigits - digits, u'0'));
    else if (minIntDigits == 0 && text.startsWith(QLatin1String("0,")))
        text.remove(0, 1);
    // A value that rounds to all zeros, such as -0.001 with two decimals, prints without a minus
    // sign.
    const bool zero = text.count(u'0') + text.count(u',') + text.count(u'.') == text.size();
    if (value < 0 && !zero)
        text.prepend(u'-');
    return text;
}

} // namespace

// Compiles the pattern on every call; likeFunction instead keeps it for the statement.
bool jetLike(const QString& value, const QString& pattern)
{
    return matchCompiled(compilePattern(pattern), foldedCodePoints(value));
}

int jetCompare(const QString& a, const QString& b)
{
    return sharedCollator().compare(a, b);
}

// Byte views of UTF-8, ordered exactly as the JET collation orders stored text.
int jetCompareUtf8(QByteArrayView a, QByteArrayView b)
{
    return sharedJetCollation().compare(reinterpret_cast<const unsigned char*>(a.data()), int(a.size()),
                                        reinterpret_cast<const unsigned char*>(b.data()), int(b.size()));
}

QString jetFormat(const QVariant& value, const QString& format)
{
    // NULL formats as the empty string.
    if (!value.isValid() || value.isNull())
        return {};
    const QString f = format.trimmed();
    const bool numeric = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int
        || value.typeId() == QMetaType::Double;
    // A value not stored as a number is first tried as a date. Text that is no date goes on to the
    // number path, and text that is neither comes back unchanged.
    if (!numeric) {
        const QString iso = dateTextToIso(value.toString());
        if (!iso.isEmpty()) {
            // A date without a time gets midnight, so that one parse pattern serves both.
            const QDateTime dt = QDateTime::fromString(iso.size() > 10 ? iso : iso + QStringLiteral(" 00:00:00"),
                                                       QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            const bool hasTime = iso.size() > 10;
            // The default and "General Date" show the time only when the value has one.
            if (f.isEmpty() || f.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
                return formatDateWithPattern(dt, hasTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss")
                                                                  : QStringLiteral("dd/mm/yyyy"));
            if (f.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
                return formatDateWithPattern(dt, QStringLiteral("dd/mm/yyyy"));
            if (f.compare(QLatin1String("Short Time"), Qt::CaseInsensitive) == 0)
                return formatDateWithPattern(dt, QStringLiteral("hh:nn"));
            if (f.compare(QLatin1String("Long Time"), Qt::CaseInsensitive) == 0)
                return formatDateWithPattern(dt, QStringLiteral("hh:nn:ss"));
            static const QRegularExpression dateLetters(QStringLiteral("[dmyhns]"),
                                                        QRegularExpression::CaseInsensitiveOption);
            // A custom format counts as a date pattern if it contains any of d, m, y, h, n or s;
            // otherwise the date comes back as its text.
            if (f.contains(dateLetters))
                return formatDateWithPattern(dt, f);
            return value.toString();
        }
    }
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (!ok)
        return value.toString();
    if (f.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return formatNumberWithPattern(number, QStringLiteral("0.00"));
    if (f.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return formatNumberWithPattern(number, QStringLiteral("#,##0.00"));
    // A pattern of only "#", "0", "," and an optional "." part, such as "#,##0.00", is a number
    // format.
    static const QRegularExpression numberPattern(QStringLiteral(R"(^[#0,]*(\.[#0]*)?$)"));
    if (!f.isEmpty() && numberPattern.match(f).hasMatch())
        return formatNumberWithPattern(number, f);
    if (f.isEmpty()) {
        if (value.typeId() == QMetaType::Double)
            return QLocale::c().toString(number, 'g', 15).replace(u'.', u',');
        return value.toString();
    }
    return value.toString();
}

bool registerJetSemantics(sqlite3* handle)
{
    if (!handle)
        return false;
    // Each connection gets its own JetCollation, owned by SQLite and freed through
    // destroyCollation.
    bool ok = sqlite3_create_collation_v2(handle, "JET", SQLITE_UTF8, new JetCollation, collateJet, destroyCollation)
        == SQLITE_OK;
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // Registering like with two and three arguments replaces SQLite's LIKE operator on this
    // connection, since LIKE calls like(pattern, value[, escape]).
    static const Fn functions[] = {
        {"like", 2, likeFunction},      {"like", 3, likeFunction},
        {"IIf", 3, iifFunction},        {"Nz", 1, nzFunction},
        {"Nz", 2, nzFunction},          {"CDate", 1, cdateFunction},
        {"Format", 1, formatFunction},  {"Format", 2, formatFunction},
        {"jet_left", 2, leftFunction},  {"jet_right", 2, rightFunction},
        {"Mid", 2, midFunction},        {"Mid", 3, midFunction},
        {"Len", 1, lenFunction},        {"UCase", 1, ucaseFunction},
        {"LCase", 1, lcaseFunction},    {"Year", 1, datePartFunction<0>},
        {"Month", 1, datePartFunction<1>}, {"Day", 1, datePartFunction<2>},
        {"jet_yesno", 1, yesNoFunction},
    };
    for (const Fn& f : functions) {
        // SQLITE_DETERMINISTIC lets SQLite use these in index expressions and fold constant calls.
        // With "&& ok" after the call, the remaining functions are still registered after a
        // failure, and the result is false if any failed.
        ok = sqlite3_create_function_v2(handle, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        f.fn, nullptr, nullptr, nullptr)
                == SQLITE_OK
            && ok;
    }
    return ok;
}

} // namespace orv::db
