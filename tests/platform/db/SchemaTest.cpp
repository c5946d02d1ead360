#include "DbTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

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
    // One row matches although 'andré' was stored, so text comparison on this column ignores case,
    // accented É included.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Usuários WHERE Nome_Usuário = 'ANDRÉ'")).toInt(), 1);
    Recordset users(*db, QStringLiteral("Usuários"));
    // Bruno was inserted last and is last here, while a sort by name would end on Zélia, so
    // opening the table by name keeps insertion order.
    users.moveLast();
    EXPECT_EQ(users.field(QStringLiteral("Nome_Usuário")).toString(), QStringLiteral("Bruno"));
}

TEST_F(SchemaTest, UserFileHoldsExactlyOneLoginRecordWithoutRights)
{
    orv::db::createSchema(*db, SchemaKind::UserFile);
    EXPECT_EQ(columnsOf(*db, QStringLiteral("arqusu")),
              (QStringList{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f4"),
                           QStringLiteral("f5"), QStringLiteral("f6")}));
    // The table was checked as arqusu and is opened as ArqUsu; SQLite matches table names without
    // regard to ASCII case.
    Recordset login(*db, QStringLiteral("ArqUsu"));
    ASSERT_EQ(login.recordCount(), 1);
    EXPECT_TRUE(orv::db::isNull(login.field(QStringLiteral("f1"))));
    for (const char* f : {"f2", "f3", "f4", "f5", "f6"})
        EXPECT_EQ(login.field(QString::fromLatin1(f)), QVariant(0LL)) << f;
    login.edit();
    login.setField(QStringLiteral("f1"), QStringLiteral("A && B"));
    login.setField(QStringLiteral("f5"), 1);
    // edit, setField and update write the record back, and the scalar read afterwards shows f5
    // reached the file.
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
    // The fixture's connection is closed first, so the file is seen only through a new connection
    // with its own name.
    db.reset();
    auto again = Database::open(path, nextConnectionName());
    EXPECT_TRUE(again->tableExists(QStringLiteral("usuários")));
    // The count after the refused call shows it left no row behind.
    EXPECT_THROW(orv::db::createSchema(*again, SchemaKind::BackEnd), DbError); // not on a prepared file
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT count(*) FROM Usuários")).toInt(), 0);
}

TEST_F(SchemaTest, ScriptsRunStatementByStatementAndAFailureLeavesNothing)
{
    // Each extra semicolon sits where a naive split would break: in a comment, inside a trigger
    // body and inside a string literal. The script must therefore be cut only at real statement
    // ends.
    orv::db::executeScript(*db, QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE t (x TEXT);\n"
        "CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET x = x || ';' WHERE rowid = new.rowid; END;\n"
        "INSERT INTO t VALUES ('a;b');\n"));
    // 'a;b;' shows the literal was kept whole and the trigger ran once, appending one ';'.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT x FROM t")).toString(), QStringLiteral("a;b;"));

    try {
        orv::db::Transaction transaction(*db);
        // The third statement repeats table t and throws, so commit() is never reached. Table u,
        // made by the first statement, must then be gone, which needs the uncommitted Transaction
        // to undo the whole script.
        orv::db::executeScript(*db, QStringLiteral("CREATE TABLE u (a); INSERT INTO u VALUES (1); CREATE TABLE t (x);"));
        transaction.commit();
        FAIL() << "a repeated table was accepted";
    } catch (const DbError&) {
    }
    EXPECT_FALSE(db->tableExists(QStringLiteral("u")));
}

TEST_F(SchemaTest, ScratchTablesOfTheProcessRegistersBelongToTheirConnection)
{
    orv::db::createProcessScratchTables(*db);
    EXPECT_EQ(columnsOf(*db, QStringLiteral("PrioridadesTemp")),
              (QStringList{QStringLiteral("Data_Prioridade"), QStringLiteral("País_Prioridade"),
                           QStringLiteral("Num_Prioridade"), QStringLiteral("sigla")}));
    db->execute(QStringLiteral("INSERT INTO PrioridadesTemp (País_Prioridade) VALUES ('BRASIL')"));
    auto other = openSecond();
    // The second connection gets its own empty copy, so these tables belong to each connection and
    // not to the file.
    orv::db::createProcessScratchTables(*other);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM PrioridadesTemp")).toInt(), 0);
    // asking again keeps the rows
    orv::db::createProcessScratchTables(*db);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM PrioridadesTemp")).toInt(), 1);
    // the file itself holds no scratch table
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE '%Temp'")).toInt(), 0);
    // the script of the connection's own scratch tables is in the program and runs again harmlessly
    EXPECT_NO_THROW(orv::db::createTempTables(*db));
}

// The back-end as offices made it before the schema had versions.
void createUnversionedBackEnd(Database& db)
{
    // ORV_SCHEMA_TEST_DATA names the folder of test scripts. ASSERT_TRUE is allowed because the
    // function returns void; on failure it returns before any statement runs.
    QFile file(QStringLiteral(ORV_SCHEMA_TEST_DATA "/backend-unversioned.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole script runs in one transaction, committed only after every statement has
    // succeeded.
    orv::db::Transaction transaction(db);
    orv::db::executeScript(db, QString::fromUtf8(file.readAll()));
    transaction.commit();
}

int versionOf(Database& db)
{
    // user_version reads 0 on a file where it was never set, which is how an unversioned back-end
    // shows up below.
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

// Every object of the file with the SQL that makes it: two back-ends with
// the same description have the same tables, fields, indexes and views.
QStringList schemaOf(Database& db)
{
    // Ordering by type and name makes the list independent of creation order. The sql column
    // carries collations, defaults and constraints, so two lists match only if every object is
    // declared the same way.
    Recordset rs(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1 %2 on %3: %4")
                   .arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString());
    return out;
}

void insertPatent(Database& db, const char* nature, const char* number, const char* key)
{
    // The combined key is passed in by the caller, e.g. 'PI 0012345-5' beside nature PI and number
    // 00123455.
    db.execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente) VALUES (?, ?, ?)"),
               {QString::fromUtf8(nature), QString::fromUtf8(number), QString::fromUtf8(key)});
}

void insertDesign(Database& db, const char* nature, const char* number)
{
    db.execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) VALUES (?, ?)"),
               {QString::fromUtf8(nature), QString::fromUtf8(number)});
}

void insertIndexRow(Database& db, const QVariant& key)
{
    // A null QVariant binds NULL, for index rows whose number is not known yet; ispatente is
    // always 1.
    db.execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES (?, 1)"), {key});
}

TEST_F(SchemaTest, NewOfficeBackEndHasTheProcessAndDispatchTablesAtTheCurrentVersion)
{
    orv::db::createSchema(*db, SchemaKind::BackEnd);
    EXPECT_EQ(versionOf(*db), orv::db::backEndSchemaVersion());
    // The version must equal the number of back-end schema files.
    EXPECT_EQ(orv::db::backEndSchemaVersion(), orv::db::backEndSchemaFiles().size());

    EXPECT_EQ(columnsOf(*db, QStringLiteral("Histórico")).join(u' '),
              QStringLiteral("Codigo nat_patente número_patente nat_número_patente Data Número_RPI código_despacho "
                             "complemento_despacho Providência Data_Providência Agenda automático_manual "
                             "tipo_histórico cartapagamento cartaemitida dataemissãocarta"));
    EXPECT_EQ(columnsOf(*db, QStringLiteral("Despachos")).join(u' '),
              QStringLiteral("Código_Despacho Título_Despacho descrição_despacho situação_despacho tipo_providência "
                             "prazo_providência Desat_Proc AgendarPagamento situação_despacho1 tipo_providência1 "
                             "prazo_providência1 Desat_Proc1 AgendarPagamento1"));
    EXPECT_EQ(columnsOf(*db, QStringLiteral("Prioridades")).join(u' '),
              QStringLiteral("número_patente nat_patente Data_Prioridade País_Prioridade sigla Num_Prioridade"));
    EXPECT_EQ(columnsOf(*db, QStringLiteral("QryPatentes")).value(0), QStringLiteral("Número_Patente"));

    // a row written without them gets the agenda's and the letters' defaults,
    // and a number that is never given again
    db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente) VALUES ('PI 0012345-5')"));
    db->execute(QStringLiteral("DELETE FROM Histórico"));
    db->execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente) VALUES ('PI 0012345-5')"));
    Recordset row(*db, QStringLiteral("Histórico"));
    EXPECT_EQ(row.field(QStringLiteral("Codigo")).toInt(), 2);
    // Agenda, cartapagamento and cartaemitida default to 'N' and tipo_histórico to 0, while
    // automático_manual has no default and stays NULL.
    EXPECT_EQ(row.field(QStringLiteral("Agenda")).toString(), QStringLiteral("N"));
    EXPECT_EQ(row.field(QStringLiteral("tipo_histórico")).toInt(), 0);
    EXPECT_EQ(row.field(QStringLiteral("cartapagamento")).toString(), QStringLiteral("N"));
    EXPECT_EQ(row.field(QStringLiteral("cartaemitida")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(orv::db::isNull(row.field(QStringLiteral("automático_manual"))));
}

TEST_F(SchemaTest, ProcessNumbersAndDispatchCodesAreGivenOnce)
{
    orv::db::createSchema(*db, SchemaKind::BackEnd);
    struct Case {
        const char* sql;
        const char* first[2];
        const char* second[2];
        bool clash;
    };
    // Each case inserts first, then second, and expects a DbError only when clash is set. ND123456
    // and nd123456 clash, so numbers compare without case. PI and MU with the same number do not,
    // so the nature is part of the key. PR1a and pr1A clash as Despachos codes too.
    const Case cases[] = {
        {"INSERT INTO Patentes (nat_patente, número_patente) VALUES (?, ?)", {"PI", "00123455"}, {"PI", "00123455"}, true},
        {"INSERT INTO Patentes (nat_patente, número_patente) VALUES (?, ?)", {"PI", "ND123456"}, {"pi", "nd123456"}, true},
        {"INSERT INTO Patentes (nat_patente, número_patente) VALUES (?, ?)", {"PI", "00000400"}, {"MU", "00000400"}, false},
        {"INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) VALUES (?, ?)", {"DI", "12345679"}, {"DI", "12345679"}, true},
        {"INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho) VALUES (?, ?)", {"DI", "00000000"}, {"30", "00000000"}, false},
        {"INSERT INTO PatentesDesenhos (num_patente_desenho, CodPasta) VALUES (?, ?)", {"DI 1234567-9", "A"}, {"di 1234567-9", "B"}, true},
        {"INSERT INTO Despachos (Código_Despacho, Título_Despacho) VALUES (?, ?)", {"16.1", "a"}, {"16.1", "b"}, true},
        {"INSERT INTO Despachos (Código_Despacho, Título_Despacho) VALUES (?, ?)", {"PR1a", "a"}, {"pr1A", "b"}, true},
        {"INSERT INTO Despachos (Código_Despacho, Título_Despacho) VALUES (?, ?)", {"3.1", "a"}, {"3.2", "b"}, false},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        // Cases sharing one INSERT are told apart in failure output by the second row's second
        // value.
        SCOPED_TRACE(sql.toStdString() + " " + c.second[1]);
        db->execute(sql, {QString::fromUtf8(c.first[0]), QString::fromUtf8(c.first[1])});
        if (c.clash)
            EXPECT_THROW(db->execute(sql, {QString::fromUtf8(c.second[0]), QString::fromUtf8(c.second[1])}), DbError);
        else
            EXPECT_NO_THROW(db->execute(sql, {QString::fromUtf8(c.second[0]), QString::fromUtf8(c.second[1])}));
    }
    // rows without a number never clash: contracts added before their number is typed
    insertIndexRow(*db, QVariant());
    EXPECT_NO_THROW(insertIndexRow(*db, QVariant()));
}

// What a reader that has none of the program's collations (LibreOffice
// through the SQLite ODBC driver) gets when it sorts and filters each
// column of each table of the file at `path`: "table.column: error" for
// every query that fails, and how many queries ran.
QStringList failingPlainReads(const QString& path, int* queries)
{
    // This read-only handle has none of the collations the program registers, so any query whose
    // comparison or sort needs one fails to prepare with a no-such-collation error.
    sqlite3* plain = nullptr;
    QStringList failures;
    *queries = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &plain, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed
        // before the single failure is returned.
        sqlite3_close(plain);
        return {QStringLiteral("the file does not open")};
    }
    // Callers finalize every statement; when preparing fails stmt stays null, and finalizing a
    // null statement does nothing.
    const auto statement = [plain](const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(plain, utf8.constData(), -1, &stmt, nullptr);
        return std::make_pair(rc, stmt);
    };
    const auto quoted = [](const QString& name) { return u'"' + name + u'"'; };
    QStringList tables;
    auto [rc, list] = statement(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (rc == SQLITE_OK && sqlite3_step(list) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const QString& table : tables) {
        QStringList columns;
        auto [crc, info] = statement(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        while (crc == SQLITE_OK && sqlite3_step(info) == SQLITE_ROW)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        sqlite3_finalize(info);
        for (const QString& column : columns) {
            // Every column counts once, whether or not its query prepares.
            ++*queries;
            const QString c = quoted(column);
            // Equality, a greater-than test and ORDER BY all run on the column, so its collation
            // is needed for comparing and for sorting.
            auto [qrc, query] = statement(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?1 OR %1 > ?1 ORDER BY %1")
                                              .arg(c, quoted(table)));
            int step = SQLITE_DONE;
            if (qrc == SQLITE_OK) {
                // "a" is a literal that lives for the whole run, so SQLITE_STATIC lets SQLite use
                // it without copying.
                sqlite3_bind_text(query, 1, "a", -1, SQLITE_STATIC);
                while ((step = sqlite3_step(query)) == SQLITE_ROW) {
                }
            }
            // A failure is a statement that would not prepare or a step that ended on anything but
            // SQLITE_DONE; the text is the connection's latest error message.
            if (qrc != SQLITE_OK || step != SQLITE_DONE)
                failures << QStringLiteral("%1.%2: %3").arg(table, column, QString::fromUtf8(sqlite3_errmsg(plain)));
            sqlite3_finalize(query);
        }
    }
    sqlite3_close(plain);
    return failures;
}

// A row in every column of every forms table (text where the column takes
// text, numbers otherwise), with the row number in each value.
void fillEveryFormsTable(Database& db, int rows)
{
    for (const QString& table : {QStringLiteral("FormPetiçãoTransferência"), QStringLiteral("FormPedidoDevoluçãoPrazo")}) {
        Recordset info(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
        QStringList columns;
        QStringList types;
        for (; !info.eof(); info.moveNext()) {
            // Names are bracketed since they hold accents; the declared type of each column
            // decides its value.
            columns << u'[' + info.field(0).toString() + u']';
            types << info.field(1).toString();
        }
        for (int row = 1; row <= rows; ++row) {
            QVariantList values;
            QStringList marks;
            for (const QString& type : types) {
                // INTEGER columns get the row number and every other column text, e.g. 'Ação 3'
                // for row 3, which the COLLATE JET check further on looks for.
                values << (type == QStringLiteral("INTEGER") ? QVariant(row) : QVariant(QStringLiteral("Ação %1").arg(row)));
                marks << QStringLiteral("?");
            }
            db.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')),
                       values);
        }
    }
}

TEST_F(SchemaTest, FormsTablesSortAndFilterInAReaderWithoutTheProgramsCollations)
{
    orv::db::createSchema(*db, SchemaKind::Forms);
    fillEveryFormsTable(*db, 3);
    int queries = 0;
    EXPECT_EQ(failingPlainReads(path, &queries).join(u'\n'), QString());
    // One query runs per column, so 61 is the two tables' column counts added together.
    EXPECT_EQ(queries, 61); // every column of both tables
}

TEST_F(SchemaTest, AnEarlierFormsDatabaseIsBroughtToTheNewSchemaKeepingItsRows)
{
    // A forms database of an earlier schema: text columns in the JET
    // collation, no schema version.
    QFile earlier(QStringLiteral(ORV_SCHEMA_TEST_DATA "/forms-jet-collation.sql"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    orv::db::executeScript(*db, QString::fromUtf8(earlier.readAll()));
    fillEveryFormsTable(*db, 4);
    db->execute(QStringLiteral("DELETE FROM FormPedidoDevoluçãoPrazo WHERE rowid = 2")); // its order is not its rowids'
    int queries = 0;
    ASSERT_EQ(failingPlainReads(path, &queries).size(), 30); // the fault as offices have it
    const auto rowsOf = [this](const char* table) {
        // Each row becomes its fields joined by '|' in rowid order, so the lists compare both
        // content and order across the upgrade.
        Recordset rs(*db, QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(QString::fromUtf8(table)));
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.field(i).toString();
            out << row.join(u'|');
        }
        return out;
    };
    const QStringList transfers = rowsOf("FormPetiçãoTransferência");
    const QStringList returns = rowsOf("FormPedidoDevoluçãoPrazo");
    // Four rows were written and one deleted, leaving 3.
    ASSERT_EQ(returns.size(), 3);

    orv::db::upgradeFormsSchema(*db);

    EXPECT_EQ(rowsOf("FormPetiçãoTransferência"), transfers);
    EXPECT_EQ(rowsOf("FormPedidoDevoluçãoPrazo"), returns);
    EXPECT_EQ(failingPlainReads(path, &queries).join(u'\n'), QString());
    // A second file in the fixture's folder gets the current forms schema; the upgraded file must
    // equal it object for object and in version.
    auto fresh = Database::open(dir.filePath(QStringLiteral("new.mdb")), nextConnectionName(), true);
    orv::db::createSchema(*fresh, SchemaKind::Forms);
    EXPECT_EQ(schemaOf(*db), schemaOf(*fresh));
    EXPECT_EQ(versionOf(*db), versionOf(*fresh));
    // The program's own comparisons still follow its rules where it names them.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM FormPedidoDevoluçãoPrazo WHERE Nome = 'AÇÃO 3' COLLATE JET"))
                  .toInt(),
              1);

    // Up to date: left alone, rows and all.
    db->execute(QStringLiteral("DELETE FROM FormPetiçãoTransferência"));
    // A second upgrade on a current file must not throw, must keep the schema equal to the fresh
    // one and must keep the remaining rows.
    EXPECT_NO_THROW(orv::db::upgradeFormsSchema(*db));
    EXPECT_EQ(schemaOf(*db), schemaOf(*fresh));
    EXPECT_EQ(rowsOf("FormPedidoDevoluçãoPrazo"), returns);
}

TEST_F(SchemaTest, UpgradeBringsAnUnversionedBackEndToTheNewOfficesSchemaKeepingItsRows)
{
    createUnversionedBackEnd(*db);
    ASSERT_EQ(versionOf(*db), 0);
    // Rows go into several tables, the Controle row included, and all of them must survive the
    // upgrade.
    db->execute(QStringLiteral("INSERT INTO Controle (nome_escritorio) VALUES ('Escritório')"));
    db->execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente) VALUES (1, 'ACME')"));
    insertPatent(*db, "PI", "00123455", "PI 0012345-5");
    insertPatent(*db, "10", "20120123452", "10 2012 012345-2");
    insertDesign(*db, "DI", "12345679");
    insertIndexRow(*db, QStringLiteral("PI 0012345-5"));

    orv::db::upgradeSchema(*db);

    auto fresh = Database::open(dir.filePath(QStringLiteral("new.mdb")), nextConnectionName(), true);
    orv::db::createSchema(*fresh, SchemaKind::BackEnd);
    EXPECT_EQ(schemaOf(*db), schemaOf(*fresh));
    EXPECT_EQ(versionOf(*db), orv::db::backEndSchemaVersion());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Patentes")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT nome_escritorio FROM Controle")).toString(), QStringLiteral("Escritório"));
    // Paises ends with as many rows as in a new file, so the upgrade fills that table as
    // createSchema does.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Paises")), fresh->scalar(QStringLiteral("SELECT count(*) FROM Paises")));
    // the new unique keys hold on the upgraded file
    EXPECT_THROW(insertPatent(*db, "PI", "00123455", "PI 0012345-5"), DbError);

    // the next open finds it up to date
    EXPECT_NO_THROW(orv::db::upgradeSchema(*db));
    EXPECT_EQ(schemaOf(*db), schemaOf(*fresh));
}

TEST_F(SchemaTest, UpgradeRefusesRepeatedNumbersNamingEveryOneAndChangesNothing)
{
    createUnversionedBackEnd(*db);
    db->execute(QStringLiteral("INSERT INTO Controle (nome_escritorio) VALUES ('Escritório')"));
    // Duplicates go into three tables: two equal patents, three designs differing only in case,
    // two equal index rows and two index rows with NULL keys. The NULL rows and the single 2012
    // patent must not be reported.
    insertPatent(*db, "PI", "00123455", "PI 0012345-5");
    insertPatent(*db, "PI", "00123455", "PI 0012345-5");
    insertPatent(*db, "10", "20120123452", "10 2012 012345-2");
    insertDesign(*db, "DI", "ND123456");
    insertDesign(*db, "DI", "nd123456"); // the same number to the office
    insertDesign(*db, "DI", "ND123456");
    insertIndexRow(*db, QStringLiteral("PI 0012345-5"));
    insertIndexRow(*db, QStringLiteral("PI 0012345-5"));
    insertIndexRow(*db, QVariant());
    insertIndexRow(*db, QVariant());

    try {
        orv::db::upgradeSchema(*db);
        FAIL() << "repeated numbers were accepted";
    } catch (const DbError& e) {
        const QString message = e.message();
        // Each repeated key is named once with its table and how many rows share it; the design
        // check ignores case because any of the three spellings may be the one named.
        EXPECT_TRUE(message.contains(QStringLiteral("\nPatentes: PI 00123455 (2 vezes).\n"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\nDesenhoIndustrial: DI ND123456 (3 vezes).\n"), Qt::CaseInsensitive))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\nPatentesDesenhos: PI 0012345-5 (2 vezes).\n"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("2012"))) << message.toStdString();
    }
    // A refused upgrade leaves version 0, creates none of the new tables and keeps all three
    // patents.
    EXPECT_EQ(versionOf(*db), 0);
    EXPECT_FALSE(db->tableExists(QStringLiteral("Histórico")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Patentes")).toInt(), 3);

    // once mended, the upgrade goes through
    db->execute(QStringLiteral("DELETE FROM Patentes WHERE rowid = 2"));
    db->execute(QStringLiteral("DELETE FROM DesenhoIndustrial WHERE rowid > 1"));
    db->execute(QStringLiteral("DELETE FROM PatentesDesenhos WHERE rowid = 2"));
    EXPECT_NO_THROW(orv::db::upgradeSchema(*db));
    EXPECT_EQ(versionOf(*db), orv::db::backEndSchemaVersion());
}

TEST_F(SchemaTest, UpgradeTouchesNeitherAnotherFileNorANewerBackEnd)
{
    orv::db::createSchema(*db, SchemaKind::UserFile);
    // A user file is not a back-end, so the upgrade throws and adds neither tables nor a version.
    EXPECT_THROW(orv::db::upgradeSchema(*db), DbError);
    EXPECT_FALSE(db->tableExists(QStringLiteral("Patentes")));
    EXPECT_EQ(versionOf(*db), 0);

    auto newer = Database::open(dir.filePath(QStringLiteral("newer.mdb")), nextConnectionName(), true);
    orv::db::createSchema(*newer, SchemaKind::BackEnd);
    // 99 is above the program's back-end version; the upgrade then leaves every object as it was
    // and does not throw.
    orv::db::executeScript(*newer, QStringLiteral("PRAGMA user_version = 99;"));
    const QStringList before = schemaOf(*newer);
    EXPECT_NO_THROW(orv::db::upgradeSchema(*newer));
    EXPECT_EQ(schemaOf(*newer), before);
}

} // namespace
