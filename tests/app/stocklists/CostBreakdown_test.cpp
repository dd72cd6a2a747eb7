// The cost breakdown's fills over record files and the cost engine: the
// FIFO walk's rows and images, which issues each walk counts, the FIFO
// cost against the engine's own run, and the totals.
#include "app/costs/CostBreakdown.h"

#include "app/stocklists/TKeszFel.h"
#include "base/grids/TXListView.h"

#include "base/core/TPrfStdNumbers.h"
#include "tests/app/costs/CostFixture.h"
#include "tests/kit/TestApplication.h"

#include <QLineEdit>

using namespace costtest;
using namespace costs;

namespace {

// Writes receipts and issues of one article to record files, lets the FIFO or the weighted
// breakdown list them, and checks the rows, icons and totals against hand-worked sums and the cost
// engine's own run. The vouchers have to be written before a breakdown is asked for, since the
// fixture's helpers build it afresh at the call. The row lists are then reduced to their icons or
// to the sum of their values. The last test goes through the window, where selecting a receipt row
// fills a second list with the vouchers behind it.
class CostBreakdownTest : public CostTest {
public:
    TCostBreakdown Fifo(const QString& endDate = QStringLiteral("2007.12.31"))
    {
        return FifoBreakdown(Engine(), Article(article_), endDate, QString(), QString());
    }
    TCostBreakdown Weighted() { return WeightedBreakdown(Engine(), Article(article_), QStringLiteral("2007.12.31")); }
    // Keeps the list order, so one comparison checks the number, the order and the kind of the
    // rows together.
    static std::vector<int> Icons(const std::vector<TBreakdownRow>& rows)
    {
        std::vector<int> icons;
        for (const TBreakdownRow& row : rows)
            icons.push_back(row.Icon);
        return icons;
    }
    // The values are display text and are parsed back with StrToNum, so the sum is that of the
    // figures shown. An empty list gives 0.
    static double Sum(const std::vector<TBreakdownRow>& rows)
    {
        double sum = 0;
        for (const TBreakdownRow& row : rows)
            sum += TPrfStdNumbers::StrToNum(row.Value);
        return sum;
    }
};

TEST_F(CostBreakdownTest, FifoWithoutReceiptsShowsEveryIssueUncoveredAtZero)
{
    Issue("K1", {3, 1}, 4);
    Issue("K2", {4, 1}, 2);
    const TCostBreakdown breakdown = Fifo();
    EXPECT_TRUE(breakdown.Receipts.empty());
    EXPECT_EQ(Icons(breakdown.Issues), (std::vector<int>{kIconNoReceipt, kIconNoReceipt}));
    EXPECT_DOUBLE_EQ(Sum(breakdown.Issues), 0);
    // The flag true asks for the FIFO reading and the 0 is the cost handed in. The 6 pieces out
    // are 4 + 2, counted although no layer covers them.
    const TBreakdownTotals totals = BreakdownTotals(breakdown, true, 0);
    EXPECT_DOUBLE_EQ(totals.InQuantity, 0);
    EXPECT_DOUBLE_EQ(totals.InValue, 0);
    EXPECT_FALSE(totals.UnitPrice) << "no unit price without receipts";
    EXPECT_DOUBLE_EQ(totals.OutQuantity, 6);
}

TEST_F(CostBreakdownTest, TheFifoCostEqualsTheEnginesRun)
{
    Receipt("B1", {1, 10}, 5, 500);    // 100 a piece
    Receipt("B2", {2, 10}, 5, 750);    // 150 a piece
    Receipt("B3", {6, 10}, 10, 2000);  // 200 a piece, after the cut-off date
    Issue("K1", {3, 1}, 3);
    Issue("K2", {3, 2}, 4);   // 2 of the first layer, 2 of the second
    Issue("K3", {4, 1}, 5);   // 3 of the second, 2 uncovered before B3
    // The date lies after the last issue of 4.1 and before B3 of 6.10, so B3 can enter the
    // breakdown only by covering an issue.
    const QString end = QStringLiteral("2007.05.31");
    const TCostBreakdown breakdown = Fifo(end);
    EXPECT_EQ(Icons(breakdown.Issues), (std::vector<int>{kIconLayer, kIconLayer, kIconLayer}))
        << "a later receipt still covers an issue: FIFO takes the next layer whatever its date";
    EXPECT_EQ(Icons(breakdown.Receipts), (std::vector<int>{kIconLayer, kIconLayer, kIconLayer}));
    // The fixture's own Fifo hides the one of the base class, which returns the engine's result
    // and therefore has to be named with its class.
    const auto engine = CostTest::Fifo(end);
    EXPECT_DOUBLE_EQ(Sum(breakdown.Issues), engine.cost);
    // K1 takes 3 at 100, K2 takes 2 at 100 and 2 at 150, K3 takes 3 at 150 and 2 at 200: 1650 for
    // the 12 pieces.
    EXPECT_DOUBLE_EQ(Sum(breakdown.Issues), 300 + 200 + 300 + 450 + 400);
    const TBreakdownTotals totals = BreakdownTotals(breakdown, true, engine.cost);
    EXPECT_DOUBLE_EQ(totals.OutQuantity, 12);
    ASSERT_TRUE(totals.OutValue);
    EXPECT_DOUBLE_EQ(*totals.OutValue, engine.cost);
    EXPECT_DOUBLE_EQ(totals.Elabe, engine.cost) << "FIFO shows the cost handed over";
    EXPECT_EQ(breakdown.Issues[0].Caption.left(5), QStringLiteral("1-K1 "));
}

TEST_F(CostBreakdownTest, WhichIssuesEachWalkLists)
{
    Receipt("B1", {1, 10}, 10, 1000);
    Issue("K1", {3, 1}, 4);
    Issue("K0", {3, 2}, 0);                 // no quantity
    Issue("KM", {3, 3}, -1);                // a negative quantity
    Issue("KQ", {3, 4}, 1, "VEVO1", 1, 2);  // a voucher of qualification 2
    Issue("KN", {3, 5}, 1, "VEVO1", 1, 1);  // an item without cost
    const schema::BIZTET_Record reversed = Issue("KS", {3, 6}, 1);
    // The reference names KS by type 1, number and date 3.6; this is what turns its row into a
    // reversed one.
    AddHeader(9, "ST1", {3, 7}, "VEVO1", 0, {1, "KS", {3, 6}});
    (void)reversed;
    const TCostBreakdown fifo = Fifo();
    // Four rows for six issues: K0 and KM drop out of the FIFO list, while KQ, KN and KS stay in
    // it with an icon of their own and add nothing to the 400.
    EXPECT_EQ(Icons(fifo.Issues),
              (std::vector<int>{kIconLayer, kIconQualification2, kIconNoCost, kIconReversed}));
    EXPECT_DOUBLE_EQ(Sum(fifo.Issues), 400);
    EXPECT_EQ(fifo.Issues[3].Quantity.toDouble(), 0) << "a reversed issue shows no quantity";
    const TCostBreakdown weighted = Weighted();
    std::vector<QString> captions;
    // A caption reads type, number and date with hyphens between them; section 1 is the number,
    // padded with blanks that trimmed() removes.
    for (const TBreakdownRow& row : weighted.Issues)
        captions.push_back(row.Caption.section(u'-', 1, 1).trimmed());
    EXPECT_EQ(captions, (std::vector<QString>{"K1", "K0", "KM"}))
        << "weighted: any quantity, no reversed, qualification-2 or cost-free voucher";
    ASSERT_EQ(weighted.Receipts.size(), 1u);
    EXPECT_EQ(weighted.Receipts[0].Icon, kIconNone);
    const TBreakdownTotals totals = BreakdownTotals(weighted, false, 0);
    ASSERT_TRUE(totals.UnitPrice);
    EXPECT_DOUBLE_EQ(*totals.UnitPrice, 100);
    // 4 + 0 - 1 = 3: the negative quantity lowers the total.
    EXPECT_DOUBLE_EQ(totals.OutQuantity, 3);
    EXPECT_FALSE(totals.OutValue) << "weighted issues carry no value";
    EXPECT_DOUBLE_EQ(totals.Elabe, 300) << "unit price times the issued quantity";
}

} // namespace

namespace {

// The window over the fills: the vouchers of the selected receipt, built
// once per selection, and the totals on show.
TEST_F(CostBreakdownTest, TheWindowListsTheVouchersOfTheSelectedReceiptOnce)
{
    const schema::BIZFEJ_Record goods = AddHeader(2, "B1", {1, 10}, "SZALL1", 0, {}, 1);
    AddRow(goods, 1, article_, 10, 5, 400);
    // The freight voucher's row is linked to B1, which raises that receipt from 400 to 500, or 100
    // a piece. C2 does the same for B2: 700 + 50 over 5 pieces is 150.
    AddLink(AddRow(AddHeader(2, "C1", {1, 11}, "FUVAR", 0, {}, 1), 1, "FUVAR", 0, 1, 100), goods, 0, "");
    const schema::BIZFEJ_Record second = AddHeader(2, "B2", {2, 10}, "SZALL1", 0, {}, 1);
    AddRow(second, 1, article_, 10, 5, 700);
    AddLink(AddRow(AddHeader(2, "C2", {2, 11}, "FUVAR", 0, {}, 1), 1, "FUVAR", 0, 1, 50), second, 0, "");
    // The 7 pieces use up the first layer and 2 of the second: 5 at 100 and 2 at 150 give the 800
    // passed to SetElabe below.
    Issue("K1", {3, 1}, 7);
    // Qt needs its application object before the first widget is constructed.
    TestApplication();
    stocklists::TKeszFel window(nullptr, man_, Engine(), QStringLiteral("2007.12.31"));
    window.SetValuation(0);
    window.FIFO(Article(article_));
    window.SetElabe(800);
    ASSERT_EQ(window.XLVBe->ItemCount(), 2);
    ASSERT_EQ(window.XLVKi->ItemCount(), 1);
    EXPECT_EQ(window.XLVKi->Item(0).ImageIndex, kIconLayer);
    EXPECT_EQ(window.XLVBe->Item(0).Caption, QStringLiteral("2-B1      -2007.01.10 (1)"));
    window.XLVBe->SetItemIndex(0);
    ASSERT_GT(window.XLVLiq->ItemCount(), 0) << "the vouchers behind the first receipt";
    EXPECT_EQ(window.XLVLiq->Item(0).Caption, QStringLiteral("2"));
    EXPECT_EQ(window.XLVLiq->ItemText(0, 1).trimmed(), QStringLiteral("C1")) << "the freight on the receipt";
    EXPECT_EQ(window.XLVLiq->ItemText(0, 2), QStringLiteral("2007.01.11"));
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.XLVLiq->ItemText(0, 3)), 100);
    // The list is emptied by hand so that a rebuild would show: a repeated change to row 0 has to
    // leave it empty.
    window.XLVLiq->ClearItems();
    window.XLVBeChange(0);
    EXPECT_EQ(window.XLVLiq->ItemCount(), 0) << "the same row again rebuilds nothing";
    window.XLVBe->SetItemIndex(1);
    ASSERT_GT(window.XLVLiq->ItemCount(), 0);
    EXPECT_EQ(window.XLVLiq->ItemText(0, 1).trimmed(), QStringLiteral("C2"));
    window.show();
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.BeMeny->text()), 10);
    // 400 + 100 + 700 + 50; over 10 pieces this gives the 125 expected next.
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.BeErtek->text()), 1250) << "the goods with their freight";
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.Ar->text()), 125);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.KiMeny->text()), 7);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.KiErtek->text()), 800);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(window.Elabe->text()), 800);
    window.close();
}

} // namespace
