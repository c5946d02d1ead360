#include "DbTestSupport.h"

#include "platform/ui/DatabaseBusy.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/Services.h"

namespace {

class DatabaseBusyPointerTest : public orv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute(QStringLiteral("CREATE TABLE Pessoas (Codigo INTEGER, Nome TEXT COLLATE JET)"));
        orv::ui::installDatabaseBusyPointer();
    }
    void TearDown() override { orv::db::setBusyWaitHandler({}); }

    // A write that must wait for another station's lock.
    void writeWhileAnotherStationHoldsTheLock()
    {
        orv::test::LockHolder holder(path, 200);
        EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (1, 'um')")), 1);
        holder.finish();
        EXPECT_TRUE(holder.failure().isEmpty()) << holder.failure().toStdString();
    }

    orv::ui::ScriptedServices services;
};

TEST_F(DatabaseBusyPointerTest, TheHourglassShowsWhileAWriteWaitsForTheLock)
{
    db->execute(QStringLiteral("INSERT INTO Pessoas VALUES (0, 'sem espera')"));
    EXPECT_EQ(services.busyTimes(), 0);
    writeWhileAnotherStationHoldsTheLock();
    EXPECT_EQ(services.busyTimes(), 1);
    EXPECT_FALSE(services.busy());
}

// The wait ends inside a longer action: the action's hourglass stays.
TEST_F(DatabaseBusyPointerTest, AnActionsHourglassOutlastsAWaitInsideIt)
{
    {
        orv::ui::BusyScope action;
        writeWhileAnotherStationHoldsTheLock();
        EXPECT_TRUE(services.busy());
    }
    EXPECT_FALSE(services.busy());
    EXPECT_EQ(services.busyTimes(), 1);
}

} // namespace
