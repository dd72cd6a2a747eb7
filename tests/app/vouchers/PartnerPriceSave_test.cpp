// The save stores each row's partner price (lar): a promotion price where
// one applies, else the partner's own price of the article.
#include "app/vouchers/VoucherLoad.h"

#include "app/vouchers/RecordOps.h"

#include "tests/app/vouchers/VoucherFixture.h"

#include "base/tables/TTopMan.h"
#include "schema/records/AKCIOK.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/VEVOKX.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vouchertest;
using namespace vouchers;

namespace {

// Saves invoices through TTetelSave and checks the lar stored in each row. Three articles stand
// for three sources of the price: kArticle has a promotion, kOwnPriced a price agreed with the
// customer, and kListPriced only the price in its own record. The price settings and the tables
// must be given to the saver before the first save. One test reads the prices back with the
// voucher image, the other row by row through the key.
constexpr const char* kOwnPriced = "CIKK2";
constexpr const char* kListPriced = "CIKK3";

class PartnerPriceSaveTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // Must come first, since the records below go into tables this class does not create
        // itself.
        VoucherTest::SetUp();
        for (auto [code, price] : {std::pair{kOwnPriced, 1500.0f}, std::pair{kListPriced, 700.0f}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.rkod, kWarehouse);
            article.ar = price;
            InsertRecord(man_.Ctorzs(), article);
            auto stock = Zero<schema::AKESZL_Record>();
            SetText(stock.raktar, kWarehouse);
            SetText(stock.cikk, code);
            stock.menny = 100;
            InsertRecord(man_.Akeszl(), stock);
        }
        auto own = Zero<schema::VEVOKX_Record>();
        SetText(own.cikk, kOwnPriced);
        SetText(own.vevo, kCustomer);
        // Differs from the article's own 1500, so the result shows which of the two was used.
        own.direct = 1234;
        InsertRecord(man_.Vevokx(), own);
        auto promotion = Zero<schema::AKCIOK_Record>();
        SetText(promotion.ugyf, kCustomer);
        SetText(promotion.cikk, kArticle);
        // Century, year, month and day, both ends given: 1 to 31 March.
        const uint8_t from[4] = {20, 7, 3, 1}, to[4] = {20, 7, 3, 31};
        std::memcpy(promotion.dtol, from, 4);
        std::memcpy(promotion.dig, to, 4);
        promotion.ertek = 990;
        // With type 2, ertek is the price itself: 990 whatever the row's price.
        promotion.tipus = 2;
        InsertRecord(man_.Akciok(), promotion);
    }
};

TEST_F(PartnerPriceSaveTest, InvoiceStoresThePromotionAndThePartnersOwnPrice)
{
    TItems items;
    THeader header = Invoice("00000001", {{2000, 2}, {3000, 2}, {700, 1}}, items);
    // The first row keeps the article that Invoice gave it, which is the one with the promotion.
    SetText(items[1].ckod, kOwnPriced);
    SetText(items[2].ckod, kListPriced);
    TTetelSave saver(Settings());
    // Lets the save use the customer's VEVOKX record for the second row.
    saver.PriceSettings.vevokx = true;
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, header, items, 3));

    THeader loaded = header;
    TItems loadedItems;
    bool split = false, currency = false;
    QByteArray firstJob;
    int count = 0;
    TListPrices prices{};
    ASSERT_TRUE(LoadVoucherImageWithListPrices(man_.Bizfej(), man_.Biztet(), nullptr, split, firstJob, loadedItems,
                                               currency, count, loaded, man_.Ctorzs(), nullptr, prices));
    ASSERT_EQ(count, 3);
    // The promotion gives 990 against a row price of 2000, the customer's own price gives 1234
    // against 3000, and the last row gets the article's 700.
    EXPECT_FLOAT_EQ(prices[0], 990);
    EXPECT_FLOAT_EQ(prices[1], 1234);
    EXPECT_FLOAT_EQ(prices[2], 700);
}

// The save reads an article's price sources once and prices every row of
// it from them: a promotion off the row's own price still follows each
// row, and the next save reads the sources again.
TEST_F(PartnerPriceSaveTest, RepeatedArticlesArePricedPerRowAndEachSaveReadsThePricesAgain)
{
    auto percentOff = Zero<schema::AKCIOK_Record>();
    SetText(percentOff.ugyf, kCustomer);
    SetText(percentOff.cikk, kListPriced);
    const uint8_t from[4] = {20, 7, 3, 1};
    std::memcpy(percentOff.dtol, from, 4);
    percentOff.ertek = 10;
    // With type 0, ertek is a percentage off the row's price: 10 turns 1000 into 900 and 2000 into
    // 1800. The end date dig stays zero, and the promotion still applies.
    percentOff.tipus = 0;
    InsertRecord(man_.Akciok(), percentOff);
    TTetelSave saver(Settings());
    saver.PriceSettings.vevokx = true;
    saver.BindTables(&man_);
    // Saves a voucher of four rows and returns their stored prices. Both calls go through the same
    // saver, so prices kept from the first save would show up in the second.
    const auto savedPrices = [&](const char* number) {
        TItems items;
        THeader header = Invoice(number, {{1000, 1}, {3000, 2}, {2000, 1}, {4000, 4}}, items);
        // The two articles alternate, so the repeat of an article never directly follows its first
        // row.
        for (int n : {0, 2})
            SetText(items[size_t(n)].ckod, kListPriced);
        for (int n : {1, 3})
            SetText(items[size_t(n)].ckod, kOwnPriced);
        EXPECT_TRUE(SaveNew(saver, header, items, 4));
        std::vector<float> prices;
        // Stored rows are numbered from 1, while items counts from 0.
        for (uint8_t line = 1; line <= 4; ++line) {
            uint8_t key[kRowKeyLength];
            RowKeyOf(header, line, key);
            TRow row;
            EXPECT_TRUE(ops::ReadEqual(man_.Biztet(), 0, key, kRowKeyLength, row));
            // lar is stored packed and has to be unpacked before it is compared.
            prices.push_back(Unpacked(row.lar));
        }
        return prices;
    };
    // Rows 1 and 3 share an article but get 900 and 1800, so the discount is worked out per row
    // and only its source is shared.
    EXPECT_EQ(savedPrices("00000011"), (std::vector<float>{900, 1234, 1800, 1234}));

    auto own = Zero<schema::VEVOKX_Record>();
    uint8_t key[255] = {};
    // Reading the record also sets the position that the update below writes to.
    ASSERT_TRUE(man_.Vevokx()->btrv(engine::op::kGetFirst, &own, 0, key));
    own.direct = 1111;
    ASSERT_TRUE(man_.Vevokx()->btrv(engine::op::kUpdate, &own, 0, key));
    // 1111 appears only if this save reads VEVOKX afresh; the percentage prices stay as they were.
    EXPECT_EQ(savedPrices("00000012"), (std::vector<float>{900, 1111, 1800, 1111}));
}

} // namespace
