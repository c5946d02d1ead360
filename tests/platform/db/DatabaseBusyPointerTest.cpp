#include "DbTestSupport.h"

#include "platform/ui/DatabaseBusy.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/Services.h"

namespace {

// The scripted pointer, which lets another station's lock go once it shows
// the hourglass.
class PointerLettingGo final : public orv::ui::BusyPointer {
public:
    PointerLettingGo(orv::ui::BusyPointer& scripted, orv::test::LockHolder& holder)
        : m_scripted(scripted), m_holder(holder)
    {
        orv::ui::setBusyPointer(this);
    }
    ~PointerLettingGo() override { orv::ui::setBusyPointer(&m_scripted); }
    PointerLettingGo(const PointerLettingGo&) = delete;
    PointerLettingGo& operator=(const PointerLettingGo&) = delete;

    void setBusy(bool busy) override
    {
        m_scripted.setBusy(busy);
        if (busy)
            m_holder.release();
    }

private:
    orv::ui::BusyPointer& m_scripted;
    orv::test::LockHolder& m_holder;
};

class DatabaseBusyPointerTest : public orv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute(QStringLiteral("CREATE TABLE Pessoas (Codigo INTEGER, Nome TEXT COLLATE JET)"));
        orv::ui::installDatabaseBusyPointer();
    }
    void TearDown() override { orv::db::setBusyWaitHandler({}); }

    // A write that must wait for another station's lock, which the other
    // station lets go once the hourglass shows, else after `holdMs`.
    void writeWhileAnotherStationHoldsTheLock(int holdMs)
    {
        orv::test::LockHolder holder(path, holdMs);
        const PointerLettingGo pointer(services, holder);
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
    writeWhileAnotherStationHoldsTheLock(60000);
    EXPECT_EQ(services.busyTimes(), 1);
    EXPECT_FALSE(services.busy());
}

// The wait ends inside a longer action: the action's hourglass stays.
TEST_F(DatabaseBusyPointerTest, AnActionsHourglassOutlastsAWaitInsideIt)
{
    {
        orv::ui::BusyScope action;
        // The hourglass is the action's already: the wait shows none anew.
        writeWhileAnotherStationHoldsTheLock(200);
        EXPECT_TRUE(services.busy());
    }
    EXPECT_FALSE(services.busy());
    EXPECT_EQ(services.busyTimes(), 1);
}

} // namespace
