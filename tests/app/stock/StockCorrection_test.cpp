// The stock at the end of a day: the current stock less what moved after it.
#include "app/stock/StockCorrection.h"

#include "schema/records/FIELDEF.h"
#include "tests/app/stock/StockFixture.h"

#include <functional>

using namespace stocktest;

namespace {

// Checks the amount that leads from the current stock back to the stock at the end of kDay, March
// 10, 2007, and the helpers that complete a zero quantity and find an item's direction. The
// vouchers come from the fixture's builders, and a TKltgSzamol over the same tables is asked for
// the result. The correction is signed and is added to the current stock, so a later receipt makes
// it negative and a later issue positive.
constexpr Date3 kDay{7, 3, 10};

class StockCorrectionTest : public StockTest {};

TEST_F(StockCorrectionTest, TheStockAtTheDayTakesBackWhatMovedAfterIt)
{
    // The current stock of every article is 20 in A; the day is March 10.
    const struct {
        const char* article;
        std::function<void(StockCorrectionTest&, const char*)> build;
        float inA, inB;
    } cases[] = {
        {"NONE", [](StockCorrectionTest& t, const char* a) {
             t.Receipt(a, "N1", {3, 1}, 20);
             t.Issue(a, "N2", {3, 10}, 4);  // on the day itself: already in the stock at its end
         }, 0, 0},
        {"RECEIPT", [](StockCorrectionTest& t, const char* a) { t.Receipt(a, "R1", {3, 11}, 10); }, -10, 0},
        {"STORNO", [](StockCorrectionTest& t, const char* a) {
             // The issue of March 2 lies before the day and does not count. The storno of March 12
             // put 4 back into A, so 4 is taken off.
             t.Issue(a, "S1", {3, 2}, 4);
             t.Storno(a, "S9", {3, 12}, 4, {1, "S1", {3, 2}});
         }, -4, 0},
        {"TRANSFER", [](StockCorrectionTest& t, const char* a) { t.Transfer(a, "T1", {3, 15}, 3, "A", "B"); }, 3,
         -3},
        {"SELF", [](StockCorrectionTest& t, const char* a) {
             // Out of A and into A cancel out, though the movement is after the day.
             t.AddRow(t.AddHeader(0, "H1", {3, 15}, "A", "A"), 1, a, kTransfer, 7);
         }, 0, 0},
        {"ZEROINV", [](StockCorrectionTest& t, const char* a) {
             t.AddRow(t.AddHeader(13, "Z1", {3, 1}), 1, a, kIn, 5);
             // A row of quantity 0 stands for the 5 of the note it refers to and counts on its own
             // date, March 20, not on the note's March 1.
             t.AddRow(t.AddHeader(2, "Z2", {3, 20}, "SZALL1", "", {13, "Z1", {3, 1}}), 1, a, kIn, 0);
         }, -5, 0},
        {"NOEFFECT", [](StockCorrectionTest& t, const char* a) {
             // Code 40 has direction 0, so its 9 pieces leave the stock alone.
             t.AddRow(t.AddHeader(2, "E1", {3, 20}), 1, a, kNoEffect, 9);
             t.AddRow(t.AddHeader(2, "E2", {3, 20}, "SZALL1", "", {}, 1, 0), 1, a, kIn, 9);  // void
         }, 0, 0},
    };
    // The vouchers of all cases are in the files together, so each result also shows that rows of
    // other articles are left out.
    for (const auto& c : cases) {
        AddArticle(c.article);
        c.build(*this, c.article);
    }
    stock::TKltgSzamol correction(man_);
    for (const auto& c : cases) {
        schema::CTORZS_Record article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, c.article);
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        // The 20 is stored nowhere and stands on both sides; the correction comes from the
        // vouchers, as no stock row was added.
        EXPECT_FLOAT_EQ(20 + correction.StockCorrection(article, kDay, "A"), 20 + c.inA) << c.article;
        EXPECT_FLOAT_EQ(correction.StockCorrection(article, kDay, "B"), c.inB) << c.article;
    }
}

TEST_F(StockCorrectionTest, ARowInAnotherUnitCountsInTheArticlesUnit)
{
    // This setting outlives the test, and the fixture's TearDown puts the old value back.
    Sysr().cikkfield = true;
    AddArticle("UNIT");
    AddConversion("ds", "db", "UNIT", "XXX*2,5");
    // 4 ds at 2.5 db each are 10 db, and the 1 db of the next row makes 11.
    AddRow(AddHeader(2, "U1", {3, 11}), 1, "UNIT", kIn, 4, 0, "ds");
    AddRow(AddHeader(2, "U2", {3, 11}), 1, "UNIT", kIn, 1, 0, "db");
    stock::TKltgSzamol correction(man_);
    // The record is filled here and not read from the file, with just the code, the unit and the
    // warehouse.
    schema::CTORZS_Record article = Zero<schema::CTORZS_Record>();
    Put(article.ckod, 8, "UNIT");
    Put(article.mee, 2, "db");
    Put(article.rkod, 6, "A");
    EXPECT_FLOAT_EQ(correction.StockCorrection(article, kDay, "A"), -11);
}

TEST_F(StockCorrectionTest, AZeroRowAddsTheQualifiedVouchersReferringToIt)
{
    AddArticle("Q");
    AddRow(AddHeader(12, "NOTE", {3, 1}), 1, "Q", kOut, 5);
    const auto header = AddHeader(1, "INV", {3, 11}, "SZALL1", "", {12, "NOTE", {3, 1}});
    const auto row = AddRow(header, 1, "Q", kOut, 0);
    // A return of 2 on a qualified voucher of type 4, one not qualified.
    auto back = AddHeader(4, "RET", {3, 12}, "SZALL1", "", {1, "INV", {3, 11}});
    back.etip = 2;
    uint8_t key[255] = {};
    // Type, number and date, 1 + 8 + 3 bytes, form the key of a header.
    std::memcpy(key, &back, 12);
    schema::BIZFEJ_Record stored;
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
    stored.etip = 2;
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
    // The row is built from the stored header, so AddRow copies etip 2 into it as well.
    AddRow(stored, 1, "Q", kIn, 2);
    AddRow(AddHeader(6, "OTHER", {3, 12}, "SZALL1", "", {1, "INV", {3, 11}}), 1, "Q", kIn, 7);
    stock::TKltgSzamol correction(man_);
    // The note's 5 and the return's 2 are added up although one goes out and the other comes in.
    // The 7 of OTHER stays out, as its etip is 0.
    EXPECT_FLOAT_EQ(correction.CompleteZeroQuantity(header, row), 5 + 2);
}

TEST_F(StockCorrectionTest, TheDirectionOfAnItemByItsVoucherType)
{
    Kesz().nyito = 50;
    // The code entered in the settings as nyito also gets a movement row, with direction 1.
    AddMovement(50, 1, "Nyitó");
    AddArticle("D");
    const auto opening = AddRow(AddHeader(0, "OPEN", {1, 1}), 1, "D", 50, 3);
    const auto plain = AddRow(AddHeader(0, "PLAIN", {3, 1}), 1, "D", kOut, 3);
    // An internal voucher made from an order takes the direction of the
    // incoming note made from the same order.
    AddHeader(5, "ORD", {2, 1}, "SZALL1", "", {}, 0);
    AddRow(AddHeader(13, "INNOTE", {2, 2}, "SZALL1", "", {5, "ORD", {2, 1}}), 1, "D", kIn, 3);
    // Its own code has direction 0; the expected 1 comes from INNOTE, which refers to the same
    // order.
    const auto fromOrder = AddRow(AddHeader(0, "FROMORD", {2, 3}, "SZALL1", "", {5, "ORD", {2, 1}}), 1, "D", kNoEffect, 3);
    AddHeader(5, "ORD2", {2, 1}, "SZALL1", "", {}, 0);
    // No note refers to ORD2, so the direction is 0 and not the -1 of kOut, and the row is logged
    // in Missing.
    const auto lost = AddRow(AddHeader(0, "LOST", {2, 3}, "SZALL1", "", {5, "ORD2", {2, 1}}), 1, "D", kOut, 3);
    const auto sold = Issue("D", "SOLD", {3, 2}, 1);
    // The reversed issue has direction -1, so its storno has 1.
    const auto storno = Storno("D", "STORNO", {3, 3}, 1, {1, "SOLD", {3, 2}});
    // The 0 of the code gives way to the direction of the note referred to, which is 1.
    const auto zeroCode = AddRow(AddHeader(2, "ZEROC", {3, 4}, "SZALL1", "", {13, "INNOTE", {2, 2}}), 1, "D",
                                 kNoEffect, 3);
    stock::TKltgSzamol correction(man_);
    correction.LogMissing = true;
    const struct {
        const char* name;
        const schema::BIZTET_Record& item;
        int direction;
    } cases[] = {
        {"opening", opening, 1}, {"plain", plain, -1},    {"from order", fromOrder, 1}, {"lost", lost, 0},
        {"sold", sold, -1},      {"storno", storno, 1}, {"zero code", zeroCode, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(correction.ItemDirection(c.item), c.direction) << c.name;
    ASSERT_EQ(correction.Missing.size(), 1u);
    EXPECT_EQ(correction.Missing[0].Number, QByteArray("LOST    "));
    EXPECT_EQ(correction.Missing[0].Line, 1);
}

} // namespace
