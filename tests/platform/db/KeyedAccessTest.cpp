/*
 * Tests keyed access to a table or view through a KeyedList of source, order columns, criterion,
 * its parameters and fields to read. readRows reads the list in order and readRow reads one row by
 * criterion. stepRow moves next or previous from a row image using its order values.
 * updateIfUnchanged writes a row back only if it still matches its image, and updateRows and
 * deleteRows return counts of rows written. The fixture's eleven rows hold case-only twin names,
 * accents, nulls and a negative code. Expected orders come from the engine's own ORDER BY.
 */
#include "platform/db/KeyedAccess.h"

#include "DbTestSupport.h"

#include <QSqlQuery>

using namespace orv::db;

namespace {

// Names with case-only twins, accents and nulls; cities with nulls.
class KeyedAccessTest : public orv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // JET collation makes ana, ANA and Ana equal on Nome, so rowid settles their order.
        db->execute("CREATE TABLE Clientes (Código INTEGER, Nome TEXT COLLATE JET, Cidade TEXT COLLATE JET, "
                    "Ativo BOOLEAN NOT NULL DEFAULT 0)");
        db->execute("CREATE INDEX Clientes_Nome ON Clientes (Nome)");
        // Código > 0 keeps row -1 out of the view.
        db->execute("CREATE VIEW QryClientesPorNome AS SELECT Código, Nome FROM Clientes "
                    "WHERE Código > 0 ORDER BY Nome, Código");
        const struct {
            int code;
            const char* name;
            const char* city;
        } rows[] = {
            {7, "ana", "Rio"},     {3, "Bia", nullptr},   {9, "ANA", "Rio"},    {1, nullptr, "Recife"},
            {4, "Álvaro", "Rio"},  {8, "alvaro", nullptr}, {2, "Ana", "Recife"}, {6, "bia", "Rio"},
            {5, nullptr, nullptr}, {10, "Zé", "Recife"},  {-1, "ana", "Rio"},
        };
        // Rows are inserted in array order, which fixes their rowids; a null pointer is stored as
        // NULL.
        for (const auto& r : rows) {
            db->execute("INSERT INTO Clientes (Código, Nome, Cidade) VALUES (?, ?, ?)",
                        {r.code, r.name ? QVariant(QString::fromUtf8(r.name)) : QVariant(),
                         r.city ? QVariant(QString::fromUtf8(r.city)) : QVariant()});
        }
    }

    // The codes as the engine's own ORDER BY gives them.
    QList<int> ordered(const QString& sql)
    {
        QList<int> codes;
        QSqlQuery q = db->query(sql);
        while (q.next())
            codes << q.value(0).toInt();
        return codes;
    }

    static QList<int> codes(const QVector<RowImage>& rows)
    {
        QList<int> out;
        for (const RowImage& r : rows)
            out << r.value("Código").toInt();
        return out;
    }

    // Every row from `start` on, one step at a time.
    QList<int> walk(const KeyedList& list, std::optional<RowImage> row, Step step)
    {
        QList<int> out;
        // The guard stops a walk that cycles; with eleven rows, a correct walk ends well before 50
        // steps, when stepRow returns no row.
        for (int guard = 0; row && guard < 50; ++guard) {
            out << row->value("Código").toInt();
            row = stepRow(*db, list, *row, step);
        }
        return out;
    }

    static QList<int> reversed(QList<int> list)
    {
        std::reverse(list.begin(), list.end());
        return list;
    }
};

// Next and previous reach every row of the list once, in the list's order,
// rows of equal names (case ignored) included.
TEST_F(KeyedAccessTest, StepsFollowTheListsOrderThroughEqualNamesAndNulls)
{
    // The table orders end in rowid, matching how twins are stepped. The view has no rowid, so its
    // list ends in Código to make the order total. Cidade = 'rio' matches Rio by collation, and
    // the filter adds the NULL cities.
    const struct {
        const char* name;
        KeyedList list;
        const char* sameOrder; // the engine's own query for that order
    } cases[] = {
        {"table by name", {"Clientes", {"Nome"}, {}, {}, {}}, "SELECT Código FROM Clientes ORDER BY Nome, rowid"},
        {"table by city descending, then name",
         {"Clientes", {"Cidade DESC", "[Nome]"}, {}, {}, {"Código"}},
         "SELECT Código FROM Clientes ORDER BY Cidade DESC, Nome, rowid"},
        {"filtered table",
         {"Clientes", {"Nome desc"}, "Cidade = ? OR Cidade IS NULL", {"rio"}, {}},
         "SELECT Código FROM Clientes WHERE Cidade = 'rio' OR Cidade IS NULL ORDER BY Nome DESC, rowid"},
        {"view ending in its code", {"QryClientesPorNome", {"Nome", "Código"}, {}, {}, {}},
         "SELECT Código FROM QryClientesPorNome ORDER BY Nome, Código"},
    };
    for (const auto& c : cases) {
        const QList<int> expected = ordered(QString::fromUtf8(c.sameOrder));
        // Fewer than five rows would make the walks too short to show anything.
        ASSERT_GE(expected.size(), 5) << c.name;
        const QVector<RowImage> all = readRows(*db, c.list);
        EXPECT_EQ(codes(all), expected) << c.name;
        // Walking Next from the first row must give the whole order, and walking Previous from the
        // last row its reverse.
        EXPECT_EQ(walk(c.list, all.first(), Step::Next), expected) << c.name;
        EXPECT_EQ(walk(c.list, all.last(), Step::Previous), reversed(expected)) << c.name;
    }
}

TEST_F(KeyedAccessTest, ReadsByKeyAndWritesBackOnlyTheRowAsRead)
{
    const KeyedList list{"Clientes", {"Nome"}, {}, {}, {"Nome", "Ativo"}};
    // Only Nome and Ativo are asked for, plus the rowid kept for write-back.
    auto row = readRow(*db, list, "Código = ?", {9});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("Nome").toString(), "ANA");
    EXPECT_EQ(row->fields, (QStringList{"Nome", "Ativo"})); // the order column is among them
    EXPECT_TRUE(row->rowid.isValid());
    EXPECT_FALSE(readRow(*db, list, "Código = ?", {99}));

    EXPECT_TRUE(updateIfUnchanged(*db, *row, {"Ativo"}, {-1}));
    // The image still holds the old Ativo, which the write above changed, so this write is
    // refused.
    EXPECT_FALSE(updateIfUnchanged(*db, *row, {"Ativo"}, {0})); // read before the write above

    // criterion, list order and limit together
    EXPECT_EQ(codes(readRows(*db, {"Clientes", {"Código DESC"}, {}, {}, {}}, "Nome like ?", {"a*"}, 2)),
              (QList<int>{9, 8}));
}

// The current row was deleted by another station: the step still lands on
// its neighbour.
TEST_F(KeyedAccessTest, StepsFromARowThatWasDeletedMeanwhile)
{
    const KeyedList list{"Clientes", {"Nome"}, {}, {}, {}};
    // "Ana" comes between the other spellings of its name, in rowid order:
    // ana (7), ANA (9), Ana (2), ana (-1)
    const auto current = readRow(*db, list, "Código = ?", {2});
    ASSERT_TRUE(current);
    openSecond()->execute("DELETE FROM Clientes WHERE Código = 2");
    const auto next = stepRow(*db, list, *current, Step::Next);
    const auto previous = stepRow(*db, list, *current, Step::Previous);
    ASSERT_TRUE(next && previous);
    EXPECT_EQ(next->value("Código").toInt(), -1);
    EXPECT_EQ(previous->value("Código").toInt(), 9);
}

TEST_F(KeyedAccessTest, StepNeedsTheOrderColumnsOfTheCurrentRow)
{
    const auto row = readRow(*db, {"Clientes", {"Cidade"}, {}, {}, {"Código"}}, "Código = 1");
    ASSERT_TRUE(row);
    // The row lacks Nome, the order column of the second list, so stepping cannot place it. An
    // unknown table raises DbError as well.
    EXPECT_THROW(stepRow(*db, {"Clientes", {"Nome"}, {}, {}, {}}, *row, Step::Next), DbError);
    EXPECT_THROW(readRows(*db, {"SemTabela", {"Nome"}, {}, {}, {}}), DbError);
}

TEST_F(KeyedAccessTest, SetBasedWritesCountTheRowsTheyWrote)
{
    // 'RIO' matches the five Rio rows (7, 9, 4, 6, -1) by collation. Of those, ana, ANA and ana
    // are like 'a*', giving 3, while Álvaro is not. An empty criterion deletes the 8 rows left.
    EXPECT_EQ(updateRows(*db, "Clientes", {"Ativo", "Cidade"}, {true, "Niterói"}, "Cidade = ?", {"RIO"}), 5);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes WHERE Ativo = True AND Cidade = 'Niterói'").toInt(), 5);
    EXPECT_EQ(deleteRows(*db, "Clientes", "Nome like ? AND Ativo = True", {"a*"}), 3);
    EXPECT_EQ(deleteRows(*db, "Clientes", "Código = ?", {99}), 0);
    EXPECT_EQ(deleteRows(*db, "Clientes", {}), 8);
}

} // namespace
