// The item price: which voucher types are priced, movement price kinds,
// the partner's prices and promotions, and the discount rules of the
// partner's head with their candidates and the choice between them.
#include "app/vouchers/procedures/TWUgystd.h"

#include "base/core/CodePage.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "tests/app/vouchers/PriceFixture.h"
#include "tests/base/userfields/FieldDefKit.h"

#include <gtest/gtest.h>

using namespace vouchers;
using namespace pricetest;

namespace {

// Adds to the price fixture one article with a list price of 1000 and one partner without a group.
// With this list price 1 % is 10, so the expected prices can be read as percentages.
class TWUgystdTest : public PriceTest {
protected:
    void SetUp() override
    {
        PriceTest::SetUp();
        // A partner linked to this group code is priced in retail mode, where the highest
        // candidate wins and not the lowest.
        Put(settings_.kiskercsop.data(), 6, "KISKER");
        AddArticle("CIKK1", 1000, "GRP1");
        AddPartner("VEVO01");
    }

    // A discount head valid in March on the posting date (date kind 6).
    void AddHead(const char* partner, uint16_t rules, float general, std::array<int, 3> from = {2007, 3, 1},
                 std::array<int, 3> to = {2007, 3, 31}, uint8_t dateKind = 6)
    {
        auto head = Zero<schema::UGYFEN_Record>();
        Put(head.ugyf, 6, partner);
        // The rules are a bit mask: 2 | 64 switches on two of them together. The general discount
        // is a separate percentage and needs no bit.
        head.engjel = rules;
        head.engedm = general;
        SetDate3(head.dtol, from[0], from[1], from[2]);
        SetDate3(head.dig, to[0], to[1], to[2]);
        head.stat = dateKind;
        InsertRecord(man_.Ugyfen(), head);
    }

    // Prices CIKK1 for a partner through the whole of CalcItemPrice, with the records read back
    // from the tables. A caller passes its own bonus list to see what is added to it, or its own
    // object to set a hook.
    float Price(const char* partnerCode, float quantity = 1, uint8_t btip = 1, uint8_t priceKind = 0,
                TDiscountEntries* bonus = nullptr, TWUgystd* procedures = nullptr)
    {
        // Built anew at each call, so a setting changed between two calls takes effect in the
        // next.
        TWUgystd own(settings_);
        TWUgystd& object = procedures ? *procedures : own;
        schema::CTORZS_Record article;
        ops(article);
        schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, partnerCode, std::strlen(partnerCode));
        // Partner keys are 6 bytes padded with spaces, so the code must not be longer than 6: the
        // unsigned difference would wrap round.
        std::memset(key + std::strlen(partnerCode), ' ', 6 - std::strlen(partnerCode));
        man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key);
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.arfajta = priceKind;
        THeader header = Header(partnerCode, btip);
        TDiscountEntries entries;
        // The line value passed on is the quantity at CIKK1's list price, for example 50 * 1000 =
        // 50000.
        return object.CalcItemPrice(article, header, partner, movement, quantity, quantity * 1000.0,
                                    TPriceFiles::Of(man_), nullptr, bonus ? *bonus : entries);
    }

    // Kept apart and void because ASSERT_TRUE leaves the function with a plain return, which a
    // function returning a float cannot have.
    void ops(schema::CTORZS_Record& article)
    {
        uint8_t key[255] = {};
        std::memcpy(key, "CIKK1   ", 8);
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    }
};

// A partner without a group and one whose group has no head either: both end at the article's own
// price.
TEST_F(TWUgystdTest, WithoutAnyHeadTheListPrice)
{
    AddPartner("VEVO02", "CSOP1");
    AddPartner("CSOP1");
    EXPECT_FLOAT_EQ(Price("VEVO01"), 1000);
    EXPECT_FLOAT_EQ(Price("VEVO02"), 1000);
}

TEST_F(TWUgystdTest, PricedVoucherTypesFollowNlofkv)
{
    // A general 10 % makes the outcomes distinct: 900 for a priced type, 0 for one that is not
    // priced, while 1000 would mean a lost discount.
    AddHead("VEVO01", 0, 10);
    // Type 1 is priced either way. With nlofkv set type 3 joins it, without it type 14 does; 2 and
    // 12 get no price here.
    const struct {
        bool nlofkv;
        uint8_t btip;
        float price;
    } cases[] = {{true, 1, 900}, {true, 3, 900}, {true, 14, 0}, {false, 1, 900},
                 {false, 3, 0},  {false, 14, 900}, {false, 12, 0}, {false, 2, 0}};
    for (const auto& c : cases) {
        settings_.nlofkv = c.nlofkv;
        EXPECT_FLOAT_EQ(Price("VEVO01", 1, c.btip), c.price) << c.nlofkv << " " << int(c.btip);
    }
    // The loop ended with nlofkv false, where type 12 gave 0. This switch alone brings it to 900.
    settings_.szallertek = true;
    EXPECT_FLOAT_EQ(Price("VEVO01", 1, 12), 900);
}

TEST_F(TWUgystdTest, MovementPriceKindsTakeASpecarColumn)
{
    // The discount is there to show that a movement price kind bypasses it: kind 2 without a row
    // gives 1000, not 900.
    AddHead("VEVO01", 0, 10);
    AddArticle("CIKK2", 500);
    // Kind n takes column n of the row, so 2 gives 22 and 8 gives 88. Without a row kind 2 falls
    // back to the list price and kind 5 gives 0. Kind 0 ignores the row and follows the partner's
    // discounts.
    const struct {
        uint8_t kind;
        bool withRow;
        float price;
    } cases[] = {{2, false, 1000}, {5, false, 0}, {2, true, 22}, {5, true, 55}, {8, true, 88}, {0, true, 900}};
    for (const auto& c : cases) {
        if (c.withRow)
            AddSpecar("CIKK1", {11, 22, 33, 44, 55, 66, 77, 88});
        EXPECT_FLOAT_EQ(Price("VEVO01", 1, 1, c.kind), c.price) << int(c.kind) << c.withRow;
        if (c.withRow) {
            uint8_t key[255] = {};
            schema::SPECAR_Record row;
            std::memcpy(key, "CIKK1   ", 8);
            // Delete works on the record the file is positioned on, so the read has to come first.
            // Removing the row lets the next case add its own without a duplicate.
            ASSERT_TRUE(man_.Specar()->btrv(engine::op::kGetEqual, &row, 0, key));
            ASSERT_TRUE(man_.Specar()->btrv(engine::op::kDelete, &row, 0, key));
        }
    }
}

// Each enabled rule offers a candidate price, and for this partner outside retail the lowest one
// wins. The rule rows stay for all cases; the head and the special-price row are made and removed
// per case.
TEST_F(TWUgystdTest, RulesAndTheirChoice)
{
    // Second case traced: quantity 50 passes the break at 40, 8 % off gives 920, the general 5 %
    // gives 950, and the lower 920 is chosen. In the third, quantity 5 is under the break at 10,
    // so 950 from the general discount beats the list price.
    const struct {
        const char* name;
        uint16_t rules;
        float general;
        float quantity;
        bool specar;
        float price;
    } cases[] = {
        // special-price column 1 clears the quantity-break and general slots
        {"break and column", 2 | 64, 10, 50, true, 11},
        // without its row the column gives nothing
        {"break without column", 2 | 64, 5, 50, false, 920},
        // below the first threshold the break gives the list price
        {"below the first break", 2, 5, 5, false, 950},
        {"rule 1", 1, 0, 1, false, 970},
        // kind 12 has no formula: no candidate, the article's price
        {"rule 4096 alone", 4096, 0, 1, false, 1000},
        {"rule 4096 and a general discount", 4096, 10, 1, false, 900},
        // a surcharge above the list price sets every slot
        {"small-quantity surcharge", 1024 | 1, 10, 1, false, 1100},
        {"small quantity reached", 1024, 0, 20, false, 1000},
    };
    // Two steps of the same rule, told apart by their row number: 4 % from quantity 10 and 8 %
    // from 40.
    AddRule("VEVO01", "CIKK1", 2, 1, 10, 4);
    AddRule("VEVO01", "CIKK1", 2, 2, 40, 8);
    AddRule("VEVO01", "CIKK1", 1, 1, 0, 3);
    // A negative percentage is a surcharge: 1000 less -10 % is 1100.
    AddRule("VEVO01", "CIKK1", 1024, 1, 0, -10);
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    std::memcpy(key, "CIKK1   ", 8);
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
    // The article's small quantity. With 10 here, quantity 1 pays the surcharge and quantity 20
    // does not. The record was read whole just before, so the update keeps its other fields and
    // has a current record to work on.
    article.alap = 10;
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    for (const auto& c : cases) {
        AddHead("VEVO01", c.rules, c.general);
        if (c.specar)
            AddSpecar("CIKK1", {11, 22, 33, 44, 55, 66, 77, 88});
        EXPECT_FLOAT_EQ(Price("VEVO01", c.quantity), c.price) << c.name;
        schema::UGYFEN_Record head;
        uint8_t headKey[255] = {};
        std::memcpy(headKey, "VEVO01", 6);
        ASSERT_TRUE(man_.Ugyfen()->btrv(engine::op::kGetEqual, &head, 0, headKey));
        // The next case adds a head for the same partner, so this one must be gone or the old
        // rules could still be found.
        ASSERT_TRUE(man_.Ugyfen()->btrv(engine::op::kDelete, &head, 0, headKey));
        if (c.specar) {
            schema::SPECAR_Record row;
            // The key still holds CIKK1 from the article, and the special-price file is searched
            // by the same padded code.
            ASSERT_TRUE(man_.Specar()->btrv(engine::op::kGetEqual, &row, 0, key));
            ASSERT_TRUE(man_.Specar()->btrv(engine::op::kDelete, &row, 0, key));
        }
    }
}

TEST_F(TWUgystdTest, RuleRowsComeFromTheGroupCodeAndTheAllPartnersRule)
{
    // Lets rule rows match by the article's group as well: the row below names GRP1, not CIKK1,
    // and its 6 % gives 940.
    settings_.cikkcsop = 1;
    AddHead("VEVO01", 1, 0);
    AddRule("VEVO01", "GRP1", 1, 1, 0, 6);
    EXPECT_FLOAT_EQ(Price("VEVO01"), 940);
    AddPartner("VEVO02");
    AddHead("VEVO02", 1, 0);
    // A row with an empty partner code is for all partners. VEVO02 has no row of its own and gets
    // 7 % from this one.
    AddRule("", "CIKK1", 1, 1, 0, 7);
    EXPECT_FLOAT_EQ(Price("VEVO02"), 930);
    // an inactive row counts for nothing
    AddPartner("VEVO03");
    AddHead("VEVO03", 1, 0);
    // The last argument makes the row inactive. Counted, its 50 % would give 500; skipped, the
    // all-partners row gives 930 again.
    AddRule("VEVO03", "CIKK1", 1, 1, 0, 50, 0);
    EXPECT_FLOAT_EQ(Price("VEVO03"), 930);
}

TEST_F(TWUgystdTest, RetailPartnerWithAnInvalidHeadAndNoRuleGetsTheListPrice)
{
    AddPartner("KISKER");
    AddPartner("BOLT01", "KISKER");
    // Both heads ended in January and the posting date is in March, so neither the partner's own
    // nor the one with the blank code applies.
    AddHead("BOLT01", 1 | 2, 10, {2007, 1, 1}, {2007, 1, 31});
    AddHead("      ", 1 | 2, 10, {2007, 1, 1}, {2007, 1, 31});
    EXPECT_FLOAT_EQ(Price("BOLT01"), 1000);
    // in retail mode the highest candidate wins
    AddPartner("BOLT02", "KISKER");
    // Two candidates, 950 from the rule and 900 from the general discount. A partner outside
    // retail would get 900.
    AddHead("BOLT02", 1, 10);
    AddRule("BOLT02", "CIKK1", 1, 1, 0, 5);
    EXPECT_FLOAT_EQ(Price("BOLT02"), 950);
}

// Shows how far the retail check follows group links: the partner's group or that group's own
// group may be KISKER, but nothing further.
TEST_F(TWUgystdTest, RetailModeComesFromTheGroupPartnersOwnGroup)
{
    AddPartner("KISKER");
    AddPartner("ALCSOP", "KISKER");
    AddPartner("MASCSP", "MAS");
    AddPartner("MAS", "KISKER");  // two links away: not retail
    // Two groups that point to each other. The check must come to an end on them and decide for
    // not retail.
    AddPartner("KOR1", "KOR2");
    AddPartner("KOR2", "KOR1");
    // All partners get the same pair of candidates, 950 and 900, so the price alone tells which
    // mode was used.
    const struct {
        const char* partner;
        const char* group;
        float price;  // retail: the highest candidate; else the lowest
    } cases[] = {
        {"BOLT03", "ALCSOP", 950},
        {"BOLT04", "MASCSP", 900},
        {"BOLT05", "KOR1", 900},
        {"BOLT06", "", 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        AddPartner(c.partner, c.group);
        AddHead(c.partner, 1, 10);
        AddRule(c.partner, "CIKK1", 1, 1, 0, 5);
        EXPECT_FLOAT_EQ(Price(c.partner), c.price);
    }
}

TEST_F(TWUgystdTest, PartnersLinkedToEachOtherGetAPrice)
{
    // A circular link without any head: the search for a head has to stop and leave the list
    // price.
    AddPartner("KOR1", "KOR2");
    AddPartner("KOR2", "KOR1");
    EXPECT_FLOAT_EQ(Price("KOR1"), 1000);
    // The head with the blank code is the last resort, used once the linked partners have given
    // none.
    AddHead("      ", 0, 10);
    EXPECT_FLOAT_EQ(Price("KOR1"), 900);
    // a group head is found through the link
    AddPartner("TAG1", "CSOPA");
    AddPartner("CSOPA", "CSOPB");
    AddPartner("CSOPB");
    // This head is two links from TAG1, further than the retail check goes. Its 20 % gives 800,
    // although the all-partners head with 10 % still exists.
    AddHead("CSOPB", 0, 20);
    EXPECT_FLOAT_EQ(Price("TAG1"), 800);
}

TEST_F(TWUgystdTest, BonusGoodsRuleAddsItsPairOnce)
{
    // The bonus rule does not touch the price. It reports partner and article in the caller's
    // list, and pricing the same pair again with that list must not add it twice.
    AddHead("VEVO01", 512, 0);
    AddRule("VEVO01", "CIKK1", 512, 1, 10000, 5);
    TDiscountEntries bonus;
    EXPECT_FLOAT_EQ(Price("VEVO01", 1, 1, 0, &bonus), 1000);
    EXPECT_FLOAT_EQ(Price("VEVO01", 1, 1, 0, &bonus), 1000);
    ASSERT_EQ(bonus.size(), 1u);
    // The entry's codes have a fixed width without a terminator, so they are compared by length
    // and with their padding.
    EXPECT_EQ(QByteArray(bonus[0].ugyf, 6), "VEVO01");
    EXPECT_EQ(QByteArray(bonus[0].cikk, 8), "CIKK1   ");
}

TEST_F(TWUgystdTest, PaymentTermBreakUsesTheHook)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    Put(partner.kod, 6, "VEVO09");
    Put(partner.gy1, 6, "");
    Put(partner.gy2, 6, "");
    // A payment term of 30 reaches the row that starts at 15, and its 2 % gives 980.
    partner.fizhat = 30;
    InsertRecord(man_.Ugyfel(), partner);
    AddHead("VEVO09", 8192, 0);
    AddRule("VEVO09", "CIKK1", 8192, 1, 15, 2);
    EXPECT_FLOAT_EQ(Price("VEVO09"), 980);
    TWUgystd procedures(settings_);
    float seenPercent = 0;
    // The hook receives the rule's percentage and the list price and returns 1000 - 200 + 0.004.
    // The extra 0.004 is more than the float comparison tolerates, so the test passes only if the
    // result is rounded to 800.
    procedures.OnItemPrice = [&](const schema::CTORZS_Record&, float percent, float list) {
        seenPercent = percent;
        return list - 100 * percent + 0.004f;
    };
    // The hook's price, rounded, replaces the discount formula.
    EXPECT_FLOAT_EQ(Price("VEVO09", 1, 1, 0, nullptr, &procedures), 800);
    EXPECT_FLOAT_EQ(seenPercent, 2);
}

TEST_F(TWUgystdTest, PromotionAndPartnerPricesEndThePricing)
{
    settings_.akcioshow = true;
    // 50 % off would give 500. The promotion's 990 is dearer and still wins, so promotions are not
    // candidates among others but end the pricing.
    AddHead("VEVO01", 0, 50);
    auto promotion = Zero<schema::AKCIOK_Record>();
    Put(promotion.ugyf, 6, "VEVO01");
    Put(promotion.cikk, 8, "CIKK1");
    SetDate4(promotion.dtol, 2007, 3, 1);
    SetDate4(promotion.dig, 2007, 3, 31);
    promotion.ertek = 990;
    promotion.tipus = 2;
    InsertRecord(man_.Akciok(), promotion);
    EXPECT_FLOAT_EQ(Price("VEVO01"), 990);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A cikknek akciós ára van (CIKK1)"));

    AddPartner("VEVO02");
    // The partner's own price replaces the list price as the base: 10 % off 700 is 630.
    AddSpecialPrice("VEVO02", "CIKK1", "", 700, {2007, 1, 1}, {2007, 12, 31}, {2007, 1, 1});
    AddHead("VEVO02", 0, 10);
    EXPECT_FLOAT_EQ(Price("VEVO02"), 630);  // the general discount of the partner's price
    // CIKK1 belongs to GRP1. Once that is the base-price group the head's discount is left out,
    // and the partner's 700 stays as it is.
    settings_.alaparas = "GRP1    ";
    EXPECT_FLOAT_EQ(Price("VEVO02"), 700);
}

// The step is a user-defined field of the partner. Its text is looked up in the list of the same
// name in ARTSORT.PAR, and the position there selects the percentage.
TEST_F(TWUgystdTest, ThePartnersPriceStepLowersThePrice)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("FIELDEF.BDT"), QStringLiteral("UTKIEG.BDT")});
    // The field code LEP has to agree in three places: this definition, the section in ARTSORT.PAR
    // and settings_.arlepcso.
    InsertFieldDefs({{.Table = "UGYFEL", .Index = 0, .Code = "LEP", .Type = 's', .Max = 20}});
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ARTSORT.PAR"),
                            "[LEP]\r\nalap\r\nEZUST\r\nARANY\r\n[END]\r\nTOBBI\r\n");
    Put(settings_.arlepcso.data(), 3, "LEP");
    // Positions count from 0: alap is step 0 with 0 %, EZUST 1 with 5 %, ARANY 2 with 10 %, which
    // makes 900 of 1000.
    settings_.stepPercent = [](int step) { return 5.0 * step; };
    TCtkiegx extension(man_.Utkieg(), nullptr);
    const auto setStep = [&](const char* partner, const QByteArray& name) {
        AddPartner(partner);
        extension.ReadRecord(QByteArray(partner).leftJustified(6, ' ').constData());
        // The partner is new and has no extension row yet, so its code is written into the buffer
        // as the key. This comes after ReadRecord, which works on the same buffer.
        std::memcpy(extension.Buffer(), QByteArray(partner).leftJustified(6, ' ').constData(), 6);
        // Field values carry their length in the first byte, so ARANY is stored as the byte 5 and
        // five letters.
        extension.SetFieldValue(char(name.size()) + name, extension.FieldIndexOfCode("LEP"));
        ASSERT_TRUE(extension.Post());
    };
    setStep("ARANY1", "ARANY");
    setStep("ALAP01", "alap");
    setStep("TOBBI1", "TOBBI");  // after [END]: no step
    // VEVO01 has no extension row at all and must be treated like a partner without a step.
    const struct {
        const char* partner;
        double price;
    } cases[] = {{"ARANY1", 900}, {"ALAP01", 1000}, {"TOBBI1", 1000}, {"VEVO01", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, c.partner);
        EXPECT_DOUBLE_EQ(AssortmentStepPrice(1000, partner, &extension, settings_), c.price);
    }
    // The item price takes the step off its rules' price.
    TWUgystd procedures(settings_);
    // ARANY1 has no discount head, so the rules leave 1000 and the step alone makes it 900.
    schema::CTORZS_Record article;
    ops(article);
    schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
    Put(partner.kod, 6, "ARANY1");
    auto movement = Zero<schema::MOZGAS_Record>();
    THeader header = Header("ARANY1");
    TDiscountEntries bonus;
    EXPECT_FLOAT_EQ(procedures.CalcItemPrice(article, header, partner, movement, 1, 1000, TPriceFiles::Of(man_),
                                             &extension, bonus),
                    900);
    // Without an extension table no step can be read, and the price comes back unchanged.
    EXPECT_DOUBLE_EQ(AssortmentStepPrice(1000, partner, nullptr, settings_), 1000);
}

// The program's own object reads the sales parameters from the ERT file at
// each price: the retail group, the base-price group and the price steps.
TEST_F(TWUgystdTest, TheProgramsObjectPricesByTheParameterFiles)
{
    // The parameter files are kept in the DOS code page. The accented keys ügyfcsop and alapáras
    // would not be recognised if written in code page 1250.
    const auto writeDos = [&](const QString& name, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += Cp1250ToDos(ToCp1250(line)) + "\r\n";
        installation_.WriteFile(installation_.CompanyDir() + name, bytes);
    };
    // lepcso1 and lepcso2 are the percentages of steps 1 and 2, so ARANY, at position 2 of the
    // list below, takes 10 %.
    writeDos(QStringLiteral("ERT.INI"),
             {QStringLiteral("ügyfcsop=1"), QStringLiteral("kiskercsop=KISKER"), QStringLiteral("alapáras=ALAP"),
              QStringLiteral("arlepcso=LEP"), QStringLiteral("lepcso1=5"), QStringLiteral("lepcso2=10")});
    writeDos(QStringLiteral("PARAM.INI"), {});
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ARTSORT.PAR"),
                            "[LEP]\r\nalap\r\nEZUST\r\nARANY\r\n[END]\r\n");
    // Loaded after the files are written, as later changes to them would not be in the values read
    // here.
    Ert().Load();
    // Puts the shared parameters back when the test ends, also when an ASSERT leaves it early, so
    // that other tests do not price by this file.
    struct TRestore {
        ~TRestore() { Ert() = Tert(); }
    } restore;

    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("FIELDEF.BDT"), QStringLiteral("UTKIEG.BDT")});
    InsertFieldDefs({{.Table = "UGYFEL", .Index = 0, .Code = "LEP", .Type = 's', .Max = 20}});
    TCtkiegx extension(man_.Utkieg(), nullptr);
    AddPartner("KISKER");
    // Its group is the one named by alapáras in ERT.INI, which is what exempts it from discounts
    // and steps.
    AddArticle("CIKK2", 1000, "ALAP");
    // Traced: 1000 less 5 % is 950, the higher one for retail, and less 10 % it is 855. Outside
    // retail 900 less 10 % is 810. VEVO06 has the same head and rule, yet pays 1000.
    const struct {
        const char* partner;
        const char* group;
        const char* article;
        float price;
    } cases[] = {
        // retail: the highest of 950 (rule) and 900 (general), less step 2's 10 %
        {"BOLT01", "KISKER", "CIKK1", 855},
        // else the lowest, less 10 %
        {"VEVO05", "", "CIKK1", 810},
        // the base-price group keeps the article's price, without the step
        {"VEVO06", "", "CIKK2", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        const schema::UGYFEL_Record partner = AddPartner(c.partner, c.group);
        AddHead(c.partner, 1, 10);
        AddRule(c.partner, c.article, 1, 1, 0, 5);
        extension.ReadRecord(partner.kod);
        std::memcpy(extension.Buffer(), partner.kod, 6);
        // The literal is split because a hex escape takes in all hex digits that follow:
        // "\x05ARANY" in one piece would read the first A as part of the number.
        extension.SetFieldValue(QByteArray("\x05" "ARANY"), extension.FieldIndexOfCode("LEP"));
        ASSERT_TRUE(extension.Post());
        schema::CTORZS_Record article;
        uint8_t key[255] = {};
        Put(reinterpret_cast<char*>(key), 8, c.article);
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        auto movement = Zero<schema::MOZGAS_Record>();
        THeader header = Header(c.partner);
        TDiscountEntries bonus;
        // The shared object is used here, so settings_ of the fixture plays no part and the prices
        // can come only from the files.
        EXPECT_FLOAT_EQ(WUgystd().CalcItemPrice(article, header, partner, movement, 1, 1000, TPriceFiles::Of(man_),
                                                &extension, bonus),
                        c.price);
    }
}

} // namespace
