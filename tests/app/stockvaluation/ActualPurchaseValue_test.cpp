// The stock value at actual purchase prices over the test kit's tables: the
// stock on the day priced from the latest receipts back, the warehouses and
// stock records that do not count, serial numbers valued from their own
// receipts, and the two refusals.
#include "app/stockvaluation/rules/ActualPurchaseValue.h"
#include "base/core/Exceptions.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/costs/CostFixture.h"

#include <map>
#include <string>

namespace {

using namespace costtest;
using stockvaluation::TActualPurchaseValuation;

class ActualPurchaseValueTest : public CostTest {
public:
    void SetUp() override
    {
        CostTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("AKESZL.BDT"), QStringLiteral("BIZMIN.BDT")});
        for (const auto& [code, direction] : {std::pair{10, 1}, std::pair{12, 1}, std::pair{20, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(code);
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        AddPartner("RAKT1", 32);
        AddPartner("IDEGEN", 32, 1); // holds stock of others
        SetReceiptCodes("relabe1=10\r\nrelabe2=12\r\n");
    }

    void SetReceiptCodes(const QByteArray& lines)
    {
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("KESZLET.INI"), lines);
        Kesz().Load();
    }

    // A stock-kept product of warehouse RAKT1; batch 1 serial numbers, 2 batches.
    void AddProduct(const char* code, uint8_t batch = 0)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.mee, 2, "db");
        Put(article.rkod, 6, "RAKT1");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        article.charge = batch;
        InsertRecord(man_.Ctorzs(), article);
    }
    void AddStock(const char* article, const char* warehouse, float quantity, uint16_t code = 0, uint8_t others = 0)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        Put(stock.raktar, 6, warehouse);
        Put(stock.cikk, 8, article);
        stock.kod = code;
        stock.menny = quantity;
        stock.idegen = others;
        InsertRecord(man_.Akeszl(), stock);
    }
    // A receipt (code 10) or issue (20) of one line of the article; a serial
    // number adds its batch row.
    void Move(const char* number, Day day, const char* article, uint16_t code, float quantity, double amount,
              const char* serial = nullptr)
    {
        const auto header = AddHeader(code == 20 ? 1 : 2, number, day, code == 20 ? "VEVO1" : "SZALL1", 0, {}, 1);
        auto row = Zero<schema::BIZTET_Record>();
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, header.tdatum, 4);
        std::memcpy(row.kdatum, header.tdatum, 4);
        std::memcpy(row.ugyf, header.ugyf, 6);
        row.kod = code;
        Put(row.ckod, 8, article);
        Put(row.me, 2, "db");
        Put(row.muszam, 12, "");
        row.menny = quantity;
        row.ertek = amount;
        row.stat = 1;
        row.tettip = 2;
        InsertRecord(man_.Biztet(), row);
        if (!serial)
            return;
        auto batch = Zero<schema::BIZMIN_Record>();
        std::memcpy(&batch, &row, 13);
        Put(batch.charge, 15, serial);
        batch.irany = code == 20 ? 1 : 2;
        Put(batch.ckod, 8, article);
        Put(batch.raktar, 6, "RAKT1");
        batch.sarzstip = 1;
        batch.menny = quantity;
        InsertRecord(man_.Bizmin(), batch);
    }

    // Value of each row by article and serial number.
    std::map<std::string, std::pair<float, double>> Valued(Day day = {12, 31})
    {
        PackedDate date{20, 7, uint8_t(day.month), uint8_t(day.day)};
        TActualPurchaseValuation valuation(man_, stockvaluation::RelabeCodes(), date);
        valuation.Run([](const QByteArray&) { return true; });
        std::map<std::string, std::pair<float, double>> rows;
        for (const auto& row : valuation.Rows())
            rows[(row.article.trimmed() + '/' + row.serial.trimmed()).toStdString()] = {row.quantity, row.value};
        return rows;
    }
};

// Stock 10: the latest receipt of 6 for 600 whole, then 4 of the earlier 8
// for 960; a receipt after the day and the issues are not walked, and what
// moved after the day is taken off the current stock.
TEST_F(ActualPurchaseValueTest, TheStockIsPricedFromTheLatestReceiptsBack)
{
    AddProduct("P1");
    Move("R1", {2, 1}, "P1", 10, 8, 960);
    Move("R2", {3, 1}, "P1", 12, 6, 600);
    Move("K1", {3, 5}, "P1", 20, 4, 4000);
    Move("R3", {6, 1}, "P1", 10, 5, 1000);
    Move("K2", {7, 1}, "P1", 20, 2, 2000);
    AddStock("P1", "RAKT1", 13);
    const struct {
        Day day;
        float quantity;
        double value;
    } cases[] = {
        {{5, 31}, 10, 600 + 480},      // 13 + 2 issued - 5 received after the day
        {{3, 1}, 14, 600 + 960},       // both receipts whole, the issue not yet made
        {{2, 15}, 8, 960},             // before the latest receipt
        {{12, 31}, 13, 1000 + 600 + 2 * 120},
    };
    for (const auto& c : cases) {
        const auto rows = Valued(c.day);
        ASSERT_EQ(rows.count("P1/"), 1u) << c.day.month << '.' << c.day.day;
        EXPECT_FLOAT_EQ(rows.at("P1/").first, c.quantity) << c.day.month << '.' << c.day.day;
        EXPECT_DOUBLE_EQ(rows.at("P1/").second, c.value) << c.day.month << '.' << c.day.day;
    }
}

// Only stock that is the firm's own, on the running-total record, counts;
// an article with nothing or less in stock on the day is not listed; a
// stock the receipts do not cover stays unvalued in part.
TEST_F(ActualPurchaseValueTest, WhatCountsAsStock)
{
    for (const char* code : {"NEG", "ZERO", "OTHERS", "MIXED", "UNCOV"})
        AddProduct(code);
    Move("N1", {1, 5}, "NEG", 10, 2, 200);
    AddStock("NEG", "RAKT1", -3);
    AddStock("ZERO", "RAKT1", 0);
    Move("O1", {1, 5}, "OTHERS", 10, 5, 500);
    AddStock("OTHERS", "IDEGEN", 5);
    Move("M1", {1, 5}, "MIXED", 10, 10, 1000);
    AddStock("MIXED", "RAKT1", 2);
    AddStock("MIXED", "IDEGEN", 5);
    AddStock("MIXED", "RAKT1", 40, 10);       // a movement-code record, not the stock
    AddStock("MIXED", "RAKT2", 7, 0, 1);     // a record of stock held for others
    Move("U1", {1, 5}, "UNCOV", 10, 3, 300);
    AddStock("UNCOV", "RAKT1", 5);
    const auto rows = Valued();
    EXPECT_EQ(rows.count("NEG/"), 0u);
    EXPECT_EQ(rows.count("ZERO/"), 0u);
    EXPECT_EQ(rows.count("OTHERS/"), 0u);
    ASSERT_EQ(rows.count("MIXED/"), 1u);
    EXPECT_FLOAT_EQ(rows.at("MIXED/").first, 2);
    EXPECT_DOUBLE_EQ(rows.at("MIXED/").second, 200);
    ASSERT_EQ(rows.count("UNCOV/"), 1u);
    EXPECT_FLOAT_EQ(rows.at("UNCOV/").first, 5);
    EXPECT_DOUBLE_EQ(rows.at("UNCOV/").second, 300);
}

// A serial-number article is valued per number from that number's receipts;
// a number issued again, and an article whose numbers all balance to 0, are
// not listed.
TEST_F(ActualPurchaseValueTest, SerialNumbersAreValuedFromTheirOwnReceipts)
{
    AddProduct("SN", 1);
    Move("S1", {1, 5}, "SN", 10, 1, 150, "A1");
    Move("S2", {1, 6}, "SN", 10, 1, 170, "A2");
    Move("S3", {2, 1}, "SN", 20, 1, 300, "A1");
    Move("S4", {4, 1}, "SN", 10, 1, 190, "A3"); // after the day
    AddProduct("SNZERO", 1);
    Move("Z1", {1, 5}, "SNZERO", 10, 1, 100, "B1");
    Move("Z2", {1, 7}, "SNZERO", 20, 1, 200, "B1");
    const auto rows = Valued({3, 31});
    EXPECT_EQ(rows.count("SN/A1"), 0u);
    EXPECT_EQ(rows.count("SN/A3"), 0u);
    ASSERT_EQ(rows.count("SN/A2"), 1u);
    EXPECT_FLOAT_EQ(rows.at("SN/A2").first, 1);
    EXPECT_DOUBLE_EQ(rows.at("SN/A2").second, 170);
    EXPECT_EQ(rows.count("SNZERO/B1"), 0u);
    EXPECT_EQ(rows.size(), 1u);
}

// A receipt with a value and no quantity stops the run; without receipt
// codes nothing is run, so issues are never valued as receipts.
TEST_F(ActualPurchaseValueTest, TheRefusals)
{
    AddProduct("P5");
    Move("Z1", {2, 1}, "P5", 10, 0, 100);
    AddStock("P5", "RAKT1", 5);
    try {
        Valued();
        ADD_FAILURE() << "a receipt of quantity 0 is refused";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Bizonylaton 0-s mennyiség szerepel (2-Z1)"));
    }
    SetReceiptCodes("nyito=1\r\n");
    EXPECT_TRUE(stockvaluation::RelabeCodes().isEmpty());
    try {
        Valued();
        ADD_FAILURE() << "no receipt codes, no run";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Nincs megadva a beszerzés mozgáskódja (Lásd: keszlet.ini: relabe1)"));
    }
}

} // namespace
