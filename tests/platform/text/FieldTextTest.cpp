/*
 * Checks the field conversions against fixed values: null, empty and zero stay apart, and numbers
 * are read from the start of a text. Yes/no values become 1/0 or a mark. Data-file texts have
 * their dates reformatted and quotes doubled, and FormatSql fills its placeholders from a list of
 * arguments.
 */
#include "platform/text/FieldText.h"

#include <QDate>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Counts both an invalid QVariant and a valid but null one as null, so a test does not depend on
// which of the two a conversion returns.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

TEST(FieldConversions, NullEmptyAndZeroStayApart)
{
    EXPECT_TRUE(isNull(EmptyToNull(QString())));
    EXPECT_TRUE(isNull(EmptyToNull(QVariant())));
    EXPECT_EQ(EmptyToNull(QStringLiteral("a")), QVariant(QStringLiteral("a")));
    EXPECT_EQ(EmptyToNull(0), QVariant(0));

    EXPECT_EQ(NullToEmpty(QVariant()).typeId(), QMetaType::QString);
    EXPECT_EQ(NullToEmpty(QVariant()).toString(), QString());
    EXPECT_EQ(NullToEmpty(0), QVariant(0)); // 0 stays 0, not ""

    // An empty text gives a null date, while the invalid QVariant below throws, so a missing value
    // and an empty text are told apart here too.
    EXPECT_TRUE(isNull(TextToDate(QString())));
    EXPECT_EQ(TextToDate(QStringLiteral("5/3/2014")), QVariant(QDate(2014, 3, 5)));
    EXPECT_THROW(TextToDate(QStringLiteral("31/04/2014")), ConversionError);
    EXPECT_THROW(TextToDate(QVariant()), ConversionError);
    EXPECT_THROW(TextToNumberOrNull(QVariant()), ConversionError);
    EXPECT_THROW(TextToNumberOrZero(QVariant()), ConversionError);
}

TEST(FieldConversions, NumbersTheTextBeginsWith)
{
    struct Case {
        const char* text;
        double expected;
    };
    // The number stops at the first character it cannot take. A comma is no decimal point (12,5
    // gives 12), a second dot ends it (1.2.3 gives 1.2), and an exponent without digits is dropped
    // (2e gives 2). Blanks between digits are skipped (1 2 3 gives 123).
    const Case cases[] = {
        {"12,5", 12},   {"12.5", 12.5}, {"  42abc", 42}, {"1 2 3", 123}, {"abc", 0},
        {"-7", -7},     {".5", 0.5},    {"1.2.3", 1.2},  {"2e3", 2000},  {"2e", 2},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TextToNumberOrZero(QString::fromUtf8(c.text)).toDouble(), c.expected) << c.text;
        EXPECT_DOUBLE_EQ(TextToNumberOrNull(QString::fromUtf8(c.text)).toDouble(), c.expected) << c.text;
    }
    // An empty text gives the integer 0, while a text with no number gives the double 0, so the
    // two cases differ by type.
    const QVariant zero = TextToNumberOrZero(QString());
    EXPECT_EQ(zero.typeId(), QMetaType::Int);
    EXPECT_EQ(zero.toInt(), 0);
    EXPECT_EQ(TextToNumberOrZero(QStringLiteral("letras")).typeId(), QMetaType::Double);
    EXPECT_TRUE(isNull(TextToNumberOrNull(QString())));
}

TEST(FieldConversions, MarksAndCounts)
{
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(-1), 1); // a true yes/no read as -1 still ticks the box with 1
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_EQ(BoolToInt(QVariant()), 0);
    EXPECT_EQ(BoolToMark(true), QStringLiteral("X"));
    EXPECT_EQ(BoolToMark(false), QStringLiteral(" "));
    // Zero and null both print as one blank, and decimals take a comma (2.5 gives 2,5).
    EXPECT_EQ(NumberToText(0), QStringLiteral(" "));
    EXPECT_EQ(NumberToText(QVariant()), QStringLiteral(" "));
    EXPECT_EQ(NumberToText(3), QStringLiteral("3"));
    EXPECT_EQ(NumberToText(2.5), QStringLiteral("2,5"));
}

TEST(DataFileFormatters, DatesAndEscapes)
{
    EXPECT_EQ(FormatDateText(QDate(2014, 3, 5)), QStringLiteral("05/03/2014"));
    EXPECT_EQ(FormatDateText(QStringLiteral("2014-03-05")), QStringLiteral("05/03/2014"));
    EXPECT_EQ(FormatDateText(QVariant()), QString());

    // A quote is doubled, a backslash kept: the word processor reads no
    // backslash escape, and a "\"" would end the value early.
    EXPECT_EQ(EscapeMergeText(QStringLiteral("a\"b")), QStringLiteral("a\"\"b"));
    EXPECT_EQ(EscapeMergeText(QStringLiteral("C:\\pasta")), QStringLiteral("C:\\pasta"));
    // The backslash stays and only the quote after it is doubled.
    EXPECT_EQ(EscapeMergeText(QStringLiteral("a\\\"b")), QStringLiteral("a\\\"\"b"));
    EXPECT_EQ(EscapeMergeText(QStringLiteral("\"Ltda\"")), QStringLiteral("\"\"Ltda\"\""));
    EXPECT_EQ(EscapeMergeText(QStringLiteral("Silva & Cia")), QStringLiteral("Silva & Cia"));
    EXPECT_EQ(EscapeMergeText(QVariant()), QString());
    EXPECT_EQ(EscapeMergeText(QDate(2014, 3, 5)), QStringLiteral("05/03/2014"));
}

TEST(FormatSqlTemplates, Placeholders)
{
    struct Case {
        const char* sqlTemplate;
        QVariantList args;
        const char* expected;
    };
    // %d writes a blank before a non-negative number and -1 for true. %% gives one %, and %q and
    // %D take an argument but write nothing. With no arguments the template comes back untouched,
    // a placeholder with no argument left stays as written, and extra arguments are ignored. %u
    // wraps a day-month-year date in CDate('…'), and %y turns a yyyyMMdd text into #MM/dd/yyyy#.
    const std::vector<Case> cases = {
        {"IsPatente = %d", {-1}, "IsPatente = -1"},
        {"IsPatente = %d", {0}, "IsPatente =  0"},
        {"IsPatente = %d", {true}, "IsPatente = -1"},
        {"v = %d", {2.5}, "v =  2.5"},
        {"a%%b", {1}, "a%b"},
        {"a%%b", {}, "a%%b"},
        {"x%qy", {1}, "xy"},
        {"x%Dy", {1}, "xy"},
        {"50%", {1}, "50%"},
        {"50%", {}, "50%"},
        {"%s and %s", {QStringLiteral("A")}, "A and %s"},
        {"", {1}, ""},
        {"WHERE Nat_Número_Patente = '%s' ORDER BY Data", {QStringLiteral("DI 6501234-5")},
         "WHERE Nat_Número_Patente = 'DI 6501234-5' ORDER BY Data"},
        {"d>=%u", {QDate(2014, 3, 5)}, "d>=CDate('05/03/2014')"},
        {"d>=%u", {QStringLiteral("05/03/2014")}, "d>=CDate('05/03/2014')"},
        {"%y", {QStringLiteral("20141231")}, "#12/31/2014#"},
        {"%y", {QStringLiteral("20140305")}, "#03/05/2014#"},
        {"%d %s", {1, QStringLiteral("x"), QStringLiteral("sobra")}, " 1 x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSql(QString::fromUtf8(c.sqlTemplate), c.args), QString::fromUtf8(c.expected))
            << c.sqlTemplate;
    // A %d given text that is no number throws ConversionError.
    EXPECT_THROW(FormatSql(QStringLiteral("%d"), {QStringLiteral("abc")}), ConversionError);
}
