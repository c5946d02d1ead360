// The petitions' look-ups in the registers, on a real office back-end.

#include "OfficeFixture.h"

#include "inpi/patent_petitions/PetitionRequests.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

class PetitionRequestsTest : public test::StartedOfficeTest {
protected:
    db::Database& db() { return *g->BackEndDatabase; }
};

TEST_F(PetitionRequestsTest, TheFirstNumberBeginningWithWhatWasTypedIsFound)
{
    for (const char* number : {"PI 0101010-1", "PI 0202020-2", "PI0303030-3", "MU 8000001-0", "DI 0505050-5",
                               "pi 0606060-6", "PI 02'1"})
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho) VALUES (?)"),
                     {QString::fromUtf8(number)});
    const std::pair<const char*, const char*> cases[] = {
        {"P", "PI 0101010-1"},   {"pi 02", "PI 02'1"}, {"PI 020", "PI 0202020-2"}, {"PI0", "PI0303030-3"},
        {"PI 06", "pi 0606060-6"}, {"PI 02'", "PI 02'1"}, {"MU", "MU 8000001-0"},
        {"PI 09", ""},           {"X", ""},                 {"*", ""}};
    for (const auto& [prefix, found] : cases)
        EXPECT_EQ(inpi::firstProcessStartingWith(db(), QString::fromUtf8(prefix)), QString::fromUtf8(found)) << prefix;
}

TEST_F(PetitionRequestsTest, NatureCodesAndStoredNumbers)
{
    EXPECT_TRUE(inpi::isNatureCode(db(), QStringLiteral("pi 1")));
    EXPECT_TRUE(inpi::isNatureCode(db(), QStringLiteral("30 1")));
    EXPECT_FALSE(inpi::isNatureCode(db(), QStringLiteral("30 1"), inpi::NatureOf::Patents)); // a design nature
    EXPECT_FALSE(inpi::isNatureCode(db(), QStringLiteral("ZZ 1")));
    EXPECT_FALSE(inpi::isNatureCode(db(), QString()));
    db().execute(QStringLiteral("INSERT INTO Natureza (Código_Natureza) VALUES ('NN')"));
    EXPECT_TRUE(inpi::isNatureCode(db(), QStringLiteral("nn"), inpi::NatureOf::Patents)); // no answer is no refusal

    EXPECT_EQ(inpi::storedProcessNumber(QStringLiteral("pi 0101010-1")), QStringLiteral("PI 0101010-1"));
    EXPECT_EQ(inpi::storedProcessNumber(QStringLiteral("mu8000001-0 abcdef")), QStringLiteral("MU8000001-0 abcd"));
}

} // namespace
