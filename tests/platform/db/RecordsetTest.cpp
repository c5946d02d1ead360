/*
 * Tests Recordset, a cursor over a table, view or SQL text on the fixture's Database `db`, with
 * `openSecond()` standing for a second station. RecordsetTest seeds Usuários with six names in a
 * non-alphabetical order. Its tests cover moves, BOF/EOF, field lookup, finds with bound values
 * and `*` patterns, edits, views, read-only results, bookmarks, requery and temp tables.
 * CurrentRowTest runs each case twice, once with the table Itens and once with equivalent SQL
 * text, and calls `fill()` before opening every Recordset. `reached()` turns the result of one
 * step into a single comparable int.
 */
#include "DbTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/db/RowImage.h"

#include <QSqlQuery>

#include <functional>

namespace {

using orv::db::DbError;
using orv::db::Recordset;

class RecordsetTest : public orv::test::DbTest {
protected:
    // The base SetUp runs first so that `db` exists before the table is created. Rows that name
    // only Nome_Usuário get a null Senha and Idade and an Ativo of 0.
    void SetUp() override
    {
        DbTest::SetUp();
        // The seeded positions are 0 Mário, 1 ana, 2 JOÃO, 3 Beatriz, 4 joão paulo, 5 D'Ávila. The
        // tests below use these index numbers.
        db->execute(QStringLiteral("CREATE TABLE Usuários (Nome_Usuário TEXT COLLATE JET, Senha TEXT COLLATE JET, "
                                   "Idade INTEGER, Ativo BOOLEAN NOT NULL DEFAULT 0)"));
        // deliberately not in alphabetical order: natural order is insertion order
        for (const char* name : {"Mário", "ana", "JOÃO", "Beatriz", "joão paulo", "D'Ávila"})
            db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário) VALUES (?)"), {QString::fromUtf8(name)});
    }

    // The loop leaves `rs` at EOF, so a caller that goes on using the recordset must move or find
    // first.
    static QStringList names(Recordset& rs)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field(QStringLiteral("Nome_Usuário")).toString();
        return out;
    }
};

// Abel lands after Zé, which shows that rows are listed in insertion order, not sorted by name.
// The order also holds after the deletes and the VACUUM.
TEST_F(RecordsetTest, TableOpensInNaturalOrderThatSurvivesDeletesCompactionAndInserts)
{
    db->execute(QStringLiteral("DELETE FROM Usuários WHERE Nome_Usuário = 'ana'"));
    db->execute(QStringLiteral("DELETE FROM Usuários WHERE Nome_Usuário = ?"), {QStringLiteral("D'Ávila")}); // the last
    db->execute(QStringLiteral("VACUUM")); // compaction renumbers rows but keeps their order
    db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário) VALUES ('Zé')"));
    db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário) VALUES ('Abel')"));
    Recordset rs(*db, QStringLiteral("Usuários"));
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("Mário"), QStringLiteral("JOÃO"), QStringLiteral("Beatriz"),
                                      QStringLiteral("joão paulo"), QStringLiteral("Zé"), QStringLiteral("Abel")}));
}

TEST_F(RecordsetTest, MovesBofEofAndPositions)
{
    // A bracketed name opens the same table as the bare name.
    Recordset rs(*db, QStringLiteral("[Usuários]"));
    ASSERT_EQ(rs.recordCount(), 6);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    // When a non-empty recordset opens, its first row is current.
    EXPECT_EQ(rs.position(), 0);
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    // Moving back from row 0 gives BOF, and position reports -1 while there is no current row.
    EXPECT_EQ(rs.position(), -1);
    EXPECT_FALSE(rs.field(0).isValid()); // no current row: null
    rs.moveNext();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Mário"));
    rs.moveLast();
    EXPECT_EQ(rs.position(), 5);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Calling moveNext again at EOF does not throw.
    rs.moveNext(); // stays at EOF
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    // movePrevious from EOF lands on the last row, which is index 5.
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("D'Ávila"));
    rs.setPosition(2);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("JOÃO"));

    // The DELETE with `ALL *` must clear every row, because the recordset opened next counts 0.
    db->execute(QStringLiteral("Delete ALL * from Usuários"));
    Recordset empty(*db, QStringLiteral("Usuários"));
    EXPECT_EQ(empty.recordCount(), 0);
    // An empty recordset reports both BOF and EOF at once.
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    empty.moveFirst();
    // A `*` pattern would match any name, but with no rows findFirst returns false and sets
    // noMatch.
    EXPECT_FALSE(empty.findFirst(QStringLiteral("Nome_Usuário like '*'")));
    EXPECT_TRUE(empty.noMatch());
}

TEST_F(RecordsetTest, FieldsByNameIgnoreCaseButKeepAccentsAndNullIsDistinct)
{
    // The seventh row holds an empty Senha and an Idade of 0, which are not null. moveLast reaches
    // it later in this test.
    db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário, Senha, Idade) VALUES ('vazio', '', 0)"));
    // The name is given in lower case and still opens Usuários.
    Recordset rs(*db, QStringLiteral("usuários"));
    ASSERT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rs.fieldNames(), (QStringList{QStringLiteral("Nome_Usuário"), QStringLiteral("Senha"),
                                            QStringLiteral("Idade"), QStringLiteral("Ativo")}));
    EXPECT_EQ(rs.field(QStringLiteral("NOME_USUÁRIO")), rs.field(0));
    EXPECT_EQ(rs[QStringLiteral("nome_usuário")].toString(), QStringLiteral("Mário"));
    // Without its accent the name does not resolve: lookup ignores case only.
    EXPECT_THROW(rs.field(QStringLiteral("Nome_Usuario")), DbError); // accents count
    // Index 4 is one past the four columns.
    EXPECT_THROW(rs.field(4), DbError);

    // The first row, Mário, has a null Senha, and field() returns null as an invalid QVariant.
    EXPECT_TRUE(orv::db::isNull(rs.field(QStringLiteral("Senha"))));
    EXPECT_FALSE(rs.field(QStringLiteral("Senha")).isValid());
    rs.moveLast();
    EXPECT_FALSE(orv::db::isNull(rs.field(QStringLiteral("Senha"))));
    EXPECT_EQ(rs.field(QStringLiteral("Senha")).toString(), QString());
    EXPECT_FALSE(orv::db::isNull(rs.field(QStringLiteral("Idade"))));
    EXPECT_EQ(rs.field(QStringLiteral("Idade")).toInt(), 0);
}

TEST_F(RecordsetTest, FindFirstNextPreviousLastWithBoundValues)
{
    Recordset rs(*db, QStringLiteral("Usuários"));
    // In the pattern, `*` is the wildcard. JOÃO* matches JOÃO at index 2 and joão paulo at index
    // 4, so matching ignores case even on accented letters.
    const QString like = QStringLiteral("Nome_Usuário like ?");
    const QVariantList joao{QStringLiteral("JOÃO*")};

    EXPECT_TRUE(rs.findFirst(like, joao));
    EXPECT_EQ(rs.position(), 2);
    EXPECT_TRUE(rs.findNext(like, joao));
    EXPECT_EQ(rs.position(), 4);
    // A third find misses. It sets noMatch and leaves no current row.
    EXPECT_FALSE(rs.findNext(like, joao));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.position(), -1); // no current row on no match
    // findLast still works after a miss, because it searches back from the end.
    EXPECT_TRUE(rs.findLast(like, joao));
    EXPECT_EQ(rs.position(), 4);
    EXPECT_FALSE(rs.noMatch());
    EXPECT_TRUE(rs.findPrevious(like, joao));
    EXPECT_EQ(rs.position(), 2);
    // No match lies before index 2, so this find misses as well.
    EXPECT_FALSE(rs.findPrevious(like, joao));
    EXPECT_EQ(rs.position(), -1);

    // Equality ignores case here too. The bound value carries its apostrophe with no quoting.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário = ?"), {QStringLiteral("D'ÁVILA")}));
    EXPECT_EQ(rs.position(), 5);
    // The double-quoted "ana" is a string literal. Beatriz at index 3 also matches `b*`, but ana
    // at index 1 comes first.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário like 'b*' OR Nome_Usuário = \"ana\"")));
    EXPECT_EQ(rs.position(), 1);
    // Every seeded Senha is null, and this criterion finds no row.
    EXPECT_FALSE(rs.findFirst(QStringLiteral("Senha <> null")));
    EXPECT_EQ(rs.position(), -1);
    // An unknown column raises DbError instead of being reported as a miss.
    EXPECT_THROW(rs.findFirst(QStringLiteral("Coluna_Inexistente = 1")), DbError);
}

TEST_F(RecordsetTest, EditAddAndDeleteTheCurrentRow)
{
    Recordset rs(*db, QStringLiteral("Usuários"));
    // The lower-case 'beatriz' finds Beatriz at index 3.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário = 'beatriz'")));
    rs.edit();
    EXPECT_TRUE(rs.editing());
    rs.setField(QStringLiteral("Senha"), QStringLiteral("segredo"));
    // -1 is stored as 1, which the check on Ativo below confirms.
    rs.setField(QStringLiteral("ativo"), -1);
    rs.setField(QStringLiteral("Idade"), QVariant()); // null stays null
    rs.update();
    EXPECT_FALSE(rs.editing());
    EXPECT_EQ(rs.field(QStringLiteral("Senha")).toString(), QStringLiteral("segredo"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Ativo FROM Usuários WHERE Senha = 'segredo'")).toInt(), 1);

    // addNew followed by update appends a row and makes it current: index 6, with 7 rows.
    rs.addNew();
    rs.setField(0, QStringLiteral("Novo"));
    rs.setField(QStringLiteral("Ativo"), true);
    rs.update();
    EXPECT_EQ(rs.recordCount(), 7);
    EXPECT_EQ(rs.position(), 6);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Novo"));
    // The value true is also read back as 1.
    EXPECT_EQ(rs.field(QStringLiteral("Ativo")).toInt(), 1);

    rs.addNew();
    rs.setField(0, QStringLiteral("Abandonado"));
    // cancelUpdate drops the pending row, so the count stays at 7.
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 7);

    // Index 1 is ana. After the delete, moveNext goes to the row that followed it, JOÃO. Later,
    // deleting the last row, Novo, makes the next move reach EOF.
    rs.setPosition(1);
    rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 6);
    rs.moveNext();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("JOÃO")); // the next row
    rs.moveLast();
    rs.deleteCurrent();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários")).toInt(), 5);
    // Both deleted rows, ana and Novo, are gone from the table itself.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários WHERE Nome_Usuário IN ('ana', 'Novo')")).toInt(), 0);

    // update ended the edit, so setField and update now throw.
    EXPECT_THROW(rs.setField(0, QStringLiteral("x")), DbError); // not editing
    EXPECT_THROW(rs.update(), DbError);
}

// The recordset was opened before the other station's UPDATE. The move still shows 42, so row
// values are re-read when the cursor moves.
TEST_F(RecordsetTest, ADynasetShowsTheRowAsItIsNowWhenMoved)
{
    Recordset login(*db, QStringLiteral("Usuários"));
    auto other = openSecond();
    other->execute(QStringLiteral("UPDATE Usuários SET Idade = 42 WHERE Nome_Usuário = 'Mário'"));
    login.moveFirst();
    EXPECT_EQ(login.field(QStringLiteral("Idade")).toInt(), 42);
}

// edit() is called on Mário, the row current at the open, and the other station then deletes that
// row. update fails instead of writing.
TEST_F(RecordsetTest, EditOfARowDeletedByAnotherStationFails)
{
    Recordset rs(*db, QStringLiteral("Usuários"));
    auto other = openSecond();
    rs.edit();
    other->execute(QStringLiteral("DELETE FROM Usuários WHERE Nome_Usuário = 'Mário'"));
    rs.setField(QStringLiteral("Senha"), QStringLiteral("x"));
    EXPECT_THROW(rs.update(), DbError);
}

TEST_F(RecordsetTest, SqlTextKeepsItsOwnOrderForFinds)
{
    // The ORDER BY places JOÃO before joão paulo, so the column's ordering ignores case. Positions
    // are 0 Beatriz, 1 D'Ávila, 2 JOÃO, 3 joão paulo, 4 Mário.
    Recordset rs(*db, QStringLiteral("SELECT Nome_Usuário, Idade FROM Usuários WHERE Nome_Usuário <> ? "
                                     "ORDER BY Nome_Usuário"),
                 {QStringLiteral("ana")});
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("Beatriz"), QStringLiteral("D'Ávila"), QStringLiteral("JOÃO"),
                                      QStringLiteral("joão paulo"), QStringLiteral("Mário")}));
    // type-ahead: the first row of the query's order whose name begins so
    EXPECT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário like 'JO*'")));
    EXPECT_EQ(rs.position(), 2);
    // A field name qualified as `Usuários!` is accepted, and the search continues from index 2 to
    // index 3.
    EXPECT_TRUE(rs.findNext(QStringLiteral("Usuários!Nome_Usuário like ?"), {QStringLiteral("jo*")}));
    EXPECT_EQ(rs.position(), 3);
    EXPECT_TRUE(rs.findPrevious(QStringLiteral("Nome_Usuário = ?"), {QStringLiteral("d'ávila")}));
    EXPECT_EQ(rs.position(), 1);
    // A bracketed field name works. jx* matches nothing, so the find leaves no current row.
    EXPECT_FALSE(rs.findNext(QStringLiteral("[Nome_Usuário] like ?"), {QStringLiteral("jx*")}));
    EXPECT_EQ(rs.position(), -1);
    // Idade is null in every row, so `Idade = null` matches each of them, and findLast lands on
    // Mário at index 4.
    EXPECT_TRUE(rs.findLast(QStringLiteral("Idade = null")));
    EXPECT_EQ(rs.position(), 4);
    // JOAO without its tilde misses JOÃO: accents count in patterns.
    EXPECT_FALSE(rs.findFirst(QStringLiteral("Nome_Usuário like 'JOAO*'")));
    // UCase is allowed inside a criterion.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("UCase(Nome_Usuário) = 'MÁRIO'")));
    EXPECT_EQ(rs.position(), 4);

    // edits go to the base table
    rs.edit();
    // Mário is current after the UCase find, and the write lands in the row of Usuários.
    rs.setField(QStringLiteral("Idade"), 30);
    rs.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Idade FROM Usuários WHERE Nome_Usuário = 'Mário'")).toInt(), 30);
}

TEST_F(RecordsetTest, ViewsAreOpenedByNameAndEditedThroughTheirTable)
{
    // The view leaves out ana and sorts by name, so Beatriz comes first and D'Ávila second.
    db->execute(QStringLiteral("CREATE VIEW QryUsuarios AS SELECT Nome_Usuário, Ativo FROM Usuários "
                               "WHERE Nome_Usuário <> 'ana' ORDER BY Nome_Usuário"));
    db->execute(QStringLiteral("UPDATE Usuários SET Ativo = -1 WHERE Nome_Usuário = 'Beatriz'"));
    // The view is opened by a lower-case form of its name.
    Recordset rs(*db, QStringLiteral("qryusuarios"));
    ASSERT_EQ(rs.recordCount(), 5);
    // The -1 stored through the UPDATE matches `Ativo = -1`.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Ativo = -1")));
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Beatriz"));
    // A bound false matches Ativo 0. Beatriz is excluded, so D'Ávila is the first match in the
    // view's order.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Ativo = ?"), {false}));
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("D'Ávila"));
    rs.edit();
    rs.setField(QStringLiteral("Ativo"), -1);
    rs.update();
    // The edit reaches the base table, where -1 is stored as 1.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Ativo FROM Usuários WHERE Nome_Usuário = ?"), {QStringLiteral("D'Ávila")}).toInt(), 1);
    rs.deleteCurrent();
    // The delete goes through the view to Usuários, taking it from 6 rows to 5.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários")).toInt(), 5);
}

TEST_F(RecordsetTest, GroupedOrComputedRowsAreReadOnly)
{
    // Every seeded Ativo is 0, so the result has one group with n = 6.
    Recordset grouped(*db, QStringLiteral("SELECT Ativo, count(*) AS n FROM Usuários GROUP BY Ativo"));
    EXPECT_EQ(grouped.recordCount(), 1);
    EXPECT_EQ(grouped.field(QStringLiteral("n")).toInt(), 6);
    // Grouped rows cannot be mapped back to a table row, so edit, addNew and delete all throw.
    EXPECT_THROW(grouped.edit(), DbError);
    EXPECT_THROW(grouped.addNew(), DbError);
    EXPECT_THROW(grouped.deleteCurrent(), DbError);

    // Here edit() is allowed, but writing to the computed column throws.
    Recordset computed(*db, QStringLiteral("SELECT Nome_Usuário, UCase(Nome_Usuário) AS Maiusculo FROM Usuários"));
    computed.edit();
    EXPECT_THROW(computed.setField(QStringLiteral("Maiusculo"), QStringLiteral("x")), DbError);
    // A name that is neither a table, a view nor SQL text fails in the constructor.
    EXPECT_THROW((void)Recordset(*db, QStringLiteral("TabelaQueNaoExiste")), DbError);
}

TEST_F(RecordsetTest, BookmarksAndRequery)
{
    Recordset rs(*db, QStringLiteral("Usuários"));
    // Index 3 is Beatriz.
    rs.setPosition(3);
    const QVariant mark = rs.bookmark();
    rs.moveFirst();
    EXPECT_TRUE(rs.moveToBookmark(mark));
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Beatriz"));

    // The deleted ana came before Beatriz, so after requery the same row sits at index 2. Adding
    // Novo keeps the count at 6.
    db->execute(QStringLiteral("DELETE FROM Usuários WHERE Nome_Usuário = 'ana'"));
    db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário) VALUES ('Novo')"));
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Beatriz")); // still the same row
    EXPECT_EQ(rs.position(), 2);
}

TEST_F(RecordsetTest, TempTablesOfTheConnectionOpenAsTables)
{
    // A temp table belongs to this connection only. It opens as a table here, and the other
    // connection cannot see it.
    db->execute(QStringLiteral("CREATE TEMP TABLE PchaveTemp (Palavra TEXT COLLATE JET)"));
    Recordset rs(*db, QStringLiteral("PchaveTemp"));
    rs.addNew();
    rs.setField(0, QStringLiteral("raiz"));
    rs.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM PchaveTemp")).toInt(), 1);
    auto other = openSecond();
    EXPECT_FALSE(other->tableExists(QStringLiteral("PchaveTemp")));
}

// ---- the current row after finds that miss and after deletes -------------

// Items 1..6 in groups a b a a b a, opened as a table and as SQL text.
class CurrentRowTest : public orv::test::DbTest {
protected:
    // Only the table is created here. Each case calls fill() to start over from the same rows.
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute(QStringLiteral("CREATE TABLE Itens (n INTEGER, grupo TEXT COLLATE JET)"));
        db->execute(QStringLiteral("PRAGMA synchronous = OFF")); // many short cases: no flush to disk
    }

    // Deleting before inserting makes repeated calls yield the same six rows. In both sources, n
    // equals position + 1.
    void fill()
    {
        db->execute(QStringLiteral("DELETE FROM Itens"));
        db->execute(QStringLiteral("INSERT INTO Itens VALUES (1,'a'), (2,'b'), (3,'a'), (4,'a'), (5,'b'), (6,'a')"));
    }

    // Reads through `db` in order of n, independently of any Recordset, to show what was actually
    // stored.
    QList<int> stored()
    {
        QList<int> out;
        QSqlQuery q = db->query(QStringLiteral("SELECT n FROM Itens ORDER BY n"));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

    // Both sources order by n, so positions and expected values are the same for each.
    static const QStringList& sources()
    {
        static const QStringList list{QStringLiteral("Itens"), QStringLiteral("SELECT n, grupo FROM Itens ORDER BY n")};
        return list;
    }
};

// What a step leads to: the row n it makes current, or one of these.
enum Reached { Bof = -1, Eof = -2, NoMatch = -3, Throws = -4, Null = -5 };

// The step's false result is checked first, so a missed find counts as NoMatch even when it leaves
// BOF or EOF. Any DbError, including one from reading the field with no current row, becomes
// Throws. The codes are negative so they cannot be mistaken for an n from 1 to 6.
int reached(Recordset& rs, const std::function<bool(Recordset&)>& step)
{
    try {
        if (!step(rs))
            return NoMatch;
        if (rs.bof())
            return Bof;
        if (rs.eof())
            return Eof;
        const QVariant n = rs.field(QStringLiteral("n"));
        return n.isValid() ? n.toInt() : Null;
    } catch (const DbError&) {
        return Throws;
    }
}

TEST_F(CurrentRowTest, FindsThatMissAndDeletesLeaveNoCurrentRowUntilAMove)
{
    const QString inA = QStringLiteral("grupo = ?");
    const QVariantList a{QStringLiteral("a")};
    // Each state is reached by finding row n and deleting it. This leaves no current row but keeps
    // the deleted row's place.
    const auto deleteAt = [](int n) {
        return [n](Recordset& rs) {
            rs.findFirst(QStringLiteral("n = ?"), {n});
            rs.deleteCurrent();
        };
    };
    // Example, "deleted the first row": moveNext reaches 2, and movePrevious reaches BOF. findNext
    // in group a skips 2 (group b) and reaches 3. findPrevious has nothing before it and gives
    // NoMatch.
    const struct Case {
        const char* state;
        std::function<void(Recordset&)> reach;
        int position;
        bool bof, eof;
        // what each step reaches from that state
        int read, moveNext, movePrevious, findNext, findPrevious, moveFirst;
    } cases[] = {
        {"find matched", [](Recordset& rs) { rs.findFirst(QStringLiteral("n = 2")); },
         1, false, false, 2, 3, 1, 3, 1, 1},
        {"findFirst missed", [](Recordset& rs) { rs.findFirst(QStringLiteral("grupo = 'z'")); },
         -1, false, false, Throws, Throws, Throws, Throws, Throws, 1},
        {"findNext missed after the last match",
         [&](Recordset& rs) {
             rs.findLast(inA, a);
             rs.findNext(inA, a);
         },
         -1, false, false, Throws, Throws, Throws, Throws, Throws, 1},
        {"findPrevious missed before the first match",
         [&](Recordset& rs) {
             rs.findFirst(inA, a);
             rs.findPrevious(inA, a);
         },
         -1, false, false, Throws, Throws, Throws, Throws, Throws, 1},
        {"deleted a middle row", deleteAt(3), -1, false, false, Throws, 4, 2, 4, 1, 1},
        {"deleted the first row", deleteAt(1), -1, false, false, Throws, 2, Bof, 3, NoMatch, 2},
        {"deleted the last row", deleteAt(6), -1, false, false, Throws, Eof, 5, NoMatch, 4, 1},
        {"past the last row",
         [](Recordset& rs) {
             rs.moveLast();
             rs.moveNext();
         },
         -1, false, true, Eof, Eof, 6, NoMatch, 6, 1},
    };
    // This step changes nothing, so reached() reports the state itself.
    const auto read = [](Recordset&) { return true; };
    for (const QString& source : sources()) {
        for (const Case& c : cases) {
            const std::string where = source.toStdString() + " / " + c.state;
            // Each step starts again from the state, on fresh rows.
            const auto from = [&](const std::function<bool(Recordset&)>& step) {
                fill();
                Recordset rs(*db, source);
                c.reach(rs);
                return reached(rs, step);
            };
            {
                fill();
                Recordset rs(*db, source);
                c.reach(rs);
                EXPECT_EQ(rs.position(), c.position) << where;
                EXPECT_EQ(rs.bof(), c.bof) << where;
                EXPECT_EQ(rs.eof(), c.eof) << where;
                // A bookmark exists exactly when there is a current row.
                EXPECT_EQ(rs.bookmark().isValid(), c.position >= 0) << where;
            }
            EXPECT_EQ(from(read), c.read) << where << " / field";
            EXPECT_EQ(from([](Recordset& rs) { return rs.moveNext(), true; }), c.moveNext) << where << " / moveNext";
            EXPECT_EQ(from([](Recordset& rs) { return rs.movePrevious(), true; }), c.movePrevious)
                << where << " / movePrevious";
            EXPECT_EQ(from([&](Recordset& rs) { return rs.findNext(inA, a); }), c.findNext) << where << " / findNext";
            EXPECT_EQ(from([&](Recordset& rs) { return rs.findPrevious(inA, a); }), c.findPrevious)
                << where << " / findPrevious";
            EXPECT_EQ(from([](Recordset& rs) { return rs.moveFirst(), true; }), c.moveFirst) << where << " / moveFirst";
            // Only the states whose field read throws are checked here. Past the last row reads
            // Eof, so it is skipped.
            if (c.read == Throws) {
                // no current row: nothing to edit or delete
                EXPECT_EQ(from([](Recordset& rs) { return rs.edit(), true; }), Throws) << where << " / edit";
                EXPECT_EQ(from([](Recordset& rs) { return rs.deleteCurrent(), true; }), Throws) << where << " / delete";
            }
        }
    }
}

// A failed find abandons the edit: nothing reaches the row that was current.
TEST_F(CurrentRowTest, AFindThatMissesNeverWritesTheRowThatWasCurrent)
{
    for (const QString& source : sources()) {
        fill();
        Recordset rs(*db, source);
        // Row 2 is current with a pending change to grupo when the find for 99 misses. That miss
        // must end the edit.
        rs.findFirst(QStringLiteral("n = 2"));
        rs.edit();
        rs.setField(QStringLiteral("grupo"), QStringLiteral("x"));
        EXPECT_FALSE(rs.findFirst(QStringLiteral("n = 99")));
        EXPECT_THROW(rs.setField(QStringLiteral("grupo"), QStringLiteral("y")), DbError);
        EXPECT_THROW(rs.update(), DbError);
        // Neither the pending 'x' nor the later 'y' was stored.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Itens WHERE grupo IN ('x', 'y')")).toInt(), 0);
    }
}

// The loops a port writes reach every matching row.
TEST_F(CurrentRowTest, DeleteLoopsVisitEveryMatchingRow)
{
    for (const QString& source : sources()) {
        const std::string where = source.toStdString();
        fill();
        {
            Recordset rs(*db, source);
            // After each delete, findNext searches from the deleted row's place. All four group a
            // rows, 1, 3, 4 and 6, are reached, and 2 and 5 are left.
            for (rs.findFirst(QStringLiteral("grupo = 'a'")); !rs.noMatch(); rs.findNext(QStringLiteral("grupo = 'a'")))
                rs.deleteCurrent();
        }
        EXPECT_EQ(stored(), (QList<int>{2, 5})) << where << " find, delete, find next";

        fill();
        {
            Recordset rs(*db, source);
            // After a delete, moveNext goes to the row that followed it, so adjacent group a rows
            // such as 3 and 4 are both visited.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                if (rs.field(QStringLiteral("grupo")).toString() == QLatin1String("a"))
                    rs.deleteCurrent();
            }
        }
        EXPECT_EQ(stored(), (QList<int>{2, 5})) << where << " walk forward, delete";

        fill();
        {
            Recordset rs(*db, source);
            // Walking back works the same way, with movePrevious. Removing 2 and 5 leaves the
            // recordset counting 4.
            for (rs.moveLast(); !rs.bof(); rs.movePrevious()) {
                if (rs.field(QStringLiteral("grupo")).toString() == QLatin1String("b"))
                    rs.deleteCurrent();
            }
            EXPECT_EQ(rs.recordCount(), 4) << where;
        }
        EXPECT_EQ(stored(), (QList<int>{1, 3, 4, 6})) << where << " walk back, delete";
    }
}

// Another station wrote the row between this one's read and its write: the
// write does not happen and the other's change stays.
TEST_F(CurrentRowTest, WritesRefuseARowAnotherStationChangedSinceItWasRead)
{
    const struct {
        const char* name;
        const char* otherStation;
        bool viaEdit; // update after edit(), else deleteCurrent()
    } cases[] = {
        {"update of a changed row", "UPDATE Itens SET grupo = 'c' WHERE n = 3", true},
        {"update of a deleted row", "DELETE FROM Itens WHERE n = 3", true},
        {"delete of a changed row", "UPDATE Itens SET grupo = 'c' WHERE n = 3", false},
        {"delete of a row changed only in case", "UPDATE Itens SET grupo = 'A' WHERE n = 3", false},
    };
    for (const QString& source : sources()) {
        for (const auto& c : cases) {
            const std::string where = source.toStdString() + " / " + c.name;
            fill();
            // The second station opens before the read, so its write falls between this station's
            // read and its write.
            auto other = openSecond();
            Recordset rs(*db, source);
            // Row 3 is read with grupo 'a'.
            ASSERT_TRUE(rs.findFirst(QStringLiteral("n = 3"))) << where;
            if (c.viaEdit) {
                rs.edit();
                rs.setField(QStringLiteral("grupo"), QStringLiteral("mine"));
            }
            other->execute(QString::fromUtf8(c.otherStation));
            try {
                if (c.viaEdit)
                    rs.update();
                else
                    rs.deleteCurrent();
                // Reaching this line means the write happened despite the other station's change.
                ADD_FAILURE() << where << ": written";
            } catch (const DbError& e) {
                // Each refusal must carry rowChangedMessage. This holds even for 'A' against 'a',
                // which the column's finds would treat as equal.
                EXPECT_EQ(e.message(), orv::db::rowChangedMessage()) << where;
            }
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Itens WHERE grupo = 'mine'")).toInt(), 0) << where;
            // Row 3 is gone only when the other station deleted it, so the count is 5 in that case
            // and 6 otherwise.
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Itens")).toInt(),
                      QByteArray(c.otherStation).startsWith("DELETE") ? 5 : 6)
                << where;
        }
    }
}

// A table opens with its rowids only: a row another station deleted before
// this recordset read it cannot be read; one read before keeps its values.
TEST_F(CurrentRowTest, ATableRowDeletedBeforeItWasReadCannotBeRead)
{
    fill();
    Recordset rs(*db, QStringLiteral("Itens"));
    auto other = openSecond();
    other->execute(QStringLiteral("DELETE FROM Itens WHERE n IN (1, 4)"));
    // The count still says 6, because the rowids were taken at the open.
    EXPECT_EQ(rs.recordCount(), 6);
    rs.moveFirst();
    // The first row was read at the open, so its value survives the delete.
    EXPECT_EQ(rs.field(QStringLiteral("n")).toInt(), 1); // read at the open
    rs.setPosition(3);
    // Index 3 is n = 4, which was deleted before it was read, so reading or editing it throws.
    EXPECT_THROW(rs.field(QStringLiteral("n")), DbError);
    EXPECT_THROW(rs.edit(), DbError);
    rs.moveNext();
    // Moving on from the unreadable row reaches n = 5 normally.
    EXPECT_EQ(rs.field(QStringLiteral("n")).toInt(), 5);
}

} // namespace
