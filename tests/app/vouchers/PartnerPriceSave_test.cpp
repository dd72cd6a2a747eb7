// The save stores each row's partner price (lar): a promotion price where
// one applies, else the partner's own price of the article.
#include "app/vouchers/VoucherLoad.h"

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

constexpr const char* kOwnPriced = "CIKK2";
constexpr const char* kListPriced = "CIKK3";

class PartnerPriceSaveTest : public VoucherTest {
protected:
    void SetUp() override
    {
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
        own.direct = 1234;
        InsertRecord(man_.Vevokx(), own);
        auto promotion = Zero<schema::AKCIOK_Record>();
        SetText(promotion.ugyf, kCustomer);
        SetText(promotion.cikk, kArticle);
        const uint8_t from[4] = {20, 7, 3, 1}, to[4] = {20, 7, 3, 31};
        std::memcpy(promotion.dtol, from, 4);
        std::memcpy(promotion.dig, to, 4);
        promotion.ertek = 990;
        promotion.tipus = 2;
        InsertRecord(man_.Akciok(), promotion);
    }
};

TEST_F(PartnerPriceSaveTest, InvoiceStoresThePromotionAndThePartnersOwnPrice)
{
    TItems items;
    THeader header = Invoice("00000001", {{2000, 2}, {3000, 2}, {700, 1}}, items);
    SetText(items[1].ckod, kOwnPriced);
    SetText(items[2].ckod, kListPriced);
    TTetelSave saver(Settings());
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
    EXPECT_FLOAT_EQ(prices[0], 990);
    EXPECT_FLOAT_EQ(prices[1], 1234);
    EXPECT_FLOAT_EQ(prices[2], 700);
}

} // namespace
