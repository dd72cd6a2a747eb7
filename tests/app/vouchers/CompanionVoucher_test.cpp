/*
 * Tests the companion voucher, a type 5 voucher under the invoice's number that exists while the
 * invoice has a row with a companion article. Saving, changing, voiding and revalidating all go
 * through the invoice, and the tests then look at the companion and at the balance of account 811.
 * Its two rows book the purchase value and the margin net of VAT, so that balance shows whether
 * the companion was booked once, twice or not at all.
 */
#include "app/vouchers/CompanionVoucher.h"
#include "app/vouchers/Invalidation.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;
using vouchers::TTetelSave;

constexpr uint16_t kMargin = 60;
constexpr const char* kSold = "JEGY";
constexpr const char* kMarginArticle = "ARRES";

// The VAT part is what gets rounded: for 10 gross at 27 percent it is 10 x 27 / 127 = 2.13, taken
// as 2, which leaves 8. A negative gross mirrors the positive one, and a rate of 0 leaves the
// amount unchanged.
TEST(NetOfVat, TakesTheVatToTheNearestWholeUnit)
{
    struct TCase {
        double gross, rate, net;
    };
    for (const TCase& c : {TCase{127, 27, 100}, TCase{0, 27, 0}, TCase{100, 0, 100}, TCase{105, 5, 100},
                           TCase{10, 27, 8}, TCase{-127, 27, -100}})
        EXPECT_DOUBLE_EQ(vouchers::NetOfVat(c.gross, c.rate), c.net) << c.gross << " " << c.rate;
}

class CompanionVoucherTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("SPECAR.BDT"), QStringLiteral("MUSZAM.BDT")});
        for (const char* code : {"811", "912"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 2;
            InsertRecord(man_.Szamla(), account);
        }
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kMargin;
        movement.ervenyes = 1;
        SetText(movement.fk1, "811");
        SetText(movement.fk2, "912");
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        InsertRecord(man_.Mozgas(), movement);
        // The number paired with each article goes into bevall. Only kSold has 3, so only a row
        // with kSold brings a companion.
        for (const auto& [code, companion] : {std::pair{kSold, 3}, std::pair{kMarginArticle, 0}, std::pair{"AFA", 0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.mee, "db");
            SetText(article.arresalap, kMarginArticle);
            article.afa = 27;
            article.afakapcs = 2;
            article.bevall = uint8_t(companion);
            InsertRecord(man_.Ctorzs(), article);
        }
        auto prices = Zero<schema::SPECAR_Record>();
        SetText(prices.cikk, kSold);
        // Price of one unit; the tests multiply it by the row's quantity to get the purchase
        // value.
        prices.ar[0] = 40;
        InsertRecord(man_.Specar(), prices);
    }
    vouchers::TVoucherSettings CompanionSettings() const
    {
        auto s = Settings();
        s.arresalap = kMargin;
        s.afakod = "AFA     ";
        return s;
    }
    // Gives a header that differs from the invoice in type only, for the helpers that look up a
    // voucher or its rows by key.
    THeader CompanionKey(const THeader& header)
    {
        THeader key = header;
        key.btip = 5;
        return key;
    }
    bool CompanionExists(const THeader& header)
    {
        THeader found;
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        // The type is the first byte of the voucher key, so overwriting it turns the invoice's key
        // into that of its companion.
        key[0] = 5;
        // Status 2 marks a booked companion. One that has been voided has status 0 and does not
        // count as existing here.
        return man_.Bizfej()->btrv(op::kGetEqual, &found, 0, key) && found.etip == 254 && found.stat == 2;
    }
    bool Resave(TTetelSave& saver, const THeader& header, const TItems& items, int count)
    {
        // The stored header is read anew on each call, so Resave can be repeated without carrying
        // a stale one along.
        const THeader old = Stored(header);
        int32_t pos = PositionOf(header);
        THeader changed = old;
        bool stopped = false;
        return saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, count, changed);
    }
};

TEST_F(CompanionVoucherTest, AnInvoiceGainsThenLosesItsCompanionAsACompanionArticleComesAndGoes)
{
    TTetelSave saver(CompanionSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    EXPECT_FALSE(CompanionExists(header));

    SetText(items[0].ckod, kSold);
    items[0].menny = 2;
    items[0].ertek = 207;  // 2 x 40 bought; margin 127 gross
    ASSERT_TRUE(Resave(saver, header, items, 1));
    ASSERT_TRUE(CompanionExists(header));
    const THeader companion = Stored(CompanionKey(header));
    ASSERT_EQ(companion.tetdb, 2);
    // Purchase value 2 x 40 = 80. The margin is 207 - 80 = 127 gross, which is 100 net at 27
    // percent.
    EXPECT_DOUBLE_EQ(AccountBalance("811"), 80 + 100);
    ASSERT_TRUE(Resave(saver, header, items, 1));  // unchanged: still one
    // Booking the companion again without taking back the old one would give 360.
    EXPECT_DOUBLE_EQ(AccountBalance("811"), 180);

    SetText(items[0].ckod, kArticle);
    ASSERT_TRUE(Resave(saver, header, items, 1));
    EXPECT_FALSE(CompanionExists(header));
    // Rows are counted separately, since rows left behind would not show once their header is
    // gone.
    EXPECT_EQ(RowCount(CompanionKey(header)), 0);
    EXPECT_DOUBLE_EQ(AccountBalance("811"), 0);
}

TEST_F(CompanionVoucherTest, ASaleBelowQuantityTimesPriceHasMarginZero)
{
    TTetelSave saver(CompanionSettings());
    saver.BindTables(&man_);
    TItems items;
    // The sale of 70 is below 2 x 40 = 80. The margin of -10 is held at 0, yet its row is still
    // written and 811 receives the 80 alone.
    THeader header = Invoice("SZ1", {{70, 2}}, items);
    SetText(items[0].ckod, kSold);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    ASSERT_TRUE(CompanionExists(header));
    vouchers::TRow margin;
    uint8_t key[255] = {};
    // Row 2 of the companion is the margin row; row 1 carries the purchase value.
    vouchers::RowKeyOf(CompanionKey(header), 2, reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
    ASSERT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &margin, 0, key));
    EXPECT_EQ(QByteArray(margin.ckod, 8), "ARRES   ");
    EXPECT_DOUBLE_EQ(margin.ertek, 0);
    EXPECT_DOUBLE_EQ(AccountBalance("811"), 80);
}

TEST_F(CompanionVoucherTest, VoidingAnInvoiceVoidsItsCompanionAndRevalidatingBooksItAgain)
{
    TTetelSave saver(CompanionSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{207, 2}}, items);
    SetText(items[0].ckod, kSold);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    ASSERT_DOUBLE_EQ(AccountBalance("811"), 180);
    bool stopped = false;
    int32_t pos = PositionOf(header);
    THeader copy = Stored(header);
    THeader voided = copy;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, CompanionSettings(), true, 0, stopped, pos, copy, voided));
    // Voiding is called for the invoice only, and the companion's status and bookings follow it.
    EXPECT_EQ(Stored(CompanionKey(header)).stat, 0);
    EXPECT_DOUBLE_EQ(AccountBalance("811"), 0);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 0);
    THeader valid = copy;
    ASSERT_TRUE(vouchers::ValidateVoucher(man_, CompanionSettings(), 0, stopped, pos, copy, valid));
    // The companion returns to status 2, not to the 1 of an ordinary valid voucher, and 811 is
    // back at 80 + 100.
    EXPECT_EQ(Stored(CompanionKey(header)).stat, 2);
    EXPECT_DOUBLE_EQ(AccountBalance("811"), 180);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 207);
}

} // namespace
} // namespace vouchertest
