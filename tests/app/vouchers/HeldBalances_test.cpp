// The balances a save holds while its rows post to them: a save refused
// halfway, by the minus-stock stop at a later row or by a stock record that
// changed under it, leaves every record file as it was, and the next save
// reads the balances afresh.
#include "app/vouchers/TTetelSave.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <functional>
#include <vector>

using namespace vouchertest;
using vouchers::SetText;
using vouchers::TTetelSave;

namespace {

namespace op = engine::op;

constexpr uint16_t kReceipt = 20;

// A saver whose row hook runs the given step at a row: there another
// writer may change what the save holds. It keeps the total stock each
// row's hook was given.
class HookedSaver : public TTetelSave {
public:
    using TTetelSave::TTetelSave;
    std::function<void(const vouchers::TRow&)> atRow;
    std::vector<float> totalsSeen;

protected:
    bool AcceptAll(const vouchers::TRow& row, const schema::AKESZL_Record& total) override
    {
        const float seen = total.menny;  // a packed field: copied, never bound
        totalsSeen.push_back(seen);
        if (atRow)
            atRow(row);
        return true;
    }
};

class HeldBalancesTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        auto receipt = Zero<schema::MOZGAS_Record>();
        receipt.kod = kReceipt;
        receipt.keszlet = 1;
        InsertRecord(man_.Mozgas(), receipt);
    }

    TStoreCopy Everything()
    {
        return CopyOfEveryRecordFile({installation_.ProgramDir(), installation_.CompanyDir()});
    }

    // Adds to the article's total stock through a handle of its own, as
    // another writer would.
    void ChangeStockElsewhere(float added)
    {
        TTopFile other(PrgIni().DataDir, QStringLiteral("AKESZL07.BDT"), 0, nullptr);
        auto stock = Zero<schema::AKESZL_Record>();
        uint8_t key[255] = {};
        SetText(*reinterpret_cast<char(*)[6]>(key), kWarehouse);
        SetText(*reinterpret_cast<char(*)[8]>(key + 6), kArticle);
        ASSERT_TRUE(other.btrv(op::kGetEqual, &stock, 0, key));
        stock.menny += added;
        ASSERT_TRUE(other.btrv(op::kUpdate, &stock, 0, key));
    }

    // Sets the article's stock keeping (kjel) through a handle of its own,
    // as another workstation would between two saves.
    void SetStockKeepingElsewhere(uint8_t kjel)
    {
        TTopFile other(PrgIni().DataDir, QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        SetText(*reinterpret_cast<char(*)[8]>(key), kArticle);
        ASSERT_TRUE(other.btrv(op::kGetEqual, &article, 0, key));
        article.kjel = kjel;
        ASSERT_TRUE(other.btrv(op::kUpdate, &article, 0, key));
    }
};

TEST_F(HeldBalancesTest, ASaveRefusedAtItsSeventhRowLeavesEveryRecordFileAsItWas)
{
    auto settings = Settings();
    settings.minKeszl = true;
    settings.minStop = true;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    // 6 × 10 leave 40 of the 100; the seventh row's 50 would go below zero.
    std::vector<TLine> lines(10, TLine{100, 10});
    lines[6].quantity = 50;
    THeader header = Invoice("#0000001", lines, items);
    const TStoreCopy before = Everything();
    bool stopped = false;
    int32_t pos = 0;
    THeader copy;
    EXPECT_FALSE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, 10, header));
    EXPECT_TRUE(stopped);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Mínusz készlet"))) << boxes_.LastBox().Text.toStdString();
    const TStoreCopy after = Everything();
    EXPECT_EQ(after, before) << ChangedFiles(before, after).toStdString();

    // Nothing of the refused save is held over: the next one starts from 100.
    lines[6].quantity = 10;
    header = Invoice("#0000001", lines, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 10));
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 0);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse, kIssue), -100);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 1000);
}

TEST_F(HeldBalancesTest, AStockRecordChangedUnderTheSaveRefusesItAndLeavesEveryRecordFileAsItWas)
{
    HookedSaver saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader receipt = Invoice("B0000001", std::vector<TLine>(10, TLine{100, 1}), items);
    receipt.btip = 2;
    for (int n = 0; n < 10; ++n)
        items[size_t(n)].kod = kReceipt;
    saver.atRow = [&](const vouchers::TRow& row) {
        if (row.sor == 7)
            ChangeStockElsewhere(5);
    };
    // The other writer's change is made inside the save's transaction, so
    // it goes with the save's rollback; before and after compare without it.
    const TStoreCopy before = Everything();
    EXPECT_FALSE(SaveNew(saver, receipt, items, 10));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Másik felhasználó által módosítva lett")))
        << boxes_.LastBox().Text.toStdString();
    const TStoreCopy after = Everything();
    EXPECT_EQ(after, before) << ChangedFiles(before, after).toStdString();
    // The row hook saw the total as the save held it, not as stored.
    const std::vector<float> held = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    EXPECT_EQ(saver.totalsSeen, held);

    // The next save reads afresh: the other writer's 5 and its own 10.
    saver.atRow = nullptr;
    ChangeStockElsewhere(5);
    ASSERT_TRUE(SaveNew(saver, receipt, items, 10));
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 115);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse, kReceipt), 10);
}

// The articles a save holds are held for that save only, whether it was
// saved or refused at its end: the next save reads the article afresh and,
// with its stock keeping stopped meanwhile, moves no stock.
TEST_F(HeldBalancesTest, TheNextSaveReadsTheArticleAfreshAfterASavedOrARefusedSave)
{
    struct TCase {
        bool refuseFirst;
        const char* numbers[2];
    };
    for (const TCase& c : {TCase{false, {"#0000001", "#0000002"}}, TCase{true, {"#0000003", "#0000004"}}}) {
        SCOPED_TRACE(c.refuseFirst ? "the first save refused at its end" : "the first save saved");
        SetStockKeepingElsewhere(1);
        const float stock = Stock(kArticle, kWarehouse);
        TTetelSave saver(Settings());
        saver.BindTables(&man_);
        saver.OnSave = [&](THeader&, bool before) { return before || !c.refuseFirst; };
        TItems items;
        const std::vector<TLine> lines(2, TLine{100, 1});
        THeader first = Invoice(c.numbers[0], lines, items);
        EXPECT_EQ(SaveNew(saver, first, items, 2), !c.refuseFirst);
        const float afterFirst = c.refuseFirst ? stock : stock - 2;
        EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), afterFirst);

        saver.OnSave = nullptr;
        SetStockKeepingElsewhere(0);
        THeader second = Invoice(c.numbers[1], lines, items);
        ASSERT_TRUE(SaveNew(saver, second, items, 2));
        EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), afterFirst);
    }
}

} // namespace
