#include "PartiesFixture.h"

#include "startup/MenuGeral.h"

using namespace orv;

class RegisterCountsTest : public test::PartiesTest {};

// The general-information counts over the real registers: a party with both
// roles counts once as client and once as holder.
TEST_F(RegisterCountsTest, CountsEachRegister)
{
    addParty(1, 0, QStringLiteral("SILVA"));
    addParty(2, 2, QStringLiteral("SOUZA"), "S");
    addParty(0, 5001, QStringLiteral("TITULAR SÓ"), "S", " ");
    addPatent(QStringLiteral("PI 0101234-5"), 1);
    addDesign(QStringLiteral("DI 6501234-5"), 2, 2);
    const RegisterCounts c = countRegisters(*g);
    EXPECT_EQ(c.clients, 2);
    EXPECT_EQ(c.holders, 2);
    EXPECT_EQ(c.patents, 1);
    EXPECT_EQ(c.designs, 1);
    EXPECT_EQ(c.histories, 0); // no history rows: nothing to count
    EXPECT_EQ(registerCountsText(c).split(QStringLiteral("\r\n")).size(), 5);
}
