#include "app/orders/costlinks/rules/CostLinks.h"

#include "app/costs/CostAssignment.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/memory/TImemFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MENNYI.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <tuple>

using namespace vouchertest;
using namespace costlinks;
using vouchers::SetText;
namespace op = engine::op;

namespace {

class CostLinksTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZKAP.BDT")});
        AddArticle("FUVAR", "Fuvardíj", 0);
        AddArticle("ALMA", "Zöld alma", 5);
        AddArticle("KORTE", "Körte", 6);
        AddArticle("SZOLG", "Szolgáltatás", 1);
        costArticles_ = costs::CostArticleTable(kCostArticleCapacity);
        costs::TCostArticleRecord entry;
        std::memset(&entry, ' ', sizeof entry);
        std::memcpy(entry.code, "FUVAR", 5);
        std::memcpy(entry.kind, "SZK", 3);
        entry.sign = 1;
        costArticles_->imem(imemInsert, &entry);
        freight_ = Voucher(2, "FUV1", {{"FUVAR", 40}, {"ALMA", 5}});
        goods_ = Voucher(2, "ANY1", {{"ALMA", 100}, {"KORTE", 300}, {"SZOLG", 50}, {"FUVAR", 9}});
    }
    void AddArticle(const char* code, const char* name, uint8_t type)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        const QByteArray stored = TPrfStdFields::ToDbText(QString::fromUtf8(name));
        std::memset(article.cnev, ' ', sizeof article.cnev);
        std::memcpy(article.cnev, stored.constData(), size_t(stored.size()));
        SetText(article.mee, "db");
        article.isz = type;
        InsertRecord(man_.Ctorzs(), article);
    }
    struct TLine {
        const char* article;
        double amount;
        const char* account = "261";
    };
    THeader Voucher(uint8_t type, const char* number, const std::vector<TLine>& lines)
    {
        auto header = Zero<THeader>();
        header.btip = type;
        SetText(header.bszam, number);
        header.bdatum[0] = 7, header.bdatum[1] = 3, header.bdatum[2] = 5;
        header.stat = 1;
        header.tetdb = uint8_t(lines.size());
        InsertRecord(man_.Bizfej(), header);
        uint8_t line = 0;
        for (const TLine& given : lines) {
            auto row = Zero<TRow>();
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = ++line;
            SetText(row.ckod, given.article);
            SetText(row.fk1, given.account);
            row.ertek = given.amount;
            row.menny = 1;
            row.tettip = 2;
            InsertRecord(man_.Biztet(), row);
        }
        return header;
    }
    uint8_t Status(const THeader& header, uint8_t line)
    {
        TRow row;
        EXPECT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &row, 0, KeyOf(header, line).data()));
        return row.stat;
    }
    std::vector<schema::BIZKAP_Record> Links()
    {
        std::vector<schema::BIZKAP_Record> links;
        schema::BIZKAP_Record link;
        uint8_t key[255] = {};
        for (bool on = man_.Bizkap()->btrv(op::kGetFirst, &link, 0, key); on;
             on = man_.Bizkap()->btrv(op::kGetNext, &link, 0, key))
            links.push_back(link);
        return links;
    }
    std::unique_ptr<TImemFile> costArticles_;
    THeader freight_{}, goods_{};
};

TEST_F(CostLinksTest, CostItemsAreTheLinesOfCostArticles)
{
    const std::vector<TItemLine> items = CostItemsOf(man_, *costArticles_, freight_);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].article, QByteArray("FUVAR   "));
    EXPECT_EQ(items[0].name, QStringLiteral("Fuvardíj"));
    EXPECT_EQ(items[0].key[12], 1);
    EXPECT_DOUBLE_EQ(items[0].amount, 40);
    // An empty list of cost articles makes no line a cost.
    auto none = costs::CostArticleTable(kCostArticleCapacity);
    EXPECT_TRUE(CostItemsOf(man_, *none, freight_).empty());
}

TEST_F(CostLinksTest, GoodsLinesLeaveOutCostArticlesAndOtherAccounts)
{
    const struct {
        const char* id;
        QByteArray account;
        std::vector<uint8_t> lines;
    } cases[] = {{"NOACCOUNT", "", {1, 2, 3}}, {"STOCK", "26", {1, 2, 3}}, {"OTHER", "5", {}}};
    for (const auto& c : cases) {
        std::vector<uint8_t> lines;
        for (const TItemLine& line :
             GoodsLinesOf(man_, *costArticles_, goods_, [&](uint8_t) { return c.account; }))
            lines.push_back(line.key[12]);
        EXPECT_EQ(lines, c.lines) << c.id;
    }
}

TEST_F(CostLinksTest, ProcessingReplacesTheLinksAndReleasingDropsThem)
{
    const TItemKey cost = KeyOf(freight_, 1);
    ASSERT_TRUE(ProcessCostLinks(man_, cost, "   ", {KeyOf(goods_, 1), KeyOf(goods_, 2), KeyOf(goods_, 3)}));
    ASSERT_EQ(Links().size(), 3u);
    for (const schema::BIZKAP_Record& link : Links()) {
        EXPECT_EQ(link.tipus, kCostLink);
        EXPECT_EQ(std::memcmp(link.tetel, cost.data(), 13), 0);
        EXPECT_EQ(QByteArray(link.alap, 3), QByteArray("   "));
    }
    EXPECT_EQ(Status(freight_, 1), kLinked);
    EXPECT_EQ(Status(goods_, 3), kLinked);
    EXPECT_TRUE(IsCostSource(man_, freight_));
    EXPECT_FALSE(IsCostSource(man_, goods_));
    EXPECT_TRUE(IsLinkTarget(man_, goods_));
    EXPECT_FALSE(IsLinkTarget(man_, freight_));

    // Shown again: the line of an article of type 1 is linked but not listed.
    const TCostItemLinks shown = LinksOfCostItem(man_, cost);
    EXPECT_TRUE(shown.any);
    ASSERT_EQ(shown.goods.size(), 2u);
    EXPECT_EQ(shown.goods[1].name, QStringLiteral("Körte"));
    EXPECT_TRUE(shown.goods[1].linked);

    // Processed again with one line ticked, by quantity.
    ASSERT_TRUE(ProcessCostLinks(man_, cost, "XXX", {KeyOf(goods_, 2)}));
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_EQ(QByteArray(Links()[0].alap, 3), QByteArray("XXX"));
    EXPECT_EQ(Status(goods_, 1), kReleased);
    EXPECT_EQ(Status(goods_, 2), kLinked);
    EXPECT_EQ(Status(goods_, 3), kReleased);

    // Nothing ticked: the links go, the cost item stays 2.
    ASSERT_TRUE(ProcessCostLinks(man_, cost, "XXX", {}));
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(Status(goods_, 2), kReleased);
    EXPECT_EQ(Status(freight_, 1), kLinked);
    EXPECT_FALSE(LinksOfCostItem(man_, cost).any);

    ASSERT_TRUE(ProcessCostLinks(man_, cost, "   ", {KeyOf(goods_, 1)}));
    ASSERT_TRUE(ReleaseCostLinks(man_, cost));
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(Status(freight_, 1), kReleased);
    EXPECT_EQ(Status(goods_, 1), kReleased);
    // Releasing a cost item without links writes nothing.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZTET.BDT")});
    const TItemKey otherItem = KeyOf(freight_, 2);
    ASSERT_TRUE(ReleaseCostLinks(man_, otherItem));
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZTET.BDT")}), before);
}

// A run that cannot begin its transaction writes nothing.
TEST_F(CostLinksTest, ARunWithoutItsTransactionLeavesTheTables)
{
    ASSERT_TRUE(ProcessCostLinks(man_, KeyOf(freight_, 1), "   ", {KeyOf(goods_, 1)}));
    const QStringList tables{QStringLiteral("BIZKAP.BDT"), QStringLiteral("BIZTET.BDT")};
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    ASSERT_TRUE(BeginTransaction());  // another unit of work holds the engine's transaction
    EXPECT_FALSE(ProcessCostLinks(man_, KeyOf(freight_, 1), "XXX", {KeyOf(goods_, 2)}));
    EXPECT_FALSE(ReleaseCostLinks(man_, KeyOf(freight_, 1)));
    AbortTransaction();
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), tables), before);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Transaction begin error!")));
}

TEST_F(CostLinksTest, TheLinksOfOneCostItemLeaveTheOthersAlone)
{
    const THeader second = Voucher(2, "FUV2", {{"FUVAR", 12}});
    ASSERT_TRUE(ProcessCostLinks(man_, KeyOf(freight_, 1), "   ", {KeyOf(goods_, 1)}));
    ASSERT_TRUE(ProcessCostLinks(man_, KeyOf(second, 1), "   ", {KeyOf(goods_, 1), KeyOf(goods_, 2)}));
    ASSERT_TRUE(ReleaseCostLinks(man_, KeyOf(freight_, 1)));
    ASSERT_EQ(Links().size(), 2u);
    const std::vector<TSpreadCost> costs = CostsOnGoodsLine(man_, KeyOf(goods_, 1));
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].voucher, QStringLiteral("2-FUV2-07.03.05"));
    EXPECT_EQ(costs[0].article.trimmed(), QStringLiteral("FUVAR-Fuvardíj"));
    EXPECT_EQ(costs[0].amount, QStringLiteral("12.00"));
    uint8_t key[12];
    ASSERT_TRUE(CostVoucherOf(costs[0].voucher, key));
    EXPECT_EQ(std::memcmp(key, &second, 12), 0);
}

TEST_F(CostLinksTest, CostVoucherTexts)
{
    const struct {
        const char* text;
        bool read;
    } cases[] = {{"2-FUV2-07.03.05", true}, {"2-FUV2", false}, {"x-FUV2-07.03.05", false}, {"2-FUV2-ab", false}};
    for (const auto& c : cases) {
        uint8_t key[12];
        EXPECT_EQ(CostVoucherOf(QString::fromUtf8(c.text), key), c.read) << c.text;
    }
}

TEST_F(CostLinksTest, SpreadingCodesAndEntries)
{
    const QStringList entries{QStringLiteral("Érték szerint"), QStringLiteral("Mennyiség szerint"),
                              QStringLiteral("_kg-kilogramm"), QStringLiteral("SUL-Súly")};
    const struct {
        int index;
        const char* code;
    } cases[] = {{0, "   "}, {1, "XXX"}, {2, "_kg"}, {3, "SUL"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpreadCodeOf(c.index, entries[c.index]), QByteArray(c.code)) << c.index;
        EXPECT_EQ(SpreadIndexOf(c.code, entries), c.index) << c.code;
    }
    EXPECT_EQ(SpreadIndexOf("ZZZ", entries), 0);
    Sysr().mennyi = false;
    Sysr().cikkfield = false;
    EXPECT_EQ(SpreadingEntries(man_), entries.mid(0, 2));
}

// After the two fixed entries: with SYSTEM mennyi the general units, with
// cikkfield the user fields of type r and s in the order of their codes.
TEST_F(CostLinksTest, TheUnitsAndTheUserFieldsAreSpreadingEntries)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MENNYI.BDT"), QStringLiteral("FIELDEF.BDT")});
    for (const auto& [from, to, article, name] : {std::tuple{"kg", "", "", "kilogramm"}, {"m", "", "", "méter"},
                                                  {"db", "kg", "", "darab súlya"}, {"cs", "", "ALMA", "csomag"}}) {
        auto unit = Zero<schema::MENNYI_Record>();
        SetText(unit.kod1, from);
        SetText(unit.kod2, to);
        SetText(unit.cikk, article);
        const QByteArray stored = TPrfStdFields::ToDbText(QString::fromUtf8(name));
        std::memset(unit.nev, ' ', sizeof unit.nev);
        std::memcpy(unit.nev, stored.constData(), size_t(stored.size()));
        InsertRecord(man_.Mennyi(), unit);
    }
    InsertFieldDefs({{.Index = 0, .Code = "SUL", .Type = 'r', .Caption = "Súly"},
                     {.Index = 1, .Code = "HOS", .Type = 's', .Caption = "Hossz"},
                     {.Index = 2, .Code = "MEG", .Type = 'c', .Caption = "Megjegyzés"},
                     {.Index = 3, .Code = "DAT", .Type = 'd', .Caption = "Dátum"}});
    const QStringList fixed{QStringLiteral("Érték szerint"), QStringLiteral("Mennyiség szerint")};
    const QStringList units{QStringLiteral("_kg-kilogramm"), QStringLiteral("_m-méter")};
    const QStringList fields{QStringLiteral("HOS-Hossz"), QStringLiteral("SUL-Súly")};
    const struct {
        bool units, fields;
        QStringList entries;
    } cases[] = {
        {false, false, fixed},
        {true, false, fixed + units},
        {false, true, fixed + fields},
        {true, true, fixed + units + fields},
    };
    for (const auto& c : cases) {
        Sysr().mennyi = c.units;
        Sysr().cikkfield = c.fields;
        EXPECT_EQ(SpreadingEntries(man_), c.entries) << c.units << c.fields;
    }
    // The code of a user-field entry is its field's.
    EXPECT_EQ(SpreadCodeOf(4, fields[0]), QByteArray("HOS"));
    EXPECT_EQ(SpreadIndexOf("SUL", fixed + units + fields), 5);
    Sysr().mennyi = false;
    Sysr().cikkfield = false;
}

} // namespace
