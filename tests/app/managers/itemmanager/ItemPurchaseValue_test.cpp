// The purchase value of an article's sales ("&Elábé/Anyagfelhasználás"):
// what each issue cost first in first out and its icon, the receipts as
// layers and the ones no issue reached, "Eladás:" and "Készlet:" under the
// sales date, "Telep:" and "Munkaszám:"; the page's lists, its totals, the
// vouchers of a receipt, the date leaving and both prints.
#include "app/managers/itemmanager/ItemPurchaseValue.h"
#include "app/managers/itemmanager/ItemPurchaseValuePage.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/costs/CostFixture.h"
#include "tests/kit/TestApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

using namespace costtest;
using namespace itemmanager;

namespace {

const QString kYearEnd = QStringLiteral("2007.12.31");

// Adds to CostTest the vouchers these tests need and turns the computed rows into plain vectors,
// so that one comparison covers icons, values or quantities in order. Tests store their vouchers
// first and call Compute afterwards.
class PurchaseValueTest : public CostTest {
public:
    // A voucher of one row of the article on a site, receipts (10) or issues (20).
    schema::BIZTET_Record SiteRow(bool receipt, const char* number, costtest::Day day, float quantity, double amount,
                                  char site)
    {
        // The header is stored without a site, read back, given its site and updated; the row is
        // added last, from the header that already carries the site.
        schema::BIZFEJ_Record header = AddHeader(receipt ? 2 : 1, number, day, receipt ? "SZALL1" : "VEVO1", 0, {}, 1);
        uint8_t key[255] = {};
        // The first 12 bytes of the header serve as the key that finds the stored record again.
        std::memcpy(key, &header, 12);
        schema::BIZFEJ_Record stored{};
        // The read also sets the position: a Btrieve update changes the record last read, so it
        // cannot come before this call.
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        stored.TelepKod = site;
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
        return AddRow(stored, 1, article_, receipt ? 10 : 20, quantity, amount);
    }
    // The issue reversed by a storno voucher.
    void Reversed(const char* number, costtest::Day day, float quantity)
    {
        Issue(number, day, quantity);
        // The storno is a header of type 9 without a row. Its reference {1, number, day} names the
        // issue by type, number and day, so all three must equal those of the voucher stored just
        // above. The storno's own number is fixed, which suits one call per test.
        AddHeader(9, "ST1", day, "VEVO1", 0, {1, number, day});
    }

    TPurchaseValue Compute(const QString& date = kYearEnd, const QString& site = {}, const QString& job = {})
    {
        // The filter takes site, job and date in this order, while Compute takes the date first.
        // All three are passed as strings, so a swap may well compile.
        return ComputePurchaseValue(Engine(), Article(article_), {site, job, date});
    }

    static std::vector<int> Icons(const std::vector<costs::TBreakdownRow>& rows)
    {
        std::vector<int> icons;
        for (const costs::TBreakdownRow& row : rows)
            icons.push_back(row.Icon);
        return icons;
    }
    // The rows hold display text, so the numbers are parsed back. A row shown without a value has
    // to come out as 0 here.
    static std::vector<double> Values(const std::vector<costs::TBreakdownRow>& rows)
    {
        std::vector<double> values;
        for (const costs::TBreakdownRow& row : rows)
            values.push_back(TPrfStdNumbers::StrToNum(row.Value));
        return values;
    }
    static std::vector<double> Quantities(const std::vector<costs::TBreakdownRow>& rows)
    {
        std::vector<double> quantities;
        for (const costs::TBreakdownRow& row : rows)
            quantities.push_back(TPrfStdNumbers::StrToNum(row.Quantity));
        return quantities;
    }
};

// --- The figures, a case per behaviour ---

struct TPurchaseCase {
    const char* id;
    // Run inside the test body on the live fixture, because the parameters are built before any
    // SetUp and there are no record files to fill at that time.
    std::function<void(PurchaseValueTest&)> store;
    // Last day that counts, itself included: with 2007.03.01 an issue of March 1 is in and one of
    // March 2 is out.
    QString date = kYearEnd;
    QString site;
    // The expected rows stand in the order of the list, one entry per row in each of the three
    // issue vectors. A stornoed or credited issue still needs its entry, with 0.
    std::vector<int> issueIcons;
    std::vector<double> issueValues, issueQuantities;
    std::vector<int> receiptIcons;
    // Filled by position, value before quantity. The stock is what the issues left of the layers
    // plus the receipts none of them reached.
    double soldValue, soldQuantity, stockValue, stockQuantity;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of TPurchaseCase; a
// failing case is then reported by its id.
void PrintTo(const TPurchaseCase& c, std::ostream* out)
{
    *out << c.id;
}

// Receipts of 10 at 100 and 10 at 120 and issues of 15 and 8.
void TwoPricesAndTwoIssues(PurchaseValueTest& t)
{
    // Days are given as month and day. The receipts hold 20 pieces for 2200 and the issues ask for
    // 23, so the last one misses 3.
    t.Receipt("B1", {1, 10}, 10, 1000);
    t.Receipt("B2", {2, 10}, 10, 1200);
    t.Issue("K1", {3, 1}, 15);
    t.Issue("K2", {3, 2}, 8);
}

// Joins the voucher helpers with the parameter, so that a case's store function can call them on
// the running test.
class PurchaseCases : public PurchaseValueTest, public ::testing::WithParamInterface<TPurchaseCase> {};

INSTANTIATE_TEST_SUITE_P(
    ItemPurchaseValue, PurchaseCases,
    ::testing::Values(
        // 15 = 10 × 100 + 5 × 120; the 8 find 5 at 120 and no more.
        TPurchaseCase{"TheSecondIssueRunsOutOfReceipts", TwoPricesAndTwoIssues, kYearEnd, {},
                      {pvMatched, pvShort}, {1600, 600}, {15, 8}, {pvMatched, pvMatched}, 2200, 23, 0, 0},
        TPurchaseCase{"AStornoedIssueShowsNothingAndConsumesNothing",
                      [](PurchaseValueTest& t) {
                          t.Receipt("B1", {1, 10}, 10, 1000);
                          // Had the storno consumed its 4, only 1 piece for 100 would remain; the
                          // expected stock of 5 for 500 shows that it took nothing.
                          t.Reversed("K1", {3, 1}, 4);
                          t.Issue("K2", {3, 2}, 5);
                      },
                      kYearEnd, {}, {pvReversed, pvMatched}, {0, 500}, {0, 5}, {pvMatched}, 500, 5, 500, 5},
        TPurchaseCase{"ACreditedHeaderShowsNothingAndConsumesNothing",
                      [](PurchaseValueTest& t) {
                          t.Receipt("B1", {1, 10}, 10, 1000);
                          // The last argument, 2, marks the header as credited. The next case
                          // passes 1 there for an own value. The credited row shows quantity 0.
                          t.Issue("K1", {3, 1}, 4, "VEVO1", 1, 2);
                          t.Issue("K2", {3, 2}, 5);
                      },
                      kYearEnd, {}, {pvCredited, pvMatched}, {0, 500}, {0, 5}, {pvMatched}, 500, 5, 500, 5},
        TPurchaseCase{"AnOwnValueIsShownWithoutValueAndNotTotalled",
                      [](PurchaseValueTest& t) {
                          t.Receipt("B1", {1, 10}, 10, 1000);
                          // Unlike a credited issue this one keeps its quantity of 3 in the list,
                          // yet the sold quantity is 5 and not 8, and the stock of 10 − 5 = 5
                          // shows that it used up no layer.
                          t.Issue("K1", {3, 1}, 3, "VEVO1", 1, 1);
                          t.Issue("K2", {3, 2}, 5);
                      },
                      kYearEnd, {}, {pvOwnValue, pvMatched}, {0, 500}, {3, 5}, {pvMatched}, 500, 5, 500, 5},
        TPurchaseCase{"AnEarlierSalesDateDropsTheLaterIssuesAndReceipts",
                      [](PurchaseValueTest& t) {
                          // Only K1 of March 1 is in time: 10 × 100 + 5 × 120 = 1600, leaving 5 ×
                          // 120 = 600. B3 would have added 1500 to the stock had the date not cut
                          // it off.
                          TwoPricesAndTwoIssues(t);
                          t.Receipt("B3", {4, 10}, 10, 1500);
                          t.Issue("K3", {5, 1}, 6);
                      },
                      QStringLiteral("2007.03.01"), {}, {pvMatched}, {1600}, {15}, {pvMatched, pvMatched}, 1600, 15,
                      600, 5},
        TPurchaseCase{"TheYearEndTakesThemAll",
                      [](PurchaseValueTest& t) {
                          TwoPricesAndTwoIssues(t);
                          // Layers are not limited to receipts older than the issue: K2 of March
                          // takes 5 × 120 and then 3 × 150 from this April receipt, 1050 together.
                          // K3 takes 6 × 150 = 900, which leaves 1 piece at 150.
                          t.Receipt("B3", {4, 10}, 10, 1500);
                          t.Issue("K3", {5, 1}, 6);
                      },
                      kYearEnd, {}, {pvMatched, pvMatched, pvMatched}, {1600, 600 + 450, 900}, {15, 8, 6},
                      {pvMatched, pvMatched, pvMatched}, 3550, 29, 150, 1},
        // Receipts no issue reached: one of site B, one of A, none of its
        // own warehouse, void or after the date.
        TPurchaseCase{"ReceiptsNoIssueReachedAreStock",
                      [](PurchaseValueTest& t) {
                          t.AddPartner("RAKT01", 32);
                          t.Receipt("B1", {1, 10}, 10, 1000);
                          t.Issue("K1", {2, 1}, 4);
                          // A receipt without quantity is still listed, with the icon pvShort, and
                          // adds nothing to the stock.
                          t.Receipt("B2", {3, 1}, 0, 0);
                          // The partner stored above with 32 is the own warehouse, so this receipt
                          // is neither listed nor counted.
                          t.Receipt("B3", {3, 2}, 5, 500, "RAKT01");
                          // The closing 0 of AddHeader, where the valid vouchers have 1, makes
                          // this one void.
                          t.AddRow(t.AddHeader(2, "B4", {3, 3}, "SZALL1", 0, {}, 1, 0), 1, "CIKK1", 10, 5, 500);
                          // The one unreached receipt that counts: 6 × 100 left of B1 plus its 260
                          // give 860 for 6 + 2 pieces.
                          t.Receipt("B5", {3, 4}, 2, 260);
                          t.Receipt("B6", {6, 1}, 9, 900);
                      },
                      QStringLiteral("2007.05.31"), {}, {pvMatched}, {400}, {4}, {pvMatched, pvShort, pvReceipt},
                      400, 4, 600 + 260, 6 + 2},
        TPurchaseCase{"SiteBCountsItsRowsOnly",
                      [](PurchaseValueTest& t) {
                          // With site B the rows of A are neither layers nor issues: K2 takes 8 of
                          // B2 for 960, leaving 2 × 120 = 240, and B3 adds its 650.
                          t.SiteRow(true, "B1", {1, 10}, 10, 1000, 'A');
                          t.SiteRow(true, "B2", {2, 10}, 10, 1200, 'B');
                          t.SiteRow(true, "B3", {2, 20}, 5, 650, 'B');
                          t.SiteRow(false, "K1", {3, 1}, 4, 0, 'A');
                          t.SiteRow(false, "K2", {3, 2}, 8, 0, 'B');
                          t.SiteRow(true, "B4", {4, 1}, 3, 300, 'A');
                      },
                      kYearEnd, QStringLiteral("B"), {pvMatched}, {960}, {8}, {pvMatched, pvReceipt}, 960, 8,
                      240 + 650, 7},
        TPurchaseCase{"NoSiteCountsEverySite",
                      [](PurchaseValueTest& t) {
                          // The same vouchers without a filter share one queue of layers. K1 takes
                          // 4 × 100; K2 of site B then takes the 6 left of site A's receipt and 2
                          // × 120, together 840. The remaining 8 × 120 = 960 and the two unreached
                          // receipts make 16 pieces.
                          t.SiteRow(true, "B1", {1, 10}, 10, 1000, 'A');
                          t.SiteRow(true, "B2", {2, 10}, 10, 1200, 'B');
                          t.SiteRow(true, "B3", {2, 20}, 5, 650, 'B');
                          t.SiteRow(false, "K1", {3, 1}, 4, 0, 'A');
                          t.SiteRow(false, "K2", {3, 2}, 8, 0, 'B');
                          t.SiteRow(true, "B4", {4, 1}, 3, 300, 'A');
                      },
                      kYearEnd, {}, {pvMatched, pvMatched}, {400, 600 + 240}, {4, 8},
                      {pvMatched, pvMatched, pvReceipt, pvReceipt}, 1240, 12, 960 + 650 + 300, 16}));

TEST_P(PurchaseCases, FiguresAndIcons)
{
    const TPurchaseCase& c = GetParam();
    c.store(*this);
    // Compared through the rows' text and the totals separately, so a row that is shown but must
    // not be totalled is caught.
    const TPurchaseValue figures = Compute(c.date, c.site);
    EXPECT_EQ(Icons(figures.Issues), c.issueIcons);
    EXPECT_EQ(Values(figures.Issues), c.issueValues);
    EXPECT_EQ(Quantities(figures.Issues), c.issueQuantities);
    EXPECT_EQ(Icons(figures.Receipts), c.receiptIcons);
    EXPECT_DOUBLE_EQ(figures.SoldValue, c.soldValue) << "Eladás:";
    EXPECT_DOUBLE_EQ(figures.SoldQuantity, c.soldQuantity);
    EXPECT_DOUBLE_EQ(figures.StockValue, c.stockValue) << "Készlet:";
    EXPECT_DOUBLE_EQ(figures.StockQuantity, c.stockQuantity);
}

// The same matching as the engine's own run; only the receipts no issue
// reached of another site or job number are left out of the stock here.
TEST_F(PurchaseValueTest, TheFiguresAreTheEnginesOwnRun)
{
    TwoPricesAndTwoIssues(*this);
    Receipt("B3", {4, 10}, 10, 1500);
    Issue("K3", {5, 1}, 6);
    // Dated after the last issue and reached by none: 20 + 10 pieces cover the 29 issued, so this
    // receipt enters the stock whole, 150 + 390 in all.
    Receipt("B4", {6, 1}, 3, 390);
    const TPurchaseValue figures = Compute();
    const auto engine = CostTest::Fifo(kYearEnd);
    EXPECT_DOUBLE_EQ(figures.SoldValue, engine.cost);
    EXPECT_DOUBLE_EQ(figures.StockValue, engine.stockValue);
    EXPECT_DOUBLE_EQ(figures.StockQuantity, engine.stockQuantity);
    // The price of the layer in use, B3 with its last piece, and not that of the later receipt,
    // which is 390 / 3 = 130.
    EXPECT_DOUBLE_EQ(figures.LayerUnitPrice, 150);
    ASSERT_EQ(figures.Receipts.size(), 4u);
    EXPECT_EQ(figures.Receipts[3].Icon, pvReceipt);
    EXPECT_EQ(ReceiptUnitPrice(figures.Receipts[3]), std::optional<double>(130));
    // A caption opens with voucher type and number joined by a hyphen; the print test below relies
    // on the same form.
    EXPECT_EQ(figures.Issues[0].Caption.left(5), QStringLiteral("1-K1 "));
}

TEST_F(PurchaseValueTest, WithoutTheArticlesKindsNothingIsShown)
{
    // The kinds 10 and 20 are there but under another section name, so the vouchers exist and
    // still none counts as a receipt or an issue.
    WriteKontener({"[MÁS ELABE]", "kontirbe=10", "kontirki=20", "[END]"});
    TwoPricesAndTwoIssues(*this);
    const TPurchaseValue figures = Compute();
    EXPECT_TRUE(figures.Issues.empty());
    EXPECT_TRUE(figures.Receipts.empty());
    EXPECT_DOUBLE_EQ(figures.SoldValue, 0);
    EXPECT_DOUBLE_EQ(figures.StockValue, 0);
}

// --- The page ---

class PurchaseValuePageTest : public PurchaseValueTest {
public:
    void SetUp() override
    {
        PurchaseValueTest::SetUp();
        // Widgets need a running QApplication, so this comes before the page is built.
        TestApplication();
        // The company record is shared by all tests in the process, so it is saved here and
        // restored in TearDown.
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        Sysr().kpmenytiz = 2;
        Sysr().kpkerekit = 0;
        // The page gets pointers to the fixture's members and not its own data, so those must
        // outlive it.
        page_ = std::make_unique<TItemPurchaseValuePage>(TItemManagerContext{&man_, &texts_, u'A'}, Engine(),
                                                         nullptr);
        page_->ErtekesitesDatuma->SetDate(PackedDate{20, 7, 12, 31});
    }
    void TearDown() override
    {
        // The page goes first, while the record files and the engine it works with still exist;
        // the base class is torn down last.
        page_.reset();
        OwnCompanyRecord() = savedCompany_;
        PurchaseValueTest::TearDown();
    }
    // Cells are trimmed so that padding does not matter. The tests drop the first cell, the
    // caption, with mid(1).
    static QStringList Row(const QTreeWidgetItem* item)
    {
        QStringList cells;
        for (int column = 0; column < item->columnCount(); ++column)
            cells << item->text(column).trimmed();
        return cells;
    }
    static QString Q(double quantity) { return TPrfStdNumbers::FloatToFixed(quantity, 2); }
    static double Number(const QLabel* label) { return TPrfStdNumbers::StrToNum(label->text()); }
    // Calls the exit handler directly, so no window has to be shown and no focus moved. Changing
    // the date, site or job field alone recomputes nothing the tests rely on; they call this after
    // every change.
    void Leave()
    {
        page_->ErtekesitesDatuma->OnExit(page_->ErtekesitesDatuma);
    }

    QStringList texts_;
    TOwnCompanyRecord savedCompany_;
    std::unique_ptr<TItemPurchaseValuePage> page_;
};

TEST_F(PurchaseValuePageTest, ThePageShowsBothListsTheirIconsAndTheTotals)
{
    Receipt("B1", {1, 10}, 10, 1000);
    Receipt("B2", {2, 10}, 10, 1200);
    Issue("K1", {3, 1}, 15);
    Reversed("K2", {3, 2}, 2);
    Issue("K3", {3, 3}, 0);  // no quantity: not listed
    // No issue gets this far, since the first two receipts cover the 15. It is listed at 520 / 4 =
    // 130 apiece.
    Receipt("B3", {4, 10}, 4, 520);
    page_->LoadArticle(Article(article_));
    ASSERT_EQ(page_->Kiszallitas->topLevelItemCount(), 2);
    EXPECT_EQ(Row(page_->Kiszallitas->topLevelItem(0)).mid(1), (QStringList{Q(15), "1600"}));
    // A stornoed issue stays in the list with zeros, unlike K3, which is left out altogether.
    EXPECT_EQ(Row(page_->Kiszallitas->topLevelItem(1)).mid(1), (QStringList{Q(0), "0"}));
    EXPECT_FALSE(page_->Kiszallitas->topLevelItem(1)->icon(0).isNull());
    ASSERT_EQ(page_->Beerkezes->topLevelItemCount(), 3);
    EXPECT_EQ(Row(page_->Beerkezes->topLevelItem(1)).mid(1), (QStringList{Q(10), "1200", "120"}));
    EXPECT_EQ(Row(page_->Beerkezes->topLevelItem(2)).mid(1), (QStringList{Q(4), "520", "130"}));
    EXPECT_DOUBLE_EQ(Number(page_->Eladas), 1600);
    EXPECT_DOUBLE_EQ(Number(page_->EladasMenny), 15);
    EXPECT_DOUBLE_EQ(Number(page_->Keszlet), 600 + 520) << "what is left of the layer and the later receipt";
    EXPECT_DOUBLE_EQ(Number(page_->KeszletMenny), 9);
    // Neither the 130 of the later receipt nor the average of 1120 / 9.
    EXPECT_EQ(page_->KeszletAr->text(), QStringLiteral("120")) << "the current layer's price";
    EXPECT_TRUE(page_->KeszletAr->isReadOnly());
}

TEST_F(PurchaseValuePageTest, LeavingTheSalesDateRecomputesAndTheFiltersApply)
{
    TwoPricesAndTwoIssues(*this);
    page_->LoadArticle(Article(article_));
    ASSERT_EQ(page_->Kiszallitas->topLevelItemCount(), 2);
    page_->ErtekesitesDatuma->SetDate(PackedDate{20, 7, 3, 1});
    // K2 is of March 2, so only K1 with its 1600 is left, and 5 × 120 = 600 in stock.
    Leave();
    EXPECT_EQ(page_->Kiszallitas->topLevelItemCount(), 1);
    EXPECT_DOUBLE_EQ(Number(page_->Eladas), 1600);
    EXPECT_DOUBLE_EQ(Number(page_->Keszlet), 600);
    page_->Telep->setText(QStringLiteral("B"));
    Leave();
    EXPECT_EQ(page_->Kiszallitas->topLevelItemCount(), 0) << "no row of site B";
    EXPECT_DOUBLE_EQ(Number(page_->Eladas), 0);
    EXPECT_EQ(page_->Telep->maxLength(), 1);
    // Cleared before the job number is tried, so that the empty list below is the work of that
    // filter alone.
    page_->Telep->clear();
    page_->Munkaszam->setText(QStringLiteral("AB*"));
    Leave();
    EXPECT_EQ(page_->Kiszallitas->topLevelItemCount(), 0) << "no row of a job number AB";
    page_->Munkaszam->clear();
    Leave();
    // With both filters empty K1 is back; the date of March 1 still holds.
    EXPECT_EQ(page_->Kiszallitas->topLevelItemCount(), 1);
}

TEST_F(PurchaseValuePageTest, AReceiptListsTheVouchersOfItsValue)
{
    const schema::BIZFEJ_Record goods = AddHeader(2, "B1", {1, 10}, "SZALL1", 0, {}, 1);
    AddRow(goods, 1, article_, 10, 10, 1000);
    // The freight is a voucher of its own, linked to the header of the goods. It raises their
    // value to 1000 + 100, or 110 apiece, but adds no quantity and no line among the receipts.
    AddLink(AddRow(AddHeader(2, "C1", {1, 11}, "FUVAR", 0, {}, 1), 1, "FUVAR", 0, 1, 100), goods, 0, "");
    Receipt("B2", {2, 10}, 5, 600);
    Issue("K1", {3, 1}, 4);
    page_->LoadArticle(Article(article_));
    ASSERT_EQ(page_->Beerkezes->topLevelItemCount(), 2);
    EXPECT_EQ(Row(page_->Beerkezes->topLevelItem(0)).mid(1), (QStringList{Q(10), "1100", "110"}))
        << "the goods with their freight";
    // Changing the current item is what fills the voucher list.
    page_->Beerkezes->setCurrentItem(page_->Beerkezes->topLevelItem(0));
    ASSERT_GT(page_->Felhasznalas->topLevelItemCount(), 0);
    bool freight = false;
    for (int n = 0; n < page_->Felhasznalas->topLevelItemCount(); ++n) {
        const QStringList row = Row(page_->Felhasznalas->topLevelItem(n));
        // The voucher is looked up by its number in column 1, so its place in the list does not
        // matter.
        if (row.value(1) == QStringLiteral("C1")) {
            freight = true;
            EXPECT_EQ(row.value(0), QStringLiteral("2"));
            EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(row.value(3)), 100);
        }
    }
    EXPECT_TRUE(freight) << "the freight voucher on the receipt";
    page_->Beerkezes->setCurrentItem(page_->Beerkezes->topLevelItem(1));
    // The list must be replaced and not extended when another receipt is chosen.
    for (int n = 0; n < page_->Felhasznalas->topLevelItemCount(); ++n)
        EXPECT_NE(Row(page_->Felhasznalas->topLevelItem(n)).value(1), QStringLiteral("C1"));
    // A new computation empties the list of the receipt it had.
    page_->Beerkezes->setCurrentItem(page_->Beerkezes->topLevelItem(0));
    // The receipt with freight was selected again first, so the list has rows to lose.
    Leave();
    EXPECT_EQ(page_->Felhasznalas->topLevelItemCount(), 0);
}

TEST_F(PurchaseValuePageTest, BothPrintsWriteTheirListsRows)
{
    TwoPricesAndTwoIssues(*this);
    page_->LoadArticle(Article(article_));
    for (const auto& [print, rows] : {std::pair{&TItemPurchaseValuePage::PrintReceipts, 2},
                                      std::pair{&TItemPurchaseValuePage::PrintIssues, 2}}) {
        // The print returns a sheet the caller owns, so each round deletes its own.
        std::unique_ptr<TF1Form> sheet((page_.get()->*print)());
        ASSERT_NE(sheet, nullptr);
        TF1Book6& book = sheet->F1Book();
        int found = 0;
        // Rows count from 1 up to and including LastRow. Headings and totals are skipped by the
        // caption test, and as it accepts both voucher types, a print that mixed the two lists
        // would give 4.
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).startsWith(QStringLiteral("2-B")) || book.Text(row, 1).startsWith(QStringLiteral("1-K")))
                ++found;
        EXPECT_EQ(found, rows);
    }
    for (QAction* action : {page_->Beszerzesnyomtatas, page_->Kiadasnyomtatas}) {
        // Each list offers both prints, whichever of them has the focus.
        EXPECT_TRUE(page_->Beerkezes->actions().contains(action));
        EXPECT_TRUE(page_->Kiszallitas->actions().contains(action));
    }
}

} // namespace
