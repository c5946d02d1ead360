#include "DbTestSupport.h"

#include "platform/db/Recordset.h"

namespace {

using orv::db::DbError;
using orv::db::Recordset;

class RecordsetTest : public orv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute(QStringLiteral("CREATE TABLE Usuários (Nome_Usuário TEXT COLLATE JET, Senha TEXT COLLATE JET, "
                                   "Idade INTEGER, Ativo BOOLEAN NOT NULL DEFAULT 0)"));
        // deliberately not in alphabetical order: natural order is insertion order
        for (const char* name : {"Mário", "ana", "JOÃO", "Beatriz", "joão paulo", "D'Ávila"})
            db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário) VALUES (?)"), {QString::fromUtf8(name)});
    }

    static QStringList names(Recordset& rs)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field(QStringLiteral("Nome_Usuário")).toString();
        return out;
    }
};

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
    Recordset rs(*db, QStringLiteral("[Usuários]"));
    ASSERT_EQ(rs.recordCount(), 6);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.position(), 0);
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.position(), -1);
    EXPECT_FALSE(rs.field(0).isValid()); // no current row: null
    rs.moveNext();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Mário"));
    rs.moveLast();
    EXPECT_EQ(rs.position(), 5);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveNext(); // stays at EOF
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("D'Ávila"));
    rs.setPosition(2);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("JOÃO"));

    db->execute(QStringLiteral("Delete ALL * from Usuários"));
    Recordset empty(*db, QStringLiteral("Usuários"));
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    empty.moveFirst();
    EXPECT_FALSE(empty.findFirst(QStringLiteral("Nome_Usuário like '*'")));
    EXPECT_TRUE(empty.noMatch());
}

TEST_F(RecordsetTest, FieldsByNameIgnoreCaseButKeepAccentsAndNullIsDistinct)
{
    db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário, Senha, Idade) VALUES ('vazio', '', 0)"));
    Recordset rs(*db, QStringLiteral("usuários"));
    ASSERT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rs.fieldNames(), (QStringList{QStringLiteral("Nome_Usuário"), QStringLiteral("Senha"),
                                            QStringLiteral("Idade"), QStringLiteral("Ativo")}));
    EXPECT_EQ(rs.field(QStringLiteral("NOME_USUÁRIO")), rs.field(0));
    EXPECT_EQ(rs[QStringLiteral("nome_usuário")].toString(), QStringLiteral("Mário"));
    EXPECT_THROW(rs.field(QStringLiteral("Nome_Usuario")), DbError); // accents count
    EXPECT_THROW(rs.field(4), DbError);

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
    const QString like = QStringLiteral("Nome_Usuário like ?");
    const QVariantList joao{QStringLiteral("JOÃO*")};

    EXPECT_TRUE(rs.findFirst(like, joao));
    EXPECT_EQ(rs.position(), 2);
    EXPECT_TRUE(rs.findNext(like, joao));
    EXPECT_EQ(rs.position(), 4);
    EXPECT_FALSE(rs.findNext(like, joao));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.position(), 4); // unchanged on no match
    EXPECT_TRUE(rs.findPrevious(like, joao));
    EXPECT_EQ(rs.position(), 2);
    EXPECT_FALSE(rs.findPrevious(like, joao));
    EXPECT_EQ(rs.position(), 2);
    EXPECT_TRUE(rs.findLast(like, joao));
    EXPECT_EQ(rs.position(), 4);
    EXPECT_FALSE(rs.noMatch());

    EXPECT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário = ?"), {QStringLiteral("D'ÁVILA")}));
    EXPECT_EQ(rs.position(), 5);
    EXPECT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário like 'b*' OR Nome_Usuário = \"ana\"")));
    EXPECT_EQ(rs.position(), 1);
    EXPECT_FALSE(rs.findFirst(QStringLiteral("Senha <> null")));
    EXPECT_EQ(rs.position(), 1);
    EXPECT_THROW(rs.findFirst(QStringLiteral("Coluna_Inexistente = 1")), DbError);
}

TEST_F(RecordsetTest, EditAddAndDeleteTheCurrentRow)
{
    Recordset rs(*db, QStringLiteral("Usuários"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário = 'beatriz'")));
    rs.edit();
    EXPECT_TRUE(rs.editing());
    rs.setField(QStringLiteral("Senha"), QStringLiteral("segredo"));
    rs.setField(QStringLiteral("ativo"), -1);
    rs.setField(QStringLiteral("Idade"), QVariant()); // null stays null
    rs.update();
    EXPECT_FALSE(rs.editing());
    EXPECT_EQ(rs.field(QStringLiteral("Senha")).toString(), QStringLiteral("segredo"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Ativo FROM Usuários WHERE Senha = 'segredo'")).toInt(), 1);

    rs.addNew();
    rs.setField(0, QStringLiteral("Novo"));
    rs.setField(QStringLiteral("Ativo"), true);
    rs.update();
    EXPECT_EQ(rs.recordCount(), 7);
    EXPECT_EQ(rs.position(), 6);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Novo"));
    EXPECT_EQ(rs.field(QStringLiteral("Ativo")).toInt(), 1);

    rs.addNew();
    rs.setField(0, QStringLiteral("Abandonado"));
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 7);

    rs.setPosition(1);
    rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("JOÃO")); // the next row
    rs.moveLast();
    rs.deleteCurrent();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários")).toInt(), 5);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários WHERE Nome_Usuário IN ('ana', 'Novo')")).toInt(), 0);

    EXPECT_THROW(rs.setField(0, QStringLiteral("x")), DbError); // not editing
    EXPECT_THROW(rs.update(), DbError);
}

TEST_F(RecordsetTest, ADynasetShowsTheRowAsItIsNowWhenMoved)
{
    Recordset login(*db, QStringLiteral("Usuários"));
    auto other = openSecond();
    other->execute(QStringLiteral("UPDATE Usuários SET Idade = 42 WHERE Nome_Usuário = 'Mário'"));
    login.moveFirst();
    EXPECT_EQ(login.field(QStringLiteral("Idade")).toInt(), 42);
}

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
    Recordset rs(*db, QStringLiteral("SELECT Nome_Usuário, Idade FROM Usuários WHERE Nome_Usuário <> ? "
                                     "ORDER BY Nome_Usuário"),
                 {QStringLiteral("ana")});
    EXPECT_EQ(names(rs), (QStringList{QStringLiteral("Beatriz"), QStringLiteral("D'Ávila"), QStringLiteral("JOÃO"),
                                      QStringLiteral("joão paulo"), QStringLiteral("Mário")}));
    // type-ahead: the first row of the query's order whose name begins so
    EXPECT_TRUE(rs.findFirst(QStringLiteral("Nome_Usuário like 'JO*'")));
    EXPECT_EQ(rs.position(), 2);
    EXPECT_TRUE(rs.findNext(QStringLiteral("Usuários!Nome_Usuário like ?"), {QStringLiteral("jo*")}));
    EXPECT_EQ(rs.position(), 3);
    EXPECT_FALSE(rs.findNext(QStringLiteral("[Nome_Usuário] like ?"), {QStringLiteral("jo*")}));
    EXPECT_EQ(rs.position(), 3);
    EXPECT_TRUE(rs.findPrevious(QStringLiteral("Nome_Usuário = ?"), {QStringLiteral("d'ávila")}));
    EXPECT_EQ(rs.position(), 1);
    EXPECT_TRUE(rs.findLast(QStringLiteral("Idade = null")));
    EXPECT_EQ(rs.position(), 4);
    EXPECT_FALSE(rs.findFirst(QStringLiteral("Nome_Usuário like 'JOAO*'")));
    EXPECT_TRUE(rs.findFirst(QStringLiteral("UCase(Nome_Usuário) = 'MÁRIO'")));
    EXPECT_EQ(rs.position(), 4);

    // edits go to the base table
    rs.edit();
    rs.setField(QStringLiteral("Idade"), 30);
    rs.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Idade FROM Usuários WHERE Nome_Usuário = 'Mário'")).toInt(), 30);
}

TEST_F(RecordsetTest, ViewsAreOpenedByNameAndEditedThroughTheirTable)
{
    db->execute(QStringLiteral("CREATE VIEW QryUsuarios AS SELECT Nome_Usuário, Ativo FROM Usuários "
                               "WHERE Nome_Usuário <> 'ana' ORDER BY Nome_Usuário"));
    db->execute(QStringLiteral("UPDATE Usuários SET Ativo = -1 WHERE Nome_Usuário = 'Beatriz'"));
    Recordset rs(*db, QStringLiteral("qryusuarios"));
    ASSERT_EQ(rs.recordCount(), 5);
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Ativo = -1")));
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Beatriz"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Ativo = ?"), {false}));
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("D'Ávila"));
    rs.edit();
    rs.setField(QStringLiteral("Ativo"), -1);
    rs.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Ativo FROM Usuários WHERE Nome_Usuário = ?"), {QStringLiteral("D'Ávila")}).toInt(), 1);
    rs.deleteCurrent();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários")).toInt(), 5);
}

TEST_F(RecordsetTest, GroupedOrComputedRowsAreReadOnly)
{
    Recordset grouped(*db, QStringLiteral("SELECT Ativo, count(*) AS n FROM Usuários GROUP BY Ativo"));
    EXPECT_EQ(grouped.recordCount(), 1);
    EXPECT_EQ(grouped.field(QStringLiteral("n")).toInt(), 6);
    EXPECT_THROW(grouped.edit(), DbError);
    EXPECT_THROW(grouped.addNew(), DbError);
    EXPECT_THROW(grouped.deleteCurrent(), DbError);

    Recordset computed(*db, QStringLiteral("SELECT Nome_Usuário, UCase(Nome_Usuário) AS Maiusculo FROM Usuários"));
    computed.edit();
    EXPECT_THROW(computed.setField(QStringLiteral("Maiusculo"), QStringLiteral("x")), DbError);
    EXPECT_THROW((void)Recordset(*db, QStringLiteral("TabelaQueNaoExiste")), DbError);
}

TEST_F(RecordsetTest, BookmarksAndRequery)
{
    Recordset rs(*db, QStringLiteral("Usuários"));
    rs.setPosition(3);
    const QVariant mark = rs.bookmark();
    rs.moveFirst();
    EXPECT_TRUE(rs.moveToBookmark(mark));
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Beatriz"));

    db->execute(QStringLiteral("DELETE FROM Usuários WHERE Nome_Usuário = 'ana'"));
    db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário) VALUES ('Novo')"));
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Beatriz")); // still the same row
    EXPECT_EQ(rs.position(), 2);
}

TEST_F(RecordsetTest, TempTablesOfTheConnectionOpenAsTables)
{
    db->execute(QStringLiteral("CREATE TEMP TABLE PchaveTemp (Palavra TEXT COLLATE JET)"));
    Recordset rs(*db, QStringLiteral("PchaveTemp"));
    rs.addNew();
    rs.setField(0, QStringLiteral("raiz"));
    rs.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM PchaveTemp")).toInt(), 1);
    auto other = openSecond();
    EXPECT_FALSE(other->tableExists(QStringLiteral("PchaveTemp")));
}

} // namespace
