// The advance split: the stored voucher keeps the new amount, the remainder
// becomes a new voucher numbered after the highest of its prefix, both with
// VAT rows built anew, in one transaction that a failure rolls back whole.
#include "app/picklists/advances/AdvanceSplit.h"

#include "app/vouchers/TTetelSave.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "tests/app/picklists/advances/AdvanceFixture.h"

#include <cstring>

using namespace advancetest;
using vouchers::TTetelSave;

namespace {

// bszam is taken by its size, so the comparison covers the whole field and needs no terminating
// zero.
QByteArray Number(const THeader& header) { return QByteArray(header.bszam, sizeof header.bszam); }

// One saver serves the whole test: it stores the advance and then writes both halves of the split.
// A test can therefore steer the split through saver_, by its OnSave callback or its Settings.
class AdvanceSplitTest : public AdvanceTest {
protected:
    void SetUp() override
    {
        AdvanceTest::SetUp();
        saver_ = std::make_unique<TTetelSave>(Settings());
        saver_->BindTables(&man_);
    }

    // The members are filled by position, so the order here has to follow TSplitFiles. The tables
    // come from man_, the manager the saver is bound to as well, so both work on the same files.
    advances::TSplitFiles SplitFiles()
    {
        return {man_.Bizfej(), man_.Biztet(), man_.Bizdev(), man_.Ctorzs(), man_.Mozgas(), man_.Ugyfel(), man_.Vamtar()};
    }
    // The voucher is named by its key, and amount is the part it keeps: for a total of 1000, an
    // amount of 600 leaves 400 for the remainder. A remainder pointer may be left out by tests
    // that expect no split.
    bool Split(const THeader& header, double amount, THeader* remainder = nullptr)
    {
        advances::TSplitRequest request;
        request.voucher = advances::KeyOf(header);
        request.amount = amount;
        request.identifierLength = 3;
        request.decimals = 2;
        return advances::SplitAdvanceVoucher(*saver_, SplitFiles(), request, remainder);
    }

    std::unique_ptr<TTetelSave> saver_;
};

TEST_F(AdvanceSplitTest, NextNumberIsOneAboveTheHighestOfItsPrefix)
{
    // EK399999 holds the last serial that three digits allow after "EK399", which is what the
    // exception at the end of the test depends on.
    for (const char* number : {"EL300001", "EL300007", "EL400009", "EK399999"})
        AddVoucher(3, number, kCustomer, {{kAdvanceArticle, kAdvanceCode, 10}});
    // This voucher has the highest "EL300" serial although it is of type 1 and belongs to another
    // partner. If it were passed over, the first case would give EL300008 instead of EL300012.
    AddVoucher(1, "EL300011", kOther, {{kArticle, kPlainCode, 10}});  // any type counts
    struct Case {
        const char* number;
        int prefixLength;
        const char* next;
    };
    // The prefix length decides which vouchers compete. With 7 characters, "EL30000" sees 1 and 7
    // and gives 8, while "EL30001" sees only EL300011 and gives EL300012. No voucher starts with
    // "AB100", so its serials begin at 001, whatever serial the given number has.
    const std::vector<Case> cases = {
        {"EL300001", 5, "EL300012"}, {"EL400009", 5, "EL400010"}, {"EL300001", 4, "EL300012"},
        {"EL300001", 7, "EL300008"}, {"EL300011", 7, "EL300012"}, {"AB100005", 5, "AB100001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(advances::NextSplitNumber(*man_.Bizfej(), c.number, c.prefixLength), QByteArray(c.next));
    }
    // The serials of a prefix used up: no number rather than a taken one.
    EXPECT_THROW(advances::NextSplitNumber(*man_.Bizfej(), "EK399999", 5), EBorvikaException);
}

TEST_F(AdvanceSplitTest, ThousandSplitsIntoSixHundredAndFourHundredWithTheirVatRows)
{
    // The advance goes through the saver and not through AddVoucher, so that its VAT row is built
    // by the same code that rebuilds it in the split. The amount is gross at 25 per cent: 1000 *
    // 25 / 125 = 200, and later 120 for 600 and 80 for 400.
    const THeader advance = SaveAdvance(*saver_, "EL300001", 1000);
    // Another partner's voucher takes a higher number, so the remainder has to become EL300005 and
    // not EL300002.
    AddVoucher(3, "EL300004", kOther, {{kAdvanceArticle, kAdvanceCode, 10}});
    ASSERT_DOUBLE_EQ(Stored(advance).ertek, 1000);
    ASSERT_EQ(Rows(advance), (std::vector<std::pair<double, int>>{{1000, 2}, {200, 3}}));
    const double debit = AccountBalance(kDebit);
    const double credit = AccountBalance(kCredit);
    const double vat = AccountBalance(kVatAccount);
    const double turnover = Turnover(kCustomer, 3);

    THeader remainder;
    ASSERT_TRUE(Split(advance, 600, &remainder));

    // The header is read again, because advance is a local copy that still has the values from
    // before the split.
    EXPECT_DOUBLE_EQ(Stored(advance).ertek, 600);
    const auto reduced = Rows(advance);
    ASSERT_EQ(reduced.size(), 2u);
    EXPECT_DOUBLE_EQ(reduced[0].first, 600);
    EXPECT_DOUBLE_EQ(reduced[1].first, 120);
    EXPECT_EQ(reduced[1].second, 3);

    EXPECT_EQ(Number(remainder), "EL300005");
    const THeader stored = Stored(remainder);
    EXPECT_DOUBLE_EQ(stored.ertek, 400);
    EXPECT_EQ(stored.btip, 3);
    EXPECT_EQ(std::memcmp(stored.ugyf, advance.ugyf, 6), 0);
    EXPECT_EQ(std::memcmp(stored.bdatum, advance.bdatum, 3), 0);
    const auto rest = Rows(remainder);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_DOUBLE_EQ(rest[0].first, 400);
    EXPECT_DOUBLE_EQ(rest[1].first, 80);

    // The split moves no money: every balance is what it was.
    EXPECT_NEAR(AccountBalance(kDebit), debit, 1e-6);
    // Balances are compared with a tolerance, since taking amounts off and adding them back in
    // doubles need not give the same bits.
    EXPECT_NEAR(AccountBalance(kCredit), credit, 1e-6);
    EXPECT_NEAR(AccountBalance(kVatAccount), vat, 1e-6);
    EXPECT_NEAR(Turnover(kCustomer, 3), turnover, 1e-6);
}

TEST_F(AdvanceSplitTest, AFailedRemainderSaveLeavesTheStoreAsItWas)
{
    const THeader advance = SaveAdvance(*saver_, "EL300001", 1000);
    const TStoreCopy before = CopyOfStore();
    bool reducedWritten = false;
    // The callback accepts the original voucher's save and refuses the save of any other number,
    // which here is the remainder. Its parameter before hides the store copy of the same name.
    saver_->OnSave = [&](THeader& header, bool before) {
        const bool original = std::memcmp(header.bszam, advance.bszam, sizeof header.bszam) == 0;
        // Set only by the call that follows the original's write, so it proves that the failure
        // came when there was already something to roll back.
        reducedWritten |= original && !before;
        return original;
    };
    EXPECT_FALSE(Split(advance, 600));
    EXPECT_TRUE(reducedWritten) << "the first save had run";
    EXPECT_FALSE(InTransaction());
    EXPECT_TRUE(CopyOfStore() == before);
}

TEST_F(AdvanceSplitTest, AnAmountOutsideTheTotalSplitsNothing)
{
    const THeader advance = SaveAdvance(*saver_, "EL300001", 1000);
    const TStoreCopy before = CopyOfStore();
    // 1000 would leave nothing for the remainder and 1200 would make it negative; 0 and -50 would
    // leave the original without a positive amount.
    for (const double amount : {1000.0, 1200.0, 0.0, -50.0}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(Split(advance, amount));
    }
    EXPECT_TRUE(CopyOfStore() == before);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The stored item has 39000 for 100 EUR, a rate of 390. Keeping 15600 therefore leaves 40 EUR on
// the original, and the remaining 23400 has to carry 60 EUR.
TEST_F(AdvanceSplitTest, AForeignAdvanceKeepsItsRateOnBothParts)
{
    THeader advance = NewHeader(3, "EL300001", kCustomer);
    vouchers::TItems items;
    vouchers::ClearItems(items);
    vouchers::TItemImage& item = items[0];
    item.kod = kAdvanceCode;
    vouchers::SetText(item.fk1, kDebit);
    vouchers::SetText(item.fk2, kCredit);
    vouchers::SetText(item.ckod, kAdvanceArticle);
    vouchers::SetText(item.deviza, "EUR");
    item.ertek = 39000;
    item.devertek = 100;
    // Without a VAT rate the item brings no VAT rows, so the foreign amounts alone are under test.
    item.afa = 0;
    item.tettip = 2;
    // SetUp bound the saver before this setting was changed, so the tables are bound again
    // afterwards.
    saver_->Settings.foreignCurrency = true;
    saver_->BindTables(&man_);
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    ASSERT_TRUE(saver_->SaveNew(pos, copy, 1, true, false, 0, stopped, items, 1, advance));
    THeader remainder;
    ASSERT_TRUE(Split(advance, 15600, &remainder));

    const auto list = advances::ListAdvanceVouchers(Files(), Parameters(), 1, kCustomer, {});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0].header.ertek, 15600);
    EXPECT_DOUBLE_EQ(list[0].foreignValue, 40);
    EXPECT_DOUBLE_EQ(list[1].header.ertek, 23400);
    EXPECT_DOUBLE_EQ(list[1].foreignValue, 60);
    EXPECT_EQ(list[1].currency, "EUR");
}

} // namespace
