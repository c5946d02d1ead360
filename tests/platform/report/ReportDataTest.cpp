/*
 * Tests how report rows are grouped, found and printed. groupRows splits rows into groups by their
 * key columns. ReportData finds its grouping columns by name without regard to case and throws
 * ReportError for a name no column has. formatValue prints dates and numbers in Portuguese forms.
 * ReportData::fromQuery runs SQL against a database, naming and typing each column. The query
 * tests share a fixture that builds two tables before each test: one patent and two history rows
 * for it.
 */
#include "platform/report/ReportData.h"

#include "platform/db/Database.h"
#include "platform/report/ReportModel.h"

#include "ReportTestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::report;

namespace {

// Reduces the groups of groupRows to their row index lists, so that a whole grouping can be
// checked with a single EXPECT_EQ.
std::vector<std::vector<int>> groupsOf(const std::vector<Row>& rows, const std::vector<int>& keys)
{
    std::vector<std::vector<int>> out;
    for (const Group& g : groupRows(rows, keys))
        out.push_back(g.rows);
    return out;
}

} // namespace

TEST(Grouping, GroupsComeInOrderOfFirstAppearanceWithNullsTogether)
{
    const std::vector<Row> rows = {{QStringLiteral("B")}, {QStringLiteral("A")}, {QVariant()},
                                   {QStringLiteral("B")}, {QVariant()},          {QStringLiteral("A")}};
    // Trace: "B" appears at 0 and again at 3, and "A" at 1 and 5. The two nulls, at 2 and 4, form
    // one group, third because its first row, 2, comes after those of B (0) and A (1).
    EXPECT_EQ(groupsOf(rows, {0}), (std::vector<std::vector<int>>{{0, 3}, {1, 5}, {2, 4}}));
    // No rows give no groups at all, not one empty group.
    EXPECT_TRUE(groupRows({}, {0}).empty());
}

TEST(Grouping, KeysCompareExactlyAndNumbersByValue)
{
    // Text keys keep their case: the grouped queries take every key of a
    // group from one row, so a difference of case is a different key.
    const std::vector<Row> text = {{QStringLiteral("abc")}, {QStringLiteral("ABC")}, {QStringLiteral("abc")}};
    EXPECT_EQ(groupsOf(text, {0}), (std::vector<std::vector<int>>{{0, 2}, {1}}));

    const std::vector<Row> numbers = {{QVariant(qlonglong(1))}, {QVariant(1.0)}, {QVariant(1.5)}, {QStringLiteral("1")}};
    // qlonglong 1 and double 1.0 are equal by value and share {0, 1}. 1.5 is apart, and the text
    // "1" stays apart from both, so the kind of value counts as well as the value.
    EXPECT_EQ(groupsOf(numbers, {0}), (std::vector<std::vector<int>>{{0, 1}, {2}, {3}}));
}

TEST(Grouping, EveryKeyColumnCounts)
{
    const std::vector<Row> rows = {{1, QStringLiteral("x"), QStringLiteral("r1")},
                                   {1, QStringLiteral("y"), QStringLiteral("r2")},
                                   {1, QStringLiteral("x"), QStringLiteral("r3")},
                                   {2, QVariant(), QStringLiteral("r4")}};
    // With both key columns, (1,"x") holds rows 0 and 2, (1,"y") row 1 and (2,null) row 3. With
    // column 0 alone, rows 0 to 2 all have key 1.
    EXPECT_EQ(groupsOf(rows, {0, 1}), (std::vector<std::vector<int>>{{0, 2}, {1}, {3}}));
    EXPECT_EQ(groupsOf(rows, {0}), (std::vector<std::vector<int>>{{0, 1, 2}, {3}}));
}

TEST(ReportDataTest, GroupingColumnsAreFoundWithoutRegardToCase)
{
    // The arguments are the column names, the rows, an empty third argument and the grouping
    // column names. "expr1" must match the column "Expr1".
    const ReportData data({QStringLiteral("Expr1"), QStringLiteral("n")},
                          {{QStringLiteral("ATIVO"), 1}, {QStringLiteral("INATIVO"), 2}, {QStringLiteral("ATIVO"), 3}}, {},
                          {QStringLiteral("expr1")});
    EXPECT_TRUE(data.grouped());
    ASSERT_EQ(data.groups().size(), 2u);
    // Rows 0 and 2 both hold "ATIVO" and come first; "INATIVO" in row 1 makes the second group.
    EXPECT_EQ(data.groups()[0].rows, (std::vector<int>{0, 2}));
    // A grouping name that matches no column throws at construction, even when there are no rows.
    EXPECT_THROW(ReportData({QStringLiteral("Expr1")}, {}, {}, {QStringLiteral("Expr2")}), ReportError);
    // A grouped source with no rows has no group.
    EXPECT_TRUE(ReportData({QStringLiteral("Expr1")}, {}, {}, {QStringLiteral("Expr1")}).groups().empty());
}

TEST(ReportDataTest, ValuesPrintInThePortugueseForms)
{
    struct Case {
        QVariant value;
        ColumnType type;
        QString format;
        QString printed;
    };
    // A Date column reads ISO text, QDate or QDateTime and prints dd/MM/yyyy, adding the time only
    // when it is not midnight. A format string overrides this, even on a Text column. Text that is
    // not a date prints unchanged. Numbers take a comma as the decimal sign and drop a zero
    // fraction. Null and empty values print as an empty string.
    const Case cases[] = {
        {QStringLiteral("2024-03-05"), ColumnType::Date, {}, QStringLiteral("05/03/2024")},
        {QStringLiteral("2024-03-05 14:30:00"), ColumnType::Date, {}, QStringLiteral("05/03/2024 14:30:00")},
        {QStringLiteral("2024-03-05 00:00:00"), ColumnType::Date, {}, QStringLiteral("05/03/2024")},
        {QStringLiteral("2024-03-05 14:30:00"), ColumnType::Date, QStringLiteral("dd/MM/yyyy"), QStringLiteral("05/03/2024")},
        {QStringLiteral("2024-03-05"), ColumnType::Text, QStringLiteral("dd/MM/yyyy"), QStringLiteral("05/03/2024")},
        {QDate(2024, 3, 5), ColumnType::Date, {}, QStringLiteral("05/03/2024")},
        {QDateTime(QDate(2024, 3, 5), QTime(8, 5)), ColumnType::Date, {}, QStringLiteral("05/03/2024 08:05:00")},
        // A text column prints its text, whatever it looks like.
        {QStringLiteral("2024-03-05"), ColumnType::Text, {}, QStringLiteral("2024-03-05")},
        {QStringLiteral("não é data"), ColumnType::Date, {}, QStringLiteral("não é data")},
        {QVariant(qlonglong(1234)), ColumnType::Number, {}, QStringLiteral("1234")},
        {QVariant(1234.5), ColumnType::Number, {}, QStringLiteral("1234,5")},
        {QVariant(3.0), ColumnType::Number, {}, QStringLiteral("3")},
        {QVariant(), ColumnType::Date, QStringLiteral("dd/MM/yyyy"), QString()},
        {QStringLiteral(""), ColumnType::Text, {}, QString()},
    };
    for (const Case& c : cases) {
        // Names the value, so that a failing case can be told from the others.
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(formatValue(c.value, c.type, c.format), c.printed);
    }
}

class ReportDataQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = orv::db::Database::open(dir.filePath(QStringLiteral("be.mdb")), QStringLiteral("report_data_test"), true);
        // Data_Providência is declared TEXT, yet the query test below expects it to be typed as
        // Date.
        db->execute(QStringLiteral("CREATE TABLE Patentes (Nat_Número_Patente TEXT COLLATE JET, Número_RPI INTEGER, "
                                   "Providência TEXT COLLATE JET, Data_Providência TEXT, "
                                   "patente_terceiro BOOLEAN NOT NULL DEFAULT 0)"));
        db->execute(QStringLiteral("CREATE TABLE Histórico (Nat_Número_Patente TEXT COLLATE JET, Data TEXT, "
                                   "Número_RPI INTEGER, Providência TEXT COLLATE JET)"));
        db->execute(QStringLiteral("INSERT INTO Patentes VALUES ('PI 1', 1700, 'Pagar', '2024-02-01', 1)"));
        db->execute(QStringLiteral("INSERT INTO Histórico VALUES ('PI 1', '2024-01-10', 1699, 'Exame')"));
        // Both history rows are later than the query's '2024-01-01' bound, so two rows come back.
        // DESC order puts 2024-01-20 (RPI 1701) first. The dates lie on either side of the
        // '2024-01-15' given to Max.
        db->execute(QStringLiteral("INSERT INTO Histórico VALUES ('PI 1', '2024-01-20', 1701, 'Anuidade')"));
    }

    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;
};

TEST_F(ReportDataQuery, ColumnsTakeTheirTypesAndDuplicatedNamesTheirTables)
{
    const ReportData data = ReportData::fromQuery(
        *db,
        QStringLiteral("SELECT Patentes.Nat_Número_Patente, Patentes.Número_RPI, Patentes.Providência, "
                       "Patentes.Data_Providência, Patentes.patente_terceiro, Histórico.Data, Histórico.Número_RPI, "
                       "Histórico.Providência, IIf([Patentes]![patente_terceiro],'TERCEIRO','PRÓPRIA') AS Expr1, "
                       "Histórico.Data AS Quando, Max(Histórico.Data, '2024-01-15') AS Depois "
                       "FROM Patentes INNER JOIN Histórico ON Patentes.Nat_Número_Patente = Histórico.Nat_Número_Patente "
                       "WHERE Histórico.Data > ? ORDER BY Histórico.Data DESC"),
        {QStringLiteral("2024-01-01")});
    // A name selected from only one table stays bare. Número_RPI and Providência are selected from
    // both tables, so each takes its table's prefix. Aliased expressions take their alias.
    EXPECT_EQ(data.columns(),
              QStringList({QStringLiteral("Nat_Número_Patente"), QStringLiteral("Patentes.Número_RPI"),
                           QStringLiteral("Patentes.Providência"), QStringLiteral("Data_Providência"),
                           QStringLiteral("patente_terceiro"), QStringLiteral("Data"), QStringLiteral("Histórico.Número_RPI"),
                           QStringLiteral("Histórico.Providência"), QStringLiteral("Expr1"), QStringLiteral("Quando"),
                           QStringLiteral("Depois")}));
    // The boolean patente_terceiro types as Number and the IIf of two texts as Text. Max over
    // dates, the aliased Histórico.Data and the TEXT Data_Providência all type as Date.
    const std::vector<ColumnType> types = {ColumnType::Text, ColumnType::Number, ColumnType::Text, ColumnType::Date,
                                           ColumnType::Number, ColumnType::Date, ColumnType::Number, ColumnType::Text,
                                           ColumnType::Text, ColumnType::Date, ColumnType::Date};
    for (int c = 0; c < data.columns().size(); ++c) {
        SCOPED_TRACE(data.columns()[c].toStdString());
        EXPECT_EQ(data.type(c), types[static_cast<size_t>(c)]);
    }
    ASSERT_EQ(data.rowCount(), 2);
    // columnIndex finds the prefixed name without regard to case. Row 0 is the 2024-01-20 history
    // row, RPI 1701.
    EXPECT_EQ(data.row(0)[static_cast<size_t>(data.columnIndex(QStringLiteral("histórico.número_rpi")))].toInt(), 1701);
    // patente_terceiro is 1 for the only patent, so the IIf yields TERCEIRO.
    EXPECT_EQ(data.row(0)[static_cast<size_t>(data.columnIndex(QStringLiteral("expr1")))].toString(), QStringLiteral("TERCEIRO"));
}

TEST_F(ReportDataQuery, AGroupedQueryGroupsItsRows)
{
    // The fourth argument names the grouping column. Both history rows share "PI 1", so there is
    // one group of two rows.
    const ReportData data = ReportData::fromQuery(
        *db, QStringLiteral("SELECT Nat_Número_Patente, Data FROM Histórico ORDER BY Data"), {},
        {QStringLiteral("nat_número_patente")});
    ASSERT_EQ(data.groups().size(), 1u);
    EXPECT_EQ(data.groups()[0].rows.size(), 2u);
}

TEST_F(ReportDataQuery, AQueryThatFailsThrowsTheDatabaseError)
{
    // The database's DbError passes through as it is; it is not turned into a ReportError.
    EXPECT_THROW(ReportData::fromQuery(*db, QStringLiteral("SELECT * FROM NãoExiste")), orv::db::DbError);
}
