// GYSZ01 after a login into the demo: the codes of a serial or batch article
// under the three stock switches, their sums, the stock in the boxes, and the
// vouchers of a code over two business years.
#include "app/stocklists/TGyszam01.h"
#include "app/stocklists/rules/SerialTracking.h"

#include "base/core/TPrgIni.h"
#include "base/lists/TBlstd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using stocklists::TSerialStockFilter;

// Record fields are fixed width, filled with spaces and without a closing null. Longer text is cut
// at the width, counted in bytes.
void SerialTrackingPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

constexpr uint16_t kMovement = 741;  // receipt into stock

// One voucher line, from which AddRow makes both records. The year has two digits. A serial
// article's rows carry quantity 0 because each row stands for one piece, and box 0 means no box.
struct TBatchRow {
    const char* number;
    uint8_t year, month, day;
    const char* code;
    uint8_t direction;  // 1 issue, 2 receipt
    const char* warehouse;
    double quantity;
    int32_t box;
};

class SerialTrackingTest : public DemoLoginTest {
protected:
    // The windows go before the answerer and the login fixture, since this body runs ahead of the
    // member and base destructors.
    ~SerialTrackingTest() override
    {
        // The list is gathered first and deleted afterwards. If deleting one window takes another
        // with it, that QPointer turns null and deleting it does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stocklists::TGyszam01"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Tracking 1 makes a serial article, counted by rows, and 2 a batch article, summed by
    // quantity. The stored record is returned because SerialCodeLists wants the whole article.
    static schema::CTORZS_Record AddArticle(TTopMan& man, const char* code, uint8_t tracking)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SerialTrackingPut(article.ckod, 8, code);
        SerialTrackingPut(article.cnev, 40, code);
        SerialTrackingPut(article.mee, 2, "db");
        SerialTrackingPut(article.rkod, 6, "R00001");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        article.charge = tracking;
        InsertRecord(man.Ctorzs(), article);
        return article;
    }

    static void AddMovementAndBox(TTopMan& man)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kMovement;
        movement.keszlet = 1;
        movement.ervenyes = 1;
        SerialTrackingPut(movement.nev, 40, "Bevét");
        InsertRecord(man.Mozgas(), movement);
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 9101;
        SerialTrackingPut(box.azon, 12, "POLC1");
        SerialTrackingPut(box.nev, 40, "Polc egy");
        // The box lies in FIZ1 while the rows that use it are booked to R1, so a test can tell the
        // physical warehouse from the booked one.
        SerialTrackingPut(box.raktar, 6, "FIZ1");
        box.csoport = -1;
        InsertRecord(man.Lokbox(), box);
    }

    // The batch row and its item row, into the files of the manager's year.
    static void AddRow(TTopMan& man, const char* article, const TBatchRow& r)
    {
        auto row = Zero<schema::BIZMIN_Record>();
        // The voucher type follows the direction: 13 for a receipt, 14 for an issue. It is also
        // the first part of the voucher text in the list, as in 13-SB7.
        row.btip = r.direction == 2 ? 13 : 14;
        SerialTrackingPut(row.bszam, 8, r.number);
        row.bdatum[0] = r.year;
        row.bdatum[1] = r.month;
        row.bdatum[2] = r.day;
        // Each voucher has a single line, so a test must give every row its own voucher number.
        row.sor = 1;
        SerialTrackingPut(row.charge, 15, r.code);
        row.irany = r.direction;
        SerialTrackingPut(row.ckod, 8, article);
        SerialTrackingPut(row.raktar, 6, r.warehouse);
        row.sarzstip = 1;
        row.menny = r.quantity;
        InsertRecord(man.Bizmin(), row);
        auto item = Zero<schema::BIZTET_Record>();
        // Both records begin with the same 13 bytes, and copying them makes the item agree with
        // its batch row. A layout change in either record's beginning breaks this pairing.
        std::memcpy(&item, &row, 13);
        // The item's own date has four bytes with the century first: 5 January of year 7 is 20, 7,
        // 1, 5. The batch row holds only the last three.
        const uint8_t date[4] = {20, r.year, r.month, r.day};
        std::memcpy(item.tdatum, date, 4);
        item.kod = kMovement;
        SerialTrackingPut(item.ckod, 8, article);
        SerialTrackingPut(item.ugyf, 6, "P00001");
        SerialTrackingPut(item.me, 2, "db");
        SerialTrackingPut(item.szoveg, 40, r.number);
        // The batch row keeps the quantity unsigned beside its direction, while the item carries
        // the sign: an issue of 2.5 is stored as 2.5 in the row and -2.5 in the item.
        item.menny = r.direction == 2 ? r.quantity : -r.quantity;
        item.stat = 1;
        item.lokazon = r.box;
        InsertRecord(man.Biztet(), item);
    }

    TMessageBoxAnswerer boxes_;
};

// A code in two warehouses gives two rows and two warehouse sums; the
// switches leave out of both lists what they hide.
TEST_F(SerialTrackingTest, TheSwitchesChooseTheCodesListedAndSummed)
{
    LoggedIn();
    TTopMan man;
    const schema::CTORZS_Record article = AddArticle(man, "SOROZ1", 1);
    // All quantities are 0, so the stock must come from counting rows: A1 has one receipt in R1, a
    // receipt and an issue in R2, and B2 one receipt in R1.
    AddRow(man, "SOROZ1", {"SB1", 7, 1, 5, "A1", 2, "R1", 0, 0});
    AddRow(man, "SOROZ1", {"SB2", 7, 1, 6, "A1", 2, "R2", 0, 0});
    AddRow(man, "SOROZ1", {"SK1", 7, 2, 1, "A1", 1, "R2", 0, 0});
    AddRow(man, "SOROZ1", {"SB3", 7, 2, 2, "B2", 2, "R1", 0, 0});

    struct TCase {
        TSerialStockFilter filter;
        std::vector<std::tuple<const char*, const char*, double>> codes, sums;
    };
    // Warehouse sums come first with an empty code, then code sums with an empty warehouse. The
    // sums cover only the rows the filter lets through: under NoStock A1 totals 0, although it has
    // a piece in R1.
    const TCase cases[] = {
        {TSerialStockFilter::All,
         {{"A1", "R1", 1}, {"A1", "R2", 0}, {"B2", "R1", 1}},
         {{"", "R1", 2}, {"", "R2", 0}, {"A1", "", 1}, {"B2", "", 1}}},
        {TSerialStockFilter::InStock, {{"A1", "R1", 1}, {"B2", "R1", 1}}, {{"", "R1", 2}, {"A1", "", 1}, {"B2", "", 1}}},
        {TSerialStockFilter::NoStock, {{"A1", "R2", 0}}, {{"", "R2", 0}, {"A1", "", 0}}},
    };
    for (const TCase& c : cases) {
        const stocklists::TSerialCodeLists lists = stocklists::SerialCodeLists(man, article, c.filter);
        // The expected values are turned into QString as well, because comparing tuples of const
        // char* would compare addresses and not text.
        std::vector<std::tuple<QString, QString, double>> codes, sums, wantCodes, wantSums;
        for (const auto& row : lists.Codes)
            codes.emplace_back(row.Code, row.Warehouse, row.Stock);
        for (const auto& row : lists.Sums)
            sums.emplace_back(row.Code, row.Warehouse, row.Total);
        for (const auto& [code, warehouse, stock] : c.codes)
            wantCodes.emplace_back(QString::fromLatin1(code), QString::fromLatin1(warehouse), stock);
        for (const auto& [code, warehouse, stock] : c.sums)
            wantSums.emplace_back(QString::fromLatin1(code), QString::fromLatin1(warehouse), stock);
        EXPECT_EQ(codes, wantCodes) << int(c.filter);
        EXPECT_EQ(sums, wantSums) << int(c.filter);
    }
}

// A batch article sums the rows' quantities; what a box received counts for
// its physical warehouse, and a box that does not exist is passed over.
TEST_F(SerialTrackingTest, BatchesSumTheirQuantitiesAndBoxesGiveThePhysicalWarehouse)
{
    LoggedIn();
    TTopMan man;
    AddMovementAndBox(man);
    const schema::CTORZS_Record article = AddArticle(man, "SARZS1", 2);
    AddRow(man, "SARZS1", {"SB4", 7, 3, 1, "CH01", 2, "R1", 12.5, 9101});
    // Box 9999 has no record. Its 4 pieces still count in the stock, 12.5 + 4 - 2.5 = 14, but not
    // in the locations, where only the 12.5 received into box 9101 remains.
    AddRow(man, "SARZS1", {"SB5", 7, 3, 2, "CH01", 2, "R1", 4, 9999});
    AddRow(man, "SARZS1", {"SK2", 7, 3, 3, "CH01", 1, "R1", 2.5, 0});
    const stocklists::TSerialCodeLists lists = stocklists::SerialCodeLists(man, article, TSerialStockFilter::All);
    ASSERT_EQ(lists.Codes.size(), 1u);
    EXPECT_DOUBLE_EQ(lists.Codes[0].Stock, 14);
    ASSERT_EQ(lists.Locations.size(), 1u);
    EXPECT_EQ(lists.Locations[0].Code, QStringLiteral("CH01"));
    EXPECT_EQ(lists.Locations[0].Warehouse, QStringLiteral("FIZ1"));
    EXPECT_DOUBLE_EQ(lists.Locations[0].Total, 12.5);
}

// From the menu: only articles with batch rows are listed; the vouchers of a
// code run in date order across two years, "Csak tárgyévben" hides the
// earlier year in the list but not on the printed card.
TEST_F(SerialTrackingTest, GYSZ01ListsTheVouchersOfACodeAcrossYears)
{
    LoggedIn();
    {
        // The block ends both managers before the menu opens the window, which then reads the rows
        // through its own.
        TTopMan man;
        AddArticle(man, "SOROZ2", 1);
        AddArticle(man, "NINCSSOR", 1);
        // The March issue is inserted before the January receipt, so the order of insertion cannot
        // pass for date order.
        AddRow(man, "SOROZ2", {"SK3", 7, 3, 10, "X9", 1, "R1", 0, 0});
        AddRow(man, "SOROZ2", {"SB6", 7, 1, 20, "X9", 2, "R1", 0, 0});
        // The year 6 files have to exist before the second manager, switched to that year, can
        // store rows in them.
        CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZMIN06.BDT"));
        CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZTET06.BDT"));
        TTopMan earlier;
        earlier.Year = 6;
        AddRow(earlier, "SOROZ2", {"SB7", 6, 12, 1, "X9", 2, "R1", 0, 0});
        AddRow(earlier, "SOROZ2", {"SK4", 6, 12, 5, "X9", 1, "R1", 0, 0});
    }
    QPointer<stocklists::TGyszam01> window = Run<stocklists::TGyszam01>("GYSZ01");
    ASSERT_NE(window, nullptr) << "GYSZ01 opens the serial tracking";
    QStringList listed;
    for (int row = 1; row <= window->CikkLis->RowCount(); ++row)
        if (window->CikkLis->RowValid(row))
            listed << window->CikkLis->CellText(row, 1).trimmed();
    EXPECT_TRUE(listed.contains(QStringLiteral("SOROZ2"))) << listed.join(u',').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("NINCSSOR")));

    TTopMan man;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    // The key is the full eight-byte code with its padding spaces; the shorter text alone would
    // not match the stored field.
    std::memcpy(key, "SOROZ2  ", 8);
    ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    window->ShowArticle(article);
    ASSERT_EQ(window->XLVGyszam->topLevelItemCount(), 1);
    // Two receipts and two issues leave 0, yet the code is listed until a stock switch hides it.
    EXPECT_EQ(window->XLVGyszam->topLevelItem(0)->text(2).toDouble(), 0);
    QStringList vouchers;
    for (int row = 0; row < window->BizListView->topLevelItemCount(); ++row)
        vouchers << window->BizListView->topLevelItem(row)->text(4);
    EXPECT_EQ(vouchers, (QStringList{"SB7", "SK4", "SB6", "SK3"}));
    EXPECT_EQ(window->BizListView->topLevelItem(0)->text(3), QStringLiteral("Bevét"));
    // Both items carry the same movement code, so the word for an issue cannot come from the
    // movement's name.
    EXPECT_EQ(window->BizListView->topLevelItem(1)->text(3), QStringLiteral("Kiadás"));
    EXPECT_TRUE(window->BizListView->topLevelItem(0)->text(0).startsWith(QStringLiteral("13-SB7")));

    window->MnuTargyev->trigger();
    // The list is filled again for the first code, now with the current year switch on.
    window->ShowVouchers(0);
    vouchers.clear();
    for (int row = 0; row < window->BizListView->topLevelItemCount(); ++row)
        vouchers << window->BizListView->topLevelItem(row)->text(4);
    EXPECT_EQ(vouchers, (QStringList{"SB6", "SK3"}));

    TF1Form* card = window->PrintCard();
    ASSERT_NE(card, nullptr);
    const TF1Book6& book = card->F1Book();
    // Sheet rows count from 1, so 0 can stand for a heading not yet found.
    int head = 0;
    QStringList carded;
    for (int row = 1; row <= book.LastRow(); ++row) {
        // Voucher rows are collected only below the heading. Their fourth column reads like
        // 13-SB7, and the part after the first dash is the voucher number.
        if (book.Text(row, 5) == QStringLiteral("Mennység"))
            head = row;
        else if (head && !book.Text(row, 4).isEmpty())
            carded << book.Text(row, 4).section(u'-', 1, 1);
    }
    ASSERT_GT(head, 0);
    EXPECT_EQ(book.Text(head + 1, 1).trimmed(), QStringLiteral("X9")) << "the first voucher shares the code's row";
    // The year switch is still on here, yet the card has all four vouchers.
    EXPECT_EQ(carded, (QStringList{"SB7", "SK4", "SB6", "SK3"}));

    // The stock switches exclude each other, so choosing this one unchecks "all". X9 stands at 0
    // and stays listed here, then disappears under MnuVan.
    window->MnuNincs->trigger();
    EXPECT_FALSE(window->MnuMinden->isChecked());
    EXPECT_EQ(window->XLVGyszam->topLevelItemCount(), 1);
    window->MnuVan->trigger();
    EXPECT_EQ(window->XLVGyszam->topLevelItemCount(), 0);
    EXPECT_EQ(window->PrintCard(), nullptr) << "nothing shown, no card";
}

// The demo's serial article: received three pieces, two of them sold.
TEST(DemoSerialTrackingTest, TheDemosBarCodeReaderShowsItsSerialsAndTheOneInStock)
{
    // This test has no login fixture, so it sets up the application, the installation, the company
    // and the system parameters itself, in that order, before the window reads any of them.
    TestApplication();
    TTestInstallation installation;
    OpenDemoCompany(installation);
    LoadSystemParameters(Sysr());
    TPrfStdDates::SetToday();
    TMessageBoxAnswerer boxes;
    QPointer<stocklists::TGyszam01> window = new stocklists::TGyszam01(nullptr);
    QStringList listed;
    for (int row = 1; row <= window->CikkLis->RowCount(); ++row)
        if (window->CikkLis->RowValid(row))
            listed << window->CikkLis->CellText(row, 1).trimmed();
    EXPECT_TRUE(listed.contains(QStringLiteral("P0004"))) << listed.join(u',').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("P0001"))) << "the paper has no serials";
    TTopMan man;
    schema::CTORZS_Record reader{};
    uint8_t key[255] = {};
    std::memcpy(key, "P0004   ", 8);
    ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &reader, 0, key));
    window->ShowArticle(reader);
    // From here only codes with stock are listed, so the two sold pieces drop out.
    window->MnuVan->trigger();
    ASSERT_EQ(window->XLVGyszam->topLevelItemCount(), 1) << "one of the three is on hand";
    EXPECT_EQ(window->XLVGyszam->topLevelItem(0)->text(1), QStringLiteral("R00001"));
    EXPECT_GE(window->BizListView->topLevelItemCount(), 1) << "its receipt";
    // The stock row says what the vouchers leave: 3 received, 2 sold.
    schema::AKESZL_Record stock{};
    uint8_t stockKey[255] = {};
    // The stock key is the six-byte warehouse followed by the article padded to eight, 14 bytes
    // together.
    std::memcpy(stockKey, "R00001P0004   ", 14);
    ASSERT_TRUE(man.Akeszl()->btrv(engine::op::kGetEqual, &stock, 0, stockKey));
    EXPECT_DOUBLE_EQ(stock.menny, 1);
    // The window has no parent to delete it, and it has to go while the installation it reads from
    // still exists.
    delete window.data();
    dict::ClearCache();
}

} // namespace
