// The foreign-currency stock card over the test kit's tables: the debit and
// credit items of the account merged by date, debit first on a day, the
// running average rate, and the accounts the card offers.
#include "app/stockvaluation/rules/CurrencyStockCard.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/costs/CostFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace costtest;
using stockvaluation::TAverage;
using stockvaluation::TCardRow;

class CurrencyStockCardTest : public CostTest {
public:
    void SetUp() override
    {
        CostTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("SZAMLA.BDT")});
    }

    // One item of its own voucher: into 384 (debit) or out of it (credit),
    // posted on the day; a currency amount adds its BIZDEV row.
    void Item(const char* number, Day day, bool debit, double home, std::optional<double> euro, uint8_t stat = 1)
    {
        const auto header = AddHeader(6, number, day, "SZALL1", 0, {}, 1, stat);
        auto row = Zero<schema::BIZTET_Record>();
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        SetDate4(row.kdatum, day);
        std::memcpy(row.tdatum, row.kdatum, 4);
        Put(row.fk1, 8, debit ? "384" : "911");
        Put(row.fk2, 8, debit ? "911" : "384");
        Put(row.fk3, 8, "");
        Put(row.fk4, 8, "");
        Put(row.ckod, 8, "");
        Put(row.muszam, 12, "");
        row.ertek = home;
        row.stat = stat;
        InsertRecord(man_.Biztet(), row);
        if (!euro)
            return;
        auto foreign = Zero<schema::BIZDEV_Record>();
        std::memcpy(&foreign, &row, 13);
        foreign.devertek = *euro;
        Put(foreign.dev, 3, "EUR");
        InsertRecord(man_.Bizdev(), foreign);
    }
    std::vector<TCardRow> Card() { return stockvaluation::CurrencyCard(man_, "384", [] { return true; }); }
    static std::string Number(const TCardRow& row) { return QByteArray(reinterpret_cast<const char*>(row.key) + 1, 8).trimmed().toStdString(); }
};

// A first movement out leaves nothing to value; later receipts average
// over every movement so far; a day's debit comes before its credit; an
// item without a currency row changes the home total alone; a void item
// is passed over; 0.004 left in currency gives no average.
TEST_F(CurrencyStockCardTest, TheCardRunsInDateOrderWithItsAverageRate)
{
    Item("OUT1", {1, 5}, false, 40000, 100);
    Item("IN1", {1, 10}, true, 120000, 300);
    Item("OUT2", {2, 1}, false, 20000, 50);     // credit of a day
    Item("IN2", {2, 1}, true, 41000, 100);      // its debit comes first
    Item("FEE", {2, 3}, false, 500, std::nullopt);
    Item("VOID", {2, 4}, true, 99999, 999, 0);
    Item("OUT3", {3, 1}, false, 101000, 249.996);
    const auto rows = Card();
    const struct {
        const char* number;
        bool debit;
        bool hasCurrency;
        double rate;
        TAverage average;
        double averageRate;
    } expected[] = {
        {"OUT1", false, true, 400, TAverage::BelowZero, 0},
        {"IN1", true, true, 400, TAverage::Rate, 80000.0 / 200},
        {"IN2", true, true, 410, TAverage::Rate, 121000.0 / 300},
        {"OUT2", false, true, 400, TAverage::Rate, 101000.0 / 250},
        {"FEE", false, false, 0, TAverage::Rate, 100500.0 / 250},
        {"OUT3", false, true, 101000 / 249.996, TAverage::Empty, 0},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(expected[n].number);
        EXPECT_EQ(Number(rows[n]), expected[n].number);
        EXPECT_EQ(rows[n].debit, expected[n].debit);
        EXPECT_EQ(rows[n].hasCurrency, expected[n].hasCurrency);
        EXPECT_EQ(rows[n].hasRate, expected[n].hasCurrency);
        if (rows[n].hasRate) {
            EXPECT_NEAR(rows[n].rate, expected[n].rate, 1e-9);
        }
        EXPECT_EQ(rows[n].average, expected[n].average);
        if (expected[n].average == TAverage::Rate) {
            EXPECT_NEAR(rows[n].averageRate, expected[n].averageRate, 1e-9);
        }
    }
}

// Only the accounts kept on a currency card are offered, in their order.
TEST_F(CurrencyStockCardTest, OnlyAccountsKeptOnACurrencyCardAreOffered)
{
    for (const auto& [code, flags] : {std::pair{"384", 2}, std::pair{"385", 1}, std::pair{"386", 3}}) {
        auto account = Zero<schema::SZAMLA_Record>();
        Put(account.kod, 8, code);
        Put(account.nev, 40, (std::string("Bank ") + code).c_str());
        account.tipus = 1;
        account.jelzo = uint8_t(flags);
        InsertRecord(man_.Szamla(), account);
    }
    const auto accounts = stockvaluation::CurrencyCardAccounts(man_, {"386", "385", "384", "999"});
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].code, QByteArray("386     "));
    EXPECT_EQ(accounts[0].name, QStringLiteral("Bank 386"));
    EXPECT_EQ(accounts[1].code, QByteArray("384     "));
}

} // namespace
