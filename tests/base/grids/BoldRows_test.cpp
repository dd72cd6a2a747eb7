#include "base/grids/TCustomSuperGrid.h"
#include "base/grids/TStringGrid.h"
#include "base/grids/TXGrid.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QImage>
#include <QPixmap>

#include <functional>
#include <memory>

namespace {

// The ink of a cell as drawn: its pixels clearly darker than its background.
int Ink(TStringGrid& grid, int col, int row)
{
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.CellRect(col, row);
    const QColor background = image.pixelColor(cell.right() - 1, cell.bottom() - 1);
    int ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y).lightness() < background.lightness() - 40)
                ++ink;
    return ink;
}

struct TGridKind {
    const char* Name;
    std::function<std::unique_ptr<TStringGrid>()> Make;
};

class BoldRowsTest : public WidgetTest, public ::testing::WithParamInterface<TGridKind> {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        grid = GetParam().Make();
        grid->resize(400, 200);
        grid->SetRowCount(4);
        for (int row = 1; row < 4; ++row)
            grid->SetCellText(1, row, QStringLiteral("Összesen 12 345"));
        ShowActive(*grid);
    }
    void TearDown() override
    {
        grid.reset();
        WidgetTest::TearDown();
    }
    std::unique_ptr<TStringGrid> grid;
};

// Each grid with two columns, the second wide enough for the text.
template <class TGrid>
std::unique_ptr<TStringGrid> TwoColumns()
{
    auto grid = std::make_unique<TGrid>();
    grid->setColumnCount(2);
    grid->setColumnWidth(1, 200);
    return grid;
}

std::unique_ptr<TStringGrid> SuperGridOfTwoColumns()
{
    auto grid = std::make_unique<TSuperGrid>();
    grid->SetColCount(2);
    grid->Columns()[1].SetWidth(200);
    return grid;
}

const TGridKind kGridKinds[] = {
    {"StringGrid", TwoColumns<TStringGrid>},
    {"XGrid", TwoColumns<TXGrid>},
    {"SuperGrid", SuperGridOfTwoColumns},
};

}  // namespace

TEST_P(BoldRowsTest, ABoldRowIsDrawnWithMoreInkThanTheSameTextPlain)
{
    grid->SetRowBold(3, true);
    const int plain = Ink(*grid, 1, 2);
    const int bold = Ink(*grid, 1, 3);
    ASSERT_GT(plain, 0) << "the text is drawn";
    EXPECT_GT(bold, plain * 11 / 10);
    grid->SetRowBold(3, false);
    EXPECT_EQ(Ink(*grid, 1, 3), plain);
}

TEST_P(BoldRowsTest, TheFlagGoesWithItsRowAsRowsComeAndGo)
{
    grid->SetRowBold(2, true);
    EXPECT_FALSE(grid->RowBold(0)) << "the header row is never marked";
    grid->SetRowBold(0, true);
    EXPECT_FALSE(grid->RowBold(0));
    grid->insertRow(0);
    EXPECT_FALSE(grid->RowBold(2));
    EXPECT_TRUE(grid->RowBold(3));
    // Cutting the marked row off and growing again gives plain rows.
    grid->SetRowCount(3);
    grid->SetRowCount(5);
    for (int row = 1; row < 5; ++row)
        EXPECT_FALSE(grid->RowBold(row)) << row;
}

INSTANTIATE_TEST_SUITE_P(Grids, BoldRowsTest, ::testing::ValuesIn(kGridKinds),
                         [](const ::testing::TestParamInfo<TGridKind>& info) { return info.param.Name; });
