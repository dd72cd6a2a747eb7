// The line work of the put-away and the re-arrangement: the split checks
// and the rest pre-filled, merging and splitting lines, the vouchers the
// lines give (by target, at most 255 lines each) and the plan's check
// against the book stock.
#include "app/stock/boxwork/rules/Arrangement.h"
#include "app/stock/boxwork/rules/LineSplit.h"
#include "app/stock/boxwork/rules/PutAway.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"

#include <gtest/gtest.h>

namespace {

using namespace stock;

TEST(BoxLinesTest, ASplitIsRefusedByTheFirstFailingCheck)
{
    // The cases are told apart by what each leaves intact: 10 + 0 still sums to 10, so that plan
    // reaches the zero check, and 5 + 5 also sums to 10 but names three parts while giving two. In
    // binary 0.1 + 0.2 is slightly above 0.3, so the sum has to be compared with a tolerance and
    // not for equality.
    struct Case {
        double total;
        std::vector<double> parts;
        int count;
        const char* refusal;
    } cases[] = {
        {10, {10}, 1, "A mennyiséget legalább két részre kell bontani"},
        {10, {4, 5}, 2, "Hibás részmennyiségek. Az eltérés mértéke: "},
        {10, {10, 0}, 2, "A részmennyiségek között nem megengedett 0 érték szerepel"},
        {10, {2, 3, 5}, 3, ""},
        {0.3, {0.1, 0.2}, 2, ""},
        {10, {5, 5}, 3, "Érvénytelen felbontás"},
    };
    for (const Case& c : cases) {
        // A table text that ends in a space stands for a message with a number behind it. For the
        // total 10 and the parts 4 and 5 the deviation is 10 - 9 = 1, written with two decimals.
        QString refusal = QString::fromUtf8(c.refusal);
        if (refusal.endsWith(u' '))  // the deviation, in the locale's form
            refusal += TPrfStd::FloatToFixed(1, 2);
        EXPECT_EQ(SplitRefusal(c.total, c.parts, c.count, 2), refusal) << c.parts.size();
    }
}

TEST(BoxLinesTest, TheRestIsOfferedOnlyWhenItIsNotNegative)
{
    // The rest is the total less all the parts entered so far: 10 - 2 = 8, then 10 - 2 - 3 = 5.
    // With 6 + 7 = 13 it would be -3, and the caller gets no value instead of a negative offer.
    EXPECT_EQ(SplitRest(10, {2, 0, 0}), 8.0);
    EXPECT_EQ(SplitRest(10, {2, 3, 0}), 5.0);
    EXPECT_EQ(SplitRest(10, {6, 7}), std::nullopt);
    // The double sum is 0.30000000000000004; the text must show 0.3 without that tail, and a whole
    // number without decimals.
    EXPECT_EQ(QuantityText(0.1 + 0.2), TPrfStd::FloatToFixed(0.3, 1));
    EXPECT_EQ(QuantityText(8), QStringLiteral("8"));
    EXPECT_EQ(GroupRefusal({}), QStringLiteral("Nincs kiválasztott elem"));
    EXPECT_EQ(CandidatesRefusal(1), QStringLiteral("A kijelölt sor nem tartalmaz összevonható cikkeket"));
}

// Pads the codes with blanks to the widths the rules compare, 8 for an article and 6 for a target.
// With the defaults the target is all blanks and the box is 0, which is how a line without a place
// looks.
TPutAwayLine Line(const char* article, double quantity, const char* target = "", int32_t box = 0)
{
    TPutAwayLine line;
    line.article = QByteArray(article).leftJustified(8, ' ');
    line.quantity = quantity;
    line.target = QByteArray(target).leftJustified(6, ' ');
    line.box = box;
    line.boxName = box ? QStringLiteral("box %1").arg(box) : QString();
    return line;
}

TEST(BoxLinesTest, ASplitLineKeepsItsPlaceAndItsNewPartsNeedTheirOwn)
{
    std::vector<TPutAwayLine> lines{Line("A", 10, "RL", 7), Line("B", 1)};
    SplitLine(lines, 0, {2, 3, 5}, PutAwayPart);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_EQ(lines[0].box, 7);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(lines[i].article, lines[0].article);
        EXPECT_EQ(lines[i].box, 0);
        EXPECT_TRUE(lines[i].target.trimmed().isEmpty());
    }
    EXPECT_EQ(lines[1].quantity, 3);
    EXPECT_EQ(lines[2].quantity, 5);
    EXPECT_EQ(lines[3].article.trimmed(), QByteArray("B"));
    // The parts posted before they have a place are refused.
    lines[1].target = "RL    ";
    try {
        PutAwayVouchers(lines, "R1", 12, {});
        ADD_FAILURE() << "a part without its box was posted";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nincs megadva a hely: A"));
    }
}

TEST(BoxLinesTest, AGroupKeepsTheFirstTickedLinesBoxAndSumsTheOthers)
{
    std::vector<TPutAwayLine> lines{Line("A", 1, "RL", 3), Line("B", 2), Line("A", 4, "RL", 9), Line("A", 5, "RL", 8)};
    // The line asked about comes first, then the others of the same article in list order; index 1
    // holds B and is left out.
    EXPECT_EQ(PutAwayGroupCandidates(lines, 2), (std::vector<int>{2, 0, 3}));
    MergeLines(lines, {3, 2});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].quantity, 9);
    EXPECT_EQ(lines[2].box, 9);
    EXPECT_EQ(lines[0].quantity, 1);
}

TEST(BoxLinesTest, EachTargetGetsItsOwnVouchersOfAtMost255Lines)
{
    std::vector<TPutAwayLine> lines;
    // Quantity and box both follow the index, so a line can be recognised after the cut: index 255
    // opens the second voucher with box 100 + 255 = 355, and index 299 closes it with quantity
    // 300.
    for (int i = 0; i < 300; ++i)
        lines.push_back(Line("A", 1 + i, "RL1", 100 + i));
    lines.push_back(Line("B", 2, "RL2", 7));
    lines.push_back(Line("C", 3));  // no target: stays
    const std::vector<TBoxVoucher> vouchers = PutAwayVouchers(lines, "R1", 12, "HT");
    // The 300 lines for RL1 give 255 + 45, and RL2 starts a voucher of its own although the second
    // one still has room.
    ASSERT_EQ(vouchers.size(), 3u);
    EXPECT_EQ(vouchers[0].lines.size(), 255u);
    EXPECT_EQ(vouchers[1].lines.size(), 45u);
    EXPECT_EQ(vouchers[1].lines.front().box, 355);
    EXPECT_EQ(vouchers[1].lines.back().quantity, 300);
    EXPECT_EQ(vouchers[2].partner, QByteArray("RL2   "));
    for (const TBoxVoucher& voucher : vouchers) {
        EXPECT_EQ(voucher.type, 12);
        EXPECT_EQ(voucher.warehouse, QByteArray("R1    "));
        EXPECT_EQ(voucher.prefix, QByteArray("HT"));
    }
}

TArrangeLine Arranged(const char* article, int32_t oldBox, double quantity, double stock, int32_t newBox)
{
    TArrangeLine line;
    line.item.article = QString::fromLatin1(article);
    line.item.box = oldBox;
    line.item.stock = stock;
    line.quantity = quantity;
    line.newBox = newBox;
    return line;
}

TEST(BoxLinesTest, ThePlanHoldsUpToTheBookStockAndNamesBothQuantitiesAbove)
{
    // The first two lines move 6 + 4 = 10 out of a stock of 10, which is still allowed. The third
    // has new box 0, so it moves nothing and its 9 must not be added.
    EXPECT_TRUE(PlanFaults({Arranged("A", 1, 6, 10, 2), Arranged("A", 1, 4, 10, 3), Arranged("A", 1, 9, 10, 0)})
                    .isEmpty());
    // Both lines draw on the same article in the same old box, so their 6 + 4.5 = 10.5 is checked
    // as one sum and gives one fault, not one for each line.
    const QStringList faults = PlanFaults({Arranged("A", 1, 6, 10, 2), Arranged("A", 1, 4.5, 10, 3)});
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(faults.front(), QStringLiteral("A A cikkből nem megengedett mennyiséget próbál átlokálni (%1>%2)")
                                  .arg(TPrfStd::FloatToFixed(10.5, 2), TPrfStd::FloatToFixed(10, 2)));
}

TEST(BoxLinesTest, LinesOfDifferentNewBoxesGroupOnlyWithoutCapacityUnits)
{
    const std::vector<TArrangeLine> lines{Arranged("A", 1, 2, 9, 5), Arranged("A", 1, 3, 9, 6),
                                          Arranged("A", 2, 3, 9, 5), Arranged("A", 1, 1, 9, 5)};
    // Row 2 is out in both calls because it comes from old box 2. Row 1 shares article and old box
    // but goes to box 6 instead of 5, so it joins when the last argument is false.
    EXPECT_EQ(ArrangeGroupCandidates(lines, 0, true), (std::vector<int>{0, 3}));
    EXPECT_EQ(ArrangeGroupCandidates(lines, 0, false), (std::vector<int>{0, 1, 3}));
}

TEST(BoxLinesTest, TheSettingsAreRefusedInOrder)
{
    // Each refused case spoils a single setting and keeps the others valid, so its message can
    // come from that setting alone. A prefix of blanks counts as missing, just like an empty one.
    struct Case {
        TArrangeSettings settings;
        const char* refusal;
    } cases[] = {
        {{12, 0, "KI", "BE", {}, {}}, "Nincs megadva a betárolás mozgáskódja (Lásd: keszlet.ini: MKodBe)"},
        {{0, 13, "KI", "BE", {}, {}}, "Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini: MKodKi)"},
        {{12, 13, "  ", "BE", {}, {}}, "Hiányzik a kitárolás bizonylatszáma (Lásd: system.ini: bizazon12)"},
        {{12, 13, "KI", "", {}, {}}, "Hiányzik a betárolás bizonylatszáma (Lásd: system.ini: bizazon13)"},
        {{12, 13, "KI", "BE", {}, {}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrangeSettingsRefusal(c.settings), QString::fromUtf8(c.refusal));
}

} // namespace
