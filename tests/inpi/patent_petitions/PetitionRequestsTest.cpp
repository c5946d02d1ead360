// The petitions' look-ups in the registers, on a real office back-end.

#include "OfficeFixture.h"

#include "inpi/patent_petitions/PetitionRequests.h"
#include "inpi/request_forms/RequestPrint.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

class PetitionRequestsTest : public test::StartedOfficeTest {
protected:
    // Every look-up in these tests reads the back-end database of the started office.
    db::Database& db() { return *g->BackEndDatabase; }
};

TEST_F(PetitionRequestsTest, TheFirstNumberBeginningWithWhatWasTypedIsFound)
{
    // The numbers mix cases, include one with no space after the prefix and one with an
    // apostrophe, and include a design number, all as bare index entries.
    for (const char* number : {"PI 0101010-1", "PI 0202020-2", "PI0303030-3", "MU 8000001-0", "DI 0505050-5",
                               "pi 0606060-6", "PI 02'1"})
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho) VALUES (?)"),
                     {QString::fromUtf8(number)});
    // Matching ignores case: "PI 06" finds "pi 0606060-6". The space counts, so "PI0" finds only
    // the number written without one. The expectations put "PI 02'1" before "PI 0202020-2" for "pi
    // 02", while "PI 020" skips it. "*" is no wildcard and "PI 09" matches nothing, and each gives
    // an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"P", "PI 0101010-1"},   {"pi 02", "PI 02'1"}, {"PI 020", "PI 0202020-2"}, {"PI0", "PI0303030-3"},
        {"PI 06", "pi 0606060-6"}, {"PI 02'", "PI 02'1"}, {"MU", "MU 8000001-0"},
        {"PI 09", ""},           {"X", ""},                 {"*", ""}};
    for (const auto& [prefix, found] : cases)
        EXPECT_EQ(inpi::firstProcessStartingWith(db(), QString::fromUtf8(prefix)), QString::fromUtf8(found)) << prefix;
}

TEST_F(PetitionRequestsTest, NatureCodesAndStoredNumbers)
{
    // The code before the space is checked without regard to case. "30" is a nature in general but
    // is refused when the check is limited to patents, and an empty number is refused.
    EXPECT_TRUE(inpi::isNatureCode(db(), QStringLiteral("pi 1")));
    EXPECT_TRUE(inpi::isNatureCode(db(), QStringLiteral("30 1")));
    EXPECT_FALSE(inpi::isNatureCode(db(), QStringLiteral("30 1"), inpi::NatureOf::Patents)); // a design nature
    EXPECT_FALSE(inpi::isNatureCode(db(), QStringLiteral("ZZ 1")));
    EXPECT_FALSE(inpi::isNatureCode(db(), QString()));
    // The new nature NN has no kind recorded, and the patents-only check still accepts it.
    db().execute(QStringLiteral("INSERT INTO Natureza (Código_Natureza) VALUES ('NN')"));
    EXPECT_TRUE(inpi::isNatureCode(db(), QStringLiteral("nn"), inpi::NatureOf::Patents)); // no answer is no refusal

    // The leading letters become upper case and the result keeps 16 characters, so the "abcdef"
    // suffix ends as "abcd", with its letters left as typed.
    EXPECT_EQ(inpi::storedProcessNumber(QStringLiteral("pi 0101010-1")), QStringLiteral("PI 0101010-1"));
    EXPECT_EQ(inpi::storedProcessNumber(QStringLiteral("mu8000001-0 abcdef")), QStringLiteral("MU8000001-0 abcd"));
}

TEST_F(PetitionRequestsTest, TheFormsTablesTakeEachValueAsItsColumnConvertsIt)
{
    // The transfer row stores a local date, document 1 checked with count 0, document 2 unchecked
    // with count 5, document 3 checked with count 12 and a null total. The deadline row stores
    // pedido 1, Patente 0 and CompAnexo 0.
    db().execute(QStringLiteral(
        "INSERT INTO [PedidoPetiçãoTransferência] (NumProcesso, pedido, Patente, Nome, Título, DataDepósito, "
        "DataLocal, Documento1, Fls1, Documento2, Fls2, Documento3, Fls3, TotFls, Selecionaimp, PatenteDesenho) "
        "VALUES ('PI 1', 1, 0, NULL, NULL, NULL, '2024-07-09', 1, 0, 0, 5, 1, 12, NULL, 1, 0)"));
    db().execute(QStringLiteral(
        "INSERT INTO [PedidoDevoluçãoPrazo] (NumProcesso, pedido, Patente, Nome, DataRPI, DataLocal, CompAnexo, "
        "Selecionaimp, PatenteDesenho) VALUES ('PI 2', 1, 0, NULL, NULL, '2024-07-09', 0, 1, 0)"));
    struct Case {
        const char* table;
        std::vector<inpi::PrintColumn> columns;
        inpi::RequestTable source;
        // column, expected value (null: no value at all)
        std::vector<std::pair<const char*, QVariant>> values;
    };
    // The expectations show each column's conversion. Dates print as day/month/year and nulls stay
    // null. A checked document prints its count, 0 included, while an unchecked one or a null
    // total prints as one blank. In the deadline table a set flag prints "X" and a clear one
    // prints one blank.
    const Case cases[] = {
        {"FormPetiçãoTransferência",
         inpi::transferPrintColumns(),
         inpi::transferTable(),
         {{"NumProcesso", QStringLiteral("PI 1")},
          {"pedido", 1},
          {"Patente", 0},
          {"Nome", QVariant()},
          {"Título", QVariant()},
          {"continuatítulo", 0},
          {"DataDepósito", QVariant()},
          {"DataLocal", QStringLiteral("09/07/2024")},
          {"Documento1", 1},
          {"Fls1", QStringLiteral("0")},
          {"Fls2", QStringLiteral(" ")},
          {"Fls3", QStringLiteral("12")},
          {"TotFls", QStringLiteral(" ")}}},
        {"FormPedidoDevoluçãoPrazo",
         inpi::returnOfDeadlinePrintColumns(),
         inpi::returnOfDeadlineTable(),
         {{"NumProcesso", QStringLiteral("PI 2")},
          {"pedido", QStringLiteral("X")},
          {"Patente", QStringLiteral(" ")},
          {"Nome", QVariant()},
          {"DataRPI", QVariant()},
          {"CompAnexo", QStringLiteral(" ")},
          {"DataLocal", QStringLiteral("09/07/2024")}}},
    };
    auto forms = db::Database::open(g->FormsDatabasePath, QStringLiteral("formsCheck"));
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        SCOPED_TRACE(c.table);
        // printData reads the request rows through a RequestStore and converts them column by
        // column. fillFormsTable returns the number of rows it wrote, 1 here.
        const inpi::PrintData data = inpi::printData(inpi::RequestStore(db(), c.source), c.columns);
        ASSERT_EQ(inpi::fillFormsTable(*forms, table, data), 1);
        for (const auto& [column, expected] : c.values) {
            const QVariant printed = forms->scalar(QStringLiteral("SELECT [%1] FROM [%2]").arg(QString::fromUtf8(column), table));
            // Null-ness is compared on its own, since a null value and an empty string read the
            // same through toString.
            EXPECT_EQ(db::isNull(printed), expected.isNull()) << column;
            if (!expected.isNull()) {
                EXPECT_EQ(printed.toString(), expected.toString()) << column;
            }
        }
    }
}

} // namespace
