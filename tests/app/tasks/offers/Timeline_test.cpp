// The timeline control on its own: geometry, the ruler's labels, the style
// rules, chains pushed by a move, hit zones, selection and the bounded
// search for free time.
#include "app/tasks/timeline/TMakingView.h"
#include "tests/kit/TestApplication.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tasks;

namespace {

// Each test gets a fresh control of 600 by 300 pixels that is never shown. The fixed size matters
// to the tests that probe single pixels.
class TimelineTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is created, so this runs ahead of
    // SetUp.
    TimelineTest() { TestApplication(); }
    void SetUp() override
    {
        view_ = std::make_unique<TMakingView>();
        view_->resize(600, 300);
    }
    int32_t Add(int32_t row, int32_t start, int32_t length, int32_t key = 1, const QColor& color = Qt::green)
    {
        return view_->AddItem(row, start, 0, 0, length, QStringLiteral("elem"), key, color);
    }
    // Finds an item by its id, wherever a move has put it. GetItem marks the end of a row with an
    // item of ID 0, which ends the inner loop; an unknown id gives a default item.
    TMakingItem Item(int32_t id)
    {
        for (int row = 0; row < view_->RowCount(); ++row)
            for (int index = 0;; ++index) {
                const TMakingItem item = view_->GetItem(row, index);
                if (item.ID == 0)
                    break;
                if (item.ID == id)
                    return item;
            }
        return {};
    }
    // The starts of a row's items in index order, up to the ID 0 that ends the row.
    std::vector<int32_t> Starts(int32_t row)
    {
        std::vector<int32_t> starts;
        for (int index = 0;; ++index) {
            const TMakingItem item = view_->GetItem(row, index);
            if (item.ID == 0)
                return starts;
            starts.push_back(item.Start);
        }
    }
    std::unique_ptr<TMakingView> view_;
};

} // namespace

TEST_F(TimelineTest, AnEmptyControlPaintsRulerAndHeaderAndScrollsNowhere)
{
    view_->SetStartDate(46000);
    // grab() renders the viewport into a pixmap without the widget being on screen.
    const QImage image = view_->viewport()->grab().toImage();
    EXPECT_EQ(view_->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view_->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(image.pixelColor(10, 100), view_->palette().color(QPalette::Button)) << "the row header strip";
    // Between two ticks of the minutes.
    EXPECT_EQ(image.pixelColor(198, view_->TopHeader() - 2), view_->LineColor) << "the ruler baseline";
    EXPECT_EQ(image.pixelColor(300, 200), view_->Color) << "no item";
}

// In the hour style one unit is 60 minutes and 10 pixels wide, and partial units are dropped both
// ways: 90 and 119 minutes both give one unit, and 25 pixels give two, or 120 minutes.
TEST_F(TimelineTest, PixelsAreWholeUnits)
{
    view_->SetStyle(vsHour);
    const int32_t id = Add(0, 0, 90);
    const QRect bar = view_->ItemRect(Item(id));
    EXPECT_EQ(bar.width(), view_->GetUnitWidth());
    EXPECT_EQ(bar.left(), view_->LeftHeader());
    EXPECT_EQ(view_->MinutesToPixels(119), 10);
    EXPECT_EQ(view_->PixelsToMinutes(25), 120);
}

TEST_F(TimelineTest, TheRulerLabelsAWeekWithOrWithoutItsDate)
{
    TDateTime last = 0;
    EXPECT_EQ(view_->RulerTick(10080, last).Label, QStringLiteral("168 óra (7 nap, 1 hét)"));
    EXPECT_EQ(view_->RulerTick(60, last).Label, QStringLiteral("1 óra"));
    EXPECT_TRUE(view_->RulerTick(15, last).Label.isEmpty());
    view_->SetStartDate(46000.75);
    EXPECT_EQ(view_->StartDate(), 46000) << "the date part only";
    // The argument is also an output: it comes back as the day of the tick. 10080 minutes are 7
    // days, so from 46000 it becomes 46007.
    last = 1;
    const QString dated = view_->RulerTick(10080, last).Label;
    EXPECT_TRUE(dated.startsWith(QStringLiteral("168 óra (7 nap, 1 hét, "))) << dated.toStdString();
    EXPECT_EQ(last, 46007);
}

TEST_F(TimelineTest, MonthAndYearNeedAStartDate)
{
    for (TMakingViewStyle style : {vsMonth, vsYear}) {
        // Each round returns to minutes and clears the date first. Otherwise the second style
        // would start from the month set by the first, and the refusal could not be seen.
        view_->SetStyle(vsMinute);
        view_->SetStartDate(0);
        view_->SetStyle(style);
        EXPECT_EQ(view_->Style(), vsMinute);
        view_->SetStartDate(46000);
        view_->SetStyle(style);
        EXPECT_EQ(view_->Style(), style);
    }
}

TEST_F(TimelineTest, AChainMovedRightPushesTheNextRowMovedBackLeavesIt)
{
    view_->SetStyle(vsHour);
    const int32_t head = Add(0, 0, 120, 7);
    // The follower shares key 7 with the head, lasts 60 minutes and waits 30 after the item before
    // it. The head ends at 120, so it starts at 150.
    ASSERT_EQ(view_->ScheduleItem(1, 0, {}, Qt::yellow, 7, QStringLiteral("követő"), 60, 30, 0), 150);
    QSignalSpy moved(view_.get(), &TMakingView::ItemMoved);
    ASSERT_TRUE(view_->SelectItem(head));
    ASSERT_TRUE(view_->MoveItemRight());
    EXPECT_EQ(Starts(0), std::vector<int32_t>{60});
    EXPECT_EQ(Starts(1), std::vector<int32_t>{210}) << "end 180 + delay 30";
    EXPECT_TRUE(view_->Modified());
    // One signal for the move, although the follower was pushed along as well.
    EXPECT_EQ(moved.count(), 1);
    // The head goes back to 0 and ends at 120, which would allow the follower a start of 150
    // again.
    ASSERT_TRUE(view_->MoveItemLeft());
    EXPECT_EQ(Starts(0), std::vector<int32_t>{0});
    EXPECT_EQ(Starts(1), std::vector<int32_t>{210}) << "never pulled earlier";
}

TEST_F(TimelineTest, KeysMoveOnlyAnEditableControl)
{
    view_->SetStyle(vsHour);
    const int32_t id = Add(0, 60, 60);
    // The read-only round comes first, so the item is still at 60 when the editable round moves it
    // by one hour to 120. Selecting works in both.
    for (bool readOnly : {true, false}) {
        view_->SetReadOnly(readOnly);
        ASSERT_TRUE(view_->SelectItem(id));
        QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(view_->GetSelectedItem().Start, readOnly ? 60 : 120) << readOnly;
    }
}

// 240 minutes make a bar 40 pixels wide. Measured from its left end, pixel 2 falls in the left
// edge zone (2), 17 in the body (1), 37 in the right edge zone (3), and 202 is past the bar (0).
// The item coloured clNone is fixed and answers 4 at all three points.
TEST_F(TimelineTest, AFixedItemHasNoEdgeZones)
{
    view_->SetStyle(vsHour);
    view_->ItemResize = true;
    Add(0, 0, 240, 1);
    Add(1, 0, 240, 2, clNone);
    const int left = view_->LeftHeader() + 2;
    const int row0 = view_->TopHeader() + 5;
    const int row1 = row0 + view_->RowHeight();
    EXPECT_EQ(view_->HitTest(left, row0), 2);
    EXPECT_EQ(view_->HitTest(left + 15, row0), 1);
    EXPECT_EQ(view_->HitTest(left + 35, row0), 3);
    for (int x : {left, left + 15, left + 35})
        EXPECT_EQ(view_->HitTest(x, row1), 4) << x;
    EXPECT_EQ(view_->HitTest(left + 200, row0), 0);
}

TEST_F(TimelineTest, SelectingAMissingIdKeepsTheSelection)
{
    Add(0, 0, 30);
    const int32_t second = Add(1, 10, 30);
    ASSERT_TRUE(view_->SelectItem(second));
    EXPECT_FALSE(view_->SelectItem(999));
    EXPECT_EQ(view_->Row(), 1);
    EXPECT_EQ(view_->Col(), 0);
    EXPECT_EQ(view_->GetSelectedItem().ID, second);
}

TEST_F(TimelineTest, WithoutAnyWorkingMinuteTheSearchEndsAndTheItemStays)
{
    view_->SetStyle(vsHour);
    const int32_t id = Add(0, 60, 60);
    // Blocks all 1440 minutes of the day, so no search can ever succeed.
    view_->SetWorkingTimes({{0, 0, 1440}});
    // A generous limit: the three searches must give up by themselves, together within 20 seconds.
    const QDeadlineTimer deadline(20000);
    int64_t length = 0;
    int64_t start = 0;
    EXPECT_FALSE(view_->FindFreeRun(0, 0, length, start, 60, 1));
    // -1 reports that nothing was placed, and the item count below confirms that no partial piece
    // was left behind.
    EXPECT_EQ(view_->ScheduleItem(0, 0, {}, Qt::red, 2, QStringLiteral("új"), 60, 0, 0), -1);
    ASSERT_TRUE(view_->SelectItem(id));
    EXPECT_FALSE(view_->MoveItemRight());
    EXPECT_FALSE(deadline.hasExpired());
    EXPECT_EQ(view_->ItemCount(), 1);
    EXPECT_EQ(Item(id).Start, 60);
}

TEST_F(TimelineTest, ScheduledPiecesSkipBlockedTime)
{
    view_->SetStyle(vsHour);
    // Working 8:00-12:00 only.
    view_->SetWorkingTimes({{1, 480, 240}});
    // 360 minutes do not fit into the 240 of one morning. The first piece fills 480 to 720, and
    // the other 120 minutes start the next day at 1440 + 480 = 1920.
    EXPECT_EQ(view_->ScheduleItem(0, 0, {}, Qt::green, 1, QStringLiteral("munka"), 360, 0, 0), 480);
    EXPECT_EQ(Starts(0), (std::vector<int32_t>{480, 1920}));
    EXPECT_EQ(view_->GetItem(0, 0).Length + view_->GetItem(0, 1).Length, 360);
}

TEST_F(TimelineTest, SortRowsOrdersTheRowsByTheHostsComparison)
{
    Add(0, 0, 10, 1);
    Add(1, 0, 20, 2);
    Add(2, 0, 30, 3);
    // A positive result puts row1 after row2. Subtracting row1's length from row2's therefore
    // sorts the longest first: for lengths 10 and 30 it gives 20, and the shorter row goes down.
    view_->OnSortItems = [this](int32_t row1, int32_t row2) {
        return view_->GetItem(row2, 0).Length - view_->GetItem(row1, 0).Length;
    };
    view_->SortRows();
    EXPECT_EQ(view_->GetItem(0, 0).Length, 30);
    EXPECT_EQ(view_->GetItem(1, 0).Length, 20);
    EXPECT_EQ(view_->GetItem(2, 0).Length, 10);
}
