// The item manager's costing page over a small company: the costing rows
// (currency price, cost percent, customs burden and profit by the group
// settings), every written row with its formulas, the last purchase and
// the catalogue price; "Belföldi ár" and "Export ár" acting only on their
// one cell, a customer currency without a rate never priced nor written,
// a failing write leaving the store as it was, and another workstation's
// change kept beside the price written.
#include "app/managers/itemmanager/ItemCosting.h"
#include "app/managers/itemmanager/ItemCostingPage.h"
#include "app/managers/itemmanager/ItemExportForm.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/settings/Tert.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"
#include "tests/app/costs/CostFixture.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace costtest;
using namespace itemmanager;

// The two rates differ so that a wrong choice shows in the figures. The export form divides by the
// buying rate, so 3300 gives 11 at 300 but about 10.65 at 310. The catalogue price is multiplied
// by the selling rate, so 2 gives 620 and not 600.
constexpr double kEurBuying = 300, kEurSelling = 310;
// The tables that the two price actions write. The tests that expect no change copy them before
// and after the action and compare the copies.
const QStringList kPriceTables = {QStringLiteral("CTORZS.BDT"), QStringLiteral("VEVOKX.BDT")};

QString Fixed(double value, int decimals)
{
    return TPrfStdNumbers::FloatToFixed(value, decimals);
}

// The price goes into direct, the field the export writes. Everything not set here stays as Zero
// leaves it, so a test that needs another field, such as katalog, sets it on the returned record.
schema::VEVOKX_Record CustomerLine(const char* article, const char* partner, float price)
{
    auto line = Zero<schema::VEVOKX_Record>();
    Put(line.cikk, 8, article);
    Put(line.vevo, 6, partner);
    line.direct = price;
    return line;
}

// The article's customer lines in key-4 order.
std::vector<schema::VEVOKX_Record> StoredCustomerLines()
{
    // Tables of its own read what is stored, independently of the fixture's man_ and of anything
    // the page holds in memory.
    TTopMan man;
    std::vector<schema::VEVOKX_Record> lines;
    schema::VEVOKX_Record line{};
    uint8_t key[255] = {};
    // The key buffer is carried from call to call, as each get-next continues from the key the
    // previous call left. The walk takes the lines of all articles, so tests that add a line for
    // CIKK2 find it after those of CIKK1. The first operation that does not succeed ends it.
    for (bool more = QuietOp(*man.Vevokx(), engine::op::kGetFirst, &line, sizeof line, 4, key); more;
         more = QuietOp(*man.Vevokx(), engine::op::kGetNext, &line, sizeof line, 4, key))
        lines.push_back(line);
    return lines;
}

// Reads the record afresh through key 0, so an expectation on it proves that a price reached the
// file and not just the page's copy.
schema::CTORZS_Record StoredArticle(const char* code)
{
    TTopMan man;
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    Put(reinterpret_cast<char*>(key), 8, code);
    QuietOp(*man.Ctorzs(), engine::op::kGetEqual, &article, sizeof article, 0, key);
    return article;
}

// A record file whose updates fail from the given one on.
class TFailingUpdates : public TTopFile {
public:
    TFailingUpdates(const QString& fileName, int failing)
        : TTopFile(QStringLiteral("adat"), fileName, 0, nullptr), failing_(failing)
    {
    }
    // Counts updates only: the left side of the condition is tested first, so reads and inserts
    // pass through without moving the counter. With failing_ at 2 the first update is really
    // written, and the second and every later one is refused without touching the file. With 1 no
    // update gets through.
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        if (op == engine::op::kUpdate && ++updates_ >= failing_) {
            // The base class is not called on this path, so the status has to be set here for a
            // caller that looks at it after the false result.
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_;
    int updates_ = 0;
};

// Each test gets a fresh company with a euro customer that has a rate and a pound customer that
// has none. The helpers add vouchers and partner lines, and a page loaded afterwards reads them
// from the files.
class ItemCostingTest : public CostTest {
public:
    void SetUp() override
    {
        TestApplication();
        CostTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("VEVOKX.BDT"), QStringLiteral("DEVIZA.BDT")});
        WriteStandardFiles(installation_);  // the export form's partner list
        // Sysr and Ert are shared by the whole process, so their values are kept before the lines
        // below and the tests change them. TearDown puts them back, otherwise the group settings
        // of one test would leak into the next.
        savedSysr_ = Sysr();
        savedCustomsGroup_ = Ert().vamgyujto;
        savedProfitGroup_ = Ert().profit;
        // The same bank code as in the rate record below. The rate is stored under this bank, so
        // the two have to agree for the euro to be found.
        Sysr().DefaultBankCode = QByteArray("BANK1   ");
        Sysr().kpartiz = 2;
        auto rate = Zero<schema::DEVIZA_Record>();
        Put(rate.bank, 8, "BANK1");
        Put(rate.iso, 3, "EUR");
        Put(rate.szam, 3, "978");
        // The bytes are century, year, month and day, that is 1 January 2000. This one early rate
        // serves all the euro prices of the tests.
        const uint8_t early[4] = {20, 0, 1, 1};
        std::memcpy(rate.datum, early, 4);
        rate.vetel = kEurBuying;
        rate.eladas = kEurSelling;
        InsertRecord(man_.Deviza(), rate);
        AddPartner("EUVEVO", 16);
        SetCurrency("EUVEVO", "EUR");
        AddPartner("GBVEVO", 16);
        SetCurrency("GBVEVO", "GBP");  // no rate of the pound
    }
    void TearDown() override
    {
        // The page holds pointers to man_ and texts_, so it goes first, while the tables and the
        // settings it worked with are still in place.
        page_.reset();
        Sysr() = savedSysr_;
        Ert().vamgyujto = savedCustomsGroup_;
        Ert().profit = savedProfitGroup_;
        CostTest::TearDown();
    }

    // Reads the partner, changes the currency and writes the whole record back, so the other
    // fields survive. The read also has to come first because the update applies to the record it
    // positioned on. The ASSERT macros need a void function, and a failure leaves this helper
    // only, not the calling test.
    void SetCurrency(const char* partner, const char* currency)
    {
        auto record = Zero<schema::UGYFEL_Record>();
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 6, partner);
        ASSERT_TRUE(QuietOp(*man_.Ugyfel(), engine::op::kGetEqual, &record, sizeof record, 0, key));
        Put(record.deviza, 3, currency);
        ASSERT_TRUE(QuietOp(*man_.Ugyfel(), engine::op::kUpdate, &record, sizeof record, 0, key));
    }
    // The callback sets the fields a test cares about and the rest of the record goes back as it
    // was read. A page that is already loaded does not follow the change until LoadArticle is
    // called again.
    void UpdateArticle(const char* code, const std::function<void(schema::CTORZS_Record&)>& change)
    {
        auto article = Article(code);
        change(article);
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        ASSERT_TRUE(QuietOp(*man_.Ctorzs(), engine::op::kUpdate, &article, sizeof article, 0, key));
    }
    void AddCustomerLine(const char* article, const char* partner, float price)
    {
        schema::VEVOKX_Record line = CustomerLine(article, partner, price);
        InsertRecord(man_.Vevokx(), line);
    }
    // The line belongs to the fixture's article. Tests pass 0 for the figure they do not look at:
    // the cost percent test gives no catalogue price, the catalogue test no percent.
    void AddSupplierLine(const char* partner, float costPercent, float catalogue)
    {
        auto line = Zero<schema::SZALIT_Record>();
        Put(line.cikk, 8, article_);
        Put(line.szallito, 6, partner);
        line.szalkltg = costPercent;
        line.katalog = catalogue;
        InsertRecord(man_.Szalit(), line);
    }
    void AddForeignAmount(const schema::BIZTET_Record& row, double amount, const char* currency = "EUR")
    {
        auto foreign = Zero<schema::BIZDEV_Record>();
        // The currency record starts with the same 13 bytes as the voucher row, and these tie the
        // two together. The amount is that of the whole row, not of one piece: 4 on a row of
        // quantity 4 gives a currency price of 1.
        std::memcpy(&foreign, &row, 13);
        foreign.devertek = amount;
        Put(foreign.dev, 3, currency);
        InsertRecord(man_.Bizdev(), foreign);
    }
    // Collects without a page. The article and the price settings are read anew at every call, so
    // a test can change Ert() or the article between two calls and see the effect.
    std::vector<TCostingRow> Rows(double defaultPercent = 0)
    {
        return CollectCostingRows(man_, Engine(), Article(article_), defaultPercent,
                                  vouchers::TPriceSettings::Current());
    }

    // Vouchers, supplier lines and arvar.ini have to be in place before this call, as the page
    // reads them while it is built and loaded. A second call destroys the earlier page and with it
    // the reference returned for it. A file passed in has to live as long as the page uses it.
    TItemCostingPage& Page(TTopFile* articles = nullptr, TTopFile* customerLines = nullptr)
    {
        page_ = std::make_unique<TItemCostingPage>(TItemManagerContext{&man_, &texts_, u' '}, Engine(), nullptr,
                                                   articles, customerLines);
        page_->LoadArticle(Article(article_));
        return *page_;
    }
    // "Export ár" on I4: the form's rows as shown, then the act before "&Feldolgozás".
    void ExportFromI4(const std::function<void(TExportForm&)>& act)
    {
        page_->Book().SetActiveCell(4, kcExport);
        // The handler has to be waiting before the action is triggered, because the trigger does
        // not return until the modal form is closed. A failing ASSERT inside act leaves act only,
        // so the click still follows and the form does not hang the test.
        WhenModal<TExportForm>([act](TExportForm* form) {
            act(*form);
            form->BtnFeldolgozas->click();
        });
        page_->MnuExportAr->trigger();
    }
    // Counts message boxes, not occurrences: a box naming the currency twice still adds one.
    int Shown(const QString& text)
    {
        int count = 0;
        for (const auto& box : boxes_.Boxes())
            count += box.Text.contains(text);
        return count;
    }

    TSysr savedSysr_;
    uint8_t savedCustomsGroup_ = 0, savedProfitGroup_ = 0;
    QStringList texts_;
    std::unique_ptr<TItemCostingPage> page_;
};

// --- The costing rows ---

TEST_F(ItemCostingTest, RowsTakeTheCurrencyPriceOnlyWithCurrencyDataAndTheSuppliersCostPercent)
{
    AddPartner("SZALL2");
    AddSupplierLine("SZALL1", 7, 0);
    // 1240 for 4 pieces is a home price of 310, and the currency amount of 4 added next gives 1
    // for a piece.
    const auto withCurrency = Receipt("R1", {3, 1}, 4, 1240);
    AddForeignAmount(withCurrency, 4);
    Receipt("R2", {3, 2}, 10, 1000, "SZALL2");
    Receipt("R0", {3, 3}, 0, 0);                 // no quantity: no row
    AddRow(AddHeader(2, "R9", {3, 4}, "SZALL1", 0, {}, 1, 0), 1, article_, 10, 5, 500);  // void

    const std::vector<TCostingRow> rows = Rows(3);
    // Four vouchers were stored and two rows remain, in date order. The check is an ASSERT because
    // the lines below index the rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Voucher.contains(QStringLiteral("R1"))) << rows[0].Voucher.toStdString();
    ASSERT_TRUE(rows[0].ForeignPrice.has_value());
    EXPECT_DOUBLE_EQ(*rows[0].ForeignPrice, 1);
    EXPECT_DOUBLE_EQ(rows[0].HomePrice, 310);
    EXPECT_DOUBLE_EQ(rows[0].CostPercent, 7) << "the supplier line of the row's partner";
    EXPECT_FALSE(rows[1].ForeignPrice.has_value()) << "no BIZDEV: B stays empty";
    EXPECT_DOUBLE_EQ(rows[1].HomePrice, 100);
    EXPECT_DOUBLE_EQ(rows[1].CostPercent, 3) << "the SZK default without a supplier line";

    TF1Book6 book;
    PrepareCostingSheet(book);
    WriteCostingSheet(book, rows);
    EXPECT_EQ(book.CellKind(5, kcForeign), TSheetCellKind::Empty);
    // The sheet works out the cost from the percent: 7 percent of 310 is 21.7.
    EXPECT_DOUBLE_EQ(book.Number(4, kcCost), 310 * 7 / 100.0);
    EXPECT_GE(book.ColWidth(kcVoucher), book.DefaultColWidth()) << "the voucher column is wide enough to read";
}

TEST_F(ItemCostingTest, CustomsAndProfitComeFromTheArticleOrTheGroupTheSettingsName)
{
    AddArticle("CSOP1");
    AddArticle("CSOP2");
    // All four figures differ, so a result tells which group it was taken from and whether customs
    // and profit were swapped.
    UpdateArticle("CSOP1", [](schema::CTORZS_Record& a) { a.vamertek = 11; a.nyereseg = 21; });
    UpdateArticle("CSOP2", [](schema::CTORZS_Record& a) { a.vamertek = 12; a.nyereseg = 22; });
    Receipt("R1", {3, 1}, 1, 100);
    const struct {
        const char* id;
        float ownCustoms, ownProfit;
        uint8_t customsGroup, profitGroup;
        double customs, profit;
    } cases[] = {
        {"OWN", 5, 6, 1, 2, 5, 6},
        {"GROUP1", 0, 0, 1, 1, 11, 21},
        {"GROUP2", 0, 0, 2, 2, 12, 22},
        {"GROUP3EMPTY", 0, 0, 3, 3, 0, 0},
        {"NONE", 0, 0, 0, 0, 0, 0},
        {"OUTSIDE", 0, 0, 4, 7, 0, 0},
    };
    // A figure on the article itself wins over the group: OWN names groups 1 and 2 but yields 5
    // and 6. With 0 on the article, settings 1 to 3 pick csop1 to csop3, an empty group code gives
    // 0, and so do 0 and numbers above 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        UpdateArticle(article_, [&c](schema::CTORZS_Record& a) {
            a.vamertek = c.ownCustoms;
            a.nyereseg = c.ownProfit;
            Put(a.csop1, 8, "CSOP1");
            Put(a.csop2, 8, "CSOP2");
            Put(a.csop3, 8, "");
        });
        Ert().vamgyujto = c.customsGroup;
        Ert().profit = c.profitGroup;
        const std::vector<TCostingRow> rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].Customs, c.customs);
        EXPECT_DOUBLE_EQ(rows[0].Profit, c.profit);
    }
}

// Past the template's 300th row every row is priced; a shorter load after
// it leaves no price of the earlier rows behind.
TEST_F(ItemCostingTest, EveryWrittenRowHasItsFormulasAndAShorterLoadClearsTheRest)
{
    std::vector<TCostingRow> rows(320);
    // Each row has its own home price, 100 plus its index, so a formula pointing at a neighbouring
    // row gives a wrong figure. The other values are 10 percent cost, 5 customs and 20 percent
    // profit.
    for (size_t n = 0; n < rows.size(); ++n)
        rows[n] = {QStringLiteral("2-R-07.03.01"), std::nullopt, 100.0 + double(n), 10, 5, 20};
    TF1Book6 book;
    PrepareCostingSheet(book);
    WriteCostingSheet(book, rows);
    EXPECT_EQ(book.Text(3, kcVoucher), QStringLiteral("Beszerzés, bizonylatszám"));
    EXPECT_EQ(book.Text(1, kcForeign), QStringLiteral("Beszerzés"));
    EXPECT_EQ(book.Text(2, kcDomestic), QStringLiteral("Ár"));
    for (int row = kFirstCostingRow; row < kFirstCostingRow + 320; ++row) {
        // Row 4 has a home price of 100 and a cost of 10, so the domestic price is (110 + 5) * 1.2
        // = 138 and the export price 110 * 1.2 = 132. Customs count in the domestic price only.
        // The last row, 323, starts from 419.
        const double home = 100.0 + (row - kFirstCostingRow);
        ASSERT_NEAR(book.Number(row, kcCost), home * 0.1, 1e-9) << row;
        ASSERT_NEAR(book.Number(row, kcDomestic), (home * 1.1 + 5) * 1.2, 1e-9) << row;
        ASSERT_NEAR(book.Number(row, kcExport), home * 1.1 * 1.2, 1e-9) << row;
    }
    EXPECT_EQ(book.Formula(323, kcDomestic), QStringLiteral("(C323+E323+F323)*(100+G323)/100"));

    // Two rows fill sheet rows 4 and 5, so row 6 is the first that has to be empty and row 323 the
    // last one the longer load had filled.
    WriteCostingSheet(book, std::vector<TCostingRow>(rows.begin(), rows.begin() + 2));
    EXPECT_EQ(book.CellKind(6, kcVoucher), TSheetCellKind::Empty);
    EXPECT_EQ(book.CellKind(6, kcDomestic), TSheetCellKind::Empty);
    EXPECT_EQ(book.CellKind(323, kcExport), TSheetCellKind::Empty);
}

TEST_F(ItemCostingTest, OnlyOneSelectedPriceCellOfItsColumnOnACostingRowCounts)
{
    TF1Book6 book;
    PrepareCostingSheet(book);
    // Five rows occupy sheet rows 4 to 8. That makes 7 and 8 valid rows, 3 a heading and 20 a row
    // below the data.
    WriteCostingSheet(book, std::vector<TCostingRow>(5, TCostingRow{QStringLiteral("x"), {}, 100, 0, 0, 10}));
    const struct {
        int row1, col1, row2, col2, col;
        std::optional<int> expected;
    } cases[] = {
        {7, kcDomestic, 7, kcDomestic, kcDomestic, 7},
        {7, kcProfit, 7, kcProfit, kcDomestic, std::nullopt},
        {7, kcDomestic, 8, kcDomestic, kcDomestic, std::nullopt},
        {3, kcDomestic, 3, kcDomestic, kcDomestic, std::nullopt},  // the heading
        {20, kcDomestic, 20, kcDomestic, kcDomestic, std::nullopt},  // below the rows
        {7, kcExport, 7, kcExport, kcExport, 7},
        {7, kcDomestic, 7, kcDomestic, kcExport, std::nullopt},
    };
    // The column asked for has to match as well as the row: H7 counts for the domestic price but
    // gives nothing when the export column is asked for. Two cells in one range give nothing even
    // though each would count alone.
    for (const auto& c : cases) {
        book.SetSelection(c.row1, c.col1, c.row2, c.col2);
        EXPECT_EQ(SelectedPriceRow(book, c.col), c.expected) << c.row1 << "," << c.col1 << " for " << c.col;
    }
    // Both cells would be accepted on their own, so it is the second range that rules the
    // selection out.
    book.SetSelection(7, kcDomestic, 7, kcDomestic);
    book.AddSelection(8, kcDomestic, 8, kcDomestic);
    EXPECT_EQ(SelectedPriceRow(book, kcDomestic), std::nullopt) << "two ranges";
}

TEST_F(ItemCostingTest, ThePageShowsTheLastPurchaseAndTheCatalogueAtTheSellingRate)
{
    AddSupplierLine("SZALL1", 0, 2);
    SetCurrency("SZALL1", "EUR");
    Receipt("R1", {3, 1}, 4, 400);
    // The later of the two receipts: 620 for 2 pieces is 310 home, and the currency amount of 2
    // gives 1 a piece, hence the implied rate of 310 in UtolsoArany.
    const auto latest = Receipt("R2", {3, 5}, 2, 620);
    AddForeignAmount(latest, 2);
    TItemCostingPage& page = Page();
    EXPECT_TRUE(page.Utolso->text().contains(QStringLiteral("R2")));
    EXPECT_EQ(page.UtolsoFt->text(), Fixed(310, 2));
    EXPECT_EQ(page.UtolsoDev->text(), Fixed(1, 2));
    EXPECT_EQ(page.UtolsoArany->text(), Fixed(310, 4));
    EXPECT_EQ(page.Katalogus->text(), Fixed(2, 2));
    EXPECT_EQ(page.KatalogusFt->text(), Fixed(620, 2));
    EXPECT_EQ(page.KHomdev->text(), Fixed(310, 4));
    // The two receipts stand in rows 4 and 5.
    EXPECT_EQ(page.Book().LastRow(), 5);

    // A supplier currency without a rate gives no home value at rate 1.
    SetCurrency("SZALL1", "GBP");
    // The page read the supplier's currency when it was loaded, so the change shows only after a
    // new load.
    page.LoadArticle(Article(article_));
    EXPECT_EQ(page.KatalogusFt->text(), QString());
    EXPECT_EQ(page.KHomdev->text(), QString());
}

TEST_F(ItemCostingTest, TheCostPercentDefaultsToSzkOfArvarIni)
{
    // Written before the page exists, as the page takes its default from it. The value has a
    // decimal comma, and the text after the bar is not part of it.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("arvar.ini"),
                            "SZK=12,5|szállítási költség\r\nKLT=3|\r\n");
    // The article has no supplier line here, so the row in the sheet falls back to the default.
    Receipt("R1", {3, 1}, 1, 100);
    TItemCostingPage& page = Page();
    EXPECT_DOUBLE_EQ(page.DefaultCostPercent(), 12.5);
    EXPECT_DOUBLE_EQ(page.Book().Number(4, kcPercent), 12.5);
}

// --- "Belföldi ár" ---

TEST_F(ItemCostingTest, DomesticPriceOnH7SetsTheListPriceAndAnyOtherSelectionNothing)
{
    // R1 to R4 on successive days at 100 to 400, so row 7 holds R4 at 400. No customs, cost or
    // profit is set, and the domestic price equals the home price.
    for (int n = 0; n < 4; ++n)
        Receipt(QByteArray("R").append(char('1' + n)).constData(), {3, n + 1}, 1, 100.0 * (n + 1));
    TItemCostingPage& page = Page();
    // Taken after the page is loaded, so the comparison covers the menu actions alone.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kPriceTables);
    // The first selection is on the right row but in the wrong column, the second in the right
    // column but over two rows.
    for (const auto& [row1, col1, row2, col2] :
         {std::tuple{7, kcProfit, 7, kcProfit}, std::tuple{6, kcDomestic, 7, kcDomestic}}) {
        page.Book().SetSelection(row1, col1, row2, col2);
        page.MnuBelfoldiAr->trigger();
    }
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), kPriceTables) == before);

    page.Book().SetSelection(7, kcDomestic, 7, kcDomestic);
    page.MnuBelfoldiAr->trigger();
    // The list price is stored as a float while the sheet computes in double, so the sheet's value
    // is narrowed before it is compared.
    EXPECT_FLOAT_EQ(StoredArticle(article_).ar, float(page.Book().Number(7, kcDomestic)));
    EXPECT_FLOAT_EQ(StoredArticle(article_).ar, 400);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ItemCostingTest, AFailingListPriceUpdateLeavesTheStoreAndIsShown)
{
    Receipt("R1", {3, 1}, 1, 100);
    // Fails from the very first update, on the same CTORZS file the fixture uses.
    TFailingUpdates articles(man_.FileNameOf(QStringLiteral("CTORZS"), true), 1);
    TItemCostingPage& page = Page(&articles);
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kPriceTables);
    page.Book().SetSelection(4, kcDomestic, 4, kcDomestic);
    page.MnuBelfoldiAr->trigger();
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), kPriceTables) == before);
    EXPECT_FALSE(boxes_.Boxes().empty()) << "the failure is shown";
}

// --- "Export ár" ---

TEST_F(ItemCostingTest, ExportPriceCreatesTheCustomersLineOnceAndUpdatesItTheSecondTime)
{
    // This line must be neither listed in the form nor changed, though it belongs to the same
    // customer.
    AddArticle("CIKK2");
    AddCustomerLine("CIKK2", "EUVEVO", 1);  // another article's
    Receipt("R1", {3, 1}, 1, 3000);
    // 3000 with 10 percent profit is 3300, and at the buying rate of 300 that is 11 euros.
    UpdateArticle(article_, [](schema::CTORZS_Record& a) { a.nyereseg = 10; });
    TItemCostingPage& page = Page();
    ASSERT_DOUBLE_EQ(page.Book().Number(4, kcExport), 3300);
    // Stands for the partner a user would choose. PutPartner takes the currency from this record,
    // so deviza has to be filled here.
    schema::UGYFEL_Record customer = Zero<schema::UGYFEL_Record>();
    Put(customer.kod, 6, "EUVEVO");
    Put(customer.nev, 40, "EUVEVO");
    Put(customer.deviza, 3, "EUR");
    customer.kapcs = 16;

    ExportFromI4([&customer](TExportForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Export Ár"));
        // Row 1 is the heading. The CIKK2 line would make this 2 if the form did not filter by
        // article.
        EXPECT_EQ(form.Book().LastRow(), 1) << "no customer line of the article yet";
        form.Book().SetSelection(2, TExportForm::ecPrice, 2, TExportForm::ecPrice);
        EXPECT_TRUE(form.PutPartner(2, customer));
        EXPECT_DOUBLE_EQ(form.Book().Number(2, TExportForm::ecRate), kEurBuying);
        EXPECT_DOUBLE_EQ(form.Book().Number(2, TExportForm::ecPrice), 11);
    });
    std::vector<schema::VEVOKX_Record> lines = StoredCustomerLines();
    ASSERT_EQ(lines.size(), 2u);
    const schema::VEVOKX_Record& created = lines[0];
    EXPECT_EQ(QByteArray(created.cikk, 8), QByteArray("CIKK1   "));
    EXPECT_EQ(QByteArray(created.vevo, 6), QByteArray("EUVEVO"));
    EXPECT_FLOAT_EQ(created.direct, 11);
    EXPECT_EQ(created.fo, 0) << "the article's first customer line";
    // In a newly created line an unused text field holds spaces, while the res84 bytes are zeros.
    EXPECT_EQ(QByteArray(created.sznev, 50), QByteArray(50, ' '));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(created.res84), 40), QByteArray(40, '\0'));

    UpdateArticle(article_, [](schema::CTORZS_Record& a) { a.nyereseg = 20; });
    // The sheet still holds 10 percent until the article is loaded again. With 20 percent the
    // price is 3600, or 12 euros.
    page.LoadArticle(Article(article_));
    ExportFromI4([](TExportForm& form) {
        ASSERT_EQ(form.Book().LastRow(), 2) << "the customer line is listed";
        EXPECT_DOUBLE_EQ(form.Book().Number(2, TExportForm::ecPrice), 12);
        // The range now runs from the partner to the price column, and the row is still taken as
        // selected.
        form.Book().SetSelection(2, TExportForm::ecPartner, 2, TExportForm::ecPrice);
    });
    lines = StoredCustomerLines();
    // Still two lines, so the second run updated the customer's line instead of inserting another.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].direct, 12);
}

// The pound has no rate: its customer shows neither rate nor price, is not
// written though selected, and the currency is named once.
TEST_F(ItemCostingTest, ACustomerCurrencyWithoutARateIsNeitherPricedNorWrittenAndNamedOnce)
{
    AddCustomerLine(article_, "EUVEVO", 5);
    AddCustomerLine(article_, "GBVEVO", 7);
    AddPartner("GBVEV2", 16);
    SetCurrency("GBVEV2", "GBP");
    AddCustomerLine(article_, "GBVEV2", 8);
    Receipt("R1", {3, 1}, 1, 3000);
    Page();
    ExportFromI4([](TExportForm& form) {
        // The heading and three customers in key order: EUVEVO in row 2, GBVEV2 in row 3 and
        // GBVEVO in row 4.
        ASSERT_EQ(form.Book().LastRow(), 4);
        EXPECT_EQ(form.Book().Text(3, TExportForm::ecCurrency), QStringLiteral("GBP"));
        EXPECT_EQ(form.Book().CellKind(3, TExportForm::ecRate), TSheetCellKind::Empty);
        EXPECT_EQ(form.Book().CellKind(3, TExportForm::ecPrice), TSheetCellKind::Empty);
        // All three customers are selected, so the pound lines keep their prices because of the
        // missing rate and not because they were left out.
        form.Book().SetSelection(2, TExportForm::ecPrice, 4, TExportForm::ecPrice);
    });
    // Two customers use the pound, yet one message names it.
    EXPECT_EQ(Shown(QStringLiteral("GBP")), 1);
    const std::vector<schema::VEVOKX_Record> lines = StoredCustomerLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].direct, 10) << "3000 at 300";
    // GBVEV2 sorts before GBVEVO, so its 8 comes before the 7.
    EXPECT_FLOAT_EQ(lines[1].direct, 8);
    EXPECT_FLOAT_EQ(lines[2].direct, 7);
}

// The second customer's update fails after the first's: CTORZS and VEVOKX
// stay byte for byte, the failure is shown.
TEST_F(ItemCostingTest, AFailingExportUpdateLeavesTheStoreAsItWas)
{
    AddPartner("EUVEV2", 16);
    SetCurrency("EUVEV2", "EUR");
    AddCustomerLine(article_, "EUVEVO", 5);
    AddCustomerLine(article_, "EUVEV2", 6);
    Receipt("R1", {3, 1}, 1, 3000);
    // The first customer's update reaches the file and the second is refused, so the store can
    // match the earlier copy only if the first write is taken back too.
    TFailingUpdates lines(man_.FileNameOf(QStringLiteral("VEVOKX"), true), 2);
    Page(nullptr, &lines);
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kPriceTables);
    ExportFromI4([](TExportForm& form) {
        form.Book().SetSelection(2, TExportForm::ecPrice, 3, TExportForm::ecPrice);
    });
    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), kPriceTables);
    EXPECT_TRUE(after == before) << ChangedFiles(before, after).toStdString();
    EXPECT_FALSE(boxes_.Boxes().empty()) << "the failure is shown";
}

TEST_F(ItemCostingTest, PardonWritesNothing)
{
    AddCustomerLine(article_, "EUVEVO", 5);
    Receipt("R1", {3, 1}, 1, 3000);
    Page();
    page_->Book().SetActiveCell(4, kcExport);
    WhenModal<TExportForm>([](TExportForm* form) {
        // A priced customer is selected, so processing would have written 10. Leaving by the other
        // button is what keeps the 5, and that is why ExportFromI4, which clicks "&Feldolgozás",
        // is not used.
        form->Book().SetSelection(2, TExportForm::ecPrice, 2, TExportForm::ecPrice);
        form->BtnPardon->click();
    });
    page_->MnuExportAr->trigger();
    EXPECT_FLOAT_EQ(StoredCustomerLines().at(0).direct, 5);
}

// --- Another workstation ---

// Another workstation renames the article and gives the customer a line of
// its own with a catalogue price.
const bool kOtherChangesPrices = otherworkstation::Register("costing-changed-elsewhere", [] {
    // Runs with tables of its own, not the fixture's. Each step returns its own code, so a result
    // other than 0 tells which one failed: the read, the rename or the insert.
    TTopMan man;
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    Put(reinterpret_cast<char*>(key), 8, "CIKK1");
    if (!QuietOp(*man.Ctorzs(), engine::op::kGetEqual, &article, sizeof article, 0, key))
        return 1;
    Put(article.cnev, 40, "Masik gepen atnevezve");
    if (!QuietOp(*man.Ctorzs(), engine::op::kUpdate, &article, sizeof article, 0, key))
        return 2;
    // The 99 has to give way to the exported price, while the 42 has to survive it.
    schema::VEVOKX_Record line = CustomerLine("CIKK1", "EUVEVO", 99);
    line.katalog = 42;
    uint8_t lineKey[255] = {};
    return QuietOp(*man.Vevokx(), engine::op::kInsert, &line, sizeof line, 0, lineKey) ? 0 : 3;
});

class ItemCostingWorkstationsTest : public ItemCostingTest {};

// Between this page's load and its writes the other workstation changed
// the records: the writes take them as stored then and change only the
// price, the line the other made is updated, not made twice.
TEST_F(ItemCostingWorkstationsTest, ThePriceWritesKeepWhatAnotherWorkstationChangedMeanwhile)
{
    Receipt("R1", {3, 1}, 1, 3000);
    TItemCostingPage& page = Page();
    schema::UGYFEL_Record customer = Zero<schema::UGYFEL_Record>();
    Put(customer.kod, 6, "EUVEVO");
    Put(customer.deviza, 3, "EUR");
    customer.kapcs = 16;
    ExportFromI4([&customer](TExportForm& form) {
        form.Book().SetSelection(2, TExportForm::ecPrice, 2, TExportForm::ecPrice);
        form.PutPartner(2, customer);
        // The form is open and has already taken the customer as a new line, and the processing
        // click comes only after this returns. The other workstation's insert thus falls between
        // the choice and the write.
        ASSERT_EQ(otherworkstation::Run("costing-changed-elsewhere"), 0);
    });
    page.Book().SetSelection(4, kcDomestic, 4, kcDomestic);
    page.MnuBelfoldiAr->trigger();

    // Neither write should complain, and the text of any message shown goes into the test's
    // output.
    for (const auto& box : boxes_.Boxes())
        ADD_FAILURE() << box.Text.toStdString();
    const schema::CTORZS_Record article = StoredArticle(article_);
    EXPECT_FLOAT_EQ(article.ar, 3000);
    EXPECT_EQ(QByteArray(article.cnev, 40).trimmed(), QByteArray("Masik gepen atnevezve"));
    const std::vector<schema::VEVOKX_Record> lines = StoredCustomerLines();
    ASSERT_EQ(lines.size(), 1u);
    // 3000 at 300 is 10, which replaces the other workstation's 99.
    EXPECT_FLOAT_EQ(lines[0].direct, 10);
    EXPECT_FLOAT_EQ(lines[0].katalog, 42);
}

} // namespace
