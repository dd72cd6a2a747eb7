// The cost of goods sold of a period over a company's vouchers: which
// articles are valued, the FIFO and weighted-average rows, the job-number
// groups and the unit prices stored in the special-price records.
#include "app/costofgoods/rules/CostOfGoods.h"

#include "base/core/CodePage.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SPECAR.h"
#include "tests/app/costs/CostFixture.h"

#include <QDir>

#include <sqlite3.h>

namespace {

using namespace costofgoods;
using costtest::Day;
using costtest::Put;

// The tests put receipts and issues into the company's files, set params_ and call Run, which
// values them with CalcCostOfGoods. SetUp leaves one product, CIKK1, and the year 2007 as the
// period; with no upper code set, the range runs on to the last article.
class CostOfGoodsTest : public costtest::CostTest {
protected:
    void SetUp() override
    {
        CostTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT"), QStringLiteral("UTKALK.BDT")});
        Product("CIKK1");
        params_.fromArticle = "CIKK1";
        params_.fromDate = QStringLiteral("2007.01.01");
        params_.toDate = QStringLiteral("2007.12.31");
    }

    // The article as a valued product: type 5, moving stock.
    void Product(const char* code, uint8_t type = 5, uint8_t moves = 1)
    {
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 8, code);
        schema::CTORZS_Record article{};
        // Reads the article, or adds it and reads it again when it is not there yet. The read is
        // needed in both cases, because an update applies to the record the file was last
        // positioned on.
        if (!man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key)) {
            AddArticle(code);
            ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        }
        article.isz = type;
        article.kjel = moves;
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    }
    void AddJob(const char* code)
    {
        auto job = Zero<schema::MUSZAM_Record>();
        Put(job.kod, 12, code);
        Put(job.nev, 40, code);
        job.stat = 1;
        InsertRecord(man_.Muszam(), job);
    }
    // The stored row moved onto the job number.
    void OnJob(schema::BIZTET_Record row, const char* job)
    {
        // The row came by value, so the caller's copy keeps its old job number.
        Put(row.muszam, 12, job);
        uint8_t key[255] = {};
        schema::BIZTET_Record stored{};
        // The first 13 bytes of the row are its key. The stored row is read into a buffer of its
        // own, only to set the position; reading it into row would wipe out the new job number
        // before the update.
        std::memcpy(key, &row, 13);
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kUpdate, &row, 0, key));
    }
    bool SpecialPrices(const char* code, schema::SPECAR_Record& prices)
    {
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 8, code);
        return man_.Specar()->btrv(engine::op::kGetEqual, &prices, 0, key);
    }
    // The parameters are read at the time of the call, so a test may change params_ and run again
    // over the same vouchers.
    TCostOfGoodsResult Run()
    {
        return CalcCostOfGoods(man_, Engine(), params_, [](const QByteArray&) { return false; });
    }
    // The code is a fixed field of eight bytes, so the length is given and the padding trimmed
    // off.
    static QString Code(const TCostRow& row) { return FromCp1250(QByteArrayView(row.detail.ckod, 8)).trimmed(); }

    TCostOfGoodsParams params_;
};

// Ten are issued against a receipt of 6 for 600: the quantity is 10, the value 6 times 100 = 600,
// and the 4 beyond the receipt add nothing to it.
TEST_F(CostOfGoodsTest, IssuesBeyondTheReceiptsCountInQuantityButOnlyTheCoveredPartHasValue)
{
    Receipt("B1", {2, 1}, 6, 600);
    Issue("K1", {3, 1}, 10);
    const TCostOfGoodsResult result = Run();
    ASSERT_TRUE(result.failure.isEmpty());
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(result.rows[0].detail.quantity, 10);
    EXPECT_DOUBLE_EQ(result.rows[0].detail.purchaseValue, 600);
    EXPECT_EQ(result.rows[0].articleName, QStringLiteral("CIKK1"));
    ASSERT_EQ(result.vouchers.size(), 1u) << "the FIFO run lists the issue's voucher";
    EXPECT_EQ(result.vouchers[0][0], 1);
}

// Every article gets the same receipt of 5 and issue of 2, so only its type, its stock flag and
// its validity decide whether it is listed.
TEST_F(CostOfGoodsTest, OnlyProductsThatMoveStockAndAreValidAreValuedButEachGetsItsPriceRecord)
{
    const struct {
        const char* code;
        uint8_t type;
        uint8_t moves;
        uint8_t stat;
        bool listed;
        bool priceRecord;
    } cases[] = {
        {"CIKK1", 5, 1, 1, true, true},
        {"CIKK2", 0, 1, 1, false, false},   // not a product: passed over
        {"CIKK3", 5, 0, 1, false, true},    // moves no stock
        {"CIKK4", 5, 1, 0, false, true},    // void
        {"CIKK5", 6, 1, 1, false, false},
    };
    for (const auto& c : cases) {
        Product(c.code, c.type, c.moves);
        if (c.stat == 0) {
            schema::CTORZS_Record article = Article(c.code);
            article.stat = 0;
            uint8_t key[255] = {};
            std::memcpy(key, article.ckod, 8);
            schema::CTORZS_Record stored{};
            // Read only to position the file for the update that writes the voided article back.
            ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key));
            ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
        }
        // Receipt and Issue take no article of their own, so it is set before them. The voucher
        // numbers are built from the code, as in BCIKK1 and KCIKK1, to keep them apart.
        article_ = c.code;
        Receipt((QByteArray("B") + c.code).constData(), {2, 1}, 5, 500);
        Issue((QByteArray("K") + c.code).constData(), {3, 1}, 2);
    }
    params_.unitPrices = true;
    const TCostOfGoodsResult result = Run();
    QStringList listed;
    for (const TCostRow& row : result.rows)
        listed << Code(row);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(listed.contains(QString::fromLatin1(c.code)), c.listed);
        schema::SPECAR_Record prices{};
        EXPECT_EQ(SpecialPrices(c.code, prices), c.priceRecord);
        // An article that is passed over but has a price record must carry zero in both prices,
        // not a value worked out from its vouchers.
        if (c.priceRecord && !c.listed) {
            EXPECT_EQ(prices.ar[4], 0.f);
            EXPECT_EQ(prices.ar[5], 0.f);
        }
    }
}

TEST_F(CostOfGoodsTest, TheCodeRangeStartsAtTheExactCodeAndEndsAtTheLastOne)
{
    for (const char* code : {"CIKK2", "CIKK3"}) {
        Product(code);
        article_ = code;
        Receipt((QByteArray("B") + code).constData(), {2, 1}, 5, 500);
        Issue((QByteArray("K") + code).constData(), {3, 1}, 2);
    }
    // An empty upper code means up to the last article. CIKK is the beginning of all the codes but
    // no code itself, so the run lists nothing and still reports no failure.
    const struct {
        const char* from;
        const char* to;
        QStringList listed;
    } cases[] = {
        {"CIKK2", "", {QStringLiteral("CIKK2"), QStringLiteral("CIKK3")}},
        {"CIKK2", "CIKK2", {QStringLiteral("CIKK2")}},
        {"CIKK", "", {}},  // no article of that code: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        params_.fromArticle = c.from;
        params_.toArticle = c.to;
        const TCostOfGoodsResult result = Run();
        EXPECT_TRUE(result.failure.isEmpty());
        QStringList listed;
        for (const TCostRow& row : result.rows)
            listed << Code(row);
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(CostOfGoodsTest, AStarGroupsJobNumbersThatDifferInItsPositionsOnly)
{
    // The starred position becomes an underscore and the result is padded to twelve characters.
    // With "*", A1 and B1 both give _1 and A2 gives _2. With "A*" the star is the second position,
    // and the letter before it does not filter: B1 still forms the group B_.
    const struct {
        const char* pattern;
        QStringList jobs;
        QStringList groups;
    } cases[] = {
        {"*", {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2")},
         {QStringLiteral("_1          "), QStringLiteral("_2          ")}},
        {"A*", {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1")},
         {QStringLiteral("A_          "), QStringLiteral("B_          ")}},
        {"*", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JobPatternGroups(QString::fromLatin1(c.pattern), c.jobs), c.groups) << c.pattern;

    // The receipt costs 100 apiece. K1 and K2 fall into the group _1, 2 + 3 = 5 pieces worth 500,
    // although the receipt stands on A1 alone. K3 is in _2, where no receipt covers its 4.
    OnJob(Receipt("B1", {2, 1}, 20, 2000), "A1");
    OnJob(Issue("K1", {3, 1}, 2), "A1");
    OnJob(Issue("K2", {3, 2}, 3), "B1");
    OnJob(Issue("K3", {3, 3}, 4), "A2");  // another group
    params_.jobPattern = QStringLiteral("*");
    // The vouchers already carry their job numbers here, so the groups come from the job records
    // and not from the vouchers.
    EXPECT_TRUE(Run().rows.empty()) << "no job numbers: nothing is valued";
    AddJob("A1");
    AddJob("B1");
    AddJob("A2");
    const TCostOfGoodsResult result = Run();
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(QByteArray(result.rows[0].detail.muszam, 12), QByteArray("_1          "));
    EXPECT_DOUBLE_EQ(result.rows[0].detail.quantity, 5);
    EXPECT_DOUBLE_EQ(result.rows[0].detail.purchaseValue, 500) << "the receipt of A1 covers the group";
    EXPECT_EQ(QByteArray(result.rows[1].detail.muszam, 12), QByteArray("_2          "));
    EXPECT_DOUBLE_EQ(result.rows[1].detail.quantity, 4);
    EXPECT_DOUBLE_EQ(result.rows[1].detail.purchaseValue, 0) << "no receipt in that group";
}

TEST_F(CostOfGoodsTest, WeightedRowsWithoutMovementInThePeriodAreDroppedOnlyWhenAsked)
{
    Kesz().elabemod = 1;
    params_.method = 1;
    // Both movements lie in January and the period starts in March. The row therefore has a period
    // quantity of 0 while its quantity still counts the earlier issue of 4, and the movement
    // filter drops it.
    Receipt("B1", {1, 10}, 10, 1000);
    Issue("K1", {1, 20}, 4);
    params_.fromDate = QStringLiteral("2007.03.01");
    const struct {
        bool onlyWithMovement;
        size_t rows;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        params_.onlyWithMovement = c.onlyWithMovement;
        const TCostOfGoodsResult result = Run();
        ASSERT_EQ(result.rows.size(), c.rows) << c.onlyWithMovement;
        if (c.rows) {
            EXPECT_DOUBLE_EQ(result.rows[0].detail.periodQuantity, 0);
            EXPECT_DOUBLE_EQ(result.rows[0].detail.quantity, 4);
        }
        EXPECT_TRUE(result.vouchers.empty()) << "the weighted average lists no vouchers";
    }
}

TEST_F(CostOfGoodsTest, UnitPricesGoIntoPriceFiveAndSix)
{
    params_.unitPrices = true;
    // The receipts are 4 at 100 and 10 at 120. Under FIFO the issue of 4 uses up the first, so the
    // issued price is 100 and the stock price 120. The weighted average is 1600 / 14 for both.
    const struct {
        const char* code;
        uint8_t method;
        bool received;
        float issued;
        float stock;
    } cases[] = {
        {"CIKK1", 0, true, 100, 120},
        {"CIKK2", 1, true, 1600.f / 14, 1600.f / 14},
        {"CIKK3", 1, false, 7, 8},  // weighted, nothing received: the prices stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Product(c.code);
        article_ = c.code;
        Kesz().elabemod = c.method;
        params_.method = c.method;
        // Both ends of the range are the same code, so a run leaves the articles of the earlier
        // cases alone.
        params_.fromArticle = params_.toArticle = c.code;
        if (c.received) {
            Receipt((QByteArray("B") + c.code).constData(), {2, 1}, 4, 400);
            Receipt((QByteArray("C") + c.code).constData(), {2, 2}, 10, 1200);
        }
        Issue((QByteArray("K") + c.code).constData(), {3, 1}, 4);
        auto prices = Zero<schema::SPECAR_Record>();
        Put(prices.cikk, 8, c.code);
        // Prices five and six have the indexes 4 and 5. They start from 7 and 8 so that a price
        // left alone can be told from one that was written.
        prices.ar[4] = 7;
        prices.ar[5] = 8;
        InsertRecord(man_.Specar(), prices);
        Run();
        ASSERT_TRUE(SpecialPrices(c.code, prices));
        EXPECT_FLOAT_EQ(prices.ar[4], c.issued);
        EXPECT_FLOAT_EQ(prices.ar[5], c.stock);
    }
}

TEST(CostOfGoodsPrices, TheFifoPricesNeedMoreThanTheSmallestQuantity)
{
    // The first case gives 600 / 6 and 200 / 2. In the second, both quantities are smaller in size
    // than the least 0.01, so the prices are 0. In the third, -300 / -3 gives 100, so a negative
    // quantity counts by its size, and an empty stock gives 0 instead of a division by zero.
    const struct {
        double issuedValue, issuedQuantity, stockValue, stockQuantity, minQuantity;
        float issued, stock;
    } cases[] = {
        {600, 6, 200, 2, 0, 100, 100},
        {600, 0.001, 200, -0.001, 0.01, 0, 0},
        {-300, -3, 0, 0, 0, 100, 0},
    };
    for (const auto& c : cases) {
        const TUnitPrices prices =
            FifoUnitPrices(c.issuedValue, c.issuedQuantity, c.stockValue, c.stockQuantity, c.minQuantity);
        EXPECT_FLOAT_EQ(prices.issued, c.issued) << c.issuedQuantity;
        EXPECT_FLOAT_EQ(prices.stock, c.stock) << c.stockQuantity;
    }
}

TEST_F(CostOfGoodsTest, AnUnreadableArticleFileEndsTheRunWithItsMessageAndNoRows)
{
    Receipt("B1", {2, 1}, 6, 600);
    Issue("K1", {3, 1}, 2);
    // The program's own files are closed before a second connection changes the database under
    // them; Run opens them again.
    man_.CloseAll();
    // The articles' table goes from under its definition: the file opens, its reads fail.
    sqlite3* store = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(installation_.CompanyDir()).filePath(QStringLiteral("records.db")).toUtf8().constData(),
                           &store),
              SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // The table is looked up by the beginning of its name, so the test does not depend on the rest
    // of it.
    ASSERT_EQ(sqlite3_prepare_v2(store, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'CTORZS%'",
                                 -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // Copied into a string because the text SQLite returns is gone once the statement is
    // finalized.
    const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    // Finalized before the drop, since SQLite refuses to drop a table while a statement on the
    // same connection is still reading.
    sqlite3_finalize(query);
    EXPECT_EQ(sqlite3_exec(store, ("DROP TABLE \"" + table + "\"").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(store);
    const TCostOfGoodsResult result = Run();
    // A failed read must not pass for an empty listing: the message is set and no partial rows are
    // handed back.
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.rows.empty());
}

} // namespace
