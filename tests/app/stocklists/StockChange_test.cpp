// The stock change analysis' rules over record files and the cost engine:
// the row of an article in both valuations, the opening stock and the
// corrections taken off the receipts, the articles listed, the unit prices,
// and the save of the closing prices into a special price.
#include "app/stocklists/rules/StockChange.h"

#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "tests/app/costs/CostFixture.h"

#include <optional>

using namespace costtest;
using namespace stocklists;

namespace {

// Handed to the analysis in the parameters and used as the code of the correction rows, so both
// sides agree on which rows are corrections.
constexpr uint16_t kCorrection = 30;

// Puts vouchers into the record files of the cost fixture and calls the rules directly, without a
// window. Row gives one article's figures, Walked the articles a selection lists, Prices the
// special prices stored.
class StockChangeTest : public CostTest {
public:
    TStockChangeRow Row(uint8_t method, const QString& endDate = QStringLiteral("2007.12.31"))
    {
        TStockChangeParams params;
        params.EndDate = endDate;
        params.Method = method;
        params.CorrectionCode = kCorrection;
        // The method goes both to the engine and into the parameters. Set them together, or the
        // costs and the row built from them would follow different valuations.
        Engine().SetMethod(method);
        return StockChangeRowOf(Engine(), *man_.Biztet(), Article(article_), params);
    }
    // The callback returns true to go on to the next article, so the result holds every listed
    // code in the order of the walk.
    std::vector<QString> Walked(const TStockChangeParams& params)
    {
        std::vector<QString> codes;
        WalkStockChangeArticles(man_, params, [&codes](const schema::CTORZS_Record& article) {
            // The code is an eight byte field padded with spaces and without a terminating zero,
            // so its length is given and the padding trimmed off.
            codes.push_back(QString::fromLatin1(QByteArray(article.ckod, 8)).trimmed());
            return true;
        });
        return codes;
    }
    // The defaults describe an article that is listed. A test changes one argument at a time to
    // show that this value alone leaves the article out.
    void AddStockArticle(const char* code, const char* group = "", uint8_t type = 5, uint8_t stockFlag = 1,
                         uint8_t stat = 1)
    {
        auto article = Zero<schema::CTORZS_Record>();
        costtest::Put(article.ckod, 8, code);
        costtest::Put(article.cnev, 40, code);
        costtest::Put(article.mee, 2, "db");
        costtest::Put(article.csop1, 8, "");
        costtest::Put(article.csop2, 8, group);
        costtest::Put(article.csop3, 8, "");
        article.isz = type;
        article.kjel = stockFlag;
        article.stat = stat;
        InsertRecord(man_.Ctorzs(), article);
    }
    // An empty result means that no record exists, which differs from a record whose prices are
    // all 0.
    std::optional<schema::SPECAR_Record> Prices(const char* code)
    {
        schema::SPECAR_Record record{};
        uint8_t key[255] = {};
        costtest::Put(reinterpret_cast<char*>(key), 8, code);
        if (!man_.Specar()->btrv(engine::op::kGetEqual, &record, 0, key))
            return std::nullopt;
        return record;
    }
};

TEST_F(StockChangeTest, ReceiptsOfTenForAThousandAndIssuesOfFourInBothValuations)
{
    Receipt("B1", {2, 1}, 10, 1000);
    Issue("K1", {3, 1}, 4);
    // Both valuations must agree here because there is a single receipt: 1000 / 10 = 100 a piece,
    // 4 * 100 = 400 for the issue, and 600 left for 6 pieces.
    for (uint8_t method : {uint8_t(0), kWeightedValuation}) {
        const TStockChangeRow row = Row(method);
        // The method is cast to int because a uint8_t would be printed as a character.
        EXPECT_DOUBLE_EQ(row.C, 400) << int(method);
        EXPECT_DOUBLE_EQ(row.QO, 4) << int(method);
        EXPECT_DOUBLE_EQ(row.QI, 10) << int(method);
        EXPECT_DOUBLE_EQ(row.VI, 1000) << int(method);
        EXPECT_DOUBLE_EQ(row.ClosingQuantity(), 6) << int(method);
        EXPECT_DOUBLE_EQ(row.ClosingValue(), 600) << int(method);
        const TUnitPrice closing = UnitPrice(row.ClosingValue(), row.ClosingQuantity());
        ASSERT_TRUE(closing.Shown);
        EXPECT_DOUBLE_EQ(closing.Value, 100) << int(method);
    }
}

// With nothing received there is no purchase price to use. The weighted valuation falls back on
// the 4000 of the sale, FIFO leaves the cost at 0, and the closing quantity of -4 gets no unit
// price.
TEST_F(StockChangeTest, WithoutReceiptsTheWeightedCostIsTheSalesValueOfTheIssues)
{
    Issue("K1", {3, 1}, 4);  // sold for 4 000
    const TStockChangeRow weighted = Row(kWeightedValuation);
    EXPECT_DOUBLE_EQ(weighted.C, 4000);
    EXPECT_DOUBLE_EQ(weighted.QO, 4);
    EXPECT_DOUBLE_EQ(weighted.ClosingQuantity(), -4);
    EXPECT_FALSE(UnitPrice(weighted.ClosingValue(), weighted.ClosingQuantity()).Shown);
    const TStockChangeRow fifo = Row(0);
    EXPECT_DOUBLE_EQ(fifo.C, 0) << "FIFO: no layer priced the issue";
    EXPECT_DOUBLE_EQ(fifo.QI, 0) << "the uncovered quantity is no receipt";
}

TEST_F(StockChangeTest, TheOpeningStockAndTheCorrectionsAreTakenOffTheReceipts)
{
    // Opening of 5 for 500. The corrections that count are H1 with 50 and H2 with 1 piece and 70,
    // so the year gives 50 + 70 = 120 and a quantity of 1. H3 and H4 carry large amounts that
    // would stand out if counted.
    AddRow(AddHeader(2, "NY1", {1, 1}, "SZALL1", 0, {}, 1), 1, article_, 1, 5, 500);  // opening code
    Receipt("B1", {2, 1}, 10, 1000);
    AddRow(AddHeader(2, "H1", {2, 10}, "SZALL1", 0, {}, 1), 1, article_, kCorrection, 0, 50);
    // Dated on the last day of the first case, so it also checks that the end date belongs to the
    // period.
    AddRow(AddHeader(2, "H2", {12, 31}, "SZALL1", 0, {}, 1), 1, article_, kCorrection, 1, 70);
    AddRow(AddHeader(2, "H3", {2, 11}, "SZALL1", 0, {}, 1, 0), 1, article_, kCorrection, 0, 900);  // void
    AddArticle("CIKK2");
    AddRow(AddHeader(2, "H4", {2, 12}, "SZALL1", 0, {}, 1), 1, "CIKK2", kCorrection, 0, 800);
    // The closing quantity is 15 in both cases, 5 opening plus 10 received. The piece on the later
    // correction must not raise it.
    const struct {
        const char* endDate;
        double VK, QK;
    } cases[] = {
        {"2007.12.31", 120, 1},
        {"2007.06.30", 50, 0},  // the later correction is after the date
    };
    for (const auto& c : cases) {
        for (uint8_t method : {uint8_t(0), kWeightedValuation}) {
            const TStockChangeRow row = Row(method, QString::fromLatin1(c.endDate));
            EXPECT_DOUBLE_EQ(row.QN, 5) << c.endDate << int(method);
            EXPECT_DOUBLE_EQ(row.VN, 500) << c.endDate << int(method);
            EXPECT_DOUBLE_EQ(row.VK, c.VK) << c.endDate << int(method);
            EXPECT_DOUBLE_EQ(row.QK, c.QK) << c.endDate << int(method);
            // receipts = all incoming items less the opening and the corrections
            EXPECT_DOUBLE_EQ(row.ClosingQuantity(), 15) << c.endDate << int(method);
        }
    }
}

// Up to 30 June the first receipt counts alone: 1000 of goods, 10 % or 100 of surcharge and 200 of
// linked freight make 1300. The issue takes 4 of 10 pieces, so 1300 * 4 / 10 = 520.
TEST_F(StockChangeTest, TheSurchargeAndTheCostLinksOfTheReceiptsShowBesideTheGoodsValue)
{
    auto supplier = Zero<schema::SZALIT_Record>();
    costtest::Put(supplier.cikk, 8, article_);
    // The surcharge is stored for this pair of article and supplier, so the receipts below have to
    // come from the same supplier.
    costtest::Put(supplier.szallito, 6, "SZALL1");
    supplier.potlek = 10;
    InsertRecord(man_.Szalit(), supplier);
    const schema::BIZFEJ_Record goods = AddHeader(2, "B1", {2, 1}, "SZALL1", 0, {}, 1);
    AddRow(goods, 1, article_, 10, 10, 1000);
    AddLink(AddRow(AddHeader(2, "C1", {2, 2}, "FUVAR", 0, {}, 1), 1, "FUVAR", 0, 1, 200), goods, 0, "");
    // The second receipt and its freight lie after the end date. Were they counted, the surcharge
    // would be 200 and the freight 1100.
    const schema::BIZFEJ_Record late = AddHeader(2, "B2", {11, 1}, "SZALL1", 0, {}, 1);
    AddRow(late, 1, article_, 10, 10, 1000);
    AddLink(AddRow(AddHeader(2, "C2", {11, 2}, "FUVAR", 0, {}, 1), 1, "FUVAR", 0, 1, 900), late, 0, "");
    Issue("K1", {3, 1}, 4);
    for (uint8_t method : {uint8_t(0), kWeightedValuation}) {
        const TStockChangeRow row = Row(method, QStringLiteral("2007.06.30"));
        EXPECT_DOUBLE_EQ(row.A1, 100) << "10 % of the goods value; method " << int(method);
        EXPECT_DOUBLE_EQ(row.A2, 0) << int(method);
        EXPECT_DOUBLE_EQ(row.A3, 200) << "only the receipts up to the date; method " << int(method);
        EXPECT_DOUBLE_EQ(row.VI, 1300) << int(method);
        EXPECT_DOUBLE_EQ(row.C, 520) << int(method);
    }
}

// The product fee of PARAM "[TERMEKDIJ]" per net weight of a receipt from
// a partner abroad: 3 a kilogram of 2 kilograms a piece on 10 pieces.
TEST_F(StockChangeTest, TheProductFeeOfTheReceiptsShowsBesideTheGoodsValue)
{
    WriteParam({"[TERMEKDIJ]", "CIKK1=3"});
    FreeParamIni();
    auto article = Article(article_);
    article.netto = 2;
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    // The get is needed to position on the record before the update. It reads into a separate
    // variable so that the weight already set in article is not overwritten.
    schema::CTORZS_Record stored{};
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key));
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    Receipt("B1", {2, 1}, 10, 1000);
    for (uint8_t method : {uint8_t(0), kWeightedValuation}) {
        const TStockChangeRow row = Row(method);
        EXPECT_DOUBLE_EQ(row.A1, 0) << int(method);
        // 10 pieces of 2 kilograms at 3 a kilogram give 60, and 1000 + 60 = 1060 is the receipts'
        // value.
        EXPECT_DOUBLE_EQ(row.A2, 60) << int(method);
        EXPECT_DOUBLE_EQ(row.A3, 0) << int(method);
        EXPECT_DOUBLE_EQ(row.VI, 1060) << "the fee is part of the receipts' value; method " << int(method);
    }
}

TEST_F(StockChangeTest, UnitPricesShowADashWithoutQuantity)
{
    // A negative quantity is refused even where the division would give a positive price, as -100
    // / -2 = 50. A fraction is accepted: 100 / 0.5 = 200. The value is not checked where no price
    // is shown.
    const struct {
        double value, quantity;
        bool shown;
        double price;
    } cases[] = {{600, 6, true, 100}, {0, 0, false, 0}, {-100, -2, false, 0}, {100, 0.5, true, 200}};
    for (const auto& c : cases) {
        const TUnitPrice price = UnitPrice(c.value, c.quantity);
        EXPECT_EQ(price.Shown, c.shown) << c.quantity;
        if (c.shown) {
            EXPECT_DOUBLE_EQ(price.Value, c.price) << c.quantity;
        }
    }
}

TEST_F(StockChangeTest, TheListedArticlesOfARangeAndAGroup)
{
    AddStockArticle("A1", "CSOP");
    AddStockArticle("A2");
    AddStockArticle("A3", "CSOP", 1);     // no stock article
    AddStockArticle("A4", "CSOP", 5, 0);  // does not move stock
    AddStockArticle("A5", "CSOP", 5, 1, 0);  // void
    AddStockArticle("A6", "CSOPX");
    AddStockArticle("B1", "CSOP");
    // A3, A4 and A5 appear in none of the cases, though each lies in a range and belongs to the
    // group. A6 is listed without a group but not for CSOP, because its group is CSOPX.
    const struct {
        const char *from, *to, *group;
        std::vector<QString> codes;
    } cases[] = {
        {"A", "", "", {"A1", "A2", "A6", "B1"}},  // an empty upper bound runs to the last article
        {"A2", "A6", "", {"A2", "A6"}},
        {"", "", "CSOP", {"A1", "B1"}},           // the whole group code, not a prefix
        {"A", "A9", "CSOP", {"A1"}},
    };
    for (const auto& c : cases) {
        TStockChangeParams params;
        params.From = c.from;
        params.To = c.to;
        params.Group = c.group;
        EXPECT_EQ(Walked(params), c.codes) << c.from << "-" << c.to << " " << c.group;
    }
}

TEST_F(StockChangeTest, TheClosingPricesGoIntoTheChosenSpecialPrice)
{
    AddArticle("CIKK2");
    // The stored prices run from 1 to 8, all different, so a price that is moved or cleared by the
    // update is noticed.
    auto kept = Zero<schema::SPECAR_Record>();
    costtest::Put(kept.cikk, 8, "CIKK2");
    for (int i = 0; i < 8; ++i)
        kept.ar[i] = float(i + 1);
    InsertRecord(man_.Specar(), kept);
    QString error;
    // The index 2 selects ar[2]. CIKK1 has no record and gets a new one, CIKK2 has one that is
    // updated, and the other three lines are passed over without turning the result into a
    // failure.
    ASSERT_TRUE(SaveClosingPrices(man_,
                                  {{"CIKK1", 100.0, "100,00"},
                                   {"CIKK2", 250.5, "250,50"},
                                   {"NINCS", 9.0, "9,00"},       // no such article
                                   {"CIKK3", std::nullopt, "-"}, // no closing stock
                                   {"", std::nullopt, ""}},
                                  2, error));
    EXPECT_EQ(error, QString());
    const auto inserted = Prices("CIKK1");
    ASSERT_TRUE(inserted);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(inserted->ar[i], i == 2 ? 100 : 0) << i;
    const auto updated = Prices("CIKK2");
    ASSERT_TRUE(updated);
    // Just the chosen price changes to 250.5; the others keep their old number, i + 1.
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(updated->ar[i], i == 2 ? 250.5f : float(i + 1)) << i;
    EXPECT_FALSE(Prices("NINCS"));
}

TEST_F(StockChangeTest, AFailedPriceSaveLeavesEveryTableAsItWas)
{
    AddArticle("CIKK2");
    const QStringList tables{QStringLiteral("SPECAR.BDT"), QStringLiteral("CTORZS.BDT")};
    // Copied after the article is added, so that insertion does not count as a change.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    QString error;
    // The bad text stands in the second line, after a valid one, so CIKK1 must not remain saved
    // when the call fails. A missing number is accepted with a dash, as in the test above, but not
    // with a word.
    EXPECT_FALSE(SaveClosingPrices(man_, {{"CIKK1", 100.0, "100,00"}, {"CIKK2", std::nullopt, "száz"}}, 0, error));
    EXPECT_EQ(error, QStringLiteral("Érvénytelen szám: \"száz\""));
    EXPECT_EQ(ChangedFiles(before, CopyOfCompanyTables(installation_, QStringLiteral("07"), tables)), QString());
    EXPECT_FALSE(Prices("CIKK1"));
}

} // namespace
