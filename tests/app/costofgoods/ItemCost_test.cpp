// The unit costs stored on the items of the cost movement codes, recomputed
// day by day: a day's issues of an article valued once at that day's cost,
// the cost parts by method, credit notes taking the cost of the voucher they
// refer to (and their own inbound note alone revalued), the run's method
// kept off the setting, and the runs refused before they start.
#include "app/costofgoods/rules/ItemCost.h"

#include "base/tables/LaterKeys.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/UTKALK.h"
#include "tests/app/costs/CostFixture.h"

#include <QFile>

#include <array>

namespace {

using namespace costofgoods;
using costtest::Day;
using costtest::Put;

// Code 20 is also the fixture's outgoing code (kontirki). The tests use 21 for items that must
// stay outside the run, as it is in neither list.
constexpr uint16_t kItemCostSale = 20;

class ItemCostTest : public costtest::CostTest {
protected:
    void SetUp() override
    {
        CostTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UTKALK.BDT")});
        schema::CTORZS_Record article = Article("CIKK1");
        article.isz = 5;
        article.kjel = 1;
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        schema::CTORZS_Record stored{};
        // The read makes CIKK1 the current record, which the update then replaces. It fills
        // stored, so the changed article stays intact for writing.
        man_.Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key);
        man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key);
        params_.codes = {kItemCostSale};
        params_.from = {20, 7, 3, 1};
        params_.to = {20, 7, 3, 31};
    }
    // The default callback answers false for each voucher, so the run goes to its end. A test
    // passes its own to look at the state in the middle of a run.
    TItemCostRun Run(const std::function<bool(const QString&)>& stop = [](const QString&) { return false; })
    {
        return RecomputeItemCosts(man_, Engine(), params_, stop);
    }
    // The row a test holds is the copy made when it was inserted, and the run does not change it.
    // The item is therefore read again by its first 13 bytes, the voucher's 12 and the line
    // number.
    float StoredCost(const schema::BIZTET_Record& row)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &row, 13);
        schema::BIZTET_Record stored{};
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &stored, 0, key));
        return stored.ertar;
    }
    // Reads the item's amount the same way; an inbound note is revalued in ertek, where an issue
    // gets its cost in ertar.
    double StoredAmount(const schema::BIZTET_Record& row)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &row, 13);
        schema::BIZTET_Record stored{};
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &stored, 0, key));
        return stored.ertek;
    }

    TItemCostParams params_;
};

TEST_F(ItemCostTest, RunsAreRefusedForBadDatesMissingCodesAndAQuotedArticle)
{
    // Each refused case has one thing wrong with it, so the text shows which check spoke. The last
    // three start and end on the same day, and the last is accepted, so a period of one day is
    // valid. An empty text means no refusal.
    const struct {
        PackedDate from, to;
        std::vector<uint16_t> codes;
        const char* article;
        QString refusal;
    } cases[] = {
        {{20, 7, 3, 2}, {20, 7, 3, 1}, {kItemCostSale}, "", QStringLiteral("Érvénytelen dátumok")},
        {{20, 7, 3, 1}, {20, 7, 3, 1}, {}, "",
         QStringLiteral("Hiányoznak a mozgáskódok a keszlet.ini Elabe fejezetébol (ktmozgX)")},
        {{20, 7, 3, 1}, {20, 7, 3, 1}, {kItemCostSale}, "A' or ckod<>'", QStringLiteral("Érvénytelen cikk-kód (A' or ckod<>')")},
        {{20, 7, 3, 1}, {20, 7, 3, 1}, {kItemCostSale}, "CIKK1", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        TItemCostParams p;
        p.from = c.from;
        p.to = c.to;
        p.codes = c.codes;
        p.article = QString::fromLatin1(c.article);
        EXPECT_EQ(ItemCostRefusal(p), c.refusal);
    }
}

TEST_F(ItemCostTest, ADaysIssuesShareTheDaysCostAndTheNextDayIsValuedAgain)
{
    // The receipts cost 100 and 200 a piece. The two issues of March 2 take 4 pieces together, 2
    // at 100 and 2 at 200, so 600 / 4 = 150 goes on both. Valued one after the other they would
    // get 100 and 200. The piece of March 3 comes from what is left, at 200.
    Receipt("B1", {3, 1}, 2, 200);
    Receipt("B2", {3, 1}, 10, 2000);
    const auto first = Issue("K1", {3, 2}, 2);
    const auto second = Issue("K2", {3, 2}, 2);
    const auto later = Issue("K3", {3, 3}, 1);
    // Sold on the same day with code 21, which is missing from kontirki too: a fifth piece in the
    // day's valuation would move the cost from 150 to 160.
    const auto otherCode = AddRow(AddHeader(1, "K4", {3, 2}, "VEVO1", 0, {}, 1), 1, "CIKK1", 21, 1, 100);
    const TItemCostRun run = Run();
    EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join(u'\n').toStdString();
    ASSERT_EQ(run.rows.size(), 3u);
    const struct {
        const schema::BIZTET_Record& row;
        const char* voucher;
        double cost;
    } cases[] = {{first, "1-K1-2007.03.02", 150}, {second, "1-K2-2007.03.02", 150}, {later, "1-K3-2007.03.03", 200}};
    // The rows are expected in the order of the vouchers, K1, K2, K3, the order of cases.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].voucher);
        EXPECT_EQ(run.rows[i].voucher, QString::fromLatin1(cases[i].voucher));
        EXPECT_DOUBLE_EQ(run.rows[i].oldCost, 0);
        EXPECT_DOUBLE_EQ(run.rows[i].newCost, cases[i].cost);
        EXPECT_FLOAT_EQ(StoredCost(cases[i].row), float(cases[i].cost));
    }
    EXPECT_DOUBLE_EQ(run.rows[0].net, run.rows[1].net) << "one valuation for the day";
    EXPECT_EQ(StoredCost(otherCode), 0.f) << "not a cost movement code";

    // Limited to another article, nothing is touched.
    params_.article = QStringLiteral("CIKK2");
    EXPECT_TRUE(Run().rows.empty());
}

TEST_F(ItemCostTest, TheCostPartsComeWithFifoAndAreZeroWithTheWeightedAverage)
{
    Receipt("B1", {3, 1}, 10, 1000);
    Issue("K1", {3, 2}, 2);
    // The second pass meets an item that already has the cost of 100 and still gets a row for it,
    // so an unchanged cost is reported as well.
    for (const uint8_t method : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(method));
        params_.method = method;
        const TItemCostRun run = Run();
        ASSERT_EQ(run.rows.size(), 1u);
        EXPECT_DOUBLE_EQ(run.rows[0].newCost, 100);
        // With method 0 the net part belongs to the item's whole quantity: 2 pieces at 100 make
        // 200, while newCost is for one piece.
        EXPECT_DOUBLE_EQ(run.rows[0].net, method == 0 ? 200 : 0);
        EXPECT_DOUBLE_EQ(run.rows[0].customs, 0);
        EXPECT_DOUBLE_EQ(run.rows[0].fee, 0);
    }
}

TEST_F(ItemCostTest, TheRunsMethodIsTheEnginesOwnWhileOtherEnginesReadTheSetting)
{
    Receipt("B1", {3, 1}, 10, 1000);
    Issue("K1", {3, 2}, 2);
    // The setting and the run both ask for method 2. During the run its own engine answers 0,
    // while an engine made in the callback still reads 2 from the setting.
    Kesz().elabemod = 2;
    params_.method = 2;
    int asked = 0;
    const TItemCostRun run = Run([&](const QString&) {
        ++asked;
        costs::TKltg other;
        EXPECT_EQ(other.Method(), 2);
        EXPECT_EQ(Engine().Method(), 0);
        EXPECT_EQ(Kesz().elabemod, 2);
        return false;
    });
    // The checks above sit in the callback and would prove nothing if the run did not call it.
    EXPECT_GT(asked, 0);
    ASSERT_EQ(run.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(run.rows[0].newCost, 100) << "valued first in, first out";
    EXPECT_EQ(Kesz().elabemod, 2);
}

TEST_F(ItemCostTest, ACreditNoteTakesTheCostOfItsVoucherAndRevaluesOnlyItsOwnInboundNote)
{
    // No goods are received in this test, so the 120 can come from nowhere but the item of K1,
    // whose code 21 keeps it out of the run itself.
    const auto issue = AddRow(AddHeader(1, "K1", {3, 2}, "VEVO1", 0, {}, 1), 1, "CIKK1", 21, 2, 2000, 120);
    // Qualification 2 and the reference to K1 are what set this voucher apart from an ordinary
    // issue of type 1.
    const auto credit = AddRow(AddHeader(1, "J1", {3, 5}, "VEVO1", 2, {1, "K1", {3, 2}}, 1), 1, "CIKK1", kItemCostSale, 2, -2000);
    // The inbound note of the credit note, and a type-13 voucher of the same
    // key that refers to another voucher.
    const auto note = AddRow(AddHeader(13, "J1", {3, 5}, "VEVO1", 0, {1, "J1", {3, 5}}, 1), 1, "CIKK1", 10, 2, 0);
    const TItemCostRun run = Run();
    ASSERT_EQ(run.rows.size(), 1u) << run.messages.join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(run.rows[0].newCost, 120);
    EXPECT_EQ(run.rows[0].net, -1) << "no parts on credit-note rows";
    EXPECT_FLOAT_EQ(StoredCost(credit), 120);
    // The note is entered with an amount of 0 and ends with 2 pieces at 120 = 240. It gets no row
    // of its own, which is why one row is expected above.
    EXPECT_DOUBLE_EQ(StoredAmount(note), 240);
    EXPECT_FLOAT_EQ(StoredCost(issue), 120) << "not a cost movement code";
}

TEST_F(ItemCostTest, AnInboundNoteReferringElsewhereIsLeftAndACreditWithoutItsArticleKeepsItsCost)
{
    AddRow(AddHeader(1, "K1", {3, 2}, "VEVO1", 0, {}, 1), 1, "CIKK1", 21, 2, 2000, 120);
    // K2 holds CIKK9 alone, so the credit note J2, which returns CIKK1, finds no cost there.
    AddRow(AddHeader(1, "K2", {3, 2}, "VEVO1", 0, {}, 1), 1, "CIKK9", 21, 2, 2000, 50);
    const auto credit = AddRow(AddHeader(1, "J1", {3, 5}, "VEVO1", 2, {1, "K1", {3, 2}}, 1), 1, "CIKK1", kItemCostSale, 2, -2000);
    // Number and day are those of J1, but the reference goes to X9. The match must look at the
    // reference, or the amount of 7 would become 240.
    const auto stranger = AddRow(AddHeader(13, "J1", {3, 5}, "VEVO1", 0, {2, "X9", {3, 5}}, 1), 1, "CIKK1", 10, 2, 7);
    const auto lonely =
        AddRow(AddHeader(1, "J2", {3, 6}, "VEVO1", 2, {1, "K2", {3, 2}}, 1), 1, "CIKK1", kItemCostSale, 1, -1000, 33);
    const TItemCostRun run = Run();
    EXPECT_FLOAT_EQ(StoredCost(credit), 120);
    EXPECT_DOUBLE_EQ(StoredAmount(stranger), 7) << "the type-13 voucher does not refer to the credit note";
    EXPECT_FLOAT_EQ(StoredCost(lonely), 33);
    // In this message the voucher number keeps its blanks up to 8 characters, unlike the voucher
    // names in the rows.
    EXPECT_EQ(run.messages, QStringList{QStringLiteral("A(z) 1-J2      -2007.03.06 kódú cikk jóváíráshoz nem számítható az elabe")});
}

TEST_F(ItemCostTest, OnlyRowsOfAPostCalculationUnitAndNoWarehousePartnerArePostable)
{
    AddPartner("RAKT1", 0x20);
    Receipt("B1", {3, 1}, 10, 1000);
    Issue("K1", {3, 2}, 1);
    Issue("K2", {3, 2}, 1, "RAKT1");
    // Two rows are required first, as the loop below would pass on an empty run.
    EXPECT_EQ(Run().rows.size(), 2u);
    for (const auto& row : Run().rows)
        EXPECT_FALSE(row.postable) << "no unit yet";
    auto unit = Zero<schema::UTKALK_Record>();
    // The unit's article is left blank, and the item of CIKK1 still counts as belonging to it;
    // kiad matches the item's movement code.
    Put(unit.nev, 40, "egység");
    Put(unit.cikk, 8, "");
    Put(unit.mszam, 12, "");
    unit.kiad = kItemCostSale;
    unit.node = ' ';
    InsertRecord(man_.Utkalk(), unit);
    const TItemCostRun run = Run();
    ASSERT_EQ(run.rows.size(), 2u);
    EXPECT_TRUE(run.rows[0].postable);
    EXPECT_FALSE(run.rows[1].postable) << "a warehouse partner";
}

TEST_F(ItemCostTest, AnItemFileMadeBeforeTheDayKeyGainsItWithItsRowsWhenTheCompanyOpens)
{
    // The table manager lets go of its open files before one of them is deleted and made anew; it
    // opens them again when next asked.
    man_.CloseAll();
    const schema::TableDef* table = schema::FindTable("BIZTET.BDT");
    ASSERT_NE(table, nullptr);
    engine::FileSpec spec = table->fileSpec;
    // Emptying the segments takes the key out of this copy of the definition; the schema's own
    // table keeps it.
    spec.keys[12].segments.clear();
    const std::vector<uint8_t> definition = engine::EncodeFileSpec(spec);
    const QString path = installation_.CompanyDir() + QStringLiteral("BIZTET07.BDT");
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(path).toStdString()), 0);
    QByteArray name = QFile::encodeName(path);
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), const_cast<uint8_t*>(definition.data()), &length,
                      name.data(), 255, 0),
              0);
    // The rows go in while the key is missing, so AddLaterKeys has to index existing items and not
    // just an empty file.
    Receipt("B1", {3, 1}, 10, 1000);
    const auto issue = Issue("K1", {3, 2}, 2);
    // Receipt and Issue have opened the files again, so they are closed once more before the key
    // is added.
    man_.CloseAll();
    EXPECT_EQ(AddLaterKeys(installation_.CompanyDir()), QStringList{QStringLiteral("BIZTET07.BDT")});
    const TItemCostRun run = Run();
    ASSERT_EQ(run.rows.size(), 1u);
    // 10 pieces for 1000 give 100, reached through an item stored before the key existed.
    EXPECT_FLOAT_EQ(StoredCost(issue), 100);
}

} // namespace
