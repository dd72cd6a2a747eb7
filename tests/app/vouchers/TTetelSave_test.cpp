/*
 * Saves vouchers through TTetelSave and compares the stored header, rows, balances, turnover and
 * stock with hand-worked totals. A test builds a header and its items with Invoice, binds the
 * saver to the manager's tables and then calls SaveNew or SaveModified. A resave takes back what
 * the old voucher posted and posts the new one, so the balances must end as if only the new lines
 * had been entered. For saves that must fail, the whole store is copied before and compared after,
 * so a single row or balance left behind fails the test.
 */
#include "app/vouchers/TTetelSave.h"

#include "tests/app/vouchers/VoucherFixture.h"

#include <cstring>

using namespace vouchertest;
using vouchers::TTetelSave;

namespace {

class TTetelSaveTest : public VoucherTest {
protected:
    // Saves the stored invoice again with new lines, from the copy taken now.
    bool Resave(TTetelSave& saver, THeader& header, const std::vector<TLine>& lines, TItems& items)
    {
        // The stored header serves as the caller's earlier copy; SaveModified refuses when that
        // copy no longer matches the table, as AStaleCopyChangesNothing shows.
        const THeader old = Stored(header);
        int32_t pos = PositionOf(header);
        // Called for its effect on items; the header it returns is overwritten by the next line.
        THeader changed = Invoice("#0000001", lines, items);
        // The saver gets the old header unchanged, old total included. The new total must
        // therefore come from the lines: in the 1100 test 1750 goes in and 1850 is stored.
        std::memcpy(&changed, &old, sizeof changed);
        bool stopped = false;
        const bool saved = saver.SaveModified(pos, old, 0, true, false, 0, stopped, items,
                                              int(lines.size()), changed);
        // Handed back even when the save failed, so the caller sees the header as SaveModified
        // left it.
        header = changed;
        return saved;
    }
};

// The amounts give 1000 + 500 + 250 = 1750, debited to one account and credited to the other. The
// quantities give 10 + 5 + 2 = 17, which takes the stock from 100 to 83 and the movement's own
// stock to -17.
TEST_F(TTetelSaveTest, ANewInvoiceWritesRowsAndMovesEveryBalance)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}, {500, 5}, {250, 2}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 3));

    const THeader stored = Stored(header);
    EXPECT_EQ(stored.tetdb, 3);
    EXPECT_DOUBLE_EQ(stored.ertek, 1750);
    EXPECT_EQ(stored.muser, 3);
    EXPECT_EQ(0, std::memcmp(stored.cdatum, stored.mdatum, 3));
    EXPECT_EQ(RowCount(header), 3);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 1750);
    EXPECT_DOUBLE_EQ(AccountBalance(kCredit), -1750);
    EXPECT_DOUBLE_EQ(Turnover(kCustomer, 3), 1750);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 83);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse, kIssue), -17);
}

// Taking back 1750 and posting 1850 leaves 1850; without the reversal the balance would be 3600.
// Stock goes from 83 back to 100 and then down by 18 to 82.
TEST_F(TTetelSaveTest, ResavingWith1100Instead1000NetsPlus100Everywhere)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}, {500, 5}, {250, 2}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 3));
    ASSERT_TRUE(Resave(saver, header, {{1100, 11}, {500, 5}, {250, 2}}, items));

    EXPECT_DOUBLE_EQ(Stored(header).ertek, 1850);
    EXPECT_EQ(RowCount(header), 3);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 1850);
    EXPECT_DOUBLE_EQ(AccountBalance(kCredit), -1850);
    EXPECT_DOUBLE_EQ(Turnover(kCustomer, 3), 1850);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 82);
}

// Five lines post 15 and take 5 pieces. After the resave 1 + 2 + 3 = 6 and 3 pieces remain, so
// rows 4 and 5 must be deleted and their amounts taken back too.
TEST_F(TTetelSaveTest, FewerLinesOnResaveRemoveTheOthers)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 5));
    ASSERT_TRUE(Resave(saver, header, {{1, 1}, {2, 1}, {3, 1}}, items));
    EXPECT_EQ(RowCount(header), 3);
    EXPECT_EQ(Stored(header).tetdb, 3);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 6);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 97);
}

TEST_F(TTetelSaveTest, AStaleCopyChangesNothing)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    THeader stale = Stored(header);
    stale.muser = 99;  // another user's write since the copy was taken
    const TStoreCopy before = CopyOfStore();

    int32_t pos = PositionOf(header);
    THeader changed = Stored(header);
    bool stopped = false;
    // A different amount makes a save that slipped through visible in the store comparison.
    items[0].ertek = 2000;
    EXPECT_FALSE(saver.SaveModified(pos, stale, 0, true, false, 0, stopped, items, 1, changed));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Másik felhasználó által módosítva lett")));
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(TTetelSaveTest, ADuplicateKeyFailsBeforeAnyBalanceMoves)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader first = Invoice("#0000001", {{1000, 10}}, items);
    ASSERT_TRUE(SaveNew(saver, first, items, 1));
    const TStoreCopy before = CopyOfStore();
    // Same voucher number, other amounts: had anything been posted before the key was refused, the
    // balance would show 1700 instead of 1000.
    THeader again = Invoice("#0000001", {{700, 7}}, items);
    EXPECT_FALSE(SaveNew(saver, again, items, 1));
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(TTetelSaveTest, AbortsFromHooksLeaveEveryTableUntouched)
{
    struct Case {
        const char* id;
        bool before;
    };
    for (const Case c : {Case{"before", true}, Case{"after", false}}) {
        SCOPED_TRACE(c.id);
        TTetelSave saver(Settings());
        saver.BindTables(&man_);
        // The hook refuses in exactly one phase. For the "after" case the first call gives true !=
        // false and goes on, the second gives false != false and stops the save.
        saver.OnSave = [&](THeader&, bool before) { return before != c.before; };
        TItems items;
        THeader header = Invoice("#0000001", {{1000, 10}}, items);
        const TStoreCopy before = CopyOfStore();
        EXPECT_FALSE(SaveNew(saver, header, items, 1));
        EXPECT_EQ(CopyOfStore(), before);
    }
}

TEST_F(TTetelSaveTest, MoreItemsThanTheImageHoldsIsAClearError)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1, 1}}, items);
    const TStoreCopy before = CopyOfStore();
    // One above the limit and one below zero: a negative count gets the same message as one that
    // is too large.
    for (int count : {256, -1}) {
        EXPECT_FALSE(SaveNew(saver, header, items, count));
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Egy bizonylaton legfeljebb 255 tétel lehet")));
    }
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(TTetelSaveTest, AFailedPartnerPostingAbortsTheSave)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}}, items);
    header.kdatum[2] = 13;  // no such month to post the turnover in
    const TStoreCopy before = CopyOfStore();
    EXPECT_FALSE(SaveNew(saver, header, items, 1));
    // Account balances, stock and rows are compared as well, so a turnover that cannot be posted
    // has to undo the rest of the save with it.
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(TTetelSaveTest, MinusStockStopAbortsAndTheSwitchStaysOn)
{
    auto settings = Settings();
    settings.minKeszl = true;
    settings.minStop = true;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    // Raising the quantity beyond the stock fails during the apply step,
    // after the reversal ran with the switch off.
    const TStoreCopy before = CopyOfStore();
    bool stopped = false;
    THeader old = Stored(header);
    int32_t pos = PositionOf(header);
    THeader changed = old;
    // The first save left 90 pieces and its reversal brings back 10, so 500 is asked from 100.
    items[0].menny = 500;
    EXPECT_FALSE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 1, changed));
    EXPECT_TRUE(stopped);
    // The reversal switches the check off for itself. If an aborted save left it off, later saves
    // with this saver would no longer stop at minus stock.
    EXPECT_TRUE(saver.Settings.minKeszl);
    EXPECT_EQ(CopyOfStore(), before);
    // Reversing never reports minus stock: the first save's stock goes back.
    items[0].menny = 10;
    // The header is taken afresh from the stored copy, so nothing the failed save wrote into it
    // reaches this one.
    changed = old;
    EXPECT_TRUE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 1, changed));
}

// Replaces the mail export with a list of voucher numbers, so a test can count the exports without
// sending anything.
class MailCountingSaver : public TTetelSave {
public:
    using TTetelSave::TTetelSave;
    std::vector<QByteArray> mailed;

protected:
    void ExportByMail(const THeader& header) override
    {
        // The number is a fixed field of eight characters, so the length is given instead of
        // relying on a terminator. The bytes are copied and outlast the header reference.
        mailed.emplace_back(header.bszam, 8);
    }
};

TEST_F(TTetelSaveTest, OnlyACommittedVoucherIsMailed)
{
    MailCountingSaver saver(Settings());
    saver.BindTables(&man_);
    std::vector<bool> afterSave;
    saver.OnAfterSave = [&](const THeader&, bool saved) { afterSave.push_back(saved); };
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    THeader duplicate = Invoice("#0000001", {{5, 1}}, items);
    EXPECT_FALSE(SaveNew(saver, duplicate, items, 1));
    ASSERT_EQ(saver.mailed.size(), 1u);
    EXPECT_EQ(saver.mailed[0], QByteArray("#0000001"));
    // The after-save hook runs for the refused duplicate as well, with false, while the mail list
    // stays at one entry.
    EXPECT_EQ(afterSave, (std::vector<bool>{true, false}));
}

TEST_F(TTetelSaveTest, ResavingReversesTheDerivedVoucherItRemoves)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader invoice = Invoice("#0000001", {{1000, 10}}, items);
    ASSERT_TRUE(SaveNew(saver, invoice, items, 1));
    // A voucher generated from the invoice: it refers to it and posts 300.
    THeader derived = Invoice("#0000009", {{300, 3}}, items);
    derived.btip = 5;
    derived.etip = 252;
    derived.stat = 2;
    // These three fields tie the derived voucher to the invoice by type, number and date. The date
    // goes in from the second byte of hdatum on.
    derived.htip = invoice.btip;
    std::memcpy(derived.hszam, invoice.bszam, 8);
    std::memcpy(derived.hdatum + 1, invoice.bdatum, 3);
    ASSERT_TRUE(SaveNew(saver, derived, items, 1));
    ASSERT_DOUBLE_EQ(AccountBalance(kDebit), 1300);

    // A separate item list, so the lines of the derived voucher are not mixed into the invoice's
    // resave.
    TItems same;
    ASSERT_TRUE(Resave(saver, invoice, {{1000, 10}}, same));
    // From 1300 the derived 300 and the old 1000 are taken back and 1000 is posted again. Stock
    // runs the same way, from 87 to 100 and then to 90.
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 1000);
    EXPECT_DOUBLE_EQ(AccountBalance(kCredit), -1000);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 90);
    EXPECT_EQ(RowCount(derived), 0);
}

// For a number starting with AE and type 0 the save depends on etip alone: 0 is refused, 248 goes
// through. The two cases use different numbers, so a duplicate key cannot decide the result.
TEST_F(TTetelSaveTest, AeNumbersOfType0NeedEtip248)
{
    struct Case {
        uint8_t etip;
        bool saved;
    };
    for (const Case c : {Case{0, false}, Case{248, true}}) {
        TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        THeader header = Invoice(c.saved ? "AE000002" : "AE000001", {{10, 1}}, items);
        header.btip = 0;
        header.etip = c.etip;
        EXPECT_EQ(SaveNew(saver, header, items, 1), c.saved) << int(c.etip);
    }
}

TEST_F(TTetelSaveTest, UserNumbersAbove255AreKeptAs255)
{
    auto settings = Settings();
    settings.userNumber = 300;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{10, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    // The number is capped, not cut to its low byte: 300 - 256 would be stored as 44, another
    // user's number.
    EXPECT_EQ(Stored(header).muser, 255);
}

TEST_F(TTetelSaveTest, ForeignCurrencyItemsGetCurrencyRows)
{
    auto settings = Settings();
    settings.foreignCurrency = true;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{100, 1}, {200, 1}, {300, 1}}, items);
    std::memcpy(items[0].deviza, "EUR", 3);
    items[0].devertek = 0.25;
    std::memcpy(items[1].deviza, "HUF", 3);
    ASSERT_TRUE(SaveNew(saver, header, items, 3));
    const TStoreCopy store = CopyOfStore();
    // Of the three items just the EUR one gets a row; naming HUF is treated like naming no foreign
    // currency.
    ASSERT_EQ(store.at(QStringLiteral("BIZDEV.BDT")).size(), 1u);
    // The byte after the 12-byte voucher key holds 1, matching the first item, the one in EUR.
    EXPECT_EQ(store.at(QStringLiteral("BIZDEV.BDT"))[0].at(12), char(1));
}

} // namespace
