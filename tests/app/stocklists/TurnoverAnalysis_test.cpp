// The goods-turnover analysis run: how an item counts (purchase or sale, its
// factor), the job-number pattern, the filter rules, the total row and the
// walk over an article's rows in the record files.
#include "app/stocklists/rules/TurnoverAnalysis.h"

#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "tests/app/costs/CostFixture.h"

#include <QStringList>

#include <tuple>

using namespace costtest;
using namespace stocklists;

namespace {

// Every bit is on, so with this set a result depends on voucher type and stock sign alone. The
// tests about the selection itself build a smaller set.
TVoucherTypeSet AllTypes()
{
    TVoucherTypeSet types;
    types.set();
    return types;
}

// One input pair, voucher type and stock sign, followed by the four fields that TTurnoverSide must
// hold for it.
struct TSideCase {
    uint8_t type;
    int sign;
    bool purchase, sale;
    int factor;
    bool reversed;
};

TEST(TurnoverClassification, ByVoucherTypeAndStockSign)
{
    // Types 13 and 2 are purchases whose factor follows the sign, and type 4 is a purchase too,
    // but its unreversed factor is -1, so there sign 1 gives factor 1 and the reversed mark. Types
    // 1, 12 and 14 are sales at 1 when the sign is -1; type 3 is the sale counterpart of type 4.
    // Type 0 has no side of its own: sign 1 makes it a purchase, -1 a sale, 0 neither. Types 9 and
    // 11 count nowhere, yet their factor is still 1.
    const TSideCase cases[] = {
        {13, -1, true, false, -1, true},  // an incoming note taking stock back: a purchase at -1, "*"
        {13, 1, true, false, 1, false},   {2, -1, true, false, -1, true},   {0, 1, true, false, 1, false},
        {0, -1, false, true, 1, false},   {0, 0, false, false, 1, false},  {14, -1, false, true, 1, false},
        {4, 0, true, false, -1, false},   {4, -1, true, false, -1, false}, {4, 1, true, false, 1, true},
        {1, 1, false, true, -1, true},    {12, -1, false, true, 1, false}, {3, 1, false, true, -1, false},
        {3, -1, false, true, 1, true},    {9, -1, false, false, 1, false}, {11, 1, false, false, 1, false},
    };
    for (const TSideCase& c : cases) {
        const TTurnoverSide side = ClassifyTurnoverItem(c.type, c.sign, AllTypes());
        EXPECT_EQ(side.Purchase, c.purchase) << int(c.type) << " " << c.sign;
        EXPECT_EQ(side.Sale, c.sale) << int(c.type) << " " << c.sign;
        EXPECT_EQ(side.Factor, c.factor) << int(c.type) << " " << c.sign;
        EXPECT_EQ(side.Reversed, c.reversed) << int(c.type) << " " << c.sign;
    }
    // The bit index is the voucher type itself. With bit 1 alone, type 2 loses its purchase side
    // although sign 1 raises stock, while type 1 stays a sale.
    TVoucherTypeSet onlyInvoices;
    onlyInvoices.set(1);
    EXPECT_FALSE(ClassifyTurnoverItem(2, 1, onlyInvoices).Purchase) << "a type not selected counts nowhere";
    EXPECT_TRUE(ClassifyTurnoverItem(1, -1, onlyInvoices).Sale);
}

TEST(TurnoverJobNumber, StarsStandForOneCharacterBlanksForBlanks)
{
    // The jobs are written out to 12 characters, as the record field holds them, while a pattern
    // may be shorter. Its open end counts as blanks: "12**" refuses "12ABC" because the C in fifth
    // place meets a blank.
    const struct {
        const char* pattern;
        const char* job;
        bool match;
    } cases[] = {
        {"12**", "12AB        ", true},  {"12**", "12ABC       ", false}, {"12**", "13AB        ", false},
        {"12**", "12          ", true} /* a star stands for a blank too */, {"************", "ANYTHING1234", true}, {"A B", "A B         ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JobNumberMatches(c.pattern, c.job), c.match) << c.pattern << " / " << c.job;
}

TEST(TurnoverFilterRules, FiveReadingsOfAMatch)
{
    // Each side carries a single flag, so a rule's answer can be traced to purchase or sale
    // without the other interfering.
    TTurnoverSide purchase, sale;
    purchase.Purchase = true;
    sale.Sale = true;
    // rule, then admitted: purchase matching, purchase not, sale matching, sale not
    const struct {
        int rule;
        bool admits[4];
    } cases[] = {
        {0, {true, false, false, false}}, {1, {false, false, true, false}}, {2, {true, false, true, true}},
        {3, {true, true, true, false}},   {4, {true, false, true, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterRuleAdmits(c.rule, purchase, true), c.admits[0]) << c.rule;
        EXPECT_EQ(FilterRuleAdmits(c.rule, purchase, false), c.admits[1]) << c.rule;
        EXPECT_EQ(FilterRuleAdmits(c.rule, sale, true), c.admits[2]) << c.rule;
        EXPECT_EQ(FilterRuleAdmits(c.rule, sale, false), c.admits[3]) << c.rule;
    }
}

TEST(TurnoverTotals, AveragesAndTheirDifference)
{
    // The five sums are opening, purchased, sold, purchase value and sales value. 1000 / 10 gives
    // a purchase average of 100, 600 / 4 a sales average of 150, and the difference is sale minus
    // purchase, 50. The -1 passed to value_or makes an absent average fail the comparison instead
    // of throwing.
    const TTurnoverTotals both = TurnoverTotals({0, 10, 4, 1000, 600});
    EXPECT_TRUE(both.HasRow);
    EXPECT_DOUBLE_EQ(both.AveragePurchase.value_or(-1), 100);
    EXPECT_DOUBLE_EQ(both.AverageSale.value_or(-1), 150);
    EXPECT_DOUBLE_EQ(both.Difference, 50);

    // Opening stock alone is enough for a total row. With nothing purchased or sold there is
    // nothing to divide by, so both averages stay empty and the difference is 0.
    const TTurnoverTotals openingOnly = TurnoverTotals({7, 0, 0, 0, 0});
    EXPECT_TRUE(openingOnly.HasRow);
    EXPECT_FALSE(openingOnly.AveragePurchase);
    EXPECT_FALSE(openingOnly.AverageSale);
    EXPECT_DOUBLE_EQ(openingOnly.Difference, 0);

    // 300 / 2 gives 150, and 150 - 0 leaves the difference at the full sales average.
    const TTurnoverTotals salesOnly = TurnoverTotals({0, 0, 2, 0, 300});
    EXPECT_DOUBLE_EQ(salesOnly.Difference, 150) << "a missing purchase average counts 0";

    // The signed sum decides, not whether some quantity is nonzero: 5 + 0 - 5 = 0 suppresses the
    // row although two of the quantities are filled.
    EXPECT_FALSE(TurnoverTotals({5, 0, -5, 0, 0}).HasRow) << "quantities adding up to 0 give no total row";
}

TEST(TurnoverSpecialPrice, LineNineteenNamesTheColumnAndItsPrice)
{
    // The number follows the first equals sign and the caption stands before it, so "Ár=3=1" gives
    // caption "Ár" and number 3. A line without a number, or with text in its place, gives 0 and
    // adds no column.
    const struct {
        const char* line;
        int number;
        const char* caption;  // of the added column; null: none
    } cases[] = {
        {"Egyedi ár=2", 2, "Egyedi ár"}, {"Akciós=4", 4, "Akciós"}, {"Egyedi ár=x", 0, nullptr},
        {"Egyedi ár", 0, nullptr},       {"Ár=3=1", 3, "Ár"},
    };
    for (const auto& c : cases) {
        // Entries 2 and 5 are the last captions of two column sets, and 3 and 6 are their width
        // lists. An added column has to reach all four, or captions and widths would no longer
        // pair up.
        QStringList texts = {"cím", "f1", "f2", "10,20", "d1", "d2", "16,12"};
        // Filling up to 18 entries puts the tested line at index 18, which is the nineteenth line.
        while (texts.size() < 18)
            texts << QString();
        texts << QString::fromUtf8(c.line);
        EXPECT_EQ(PrepareSpecialPriceColumn(texts), c.number) << c.line;
        // The equals sign goes even when the number is unusable, as in "Egyedi ár=x".
        EXPECT_FALSE(texts[18].contains(QLatin1Char('='))) << c.line;
        // An added column joins its caption with a bar and appends a width of 12. In entry 6 the
        // first 12 was there before and the second is the new one.
        if (c.caption) {
            EXPECT_EQ(texts[2], QStringLiteral("f2|") + QString::fromUtf8(c.caption)) << c.line;
            EXPECT_EQ(texts[5], QStringLiteral("d2|") + QString::fromUtf8(c.caption)) << c.line;
            EXPECT_EQ(texts[3], QStringLiteral("10,20,12")) << c.line;
            EXPECT_EQ(texts[6], QStringLiteral("16,12,12")) << c.line;
        } else {
            EXPECT_EQ(texts[2], QStringLiteral("f2")) << c.line;
            EXPECT_EQ(texts[3], QStringLiteral("10,20")) << c.line;
        }
    }
}

TEST(TurnoverRateDate, TheDayOfTheRateRuleInThePeriodsYear)
{
    // The four parts are century, year, month and day, so the period runs from 15 March to 30
    // September 2007. Rule 0 takes its first day, rule 1 its last, and rule 2 takes 31 December,
    // which lies outside the period.
    const PackedDate from{20, 7, 3, 15}, to{20, 7, 9, 30};
    const struct {
        int rule;
        PackedDate day;
    } cases[] = {{0, {20, 7, 3, 15}}, {1, {20, 7, 9, 30}}, {2, {20, 7, 12, 31}}};
    for (const auto& c : cases) {
        const PackedDate day = TurnoverRateDate(c.rule, from, to);
        EXPECT_EQ(std::make_tuple(day.Century, day.Year, day.Month, day.Day),
                  std::make_tuple(c.day.Century, c.day.Year, c.day.Month, c.day.Day))
            << c.rule;
    }
}

// Stock articles and vouchers whose posting date may differ from the
// fulfilment date the item key orders by.
class TurnoverRunTest : public CostTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts after it go through man_.
        CostTest::SetUp();
        AddStockArticle("ART1");
        AddStockArticle("ART2");
        AddPartner("RAKT1", 32);  // a warehouse
        params_.VoucherTypes = AllTypes();
        // The map does two jobs: it selects the movement codes that count and gives the stock sign
        // of each. Code 10 raises stock, code 20 lowers it, and an item with a code not in it,
        // such as 40, is left out.
        params_.MovementSigns = {{10, 1}, {20, -1}};
        params_.From = PackedDate{20, 7, 3, 1};
        params_.To = PackedDate{20, 7, 3, 31};
    }
    void AddStockArticle(const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        costtest::Put(article.ckod, 8, code);
        costtest::Put(article.cnev, 40, code);
        costtest::Put(article.mee, 2, "db");
        costtest::Put(article.rkod, 6, "");
        costtest::Put(article.csop1, 8, "");
        costtest::Put(article.csop2, 8, "");
        costtest::Put(article.csop3, 8, "");
        article.stat = 1;
        article.isz = 5;
        article.kjel = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
    // A one-row voucher fulfilled on day and posted on posted (day when not given).
    schema::BIZTET_Record Item(uint8_t type, const char* number, costtest::Day day, const char* article, uint16_t code,
                               float quantity, double amount, const char* partner = "SZALL1", costtest::Day posted = {},
                               const char* job = "")
    {
        // The header goes in before its row, which then takes the voucher's identity, fulfilment
        // date and partner from it rather than from the arguments, so the two records cannot
        // disagree.
        auto header = AddHeader(type, number, day, partner, 0, {}, 1);
        auto row = Zero<schema::BIZTET_Record>();
        // The first 12 bytes of both records are the same voucher type, number and date, and are
        // copied as one block. This holds only while the two layouts begin alike.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, header.tdatum, 4);
        // An omitted posted is an empty Day with month 0, which selects the fulfilment day. With
        // day {3, 7} and posted {4, 2} the item is fulfilled in March but posted in April.
        SetDate4(row.kdatum, posted.month ? posted : day);
        std::memcpy(row.ugyf, header.ugyf, 6);
        row.kod = code;
        costtest::Put(row.ckod, 8, article);
        costtest::Put(row.me, 2, "db");
        costtest::Put(row.muszam, 12, job);
        // Quantities are stored as passed, positive in these tests. The direction comes from the
        // movement code's sign, not from the record.
        row.menny = quantity;
        row.ertek = amount;
        row.stat = 1;
        row.tettip = 2;
        InsertRecord(man_.Biztet(), row);
        return row;
    }
    std::vector<TTurnoverArticle> Run()
    {
        // A new run is built on every call, so a test may change params_ and call Run() again on
        // the same records.
        TTurnoverRun run(man_, Engine(), params_);
        std::vector<TTurnoverArticle> articles;
        // One article object serves the whole walk and is copied into the list after each step, so
        // NextArticle must leave nothing in it from the article before.
        for (TTurnoverArticle article; run.NextArticle(article);)
            articles.push_back(article);
        return articles;
    }
    // Keeps the row order, so comparing with an expected list checks the sequence as well as the
    // selection. A row's text is type and number, with a leading "*" when the item is reversed.
    static QStringList Vouchers(const TTurnoverArticle& article)
    {
        QStringList vouchers;
        for (const TTurnoverItemRow& row : article.Items)
            vouchers << row.Voucher;
        return vouchers;
    }

    TTurnoverParams params_;
};

TEST_F(TurnoverRunTest, OpeningPurchasesAndSalesOfThePeriod)
{
    Item(2, "B1", {2, 10}, "ART1", 10, 3, 300);        // opening
    Item(2, "B2", {3, 5}, "ART1", 10, 10, 1000);       // purchase
    Item(1, "S1", {3, 6}, "ART1", 20, 4, 600, "VEVO1");  // sale
    Item(1, "S2", {3, 7}, "ART1", 20, 1, 90, "VEVO1", {4, 2});  // posted after the period
    Item(1, "S3", {4, 9}, "ART1", 20, 1, 80, "VEVO1", {3, 20});  // fulfilled late, posted inside
    Item(1, "W1", {3, 8}, "ART1", 20, 2, 200, "RAKT1");  // to a warehouse partner
    Item(1, "N1", {3, 9}, "ART1", 40, 2, 200, "VEVO1");  // a movement code not selected
    const auto articles = Run();
    // ART2 is returned as well, although it has no items. Leaving it out of a total list is up to
    // the caller, through HasRow.
    ASSERT_EQ(articles.size(), 2u);
    const TTurnoverArticle& art1 = articles[0];
    EXPECT_DOUBLE_EQ(art1.Sums.Opening, 3);
    EXPECT_DOUBLE_EQ(art1.Sums.Purchased, 10);
    EXPECT_DOUBLE_EQ(art1.Sums.PurchaseValue, 1000);
    // The posting date decides about the period: S3, fulfilled on 9 April but posted on 20 March,
    // counts, and S2 with its posting in April does not. That makes 4 + 1 = 5 sold for 600 + 80 =
    // 680.
    EXPECT_DOUBLE_EQ(art1.Sums.Sold, 5);
    EXPECT_DOUBLE_EQ(art1.Sums.SalesValue, 680);
    // Rows follow the fulfilment date, so S3 comes last. B1 is listed too, but marked as before
    // the period, and its 3 units go to Opening and not to Purchased.
    EXPECT_EQ(Vouchers(art1), (QStringList{"2 B1", "2 B2", "1 S1", "1 S3"}));
    EXPECT_TRUE(art1.Items[0].BeforePeriod);
    EXPECT_DOUBLE_EQ(art1.Items[1].UnitPrice.value_or(0), 100);
    EXPECT_FALSE(TurnoverTotals(articles[1].Sums).HasRow) << "ART2 has no items";
}

TEST_F(TurnoverRunTest, AReversedVoucherIsLeftOutAlsoBeforeThePeriod)
{
    Item(2, "B1", {2, 10}, "ART1", 10, 3, 300);
    Item(2, "B2", {3, 5}, "ART1", 10, 10, 1000);
    // The last part of a type 9 header names the voucher it reverses. ST1 is dated in March, yet
    // it removes B1 from the February opening, which drops from 3 to 0.
    AddHeader(9, "ST1", {3, 20}, "SZALL1", 0, {2, "B1", {2, 10}}, 1);
    AddHeader(9, "ST2", {3, 21}, "SZALL1", 0, {2, "B2", {3, 5}}, 1);
    Item(2, "B3", {3, 22}, "ART1", 10, 1, 50);
    const auto articles = Run();
    ASSERT_FALSE(articles.empty());
    EXPECT_DOUBLE_EQ(articles[0].Sums.Opening, 0);
    EXPECT_DOUBLE_EQ(articles[0].Sums.Purchased, 1);
    EXPECT_EQ(Vouchers(articles[0]), QStringList{"2 B3"});
}

TEST_F(TurnoverRunTest, AStockDecreasingReceiptIsAPurchaseAtMinusOne)
{
    Item(2, "B1", {3, 5}, "ART1", 10, 10, 1000);
    // Code 20 has sign -1, so this type 13 item gets factor -1: 10 - 2 = 8 purchased, and the row
    // shows -2 behind a starred voucher.
    Item(13, "V1", {3, 6}, "ART1", 20, 2, 200);
    const auto articles = Run();
    ASSERT_FALSE(articles.empty());
    EXPECT_DOUBLE_EQ(articles[0].Sums.Purchased, 8);
    EXPECT_EQ(Vouchers(articles[0]), (QStringList{"2 B1", "*13 V1"}));
    EXPECT_DOUBLE_EQ(articles[0].Items[1].Quantity, -2);
}

TEST_F(TurnoverRunTest, JobNumberRuleZeroShowsNoSale)
{
    Item(2, "B1", {3, 5}, "ART1", 10, 10, 1000, "SZALL1", {}, "12AB");
    // "12ABC" is one character too long for the pattern "12**", so B2 drops out whenever the job
    // number filter is active.
    Item(2, "B2", {3, 5}, "ART1", 10, 5, 500, "SZALL1", {}, "12ABC");
    Item(1, "S1", {3, 6}, "ART1", 20, 4, 600, "VEVO1", {}, "12AB");
    params_.JobNumber = "12**";
    params_.JobRule = 0;
    auto articles = Run();
    ASSERT_FALSE(articles.empty());
    EXPECT_EQ(Vouchers(articles[0]), QStringList{"2 B1"});
    // Rule 4 admits matching sales as well, which brings S1 back, while B2 still fails the
    // pattern.
    params_.JobRule = 4;
    articles = Run();
    EXPECT_EQ(Vouchers(articles[0]), (QStringList{"2 B1", "1 S1"}));
    params_.JobNumber.clear();
    params_.JobRule = 0;
    articles = Run();
    EXPECT_EQ(articles[0].Items.size(), 3u) << "without a job number the rule has no effect";
}

TEST_F(TurnoverRunTest, ArticleRangeAndOwnership)
{
    Item(2, "B1", {3, 5}, "ART1", 10, 10, 1000);
    Item(2, "B2", {3, 5}, "ART2", 10, 1, 100);
    // Only the lower end is set, and ART1 falls below it.
    params_.ArticleFrom = "ART2";
    auto articles = Run();
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_EQ(QByteArray(articles[0].Article.ckod, 8).trimmed(), QByteArray("ART2"));
    params_.ArticleFrom.clear();
    // The ownership filter works on items, not on articles: the article is still returned, with an
    // empty list.
    params_.Ownership = TOwnership::Foreign;
    articles = Run();
    EXPECT_TRUE(articles[0].Items.empty()) << "foreign stock needs a warehouse on the header";
}

TEST_F(TurnoverRunTest, TheSiteLetterCountsWhenTheLettersAreOn)
{
    Item(2, "B1", {3, 5}, "ART1", 10, 10, 1000);  // a header without a site letter
    // The switch is global state that outlives the test, so it is saved here and put back after
    // the loop.
    const bool saved = Sysr().defrakt;
    // Site 'A' refuses a header without a letter only while the switch is on. Site 0 asks for no
    // particular site, and with the switch off the letter is ignored.
    const struct {
        bool letters;
        char site;
        size_t items;
    } cases[] = {{true, 'A', 0}, {true, 0, 1}, {false, 'A', 1}};
    for (const auto& c : cases) {
        Sysr().defrakt = c.letters;
        params_.Site = c.site;
        const auto articles = Run();
        EXPECT_EQ(articles[0].Items.size(), c.items) << c.letters << " " << c.site;
    }
    Sysr().defrakt = saved;
}

TEST_F(TurnoverRunTest, TheSupplierAndSpecialPricesOfAnArticleWithATotalRow)
{
    Item(2, "B1", {3, 5}, "ART1", 10, 10, 1000);
    auto link = Zero<schema::SZALIT_Record>();
    costtest::Put(link.cikk, 8, "ART1");
    costtest::Put(link.szallito, 6, "SZALL1");
    link.katalog = 85;
    InsertRecord(man_.Szalit(), link);
    auto prices = Zero<schema::SPECAR_Record>();
    costtest::Put(prices.cikk, 8, "ART1");
    prices.ar[0] = 110;
    prices.ar[1] = 120;
    prices.ar[3] = 140;
    InsertRecord(man_.Specar(), prices);
    // Price numbers count from 1 and the array from 0, so number 2 reads ar[1], 120. Number 4
    // gives no price here although ar[3] holds 140, and 0 means that no special price was asked
    // for.
    const struct {
        int number;
        std::optional<double> special;
    } cases[] = {{2, 120.0}, {1, 110.0}, {4, std::nullopt}, {0, std::nullopt}};
    for (const auto& c : cases) {
        params_.SpecialPriceNumber = c.number;
        const auto articles = Run();
        ASSERT_EQ(articles.size(), 2u);
        // The supplier price comes from the link record's katalog and stays 85 whichever special
        // price is chosen.
        EXPECT_EQ(articles[0].SupplierPrice, std::optional<double>(85)) << c.number;
        EXPECT_EQ(articles[0].SpecialPrice, c.special) << c.number;
        EXPECT_FALSE(articles[1].SupplierPrice) << "ART2 has neither a total row nor a supplier";
    }
}

} // namespace
