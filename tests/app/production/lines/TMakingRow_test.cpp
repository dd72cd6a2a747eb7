// The line chart: its bars, drags, keys and the events its owner stores.
#include "app/production/lines/TMakingRow.h"

#include "tests/kit/TestApplication.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window of its own holding the chart, writing down every event.
class MakingRowTest : public ::testing::Test {
protected:
    // The callbacks are set before the chart is shown and append to one list, so the tests can
    // check the order of events across kinds. The wait for exposure comes last, because simulated
    // input needs a window that is really on screen.
    MakingRowTest()
    {
        chart_.resize(400, 200);
        chart_.OnItemSelect = Recorder("select");
        chart_.OnItemMove = Recorder("move");
        chart_.OnItemAfterMove = Recorder("aftermove");
        chart_.OnItemResize = Recorder("resize");
        chart_.OnItemAfterResize = Recorder("afterresize");
        // An exchange reports two rows, so it cannot use Recorder, whose callback takes one index.
        chart_.OnItemReplace = [this](TCustomMakingRow*, int from, int to) {
            events_ << QStringLiteral("replace %1 %2").arg(from).arg(to);
        };
        chart_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart_));
    }
    // The callback keeps the pointer to the name and not a copy, so the name has to outlive the
    // chart. The string literals passed here do.
    TCustomMakingRow::TIndexEvent Recorder(const char* name)
    {
        return [this, name](TCustomMakingRow*, int index) { events_ << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(index); };
    }
    // Hands over the events since the last call and empties the list. A test calls it after its
    // preparations to drop the events these fired.
    QStringList Take()
    {
        QStringList taken = events_;
        events_.clear();
        return taken;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&chart_, key, modifiers); }
    // A point of the bar's row, at a minute.
    QPoint At(int row, int minute) const
    {
        // One minute is one pixel, less what is scrolled away; 5 pixels down is inside the row.
        // Minute 40 of row 0 in an unscrolled chart is x 40, y header height plus 5.
        return {minute - chart_.HorizontalOffset(), chart_.HeaderHeight() + row * chart_.RowHeight() + 5};
    }
    // Pressed, moved in one step, released.
    void Drag(QPoint from, int dx)
    {
        // A scroll area receives its mouse events on the viewport, while the keys go to the chart
        // itself.
        QWidget* area = chart_.viewport();
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, from + QPoint(dx, 0));
        QTest::mouseRelease(area, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    // Made before the chart: a test run on its own has no application yet.
    QApplication& application_ = TestApplication();
    TMakingRow chart_;
    QStringList events_;
};

TEST_F(MakingRowTest, WithoutBarsEveryKeyDoesNothingAndTheScaleStartsAtHourZero)
{
    // Four arrows with and without Shift make eight key presses, none of which may select, move or
    // report anything.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)})
            Key(key, modifiers);
    EXPECT_EQ(chart_.ItemIndex(), -1);
    EXPECT_TRUE(Take().isEmpty());
    EXPECT_EQ(chart_.HorizontalOffset(), 0);
    int zone = 0;
    EXPECT_EQ(chart_.HitTest(10, 40, true, zone), -1);
}

TEST_F(MakingRowTest, NewBarsAreNamedByKindAndSelected)
{
    chart_.AddItem(0, 20, QString(), 0);
    chart_.AddItem(5, 20, QString(), 1);
    chart_.AddItem(5, 20, QStringLiteral("Sajat"), 0);
    // An empty caption is replaced by the name of the kind and the position: kind 0 in row 0 gives
    // Kapacitás0, kind 1 in row 1 gives Gyártósor1.
    EXPECT_EQ(chart_.ItemCaption(0), QStringLiteral("Kapacitás0"));
    EXPECT_EQ(chart_.ItemCaption(1), QStringLiteral("Gyártósor1"));
    // Index -1 stands for the selected bar, here the third. An index past the end, such as 7
    // below, is answered with -1.
    EXPECT_EQ(chart_.ItemCaption(-1), QStringLiteral("Sajat"));
    EXPECT_EQ(Take(), (QStringList{"select 0", "select 1", "select 2"}));
    EXPECT_EQ(chart_.ItemStart(7), -1);
    EXPECT_EQ(chart_.ItemLength(7), -1);
    chart_.SetItemIndex(-1);
    chart_.SetItemIndex(2);
    EXPECT_TRUE(Take().isEmpty()) << "no way back to -1 but Clear, the same index fires nothing";
    chart_.Clear();
    EXPECT_EQ(chart_.ItemIndex(), -1);
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(MakingRowTest, LeftEdgeDragsThatCannotChangeTheBar)
{
    chart_.AddItem(50, 1, QString(), 0);
    chart_.AddItem(3, 40, QString(), 0);
    Take();
    // Length 1 dragged right from its left edge: the length stays 1.
    Drag(At(0, 50), 10);
    EXPECT_EQ(chart_.ItemStart(0), 50);
    EXPECT_EQ(chart_.ItemLength(0), 1);
    EXPECT_EQ(Take(), QStringList{"select 0"});
    // From start 3 ten minutes left would start before 0: nothing changes, yet it is a resize.
    Drag(At(1, 4), -10);
    EXPECT_EQ(chart_.ItemStart(1), 3);
    EXPECT_EQ(chart_.ItemLength(1), 40);
    EXPECT_EQ(Take(), (QStringList{"select 1", "resize 1", "afterresize 1"}));
}

TEST_F(MakingRowTest, DragsMoveAndResizeAndReportOnRelease)
{
    chart_.AddItem(10, 60, QString(), 0);
    Take();
    // Minute 40 lies well inside the bar from 10 to 70, so this is a move: it then runs from 25 to
    // 85, which is why the next drag takes hold at 85.
    Drag(At(0, 40), 15);
    EXPECT_EQ(chart_.ItemStart(0), 25);
    QStringList events = Take();
    EXPECT_EQ(events, (QStringList{"move 0", "aftermove 0"}));
    Drag(At(0, 85), 5);  // the right edge
    EXPECT_EQ(chart_.ItemLength(0), 65);
    EXPECT_EQ(Take().last(), QStringLiteral("afterresize 0"));
}

TEST_F(MakingRowTest, ArrowKeysMoveTheBarNeverBeforeMinuteZero)
{
    chart_.AddItem(30, 20, QString(), 0);
    chart_.AddItem(40, 20, QString(), 1);
    chart_.SetItemIndex(0);
    Take();
    // The cases build on each other, as the same bar goes through them in order. Ctrl steps 60
    // minutes: from 30 to the left stops at 0, then to the right gives 60. The second case changes
    // nothing, as the bar is at 0 already, yet it reports a move. Shift takes one minute off the
    // length and puts it back.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int start, length;
        QStringList events;
    } cases[] = {
        {Qt::Key_Left, Qt::ControlModifier, 0, 20, {"move 0", "aftermove 0"}},
        {Qt::Key_Left, Qt::NoModifier, 0, 20, {"move 0", "aftermove 0"}},
        {Qt::Key_Right, Qt::ControlModifier, 60, 20, {"move 0", "aftermove 0"}},
        {Qt::Key_Left, Qt::ShiftModifier, 60, 19, {"resize 0", "afterresize 0"}},
        {Qt::Key_Right, Qt::ShiftModifier, 60, 20, {"resize 0", "afterresize 0"}},
    };
    for (const auto& c : cases) {
        Key(c.key, c.modifiers);
        EXPECT_EQ(chart_.ItemStart(0), c.start);
        EXPECT_EQ(chart_.ItemLength(0), c.length);
        EXPECT_EQ(Take(), c.events);
    }
    chart_.SetItemIndex(1);
    Take();
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(chart_.ItemStart(1), 39) << "a production-line bar moves instead of shrinking";
    EXPECT_EQ(chart_.ItemLength(1), 20);
    EXPECT_EQ(Take(), (QStringList{"move 1", "aftermove 1"}));
}

TEST_F(MakingRowTest, UpAndDownWrapAndShiftExchangesWithinTheList)
{
    for (const char* caption : {"A", "B", "C"})
        chart_.AddItem(0, 10, QString::fromLatin1(caption), 0);
    // Adding C left it selected, so the walk is put back to the first bar.
    chart_.SetItemIndex(0);
    Take();
    Key(Qt::Key_Up);
    EXPECT_EQ(chart_.ItemIndex(), 2) << "from the first to the last";
    Key(Qt::Key_Down);
    EXPECT_EQ(chart_.ItemIndex(), 0);
    Take();
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(chart_.ItemIndex(), 0);
    EXPECT_TRUE(Take().isEmpty()) << "Shift+Up on the first does nothing";
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chart_.ItemCaption(0), QStringLiteral("B"));
    EXPECT_EQ(chart_.ItemCaption(1), QStringLiteral("A"));
    // The selection follows the moved bar: A is now in row 1 and still the selected one. The
    // selection is reported before the exchange.
    EXPECT_EQ(Take(), (QStringList{"select 1", "replace 0 1"}));

    chart_.SetReadOnly(true);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chart_.ItemIndex(), 2) << "read-only: Shift+Down only selects";
    Key(Qt::Key_Right);
    EXPECT_EQ(chart_.ItemStart(2), 0);
    EXPECT_EQ(Take(), QStringList{"select 2"});
}

TEST_F(MakingRowTest, AClickRightOfABarSelectsItOnlyWithRowSelectAndStartsNoDrag)
{
    chart_.AddItem(0, 20, QString(), 0);
    chart_.AddItem(0, 20, QString(), 0);
    Take();
    // The bar ends at minute 20, so minute 100 is empty space in its row. The row is selected, but
    // the bar must not follow the mouse.
    Drag(At(0, 100), 10);
    EXPECT_EQ(chart_.ItemIndex(), 0);
    EXPECT_EQ(chart_.ItemStart(0), 0);
    EXPECT_EQ(Take(), QStringList{"select 0"});
    chart_.SetRowSelect(false);
    Drag(At(1, 100), 10);
    EXPECT_EQ(chart_.ItemIndex(), 0);
    EXPECT_TRUE(Take().isEmpty());
    int zone = -1;
    // The boundary of two rows belongs to the upper one.
    EXPECT_EQ(chart_.HitTest(5, chart_.HeaderHeight() + chart_.RowHeight(), false, zone), 0);
    // The zones for a bar from 0 to 20: 1 at the left edge, 2 at the right edge, 3 between them.
    EXPECT_EQ(zone, 3);
    EXPECT_EQ(chart_.HitTest(1, chart_.HeaderHeight() + 1, false, zone), 0);
    EXPECT_EQ(zone, 1);
    EXPECT_EQ(chart_.HitTest(19, chart_.HeaderHeight() + 1, false, zone), 0);
    EXPECT_EQ(zone, 2);
}

TEST_F(MakingRowTest, ARowHeightBelow18IsIgnoredAndTheScrollBarStopsAtMinuteZero)
{
    // Too small a value is dropped, and the height reads 18 afterwards.
    chart_.SetRowHeight(17);
    EXPECT_EQ(chart_.RowHeight(), 18);
    chart_.SetRowHeight(24);
    EXPECT_EQ(chart_.RowHeight(), 24);
    // A bar from minute 900 to 1000 lies outside a chart 400 pixels wide, so it shows at all only
    // if adding it scrolls.
    chart_.AddItem(900, 100, QString(), 0);
    EXPECT_GT(chart_.HorizontalOffset(), 0) << "the new bar was scrolled into view";
    chart_.horizontalScrollBar()->setValue(0);
    chart_.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(chart_.HorizontalOffset(), 0);
    chart_.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(chart_.HorizontalOffset(), 1) << "a page is one step";
}

} // namespace
