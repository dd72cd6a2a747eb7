// Discounts of item rows: the article's discount percent on the posting
// date with the checks of an article entered on a row, and the value-tier
// discounts of a whole voucher.
#include "app/vouchers/ArticleDiscounts.h"

#include "tests/app/vouchers/PriceFixture.h"

#include <gtest/gtest.h>

using namespace vouchers;
using namespace pricetest;

namespace {

// Adds to the price fixture the calls under test with their table arguments filled in, so that a
// test states just the articles, rules and rows that matter to it.
class ArticleDiscountsTest : public PriceTest {
protected:
    // Only the code is set in the article beforehand; the call looks up the rest. The result tells
    // whether the article may go on the row, while percent and supplier are outputs.
    bool Load(const char* code, float& percent, schema::SZALIT_Record& supplier)
    {
        schema::CTORZS_Record article{};
        Put(article.ckod, 8, code);
        return LoadArticleForRow(man_.Ctorzs(), man_.Szalit(), man_.Vamtar(), man_.Engedm(), Header("VEVO01"),
                                 article, supplier, percent);
    }

    // Names a partner and an article or article group whose discounts are to be recalculated; an
    // empty code is used with the tiers that hold for every article.
    static TDiscountEntry Entry(const char* partner, const char* code)
    {
        TDiscountEntry entry;
        Put(entry.ugyf, 6, partner);
        Put(entry.cikk, 8, code);
        return entry;
    }

    // A voucher of one row per (article, quantity, price).
    struct TLine {
        const char* code;
        float quantity;
        float price;
    };
    // Clears the whole array first, so the rows behind the filled ones are blank, and returns the
    // number of rows for the count that the recalculation takes.
    int Fill(TItems& items, std::initializer_list<TLine> lines)
    {
        ClearItems(items);
        int count = 0;
        for (const TLine& line : lines)
            Item(items[size_t(count++)], line.code, line.quantity, line.price);
        return count;
    }

    // count goes in and out: a discount booked as a row of its own raises it by one, and a refused
    // recalculation leaves it as it was.
    bool Recalc(const TDiscountEntries& entries, int& count, TItems& items)
    {
        return RecalcVoucherRows(man_.Engtip(), man_.Ctorzs(), man_.Vamtar(), man_.Mozgas(), Header("VEVO01"),
                                 entries, count, items, settings_);
    }

    // Tiers of 10 000 (5 %) and 50 000 (8 %) for the partner on every article.
    void AddTiers()
    {
        AddRule("VEVO01", "", kTierKind, 1, 10000, 5);
        AddRule("VEVO01", "", kTierKind, 2, 50000, 8);
    }
};

TEST_F(ArticleDiscountsTest, PercentIsTheArticlesOwnValidOneElseTheLargestOfItsGroups)
{
    AddArticle("OWN", 100, "G1", "G2", "G3");
    AddArticle("GROUPS", 100, "G1", "G2", "G3");
    AddArticle("EXPIRED", 100, "G1", "G2", "G3");
    AddArticle("NOGROUP", 100, "NONE");
    AddArticleDiscount("OWN", 3, {2007, 3, 1}, {2007, 3, 31});
    AddArticleDiscount("EXPIRED", 20, {2007, 1, 1}, {2007, 2, 28});
    AddArticleDiscount("G1", 4, {2007, 1, 1}, {2007, 12, 31});
    AddArticleDiscount("G2", 9, {2007, 1, 1}, {2007, 12, 31});
    AddArticleDiscount("G3", 30, {2007, 4, 1}, {2007, 12, 31});  // not yet valid on 10 March
    // OWN keeps its 3 % although its group G2 offers 9 %, because a valid discount of the article
    // itself comes first. For EXPIRED that one ended in February, so the groups decide: the larger
    // of 4 and 9, with the 30 of G3 not yet running.
    const struct {
        const char* code;
        float percent;
    } cases[] = {{"OWN", 3}, {"GROUPS", 9}, {"EXPIRED", 9}, {"NOGROUP", 0}};
    for (const auto& c : cases) {
        // Starting from -1 proves that the call writes percent even when no discount is found, as
        // for NOGROUP.
        float percent = -1;
        schema::SZALIT_Record supplier;
        ASSERT_TRUE(Load(c.code, percent, supplier)) << c.code;
        EXPECT_FLOAT_EQ(percent, c.percent) << c.code;
    }
    // Having no discount is an ordinary outcome and brings up no message.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ArticleDiscountsTest, SupplierLineIsTheMainOneOrBlank)
{
    AddArticle("CIKK1", 100);
    AddArticle("CIKK2", 100);
    auto line = Zero<schema::SZALIT_Record>();
    Put(line.cikk, 8, "CIKK1");
    Put(line.szallito, 6, "SZALL1");
    line.katalog = 77;
    InsertRecord(man_.Szalit(), line);
    float percent = 0;
    schema::SZALIT_Record supplier;
    ASSERT_TRUE(Load("CIKK1", percent, supplier));
    EXPECT_EQ(QByteArray(supplier.szallito, 6), "SZALL1");
    EXPECT_FLOAT_EQ(supplier.katalog, 77);
    // supplier still holds the line of CIKK1, so the call must overwrite it with a blank record;
    // otherwise the catalogue price 77 would pass to an article without a supplier line.
    ASSERT_TRUE(Load("CIKK2", percent, supplier));
    EXPECT_EQ(QByteArray(supplier.cikk, 8), QByteArray(8, ' '));
    EXPECT_FLOAT_EQ(supplier.katalog, 0);
}

TEST_F(ArticleDiscountsTest, RefusesMissingVoidAndUnknownTariffArticlesWithTheCode)
{
    auto voided = Article("VOID1", 100);
    voided.stat = 0;
    InsertRecord(man_.Ctorzs(), voided);
    auto tariff = Article("TARIF1", 100);
    // The article itself is valid, but its tariff code has no record in the tariff table. The
    // message then names the tariff code STAT99 and not the article.
    Put(tariff.itj, 8, "STAT99");
    InsertRecord(man_.Ctorzs(), tariff);
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"NINCS", "A cikk hiányzik a törzsből (NINCS)"},
                 {"VOID1", "Érvénytelen (VOID1)"},
                 {"TARIF1", "Az ITJ/SZTJ/VTSZ hiányzik a törzsből (STAT99)"}};
    for (const auto& c : cases) {
        float percent = 0;
        schema::SZALIT_Record supplier;
        // The boxes pile up over the loop, so each case is checked against the number shown before
        // it.
        const size_t shown = boxes_.Boxes().size();
        EXPECT_FALSE(Load(c.code, percent, supplier)) << c.code;
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << c.code;
        EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.text));
    }
}

TEST_F(ArticleDiscountsTest, TierIsTheHighestNotAboveTheWorthAboveTheFirstThreshold)
{
    AddArticle("CIKK1", 1000);
    AddTiers();
    // The first threshold has to be exceeded, the second just reached: 10 pieces are worth exactly
    // 10 000 and keep the price of 1000, while 50 pieces make 50 000 and get 8 %. 30 pieces lie
    // between the two and get 5 %.
    const struct {
        float quantity;
        float price;  // unit price after the recalculation
    } cases[] = {{30, 950}, {60, 920}, {10, 1000}, {50, 920}};
    for (const auto& c : cases) {
        TItems items;
        int count = Fill(items, {{"CIKK1", c.quantity, 1000}});
        ASSERT_TRUE(Recalc({Entry("VEVO01", "")}, count, items));
        EXPECT_EQ(count, 1);
        EXPECT_FLOAT_EQ(items[0].egysegar, c.price) << c.quantity;
        EXPECT_DOUBLE_EQ(items[0].ertek, double(c.price) * c.quantity) << c.quantity;
    }
}

TEST_F(ArticleDiscountsTest, GroupRowsCountOnlyAboveTheDiscountedPrice)
{
    // With the value 2 the code of the entry and the rule is compared with the second group of the
    // article, the place where GRP is set below.
    settings_.cikkcsop = 2;
    AddArticle("CHEAP", 1000, "", "GRP");
    AddArticle("FULL", 1000, "", "GRP");
    AddArticle("OTHER", 1000, "", "ELSE");
    AddRule("VEVO01", "GRP", kTierKind, 1, 10000, 5);
    TItems items;
    // 5 % off 1000 makes 950, so only a row priced above that is lowered. The row of FULL is worth
    // exactly 10 000 by itself, which does not pass the threshold, so its lower price also shows
    // that the worth takes in more than that row.
    int count = Fill(items, {{"CHEAP", 10, 900}, {"FULL", 10, 1000}, {"OTHER", 10, 1000}});
    ASSERT_TRUE(Recalc({Entry("VEVO01", "GRP")}, count, items));
    EXPECT_FLOAT_EQ(items[0].egysegar, 900);   // already below 950
    EXPECT_FLOAT_EQ(items[1].egysegar, 950);
    EXPECT_FLOAT_EQ(items[2].egysegar, 1000);  // another group
}

TEST_F(ArticleDiscountsTest, SeparateDiscountRowCarriesTheDiscountArticleAndMovementCode)
{
    // With this setting the discount leaves the item prices alone and is booked as one more row,
    // whose article and movement code come from the two settings below.
    settings_.bruttoeng = true;
    Put(settings_.engkod.data(), 8, "ENGED");
    settings_.vevoeng1 = 55;
    AddMovement(55, "Vevo engedmeny", "9131", "311");
    auto discount = Article("ENGED", 0);
    discount.afa = 27;
    // This value of the article is what the new row must carry in tettip, just as its VAT rate of
    // 27 goes to afa.
    discount.afakapcs = 2;
    InsertRecord(man_.Ctorzs(), discount);
    AddArticle("CIKK1", 1000);
    AddTiers();
    TItems items;
    int count = Fill(items, {{"CIKK1", 20, 1000}});
    // The second entry, with a blank partner, finds no tier and must not add a row: the count goes
    // from 1 to 2 and no further.
    ASSERT_TRUE(Recalc({Entry("VEVO01", ""), Entry("", "")}, count, items));
    ASSERT_EQ(count, 2);
    EXPECT_FLOAT_EQ(items[0].egysegar, 1000);
    EXPECT_DOUBLE_EQ(items[0].ertek, 20000);
    const TItemImage& row = items[1];
    EXPECT_EQ(QByteArray(row.ckod, 8), "ENGED   ");
    EXPECT_EQ(row.kod, 55);
    EXPECT_EQ(QByteArray(row.fk1, 4), "9131");
    EXPECT_EQ(QByteArray(row.mozgasNev, 14), QByteArray("Vevo engedmeny"));
    // 20 pieces at 1000 are worth 20 000, which falls in the 5 % tier, so the row takes off 1000.
    // It carries the value alone, with quantity and unit price at 0.
    EXPECT_DOUBLE_EQ(row.ertek, -1000);
    EXPECT_FLOAT_EQ(row.menny, 0);
    EXPECT_FLOAT_EQ(row.egysegar, 0);
    EXPECT_EQ(row.afa, 27);
    EXPECT_EQ(row.tettip, 2);
    EXPECT_EQ(QByteArray(row.szoveg, 40), QByteArray(40, ' '));
}

TEST_F(ArticleDiscountsTest, DiscountRowOnAFullVoucherIsRefusedAndNothingChanges)
{
    settings_.bruttoeng = true;
    Put(settings_.engkod.data(), 8, "ENGED");
    settings_.vevoeng1 = 55;
    AddMovement(55, "Vevo engedmeny", "9131", "311");
    AddArticle("ENGED", 0);
    AddArticle("CIKK1", 1000);
    AddTiers();
    TItems items;
    ClearItems(items);
    // Every place is taken, and the worth of 255 000 lies far above both thresholds, so a discount
    // is due but has no free row to go to.
    for (auto& item : items)
        Item(item, "CIKK1", 1, 1000);
    const TItems before = items;
    int count = kMaxItems;
    EXPECT_FALSE(Recalc({Entry("VEVO01", "")}, count, items));
    EXPECT_EQ(count, kMaxItems);
    // The whole array is compared byte by byte, so even a row changed before the refusal would
    // show.
    EXPECT_EQ(std::memcmp(&before, &items, sizeof items), 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Az engedmény sora nem fér el a bizonylaton, a tételek száma (255)"));
}

TEST_F(ArticleDiscountsTest, EntriesAreAddedOnceUpToTheLimit)
{
    TDiscountEntries entries;
    AddDiscountEntry(entries, Entry("VEVO01", "CIKK1"));
    AddDiscountEntry(entries, Entry("VEVO01", "CIKK1"));
    EXPECT_EQ(entries.size(), 1u);
    // These 300 entries all differ, so here it is the limit and not the check for duplicates that
    // stops the list. The surplus is dropped without an error.
    for (int n = 0; n < 300; ++n)
        AddDiscountEntry(entries, Entry("P", QByteArray::number(n).constData()));
    EXPECT_EQ(int(entries.size()), kMaxDiscountEntries);
}

TEST_F(ArticleDiscountsTest, TheVoucherDiscountLeavesOutExactlyTheBasePriceArticles)
{
    // Articles with this code in one of their groups are kept out of the voucher discount. ALAP1
    // has it in the first group and ALAP3 in the third, while ALAPARX of MASIK merely begins with
    // it and does not count.
    Put(settings_.alaparas.data(), 8, "ALAPAR");
    AddArticle("SIMA", 100);
    AddArticle("ALAP1", 100, "ALAPAR");
    AddArticle("ALAP3", 100, "", "", "ALAPAR");
    AddArticle("MASIK", 100, "ALAPARX");
    TItems items;
    ClearItems(items);
    const char* codes[] = {"ALAP1", "SIMA", "ALAP3", "MASIK"};
    for (int n = 0; n < 4; ++n)
        Item(items[size_t(n)], codes[n], 4, 100);
    items[4].ertek = 50;  // a row without quantity: its value only
    ASSERT_TRUE(ApplyVoucherDiscount(man_.Ctorzs(), 10, 5, items, settings_));
    // 10 % off 4 pieces at 100 turns 400 into 360, with the unit price going to 90. The row
    // without an article has just its value lowered, from 50 to 45.
    const double expected[] = {400, 360, 400, 360, 45};
    for (int n = 0; n < 5; ++n)
        EXPECT_DOUBLE_EQ(items[size_t(n)].ertek, expected[n]) << n;
    EXPECT_FLOAT_EQ(items[1].egysegar, 90);
    EXPECT_FLOAT_EQ(items[0].egysegar, 100);

    // A VAT row refuses the discount and nothing changes.
    items[5].tettip = 3;
    // The rows already carry the first discount. The VAT row comes last, at index 5, so unchanged
    // rows before it show that the check is made before anything is written.
    const TItems before = items;
    EXPECT_FALSE(ApplyVoucherDiscount(man_.Ctorzs(), 10, 6, items, settings_));
    EXPECT_EQ(std::memcmp(&items, &before, sizeof items), 0);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Az ÁFA sorok képzéséhez törölni kell a tételekből")));
}

} // namespace
