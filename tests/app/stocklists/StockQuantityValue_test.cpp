// The stock quantity and value list's rules: the sheets of a warehouse set,
// where an item adds, how each kind of item counts, the buyer test, the
// valuation and the row columns.
#include "app/stocklists/rules/StockQuantityValue.h"

#include <gtest/gtest.h>

using namespace stocklists;

namespace {

// Fills a code up to the six characters the rules expect, so W("") is six blanks, the blank
// warehouse. leftJustified does not cut a longer text.
QByteArray W(const char* code) { return QByteArray(code).leftJustified(6, ' '); }

PackedDate Day(int month, int day) { return PackedDate{20, 26, uint8_t(month), uint8_t(day)}; }

// The numbers are free as long as they differ: Rules() puts 1, 50 and 60 into the opening,
// increase and decrease rules, while 10 and 20 are in no list and stand for ordinary movements.
constexpr uint16_t kOpeningCode = 1, kStockQuantityValueIn = 10, kStockQuantityValueOut = 20, kOtherIn = 50, kOtherOut = 60;

// The voucher's amount as the value, to follow the sign through.
class AmountValuer : public TStockValuer {
public:
    // Ten times the signed quantity keeps the expected value easy to derive: an issue of 4 before
    // the period has to give -40 beside its quantity of -4, so a lost sign shows.
    double Value(const TStockItem& item, int sign, bool opening) const override
    {
        lastOpening = opening;
        return sign * item.Quantity * 10;
    }
    mutable bool lastOpening = false;
};

// The period starts on 1 February 2026, so Day(1, 5) falls before it and Day(2, 1) is its first
// day.
TStockRules Rules()
{
    TStockRules rules;
    rules.OpeningCode = kOpeningCode;
    rules.From = Day(2, 1);
    rules.OtherIncreases = {kOtherIn};
    rules.OtherDecreases = {kOtherOut};
    return rules;
}

TEST(StockQuantityValueTest, TheSheetsOfAWarehouseSet)
{
    // "SUM" comes only with more than one warehouse. While blankListed is false the blank code is
    // added, so A alone gives two warehouses and three sheets. When it is true the blank code
    // counts only if it is in the list, so B and A give no "DEF".
    const struct {
        std::vector<QByteArray> listed;
        bool blankListed;
        std::vector<QByteArray> sheets;
    } cases[] = {
        {{W("A")}, false, {"SUM", "DEF", "A"}},       // the blank code always joins
        {{W("")}, true, {"DEF"}},                     // "SPACE" alone
        {{}, true, {"DEF"}},                          // "SPACE" closed to the user: still one sheet
        {{W("B"), W("A")}, true, {"SUM", "A", "B"}},  // key order
        {{W("B"), W("A"), W("")}, true, {"SUM", "DEF", "A", "B"}},
    };
    for (const auto& c : cases) {
        stock::TWarehouseSet set;
        set.Codes = c.listed;
        set.BlankListed = c.blankListed;
        EXPECT_EQ(StockListSheets(StockListCodes(set)), c.sheets) << c.listed.size() << c.blankListed;
    }
}

// A target is a slot and a side. With several codes slot 0 is "SUM" and the code at index i has
// slot i + 1, so A at index 1 is slot 2. Side -1 marks the partner warehouse of a transfer, where
// the movement counts the other way round.
TEST(StockQuantityValueTest, WhereAnItemAdds)
{
    const std::vector<QByteArray> two{W(""), W("A"), W("B")};
    const std::vector<QByteArray> one{W("")};
    const struct {
        const std::vector<QByteArray>* codes;
        QByteArray routing;
        bool partnerIsWarehouse;
        QByteArray partner;
        std::vector<TSlotSide> targets;
    } cases[] = {
        {&two, W("A"), false, W("P1"), {{0, 1}, {2, 1}}},
        {&two, W("DEF"), false, W("P1"), {{0, 1}, {1, 1}}},
        {&two, W(""), false, W("P1"), {{0, 1}, {1, 1}}},
        {&two, W("C"), false, W("P1"), {{0, 1}}},              // names no sheet
        {&two, W("A"), true, W("B"), {{2, 1}, {3, -1}}},       // a transfer: both warehouses, not "SUM"
        {&two, W("A"), true, W("X"), {{2, 1}}},                // a warehouse partner out of the set
        {&one, W("A"), false, W("P1"), {{0, 1}}},              // one sheet: every row is slot 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(StockItemSlots(*c.codes, c.routing, c.partnerIsWarehouse, c.partner), c.targets)
            << c.routing.constData() << c.partner.constData();
}

// Before the period an item joins the opening sum with direction times side as its sign: an issue
// of 4 gives -1 * 1 * 4 = -4, and seen from the partner's side -1 * -1 * 4 = 4. Inside the period
// that sign helps to choose the sum and the quantity is added as a positive 4. The opening code
// goes to the opening sum even inside the period.
TEST(StockQuantityValueTest, HowAnItemCounts)
{
    constexpr TStockBuyer kUntaxed = TStockBuyer::Untaxed, kTaxed = TStockBuyer::Taxed;
    const struct {
        const char* what;
        uint8_t type;
        int direction;
        uint16_t code;
        PackedDate date;
        int side;
        TStockBuyer buyer;
        int sum;        // -1: nowhere
        double quantity;  // added to that sum, for 4 pieces
    } cases[] = {
        {"opening code in the period", 2, 1, kOpeningCode, Day(3, 1), 1, kUntaxed, kOpening, 4},
        {"opening code, warehouse side", 2, -1, kOpeningCode, Day(3, 1), -1, kUntaxed, kOpening, 4},
        {"receipt before the period", 2, 1, kStockQuantityValueIn, Day(1, 5), 1, kUntaxed, kOpening, 4},
        {"issue before the period", 1, -1, kStockQuantityValueOut, Day(1, 5), 1, kUntaxed, kOpening, -4},
        {"transfer side before the period", 1, -1, kStockQuantityValueOut, Day(1, 5), -1, kUntaxed, kOpening, 4},
        {"type 5 before the period", 5, 1, kStockQuantityValueIn, Day(1, 5), 1, kUntaxed, -1, 0},
        {"type 6 before the period", 6, 1, kStockQuantityValueIn, Day(1, 5), 1, kUntaxed, -1, 0},
        {"type 9 before the period", 9, 1, kStockQuantityValueIn, Day(1, 5), 1, kUntaxed, -1, 0},
        {"type 10 before the period", 10, 1, kStockQuantityValueIn, Day(1, 5), 1, kUntaxed, -1, 0},
        {"type 11 before the period", 11, 1, kStockQuantityValueIn, Day(1, 5), 1, kUntaxed, -1, 0},
        {"type 14 before the period", 14, 1, kStockQuantityValueIn, Day(1, 5), 1, kUntaxed, -1, 0},
        {"receipt", 2, 1, kStockQuantityValueIn, Day(2, 1), 1, kUntaxed, kReceipts, 4},
        {"issue, buyer without a tax number", 1, -1, kStockQuantityValueOut, Day(3, 1), 1, kUntaxed, kIssuesNoTaxNumber, 4},
        {"issue, buyer with a tax number", 3, -1, kStockQuantityValueOut, Day(3, 1), 1, kTaxed, kIssuesTaxNumber, 4},
        {"issue counted nowhere", 1, -1, kStockQuantityValueOut, Day(3, 1), 1, TStockBuyer::Uncounted, -1, 0},
        {"receipt whatever the buyer", 2, 1, kStockQuantityValueIn, Day(2, 1), 1, TStockBuyer::Uncounted, kReceipts, 4},
        {"type 0 increasing", 0, 1, kStockQuantityValueIn, Day(3, 1), 1, kUntaxed, kReceipts, 4},
        {"type 0 decreasing", 0, -1, kStockQuantityValueOut, Day(3, 1), 1, kUntaxed, kIssuesNoTaxNumber, 4},
        {"type 0 transfer seen from the receiving warehouse", 0, -1, kStockQuantityValueOut, Day(3, 1), -1, kUntaxed, kReceipts, 4},
        {"type 0 receipt seen from the giving warehouse", 0, 1, kStockQuantityValueIn, Day(3, 1), -1, kUntaxed, kIssuesNoTaxNumber, 4},
        {"issue seen from the receiving warehouse", 1, -1, kStockQuantityValueOut, Day(3, 1), -1, kUntaxed, kReceipts, 4},
        {"receipt seen from the giving warehouse", 2, 1, kStockQuantityValueIn, Day(3, 1), -1, kUntaxed, kIssuesNoTaxNumber, 4},
        {"other increase", 4, 1, kOtherIn, Day(3, 1), 1, kUntaxed, kOtherIncreases, 4},
        {"other decrease", 12, -1, kOtherOut, Day(3, 1), 1, kUntaxed, kOtherDecreases, 4},
        {"issue with an increase-only code", 1, -1, kOtherIn, Day(3, 1), 1, kUntaxed, -1, 0},
        {"type 5 in the period", 5, 1, kStockQuantityValueIn, Day(3, 1), 1, kUntaxed, -1, 0},
    };
    const TStockRules rules = Rules();
    for (const auto& c : cases) {
        // Slot and valuer are new for each case, so sums or an opening flag left by one case
        // cannot pass for the result of the next.
        TStockSlot slot;
        TStockItem item;
        item.Type = c.type;
        item.Direction = c.direction;
        item.Code = c.code;
        item.Date = c.date;
        item.Quantity = 4;
        item.Buyer = c.buyer;
        AmountValuer valuer;
        AddStockItem(slot, item, c.side, rules, valuer);
        for (int sum = 0; sum < kStockSums; ++sum) {
            const double expected = sum == c.sum ? c.quantity : 0;
            EXPECT_EQ(slot.Q[size_t(sum)], expected) << c.what << " sum " << sum;
            EXPECT_EQ(slot.V[size_t(sum)], expected * 10) << c.what << " value " << sum;
        }
        // The valuer has to be told that the item is an opening one, because StockValuationChoice
        // takes a different choice for those.
        if (c.sum == kOpening) {
            EXPECT_TRUE(valuer.lastOpening) << c.what;
        }
    }
}

TEST(StockQuantityValueTest, TheBuyerTest)
{
    using enum TStockBuyer;
    // Type 0 is decided by the tax number, even with partnerFields off. For type 2 the tax number
    // has no say and the excise text decides. With partnerFields off types 2 and 4 are Uncounted,
    // and AddStockItem then adds such an issue to no sum.
    const struct {
        int type;
        QByteArray taxNumber;
        bool partnerFields;
        QByteArray excise;
        TStockBuyer buyer;
    } cases[] = {
        {0, "12345678-1-42", false, "", Taxed},
        {0, QByteArray(20, '\0'), false, "", Untaxed},  // never written
        {0, "   ", true, "LIC1", Untaxed},  // type 0 asks the tax number only
        {2, "12345678-1-42", true, "", Untaxed},
        {2, "", true, "LIC1", Taxed},
        {2, "", true, QByteArray(3, '\0'), Untaxed},
        {2, "12345678-1-42", false, "", Uncounted},  // partner fields off: the issue counts nowhere
        {4, "", false, "LIC1", Uncounted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StockBuyer(c.type, c.taxNumber, c.partnerFields, c.excise), c.buyer)
            << c.type << c.taxNumber.constData() << c.partnerFields;
}

TEST(StockQuantityValueTest, TheValuationOfAnItem)
{
    // opening 3, receipts 5, issues 9
    const struct {
        // The opening flag wins over the type: type 1 gets 3 with it and 9 without. Types 0, 8 and
        // 14 get 0, the choice for which StockValue below takes the voucher's own amount.
        bool opening;
        uint8_t type;
        int choice;
    } choices[] = {
        {true, 1, 3}, {false, 1, 9}, {false, 3, 9}, {false, 5, 9}, {false, 12, 9}, {false, 2, 5}, {false, 4, 5},
        {false, 7, 5}, {false, 9, 5}, {false, 13, 5}, {false, 0, 0}, {false, 8, 0}, {false, 14, 0},
    };
    for (const auto& c : choices)
        EXPECT_EQ(StockValuationChoice(c.opening, c.type, 3, 5, 9), c.choice) << int(c.type) << c.opening;

    // Each price equals its position counted from 1, so choice 5 takes prices[4] and gives -1 * 4
    // * 5 = -20. Choice 0 is the signed amount, -250, and choice 9 uses the last argument: -1 * 4
    // * 1.5 = -6.
    const std::array<float, 8> prices{1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        int choice;
        double value;
    } values[] = {{0, -250}, {1, -4}, {5, -20}, {8, -32}, {9, -6}};
    for (const auto& v : values)
        EXPECT_DOUBLE_EQ(StockValue(v.choice, -1, 250, 4, prices, 1.5), v.value) << v.choice;
}

TEST(StockQuantityValueTest, TheColumnsAndWhenARowIsWritten)
{
    std::array<double, kStockSums> x{};
    x[kOpening] = 10;
    x[kReceipts] = 5;
    x[kIssuesNoTaxNumber] = 2;
    x[kIssuesTaxNumber] = 3;
    x[kOtherDecreases] = 1;
    x[kOtherIncreases] = 4;
    // All increases are 5 + 4 = 9, all decreases 3 + 2 + 1 = 6, and the closing column is 10 + 9 -
    // 6 = 13.
    const std::array<double, 9> columns{10, 5, 4, 9, 3, 2, 1, 6, 13};
    EXPECT_EQ(StockListColumns(x), columns);
    // One column more than above: both kinds of issues together, 3 + 2 = 5, ahead of the other
    // decreases.
    const std::array<double, 10> combined{10, 5, 4, 9, 3, 2, 5, 1, 6, 13};
    EXPECT_EQ(StockCombinedColumns(x), combined);

    TStockSlot onlyOther;
    onlyOther.Q[kOtherIncreases] = 3;
    onlyOther.Q[kOtherDecreases] = 1;
    EXPECT_FALSE(StockListShowsQuantityRow(onlyOther));
    EXPECT_FALSE(StockListShowsValueRow(onlyOther));
    TStockSlot balanced;  // receipts and issues that cancel: a quantity row, no value row
    balanced.Q[kReceipts] = 2;
    balanced.Q[kIssuesNoTaxNumber] = -2;
    EXPECT_TRUE(StockListShowsQuantityRow(balanced));
    EXPECT_FALSE(StockListShowsValueRow(balanced));
}

} // namespace
