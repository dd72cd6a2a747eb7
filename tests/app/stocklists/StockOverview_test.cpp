// The stock overview's rules: the quantity of an article over the chosen
// movement codes and warehouses, the movement variants with the stock row's
// code 0, the limit and the collector prefix.
#include "app/stocklists/rules/StockOverview.h"

#include "base/core/CodePage.h"
#include "tests/app/stock/StockFixture.h"

using namespace stocktest;
using namespace stocklists;

namespace {

class StockOverviewTest : public StockTest {
protected:
    // Adds a row to the stock file: code 0 makes it the stock row of the warehouse, another code
    // the row of that movement. The name hides the base fixture's AddRow in this class.
    void AddRow(const char* warehouse, const char* article, uint16_t code, float quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        stocktest::Put(stock.raktar, 6, warehouse);
        stocktest::Put(stock.cikk, 8, article);
        stock.kod = code;
        stock.menny = quantity;
        InsertRecord(man_.Akeszl(), stock);
    }
    // Pads to the six characters of the raktar field, as the chosen warehouses are compared with
    // it. W("") gives six blanks, the default warehouse.
    static QByteArray W(const char* code) { return QByteArray(code).leftJustified(6, ' '); }
};

TEST_F(StockOverviewTest, TheStockRowsOrTheMovementRowsOfTheChosenWarehouses)
{
    const auto k1 = AddArticle("K1", "A");
    AddRow("A", "K1", 0, 5);
    AddRow("B", "K1", 0, 3);
    AddRow("C", "K1", 0, 9);  // not chosen
    AddRow("A", "K1", kIn, 50);
    AddRow("", "K1", 0, 4);  // the default warehouse, but K1 is held in A
    // K3 has no warehouse of its own, so its row under the blank code counts, unlike that of K1.
    const auto k3 = AddArticle("K3", "");
    AddRow("", "K3", 0, 2);
    AddRow("A", "K3", 0, 1);
    // For K1 the first case adds 5 in A and 3 in B; with both codes the 50 of the movement joins
    // them, 58. The blank warehouse gives K1 nothing but K3 its 2, and together with A they get 5
    // and 2 + 1 = 3. No code chosen means 0, not everything.
    const struct {
        std::set<uint16_t> codes;
        std::vector<QByteArray> warehouses;
        double k1, k3;
    } cases[] = {
        {{0}, {W("A"), W("B")}, 8, 1},
        {{kIn}, {W("A"), W("B")}, 50, 0},
        {{0, kIn}, {W("A"), W("B")}, 58, 1},
        {{0}, {W("")}, 0, 2},
        {{0}, {W(""), W("A")}, 5, 3},
        {{}, {W("A")}, 0, 0},
    };
    for (const auto& c : cases) {
        const TOverviewSet set{c.codes, c.warehouses};
        EXPECT_DOUBLE_EQ(OverviewQuantity(*man_.Akeszl(), k1, set), c.k1);
        EXPECT_DOUBLE_EQ(OverviewQuantity(*man_.Akeszl(), k3, set), c.k3);
    }
}

TEST_F(StockOverviewTest, AVariantOfMoreThan256CodesCountsThemAll)
{
    QByteArray variant = "Sok kód\r\n";
    for (uint16_t code = 1000; code < 1300; ++code) {
        // The movement has to exist, since the reader drops codes that it does not find in the
        // movement file.
        AddMovement(code, 1, "Mozgás");
        variant += QByteArray::number(code) + "\r\n";
    }
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ELIS0301.PAR"), variant);
    std::vector<TOverviewMovement> entries;
    TOverviewSet set;
    ASSERT_TRUE(ReadOverviewVariant(installation_.CompanyDir() + QStringLiteral("ELIS0301.PAR"), *man_.Mozgas(),
                                    entries, set.Codes));
    EXPECT_EQ(entries.size(), 300u);
    const auto article = AddArticle("K1", "A");
    // These are the last and the first code of the variant. A set that stopped at 256 codes would
    // end at 1255 and miss the 7.
    AddRow("A", "K1", 1299, 7);
    AddRow("A", "K1", 1000, 1);
    set.Warehouses = {W("A")};
    EXPECT_DOUBLE_EQ(OverviewQuantity(*man_.Akeszl(), article, set), 8);
}

TEST_F(StockOverviewTest, TheVariantsCodeZeroIsTheStockRow)
{
    const QString path = installation_.CompanyDir() + QStringLiteral("ELIS0301.PAR");
    // Blank lines are skipped and blanks around a number ignored. The text is written in code page
    // 1250, so that the é of the title comes back right in the first entry.
    installation_.WriteFile(path, ToCp1250(QStringLiteral("Készlet\r\n0\r\n\r\n 10 \r\n99\r\n20")));
    std::vector<TOverviewMovement> entries;
    std::set<uint16_t> codes;
    ASSERT_TRUE(ReadOverviewVariant(path, *man_.Mozgas(), entries, codes));
    ASSERT_EQ(entries.size(), 3u) << "99 is no movement code; the last line has no break";
    EXPECT_EQ(entries[0].Text, QStringLiteral("[0000] Készlet"));
    EXPECT_TRUE(entries[1].Text.startsWith(QStringLiteral("[0010] ")));
    EXPECT_EQ(entries[2].Code, kOut);
    EXPECT_EQ(codes, (std::set<uint16_t>{0, kIn, kOut}));

    // The valid 10 before the bad line must not get through either: the lists change only when the
    // whole file can be read.
    installation_.WriteFile(path, "Hibás\r\n10\r\nabc\r\n");
    EXPECT_FALSE(ReadOverviewVariant(path, *man_.Mozgas(), entries, codes));
    EXPECT_EQ(entries.size(), 3u) << "a line that is no number leaves the lists as they were";
}

TEST(StockOverviewRules, TheLimitAndTheCollectorPrefix)
{
    // Without stockOnly even 0 is listed. With it the size of the quantity, sign aside, must
    // exceed the limit: -3 passes a limit of 2, while exactly 2 does not.
    const struct {
        double quantity;
        bool stockOnly;
        double limit;
        bool listed;
    } limits[] = {{0, false, 0, true}, {0, true, 0, false}, {0.5, true, 0, true},
                  {-3, true, 2, true}, {2, true, 2, false}, {-1, true, 0, true}};
    for (const auto& c : limits)
        EXPECT_EQ(OverviewListsQuantity(c.quantity, c.stockOnly, c.limit), c.listed)
            << c.quantity << " " << c.stockOnly << " " << c.limit;

    auto article = Zero<schema::CTORZS_Record>();
    stocktest::Put(article.csop1, 8, "");
    // It is enough that one collector field begins with the prefix; the other two are blank. An
    // empty prefix sets no condition.
    stocktest::Put(article.csop2, 8, "GYU12345");
    stocktest::Put(article.csop3, 8, "");
    EXPECT_TRUE(CollectorAdmits(article, "GYU1"));
    EXPECT_TRUE(CollectorAdmits(article, "GYU12345"));
    EXPECT_FALSE(CollectorAdmits(article, "GYU2"));
    EXPECT_TRUE(CollectorAdmits(article, ""));
}

} // namespace
