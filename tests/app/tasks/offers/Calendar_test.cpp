// The task calendar opened from the task manager's "Naptár...": its periods,
// the bars the task-list walk lays, the status bar and the way back to a task.
#include "app/tasks/calendar/TfrmNaptar.h"
#include "app/users/TBorvikaDM.h"
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include <QAction>
#include <QDate>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>

using namespace tasks;

namespace {

// Stores dated tasks in a project, opens the calendar through the main window's command and reads
// back the bars its view holds. Calendar() focuses first_ before triggering, so the window opens
// on that project; the tests store their tasks before calling it. Dates are whole day numbers,
// while bars are measured in minutes from the start of the shown range, and kDay converts between
// them. Where a test needs a range that does not depend on the weekday, it replaces PickPeriod and
// triggers the custom period.
constexpr int kDay = 1440;

// The day number since 30 December 1899, at midnight: 1 January 2000 is 36526.
TDateTime DayOf(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

} // namespace

class CalendarTest : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        tree_ = Project(QStringLiteral("Irodaház"));
        first_ = Dated(QStringLiteral("Első"), Today(), 1, 0);
    }

    // Stores a task whose duration counts the days after the first, so 2 covers three days. A
    // closed date of 0 leaves it open with state 0; another value closes it with state 2.
    int32_t Dated(const QString& caption, TDateTime start, double duration, TDateTime closed, int32_t priority = 1)
    {
        const int32_t id = NewTask(tree_, -1, caption);
        Store(id, [&](TPPNodeData& data) {
            data.StartDate = start;
            data.Duration = duration;
            data.ClosedDate = closed;
            data.State = closed != 0 ? 2 : 0;
            data.Priority = priority;
        });
        return id;
    }

    // The calendar of the main window's command, on the project's tasks.
    TfrmNaptar& Calendar()
    {
        Node(first_);
        Window().aCalendar->trigger();
        auto* calendar = Window().findChild<TfrmNaptar*>();
        EXPECT_NE(calendar, nullptr);
        return *calendar;
    }

    // The bars of the task: {start minute, length minutes, red} each.
    struct TBar {
        int32_t start;
        int32_t length;
        bool overdue;
        int row;
        // Compares the row as well, so expected bars take their row from the bars found; for an
        // overdue task this still proves that both its bars share one row.
        bool operator==(const TBar&) const = default;
    };
    std::vector<TBar> Bars(TfrmNaptar& calendar, int32_t taskId)
    {
        std::vector<TBar> bars;
        for (int row = 0; row < calendar.View->RowCount(); ++row)
            for (int index = 0;; ++index) {
                // An item with ID 0 marks the end of the row.
                const TMakingItem item = calendar.View->GetItem(row, index);
                if (item.ID == 0)
                    break;
                const auto* data = static_cast<const TNaptarData*>(calendar.View->ItemData(item));
                if (data != nullptr && data->TaskID == taskId)
                    bars.push_back({item.Start, item.Length, QColor::fromRgba(item.Color) == QColor(0xFF, 0x51, 0x51),
                                    row});
            }
        return bars;
    }

    int32_t tree_ = 0;
    int32_t first_ = 0;
};

TEST_F(CalendarTest, AWeekRunsMondayToSundayAndTheSameWeekIsNotRefreshed)
{
    TfrmNaptar& calendar = Calendar();
    EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Feladatkezelő naptár"));
    EXPECT_EQ(calendar.ViewKind(), TfrmNaptar::vkWeek);
    QDate sunday = QDate::currentDate();
    // Sunday is the edge that tells the week's start: a week counted from Sunday would begin here
    // and not six days earlier.
    while (sunday.dayOfWeek() != 7)
        sunday = sunday.addDays(1);
    calendar.SetCalendarDate(DayOf(sunday));
    EXPECT_EQ(calendar.Filter().From, DayOf(sunday) - 6);
    EXPECT_EQ(calendar.Filter().To, DayOf(sunday));
    const int refreshes = calendar.RefreshCount();
    // Three days back is the Thursday of the same week; the day after the Sunday is the next
    // Monday, which must refresh exactly once.
    calendar.SetCalendarDate(DayOf(sunday.addDays(-3)));
    EXPECT_EQ(calendar.RefreshCount(), refreshes) << "the same week";
    calendar.SetCalendarDate(DayOf(sunday.addDays(1)));
    EXPECT_EQ(calendar.RefreshCount(), refreshes + 1);
    EXPECT_EQ(calendar.Filter().From, DayOf(sunday) + 1);
}

TEST_F(CalendarTest, BarsFollowTheTasksDatesAndClosing)
{
    const TDateTime today = Today();
    const int32_t open = Dated(QStringLiteral("Nyitott"), today - 2, 0, 0);
    const int32_t overdue = Dated(QStringLiteral("Lejárt"), today - 5, 2, 0, 2);
    const int32_t early = Dated(QStringLiteral("Korán kész"), today - 6, 5, today - 4);
    const int32_t reversed = Dated(QStringLiteral("Fordított"), today - 1, 1, today - 3);
    TfrmNaptar& calendar = Calendar();
    // Takes the place of the question for a period, so it must be set before the trigger. The
    // range spans 21 days, from today - 10 to today + 10 inclusive.
    calendar.PickPeriod = [today](TDateTime& from, TDateTime& to) {
        from = today - 10;
        to = today + 10;
        return true;
    };
    calendar.aCustomPeriod->trigger();
    ASSERT_EQ(calendar.Filter().From, today - 10);
    const auto minute = [&](TDateTime day) { return int32_t(day - (today - 10)) * kDay; };

    const std::vector<TBar> openBars = Bars(calendar, open);
    ASSERT_EQ(openBars.size(), 1u);
    EXPECT_EQ(openBars[0].start, minute(today - 2));
    // The bar starts at 8 * 1440 = 11520 and must reach 21 * 1440 = 30240, the end of the last
    // day, as the task is neither closed nor given a duration.
    EXPECT_GE(openBars[0].start + openBars[0].length, minute(today + 11)) << "to the end of the range";

    const std::vector<TBar> overdueBars = Bars(calendar, overdue);
    ASSERT_EQ(overdueBars.size(), 2u);
    // Duration 2 from today - 5 gives three days, minutes 7200 to 11520. The second bar goes on
    // from there for three more days, to 15840, the end of today.
    EXPECT_EQ(overdueBars[0], (TBar{minute(today - 5), 3 * kDay, true, overdueBars[0].row})) << "high priority red";
    EXPECT_EQ(overdueBars[1], (TBar{minute(today - 2), 3 * kDay, true, overdueBars[0].row})) << "red up to today";

    // Closed on the third of its six planned days: the bar stops with the closing day and is not
    // red.
    EXPECT_EQ(Bars(calendar, early), (std::vector<TBar>{{minute(today - 6), 3 * kDay, false, Bars(calendar, early)[0].row}}));
    // Closed two days before its start, so there is no span to draw; BarOf gives 0 for such a
    // task.
    EXPECT_TRUE(Bars(calendar, reversed).empty());
    EXPECT_EQ(calendar.BarOf(reversed), 0);
    const auto listed = [&](int32_t id) {
        return std::any_of(calendar.Rows().begin(), calendar.Rows().end(),
                           [id](const TListData& row) { return row.NodeID == id; });
    };
    EXPECT_TRUE(listed(reversed)) << "listed without a bar";
    EXPECT_EQ(calendar.List->topLevelItemCount(), int(calendar.Rows().size()));
}

TEST_F(CalendarTest, EitherBarOfAnOverdueTaskOpensItInTheMainWindow)
{
    const int32_t overdue = Dated(QStringLiteral("Lejárt"), Today() - 5, 2, 0);
    TfrmNaptar& calendar = Calendar();
    calendar.aAllUsers->trigger();
    ASSERT_EQ(Bars(calendar, overdue).size(), 2u);
    for (int index = 0; index < 2; ++index) {
        // Puts the focus back on another task in each round, or the second bar would pass on the
        // focus left by the first.
        Node(first_);
        const int row = Bars(calendar, overdue)[0].row;
        ASSERT_TRUE(calendar.View->SelectItem(calendar.View->GetItem(row, index).ID));
        calendar.aOpenTask->trigger();
        EXPECT_EQ(TPPCom::NodeData(Window().FocusedNode()).NodeID, overdue) << index;
    }
}

TEST_F(CalendarTest, TheListShowsTheSharedPictureOfALowAndAHighPriorityOnly)
{
    const int32_t low = Dated(QStringLiteral("Ráér"), Today(), 1, 0, 0);
    const int32_t high = Dated(QStringLiteral("Sürgős"), Today(), 1, 0, 2);
    TfrmNaptar& calendar = Calendar();
    const auto picture = [&](int32_t id) {
        for (int row = 0; row < calendar.List->topLevelItemCount(); ++row)
            if (QTreeWidgetItem* item = calendar.List->topLevelItem(row); item->data(0, Qt::UserRole).toInt() == id)
                return item->icon(0).pixmap(16, 16).toImage();
        // A missing row also gives a null image, which the normal priority check accepts, so the
        // failure recorded here is needed.
        ADD_FAILURE() << "task " << id << " not listed";
        return QImage();
    };
    const auto shared = [](int index) { return BorvikaDM().Image(index).pixmap(16, 16).toImage(); };
    // Without these two checks, missing or identical pictures could make the comparisons below
    // pass.
    ASSERT_FALSE(shared(TBorvikaDM::LowPriorityImage).isNull());
    EXPECT_NE(shared(TBorvikaDM::LowPriorityImage), shared(TBorvikaDM::HighPriorityImage));
    EXPECT_EQ(picture(low), shared(TBorvikaDM::LowPriorityImage));
    EXPECT_EQ(picture(high), shared(TBorvikaDM::HighPriorityImage));
    EXPECT_TRUE(picture(first_).isNull()) << "normal priority";
}

TEST_F(CalendarTest, EmptyFiltersShowAllProjectsAndUsers)
{
    TfrmNaptar& calendar = Calendar();
    EXPECT_EQ(calendar.StatusPanels[5]->text(), QStringLiteral("Irodaház"));
    EXPECT_EQ(calendar.StatusPanels[7]->text(), QStringLiteral("anna"));
    calendar.aAllProjects->trigger();
    calendar.aAllUsers->trigger();
    EXPECT_EQ(calendar.StatusPanels[5]->text(), QStringLiteral("Minden projekt"));
    EXPECT_EQ(calendar.StatusPanels[7]->text(), QStringLiteral("Minden felelős"));
}

TEST_F(CalendarTest, ALongPeriodDoesNotHang)
{
    Dated(QStringLiteral("Nyitott"), Today(), 0, 0);
    TfrmNaptar& calendar = Calendar();
    calendar.PickPeriod = [](TDateTime& from, TDateTime& to) {
        from = DayOf(QDate(2000, 1, 1));
        to = DayOf(QDate(2060, 12, 31));
        return true;
    };
    // The period covers 22281 days. grab() paints the view, so drawing counts in the 30 seconds as
    // well as laying the bars.
    const QDeadlineTimer deadline(30000);
    calendar.aCustomPeriod->trigger();
    calendar.View->grab();
    EXPECT_FALSE(deadline.hasExpired());
    EXPECT_GE(calendar.View->ItemCount(), 2);
}
