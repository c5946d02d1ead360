/*
 * Tests of the database layer, where a second connection plays another station sharing the file.
 * They cover opening and reopening, transactions seen across connections, Jet-style comparisons
 * and yes/no values, and lock waits reported through the busy-wait handler. They also cover
 * Portuguese error messages that name the file and keep the engine's own text in the detail, and
 * the typed binds of Statement. Each DatabaseTest works on a Pessoas table with a unique Codigo
 * and a JET-collated Nome. Several tests remove the busy-wait handler again before their captured
 * locals go out of scope.
 */
#include "DbTestSupport.h"

#include "platform/db/JetSql.h"
#include "platform/db/KeyedAccess.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using orv::db::Database;
using orv::db::DbError;
using orv::db::Transaction;
using orv::db::errorForCode;

class DatabaseTest : public orv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The UNIQUE Codigo lets a repeated code break a constraint, and the JET collation makes
        // the text comparisons in CloseAndReopen ignore case.
        db->execute(QStringLiteral("CREATE TABLE Pessoas (Codigo INTEGER NOT NULL UNIQUE, Nome TEXT COLLATE JET)"));
    }

    // Counts the Pessoas rows as seen through the given connection, which is how each station's
    // view is compared.
    int rows(Database& d) { return d.scalar(QStringLiteral("SELECT count(*) FROM Pessoas")).toInt(); }
};

TEST_F(DatabaseTest, OpenRefusesMissingFilesNonDatabasesAndDuplicateNames)
{
    EXPECT_THROW(Database::open(dir.filePath(QStringLiteral("nada.mdb")), QStringLiteral("missing")), DbError);
    // A failed open of a missing file must not create that file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada.mdb")))); // nothing created by a failed open

    QFile text(dir.filePath(QStringLiteral("texto.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("Standard Jet DB, but not really a database file at all.").repeated(40));
    text.close();
    EXPECT_THROW(Database::open(text.fileName(), QStringLiteral("notadb")), DbError);
    // the failed name is free again
    EXPECT_THROW(Database::open(text.fileName(), QStringLiteral("notadb")), DbError);

    // Reusing the name of a live connection is refused, and that connection stays open.
    EXPECT_THROW(Database::open(path, db->connectionName()), DbError);
    EXPECT_TRUE(db->isOpen()); // the first connection is untouched
}

TEST_F(DatabaseTest, FindsTheFileWithoutRegardToCase)
{
    // An uppercase file name resolves to the existing file: path returns the real path, and the
    // table is found by a lowercase name.
    auto other = Database::open(dir.filePath(QStringLiteral("TEST.MDB")), nextConnectionName());
    EXPECT_EQ(other->path(), path);
    EXPECT_TRUE(other->tableExists(QStringLiteral("pessoas")));
}

TEST_F(DatabaseTest, RollbackJournalNeverWal)
{
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}

TEST_F(DatabaseTest, CloseAndReopenKeepsDataAndJetSemantics)
{
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'JOÃO')"));
    db->close();
    EXPECT_FALSE(db->isOpen());
    // A closed connection throws on any statement until it is reopened.
    EXPECT_THROW(db->execute(QStringLiteral("SELECT 1")), DbError);
    db->reopen();
    ASSERT_TRUE(db->isOpen());
    // The Jet-style like uses * as its wildcard, so 'joã*' finds 'JOÃO' with case ignored, and '='
    // ignores case as well.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Codigo FROM Pessoas WHERE Nome like ?"), {QStringLiteral("joã*")}).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Codigo FROM Pessoas WHERE Nome = 'joão'")).toInt(), 1);
}

TEST_F(DatabaseTest, TwoConnectionsSeeEachOthersCommittedWrites)
{
    auto second = openSecond();
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'A')"));
    // The second connection sees the first one's autocommitted insert straight away.
    EXPECT_EQ(rows(*second), 1);
    {
        Transaction t(*second);
        second->execute(QStringLiteral("INSERT INTO Pessoas VALUES (2, 'B')"));
        second->execute(QStringLiteral("UPDATE Pessoas SET Nome = 'AA' WHERE Codigo = 1"));
        t.commit();
    }
    EXPECT_EQ(rows(*db), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Nome FROM Pessoas WHERE Codigo = 1")).toString(), QStringLiteral("AA"));
}

TEST_F(DatabaseTest, AFailedMultiRowWriteLeavesNothingBehind)
{
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'existente')"));
    try {
        Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (2, 'novo')"));
        db->execute(QStringLiteral("UPDATE Pessoas SET Nome = 'alterado' WHERE Codigo = 1"));
        // This insert breaks the unique code and throws before commit, so the Transaction's
        // destructor rolls back both the insert of 2 and the update.
        db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'repetido')")); // unique code broken
        t.commit();
        FAIL() << "the repeated code was accepted";
    } catch (const DbError& e) {
        // The message and the engine detail are both filled in.
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.detail().isEmpty());
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(rows(*db), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Nome FROM Pessoas")).toString(), QStringLiteral("existente"));
    // and the connection writes normally afterwards
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (2, 'depois')"));
    EXPECT_EQ(rows(*db), 2);
}

TEST_F(DatabaseTest, InnerTransactionRollsBackOnlyItsOwnPart)
{
    Transaction outer(*db);
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'fora')"));
    {
        Transaction inner(*db);
        db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (2, 'dentro')"));
    } // not committed
    outer.commit();
    EXPECT_EQ(rows(*db), 1);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DatabaseTest, UncommittedWritesAreInvisibleToTheOtherStation)
{
    auto second = openSecond();
    Transaction t(*db);
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'A')"));
    // Until db commits, the second connection still counts 0 rows.
    EXPECT_EQ(rows(*second), 0);
}

TEST_F(DatabaseTest, ExecuteCountsChangedRowsAndScalarGivesNullForNoRow)
{
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (?, ?)"), {1, QStringLiteral("a")}), 1);
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (?, ?)"), {2, QVariant()}), 1);
    // execute returns changed rows: each insert gives 1, the update touches both rows for 2 and
    // DDL gives 0.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Pessoas SET Nome = 'x'")), 2);
    EXPECT_EQ(db->execute(QStringLiteral("CREATE TABLE Outra (a)")), 0);
    // A query with no row gives an invalid QVariant, whereas SELECT NULL gives a value that isNull
    // recognises.
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT Nome FROM Pessoas WHERE Codigo = 99")).isValid());
    EXPECT_TRUE(orv::db::isNull(db->scalar(QStringLiteral("SELECT NULL"))));
    // Three values bound to two placeholders throw, and so does a statement that does not parse.
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (?, ?)"), {3, QStringLiteral("a"), 4}), DbError);
    EXPECT_THROW(db->execute(QStringLiteral("SELEC nada")), DbError);
}

TEST_F(DatabaseTest, QueryWalksRowsWithBoundValues)
{
    for (int i = 1; i <= 3; ++i)
        db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (?, ?)"), {i, QStringLiteral("n%1").arg(i)});
    // With 2 bound, only codes 2 and 3 qualify, and they come back in ascending order.
    QSqlQuery q = db->query(QStringLiteral("SELECT Codigo FROM Pessoas WHERE Codigo >= ? ORDER BY Codigo"), {2});
    QList<int> seen;
    while (q.next())
        seen << q.value(0).toInt();
    EXPECT_EQ(seen, (QList<int>{2, 3}));
}

TEST_F(DatabaseTest, SchemaChangesAreSeenByTheYesNoTranslation)
{
    db->execute(QStringLiteral("CREATE TABLE Flags (n INTEGER, Marcado BOOLEAN NOT NULL DEFAULT 0)"));
    // The BOOLEAN column is created on the open connection and is still recognised as yes/no: the
    // stored -1 reads as 1, and a criterion of -1 still matches it.
    db->execute(QStringLiteral("INSERT INTO Flags VALUES (1, -1)"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Marcado FROM Flags")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Flags WHERE Marcado = -1")).toInt(), 1);
}

// A text column named like a yes/no column of another table of the
// back-end keeps its text, in every form of statement and of criterion.
TEST_F(DatabaseTest, ATextColumnNamedLikeAnotherTablesYesNoColumnKeepsItsText)
{
    orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
    // Patentes.Exame is a yes/no column, so every pair below is a text column that shares a name
    // with a yes/no column elsewhere.
    ASSERT_TRUE(db->yesNoColumns().contains(QStringLiteral("Patentes"), QStringLiteral("Exame")));
    struct Case {
        const char* table;
        const char* column;
    };
    const Case cases[] = {{"CartasPagamento", "Exame"}, {"Revista", "Patente"}, {"Revista", "pedido"},
                          {"Colidencias", "Patente"},  {"Colidencias", "pedido"}};
    const QString first = QStringLiteral("05/03/2026");
    const QString second = QStringLiteral("PI 0012345-5");
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        const QString column = QString::fromUtf8(c.column);
        // sql puts the case's table and column in place of $T and $C.
        const auto sql = [&](const char* form) {
            return QString::fromUtf8(form).replace(QStringLiteral("$T"), table).replace(QStringLiteral("$C"), column);
        };
        const auto stored = [&] { return db->scalar(sql("SELECT $C FROM $T")).toString(); };
        // Each case starts from an empty table, so stored() reads the one row written next.
        db->execute(sql("DELETE FROM $T"));

        db->execute(sql("INSERT INTO $T ($C) VALUES (?)"), {first});
        EXPECT_EQ(stored(), first) << c.table << "." << c.column << " INSERT";
        db->execute(sql("UPDATE $T SET $C = ?"), {second});
        EXPECT_EQ(stored(), second) << c.table << "." << c.column << " UPDATE";
        db->execute(sql("UPDATE $T AS x SET $C = ? WHERE x.$C = ?"), {first, second});
        EXPECT_EQ(stored(), first) << c.table << "." << c.column << " UPDATE with an alias";

        // The criteria cover a plain column, an aliased column, a join to Patentes and subqueries,
        // the last of which binds two placeholders.
        for (const char* where : {"SELECT count(*) FROM $T WHERE $C = ?", "SELECT count(*) FROM $T t WHERE t.$C = ?",
                                  "SELECT count(*) FROM $T AS t INNER JOIN Patentes p ON p.Exame = 0 OR 1 "
                                  "WHERE t.$C = ?",
                                  "SELECT count(*) FROM Patentes WHERE 1 IN (SELECT 1 FROM $T WHERE $C = ?) OR "
                                  "(SELECT count(*) FROM $T WHERE $C = ?) = 1"}) {
            const QString select = sql(where);
            const QVariantList values = select.count(u'?') == 2 ? QVariantList{first, first} : QVariantList{first};
            const QVariantList yes = select.count(u'?') == 2 ? QVariantList{-1, -1} : QVariantList{-1};
            db->execute(QStringLiteral("DELETE FROM Patentes"));
            // Patentes holds exactly one row, so the join's ON clause and the outer count see a
            // single row.
            db->execute(QStringLiteral("INSERT INTO Patentes (Exame) VALUES (0)"));
            EXPECT_EQ(db->scalar(select, values).toInt(), 1) << where << " on " << c.table << "." << c.column;
            // If -1 were translated as a yes/no value, it would match the stored text; a count of
            // 0 shows the text column is left alone.
            EXPECT_EQ(db->scalar(select, yes).toInt(), 0) << where << " on " << c.table << "." << c.column;
        }
        // Recordset, readRows and updateRows must also treat the column as text.
        orv::db::Recordset rows(*db, table);
        EXPECT_TRUE(rows.findFirst(column + QStringLiteral(" = ?"), {first})) << c.table << "." << c.column;
        orv::db::KeyedList list;
        list.source = table;
        EXPECT_EQ(orv::db::readRows(*db, list, column + QStringLiteral(" = ?"), {first}).size(), 1)
            << c.table << "." << c.column;
        EXPECT_EQ(orv::db::updateRows(*db, table, {column}, {second}, column + QStringLiteral(" = ?"), {first}), 1);
        EXPECT_EQ(stored(), second) << c.table << "." << c.column << " updateRows";
    }
    // The yes/no column itself still takes Jet's true as 1.
    db->execute(QStringLiteral("DELETE FROM Patentes"));
    db->execute(QStringLiteral("INSERT INTO Patentes (Nat_Número_Patente, Exame) VALUES (?, ?)"),
                {QStringLiteral("PI 0012345-5"), -1});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Exame FROM Patentes")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Patentes p WHERE p.Exame = ?"), {-1}).toInt(), 1);
}

TEST_F(DatabaseTest, AWriterWaitsForTheOtherStationsTransaction)
{
    std::atomic<bool> started{false};
    std::atomic<bool> waiting{false};
    std::atomic<bool> written{false};
    QString failure;
    // The handler only records that some wait began; the flag ends the polling loop below.
    orv::db::setBusyWaitHandler([&](bool waits) {
        if (waits)
            waiting = true;
    });
    // The open transaction with a write holds the write lock, so the other connection's insert
    // must wait.
    Transaction holding(*db); // takes the write lock
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'primeiro')"));
    const QString file = path;
    std::thread other([&] {
        try {
            auto station = Database::open(file, QStringLiteral("other-station-thread"));
            started = true;
            station->execute(QStringLiteral("INSERT INTO Pessoas VALUES (2, 'segundo')"));
            written = true;
        } catch (const DbError& e) {
            failure = e.message() + u' ' + e.detail();
        }
    });
    // Until the other station waits for the lock (or gives up).
    while (!waiting && failure.isEmpty())
        QThread::msleep(10);
    EXPECT_TRUE(started);
    // The other station started but has not written while the lock is held.
    EXPECT_FALSE(written);
    // The commit frees the lock, so the thread's insert completes before join returns.
    holding.commit();
    other.join();
    // The handler is removed before the assertions because it captures locals by reference.
    orv::db::setBusyWaitHandler({});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(written);
    EXPECT_EQ(rows(*db), 2);
}

// The waiting station's hook hears the wait start and end; the write goes
// through once the holder commits.
TEST_F(DatabaseTest, AWaitForAnotherStationsLockIsAnnouncedAndEnds)
{
    std::mutex eventsMutex;
    std::vector<bool> events;
    bool holderStillWritingAtStart = false;
    orv::test::LockHolder* lockHolder = nullptr;
    const std::thread::id self = std::this_thread::get_id();
    orv::db::setBusyWaitHandler([&](bool waiting) {
        // the holder may wait a moment too, for this station's read
        if (std::this_thread::get_id() != self)
            return;
        const std::lock_guard<std::mutex> lock(eventsMutex);
        events.push_back(waiting);
        // On the first wait, the handler records whether the holder still held the lock and then
        // releases it, so the insert proceeds before the 60000 ms fallback.
        if (waiting && lockHolder) {
            holderStillWritingAtStart = !lockHolder->released();
            // The other station lets go once this one waits for it.
            lockHolder->release();
        }
    });
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (9, 'sem espera')"));
    // With no other station there is no wait, so nothing is recorded.
    EXPECT_TRUE(events.empty()); // no other station: no wait

    orv::test::LockHolder holder(path, 60000);
    lockHolder = &holder;
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (2, 'segundo')")), 1);
    holder.finish();
    orv::db::setBusyWaitHandler({});
    EXPECT_TRUE(holder.failure().isEmpty()) << holder.failure().toStdString();
    // One start and one end: true, then false.
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_TRUE(holderStillWritingAtStart);
    EXPECT_EQ(rows(*db), 2);
}

// What failed, in words, naming the file; the engine's text kept apart.
TEST(DatabaseErrors, EachEngineFailureSaysWhatFailedAndNamesTheFile)
{
    const QString file = QStringLiteral("/srv/escritorio/Orvantis_be2000.Mdb");
    const struct {
        int code;
        const char* says;
    } cases[] = {
        {SQLITE_FULL, "Disco cheio: não foi possível gravar em /srv/escritorio/Orvantis_be2000.Mdb."},
        {SQLITE_READONLY, "O arquivo /srv/escritorio/Orvantis_be2000.Mdb não pode ser gravado (somente leitura)."},
        {SQLITE_READONLY_DIRECTORY,
         "A pasta de /srv/escritorio/Orvantis_be2000.Mdb não permite gravação (somente leitura)."},
        {SQLITE_IOERR_WRITE, "Erro de leitura ou gravação no arquivo /srv/escritorio/Orvantis_be2000.Mdb."},
        {SQLITE_CORRUPT, "O arquivo /srv/escritorio/Orvantis_be2000.Mdb está danificado ou não é um banco de dados."},
        {SQLITE_NOTADB, "O arquivo /srv/escritorio/Orvantis_be2000.Mdb está danificado ou não é um banco de dados."},
        {SQLITE_BUSY,
         "O banco de dados /srv/escritorio/Orvantis_be2000.Mdb está em uso por outra estação. Tente novamente."},
        {SQLITE_LOCKED,
         "O banco de dados /srv/escritorio/Orvantis_be2000.Mdb está em uso por outra estação. Tente novamente."},
        {SQLITE_CONSTRAINT_UNIQUE, "Os dados não foram gravados: violam uma regra do banco de dados."},
    };
    for (const auto& c : cases) {
        // Whatever the code, the detail is the engine text passed in, unchanged.
        const DbError e = errorForCode(c.code, file, QStringLiteral("engine text"));
        EXPECT_EQ(e.message(), QString::fromUtf8(c.says)) << c.code;
        EXPECT_EQ(e.detail(), QStringLiteral("engine text")) << c.code;
    }
}

TEST_F(DatabaseTest, AFileThatIsNoDatabaseIsNamedAsSuch)
{
    QFile text(dir.filePath(QStringLiteral("texto.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("not a database, only text ").repeated(200));
    text.close();
    try {
        Database::open(text.fileName(), QStringLiteral("notadb"));
        FAIL() << "opened a text file";
    } catch (const DbError& e) {
        // The message names the file, while the engine's own wording ends up in the detail.
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo %1 está danificado ou não é um banco de dados.")
                                   .arg(text.fileName()));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("not a database"))) << e.detail().toStdString();
    }
}

// Root ignores permissions: these run only as an ordinary user.
TEST_F(DatabaseTest, AReadOnlyFileOrFolderIsNamedWhenAWriteFails)
{
    // For root, chmod would not block the write, so the test cannot fail as intended.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions are not enforced for root";
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray file = QFile::encodeName(path);
    const struct {
        const char* name;
        const QByteArray& target;
        mode_t mode;
        QString says;
    } cases[] = {
        {"file", file, 0444, QStringLiteral("O arquivo %1 não pode ser gravado (somente leitura).").arg(path)},
        {"folder", folder, 0555, QStringLiteral("A pasta de %1 não permite gravação (somente leitura).").arg(path)},
    };
    // The fixture's connection is dropped so that each case opens a fresh connection under the
    // changed permissions.
    db.reset();
    // Each insert uses a new code (11, then 12), so a unique-key failure cannot hide the
    // permission failure.
    int code = 10;
    for (const auto& c : cases) {
        struct stat before {};
        // The mode is saved first so that it can be restored after each case.
        ASSERT_EQ(::stat(c.target.constData(), &before), 0);
        ASSERT_EQ(::chmod(c.target.constData(), c.mode), 0);
        try {
            auto station = Database::open(path, nextConnectionName());
            station->execute(QStringLiteral("INSERT INTO Pessoas VALUES (?, 'x')"), {++code});
            ADD_FAILURE() << c.name << ": the write went through";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), c.says) << c.name << ": " << e.detail().toStdString();
        }
        ::chmod(c.target.constData(), before.st_mode & 07777);
    }
}

TEST_F(DatabaseTest, ABrokenViewStopsOnlyItself)
{
    db->execute(QStringLiteral("CREATE TABLE Velha (a)"));
    db->execute(QStringLiteral("CREATE VIEW QryVelha AS SELECT a FROM Velha"));
    db->execute(QStringLiteral("DROP TABLE Velha"));
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'a')")), 1);
    // Only the select from the broken view fails: the write to Pessoas just before it still
    // succeeds.
    EXPECT_THROW(db->scalar(QStringLiteral("SELECT a FROM QryVelha")), DbError);
}

// The typed binds of long row runs keep each row's own text although the
// statement reuses its buffers, and store what bind() would.
TEST_F(DatabaseTest, TypedBindsStoreWhatTheVariantBindStores)
{
    db->execute(QStringLiteral("CREATE TABLE Valores (Texto TEXT, Data TEXT, Numero INTEGER)"));
    struct Row {
        QString text;
        QDate date;
        qint64 number;
    };
    // The long text comes before a short one to show that buffer reuse does not mix rows. The rows
    // also cover a null text, an invalid date, years 999 and 9999, a value beyond 32 bits and
    // non-Latin text.
    const std::vector<Row> rows = {
        {QStringLiteral("INDÚSTRIA AÇAÍ D'ÁVILA LTDA, um nome bem mais longo que o seguinte"), QDate(2025, 11, 4), 1},
        {QStringLiteral("curto"), QDate(), -7},
        {QString(), QDate(999, 1, 2), 3'000'000'000LL},
        {QStringLiteral("日本"), QDate(9999, 12, 31), 0},
    };
    {
        orv::db::Statement typed(db->nativeHandle(),
                                 QStringLiteral("INSERT INTO Valores (Texto, Data, Numero) VALUES (?, ?, ?)"));
        for (const Row& row : rows) {
            // A null QString is bound as NULL, since bindText takes text only.
            if (row.text.isNull())
                typed.bindNull(1);
            else
                typed.bindText(1, row.text);
            typed.bindDate(2, row.date);
            typed.bindInt(3, row.number);
            typed.step();
            // reset after each step lets the same prepared statement take the next row's binds.
            typed.reset();
        }
        // Index 4 lies beyond the three placeholders and throws.
        EXPECT_THROW(typed.bindText(4, QStringLiteral("x")), DbError);
    }
    orv::db::Statement read(db->nativeHandle(),
                            QStringLiteral("SELECT Texto, Data, Numero FROM Valores ORDER BY rowid"));
    for (const Row& row : rows) {
        ASSERT_TRUE(read.step());
        // Each stored value must equal what normalizeValue gives for the same value, which is what
        // bind() would store.
        EXPECT_EQ(read.value(0), orv::db::normalizeValue(row.text.isNull() ? QVariant() : QVariant(row.text)));
        EXPECT_EQ(read.value(1), orv::db::normalizeValue(row.date));
        EXPECT_EQ(read.value(2).toLongLong(), row.number);
    }
    EXPECT_FALSE(read.step());
}

} // namespace

// An empty date box hands over an invalid date: it must be stored as no date.
TEST(DatabaseValues, InvalidDatesAndTimesAreBoundAsNull)
{
    using orv::db::normalizeValue;
    // Invalid dates, date-times and times all become an invalid QVariant, whereas a valid date
    // becomes ISO text such as 2025-11-04.
    EXPECT_FALSE(normalizeValue(QDate()).isValid());
    EXPECT_FALSE(normalizeValue(QDateTime()).isValid());
    EXPECT_FALSE(normalizeValue(QTime()).isValid());
    EXPECT_EQ(normalizeValue(QDate(2025, 11, 4)).toString(), QStringLiteral("2025-11-04"));
}

namespace {

// A text rebound while the statement is mid-step is refused; the rows still
// to come read the text bound before, which stays alive (under the
// sanitizers, a freed buffer would be read here).
TEST_F(DatabaseTest, ARefusedTextBindKeepsTheTextBoundBefore)
{
    // ?1 appears in both halves of the UNION ALL, so the statement yields two rows from one bind.
    orv::db::Statement both(db->nativeHandle(), QStringLiteral("SELECT ?1 UNION ALL SELECT ?1 || ''"));
    const QString first = QStringLiteral("primeiro valor, do tamanho de uma linha de despacho");
    both.bindText(1, first);
    ASSERT_TRUE(both.step());
    EXPECT_EQ(both.value(0).toString(), first);
    // Rebinding between rows throws, and the second row still reads the first text.
    EXPECT_THROW(both.bindText(1, QString(4096, QLatin1Char('x'))), DbError);
    ASSERT_TRUE(both.step());
    EXPECT_EQ(both.value(0).toString(), first);
    EXPECT_FALSE(both.step());
    // Reset, the statement takes the new text.
    both.reset();
    both.bindText(1, QStringLiteral("outro"));
    ASSERT_TRUE(both.step());
    EXPECT_EQ(both.value(0).toString(), QStringLiteral("outro"));
}

} // namespace
