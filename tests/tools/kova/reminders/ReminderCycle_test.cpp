// The reminder poll's cycle through the service object and two workstations
// of one user at once: one poll at a time, an error box holding the next,
// the module's end while a poll runs, and a snooze on one workstation
// outliving the other's old copy.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/reminders/InstallReminderWindows.h"
#include "tools/kova/reminders/TfrmReminders.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QTreeWidget>

#include <thread>

using kova::common::TKovaCom;
using kova::common::TKovaReminderList;
using kova::data::TKovaReportLinks;
using kova::reminders::TfrmReminders;

namespace {

bool ProcessUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Workstation B, user 1 as well: polls twice (the reminder shows once), says
// so, waits until A snoozed, then dismisses its old copy.
int DismissOldCopy()
{
    TestApplication();
    TMessageBoxAnswerer boxes;
    TKovaCom com;
    com.SetSession(1, "07", true);
    QWidget owner;
    com.SetFormOwner(&owner);
    kova::reminders::InstallReminderWindows(com);
    for (int poll = 0; poll < 2; ++poll) {
        com.StartReminderPoll();
        if (!ProcessUntil([&com] { return com.ReminderTimer().isActive(); }))
            return 4;
    }
    auto* window = owner.findChild<TfrmReminders*>();
    if (window == nullptr || window->ReminderCount() != 1)
        return 5;
    otherworkstation::Signal("b-shown");
    if (!otherworkstation::WaitForSignal("a-snoozed"))
        return 6;
    window->List()->topLevelItem(0)->setSelected(true);
    window->findChild<QAction*>(QStringLiteral("aDismiss"))->trigger();
    com.SetFormOwner(nullptr);
    return window->ReminderCount() == 0 && boxes.Boxes().empty() ? 0 : 7;
}

class ReminderTasks : public ::testing::Environment {
public:
    void SetUp() override { otherworkstation::Register("kova-reminder-old-copy", DismissOldCopy); }
};

::testing::Environment* const kReminderTasks = ::testing::AddGlobalTestEnvironment(new ReminderTasks);

// Answers like the fixture's answerer, but looks at the reminder cycle while
// its box is open, as a user who has not yet confirmed it.
class HoldingBoxes : public TMessageBoxAnswerer {
public:
    explicit HoldingBoxes(TKovaCom& com) : com_(com) {}
    int Show(const TMessageBoxRequest& request) override
    {
        const QDeadlineTimer deadline(200);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            TimerRanWhileOpen = TimerRanWhileOpen || com_.ReminderTimer().isActive();
        }
        return TMessageBoxAnswerer::Show(request);
    }
    bool TimerRanWhileOpen = false;

private:
    TKovaCom& com_;
};

class ReminderCycleTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::reminders::InstallReminderWindows(Com());
        const int project = AddProject(QStringLiteral("Alfa"));
        report_ = AddReport(project, AddArea(project, QStringLiteral("Terület")), QStringLiteral("Az esemény"));
    }

    int AddReminder(const QString& subject, const QDateTime& due)
    {
        return TKovaReportLinks(Com().DM()).InsertReminder(report_, 1, QString(), subject, due);
    }

    int report_ = -1;
};

TEST_F(ReminderCycleTest, OnePollAtATimeTheTimerOffWhileItRuns)
{
    AddReminder(QStringLiteral("Esedékes"), QDateTime::currentDateTime().addSecs(-5));
    int found = 0;
    QObject::connect(&Com(), &TKovaCom::RemindersFound, [&found](const TKovaReminderList&) { ++found; });
    Com().StartReminderPoll();
    EXPECT_FALSE(Com().ReminderTimer().isActive());
    Com().StartReminderPoll();
    ASSERT_TRUE(WaitUntil([this] { return Com().ReminderTimer().isActive(); }));
    Wait(50);
    EXPECT_EQ(found, 1);
}

// The session set again as often as the poll's period never puts the poll off.
TEST_F(ReminderCycleTest, TheSessionSetAgainKeepsTheNextPollsTime)
{
    ASSERT_TRUE(Com().ReminderTimer().isActive());
    // A timer of a minute keeps whole seconds: past one and a half, a restart
    // would count the whole period again.
    Wait(1500);
    Com().SetSession(1, "07", true);
    EXPECT_TRUE(Com().ReminderTimer().isActive());
    EXPECT_LT(Com().ReminderTimer().remainingTime(), Com().ReminderTimer().interval() - 750);
}

// A store let go is polled no more, and no box says the poll failed; the
// next session that connects it polls again.
TEST_F(ReminderCycleTest, AStoreLetGoIsNotPolledUntilASessionConnectsIt)
{
    TMessageBoxAnswerer boxes;
    Com().DM().Connect(false);
    Com().StartReminderPoll();
    Wait(50);
    EXPECT_FALSE(Com().ReminderTimer().isActive());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastBox().Text.toStdString();
    Com().SetSession(1, "07", true);
    EXPECT_TRUE(Com().ReminderTimer().isActive());
}

TEST_F(ReminderCycleTest, APendingErrorBoxHoldsTheNextPoll)
{
    HoldingBoxes boxes(Com());
    Exec(QStringLiteral("DROP TABLE kova.REMINDER"));
    Com().StartReminderPoll();
    ASSERT_TRUE(WaitUntil([&boxes] { return !boxes.Boxes().empty(); }));
    EXPECT_TRUE(boxes.LastBox().Text.startsWith(QStringLiteral("Hiba az emlékeztetők frissítésekor (")))
        << boxes.LastBox().Text.toStdString();
    EXPECT_FALSE(boxes.TimerRanWhileOpen);
    ASSERT_TRUE(WaitUntil([this] { return Com().ReminderTimer().isActive(); }));
    // The store still away: the next failure shows no second box.
    Com().StartReminderPoll();
    ASSERT_TRUE(WaitUntil([this] { return Com().ReminderTimer().isActive(); }));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(ReminderCycleTest, TheModuleEndedMidPollShowsNothing)
{
    for (int i = 0; i < 200; ++i)
        AddReminder(QStringLiteral("R%1").arg(i), QDateTime::currentDateTime().addSecs(-5));
    {
        TKovaCom module;
        module.SetSession(1, "07", true);
        QWidget owner;
        module.SetFormOwner(&owner);
        kova::reminders::InstallReminderWindows(module);
        module.StartReminderPoll();
        module.SetFormOwner(nullptr);
    }
    Wait(200);
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(ReminderCycleTest, ASnoozeOnOneWorkstationOutlivesTheOthersOldCopy)
{
    const int id = AddReminder(QStringLiteral("Közös"), QDateTime::currentDateTime().addSecs(-5));
    Com().StartReminderPoll();
    ASSERT_TRUE(WaitUntil([this] { return Com().ReminderTimer().isActive(); }));
    auto* window = Owner()->findChild<TfrmReminders*>();
    ASSERT_NE(window, nullptr);
    int result = -1;
    std::thread other([&result] { result = otherworkstation::Run("kova-reminder-old-copy"); });
    const bool shown = otherworkstation::WaitForSignal("b-shown");
    QDateTime snoozed;
    if (shown) {
        window->List()->topLevelItem(0)->setSelected(true);
        window->findChild<QAction*>(QStringLiteral("aSnooze"))->trigger();
        snoozed = TKovaReportLinks(Com().DM()).GetReminder(id).DueDate;
    }
    otherworkstation::Signal("a-snoozed");
    other.join();
    ASSERT_TRUE(shown);
    EXPECT_EQ(result, 0);
    // The row B fetched is gone, A's stays with A's time.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kova.REMINDER")), 1);
    EXPECT_EQ(TKovaReportLinks(Com().DM()).GetReminder(id).DueDate, snoozed);
    EXPECT_GT(snoozed, QDateTime::currentDateTime().addSecs(240));
}

}  // namespace
