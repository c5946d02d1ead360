/*
 * Checks that the database layer keeps the behaviour of Jet SQL on its engine. jetLike and the
 * collation functions are tested directly. The JetSemantics fixture builds a Clientes table with a
 * JET-collated name column and eight rows, and its tests run SQL through execute, scalar and
 * query. They cover equality and LIKE, ordering, null comparisons, Jet functions, date literals,
 * yes/no storage and Jet's Delete form. Expected counts are traced from the fixture's fixed rows.
 */
#include "DbTestSupport.h"

#include "platform/db/JetFunctions.h"

#include <QSqlQuery>

namespace {

using orv::db::DbError;

// One value, one Jet pattern and whether the value must match it.
struct LikeCase {
    const char* value;
    const char* pattern;
    bool matches;
};

// In Jet patterns, * is any run, ? is one character, # is one digit, [..] is a class, [!..] is its
// negation, and [*] is a literal star. Case is ignored but accents are not ("JOAO" against "joão"
// fails). Ranges still take accented letters: "á" falls in [a-c]. % and _ are plain characters. An
// empty pattern matches nothing, while * matches the empty value. "*abc*x" needs the matcher to
// try past the first "abc" for the final x.
const LikeCase likeCases[] = {
    {"JOÃO DA SILVA", "joão*", true},
    {"joão", "JOÃO", true},
    {"AÇÃO", "ação", true},
    {"ÉDSON", "é*", true},
    {"JOAO", "joão", false}, // accents count
    {"SILVA", "SIL*", true},
    {"ASILVA", "SIL*", false},
    {"SIL", "SIL*", true},
    {"abc", "a?c", true},
    {"ac", "a?c", false},
    {"a1c", "a#c", true},
    {"abc", "a#c", false},
    {"PI 0123456-7", "PI #######-#", true},
    {"b", "[a-c]", true},
    {"B", "[a-c]", true},
    {"d", "[!a-c]", true},
    {"b", "[!a-c]", false},
    {"á", "[a-c]", true},
    {"a*b", "a[*]b", true},
    {"axb", "a[*]b", false},
    {"50%", "50%", true},
    {"500", "50%", false}, // % is no wildcard in Jet
    {"a_c", "a_c", true},
    {"abc", "a_c", false},
    {"", "*", true},
    {"x", "", false},
    {"D'ÁVILA", "d'á*", true},
    {"abcabcx", "*abc*x", true},
    {"abcabcy", "*abc*x", false},
};

TEST(JetLike, TableOfPatterns)
{
    for (const LikeCase& c : likeCases) {
        // The message names value and pattern, so one failing row of the table is easy to find.
        EXPECT_EQ(orv::db::jetLike(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.matches)
            << c.value << " like " << c.pattern;
    }
}

class JetSemantics : public orv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Only Nome_Cliente uses the JET collation, so = and ORDER BY on it follow Jet rules.
        // Ativo is NOT NULL DEFAULT 0, so rows inserted without it read as false.
        db->execute(QStringLiteral("CREATE TABLE Clientes (Codigo INTEGER, Nome_Cliente TEXT COLLATE JET, "
                                   "Data TEXT, Ativo BOOLEAN NOT NULL DEFAULT 0)"));
        // Codes are given 1 to 8 in this order. Later tests rely on it, e.g. codes 1 to 3 are the
        // three JOÃO/joão/JOAO names.
        const char* const names[] = {"JOÃO DA SILVA", "joão pedro", "JOAO SEM ACENTO", "Ana", "ábaco",
                                     "Bruno", "D'ÁVILA & CIA", "SILVEIRA"};
        int code = 1;
        for (const char* name : names)
            db->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nome_Cliente) VALUES (?, ?)"),
                        {code++, QString::fromUtf8(name)});
    }

    int count(const QString& where, const QVariantList& params = {})
    {
        // `where` is appended verbatim after WHERE and the params are bound to its ? marks.
        return db->scalar(QStringLiteral("SELECT count(*) FROM Clientes WHERE ") + where, params).toInt();
    }
};

TEST_F(JetSemantics, EqualsAndLikeIgnoreCaseButNotAccents)
{
    // Worked counts: "joão*" finds JOÃO DA SILVA and joão pedro but not JOAO SEM ACENTO (2).
    // "*SIL*" finds JOÃO DA SILVA and SILVEIRA (2), while "SIL*" finds only SILVEIRA. "[a-b]*"
    // finds Ana, ábaco and Bruno (3). "[!a-j]*" leaves only SILVEIRA. The last two rows put the
    // pattern in the SQL, once in double quotes, which Jet reads as a string.
    struct {
        const char* where;
        const char* value;
        int expected;
    } const cases[] = {
        {"Nome_Cliente = ?", "joão da silva", 1},
        {"Nome_Cliente = ?", "JOÃO PEDRO", 1},
        {"Nome_Cliente = ?", "joao sem acento", 1},
        {"Nome_Cliente = ?", "joão sem acento", 0},
        {"Nome_Cliente like ?", "joão*", 2},
        {"Nome_Cliente like ?", "JOAO*", 1},
        {"Nome_Cliente like ?", "SIL*", 1},
        {"Nome_Cliente like ?", "*SIL*", 2},
        {"Nome_Cliente like ?", "?na", 1},
        {"Nome_Cliente like ?", "[a-b]*", 3},
        {"Nome_Cliente like ?", "[!a-j]*", 1},
        {"Nome_Cliente = ?", "D'ÁVILA & CIA", 1},
        {"Nome_Cliente like ?", "d'á*", 1},
        {"Nome_Cliente like 'SIL*'", "", 1},
        {"Nome_Cliente like \"joão*\"", "", 2},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        const QString where = QString::fromUtf8(c.where);
        // A value is bound only when the criterion has a ?; the literal-pattern rows bind nothing,
        // and their empty value is unused.
        EXPECT_EQ(count(where, where.contains(u'?') ? QVariantList{value} : QVariantList{}), c.expected)
            << c.where << " with " << c.value;
    }
}

TEST_F(JetSemantics, ApostropheInABoundValueFindsItsRowAndBreaksNothing)
{
    // The quote and the SQL after it must stay data: bound as a parameter, the name is stored as
    // written and the table survives.
    const QString name = QStringLiteral("O'Brien'); DROP TABLE Clientes; --");
    db->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nome_Cliente) VALUES (?, ?)"), {99, name});
    EXPECT_EQ(count(QStringLiteral("Nome_Cliente = ?"), {name}), 1);
    EXPECT_EQ(count(QStringLiteral("Nome_Cliente like ?"), {QStringLiteral("o'b*")}), 1);
    EXPECT_TRUE(db->tableExists(QStringLiteral("Clientes")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Codigo FROM Clientes WHERE Nome_Cliente = ?"), {name}).toInt(), 99);
}

// ábaco sorts before Ana, so an accent does not decide order against a later letter. jetCompare
// shows the accent only breaks a tie (joao before joão), while case never counts (JOÃO equals
// joão).
TEST_F(JetSemantics, JetCollationOrdersThePortugueseWay)
{
    QSqlQuery q = db->query(QStringLiteral("SELECT Nome_Cliente FROM Clientes ORDER BY Nome_Cliente"));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    ASSERT_EQ(order.size(), 8);
    EXPECT_EQ(order[0], QStringLiteral("ábaco"));
    EXPECT_EQ(order[1], QStringLiteral("Ana"));
    EXPECT_EQ(order[2], QStringLiteral("Bruno"));
    EXPECT_EQ(order.last(), QStringLiteral("SILVEIRA"));
    EXPECT_LT(orv::db::jetCompare(QStringLiteral("joao"), QStringLiteral("joão")), 0);
    EXPECT_EQ(orv::db::jetCompare(QStringLiteral("JOÃO"), QStringLiteral("joão")), 0);
}

// jetCompareUtf8 works on UTF-8 bytes and must agree with jetCompare. Only signs are compared,
// since the two may return different magnitudes.
TEST(JetCollation, PlainAsciiComparesAsTheCollatorDoes)
{
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    const auto same = [&sign](const QString& a, const QString& b) {
        EXPECT_EQ(sign(orv::db::jetCompareUtf8(a.toUtf8(), b.toUtf8())), sign(orv::db::jetCompare(a, b)))
            << a.toStdString() << " | " << b.toStdString();
    };
    // The pairs probe blanks and punctuation against their absence, digits against letters, case,
    // precomposed and combining accents, æ, ß and a trailing blank.
    const char* const pairs[][2] = {
        {"abc", "ABC"},          {"a", "ab"},           {"ab", "a"},          {"", "a"},
        {"", ""},                {"a b", "ab"},         {"a-b", "ab"},        {"a-b", "a b"},
        {"a1", "aa"},            {"Z", "a"},            {"z", "A"},           {"9", "a"},
        {"PI 0800529-0", "PI 0800529-1"},               {"10 2017 016862-0", "PI 0800529-0"},
        {"JOHNSON & JOHNSON CONSUMER INC. (US)", "JOHNSON & JOHNSON CONSUMER INC. (US) "},
        {"A&B", "A B"},          {"o'brien", "obrien"}, {"x\ty", "x y"},      {"x\ny", "xy"},
        {"a\x01b", "ab"},        {"3.1", "16.1"},       {"28.10.32", "28.2"}, {"_", "-"},
        {"joao", "joão"},        {"JOÃO", "joao"},      {"JOÃO", "joão"},     {"a", "á"},
        {"ab", "áa"},            {"e", "e\u0301"},      {"ae", "æ"},          {"ss", "ß"},
        {"a~", "ã"},             {"[x]", "(x)"},        {"@", "#"},           {"~", "`"},
    };
    for (const auto& pair : pairs) {
        same(QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
        // Each pair runs in both orders, so a wrong sign in one direction alone is caught.
        same(QString::fromUtf8(pair[1]), QString::fromUtf8(pair[0]));
    }
    // Every pair of printable ASCII characters, alone and inside words.
    for (char16_t a = 0x20; a < 0x7F; ++a) {
        for (char16_t b = 0x20; b < 0x7F; ++b) {
            const QString x{QChar(a)};
            const QString y{QChar(b)};
            same(x, y);
            // Wrapping in k…m and k…n adds a later difference. When the two middle characters
            // weigh alike, m before n must decide in both functions.
            same(QStringLiteral("k") + x + QStringLiteral("m"), QStringLiteral("k") + y + QStringLiteral("n"));
        }
    }
    // Random words from letters of both cases, digits, punctuation, blanks
    // and a few accented letters; and longer ones, mostly plain, sharing a
    // beginning longer than eight characters as an index's keys do.
    const struct {
        // Words take lengths 0 to longest−1, because next(longest) returns below longest.
        QString alphabet;
        quint32 longest;
    } words[] = {
        {QStringLiteral("aAbBcCzZ09 .-,&'()/çÇãÃéÉ"), 6},
        {QStringLiteral("aAbBzZ0123456789 .-/~\x7f\x1fã"), 24},
    };
    quint32 seed = 12345;
    const auto next = [&seed](quint32 n) {
        // A fixed seed makes every run test the same words. Shifting out the low 8 bits drops the
        // bits that repeat on a short cycle in this kind of generator. The result lies in [0, n)
        // and needs n above zero.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (const auto& [alphabet, longest] : words) {
        for (int i = 0; i < 20000; ++i) {
            QString a;
            QString b;
            const quint32 length = next(longest);
            for (quint32 k = 0; k < length; ++k)
                a += alphabet.at(qsizetype(next(quint32(alphabet.size()))));
            // b keeps a prefix of a, of length 0 to a's length, then gains 0 to 3 random
            // characters. E.g. a = "aB0", prefix 2, one extra gives "aB" plus one letter, so pairs
            // share beginnings and differ late or by length.
            b = a.left(qsizetype(next(length + 1)));
            for (quint32 k = next(4); k > 0; --k)
                b += alphabet.at(qsizetype(next(quint32(alphabet.size()))));
            same(a, b);
        }
    }
}

TEST_F(JetSemantics, NullIsNoValueForLike)
{
    db->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Nome_Cliente) VALUES (100, NULL)"));
    // The ninth row's NULL name matches not even '*'. "= null" and "<> null" act as IS NULL and IS
    // NOT NULL: 1 and 8.
    EXPECT_EQ(count(QStringLiteral("Nome_Cliente like '*'")), 8);
    EXPECT_EQ(count(QStringLiteral("Nome_Cliente = null")), 1);
    EXPECT_EQ(count(QStringLiteral("Nome_Cliente <> null")), 8);
}

TEST_F(JetSemantics, Functions)
{
    // Results are compared as strings. A DbError becomes a failure naming the expression, so the
    // remaining cases still run.
    struct {
        const char* expr;
        QVariant expected;
    } const cases[] = {
        {"CDate('31/12/2014')", QStringLiteral("2014-12-31")},
        {"CDate('1/2/14')", QStringLiteral("2014-02-01")},
        {"CDate('05.03.2014')", QStringLiteral("2014-03-05")},
        {"CDate('2014-12-31')", QStringLiteral("2014-12-31")},
        {"CDate('31/12/2014 08:30')", QStringLiteral("2014-12-31 08:30:00")},
        {"CDate(NULL) IS NULL", 1},
        {"IIf(1 = 1, 'SIM', 'NÃO')", QStringLiteral("SIM")},
        {"IIf(0, 'SIM', 'NÃO')", QStringLiteral("NÃO")},
        {"IIf(NULL, 'SIM', 'NÃO')", QStringLiteral("NÃO")},
        {"IIf(-1, 'SIM', 'NÃO')", QStringLiteral("SIM")},
        {"Nz(NULL, 5)", 5},
        {"Nz(7, 5)", 7},
        {"Nz(NULL)", QStringLiteral("")},
        {"Format('2014-03-05', 'dd/mm/yyyy')", QStringLiteral("05/03/2014")},
        {"Format('2014-03-05', 'Short Date')", QStringLiteral("05/03/2014")},
        {"Format('2014-03-05 14:07:09', 'dd/mm/yy hh:nn')", QStringLiteral("05/03/14 14:07")},
        {"Format('2014-03-05', 'yyyy')", QStringLiteral("2014")},
        {"Format(5, '0000')", QStringLiteral("0005")},
        {"Format(1234.5, '#,##0.00')", QStringLiteral("1.234,50")},
        {"Format(-1234.5, '0.0')", QStringLiteral("-1234,5")},
        {"Format(0.5, 'Fixed')", QStringLiteral("0,50")},
        {"Format(NULL, '0') IS NULL", 1},
        {"UCase('joão')", QStringLiteral("JOÃO")},
        {"LCase('AÇÃO')", QStringLiteral("ação")},
        {"Left('Ação', 2)", QStringLiteral("Aç")},
        {"Right('PI 123', 3)", QStringLiteral("123")},
        {"Mid('abcdef', 2, 3)", QStringLiteral("bcd")},
        {"Mid('abcdef', 4)", QStringLiteral("def")},
        {"Len('ação')", 4},
        {"Year('2014-12-31')", 2014},
        {"Month('2014-12-31')", 12},
        {"Day(CDate('5/3/2014'))", 5},
        {"#12/31/2014# = CDate('31/12/2014')", 1},
    };
    for (const auto& c : cases) {
        try {
            const QVariant got = db->scalar(QStringLiteral("SELECT ") + QString::fromUtf8(c.expr));
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.expr;
        } catch (const DbError& e) {
            ADD_FAILURE() << c.expr << ": " << e.detail().toStdString();
        }
    }
}

TEST_F(JetSemantics, CDateOfAnImpossibleDateIsAnError)
{
    // 31 April, 29 February of a non-leap year, text and an empty string must raise DbError rather
    // than give NULL.
    for (const char* text : {"31/04/2014", "29/02/2013", "abc", ""}) {
        EXPECT_THROW(db->scalar(QStringLiteral("SELECT CDate(?)"), {QString::fromUtf8(text)}), DbError) << text;
    }
}

TEST_F(JetSemantics, DatesCompareThroughLiteralsAndCDate)
{
    const char* const dates[] = {"2014-12-30", "2014-12-31", "2015-01-01"};
    // These rows add code 0 with only Data set. The eight fixture rows have a NULL Data and match
    // none of the criteria. Both ends of the CDate range count, so 31 Dec and 1 Jan give 2. A
    // bound QDate equals the stored ISO text.
    for (const char* d : dates)
        db->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Data) VALUES (0, ?)"), {QString::fromUtf8(d)});
    EXPECT_EQ(count(QStringLiteral("Data = #12/31/2014#")), 1);
    EXPECT_EQ(count(QStringLiteral("Data >= #12/31/2014#")), 2);
    EXPECT_EQ(count(QStringLiteral("(Data>=CDate('31/12/2014')) AND (Data<=CDate('01/01/2015'))")), 2);
    EXPECT_EQ(count(QStringLiteral("Data = ?"), {QDate(2014, 12, 31)}), 1);
}

TEST_F(JetSemantics, YesNoTrueIsStoredAsOneFromMinusOneTrueAndBool)
{
    // every form of "true" the callers write
    db->execute(QStringLiteral("UPDATE Clientes SET Ativo = -1 WHERE Codigo = 1"));
    db->execute(QStringLiteral("UPDATE Clientes SET Ativo = True WHERE Codigo = 2"));
    db->execute(QStringLiteral("UPDATE Clientes SET Ativo = ? WHERE Codigo = 3"), {true});
    db->execute(QStringLiteral("UPDATE Clientes SET Ativo = ? WHERE Codigo = 4"), {-1});
    db->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Ativo) VALUES (9, -1)"));
    db->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Ativo) VALUES (10, ?)"), {-1});
    db->execute(QStringLiteral("INSERT INTO Clientes (Codigo, Ativo) VALUES (11, ?)"), {false});

    // Codes 1–4, 9 and 10 are true (6), each stored as 1, and every comparison form finds them.
    // The other five (5–8 and 11) are false. The ! form Clientes!Ativo works too.
    EXPECT_EQ(count(QStringLiteral("Ativo = 1")), 6);
    EXPECT_EQ(count(QStringLiteral("Ativo NOT IN (0, 1)")), 0);
    EXPECT_EQ(count(QStringLiteral("Ativo = -1")), 6);
    EXPECT_EQ(count(QStringLiteral("Ativo = True")), 6);
    EXPECT_EQ(count(QStringLiteral("Ativo = ?"), {-1}), 6);
    EXPECT_EQ(count(QStringLiteral("Ativo = ?"), {true}), 6);
    EXPECT_EQ(count(QStringLiteral("Clientes!Ativo <> -1")), 5);
    EXPECT_EQ(count(QStringLiteral("Ativo = False")), 5);
    EXPECT_EQ(count(QStringLiteral("IIf(Ativo, 1, 0) = 1")), 6);
}

TEST_F(JetSemantics, DeleteAllStarFromEmptiesTheTable)
{
    // Jet's "Delete ALL *" form runs, and execute returns the count of rows deleted.
    EXPECT_EQ(db->execute(QStringLiteral("Delete ALL * from Clientes")), 8);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Clientes")).toInt(), 0);
}

TEST_F(JetSemantics, NullComparisonsAndNullAssignment)
{
    db->execute(QStringLiteral("UPDATE Clientes SET Data = '2014-01-01' WHERE Codigo <= 3"));
    // Codes 1–3 get a date and five rows stay NULL. "SET Data = null" is an assignment, not an IS
    // test, so afterwards six rows are NULL.
    EXPECT_EQ(count(QStringLiteral("Data = null")), 5);
    EXPECT_EQ(count(QStringLiteral("Data <> null")), 3);
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Clientes SET Data = null WHERE Codigo = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("Data = Null")), 6);
}

} // namespace
