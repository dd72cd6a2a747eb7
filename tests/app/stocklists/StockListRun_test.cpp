// The stock quantity and value list's item walk over the company's files:
// the tests an item passes, the warehouse sheets of a transfer, storno and
// the end of the period.
#include "app/stocklists/rules/StockListRun.h"

#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/base/userfields/FieldDefKit.h"

using namespace stocktest;
using namespace stocklists;

namespace {

class StockListRunTest : public StockTest {
protected:
    // The set as the window reads it: the blank code joins unless "SPACE" is listed.
    std::vector<TStockSlot> Run(const schema::CTORZS_Record& article, std::vector<QByteArray> listed)
    {
        stock::TWarehouseSet set;
        set.Codes = std::move(listed);
        TStockListParams params;
        params.Codes = StockListCodes(set);
        params.Rules.OpeningCode = 1;
        params.Rules.From = PackedDate{20, 7, 2, 1};
        params.To = PackedDate{20, 7, 6, 30};
        TStockListRun run(man_, params);
        return run.Article(article);
    }
    static QByteArray W(const char* code) { return QByteArray(code).leftJustified(6, ' '); }
};

TEST_F(StockListRunTest, ReceiptsIssuesAndATransferOnTheWarehouseSheets)
{
    AddPartner("VEVO1");
    const auto k1 = AddArticle("K1", "A");
    Receipt("K1", "B1", {1, 10}, 3, 30);  // before the period: opening, of no warehouse without the letters
    AddRow(AddHeader(2, "B2", {3, 1}, "SZALL1", "A"), 1, "K1", kIn, 10, 1000);  // into A
    AddRow(AddHeader(1, "K1", {3, 5}, "VEVO1", "A"), 1, "K1", kOut, 4, 600);    // out of A
    Transfer("K1", "T1", {4, 1}, 2, "A", "B");                                // A to B
    AddRow(AddHeader(2, "B3", {7, 1}, "SZALL1", "A"), 1, "K1", kIn, 50, 5000);  // after the period
    AddRow(AddHeader(2, "B4", {3, 2}, "SZALL1", "C"), 1, "K1", kIn, 7, 70);     // a warehouse out of the set

    const auto sums = Run(k1, {W("A"), W("B")});
    ASSERT_EQ(sums.size(), 4u);
    const struct {
        int slot;
        std::array<double, kStockSums> q;  // opening, receipts, issues, taxed issues, other out, other in
    } cases[] = {
        {0, {3, 10, 4, 0, 0, 0}},  // the whole set: the transfer stays inside it
        {1, {3, 0, 0, 0, 0, 0}},   // the blank warehouse
        {2, {0, 10, 6, 0, 0, 0}},  // A: the transfer is an issue
        {3, {0, 2, 0, 0, 0, 0}},   // B: the transfer is a receipt
    };
    for (const auto& c : cases)
        EXPECT_EQ(sums[size_t(c.slot)].Q, c.q) << "slot " << c.slot;
    EXPECT_EQ(sums[0].V[kReceipts], 1000);
    EXPECT_EQ(sums[0].V[kIssuesNoTaxNumber], 600);
}

TEST_F(StockListRunTest, AStornoedVoucherAndABuyerWithATaxNumber)
{
    AddPartner("VEVO2");
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, "VEVO2 ", 6);
        ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
        stocktest::Put(partner.adoszam, 20, "12345678-1-42");
        ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    }
    const auto k2 = AddArticle("K2", "A");
    AddRow(AddHeader(1, "K2", {3, 5}, "VEVO2", "A"), 1, "K2", kOut, 5, 500);
    Receipt("K2", "B5", {3, 6}, 8, 80);
    Storno("K2", "S1", {3, 7}, 8, stocktest::TRef{2, "B5", {3, 6}});

    const auto sums = Run(k2, {W("A")});  // "SUM", "DEF", "A"
    ASSERT_EQ(sums.size(), 3u);
    const std::array<double, kStockSums> q{0, 0, 0, 5, 0, 0};
    EXPECT_EQ(sums[0].Q, q);
    EXPECT_EQ(sums[2].Q, q);
}

// An excise article's issue to a buyer with a tax number counts by the
// buyer's excise licence, the partner user field ERT "jovedeki" names, and
// without the partners' user fields nowhere.
TEST_F(StockListRunTest, AnExciseArticlesIssueCountsByTheBuyersLicence)
{
    const QByteArray savedField = Ert().jovedeki;
    Ert().jovedeki = "JOV";
    InsertFieldDefs({{.Table = "UGYFEL", .Index = 0, .Code = "JOV", .Type = 's', .Max = 20}});
    const struct {
        const char* what;
        bool partnerFields;
        QByteArray licence;
        std::array<double, kStockSums> q;  // opening, receipts, issues, taxed issues, other out, other in
    } cases[] = {
        {"no licence", true, "", {0, 0, 5, 0, 0, 0}},
        {"a licence", true, "ENG-1", {0, 0, 0, 5, 0, 0}},
        {"partner fields off", false, "ENG-1", {0, 0, 0, 0, 0, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray partner = "VEV" + QByteArray::number(++n);
        AddPartner(partner.constData());
        {
            auto record = Zero<schema::UGYFEL_Record>();
            uint8_t key[255] = {};
            std::memcpy(key, partner.leftJustified(6, ' ').constData(), 6);
            ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &record, 0, key));
            stocktest::Put(record.adoszam, 20, "12345678-1-42");
            ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &record, 0, key));
        }
        if (!c.licence.isEmpty()) {
            TCtkiegx fields(man_.Utkieg(), nullptr);
            const QByteArray key = partner.leftJustified(8, ' ');
            fields.ReadRecord(key.constData());
            std::memcpy(fields.Buffer(), key.constData(), 6);
            fields.SetFieldValue(char(c.licence.size()) + c.licence, 0);
            ASSERT_TRUE(fields.Post());
        }
        const QByteArray code = "J" + QByteArray::number(n);
        auto article = AddArticle(code.constData());
        article.bevall = 2;  // "Jövedéki termék"
        AddRow(AddHeader(1, code.constData(), {3, 5}, partner.constData(), "A"), 1, code.constData(), kOut, 5, 500);
        Sysr().ugyffield = c.partnerFields;
        EXPECT_EQ(Run(article, {W("A")})[0].Q, c.q);
    }
    Ert().jovedeki = savedField;
}

} // namespace
