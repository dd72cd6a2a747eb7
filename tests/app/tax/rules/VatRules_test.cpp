// The rule table by generation: which rows and cells an item feeds, the EU
// lists, the rounding of the return rows.
#include "app/tax/rules/VatRules.h"

#include <gtest/gtest.h>

using namespace tax;

namespace {

// The parameter is the VAT parameter that a movement code carries, and the relation tells a
// taxable base line from a VAT line or an A.N.K. or T.A.M. one. Facts not given here keep their
// defaults.
TItemFacts Item(int parameter, int relation, int rate, double amount)
{
    TItemFacts item;
    item.parameter = parameter;
    item.relation = relation;
    item.rate = rate;
    item.amount = amount;
    return item;
}

// Called without a number it stands for a home partner; the tests set the EVA and private person
// flags on the returned value.
TPartnerFacts Partner(const char* euNumber = "")
{
    TPartnerFacts partner;
    partner.euNumber = euNumber;
    return partner;
}

// "row@rate" of every posting, "!" for one without a cell.
QStringList Rows(const TClassification& classified)
{
    QStringList rows;
    // The plus signs bind tighter than <<, so each posting becomes one string, in the order of the
    // postings. A posting to a row with a single cell shows the bare name, as KozossegiLevonhato;
    // one by rate shows NormalFiz@25, or NormalFiz@20! when the generation has no such cell.
    for (const TPosting& posting : classified.postings)
        rows << posting.row + (posting.cellRate == kSingleCell ? QString() : QStringLiteral("@%1").arg(posting.cellRate))
                    + (posting.hasCell ? QString() : QStringLiteral("!"));
    return rows;
}

} // namespace

TEST(VatRulesTest, RowsByGeneration)
{
    struct TCase {
        const char* name;
        TGeneration generation;
        TItemFacts item;
        TPartnerFacts partner;
        QStringList rows;
    };
    TPartnerFacts eva = Partner();
    eva.eva = true;
    TPartnerFacts privatePerson = Partner();
    privatePerson.privatePerson = true;
    // An empty list means that the item feeds no row at all, whereas a name with "!" means that
    // the row is known but has no cell for the rate. Several cases repeat an item under another
    // generation: 20 % has no cell in Y2004 and gains one in Y2005, and an EU supplier's base line
    // feeds two rows in Y2004 but one in Y2005.
    const TCase cases[] = {
        {"A.N.K. outside parameter 1", TGeneration::Y2004, Item(0, Ank, 25, 100), Partner(), {}},
        {"A.N.K. under parameter 1", TGeneration::Y2004, Item(1, Ank, 0, 100), Partner(), {"Exportx"}},
        {"0 % VAT line under 0", TGeneration::Y2004, Item(0, VatLine, 0, 0), Partner(), {"NormalFiz@0!"}},
        {"T.A.M. line", TGeneration::Y2006, Item(0, Tam, 0, 100), Partner(), {"NormallFizTAM"}},
        {"20 % under 2004 has no cell", TGeneration::Y2004, Item(0, Taxable, 20, 100), Partner(), {"NormalFiz@20!"}},
        {"20 % from 2005", TGeneration::Y2005, Item(0, Taxable, 20, 100), Partner(), {"NormalFiz@20"}},
        {"27 % never", TGeneration::Y2006, Item(0, VatLine, 27, 27), Partner(), {"NormalFiz@27!"}},
        {"EU supplier 2004", TGeneration::Y2004, Item(24, Taxable, 25, 100), Partner("DE123"),
         {"NormallLev@25", "KozossegiLevonhato"}},
        {"EU supplier 2005", TGeneration::Y2005, Item(24, Taxable, 25, 100), Partner("DE123"), {"KozossegiLevonhato"}},
        {"EU supplier 2006", TGeneration::Y2006, Item(24, VatLine, 20, 20), Partner("DE123"), {"KozossegiLevonhato"}},
        {"home supplier of an EVA partner", TGeneration::Y2006, Item(24, VatLine, 20, 20), eva, {"NormallLev@20", "EVA"}},
        {"EU sale", TGeneration::Y2006, Item(1, Taxable, 0, 100), Partner("DE123"), {"EUExport"}},
        {"parameter 43 only in 2005", TGeneration::Y2006, Item(43, Taxable, 20, 100), Partner(), {}},
        {"advance VAT line negative", TGeneration::Y2004, Item(28, VatLine, 25, -25), Partner(), {"NormalFiz@25"}},
        {"advance VAT line positive", TGeneration::Y2004, Item(28, VatLine, 25, 25), Partner(),
         {"Eloleg", "NormalFiz@25"}},
        {"car of a private person", TGeneration::Y2005, Item(48, Taxable, 25, 100), privatePerson,
         {"EUGkErt", "EUGkErtMagán"}},
        {"EU car purchase 2006", TGeneration::Y2006, Item(49, VatLine, 25, 25), Partner(), {"EUGkBesz@25"}},
        {"unknown parameter", TGeneration::Y2006, Item(47, Taxable, 20, 100), Partner(), {}},
        {"27 % from 2012", TGeneration::Y2012, Item(0, Taxable, 27, 100), Partner(), {"NormalFiz@27"}},
        {"27 % VAT line from 2012", TGeneration::Y2012, Item(0, VatLine, 27, 27), Partner(), {"NormalFiz@27"}},
        {"0 % VAT line from 2012", TGeneration::Y2012, Item(0, VatLine, 0, 0), Partner(), {"NormalFiz@0!"}},
        {"25 % no longer in 2012", TGeneration::Y2012, Item(0, Taxable, 25, 100), Partner(), {"NormalFiz@25!"}},
        {"18 % deductible from 2012", TGeneration::Y2012, Item(24, VatLine, 18, 18), Partner(), {"NormallLev@18"}},
        {"EU supplier from 2012", TGeneration::Y2012, Item(24, VatLine, 27, 27), Partner("DE123"),
         {"KozossegiLevonhato"}},
        {"service from abroad 2012", TGeneration::Y2012, Item(2, VatLine, 27, 27), Partner(), {"ImpSzolg@27"}},
        {"community acquisition 2012", TGeneration::Y2012, Item(30, Taxable, 0, 100), Partner(), {"KozossegFiz@0"}},
        {"reverse charge 2012", TGeneration::Y2012, Item(31, VatLine, 5, 5), Partner(), {"K29/DFiz@5"}},
        {"EU car purchase 2012", TGeneration::Y2012, Item(49, VatLine, 27, 27), Partner(), {"EUGkBesz@27"}},
        {"EU car purchase at 25 % in 2012", TGeneration::Y2012, Item(49, VatLine, 25, 25), Partner(),
         {"EUGkBesz@25!"}},
        {"waste 2012", TGeneration::Y2012, Item(51, VatLine, 27, 27), Partner(), {"HulladekFelv"}},
        {"agricultural surcharge 2012", TGeneration::Y2012, Item(13, VatLine, 7, 7), Partner(), {"Megzogazd@7"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Rows(ClassifyItem(c.generation, c.item, c.partner, false)), c.rows) << c.name;
}

TEST(VatRulesTest, EuListsTakeTheBaseLinesOfForeignPartners)
{
    const TClassification sale = ClassifyItem(TGeneration::Y2006, Item(1, Taxable, 0, 500), Partner("DE123"), false);
    EXPECT_TRUE(sale.toEuSales);
    EXPECT_DOUBLE_EQ(sale.euSale, 500);
    // A Hungarian number marks a home partner, so the same sale stays off the EU list.
    EXPECT_FALSE(ClassifyItem(TGeneration::Y2006, Item(1, Taxable, 0, 500), Partner("HU123"), false).toEuSales);
    const TClassification purchase =
        ClassifyItem(TGeneration::Y2006, Item(30, Taxable, 20, 700), Partner("AT1"), false);
    EXPECT_TRUE(purchase.toEuPurchases);
    EXPECT_DOUBLE_EQ(purchase.euPurchase, 700);
    // The VAT line of the same kind of purchase is left out; with it the list would show 840
    // instead of 700.
    EXPECT_FALSE(ClassifyItem(TGeneration::Y2006, Item(30, VatLine, 20, 140), Partner("AT1"), false).toEuPurchases);
}

TEST(VatRulesTest, CreditOutsideThePeriodIn2005Only)
{
    // Only the last argument differs from the other calls. In Y2005 it adds a second posting after
    // the usual one; in Y2006 the same flag changes nothing.
    EXPECT_EQ(Rows(ClassifyItem(TGeneration::Y2005, Item(1, Taxable, 0, 100), Partner("DE1"), true)),
              QStringList({"EUExport", "Kozossegi Jovairas"}));
    EXPECT_EQ(Rows(ClassifyItem(TGeneration::Y2006, Item(1, Taxable, 0, 100), Partner("DE1"), true)),
              QStringList({"EUExport"}));
}

TEST(VatRulesTest, TotalsTakeOnlyPostingsWithACell)
{
    TVatTotals totals;
    // The loop reads a data member of the returned temporary, which keeps the whole result alive
    // until the loop ends. An accessor returning a reference would not do so before C++23.
    for (const TPosting& posting :
         ClassifyItem(TGeneration::Y2004, Item(0, Taxable, 20, 100), Partner(), false).postings)
        totals.Add(posting);
    for (const TPosting& posting :
         ClassifyItem(TGeneration::Y2004, Item(0, Taxable, 25, 300), Partner(), false).postings)
        totals.Add(posting);
    EXPECT_DOUBLE_EQ(totals.Cell("NormalFiz", 25).base, 300);
    // The 100 at 20 % was passed to Add but has no cell in Y2004, so it is dropped; reading the
    // cell that does not exist gives 0.
    EXPECT_DOUBLE_EQ(totals.Cell("NormalFiz", 20).base, 0);
}

TEST(VatRulesTest, RoundToThousand)
{
    struct TCase {
        double value, rounded;
    };
    // A half is rounded upwards, not away from zero: 2500 gives 3000 but -2500 gives -2000. The
    // pair 2500 and 3500 also rules out rounding halves to the even thousand, which would turn
    // 2500 into 2000.
    for (const TCase& c : {TCase{2500, 3000}, TCase{2499.99, 2000}, TCase{3500, 4000}, TCase{-2500, -2000},
                           TCase{0, 0}})
        EXPECT_DOUBLE_EQ(RoundToThousand(c.value, TGeneration::Y2004), c.rounded) << c.value;
    // The generations do not follow the years in order: 7 is Y2006, but 8 and 11 go back to Y2004
    // before 12 starts Y2012. Years have two digits, and 95 must not pass for a year after 12, so
    // a plain "from 12 on" comparison would be wrong.
    EXPECT_EQ(GenerationOfYear(5), TGeneration::Y2005);
    EXPECT_EQ(GenerationOfYear(7), TGeneration::Y2006);
    EXPECT_EQ(GenerationOfYear(8), TGeneration::Y2004);
    EXPECT_EQ(GenerationOfYear(11), TGeneration::Y2004);
    EXPECT_EQ(GenerationOfYear(12), TGeneration::Y2012);
    EXPECT_EQ(GenerationOfYear(26), TGeneration::Y2012);
    EXPECT_EQ(GenerationOfYear(95), TGeneration::Y2004);
}
