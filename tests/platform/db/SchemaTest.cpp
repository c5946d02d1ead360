#include "DbTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

namespace {

using orv::db::Database;
using orv::db::DbError;
using orv::db::Recordset;
using orv::db::SchemaKind;

class SchemaTest : public orv::test::DbTest {};

QStringList columnsOf(Database& db, const QString& table)
{
    Recordset rs(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

TEST_F(SchemaTest, BackEndHasControleAndUsuariosWithTheirFieldsInOrder)
{
    orv::db::createSchema(*db, SchemaKind::BackEnd);
    EXPECT_EQ(columnsOf(*db, QStringLiteral("Controle")),
              (QStringList{QStringLiteral("Senha"), QStringLiteral("nome_escritorio")}));
    EXPECT_EQ(columnsOf(*db, QStringLiteral("Usuários")),
              (QStringList{QStringLiteral("Nome_Usuário"), QStringLiteral("Senha"), QStringLiteral("Leitura_Revistas"),
                           QStringLiteral("Alteração_Exclusão"), QStringLiteral("Relatórios")}));
    // an office is prepared by whoever installs it: no row yet
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Controle")).toInt(), 0);

    // text compares the Jet way; users keep their natural order
    for (const char* name : {"Zélia", "andré", "Bruno"})
        db->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário, Leitura_Revistas) VALUES (?, 'S')"),
                    {QString::fromUtf8(name)});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários WHERE Nome_Usuário = 'ANDRÉ'")).toInt(), 1);
    Recordset users(*db, QStringLiteral("Usuários"));
    users.moveLast();
    EXPECT_EQ(users.field(QStringLiteral("Nome_Usuário")).toString(), QStringLiteral("Bruno"));
}

TEST_F(SchemaTest, UserFileHoldsExactlyOneLoginRecordWithoutRights)
{
    orv::db::createSchema(*db, SchemaKind::UserFile);
    EXPECT_EQ(columnsOf(*db, QStringLiteral("arqusu")),
              (QStringList{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f4"),
                           QStringLiteral("f5"), QStringLiteral("f6")}));
    Recordset login(*db, QStringLiteral("ArqUsu"));
    ASSERT_EQ(login.recordCount(), 1);
    EXPECT_TRUE(orv::db::isNull(login.field(QStringLiteral("f1"))));
    for (const char* f : {"f2", "f3", "f4", "f5", "f6"})
        EXPECT_EQ(login.field(QString::fromLatin1(f)), QVariant(0LL)) << f;
    login.edit();
    login.setField(QStringLiteral("f1"), QStringLiteral("A && B"));
    login.setField(QStringLiteral("f5"), 1);
    login.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT f5 FROM arqusu")).toInt(), 1);
}

TEST_F(SchemaTest, FormsDatabaseIsCreatedEmpty)
{
    EXPECT_NO_THROW(orv::db::createSchema(*db, SchemaKind::Forms));
    EXPECT_FALSE(db->tableExists(QStringLiteral("Controle")));
}

TEST_F(SchemaTest, CreatedFilesOpenAgainAsDatabases)
{
    orv::db::createSchema(*db, SchemaKind::BackEnd);
    db.reset();
    auto again = Database::open(path, nextConnectionName());
    EXPECT_TRUE(again->tableExists(QStringLiteral("usuários")));
    EXPECT_THROW(orv::db::createSchema(*again, SchemaKind::BackEnd), DbError); // not on a prepared file
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT count(*) FROM Usuários")).toInt(), 0);
}

TEST_F(SchemaTest, ScriptsRunStatementByStatementAndAFailureLeavesNothing)
{
    orv::db::executeScript(*db, QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE t (x TEXT);\n"
        "CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET x = x || ';' WHERE rowid = new.rowid; END;\n"
        "INSERT INTO t VALUES ('a;b');\n"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT x FROM t")).toString(), QStringLiteral("a;b;"));

    try {
        orv::db::Transaction transaction(*db);
        orv::db::executeScript(*db, QStringLiteral("CREATE TABLE u (a); INSERT INTO u VALUES (1); CREATE TABLE t (x);"));
        transaction.commit();
        FAIL() << "a repeated table was accepted";
    } catch (const DbError&) {
    }
    EXPECT_FALSE(db->tableExists(QStringLiteral("u")));
}

TEST_F(SchemaTest, TempScratchTablesBelongToTheirConnection)
{
    const QString scratch = QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PrioridadesTemp (País TEXT COLLATE JET);");
    orv::db::executeScript(*db, scratch);
    db->execute(QStringLiteral("INSERT INTO PrioridadesTemp VALUES ('BR')"));
    auto other = openSecond();
    orv::db::executeScript(*other, scratch);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM PrioridadesTemp")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM PrioridadesTemp")).toInt(), 1);
    // the file itself holds no scratch table
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'PrioridadesTemp'")).toInt(), 0);
    // the script of the connection's scratch tables is in the program and runs again harmlessly
    EXPECT_NO_THROW(orv::db::createTempTables(*db));
}

} // namespace
