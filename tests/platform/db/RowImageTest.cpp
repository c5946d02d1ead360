/*
 * Checks the optimistic row image. A row read with findRowImage or readRowImage is written or
 * deleted through updateIfUnchanged or deleteIfUnchanged only while the stored row still matches
 * what was read. The fixture makes a Pastas table whose text columns use the JET collation and
 * fills it with two rows.
 */
#include "platform/db/RowImage.h"

#include "DbTestSupport.h"

using namespace orv::db;

namespace {

class RowImageTest : public orv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute("CREATE TABLE Pastas (CodPasta TEXT COLLATE JET, Descrição TEXT COLLATE JET, N INTEGER)");
        db->execute("INSERT INTO Pastas VALUES ('A1', 'primeira', 1), ('B2', NULL, 2)");
    }
};

TEST_F(RowImageTest, WritesOnlyTheRowAsItWasRead)
{
    auto read = findRowImage(*db, "Pastas", "CodPasta = ?", {"B2"});
    ASSERT_TRUE(read);
    // Field lookup ignores case: the lower-case name finds Descrição at index 1, and the NULL read
    // from B2 stays NULL in the image.
    EXPECT_EQ(read->indexOf("descrição"), 1);
    EXPECT_TRUE(isNull(read->value("descrição")));
    EXPECT_TRUE(updateIfUnchanged(*db, *read, {"Descrição"}, {"segunda"}));
    EXPECT_EQ(db->scalar("SELECT Descrição FROM Pastas WHERE CodPasta = 'B2'").toString(), "segunda");
}

// Another workstation changes, deletes, or deletes and re-adds under the same
// rowid: the write reaches nothing.
TEST_F(RowImageTest, RefusesARowChangedOrReplacedByAnotherStation)
{
    struct Case {
        const char* name;
        const char* otherStation;
    } cases[] = {
        {"changed", "UPDATE Pastas SET N = 3 WHERE CodPasta = 'B2'"},
        {"case changed", "UPDATE Pastas SET CodPasta = 'b2' WHERE CodPasta = 'B2'"},
        {"deleted", "DELETE FROM Pastas WHERE CodPasta = 'B2'"},
        {"replaced", "DELETE FROM Pastas WHERE CodPasta = 'B2'; INSERT INTO Pastas VALUES ('C3', 'nova', 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->execute("DELETE FROM Pastas");
        // Each case changes the table, so the same two rows are rebuilt with fixed rowids 1 and 2
        // before readRowImage reads rowid 2.
        db->execute("INSERT INTO Pastas (rowid, CodPasta, Descrição, N) VALUES (1, 'A1', 'primeira', 1), (2, 'B2', NULL, 2)");
        auto read = readRowImage(*db, "Pastas", 2);
        ASSERT_TRUE(read);
        auto second = openSecond();
        // The replaced case holds two statements, so the text is split on "; " and each runs
        // alone. There SQLite gives the new C3 row rowid 2, one more than the largest left, so the
        // image's rowid now names a different row.
        for (const QString& sql : QString(c.otherStation).split("; "))
            second->execute(sql);
        second.reset();
        EXPECT_FALSE(isUnchanged(*db, *read));
        EXPECT_FALSE(updateIfUnchanged(*db, *read, {"Descrição"}, {"minha"}));
        EXPECT_FALSE(deleteIfUnchanged(*db, *read));
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Pastas WHERE Descrição = 'minha'").toInt(), 0);
        // Only the deleted case loses a row; the replaced case adds one back, so its count stays
        // 2.
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Pastas").toInt(), 2 - (QString(c.name) == "deleted"));
    }
}

TEST_F(RowImageTest, DeletesTheUnchangedRowOnly)
{
    // The image is read with only the CodPasta field, and deleteIfUnchanged still removes the row
    // it came from.
    auto read = readRowImage(*db, "Pastas", 1, {"CodPasta"});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fields, QStringList{"CodPasta"});
    EXPECT_TRUE(deleteIfUnchanged(*db, *read));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Pastas").toInt(), 1);
    EXPECT_FALSE(readRowImage(*db, "Pastas", 1));
}

} // namespace
