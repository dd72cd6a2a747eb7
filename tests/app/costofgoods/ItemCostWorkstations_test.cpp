// The unit cost recomputed while another workstation edits the same items:
// the item's text written there between the run's read of the item and its
// write stays, and an item whose article was changed there meanwhile is
// passed over and named instead of taking the cost of the other article.
#include "app/costofgoods/rules/ItemCost.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "tests/app/costs/CostFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <cstring>

namespace {

using namespace costofgoods;

// Issue puts this same code on its items, and params_.codes names it, which is what brings those
// items into the run.
constexpr uint16_t kItemCostWorkstationsSale = 20;

// The other workstation changes item 1 of voucher K1.
template <typename Change>
int ChangeItem(Change change)
{
    // The task opens the item file for itself instead of borrowing the fixture's man_, so its
    // reads do not move the position the run holds in the file.
    TTopFile items(QStringLiteral("adat"), QStringLiteral("BIZTET07.BDT"), 0, nullptr);
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The scan ends at the first failed read, so an item that is not there gives 1.
    for (bool more = items.btrv(engine::op::kGetFirst, &row, 0, key); more;
         more = items.btrv(engine::op::kGetNext, &row, 0, key))
        if (std::memcmp(row.bszam, "K1      ", 8) == 0 && row.sor == 1) {
            change(row);
            // The update acts on the record read last, so no other read of items may come between
            // the match and this call. A refused update gives 2; the tests accept 0 alone.
            return items.btrv(engine::op::kUpdate, &row, 0, key) ? 0 : 2;
        }
    return 1;
}
// The initializer registers the task before the tests start, and the bool exists to hold its
// result. RunWith finds the task by this name.
const bool kTextTask = otherworkstation::Register("kltg-item-text", [] {
    return ChangeItem([](schema::BIZTET_Record& row) {
        // The text fills 28 bytes; without the blanks the rest of the field would keep its former
        // content.
        std::memset(row.szoveg, ' ', sizeof row.szoveg);
        std::memcpy(row.szoveg, "a masik munkaallomas szovege", 28);
    });
});
const bool kArticleTask = otherworkstation::Register("kltg-item-article", [] {
    return ChangeItem([](schema::BIZTET_Record& row) { std::memcpy(row.ckod, "CIKK2   ", 8); });
});

class ItemCostWorkstationsTest : public costtest::CostTest {
protected:
    void SetUp() override
    {
        CostTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UTKALK.BDT")});
        // CIKK1 is already stored by CostTest::SetUp and gets updated; CIKK2 is new here and gets
        // inserted.
        for (const char* code : {"CIKK1", "CIKK2"}) {
            schema::CTORZS_Record article = Article(code);
            article.isz = 5;
            article.kjel = 1;
            uint8_t key[255] = {};
            std::memcpy(key, article.ckod, 8);
            schema::CTORZS_Record stored{};
            // This read chooses between the two calls and makes the record current for the update.
            // It goes into stored because reading into article would undo the isz and kjel just
            // set.
            if (man_.Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key))
                man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key);
            else
                man_.Ctorzs()->btrv(engine::op::kInsert, &article, 0, key);
        }
        params_.codes = {kItemCostWorkstationsSale};
        params_.from = {20, 7, 3, 1};
        params_.to = {20, 7, 3, 31};
    }
    // The run, with the other workstation's task between the read of K1's
    // item and its write.
    TItemCostRun RunWith(const char* task, int& status)
    {
        return RecomputeItemCosts(man_, Engine(), params_, [&](const QString& voucher) {
            // The callback receives the voucher as type, number and day, so the task runs at K1
            // and not at the receipt B1.
            if (voucher == QStringLiteral("1-K1-2007.03.02"))
                status = otherworkstation::Run(task);
            // False lets the run go on. Had K1 not been reached, status would keep the caller's
            // -1, so the asserted 0 also proves that the edit happened.
            return false;
        });
    }
    schema::BIZTET_Record Stored(const schema::BIZTET_Record& row)
    {
        uint8_t key[255] = {};
        // An item starts with its own key 0: 12 bytes of its voucher's type, number and day, then
        // the line number.
        std::memcpy(key, &row, 13);
        schema::BIZTET_Record stored{};
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &stored, 0, key));
        return stored;
    }

    TItemCostParams params_;
};

TEST_F(ItemCostWorkstationsTest, ATextAnotherWorkstationChangedMeanwhileIsStillThereAfterTheRun)
{
    // 4 pieces for 400 make 100 a piece, the cost expected on the item of K1.
    Receipt("B1", {3, 1}, 4, 400);
    const auto item = Issue("K1", {3, 2}, 2);
    int status = -1;
    const TItemCostRun run = RunWith("kltg-item-text", status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(run.rows.size(), 1u) << run.messages.join(u'\n').toStdString();
    const schema::BIZTET_Record stored = Stored(item);
    EXPECT_EQ(QByteArray(stored.szoveg, 28), QByteArray("a masik munkaallomas szovege"));
    EXPECT_FLOAT_EQ(stored.ertar, 100);
    EXPECT_TRUE(run.passedOver.IsEmpty());
}

TEST_F(ItemCostWorkstationsTest, AnItemWhoseArticleAnotherWorkstationChangedMeanwhileIsPassedOverAndNamed)
{
    Receipt("B1", {3, 1}, 4, 400);
    // Issue stores the item with an ertar of 0, so the 0 found at the end shows that no cost was
    // written.
    const auto item = Issue("K1", {3, 2}, 2);
    int status = -1;
    const TItemCostRun run = RunWith("kltg-item-article", status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(run.rows.empty());
    // A passed over item is named by its voucher, a slash and its line number.
    EXPECT_EQ(run.passedOver.Items(), QStringList{QStringLiteral("1-K1-2007.03.02/1")});
    const schema::BIZTET_Record stored = Stored(item);
    EXPECT_EQ(QByteArray(stored.ckod, 8), QByteArray("CIKK2   "));
    EXPECT_FLOAT_EQ(stored.ertar, 0) << "no cost of CIKK1 on CIKK2's item";
}

} // namespace
