// Price sources of item rows: special prices by validity and entry date,
// with the article's groups and the partner's links; the partner's own
// prices across its links; prices by kind; promotions.
#include "app/vouchers/SpecialPrices.h"

#include "tests/app/vouchers/PriceFixture.h"

#include <gtest/gtest.h>

using namespace vouchers;
using namespace pricetest;

namespace {

// Runs the price lookups against real tables that each test fills itself, with 10 March 2007 as
// the date of the lookups made through Special and PartnerPrice. The expected figures are chosen
// so that a wrong row, rate or column gives a different number.
class SpecialPricesTest : public PriceTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does to settings_ can undo the bank set below.
        // The bank code is padded with blanks to eight characters.
        PriceTest::SetUp();
        settings_.defaultBank = "BANK1   ";
    }

    // Packs the texts into the fixed six and eight character fields and looks the price up for 10
    // March 2007. The currency is passed on as it is, so it must be three characters long; the
    // blank default finds the rows entered with an empty currency.
    float Special(const char* partner, const char* article, const char* currency = "   ")
    {
        // Starts at -1, so a lookup that reports success without writing a price shows up as -1
        // and not as "no price".
        float price = -1;
        char p[6], a[8];
        Put(p, 6, partner);
        Put(a, 8, article);
        uint8_t date[4];
        SetDate4(date, 2007, 3, 10);
        // A lookup that finds nothing becomes 0, so a stored special price of 0 would look the
        // same here.
        return GetSpecialPrice(man_.Engtip(), man_.Ctorzs(), man_.Ugyfel(), price, date, currency, p, a) ? price : 0;
    }

    // Returns what a voucher row would get: a price from the partner's sources if there is one,
    // else the article's list price. It reads settings_ at each call, so a test can change a
    // setting between two calls.
    double PartnerPrice(const schema::CTORZS_Record& article, const schema::UGYFEL_Record& partner)
    {
        uint8_t date[4];
        SetDate4(date, 2007, 3, 10);
        return GetPartnerArticlePrice(article, partner, date, man_.Vevokx(), man_.Deviza(), man_.Ugyfel(),
                                      man_.Engtip(), man_.Ctorzs(), settings_);
    }

    void AddVevokx(const char* article, const char* partner, float price)
    {
        auto row = Zero<schema::VEVOKX_Record>();
        Put(row.cikk, 8, article);
        Put(row.vevo, 6, partner);
        row.direct = price;
        InsertRecord(man_.Vevokx(), row);
    }

    // The dates are year, month, day, and both ends belong to the row. The kind decides how value
    // is read: 0 is a percentage off the row price, 1 a percentage off the list price, 2 the new
    // price itself.
    void AddPromotion(const char* partner, const char* article, std::array<int, 3> from, std::array<int, 3> to,
                      float value, uint8_t kind)
    {
        auto row = Zero<schema::AKCIOK_Record>();
        Put(row.ugyf, 6, partner);
        Put(row.cikk, 8, article);
        SetDate4(row.dtol, from[0], from[1], from[2]);
        SetDate4(row.dig, to[0], to[1], to[2]);
        row.ertek = value;
        row.tipus = kind;
        InsertRecord(man_.Akciok(), row);
    }
};

TEST_F(SpecialPricesTest, LatestEntryWinsThenTheShorterValidity)
{
    AddArticle("CIKK1", 1000);
    AddArticle("CIKK2", 1000);
    AddArticle("CIKK3", 1000);
    AddPartner("VEVO01");
    // Both CIKK1 rows cover 10 March with the same validity, so only the entry date can decide: 5
    // March beats 1 March and gives 850.
    AddSpecialPrice("VEVO01", "CIKK1", "", 800, {2007, 1, 1}, {2007, 12, 31}, {2007, 3, 1}, 0);
    AddSpecialPrice("VEVO01", "CIKK1", "", 850, {2007, 1, 1}, {2007, 12, 31}, {2007, 3, 5}, 1);
    // Both CIKK2 rows were entered on 1 February, so the tie goes to the shorter validity: March
    // alone beats the whole year and gives 750.
    AddSpecialPrice("VEVO01", "CIKK2", "", 700, {2007, 1, 1}, {2007, 12, 31}, {2007, 2, 1}, 0);
    AddSpecialPrice("VEVO01", "CIKK2", "", 750, {2007, 3, 1}, {2007, 3, 31}, {2007, 2, 1}, 1);
    // entered later but not valid on 10 March
    AddSpecialPrice("VEVO01", "CIKK2", "", 600, {2007, 4, 1}, {2007, 4, 30}, {2007, 3, 9}, 2);
    AddSpecialPrice("VEVO01", "CIKK3", "EUR", 3, {2007, 1, 1}, {2007, 12, 31}, {2007, 1, 1}, 0);
    EXPECT_FLOAT_EQ(Special("VEVO01", "CIKK1"), 850);
    EXPECT_FLOAT_EQ(Special("VEVO01", "CIKK2"), 750);
    EXPECT_FLOAT_EQ(Special("VEVO01", "CIKK3"), 0);  // only in EUR
    // The price comes back in the currency asked for, without conversion.
    EXPECT_FLOAT_EQ(Special("VEVO01", "CIKK3", "EUR"), 3);
}

// The search tries the partner's own rows first, for the article and then its groups, and turns to
// the linked partner only when these give nothing.
TEST_F(SpecialPricesTest, GroupPriceServesTheArticleAndTheFirstLinkThePartner)
{
    AddArticle("CIKK1", 1000, "G1", "G2", "G3");
    AddArticle("CIKK2", 1000, "G1", "G2", "G3");
    AddPartner("VEVO01", "CSOP1");
    AddPartner("VEVO02", "CSOP1");
    AddPartner("CSOP1");
    AddSpecialPrice("VEVO01", "G2", "", 900, {2007, 1, 1}, {2007, 12, 31}, {2007, 1, 1});
    AddSpecialPrice("VEVO01", "CIKK2", "", 880, {2007, 1, 1}, {2007, 12, 31}, {2007, 1, 1});
    AddSpecialPrice("CSOP1", "CIKK1", "", 870, {2007, 1, 1}, {2007, 12, 31}, {2007, 1, 1});
    // The link's 870 is lower, yet 900 is expected: the order of the search decides, not the
    // cheaper price.
    EXPECT_FLOAT_EQ(Special("VEVO01", "CIKK1"), 900);  // its own group price before the link's article price
    EXPECT_FLOAT_EQ(Special("VEVO01", "CIKK2"), 880);
    // VEVO02 has no special price of its own, so the row of its link CSOP1 serves it.
    EXPECT_FLOAT_EQ(Special("VEVO02", "CIKK1"), 870);
}

TEST_F(SpecialPricesTest, MissingArticleRaises)
{
    // The partner exists, so the exception can only be due to the article. An unknown article is
    // an error, not a missing price that would come back as 0.
    AddPartner("VEVO01");
    EXPECT_THROW(Special("VEVO01", "NINCS"), EBorvikaException);
}

TEST_F(SpecialPricesTest, PartnerPriceConvertsAtTheVoucherDatesBuyingRate)
{
    const auto article = AddArticle("CIKK1", 1000);
    const auto partner = AddPartner("VEVO01", "", "", "EUR");
    AddRate("EUR", {2007, 3, 1}, 250, 260);
    AddRate("EUR", {2007, 3, 11}, 300, 310);  // after the voucher date
    AddSpecialPrice("VEVO01", "CIKK1", "EUR", 4, {2007, 1, 1}, {2007, 12, 31}, {2007, 1, 1});
    // 4 EUR at 250 make 1000. The second figure of the same rate would make 1040, and the rate of
    // 11 March 1200.
    EXPECT_DOUBLE_EQ(PartnerPrice(article, partner), 1000.0);
}

// Walks from the partner along its links until a partner with a price for the article turns up.
// Without one, the article's list price of 1000 is used.
TEST_F(SpecialPricesTest, OwnPricesFollowTheLinksAndStopAtAPartnerMetAgain)
{
    settings_.vevokx = true;
    const auto article = AddArticle("CIKK1", 1000);
    const auto own = AddPartner("VEVO01", "CSOP1");
    const auto linked = AddPartner("VEVO02", "CSOP1");
    AddPartner("CSOP1", "CSOP2");
    AddPartner("CSOP2", "CSOP3");
    AddPartner("CSOP3");
    // KOR1 and KOR2 link to each other and have no price, so the walk would go round for ever if
    // it did not stop at a partner it has already visited.
    const auto circle = AddPartner("KOR1", "KOR2");
    AddPartner("KOR2", "KOR1");
    const auto none = AddPartner("VEVO03");
    AddVevokx("CIKK1", "VEVO01", 910);
    AddVevokx("CIKK1", "CSOP3", 930);
    EXPECT_DOUBLE_EQ(PartnerPrice(article, own), 910);
    // CSOP1 and CSOP2 have no price, so VEVO02 gets its 930 three links away, from CSOP3. VEVO01
    // could reach the same row, but its own 910 comes first.
    EXPECT_DOUBLE_EQ(PartnerPrice(article, linked), 930);
    EXPECT_DOUBLE_EQ(PartnerPrice(article, circle), 1000);
    EXPECT_DOUBLE_EQ(PartnerPrice(article, none), 1000);
    settings_.vevokx = false;
    EXPECT_DOUBLE_EQ(PartnerPrice(article, own), 1000);
    // Asked directly, the own price is 0 when the setting is off; the fall back to the list price
    // belongs to GetPartnerArticlePrice.
    EXPECT_FLOAT_EQ(GetPartnerOwnArticlePrice(article, own, man_.Vevokx(), man_.Deviza(), settings_), 0);
    settings_.vevokx = true;
    EXPECT_FLOAT_EQ(GetPartnerOwnArticlePrice(article, own, man_.Vevokx(), man_.Deviza(), settings_), 910);
}

TEST_F(SpecialPricesTest, PriceByKindIsASpecarColumnOrTheSupplierPriceAtItsRate)
{
    const auto article = AddArticle("CIKK1", 1000);
    // Each column holds its own number, so the result tells which column was read.
    AddSpecar("CIKK1", {1, 2, 3, 4, 5, 6, 7, 8});
    AddPartner("SZALL1", "", "", "EUR");
    AddRate("EUR", {2007, 3, 1}, 250, 260);
    auto line = Zero<schema::SZALIT_Record>();
    Put(line.cikk, 8, "CIKK1");
    Put(line.szallito, 6, "SZALL1");
    line.katalog = 2;
    InsertRecord(man_.Szalit(), line);
    char supplier[6];
    Put(supplier, 6, "SZALL1");
    char other[6];
    Put(other, 6, "SZALL2");
    // Kinds 1, 5 and 8 read the column of that number. Kind 0 takes the supplier's catalogue price
    // at the second figure of the rate: 2 * 260 = 520. Kind 9 with a supplier that has no row
    // gives 0.
    const struct {
        int kind;
        const char* partner;
        float price;
    } cases[] = {{1, supplier, 1}, {5, supplier, 5}, {8, supplier, 8}, {0, supplier, 520}, {9, other, 0}};
    // The function wants a reference to an array of six characters, but the table holds plain
    // pointers. The cast is valid only because both buffers have exactly that size; a shorter
    // string literal in the table would be read past its end.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetArticlePriceByKind(article, man_.Szalit(), man_.Deviza(), c.kind,
                                              *reinterpret_cast<const char(*)[6]>(c.partner), man_.Specar(),
                                              man_.Ugyfel(), settings_),
                        c.price)
            << c.kind;
}

TEST_F(SpecialPricesTest, PromotionsByKindPartnerLinkAndGroup)
{
    AddPartner("VEVO01", "CSOP1");
    const auto partner = AddPartner("VEVO02", "CSOP1");
    AddPromotion("VEVO02", "CIKK1", {2007, 3, 1}, {2007, 3, 31}, 990, 2);
    AddPromotion("VEVO02", "CIKK2", {2007, 3, 1}, {2007, 3, 31}, 10, 0);
    AddPromotion("VEVO02", "CIKK3", {2007, 3, 1}, {2007, 3, 31}, 10, 1);
    // Reached only by combining two steps: from VEVO02 to its link, and from CIKK5 to its group.
    AddPromotion("CSOP1", "AKCGRP", {2007, 2, 1}, {2007, 3, 31}, 500, 2);
    AddPromotion("VEVO02", "CIKK4", {2007, 1, 1}, {2007, 2, 28}, 10, 2);  // over
    AddPromotion("VEVO02", "CIKK4", {2007, 3, 11}, {2007, 3, 31}, 20, 2);  // not yet
    // With a list price of 2000, kind 0 takes 10% off the row price, 1000 to 900, while kind 1
    // ignores the row price of 1200 and takes 10% off the list price, giving 1800.
    const struct {
        const char* code;
        const char* group;
        float rowPrice;
        bool applies;
        float price, listPrice;
    } cases[] = {{"CIKK1", "", 1200, true, 990, 990},  {"CIKK2", "", 1000, true, 900, 900},
                 {"CIKK3", "", 1200, true, 1800, 1800}, {"CIKK5", "AKCGRP", 1000, true, 500, 500},
                 {"CIKK4", "", 1000, false, 0, 2000}};
    for (const auto& c : cases) {
        // Built anew for each case, because a promotion also overwrites the article's list price.
        // When none applies, both price and ar stay as they were.
        auto article = Article(c.code, 2000, c.group);
        float price = 0;
        EXPECT_EQ(ApplyPromotionPrice(Header("VEVO02"), article, partner, man_.Akciok(), c.rowPrice, price),
                  c.applies)
            << c.code;
        EXPECT_FLOAT_EQ(price, c.price) << c.code;
        EXPECT_FLOAT_EQ(article.ar, c.listPrice) << c.code;
    }
}

TEST_F(SpecialPricesTest, SelectedPriceFollowsKotar)
{
    const auto article = AddArticle("CIKK1", 1000);
    AddSpecar("CIKK1", {11, 12, 13, 14, 15, 16, 17, 18});
    const auto bare = Article("CIKK2", 500);
    // Kotar 0 takes the list price, 1 and 3 the SPECAR column of that number, and -1 the price
    // passed in, here 77. Kotar 4 gives 0 although the fourth column holds 14. An article without
    // a SPECAR row gets 0 for a column, not its list price.
    const struct {
        int kotar;
        double withRow, withoutRow;
    } cases[] = {{0, 1000, 500}, {1, 11, 0}, {3, 13, 0}, {-1, 77, 77}, {4, 0, 0}};
    for (const auto& c : cases) {
        settings_.kotar = c.kotar;
        EXPECT_DOUBLE_EQ(SelectArticlePrice(77, article, man_.Specar(), settings_), c.withRow) << c.kotar;
        EXPECT_DOUBLE_EQ(SelectArticlePrice(77, bare, man_.Specar(), settings_), c.withoutRow) << c.kotar;
    }
}

} // namespace
