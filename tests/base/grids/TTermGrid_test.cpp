/*
 * Checks a grid that lays out appointments by day and slot against named columns, by filling it
 * through a fixture and reading it back with GetCellInfo, RowCount and the hint labels. Calls to
 * the grid name the column first and count the titles as row 0 and the dates as column 0, so
 * entries start at 1,1, while the Qt model beneath counts its rows without the title row. The
 * fixture sets the shared PrgIni() before it creates the grid and resets it at the end.
 */
#include "base/grids/TTermGrid.h"
#include "base/controls/FormPlacement.h"
#include "base/core/TPrgIni.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Thursday 5 March 2026 and the day after.
const QDate kStart(2026, 3, 5);

class TermGridTest : public ::testing::Test {
protected:
    TermGridTest()
    {
        PrgIni().ProgramDir = installation_.ProgramDir();
        grid_ = new TTermGrid(&owner_);
        grid_->SetSlotCount(3);
        grid_->SetStartDate(kStart);
        grid_->SetEndDate(kStart.addDays(1));
        grid_->Columns().Add(QStringLiteral("KOV"), QStringLiteral("Kovács"));
        grid_->Columns().Add(QStringLiteral("KOVACS2"));
        grid_->Columns().Add(QStringLiteral("NAGY"), QString(), QColor(Qt::yellow));
    }
    // PrgIni() is shared beyond this fixture. Without the reset, the next test would start with
    // the directory of an installation_ that is already destroyed.
    ~TermGridTest() override { PrgIni() = TPrgIni(); }
    // The day is an offset from kStart, beginning at 0, while slots begin at 1. An item added
    // without a colour carries an invalid QColor.
    void Add(int day, int slot, const char* key, const char* text, QColor color = QColor())
    {
        TTermGridItem item;
        item.Date = kStart.addDays(day);
        item.Slot = slot;
        item.ColumnKey = QString::fromUtf8(key);
        item.Text = QString::fromUtf8(text);
        item.Color = color;
        grid_->Items().Add(item);
    }

    // Declared first because Qt needs the application object before owner_ or another widget is
    // constructed.
    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QWidget owner_;
    // Belongs to owner_ through Qt's parent link, so the fixture does not delete it.
    TTermGrid* grid_;
};

TEST_F(TermGridTest, SlotsOverDaysMakeTheRowsAndTheLastSlotClosesItsDay)
{
    EXPECT_EQ(grid_->RowCount(), 1 + 6) << "3 slots over 2 days";
    EXPECT_EQ(grid_->model()->rowCount(), 6);
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(grid_->ClosesDay(row), row == 3 || row == 6) << row;
    // Row 4 is the first row after the three slots of 5 March, hence 6 March, slot 1.
    EXPECT_EQ(grid_->GetCellInfo(0, 4, true).Text, QStringLiteral("2026.03.06 / 1"));

    grid_->SetEndDate(kStart.addDays(-1));
    EXPECT_EQ(grid_->RowCount(), 7) << "an end before the start keeps the rows";
    grid_->SetEndDate(kStart.addDays(13));
    // Without slots each day gets one row: day offsets 0 to 13 make 14 rows, and the label drops
    // its slot number.
    grid_->SetSlotCount(0);
    EXPECT_EQ(grid_->RowCount(), 1 + 14);
    EXPECT_EQ(grid_->GetCellInfo(0, 2, true).Text, QStringLiteral("2026.03.06"));
    grid_->SetSlotCount(-1);
    EXPECT_EQ(grid_->RowCount(), 1 + 2) << "a row per week";
    QDate week;
    int slot = 0;
    // The 14 days fall into two weeks counted from the start date, so row 2 begins on 12 March.
    ASSERT_TRUE(grid_->RowDate(2, week, slot));
    EXPECT_EQ(week, kStart.addDays(7));
    EXPECT_FALSE(boxes_.Boxes().empty()) << "the missing calendar of the year is reported";
}

TEST_F(TermGridTest, ACellCollectsTheEntriesOfItsDaySlotAndColumn)
{
    Add(0, 2, "KOV", "Ajánlat", Qt::green);
    Add(0, 2, "KOVACS2", "Szerződés", Qt::blue);
    Add(0, 1, "KOVACS2", "Másik óra");
    Add(1, 2, "KOVACS2", "Másik nap");

    // Only the first of the four entries belongs here: "KOVACS2" is longer than the column's key
    // "KOV", and the match does not work in that direction.
    const TTermGrid::TCellInfo first = grid_->GetCellInfo(1, 2, true);
    EXPECT_EQ(first.Text, QStringLiteral("Ajánlat"));
    EXPECT_FALSE(first.Several);
    EXPECT_EQ(first.Color, QColor(Qt::green));
    EXPECT_EQ(first.Slot, 2);

    // "KOV" begins "KOVACS2" too: it shows in both columns.
    const TTermGrid::TCellInfo second = grid_->GetCellInfo(2, 2, true);
    EXPECT_EQ(second.Text, QStringLiteral("Ajánlat Szerződés"));
    EXPECT_TRUE(second.Several);
    EXPECT_EQ(second.Color, QColor(Qt::blue)) << "the colour of the second";
    EXPECT_TRUE(grid_->GetCellInfo(3, 2, true).Text.isEmpty());

    EXPECT_EQ(grid_->GetCellInfo(1, 0, true).Text, QStringLiteral("Kovács")) << "the title when drawn";
    EXPECT_EQ(grid_->GetCellInfo(1, 0, false).Text, QStringLiteral("KOV"));
    EXPECT_EQ(grid_->GetCellInfo(2, 0, true).Text, QStringLiteral("KOVACS2"));
    EXPECT_TRUE(grid_->GetCellInfo(4, 0, true).Text.isEmpty()) << "beyond the columns";
    ASSERT_EQ(grid_->horizontalHeader()->count(), 4) << "the date and three data columns";
    EXPECT_GT(grid_->Columns().GetWidth(2), 0) << "a column added later is shown";
}

TEST_F(TermGridTest, ACutOffTextShowsAsAHintAndTheWindowIsAskedAfterARest)
{
    owner_.resize(600, 300);
    grid_->resize(600, 300);
    owner_.show();
    owner_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner_));
    // Columns() counts from 0 without the date column, so this narrows grid column 1, whose text
    // must be cut off for the hint to appear.
    grid_->Columns().SetWidth(0, 30);
    Add(0, 1, "KOV", "Egy hosszú szöveg, amely nem fér el");
    const QPoint cell = grid_->visualRect(grid_->model()->index(0, 1)).center();
    QTest::mouseMove(grid_->viewport(), cell);
    QApplication::processEvents();
    EXPECT_TRUE(grid_->CutOffHint()->isVisible());
    EXPECT_EQ(grid_->CutOffHint()->text(), QStringLiteral("Egy hosszú szöveg, amely nem fér el"));
    QTest::mouseMove(grid_->viewport(), grid_->visualRect(grid_->model()->index(0, 0)).center());
    QApplication::processEvents();
    EXPECT_FALSE(grid_->CutOffHint()->isVisible()) << "not over the date column";

    int asked = 0;
    grid_->OnCellHint = [&](TTermGrid*, int col, int row, QString& hint) {
        ++asked;
        hint = QStringLiteral("%1/%2").arg(col).arg(row);
    };
    // The ticks are given by hand, so no timer is waited for. The first only notes the position,
    // the second at the same place asks OnCellHint, and a later one leaves the shown hint alone.
    grid_->RestTick(cell);
    EXPECT_EQ(grid_->RestHint(), nullptr) << "the mouse had just come";
    grid_->RestTick(cell);
    ASSERT_NE(grid_->RestHint(), nullptr);
    EXPECT_EQ(grid_->RestHint()->text(), QStringLiteral("1/1"));
    grid_->RestTick(cell);
    EXPECT_EQ(asked, 1) << "asked once while the hint shows";
    grid_->RestTick(cell + QPoint(3, 0));
    EXPECT_EQ(grid_->RestHint(), nullptr) << "a move removes it";
}

TEST_F(TermGridTest, TheFormPlacementKeepsTheColumnWidths)
{
    owner_.setObjectName(QStringLiteral("TermOwner"));
    grid_->setObjectName(QStringLiteral("Terms"));
    grid_->Columns().SetWidth(1, 140);
    ASSERT_TRUE(SaveFormPlacement(&owner_));
    // Differs from the saved 140, so the final check passes only if loading really restores the
    // width.
    grid_->Columns().SetWidth(1, 60);
    LoadFormPlacement(&owner_);
    EXPECT_EQ(grid_->Columns().GetWidth(1), 140);
}

} // namespace
