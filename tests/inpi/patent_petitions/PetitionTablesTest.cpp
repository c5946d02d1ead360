// The petition tables of a new office: the shared tables keep one number per
// kind of window, the transfer table keeps its document columns where the
// window reads them, and the forms database holds both print tables.

#include "OfficeFixture.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace orv;

namespace {

QStringList columnsOf(db::Database& database, const QString& table)
{
    QStringList out;
    QSqlQuery info = database.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (info.next())
        out << info.value(0).toString();
    return out;
}

class PetitionTablesTest : public test::StartedOfficeTest {
protected:
    db::Database& backEnd() { return *g->BackEndDatabase; }
};

TEST_F(PetitionTablesTest, SharedTablesHoldOneRowPerNumberAndKind)
{
    for (const char* table : {"PedidoPetiçãoTransferência", "PedidoDevoluçãoPrazo"}) {
        SCOPED_TRACE(table);
        const QString insert = QStringLiteral("INSERT INTO [%1] (NumProcesso, PatenteDesenho) VALUES (?, ?)")
                                   .arg(QString::fromUtf8(table));
        backEnd().execute(insert, {QStringLiteral("PI 0101010-1"), false});
        backEnd().execute(insert, {QStringLiteral("PI 0101010-1"), true});
        // The same number, in another case, is the same number.
        EXPECT_THROW(backEnd().execute(insert, {QStringLiteral("pi 0101010-1"), false}), db::DbError);
    }
    const QString insert = QStringLiteral("INSERT INTO PedidoPetiçãoPatente (NumProcesso) VALUES (?)");
    backEnd().execute(insert, {QStringLiteral("PI 0101010-1")});
    EXPECT_THROW(backEnd().execute(insert, {QStringLiteral("PI 0101010-1")}), db::DbError);
}

TEST_F(PetitionTablesTest, DocumentColumnsStandWhereTheWindowsReadThem)
{
    const QStringList transfer = columnsOf(backEnd(), QStringLiteral("PedidoPetiçãoTransferência"));
    ASSERT_GE(transfer.size(), 49);
    EXPECT_EQ(transfer.at(0), QStringLiteral("NumProcesso"));
    EXPECT_EQ(transfer.at(36), QStringLiteral("CEPProc"));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(transfer.at(36 + n), QStringLiteral("Documento%1").arg(n));
        EXPECT_EQ(transfer.at(42 + n), QStringLiteral("Fls%1").arg(n));
    }
    // The fields the design window writes are there too.
    for (const char* field : {"Nacionalidade", "EmailCedente", "AnexoTítulo", "UFProc", "i87", "fls87"})
        EXPECT_TRUE(transfer.contains(QString::fromUtf8(field))) << field;
    EXPECT_EQ(columnsOf(backEnd(), QStringLiteral("PedidoDevoluçãoPrazo")).size(), 22);
    EXPECT_EQ(columnsOf(backEnd(), QStringLiteral("PedidoPetiçãoPatente")).size(), 113);

    auto forms = db::Database::open(g->FormsDatabasePath, QStringLiteral("formsCheck"));
    const QStringList printed = columnsOf(*forms, QStringLiteral("FormPetiçãoTransferência"));
    ASSERT_EQ(printed.size(), 46);
    EXPECT_EQ(printed.at(29), QStringLiteral("CEPProc"));
    EXPECT_EQ(printed.at(30), QStringLiteral("Documento1"));
    EXPECT_EQ(printed.at(41), QStringLiteral("Fls6"));
    EXPECT_EQ(columnsOf(*forms, QStringLiteral("FormPedidoDevoluçãoPrazo")).size(), 15);
}

} // namespace
