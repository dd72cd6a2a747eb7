// The item manager's partners, prices, vouchers, job-number, locations and
// ageing pages over a small company: who moved the article, which partners
// are priced, each voucher once, job numbers grouped by a mask and an
// account, a box's vouchers and the stock by age.
#include "app/costs/TKltg.h"
#include "app/managers/itemmanager/ItemJobNumbers.h"
#include "app/managers/itemmanager/ItemLocations.h"
#include "app/managers/itemmanager/ItemPartnerPrices.h"
#include "app/managers/itemmanager/ItemPartners.h"
#include "app/managers/itemmanager/ItemVoucherList.h"
#include "app/vouchers/VoucherImage.h"
#include "base/helpers/DateHelpers.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>

namespace {

using namespace itemmanager;
using vouchers::SetText;

// The codes also serve as names, so a test can compare either with the same constant. The kapcs
// bits are what makes a partner a trading partner or a warehouse.
constexpr const char* kPagesArticle = "LAPCIKK";
constexpr const char* kOtherArticle = "MASIK";
constexpr const char* kCustomer = "VEVO1";     // kapcs bit 4
constexpr const char* kSupplier = "SZALL1";    // kapcs bit 4
constexpr const char* kStore = "RAKT01";       // bits 4 and 5
constexpr uint16_t kIn = 10, kOut = 20, kNoSign = 30;

// The tables created for this suite. A table that a test inserts into has to be listed here, so
// extend the list together with such a test.
const QStringList kPagesTables = {
    QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
    QStringLiteral("BIZMIN.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"),
    QStringLiteral("MOZGAS.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("SZAMLA.BDT"),
    QStringLiteral("FOGLAL.BDT"), QStringLiteral("BIZVAR.BDT"), QStringLiteral("LABFEJ.BDT"),
    QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT"), QStringLiteral("SPECAR.BDT"),
    QStringLiteral("SZALIT.BDT"), QStringLiteral("BIZKAP.BDT"), QStringLiteral("ONKLTG.BDT"),
    QStringLiteral("KONTENER.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("ENGTIP.BDT"),
    QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("MUSZAM.BDT")};

// One item line of a voucher.
struct TPagesLine {
    const char* article = kPagesArticle;
    uint16_t kod = kIn;
    float quantity = 1;
    double amount = 0;
    const char* job = "";
    const char* fk1 = "";
    const char* fk2 = "";
    int32_t box = 0;
};

// Lays down three partners, two articles and three movement codes, but no vouchers. Each test
// stores its own, so the dates and quantities it relies on stand next to its expectations.
class ItemArticlePagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kPagesTables);
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), "x=1\r\n");
        // 16 is bit 4 alone; 48 is bits 4 and 5 together, which marks the store as a warehouse.
        for (auto [code, kapcs] : {std::tuple{kCustomer, 16}, std::tuple{kSupplier, 16}, std::tuple{kStore, 48}})
            AddPartner(code, uint8_t(kapcs));
        for (const char* code : {kPagesArticle, kOtherArticle}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.cnev, code);
            article.isz = 5;
            article.stat = 1;
            article.kjel = 1;
            InsertRecord(man_.Ctorzs(), article);
            // The main article's record is kept because the ageing call takes the whole record and
            // Code() cuts the key from it.
            if (std::strcmp(code, kPagesArticle) == 0)
                article_ = article;
        }
        // The third code has a record with sign 0, which is a different case from a code without a
        // record: it is found but has no direction.
        for (auto [code, stock] : {std::tuple{kIn, 1}, std::tuple{kOut, -1}, std::tuple{kNoSign, 0}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.nev, "Mozgas");
            movement.keszlet = int8_t(stock);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        costs_ = std::make_unique<costs::TKltg>();
        costs_->SetTopMan(&man_);
    }

    void AddPartner(const char* code, uint8_t kapcs)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, code);
        partner.kapcs = kapcs;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // A voucher of the type dated 2007 month/day with its lines; returns its key.
    QByteArray Store(uint8_t btip, int month, int day, const char* partner, const std::vector<TPagesLine>& lines,
                     uint8_t stat = 1, const char* warehouse = "")
    {
        // Eight characters and the terminator: "V" and seven digits. GoogleTest builds a new
        // fixture for each test, so the counter restarts and the first voucher of a test is
        // V0000001, a number the expectations rely on.
        char number[9];
        std::snprintf(number, sizeof number, "V%07d", ++numbers_);
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = btip;
        SetText(header.bszam, number);
        const uint8_t date[3] = {7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.bdatum, date, 3);
        header.tdatum[0] = 20;
        std::memcpy(header.tdatum + 1, date, 3);
        SetText(header.ugyf, partner);
        SetText(header.kulso_rakt, warehouse);
        header.stat = stat;
        header.tetdb = uint8_t(lines.size());
        InsertRecord(man_.Bizfej(), header);
        uint8_t line = 0;
        for (const TPagesLine& each : lines) {
            auto item = Zero<schema::BIZTET_Record>();
            // Both records begin with the same twelve bytes: one for the type, eight for the
            // number and three for the date. Copying them gives the line the key of its header.
            std::memcpy(&item, &header, 12);
            item.sor = ++line;
            std::memcpy(item.tdatum, header.tdatum, 4);
            SetText(item.ugyf, partner);
            SetText(item.ckod, each.article);
            SetText(item.muszam, each.job);
            SetText(item.fk1, each.fk1);
            SetText(item.fk2, each.fk2);
            item.kod = each.kod;
            item.menny = each.quantity;
            item.ertek = each.amount;
            item.lokazon = each.box;
            // The lines take the header's status, so a voucher stored with 0 is void on both
            // levels.
            item.stat = stat;
            item.tettip = 2;
            InsertRecord(man_.Biztet(), item);
        }
        // The same twelve bytes that the page functions report as Key, so a test can compare them
        // or pass them on as they are.
        return QByteArray(reinterpret_cast<const char*>(&header), 12);
    }

    // The whole eight-byte field with its padding, since lookups compare the full width; "LAPCIKK"
    // alone would be one byte short.
    QByteArray Code() const { return QByteArray(article_.ckod, 8); }

    // costs_ points to man_ and is declared after it, so it is destroyed first; the installation
    // with the files is destroyed last.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    std::unique_ptr<costs::TKltg> costs_;
    schema::CTORZS_Record article_{};
    int numbers_ = 0;
};

PackedDate DayOf2007(int month, int day)
{
    return PackedDate{20, 7, uint8_t(month), uint8_t(day)};
}

// --- "Pa&rtnerek" ---

TEST_F(ItemArticlePagesTest, PartnersByDirectionWithoutWarehousesStornosOrSignlessCodes)
{
    // The two March receipts of the supplier merge into one row of 15, and the one valid issue
    // leaves -4. Each further voucher breaks exactly one condition: counting the warehouse would
    // raise the receipts by 7, and counting the void one would bring the issues to -13.
    Store(5, 3, 1, kSupplier, {{kPagesArticle, kIn, 10, 1000}});
    Store(5, 3, 2, kSupplier, {{kPagesArticle, kIn, 5, 600}});
    Store(5, 3, 3, kCustomer, {{kPagesArticle, kOut, -4, -800}});
    Store(5, 3, 4, kStore, {{kPagesArticle, kIn, 7, 700}});        // a warehouse partner
    Store(5, 3, 5, kCustomer, {{kPagesArticle, kNoSign, 3, 30}});  // a code without a sign
    Store(5, 3, 6, kCustomer, {{kPagesArticle, kOut, -9, -90}}, 0);  // void
    Store(5, 3, 7, kCustomer, {{kOtherArticle, kOut, -2, -20}});
    Store(9, 3, 8, kCustomer, {{kPagesArticle, kIn, 1, 10}});      // a storno row
    Store(5, 5, 1, kSupplier, {{kPagesArticle, kIn, 100, 100}});   // after the period

    const TArticlePartners partners = CollectArticlePartners(man_, *costs_, Code(), DayOf2007(3, 1), DayOf2007(3, 31));
    ASSERT_EQ(partners.Receipts.Rows.size(), 1u);
    EXPECT_EQ(partners.Receipts.Rows[0].Code.trimmed(), kSupplier);
    EXPECT_EQ(partners.Receipts.Rows[0].Name, QString::fromLatin1(kSupplier));
    EXPECT_DOUBLE_EQ(partners.Receipts.Quantity, 15);
    ASSERT_EQ(partners.Issues.Rows.size(), 1u);
    EXPECT_EQ(partners.Issues.Rows[0].Code.trimmed(), kCustomer);
    EXPECT_DOUBLE_EQ(partners.Issues.Quantity, -4);
}

// The list is limited to the period but its detail is not. In March the supplier delivered 3; the
// detail with sign 1 adds January and November, 2 + 3 + 4 = 9. Sign -1 gives the single issue,
// which must not slip into the receipts.
TEST_F(ItemArticlePagesTest, PartnerDetailHasNoDateLimitAndKeepsToItsDirection)
{
    Store(5, 1, 10, kSupplier, {{kPagesArticle, kIn, 2, 200}}, 1, "R1");
    Store(5, 3, 1, kSupplier, {{kPagesArticle, kIn, 3, 300}});
    Store(5, 11, 20, kSupplier, {{kPagesArticle, kIn, 4, 400}});
    Store(5, 3, 2, kSupplier, {{kPagesArticle, kOut, -1, -100}});

    const TArticlePartners partners = CollectArticlePartners(man_, *costs_, Code(), DayOf2007(3, 1), DayOf2007(3, 31));
    EXPECT_DOUBLE_EQ(partners.Receipts.Quantity, 3);
    const auto detail = ArticlePartnerDetail(man_, *costs_, Code(), kSupplier, 1);
    ASSERT_EQ(detail.size(), 3u);
    double quantity = 0;
    for (const TArticlePartnerDetailRow& row : detail)
        quantity += row.Quantity;
    EXPECT_DOUBLE_EQ(quantity, 9);
    // The detail starts with the oldest voucher, though it lies before the period, and writes the
    // year with two digits.
    EXPECT_EQ(detail[0].Voucher, QStringLiteral("5-V0000001-07.01.10"));
    EXPECT_EQ(detail[0].Warehouse, QStringLiteral("R1"));
    EXPECT_EQ(ArticlePartnerDetail(man_, *costs_, Code(), kSupplier, -1).size(), 1u);
}

// Bit 4 (16) is required, and bit 5 (32) or bit 6 (64) rules the partner out. Bit 7 (128) makes no
// difference.
TEST(ItemArticlePartnerKinds, OnlyTradingPartnersThatAreNoWarehouseNorPlant)
{
    const struct {
        uint8_t kapcs;
        bool ordinary;
    } cases[] = {{16, true}, {16 | 128, true}, {48, false}, {16 | 64, false}, {0, false}, {32, false}};
    for (const auto& c : cases) {
        schema::UGYFEL_Record partner{};
        partner.kapcs = c.kapcs;
        EXPECT_EQ(IsOrdinaryPartner(partner), c.ordinary) << int(c.kapcs);
    }
}

// --- "Á&rak" ---

TEST(ItemArticlePriceList, HiddenCodesPartnersOfNoKindAndCollectorsAreNotListed)
{
    // A looser rule than that of the ordinary partners: 32 alone is listed here but refused there.
    // The first byte 0xFE hides a code whatever its bits are, and the bit of value 2 excludes a
    // partner that would otherwise be shown.
    const struct {
        char first;
        uint8_t kapcs;
        bool shown;
    } cases[] = {{'V', 16, true}, {char(0xFE), 16, false}, {'V', 0, false}, {'V', 16 | 2, false},
                 {'V', 32, true}};
    for (const auto& c : cases) {
        schema::UGYFEL_Record partner{};
        // Blanks first, so that the code is a normal padded one and only its first byte decides.
        std::memset(partner.kod, ' ', sizeof partner.kod);
        partner.kod[0] = c.first;
        partner.kapcs = c.kapcs;
        EXPECT_EQ(ShownOnPriceList(partner), c.shown) << int(uint8_t(c.first)) << " " << int(c.kapcs);
    }
}

// --- "&Bizonylatok" ---

TEST_F(ItemArticlePagesTest, EachVoucherOnceWithItsItemLines)
{
    // The article stands on two of the three lines. The voucher must still come up once, and the
    // line queries below must tell the two from the third.
    const QByteArray twice = Store(1, 3, 1, kCustomer,
                                   {{kPagesArticle, kOut, -1, -10}, {kOtherArticle, kOut, -2, -20},
                                    {kPagesArticle, kOut, -3, -30}},
                                   1, "R1");
    Store(3, 3, 2, "NINCS", {{kPagesArticle, kOut, -1, -10}});
    Store(97, 3, 3, kCustomer, {{kPagesArticle, kOut, -1, -10}});  // not a voucher of the list

    const auto vouchers = ArticleVouchers(man_, Code());
    ASSERT_EQ(vouchers.size(), 2u);
    EXPECT_EQ(vouchers[0].Key, twice);
    EXPECT_EQ(vouchers[0].Cells,
              (QStringList{"1", "V0000001", "07.03.01", kCustomer, kCustomer, "R1", "1"}));
    EXPECT_EQ(vouchers[1].Cells[avPartnerName], QStringLiteral("????"));

    // The kinds choose the cells and their order: here 10 yields the article code and 13 the
    // quantity. With zero decimals the quantity reads "-3".
    const QList<int> kinds = {10, 13};
    const columnsheader::TItemCellDecimals decimals{0, 0, 0};
    const auto own = VoucherItemLines(man_, twice, Code(), false, kinds, decimals);
    // With false only the lines of the given article are returned, two of them; with true the
    // whole voucher, three. A key that matches no voucher gives an empty result and no error.
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1], (QStringList{kPagesArticle, "-3"}));
    EXPECT_EQ(VoucherItemLines(man_, twice, Code(), true, kinds, decimals).size(), 3u);
    EXPECT_TRUE(VoucherItemLines(man_, QByteArray(12, 'x'), Code(), true, kinds, decimals).empty());
}

// --- "&Munkaszám" ---

struct TJobCase {
    const char* id;
    const char* mask;
    const char* account;
    std::vector<std::tuple<QString, double, double>> groups;  // key, quantity, value
};

TEST_F(ItemArticlePagesTest, JobNumbersGroupedByMaskAndSignedByAccount)
{
    Store(5, 3, 1, kSupplier, {{kPagesArticle, kIn, 5, 50, "AB12XXXXXXXX", "261", "454"}});
    Store(5, 3, 2, kSupplier, {{kPagesArticle, kIn, 2, 20, "AB12YYYYYYYY", "261", "454"}});
    Store(5, 3, 3, kCustomer, {{kPagesArticle, kOut, 3, 30, "AB13YYYYYYYY", "811", "261"}});
    Store(5, 3, 4, kCustomer, {{kPagesArticle, kOut, 4, 40, "AC12ZZZZZZZZ", "261", "454"}});
    Store(5, 3, 5, kCustomer, {{kPagesArticle, kOut, 9, 90, "AB14ZZZZZZZZ", "261", "454"}}, 0);  // void
    Store(5, 3, 6, kCustomer, {{kPagesArticle, kOut, 8, 80, "", "261", "454"}});  // no job number

    const TJobCase cases[] = {
        {"TwoPrefixesOfAB", "AB??", "",
         {{"AB12********", 7, 70}, {"AB13********", 3, 30}}},
        {"AccountSignsFirstPlusSecondMinus", "AB??", "261",
         {{"AB12********", 7, 70}, {"AB13********", -3, -30}}},
        {"AccountNeitherRowNames", "AB??", "999", {}},
        {"EmptyMaskOneGroup", "", "", {{"************", 14, 140}}},
        {"QuestionMarksKeepEveryPosition", "????????????", "811", {{"AB13YYYYYYYY", 3, 30}}},
    };
    for (const TJobCase& c : cases) {
        const auto rows = JobNumberRows(man_, Code(), QString::fromLatin1(c.mask), QString::fromLatin1(c.account));
        // A differing size ends the test here, because the loop below indexes both lists by the
        // same n.
        ASSERT_EQ(rows.size(), c.groups.size()) << c.id;
        for (size_t n = 0; n < rows.size(); ++n) {
            EXPECT_EQ(rows[n].Group.Key, std::get<0>(c.groups[n])) << c.id;
            EXPECT_DOUBLE_EQ(rows[n].Group.Quantity, std::get<1>(c.groups[n])) << c.id;
            EXPECT_DOUBLE_EQ(rows[n].Group.Value, std::get<2>(c.groups[n])) << c.id;
        }
    }
}

TEST_F(ItemArticlePagesTest, JobGroupKeptWhenQuantityOrValueIsNotZero)
{
    // Ten pieces worth -10 sum to 0 but are a group; 0 pieces worth 0 are none.
    Store(5, 3, 1, kSupplier, {{kPagesArticle, kIn, 10, -10, "KEEP01", "261", "454"}});
    // The two ZERO01 lines cancel in both figures, 4 - 4 and 40 - 40, so the group disappears.
    // KEEP01 would be lost as well if the filter tested the sum of quantity and value.
    Store(5, 3, 2, kSupplier, {{kPagesArticle, kIn, 4, 40, "ZERO01", "261", "454"}});
    Store(5, 3, 3, kSupplier, {{kPagesArticle, kIn, -4, -40, "ZERO01", "261", "454"}});
    // The job's own record supplies the name shown beside its group.
    auto name = Zero<schema::MUSZAM_Record>();
    SetText(name.kod, "KEEP01");
    SetText(name.nev, "Tartott munka");
    name.stat = 1;
    InsertRecord(man_.Muszam(), name);

    const auto rows = JobNumberRows(man_, Code(), QStringLiteral("????????????"), QString());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Group.Key.trimmed(), QStringLiteral("KEEP01"));
    EXPECT_DOUBLE_EQ(rows[0].Group.Quantity, 10);
    EXPECT_DOUBLE_EQ(rows[0].Group.Value, -10);
    EXPECT_EQ(rows[0].Name, QStringLiteral("Tartott munka"));
}

// The mask is brought to exactly twelve characters: four given ones get eight stars, and of
// fourteen the last two are cut off. An empty mask becomes all stars, which is why it yields a
// single group.
TEST(ItemArticleJobMask, FilledWithStarsToTwelve)
{
    EXPECT_EQ(FullJobMask(QString()), QStringLiteral("************"));
    EXPECT_EQ(FullJobMask(QStringLiteral("AB??")), QStringLiteral("AB??********"));
    EXPECT_EQ(FullJobMask(QStringLiteral("ABCDEFGHIJKLMN")), QStringLiteral("ABCDEFGHIJKL"));
}

// --- "Helyretárolás" ---

TEST_F(ItemArticlePagesTest, LocationsListTheirBoxesVouchers)
{
    // Boxes 7 and 8 get a record and box 9 does not, while the article is placed in all three. The
    // location list has to drop the place whose box cannot be found.
    for (auto [id, name] : {std::tuple{7, "POLC-A1"}, std::tuple{8, "POLC-B2"}}) {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        SetText(box.azon, name);
        SetText(box.raktar, "R1");
        InsertRecord(man_.Lokbox(), box);
    }
    for (auto [box, quantity] : {std::tuple{7, 6.0}, std::tuple{8, 2.0}, std::tuple{9, 1.0}}) {
        auto place = Zero<schema::LOKCIK_Record>();
        place.box = box;
        SetText(place.ckod, kPagesArticle);
        place.menny = quantity;
        InsertRecord(man_.Lokcik(), place);
    }
    // Only this voucher fits box 7. The next three differ from it in one respect each that must
    // exclude them: the box, the article and the status.
    const QByteArray in = Store(5, 3, 1, kSupplier, {{kPagesArticle, kIn, 6, 60, "", "", "", 7}});
    Store(5, 3, 2, kSupplier, {{kPagesArticle, kIn, 2, 20, "", "", "", 8}});
    Store(5, 3, 3, kSupplier, {{kOtherArticle, kIn, 5, 50, "", "", "", 7}});
    Store(5, 3, 4, kSupplier, {{kPagesArticle, kIn, 5, 50, "", "", "", 7}}, 0);  // void header

    const auto locations = ArticleLocations(man_, Code());
    ASSERT_EQ(locations.size(), 2u);  // box 9 does not exist
    EXPECT_EQ(locations[0].Name, QStringLiteral("POLC-A1"));
    EXPECT_EQ(locations[0].Warehouse, QStringLiteral("R1"));
    EXPECT_DOUBLE_EQ(locations[0].Quantity, 6);

    const auto vouchers = BoxVouchers(man_, Code(), 7);
    ASSERT_EQ(vouchers.size(), 1u);
    // The year has four digits here, unlike in the partner detail, so the two texts are not
    // interchangeable.
    EXPECT_EQ(vouchers[0].Voucher, QStringLiteral("5-V0000001-2007.03.01"));
    EXPECT_DOUBLE_EQ(vouchers[0].Quantity, 6);
    // Code, a blank and the name, which are the same text for the test's partners. An unknown key
    // gives an empty text.
    EXPECT_EQ(VoucherPartnerText(man_, vouchers[0].Key), QString::fromLatin1(kSupplier) + u' ' + kSupplier);
    EXPECT_EQ(vouchers[0].Key, in);
    EXPECT_TRUE(VoucherPartnerText(man_, QByteArray(12, 'x')).isEmpty());
}

// --- "Készlet korosítás" ---

TEST_F(ItemArticlePagesTest, AgeingRowsByDays)
{
    // The engine's movement kinds: receipts by code 10, issues by 20.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("kontener.ini"),
                            "[DEFAULT ELABE]\r\nkontirbe=10\r\nkontirki=20\r\n[END]\r\n");
    // Stored out of date order on purpose. The issue of 6 uses up the oldest receipts first: all 5
    // of 1 March, then 1 of the 4 from 10 March. That leaves 3 pieces from the 10th and the full 8
    // from the 15th.
    Store(2, 3, 1, kSupplier, {{kPagesArticle, kIn, 5, 500}});
    Store(2, 3, 15, kSupplier, {{kPagesArticle, kIn, 8, 800}});
    Store(2, 3, 10, kSupplier, {{kPagesArticle, kIn, 4, 400}});
    Store(1, 3, 16, kCustomer, {{kPagesArticle, kOut, 6, 600}});
    // Fixes the clock at ten in the morning of 20 March 2007, as 10.0 / 24 is a fraction of a day.
    // The ages then do not depend on the day the test runs, and the part of a day must not change
    // the whole numbers 5 and 10.
    costs_->AgeingNow = YmdToDate(Date3{7, 3, 20}) + 10.0 / 24;

    const auto lines = StockAgeingLines(*costs_, article_);
    ASSERT_EQ(lines.size(), 2u);
    // The youngest stock comes first: 20 - 15 = 5 days, then 20 - 10 = 10.
    EXPECT_EQ(lines[0].Days, 5);
    EXPECT_DOUBLE_EQ(lines[0].Quantity, 8);
    EXPECT_EQ(lines[0].Voucher, QStringLiteral("2-V0000002-2007.03.15"));
    EXPECT_EQ(lines[1].Days, 10);
    EXPECT_DOUBLE_EQ(lines[1].Quantity, 3);
    // A second run counts afresh.
    EXPECT_EQ(StockAgeingLines(*costs_, article_).size(), 2u);
}

} // namespace
