// The cost engine's runs: FIFO layers, the weighted average, the unit cost
// on a day, settings files and rules, the last purchase price and the
// on-line cost periods.
#include "app/costs/TKltg.h"

#include "app/costs/CostAssignment.h"

#include "base/core/Exceptions.h"
#include "base/helpers/DateHelpers.h"
#include "base/memory/TImemFile.h"
#include "base/memory/TMemTable.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/ONKLTG.h"
#include "tests/app/costs/CostFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <functional>
#include <thread>

using namespace costtest;
using costs::TKltg;

namespace {

// Runs the cost engine over small sets of receipts and issues and compares cost, stock and unit
// prices with figures worked by hand. Most tests book vouchers through the fixture, choose the
// costing method in Kesz().elabemod, run the engine, and then read both the returned values and
// the figures the engine keeps in its own members. Those members describe the latest run, so they
// have to be read before the next one. Settings come from kontener.ini and PARAM.INI in the
// company directory, and the tests that need other contents rewrite or remove these files first.
class TKltgTest : public CostTest {
public:
    void AddMovement(uint16_t code, int8_t direction)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        movement.keszlet = direction;
        movement.ervenyes = 1;
        InsertRecord(man_.Mozgas(), movement);
    }
    // Returns the unit cost of CIKK1 on a day of 2007. Mode 0 asks for the issues of that day and
    // falls back to the earlier ones if it has none; mode 1 takes everything up to the day. The
    // other output values are dropped, except the total cost when the caller passes a pointer for
    // it.
    double UnitCostAt(Day day, int mode, double* total = nullptr)
    {
        double cost = 0, second = 0, quantity = 0, secondQuantity = 0;
        costs::TWeightedSums sums;
        const double unit = Engine().GetUnitCostAt("CIKK1", cost, YmdToDate(Date3{7, uint8_t(day.month),
                                                                                  uint8_t(day.day)}),
                                                   second, quantity, secondQuantity, sums, nullptr, mode);
        if (total)
            *total = cost;
        return unit;
    }
    // Receipts of 4 at 100 (March 1) and 10 at 120 (March 2).
    void TwoReceipts()
    {
        // Together 14 pieces for 1600. An issue of 10 therefore costs 4 x 100 + 6 x 120 = 1120 by
        // FIFO and 10 x 1600 / 14 = 1142.86 by the average.
        Receipt("R1", {3, 1}, 4, 400);
        Receipt("R2", {3, 2}, 10, 1200);
    }
};

// Each case books its vouchers on an article of its own, so the cases can pile up in the same
// tables without touching one another.
TEST_F(TKltgTest, FifoCases)
{
    AddPartner("RAKT1", 32, 0);  // an own warehouse
    AddPartner("RAKT2", 32, 1);  // stock held for others: counts
    const struct {
        const char* id;
        uint8_t method;
        // The fixture is passed in, so a case can use its booking helpers and the article_ set for
        // it in the loop.
        std::function<void(TKltgTest&)> build;
        double cost, quantity, stockValue, stockQuantity, uncovered, openingQuantity, openingValue;
    } cases[] = {
        {"ACROSS2", 0, [](TKltgTest& t) {
             // The issue runs over two layers: 4 x 100 + 6 x 120 = 1120, and 4 pieces at 120 are
             // left.
             t.Receipt("A1", {3, 1}, 4, 400);
             t.Receipt("A2", {3, 2}, 10, 1200);
             t.Issue("A3", {3, 3}, 10);
         }, 1120, 10, 480, 4, 0, 0, 0},
        {"UNCOVER", 0, [](TKltgTest& t) {
             // Only 3 of the 7 issued pieces have a receipt behind them. The cost stops at 300,
             // the quantity is still 7, and the shortfalls of the two issues add up to 2 + 2 = 4.
             t.Receipt("B1", {3, 1}, 3, 300);
             t.Issue("B2", {3, 2}, 5);
             t.Issue("B3", {3, 3}, 2);
         }, 300, 7, 0, 0, 4, 0, 0},
        {"EXACT", 0, [](TKltgTest& t) {
             // The first issue ends the first layer exactly, so the second has to start on the
             // next one: 400 + 3 x 200 = 1000, with 3 x 200 left.
             t.Receipt("D1", {3, 1}, 4, 400);
             t.Receipt("D2", {3, 2}, 6, 1200);
             t.Issue("D3", {3, 3}, 4);
             t.Issue("D4", {3, 4}, 3);
         }, 1000, 7, 600, 3, 0, 0, 0},
        // The rest of 0.0005 ends the row: the second receipt stays unopened.
        {"REST", 0, [](TKltgTest& t) {
             // The small rest is not reported as uncovered either, although the quantity keeps it.
             // Quantities are stored as float, hence the expected value written as
             // double(10.0005f).
             t.Receipt("C1", {3, 1}, 10, 1000);
             t.Receipt("C2", {3, 2}, 5, 1000);
             t.Issue("C3", {3, 3}, 10.0005f);
         }, 1000, double(10.0005f), 1000, 5, 0, 0, 0},
        {"QUAL3", 0, [](TKltgTest& t) {
             // The receipt with qualification 3 makes no layer; if it did, the issue would cost
             // 250.
             t.Receipt("E1", {3, 1}, 5, 250, "SZALL1", 2, 3);
             t.Receipt("E2", {3, 2}, 5, 500);
             t.Issue("E3", {3, 3}, 5);
         }, 500, 5, 0, 0, 0, 0, 0},
        {"OWNWH", 0, [](TKltgTest& t) {
             // The receipt from RAKT1 and the issue to it are both left out, while RAKT2 counts in
             // both directions. That leaves one issue of 2 x 100, and a stock of 8 x 100 + 1 x 300
             // = 1100.
             t.Receipt("F1", {3, 1}, 10, 1000);
             t.Receipt("F2", {3, 2}, 5, 50, "RAKT1");
             t.Issue("F3", {3, 3}, 3, "RAKT1");
             t.Issue("F4", {3, 4}, 2, "RAKT2");
             t.Receipt("F5", {3, 5}, 1, 300, "RAKT2");
         }, 200, 2, 1100, 9, 0, 0, 0},
        {"STORNO", 0, [](TKltgTest& t) {
             // The storno refers to G2 and cancels it, so neither of the two is counted and only
             // G3 costs anything: 2 x 100.
             t.Receipt("G1", {3, 1}, 10, 1000);
             t.Issue("G2", {3, 2}, 3);
             const auto storno = t.AddHeader(9, "G9", {3, 3}, "VEVO1", 0, {1, "G2", {3, 2}}, 1);
             t.AddRow(storno, 1, t.article_, 99, -3, -3000);
             t.Issue("G3", {3, 4}, 2);
         }, 200, 2, 800, 8, 0, 0, 0},
        // The storno is not the first header that refers to the note.
        {"STORNO2", 0, [](TKltgTest& t) {
             // Q8 refers to the same note but is no storno. A search that stopped at it would
             // leave Q2 in the run and give 5 x 100 = 500.
             t.Receipt("Q1", {3, 1}, 10, 1000);
             t.Issue("Q2", {3, 2}, 3, "VEVO1", 12);
             t.AddHeader(1, "Q8", {3, 3}, "VEVO1", 0, {12, "Q2", {3, 2}}, 0);
             const auto storno = t.AddHeader(9, "Q9", {3, 3}, "VEVO1", 0, {12, "Q2", {3, 2}}, 1);
             t.AddRow(storno, 1, t.article_, 99, -3, -3000);
             t.Issue("Q3", {3, 4}, 2);
         }, 200, 2, 800, 8, 0, 0, 0},
        {"NOTEETIP", 0, [](TKltgTest& t) {
             // The two notes differ in their last argument, and the one with 1 is left out. If it
             // counted, the cost would be 600.
             t.Receipt("H1", {3, 1}, 10, 1000);
             t.Issue("H2", {3, 2}, 4, "VEVO1", 12, 1);
             t.Issue("H3", {3, 3}, 2, "VEVO1", 12, 0);
         }, 200, 2, 800, 8, 0, 0, 0},
        {"OPENING", 0, [](TKltgTest& t) {
             // This row is reported as opening stock and still serves as a layer: 5 pieces for 250
             // are 50 each, so the issue of 2 costs 100 and 150 is left.
             t.AddRow(t.AddHeader(2, "I1", {1, 1}, "SZALL1", 0, {}, 1), 1, t.article_, 1, 5, 250);
             t.Issue("I2", {3, 1}, 2);
         }, 100, 2, 150, 3, 0, 5, 250},
        // A customer's return becomes a layer of its own.
        {"RETURN", 0, [](TKltgTest& t) {
             // The returned piece does not lower the issued quantity, which stays at 3. It joins
             // the one piece left of J1, and the stock is 2 pieces worth 200.
             t.Receipt("J1", {3, 1}, 4, 400);
             t.Issue("J2", {3, 2}, 3);
             t.AddRow(t.AddHeader(5, "J3", {3, 3}, "VEVO1", 0, {}, 1), 1, t.article_, 12, 1, 100);
         }, 300, 3, 200, 2, 0, 0, 0},
        {"ERTAR", 2, [](TKltgTest& t) {
             // Method 2 takes the price of 7 from the issue row and ignores what the receipt cost:
             // 4 x 7 = 28, and the remaining 6 are valued at 42.
             t.Receipt("K1", {3, 1}, 10, 1000);
             t.Issue("K2", {3, 2}, 4, "VEVO1", 1, 0, 7);
         }, 28, 4, 42, 6, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Has to be set before the article is added and the vouchers are booked, as the helpers
        // write their rows for article_.
        article_ = c.id;
        AddArticle(c.id);
        c.build(*this);
        // Set for every case, so that one case's method cannot carry over to the next.
        Kesz().elabemod = c.method;
        const TFifo run = Fifo();
        EXPECT_NEAR(run.cost, c.cost, 1e-6) << c.id;
        EXPECT_NEAR(run.quantity, c.quantity, 1e-6) << c.id;
        EXPECT_NEAR(run.stockValue, c.stockValue, 1e-6) << c.id;
        EXPECT_NEAR(run.stockQuantity, c.stockQuantity, 1e-6) << c.id;
        // The engine has to clear these figures at the start of a run: EXACT expects no uncovered
        // quantity right after UNCOVER left 4, and RETURN expects no opening stock right after
        // OPENING.
        EXPECT_NEAR(Engine().Uncovered, c.uncovered, 1e-4) << c.id;
        EXPECT_DOUBLE_EQ(Engine().OpeningQuantity, c.openingQuantity) << c.id;
        EXPECT_DOUBLE_EQ(Engine().OpeningValue, c.openingValue) << c.id;
    }
}

// The issue draws on two layers but must give one entry, with the purchase values of both layers
// added. If its sales amount were added once for each layer, the entry would show 20000.
TEST_F(TKltgTest, FifoFillsTheIssueDetailAndTheIssueVouchers)
{
    TwoReceipts();
    Issue("S1", {3, 3}, 10);
    auto detail = costs::CreateIssueDetailTable();
    auto vouchers = costs::CreateIssueVouchersTable();
    // The engine fills these tables only through the pointers, so they are set before the run.
    Engine().IssueDetail = detail.get();
    Engine().IssueVouchers = vouchers.get();
    Fifo();
    ASSERT_EQ(detail->GetRecordCount(), 1);
    costs::TIssueDetailRecord entry{};
    ASSERT_TRUE(detail->Execute(mtFirst, &entry));
    EXPECT_DOUBLE_EQ(entry.quantity, 10);
    EXPECT_DOUBLE_EQ(entry.purchaseValue, 1120);
    EXPECT_DOUBLE_EQ(entry.salesAmount, 10000);  // the issue's own amount, once
    EXPECT_DOUBLE_EQ(entry.periodQuantity, 10);
    EXPECT_EQ(vouchers->GetRecordCount(), 1);
}

// The average covers the purchases, 1600 / 14, and is then applied to the issue. Of the values
// CalcWeightedCost gives back, cost and quantity describe the purchase side, 1600 and 14, while
// the issued side is in sums.
TEST_F(TKltgTest, WeightedAverageOfTheSameReceipts)
{
    TwoReceipts();
    Issue("S1", {3, 3}, 10);
    Kesz().elabemod = 1;
    EXPECT_NEAR(UnitCostAt({3, 5}, 1), 1600.0 / 14, 1e-9);
    // The second call must give the same price, so nothing of the first run may be carried into
    // it.
    EXPECT_NEAR(QString::number(UnitCostAt({3, 5}, 1), 'f', 2).toDouble(), 114.29, 1e-9);
    auto detail = costs::CreateIssueDetailTable();
    Engine().IssueDetail = detail.get();
    costs::TWeightedSums sums;
    double cost = 0, quantity = 0;
    Engine().CalcWeightedCost(sums, cost, quantity, Article("CIKK1"), Engine().Kinds(), QStringLiteral("2007.12.31"),
                              QString(), QString(), QStringLiteral("2007.01.01"), QString(), {}, {});
    costs::TIssueDetailRecord entry{};
    ASSERT_TRUE(detail->Execute(mtFirst, &entry));
    // The issue's 10 pieces at the average price, 10 x 1600 / 14.
    EXPECT_NEAR(entry.purchaseValue, 1142.857142857, 1e-6);
    EXPECT_DOUBLE_EQ(sums.issuedQuantity, 10);
    EXPECT_DOUBLE_EQ(sums.invoicedValue, 10000);  // no invoice: the row's own amount
    EXPECT_DOUBLE_EQ(cost, 1600);
    EXPECT_DOUBLE_EQ(quantity, 14);
}

// Each worker has its own table manager and engine, and the two share just the company's files.
// The figures to compare with are worked out before the threads start.
TEST_F(TKltgTest, TwoEnginesOnTwoThreadsGiveTheFiguresOfOne)
{
    TwoReceipts();
    Issue("S1", {3, 3}, 10);
    Kesz().elabemod = 1;
    const double alone = UnitCostAt({3, 5}, 1);
    const TFifo fifoAlone = Fifo();
    double unit[2] = {}, fifo[2] = {};
    auto work = [&](int n) {
        // Declared before the engine, so it is destroyed after it and the pointer given to
        // SetTopMan stays valid for the engine's whole life.
        TTopMan man;
        TKltg engine;
        engine.SetTopMan(&man);
        // Many rounds make it likely that the two threads really overlap; the results of the last
        // round are the ones compared.
        for (int round = 0; round < 20; ++round) {
            double cost = 0, second = 0, quantity = 0, secondQuantity = 0, s1 = 0, s2 = 0, s3 = 0;
            costs::TWeightedSums sums;
            unit[n] = engine.GetUnitCostAt("CIKK1", cost, YmdToDate(Date3{7, 3, 5}), second, quantity,
                                           secondQuantity, sums, nullptr, 1);
            // fifo[n] is not cleared between rounds, so the comparison holds only if each run sets
            // the cost afresh and does not add to it.
            engine.CalcFifoCost(fifo[n], s1, s2, s3, Article("CIKK1"), engine.Kinds(), QStringLiteral("2007.12.31"),
                                QString(), QString(), QString());
        }
    };
    std::thread first(work, 0), second(work, 1);
    // Each thread writes to its own element of the arrays, and they are read only after both
    // joins, so no lock is needed.
    first.join();
    second.join();
    for (int n = 0; n < 2; ++n) {
        EXPECT_DOUBLE_EQ(unit[n], alone) << n;
        EXPECT_DOUBLE_EQ(fifo[n], fifoAlone.cost) << n;
    }
}

// The two issues cost 200 for 2 pieces and 440 for 4. March 4 alone gives 440 / 4 = 110, while
// both issues together give 640 / 6. March 6 has no issue, so mode 0 falls back to the same 640 /
// 6.
TEST_F(TKltgTest, UnitCostOnADay)
{
    TwoReceipts();
    Issue("S1", {3, 3}, 2);  // 200
    Issue("S2", {3, 4}, 4);  // 2 x 100 + 2 x 120 = 440
    const struct {
        Day day;
        int mode;
        double unit;
    } cases[] = {
        {{2, 28}, 0, 0},              // a day before the first receipt
        {{3, 1}, 0, 0},               // no issue up to the day
        {{3, 3}, 0, 100},             // that day alone
        {{3, 4}, 0, 110},
        {{3, 6}, 0, 640.0 / 6},       // no issue that day: every issue before
        {{3, 4}, 1, 640.0 / 6},       // everything up to the day
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UnitCostAt(c.day, c.mode), c.unit, 1e-9) << c.day.month << "." << c.day.day << " " << c.mode;
    EXPECT_EQ(Engine().ArticleName, QStringLiteral("CIKK1"));
    // This one returns the day's total cost and not the price of a unit.
    EXPECT_NEAR(Engine().GetCostAt("CIKK1", 0, YmdToDate(Date3{7, 3, 4})), 440, 1e-9);
    std::vector<costs::TCostSplit> split;
    EXPECT_NEAR(Engine().GetUnitCostWithSplit("CIKK1", &split, 0, YmdToDate(Date3{7, 3, 4})), 110, 1e-9);
    // The day's cost falls into one part, which must hold the full 440.
    ASSERT_EQ(split.size(), 1u);
    EXPECT_NEAR(split[0].purchaseValue, 440, 1e-9);
    // Asked again to show that the split before it left nothing behind that changes the plain
    // price.
    EXPECT_DOUBLE_EQ(UnitCostAt({3, 4}, 0), 110);
    Kesz().elabemod = 2;
    EXPECT_DOUBLE_EQ(UnitCostAt({3, 4}, 0), 0);  // totals only
    double total = 0, second = 0, quantity = 0, secondQuantity = 0;
    costs::TWeightedSums sums;
    // An unknown article gives 0 and no exception.
    EXPECT_DOUBLE_EQ(Engine().GetUnitCostAt("NINCS", total, 1, second, quantity, secondQuantity, sums, nullptr, 0), 0);
}

// Only the lines between the default section's header and its end mark count: code 30 belongs to
// another section, and the last line stands after the end mark. Blanks around a code and the text
// behind the bar are dropped. The line that begins with a blank is not read, which is why no
// outgoing code appears.
TEST_F(TKltgTest, KontenerCodesAndSections)
{
    WriteKontener({"[MASIK]", "kontirbe=30", "[END]", "[DEFAULT ELABE]", "kontirbe=10, 12 |bevét", " kontirki=20",
                   "sajatertek=3", "befkvszla=2610", "[END]", "kontirki=40"});
    // A reference to the engine's own table, which LoadElabeSettings fills and SetMovementFilters
    // reads afterwards.
    TImemFile& kinds = Engine().Kinds();
    Engine().LoadElabeSettings(Article("CIKK1"), kinds);
    std::vector<std::pair<int, int>> read;
    costs::TKindRecord record{};
    for (uint8_t status = kinds.imem(imemGetFirst, &record); status == 0; status = kinds.imem(imemGetNext, &record))
        read.emplace_back(Unpacked(record.kind), Unpacked(record.code));
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{1, 10}, {1, 12}}));
    EXPECT_EQ(Engine().OwnValue, 3);
    // The account is padded with blanks to 8 characters.
    EXPECT_EQ(Engine().ReceiptAccount, QByteArray("2610    "));
    Engine().SetMovementFilters(kinds);
    // The codes read are turned into the filter of the incoming cursor. With no outgoing code
    // loaded, the outgoing cursor has no filter.
    EXPECT_EQ(Engine().InCursor->Where(), QStringLiteral("(kod=10) or (kod=12)"));
    EXPECT_EQ(Engine().OutCursor->Where(), QString());
}

// There are receipts and an issue to cost, so the zeros come from the missing settings and not
// from empty tables.
TEST_F(TKltgTest, WithoutKontenerTheRunsGiveNothingAndSaySoOnce)
{
    TwoReceipts();
    Issue("S1", {3, 3}, 10);
    QFile::remove(installation_.CompanyDir() + QStringLiteral("kontener.ini"));
    // Counted before the runs, so that boxes shown earlier do not matter: two failing runs may add
    // one box and one message.
    const size_t before = boxes_.Boxes().size();
    const TFifo first = Fifo();
    const TFifo second = Fifo();
    EXPECT_DOUBLE_EQ(first.cost, 0);
    EXPECT_DOUBLE_EQ(second.stockValue, 0);
    ASSERT_EQ(boxes_.Boxes().size(), before + 1);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("kontener.ini"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(Engine().Messages.size(), 1);
    // An article whose section is missing says so by its section.
    WriteKontener({"[MASIK]", "kontirbe=10", "[END]"});
    // The file is back but has no section for the article. This is another message than before, so
    // it is shown although the engine has already reported a problem.
    EXPECT_DOUBLE_EQ(Fifo().cost, 0);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("[DEFAULT ELABE]")));
}

// The table is searched by an article code of 8 bytes. A minus behind the kind gives the sign -1.
// The line with another key and the one with a blank kind make no rule, while the last line counts
// because the marking word follows its bracket.
TEST_F(TKltgTest, GoodsValueRulesOfParam)
{
    WriteParam({"\xA0ru\x82rt\x82k1=VAMCIKK1(VAM-)", "\xA0ru\x82rt\x82k2=KLTCIKK(KLT)", "egyeb=NEMSZAB(ILL)",
                "\xA0ru\x82rt\x82k3=URES(   )", "1=FUVAR   (SZK-) \xA0ru\x82rt\x82k"});
    // Made after the file is written, since an engine reads PARAM.INI while it is being
    // constructed.
    TKltg engine;
    const struct {
        const char* code;
        bool found;
        const char* kind;
        int sign;
    } cases[] = {{"VAMCIKK1", true, "VAM", -1}, {"KLTCIKK ", true, "KLT", 1}, {"NEMSZAB ", false, "", 0},
                 {"URES    ", false, "", 0},     {"FUVAR   ", true, "SZK", -1}};
    for (const auto& c : cases) {
        costs::TCostArticleRecord rule{};
        // The field has no terminating zero, so the codes in the cases are written out to exactly
        // 8 characters.
        std::memcpy(rule.code, c.code, 8);
        ASSERT_EQ(engine.GoodsValueRules().imem(imemGetEqual, &rule) == 0, c.found) << c.code;
        if (!c.found)
            continue;
        EXPECT_EQ(QByteArray(rule.kind, 3), QByteArray(c.kind)) << c.code;
        EXPECT_EQ(costs::SignOf(rule), c.sign) << c.code;
    }
}

// Both rules are stored under the same code, and a search for an equal key returns the one that
// came first in the file.
TEST_F(TKltgTest, ASecondRuleOfAnArticleIsKeptAndNoParamRefuses)
{
    WriteParam({"\xA0ru\x82rt\x82k1=VAMCIKK1(VAM-)", "\xA0ru\x82rt\x82k2=VAMCIKK1(KLT)"});
    {
        // The inner block ends this engine before the settings file is removed.
        TKltg engine;
        EXPECT_EQ(engine.GoodsValueRules().RecNum(), 2);
        costs::TCostArticleRecord rule{};
        std::memcpy(rule.code, "VAMCIKK1", 8);
        ASSERT_EQ(engine.GoodsValueRules().imem(imemGetEqual, &rule), 0);
        EXPECT_EQ(QByteArray(rule.kind, 3), QByteArray("VAM"));  // the first line counts
    }
    QFile::remove(installation_.CompanyDir() + QStringLiteral("PARAM.INI"));
    try {
        // The refusal comes from the constructor itself, so the line after it is reached only if
        // the engine was made without its settings.
        TKltg engine;
        FAIL() << "made";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A paramétereket nem sikerült kiolvasni"));
    }
    // The box tells the user which file is missing, while the exception carries a more general
    // text.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A param.ini hiányzik"));
}

// The latest receipt is L2: 1500 / 10 = 150. L3 has the same date and would give 9, so a later row
// replaces the one found only if its date is newer.
TEST_F(TKltgTest, LastPurchasePriceIsTheLatestReceipt)
{
    Receipt("L1", {3, 1}, 4, 400);
    const auto latest = Receipt("L2", {3, 5}, 10, 1500);
    Receipt("L3", {3, 5}, 1, 9);  // the same day: the first one found stays
    auto foreign = Zero<schema::BIZDEV_Record>();
    // The first 13 bytes are the same in both records and tie the currency amount to the receipt
    // row. A change to the front of either record would break this copy. The foreign price is
    // again for one piece: 50 / 10 = 5.
    std::memcpy(&foreign, &latest, 13);
    foreign.devertek = 50;
    Put(foreign.dev, 3, "EUR");
    InsertRecord(man_.Bizdev(), foreign);
    QString text;
    double foreignPrice = 0, unit = 0;
    QByteArray currency;
    Engine().LastPurchasePrice(Engine().Kinds(), Article("CIKK1"), text, foreignPrice, unit, currency);
    EXPECT_DOUBLE_EQ(unit, 150);
    EXPECT_DOUBLE_EQ(foreignPrice, 5);
    EXPECT_EQ(currency, QByteArray("EUR"));
    EXPECT_TRUE(text.contains(QStringLiteral("L2"))) << text.toStdString();
}

// A period applies from its first day until the next one of the same article begins, so March 9
// still belongs to period 1 and March 15 to period 2. Before the first period both price and
// number are 0. With a quantity of zero or less the period's number is reported, but the price is
// 0.
TEST_F(TKltgTest, OnlineUnitCostOfThePeriodBegunByTheDay)
{
    const TDateTime march1 = YmdToDate(Date3{7, 3, 1}), march10 = YmdToDate(Date3{7, 3, 10});
    int32_t id = 0;
    for (const auto& [code, start, quantity, value] :
         {std::tuple{"CIKK1", march1, 10.0, 1000.0}, std::tuple{"CIKK1", march10, 20.0, 3000.0},
          std::tuple{"CIKK2", march1, 0.0, 500.0}, std::tuple{"CIKK3", march1, -5.0, -500.0}}) {
        auto period = Zero<schema::ONKLTG_Record>();
        // Numbers run from 1 to 4 in the order of the list, and the expected ids below rely on
        // that.
        period.azon = ++id;
        Put(period.cikk, 8, code);
        period.kezdet = start;
        period.menny = quantity;
        period.ertek = value;
        InsertRecord(man_.Onkltg(), period);
    }
    // A period issued below zero has no unit cost by the day.
    const struct {
        const char* article;
        TDateTime date;
        double unit;
        int32_t id;
    } cases[] = {{"CIKK1", march1 - 1, 0, 0}, {"CIKK1", march1, 100, 1}, {"CIKK1", march10 - 1, 100, 1},
                 {"CIKK1", march10 + 5, 150, 2}, {"CIKK2", march10, 0, 3}, {"CIKK3", march10, 0, 4},
                 {"CIKK4", march10, 0, 0}};
    for (const auto& c : cases) {
        // Cleared so that the number found by the case before cannot pass for this one's.
        Engine().LastOnlineId = 0;
        EXPECT_DOUBLE_EQ(Engine().GetOnlineUnitCost(c.article, c.date), c.unit) << c.article << " " << c.date;
        EXPECT_EQ(Engine().LastOnlineId, c.id) << c.article << " " << c.date;
    }
    TKltg alone;  // the voucher save's way: no manager handed in
    EXPECT_DOUBLE_EQ(alone.GetOnlineUnitCost("CIKK1", march10), 150);
    EXPECT_EQ(alone.LastOnlineId, 2);
    // By number: the last period up to it, whatever the sign of its quantity.
    const struct {
        // 99 is beyond the last number and gives period 4, whose -500 / -5 = 100 counts here,
        // though the search by day gives 0 for the same period. Period 3 has no quantity and so no
        // price.
        int32_t asked;
        double unit;
        int32_t id;
    } byNumber[] = {{2, 150, 2}, {3, 0, 3}, {99, 100, 4}, {0, 0, 0}};
    for (const auto& c : byNumber) {
        // Starting from -1 shows that the engine itself writes the 0 when no period is found.
        Engine().LastOnlineId = -1;
        EXPECT_DOUBLE_EQ(Engine().GetOnlineUnitCostById(c.asked), c.unit) << c.asked;
        EXPECT_EQ(Engine().LastOnlineId, c.id) << c.asked;
    }
}

} // namespace
