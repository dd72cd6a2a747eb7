// The shop VAT split and the apportionment: the parameter blocks, the
// states by half and rate, the apportioned amounts.
#include "app/tax/rules/ShopVat.h"

#include <gtest/gtest.h>

using namespace tax;

namespace {

double State(const TShopStates& states, int half, int state, int rate = 0)
{
    const auto found = states.find({half, state, rate});
    return found == states.end() ? 0 : found->second;
}

} // namespace

TEST(ShopVatTest, GroupBlocksAndMultiplier)
{
    QStringList errors;
    const TGroupBlocks blocks = ReadGroupBlocks(
        {"Beszerzés nettó", "====", "2", "12", "====", "Beszerzés bruttó", "====", "22", "====", "Eladás", "====",
         "1", "x1", "====", "Visszáru", "====", "4", "====", "Szorzó", "====", "0,5", "1,25", "===="},
        true, true, errors);
    EXPECT_EQ(blocks.entries[0], QStringList({"2", "12"}));
    EXPECT_EQ(blocks.entries[2], QStringList({"1"}));
    EXPECT_EQ(blocks.entries[3], QStringList({"4"}));
    EXPECT_DOUBLE_EQ(blocks.multiplier, 1.25);
    EXPECT_EQ(errors, QStringList({"x1"}));
    // A file that ends inside a block keeps what it read.
    const TGroupBlocks cut = ReadGroupBlocks({"Név", "====", "2"}, true, true, errors);
    EXPECT_EQ(cut.entries[0], QStringList({"2"}));
    EXPECT_DOUBLE_EQ(cut.multiplier, 0);
}

TEST(ShopVatTest, StatesByHalfAndRate)
{
    TShopItems items;
    AddShopItem(items, 1, 2, 25, 1000);   // purchase, net
    AddShopItem(items, 1, 22, 25, 400);   // purchase, gross group: 1.25 times
    AddShopItem(items, 2, 1, 25, 3000);   // takings
    AddShopItem(items, 2, 7, 20, 10);     // a code in no block
    TGroupBlocks blocks;
    blocks.entries[0] = {"2"};
    blocks.entries[1] = {"22"};
    blocks.entries[2] = {"1"};
    AssignGroups(items, blocks);
    EXPECT_EQ(items.at({1, 7, 20}).group, 0);
    EXPECT_DOUBLE_EQ(items.at({1, 1, 25}).amount, 0);  // half 1 row of a code met only later
    const TShopStates states = ShopVatStates(items, 1);
    EXPECT_DOUBLE_EQ(State(states, 1, 1, 25), 1500);
    EXPECT_DOUBLE_EQ(State(states, 1, 2), 1500);
    EXPECT_DOUBLE_EQ(State(states, 2, 3), 3000);
    EXPECT_DOUBLE_EQ(State(states, 2, 4, 25), 1500.0 / 1500 * 25 / 125 * 3000);
    EXPECT_DOUBLE_EQ(State(states, 3, 5), State(states, 2, 5) - State(states, 1, 5));
    EXPECT_DOUBLE_EQ(State(states, 3, 6), 1);
}

TEST(ShopVatTest, NoPositiveBaseGivesNoVat)
{
    TShopItems items;
    AddShopItem(items, 1, 4, 25, 500);  // returns only
    AddShopItem(items, 1, 1, 25, 3000);
    TGroupBlocks blocks;
    blocks.entries[2] = {"1"};
    blocks.entries[3] = {"4"};
    AssignGroups(items, blocks);
    const TShopStates states = ShopVatStates(items, 1);
    EXPECT_DOUBLE_EQ(State(states, 1, 2), -500);
    EXPECT_DOUBLE_EQ(State(states, 1, 4, 25), 0);
    EXPECT_DOUBLE_EQ(State(states, 1, 5), 0);
    // Nothing in the period: half 2 equals half 1, no difference.
    EXPECT_DOUBLE_EQ(State(states, 3, 5), 0);
}

TEST(ShopVatTest, Apportionment)
{
    const TApportionment result = Apportion({{{1000000, 0, 600000, 400000}, {0, 0, 0, 0}}});
    EXPECT_DOUBLE_EQ(result.p1, 400000);
    EXPECT_DOUBLE_EQ(result.p2, 400000);
    EXPECT_DOUBLE_EQ(result.difference, 0);
    const TApportionment none = Apportion({{{1000000, 0, 600000, 0}, {500, 0, 10, 0}}});
    EXPECT_DOUBLE_EQ(none.p1, 0);
    EXPECT_DOUBLE_EQ(none.p2, 0);
    EXPECT_DOUBLE_EQ(none.difference, 0);
}
