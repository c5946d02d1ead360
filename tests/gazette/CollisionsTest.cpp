// The collision search over a small issue stored directly in Revista, and
// over the real issue 2861.

#include "GazetteFixture.h"
#include "RealIssue.h"

#include "gazette/Collisions.h"

#include <gtest/gtest.h>

using namespace orv::gazette;
using orv::test::GazetteTest;

namespace {

// Fixture that writes the issue, the classification roots, the groups and the keywords straight
// into the tables, runs AtualizaColidencias and reads both result tables back as text lines.
class CollisionsTest : public GazetteTest {
protected:
    // One Revista item; a null pointer in any text field is stored as SQL NULL, while an empty
    // string stays an empty string, so tests can tell the two apart.
    struct ItemRow {
        int ordem;
        const char* despacho;
        const char* patPed;
        const char* classes;
        const char* titulo;
        const char* resumo;
    };
    void addItem(const ItemRow& r)
    {
        // A null pointer becomes a null QVariant: item 3 below has no process number this way,
        // while item 4 keeps "" as its classes.
        const auto text = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        // Every item goes into issue P2861 with a fixed holder and the text "texto N", N being its
        // order; later tests read that text back from the result rows.
        db->execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped, "
                                   "classinternacional, Título, Resumo, Titular, texto) "
                                   "VALUES ('P2861', '2025-11-04', ?, ?, ?, ?, ?, ?, 'TITULAR', ?)"),
                    {r.ordem, text(r.despacho), text(r.patPed), text(r.classes), text(r.titulo), text(r.resumo),
                     QStringLiteral("texto %1").arg(r.ordem)});
    }
    // The design flag picks the design root table over the patent one; both take a process number
    // and a classification root, and one number may hold several roots (Z below has two).
    void addRoot(const char* key, const char* root, bool design = false)
    {
        db->execute(design ? QStringLiteral("INSERT INTO PchaveDesenhos (Nat_Número_Desenho, classificação) VALUES (?, ?)")
                           : QStringLiteral("INSERT INTO PchavePatentes (Nat_Número_Patente, classificação) VALUES (?, ?)"),
                    {QString::fromUtf8(key), QString::fromUtf8(root)});
    }
    void addGroup(int group, const char* name = "GRUPO")
    {
        db->execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (?, ?)"),
                    {group, QString::fromUtf8(name)});
    }
    // Takes QVariants so a test can store a null group or a null keyword.
    void addKeyword(const QVariant& group, const QVariant& keyword)
    {
        db->execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (?, ?)"),
                    {group, keyword});
    }
    // "OrdemProc pat_ped_orig classorig" per row, in the order written.
    QStringList classRows()
    {
        // rowid order is the order the search inserted its rows, so the expected lists check the
        // write order and not only the set.
        return rowsOf(QStringLiteral("SELECT OrdemProc, pat_ped_orig, classorig FROM Colidencias ORDER BY rowid"));
    }
    QStringList groupRows()
    {
        return rowsOf(QStringLiteral("SELECT OrdemProc, NumGrupo, PalavraChave FROM ColidenciasGrupos ORDER BY rowid"));
    }
    // Each row becomes its first three columns joined by spaces; a NULL column becomes an empty
    // string.
    QStringList rowsOf(const QString& sql)
    {
        QStringList rows;
        QSqlQuery q = db->query(sql);
        while (q.next())
            rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(),
                                                   q.value(2).toString());
        return rows;
    }
    // The dispatch limit is read through a callback; true keeps only items whose dispatch passes
    // limitedDispatch, as DispatchLimitLeavesOtherItemsOut shows.
    CollisionOutcome run(bool limit = false)
    {
        CollisionRequest request;
        request.dispatchLimit = [limit] { return limit; };
        return AtualizaColidencias(*db, request);
    }
};

} // namespace

// The limit accepts 3.1, 3.2, 1.3 and 1.3.1, and refuses codes that only share characters with
// them: 13.1, 31, a bare 3, 1.4 and the empty code.
TEST(CollisionRules, DispatchLimitAndClassificationPrefix)
{
    for (const char* code : {"3.1", "3.2", "1.3", "1.3.1"})
        EXPECT_TRUE(limitedDispatch(QString::fromUtf8(code))) << code;
    for (const char* code : {"13.1", "31", "2.1", "", "3", "1.4"})
        EXPECT_FALSE(limitedDispatch(QString::fromUtf8(code))) << code;

    struct Case {
        const char* classes;
        const char* root;
        bool matches;
    };
    // Each case is a comma-separated class list, a root and the expected answer. They show a text
    // prefix test on each trimmed entry, ignoring case: "A01B 15/00" starts with "A01B 1" and
    // matches, while "A01B1/00" lacks the blank and does not. Empty entries are passed over, a
    // blank root matches nothing, and a class shorter than the root ("C07" for "C07D") fails.
    const Case cases[] = {
        {"A01B 1/00", "A01B", true},      {"a01b", "A01B", true},
        {"A01B15/00", "A01B", true},      {"A01B 1/00", "A01B 1", true},
        {"A01B 15/00", "A01B 1", true},   {"A01B1/00", "A01B 1", false},
        {"A61K 31/00, C07D 209/00", "c07d", true},
        {"A01B, , C07D", "C07D", true},   {"X01, , Y02", " ", false},
        {"  C07D 1/00  ", "C07D", true},  {"C07", "C07D", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classificationMatches(QString::fromUtf8(c.classes), QString::fromUtf8(c.root)), c.matches)
            << c.classes << " / " << c.root;
}

// Item 1 matches every root: c07d and "C07D 209" through its second class, the A61K roots through
// its first. Item 2 matches the three A61K roots but not PI 0000002-2, its own process. Item 3
// lacks a process number and item 4 has no classes, so neither gets rows: 6 + 3 = 9.
TEST_F(CollisionsTest, ClassificationRowsPerItemAndRootWithoutTheOwnPublication)
{
    addItem({1, "3.1", "PI 0000001-1", "A61K 31/00, C07D 209/00", "TITULO", nullptr});
    addItem({2, "3.1", "PI 0000002-2", "A61K 31/00", "TITULO", nullptr});
    addItem({3, "3.1", nullptr, "A61K 31/00", "TITULO", nullptr}); // no process number
    addItem({4, "3.1", "PI 0000004-4", "", "TITULO", nullptr});     // no classes
    addRoot("X", "c07d");
    addRoot("Y", "A61K 31");
    addRoot("Z", "A61K");
    addRoot("Z", "A61K 31");
    addRoot("PI 0000002-2", "A61K"); // item 2 is this process's own publication
    addRoot("D", "C07D 209", true);

    const CollisionOutcome outcome = run();
    EXPECT_EQ(outcome.status, CollisionStatus::Done);
    // Within an item the patent roots come in entry order and the design root last.
    const QStringList expected{
        "1 X c07d",  "1 Y A61K 31", "1 Z A61K", "1 Z A61K 31", "1 PI 0000002-2 A61K", "1 D C07D 209",
        "2 Y A61K 31", "2 Z A61K", "2 Z A61K 31",
    };
    EXPECT_EQ(classRows(), expected);
    EXPECT_EQ(outcome.classRows, expected.size());
    // the item's fields are copied
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT classinternacional || '|' || titulocolid || '|' || NumRevista "
                                        "FROM Colidencias WHERE pat_ped_orig = 'X'"))
                  .toString(),
              QStringLiteral("A61K 31/00, C07D 209/00|TITULO|P2861"));
}

// Item 1 is searched in its abstract. Item 2 has an abstract without a keyword and gets nothing
// although its title holds PAINEL, so the title is searched only when the abstract is missing, as
// with item 3. Matching ignores case and the row keeps the keyword as stored; item 3 gets painel
// for group 7, not TURBINA, because painel was entered first.
TEST_F(CollisionsTest, KeywordsByGroupThenEntryOrderOneRowPerGroup)
{
    addItem({1, "3.1", "PI 1", nullptr, "TITULO SEM NADA", "ENERGIA SOLAR COM PAINEL"});
    addItem({2, "3.1", "PI 2", nullptr, "PAINEL NO TITULO", "RESUMO SEM PALAVRA"}); // abstract only
    addItem({3, "3.1", "PI 3", nullptr, "TURBINA E PAINEL", nullptr});               // title without abstract
    addItem({4, "3.1", "PI 4", nullptr, nullptr, nullptr});
    addGroup(5);
    addGroup(7);
    addKeyword(7, QStringLiteral("painel"));
    addKeyword(5, QStringLiteral("solar"));
    addKeyword(5, QStringLiteral("PAINEL"));
    addKeyword(7, QStringLiteral("TURBINA"));

    const CollisionOutcome outcome = run();
    // Group 5 before 7 whatever the entry order; within a group the first
    // keyword entered that occurs, as stored.
    const QStringList expected{"1 5 solar", "1 7 painel", "3 5 PAINEL", "3 7 painel"};
    EXPECT_EQ(groupRows(), expected);
    EXPECT_EQ(outcome.groupRows, 4);
    // The item's texto is copied into the group row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT texto FROM ColidenciasGrupos WHERE OrdemProc = 3")).toString(),
              QStringLiteral("texto 3"));
}

// Null and empty keywords, a keyword of the missing group 9 and one with a null group produce no
// rows; only TEXTO, found in the abstract, does. The count of 5 shows the search leaves
// PalavrasChave untouched.
TEST_F(CollisionsTest, OrphanAndEmptyKeywordsAreSkippedAndKept)
{
    addItem({1, "3.1", "PI 1", nullptr, nullptr, "ALGUM TEXTO COM SOL"});
    addGroup(5);
    addKeyword(5, QString());
    addKeyword(5, QStringLiteral(""));
    addKeyword(9, QStringLiteral("SOL")); // group 9 does not exist
    addKeyword(QVariant(), QStringLiteral("SOL"));
    addKeyword(5, QStringLiteral("TEXTO"));

    run();
    EXPECT_EQ(groupRows(), QStringList{"1 5 TEXTO"});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PalavrasChave")), 5);
}

// A second run replaces the rows instead of adding to them; there is one row each, root "B0"
// matching class "B01" as a prefix.
TEST_F(CollisionsTest, RunningTwiceGivesTheSameRows)
{
    addItem({1, "3.1", "PI 1", "B01", "TITULO", "SOL"});
    addRoot("X", "B0");
    addGroup(1);
    addKeyword(1, QStringLiteral("sol"));
    run();
    const QStringList classes = classRows();
    const QStringList groups = groupRows();
    run();
    EXPECT_EQ(classRows(), classes);
    EXPECT_EQ(groupRows(), groups);
    EXPECT_EQ(classes.size(), 1);
    EXPECT_EQ(groups.size(), 1);
}

// Items 1 to 7 carry 3.1, 1.3, 1.3.1, 13.1, 31, 2.1 and no dispatch. With the limit only the first
// three get rows; without it all seven do, and the count of 7 rather than 10 shows the earlier
// rows were removed.
TEST_F(CollisionsTest, DispatchLimitLeavesOtherItemsOut)
{
    int ordem = 0;
    for (const char* code : std::initializer_list<const char*>{"3.1", "1.3", "1.3.1", "13.1", "31", "2.1", nullptr})
        addItem({++ordem, code, "PI 9", "C07D", "T", nullptr});
    addRoot("X", "C07D");
    run(true);
    EXPECT_EQ(classRows(), (QStringList{"1 X C07D", "2 X C07D", "3 X C07D"}));
    run(false);
    EXPECT_EQ(classRows().size(), 7);
}

// No roots and only an orphan keyword: the run reports NothingToSearch and still empties both
// result tables of their old rows.
TEST_F(CollisionsTest, NothingToSearchEmptiesTheResults)
{
    db->execute(QStringLiteral("INSERT INTO Colidencias (pat_ped_orig) VALUES ('old')"));
    db->execute(QStringLiteral("INSERT INTO ColidenciasGrupos (NumGrupo) VALUES (1)"));
    addItem({1, "3.1", "PI 1", "C07D", "T", nullptr});
    addKeyword(3, QStringLiteral("ORPHAN")); // its group is gone: nothing to search
    EXPECT_EQ(run().status, CollisionStatus::NothingToSearch);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Colidencias")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColidenciasGrupos")), 0);
}

// tituloorig comes from Patentes or DesenhoIndustrial by the root's process number and is cut to
// 255 characters: 300 a's become 255, 255 b's stay whole. A NULL title, or a number found in
// neither table, gives NULL.
TEST_F(CollisionsTest, OfficeTitleCutTo255Characters)
{
    addItem({1, "3.1", "PI 1", "C07D", "T", nullptr});
    db->execute(QStringLiteral("INSERT INTO Patentes (Nat_Número_Patente, Título) VALUES ('P300', ?)"),
                {QString(300, u'a')});
    db->execute(QStringLiteral("INSERT INTO Patentes (Nat_Número_Patente, Título) VALUES ('P255', ?)"),
                {QString(255, u'b')});
    db->execute(QStringLiteral("INSERT INTO Patentes (Nat_Número_Patente, Título) VALUES ('PNULL', NULL)"));
    db->execute(QStringLiteral("INSERT INTO DesenhoIndustrial (Nat_Número_Desenho, Título) VALUES ('D1', 'DESENHO')"));
    for (const char* key : {"P300", "P255", "PNULL", "D1", "NOWHERE"})
        addRoot(key, "C07D");
    run();
    const auto title = [this](const char* key) {
        return db->scalar(QStringLiteral("SELECT tituloorig FROM Colidencias WHERE pat_ped_orig = ?"),
                          {QString::fromUtf8(key)});
    };
    EXPECT_EQ(title("P300").toString(), QString(255, u'a'));
    EXPECT_EQ(title("P255").toString(), QString(255, u'b'));
    EXPECT_TRUE(title("PNULL").isNull());
    EXPECT_EQ(title("D1").toString(), QStringLiteral("DESENHO"));
    EXPECT_TRUE(title("NOWHERE").isNull());
}

TEST_F(CollisionsTest, AFailureLeavesThePreviousResult)
{
    addItem({1, "3.1", "PI 1", "C07D", "T", nullptr});
    addRoot("X", "C07D");
    run();
    // A result table that refuses rows: the run fails and changes nothing.
    db->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Colidencias "
                               "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The run throws DbError and the row from the first run is still there, so the old rows are
    // not lost when the new ones cannot be written.
    EXPECT_THROW(run(), orv::db::DbError);
    EXPECT_EQ(classRows(), QStringList{"1 X C07D"});
}

// Expected counts are worked out item by item, with classificationMatches for root A61K and an
// upper-case title test for PROTEÍNA; totals, progress reports and stored rows are checked against
// them. The test is skipped when the issue fixture is absent.
TEST_F(CollisionsTest, TheRealIssue)
{
    const std::optional<IssueText> stored = orv::test::storeRealIssue(*db);
    if (!stored)
        GTEST_SKIP() << "gazette fixture not present";
    const IssueText& issue = *stored;
    addRoot("PI 0000001-1", "A61K");
    addGroup(1, "PROTEINAS");
    addKeyword(1, QStringLiteral("proteína"));

    int expectedClass = 0;
    int expectedGroup = 0;
    for (const IssueItem& item : issue.items) {
        if (classificationMatches(item.classinternacional, QStringLiteral("A61K")))
            ++expectedClass;
        if (item.Título.toUpper().contains(QStringLiteral("PROTEÍNA")))
            ++expectedGroup;
    }
    int lastSeen = 0;
    CollisionRequest request;
    // Every report must carry the issue's item count, and the last order reported must equal that
    // count, so the final item is reported too.
    request.progress = [&](int ordem, int items, int, int) {
        EXPECT_EQ(items, int(issue.items.size()));
        lastSeen = ordem;
    };
    const CollisionOutcome outcome = AtualizaColidencias(*db, request);
    EXPECT_GT(expectedClass, 0);
    EXPECT_GT(expectedGroup, 0);
    EXPECT_EQ(outcome.classRows, expectedClass);
    EXPECT_EQ(outcome.groupRows, expectedGroup);
    EXPECT_EQ(lastSeen, int(issue.items.size()));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Colidencias WHERE NumRevista = 'P2861'")), expectedClass);
}
