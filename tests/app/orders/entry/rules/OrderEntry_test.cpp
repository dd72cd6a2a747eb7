// The entry grid's figures after a changed cell, and the checks before a
// save.
#include "app/orders/entry/rules/OrderEntry.h"

#include <gtest/gtest.h>

namespace {

using orders::TEntryCell;
using orders::TEntryRow;

// Each case hands RecalcEntryRow a row as it stands after typing, with the cell typed in, and
// compares price, value and gross. Quantity and rate are inputs and are not compared.
TEST(OrderEntryRowTest, TheOtherFiguresFollowTheChangedCell)
{
    struct Case {
        const char* what;
        TEntryCell changed;
        TEntryRow row;  // quantity, price, value, gross, rate
        double price, value, gross;
    };
    const auto row = [](double quantity, double price, double value, double gross, double rate) {
        TEntryRow r;
        r.article = "P0001";
        r.quantity = quantity;
        r.price = price;
        r.value = value;
        r.gross = gross;
        r.rate = rate;
        return r;
    };
    // The changed cell decides what is derived: 254 gross at 27 % gives 254 / 1.27 = 200 value,
    // and over two pieces a price of 100. At quantity 0 a typed price, value or gross counts as
    // for one piece, while a typed quantity of 0 keeps the price of 100 and clears value and
    // gross.
    const Case cases[] = {
        {"3 typed at 100 and 27 %", TEntryCell::Quantity, row(3, 100, 0, 0, 27), 100, 300, 381},
        {"127 gross at quantity 0", TEntryCell::Gross, row(0, 0, 0, 127, 27), 100, 100, 127},
        {"gross over two pieces", TEntryCell::Gross, row(2, 0, 0, 254, 27), 100, 200, 254},
        {"a price at quantity 0 is the value", TEntryCell::Price, row(0, 50, 0, 0, 0), 50, 50, 50},
        {"a price over four pieces", TEntryCell::Price, row(4, 25, 0, 0, 5), 25, 100, 105},
        {"a value over four pieces", TEntryCell::Value, row(4, 0, 100, 0, 18), 25, 100, 118},
        {"a value at quantity 0 is the price", TEntryCell::Value, row(0, 0, 80, 0, 0), 80, 80, 80},
        {"quantity 0 values nothing", TEntryCell::Quantity, row(0, 100, 300, 381, 27), 100, 0, 0},
    };
    for (const Case& c : cases) {
        // The recalculation writes into its argument, so it gets a copy of the const case.
        TEntryRow r = c.row;
        orders::RecalcEntryRow(r, c.changed);
        EXPECT_DOUBLE_EQ(r.price, c.price) << c.what;
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.what;
        EXPECT_DOUBLE_EQ(r.gross, c.gross) << c.what;
    }
}

TEST(OrderEntryCheckTest, RowsWithoutQuantityOrPartnerOrAnyArticleAreRefused)
{
    const auto row = [](const char* article, double quantity) {
        TEntryRow r;
        r.article = article;
        r.quantity = quantity;
        return r;
    };
    struct Case {
        const char* what;
        std::vector<TEntryRow> rows;
        QByteArray partner;
        QString refusal;  // empty: accepted
    };
    // The article makes a row filled, not the quantity: two spaces with quantity 3 still count as
    // blank. The last case breaks two rules at once and so fixes which message comes first.
    const Case cases[] = {
        {"a filled row", {row("P0001", 2)}, "V00001", QString()},
        {"a blank row between filled ones", {row("P0001", 2), row("", 0), row("P0002", 1)}, "V00001", QString()},
        {"a row without quantity", {row("P0001", 2), row("P0002", 0)}, "V00001",
         QStringLiteral("Mennyiségi adat nincs kitöltve")},
        {"no row filled", {row("", 0), row("  ", 3)}, "V00001", QStringLiteral("Tétel nincs kitöltve")},
        {"no customer", {row("P0001", 1)}, "      ", QStringLiteral("A partner hiányzik a törzsből")},
        {"no quantity comes before no customer", {row("P0001", 0)}, "", QStringLiteral("Mennyiségi adat nincs kitöltve")},
    };
    for (const Case& c : cases) {
        const auto refusal = orders::CheckItems(c.rows, c.partner);
        // Accepted rows give no value, which value_or turns into the empty string those cases
        // expect.
        EXPECT_EQ(refusal.value_or(QString()), c.refusal) << c.what;
    }
}

} // namespace
