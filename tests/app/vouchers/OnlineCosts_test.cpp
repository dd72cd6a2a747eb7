// The on-line cost voucher of the save and the cost layers it consumes;
// the cost movement code the job-number tree gives an article.
#include "app/vouchers/ArticleJobCodes.h"
#include "app/vouchers/ForwardPostings.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/OnlineCosts.h"
#include "app/vouchers/TTetelSave.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/ONKLTG.h"
#include "schema/records/UTKALK.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <vector>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;
using vouchers::TTetelSave;

constexpr uint16_t kCost = 50;     // the cost movement code of the units
constexpr uint16_t kReceipt = 20;  // a receiving movement code

// Adds one unit of the job-number tree. The code may be an article, a group or eight blanks for
// the general entry; result is the movement code the unit gives.
void AddUnit(TTopMan& man, const char* code, uint16_t kind, char node, const char* job, uint16_t result)
{
    auto unit = Zero<schema::UTKALK_Record>();
    SetText(unit.nev, "egység");
    SetText(unit.cikk, code);
    SetText(unit.mszam, job);
    unit.kiad = kind;
    unit.node = node;
    unit.agkltg = result;
    InsertRecord(man.Utkalk(), unit);
}

class JobTreeTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // The tree table is created in addition to those of the base fixture.
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UTKALK.BDT")});
        article_ = Zero<schema::CTORZS_Record>();
        SetText(article_.ckod, "CIKKX");
        SetText(article_.csop1, "CSOP1");
        SetText(article_.csop2, "CSOP2");
        // The third group is blank, so the article has two groups to fall back to.
        SetText(article_.csop3, "");
    }
    schema::CTORZS_Record article_;
};

TEST_F(JobTreeTest, TheArticleFallsBackToItsGroupsTheGeneralEntryAndTheSiteAlone)
{
    struct Case {
        const char* what;
        // The parts are code, kind, site, job number and result code, in the order AddUnit takes
        // them.
        std::vector<std::tuple<const char*, uint16_t, char, const char*, uint16_t>> units;
        const char* node;
        const char* pattern;
        uint16_t expected;
    };
    // The search is always for kind 10. Being closer to the article counts for more than the kind:
    // the article's unit of kind 0 gives 63 although its group has one of kind 10. In the 12*45
    // case the unit 123456 stands first and would win if only the beginning were compared; the
    // sixth character rules it out, so 12X45 gives 72. A result code of 0 ends the search at that
    // level only, and the general entry then supplies 70.
    const Case cases[] = {
        {"group 2 when neither the article nor group 1 has one", {{"CSOP2", 0, ' ', "", 61}, {"MAS", 0, ' ', "", 62}}, "", "", 61},
        {"the article before its group", {{"CSOP1", 10, ' ', "", 61}, {"CIKKX", 0, ' ', "", 63}}, "", "", 63},
        {"the kind before kind 0", {{"CIKKX", 0, ' ', "", 61}, {"CIKKX", 10, ' ', "", 64}}, "", "", 64},
        {"the general entry serves every article", {{"        ", 0, ' ', "", 65}}, "", "", 65},
        {"another site's unit does not serve", {{"CIKKX", 10, 'B', "", 66}}, "A", "", 0},
        {"an asterisk stands for one character", {{"CIKKX", 10, 'A', "M1X3", 67}}, "A", "M1*3", 67},
        {"12*45 is taken as 12_45", {{"CIKKX", 10, 'A', "123456", 60}, {"CIKKX", 10, 'A', "12X45", 72}}, "A", "12*45", 72},
        {"a quote is one character of the pattern, never of a filter",
         {{"CIKKX", 10, 'A', "12X45", 72}, {"CIKKX", 10, 'A', "12'45", 73}}, "A", "12'45", 73},
        {"a job pattern without a matching unit falls back to the site alone",
         {{"CIKKX", 10, 'A', "M999", 68}}, "A", "M1*3", 68},
        {"a matching job number before the site's other units",
         {{"CIKKX", 10, 'A', "M999", 68}, {"CIKKX", 10, 'A', "M123", 69}}, "A", "M1*3", 69},
        {"a first unit of the code without a result code finds nothing there",
         {{"CIKKX", 10, ' ', "", 0}, {"        ", 10, ' ', "", 70}}, "", "", 70},
        {"nothing at all", {}, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are closed before the file is created anew, so each case starts with an empty
        // tree and sees only its own units.
        man_.CloseAll();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UTKALK.BDT")});
        // The units go in as listed. The order matters where an unsuitable unit must come first
        // and still be passed over.
        for (const auto& [code, kind, node, job, result] : c.units)
            AddUnit(man_, code, kind, node, job, result);
        EXPECT_EQ(vouchers::FindArticleMuszam(c.node, c.pattern, article_, man_.Utkalk(), 10), c.expected);
    }
}

// A layer of CIKK1 opened on 07.03.01 (10 at 100) and one on 07.03.20
// (10 at 150); issues on 07.03.10 cost 100 each.
class OnlineCostTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UTKALK.BDT"), QStringLiteral("ONKLTG.BDT")});
        // A blank code with kind 0 and no site or job number serves every article, so each issue
        // gets kCost unless a closer unit is found.
        AddUnit(man_, "        ", 0, ' ', "", kCost);
        // The two movements differ in their stock direction, 0 for the cost code and 1 for the
        // receipt; both name 511 and 261 as their accounts.
        for (const auto& [code, direction] : {std::pair{kCost, 0}, std::pair{kReceipt, 1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            movement.ervenyes = 1;
            movement.keszlet = int8_t(direction);
            SetText(movement.fk1, "511");
            SetText(movement.fk2, "261");
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            InsertRecord(man_.Mozgas(), movement);
        }
        // The invoices are dated between the two starts, so their issues draw on layer 1 and
        // whatever it has left goes on into layer 2.
        AddLayer(1, PackedDate{20, 7, 3, 1}, 10, 1000);
        AddLayer(2, PackedDate{20, 7, 3, 20}, 10, 1500);
    }
    // The value is that of the whole layer, not of one unit: 10 for 1000 means 100 each. The
    // carried-over fields start at zero and are filled by the save.
    void AddLayer(int32_t number, PackedDate start, double quantity, double value)
    {
        auto layer = Zero<schema::ONKLTG_Record>();
        layer.azon = number;
        SetText(layer.cikk, kArticle);
        layer.kezdet = TPrfStdDates::DatumToDate(start);
        layer.menny = quantity;
        layer.ertek = value;
        InsertRecord(man_.Onkltg(), layer);
    }
    // Reads a layer by its number through index 0. It is read afresh each time, because a save
    // changes the stored record.
    schema::ONKLTG_Record Layer(int32_t number)
    {
        auto layer = Zero<schema::ONKLTG_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, &number, sizeof number);
        EXPECT_TRUE(man_.Onkltg()->btrv(op::kGetEqual, &layer, 0, key));
        return layer;
    }
    vouchers::TVoucherSettings CostSettings() const
    {
        auto s = Settings();
        s.onlinekltg = true;
        return s;
    }
    // Gives the key under which the cost voucher of a voucher is kept: the same number and date,
    // but type 0. It works on a copy, so the header of the caller keeps its type.
    static THeader CostKey(const THeader& header)
    {
        THeader key = header;
        key.btip = 0;
        return key;
    }
    // The key alone is not enough, since a split-off voucher is of type 0 too and may stand on the
    // same key. It has etip 255, a cost voucher 24. Stat 2 also makes a voided cost voucher count
    // as absent.
    bool CostVoucherExists(const THeader& header)
    {
        THeader found;
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        key[0] = 0;
        return man_.Bizfej()->btrv(op::kGetEqual, &found, 0, key) && found.etip == 24 && found.stat == 2
               && found.ertek == 0;
    }
    // A cost row has the line number of the voucher line it costs, so the line finds its cost
    // directly. A missing row is reported with EXPECT, as ASSERT cannot be used in a function that
    // returns a value.
    vouchers::TRow CostRow(const THeader& header, uint8_t line)
    {
        vouchers::TRow row{};
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(CostKey(header), line, key);
        uint8_t search[255] = {};
        std::memcpy(search, key, sizeof key);
        EXPECT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &row, 0, search)) << int(line);
        return row;
    }
    // Saves the voucher again with other items. The header and its position are read from the
    // store at each call, because an earlier save may have changed them; the header itself stays
    // as stored.
    bool Resave(TTetelSave& saver, const THeader& header, const TItems& items, int count)
    {
        const THeader old = Stored(header);
        int32_t pos = PositionOf(header);
        THeader changed = old;
        bool stopped = false;
        return saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, count, changed);
    }
    // The split-off vouchers that refer to header.
    std::vector<THeader> SplitOffsOf(const THeader& header)
    {
        // Walks index 5, which orders vouchers by the type and number they refer to, from the
        // first possible entry until either changes. Stat is not tested, so a voided split-off is
        // found as well.
        std::vector<THeader> found;
        uint8_t key[255] = {};
        key[0] = header.btip;
        std::memcpy(key + 1, header.bszam, 8);
        std::memcpy(key + 9, header.bdatum, 3);
        THeader referring;
        for (bool more = man_.Bizfej()->btrv(op::kGetGreaterOrEqual, &referring, 5, key);
             more && referring.htip == header.btip && std::memcmp(referring.hszam, header.bszam, 8) == 0;
             more = man_.Bizfej()->btrv(op::kGetNext, &referring, 5, key))
            if (referring.btip == 0 && referring.etip == 255)
                found.push_back(referring);
        return found;
    }
    // Adds a forwarding rule to the cost settings. It makes the save write a split-off voucher
    // that posts the value to 581 and 491: 600 gives 600 on the one and -600 on the other.
    vouchers::TVoucherSettings ForwardCostSettings() const
    {
        auto s = CostSettings();
        s.onchain = true;
        s.tfkv = 77;
        s.forwardRules = vouchers::ParseForwardRules({"T3=(0)581/491"});
        return s;
    }
    // Adds the layers to the copy of the store, so that one comparison covers them together with
    // the other tables.
    TStoreCopy CopyWithLayers()
    {
        TStoreCopy copy = CopyOfStore();
        copy.merge(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("ONKLTG.BDT")}));
        return copy;
    }
};

TEST_F(OnlineCostTest, AnIssueTakesItsLayersUnitCostAndCarriesTheRestIntoTheNextLayer)
{
    TTetelSave saver(CostSettings());
    saver.BindTables(&man_);
    TItems items;
    // Each pair is the value and the quantity of a line: 3 pieces sold for 600.
    THeader header = Invoice("SZ1", {{600, 3}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));

    ASSERT_TRUE(CostVoucherExists(header));
    EXPECT_EQ(RowCount(CostKey(header)), 1);
    const vouchers::TRow cost = CostRow(header, 1);
    EXPECT_EQ(Unpacked(cost.kod), kCost);
    EXPECT_EQ(QByteArray(cost.fk1, 8), "511     ");
    EXPECT_EQ(QByteArray(cost.fk2, 8), "261     ");
    EXPECT_EQ(cost.etip, 24);
    EXPECT_EQ(cost.stat, 2);
    EXPECT_EQ(cost.tettip, 0);
    EXPECT_FLOAT_EQ(Unpacked(cost.lar), 0);
    // The row records the number of the layer it drew on; LayerConsumption is asked for by that
    // number.
    EXPECT_EQ(Unpacked(cost.onkltg), 1);
    // The cost comes from the layer, 3 at 1000 / 10 = 100, and has nothing to do with the sales
    // value of 600.
    EXPECT_DOUBLE_EQ(Unpacked(cost.ertek), 300);
    // Layer 1 keeps 7 of its 10 at 100: they go on into layer 2.
    const auto next = Layer(2);
    // The carried part is 10 - 3 = 7, worth 700. The totals of layer 2 include it: 10 + 7 = 17 and
    // 1500 + 700 = 2200.
    EXPECT_DOUBLE_EQ(Unpacked(next.atmenny), 7);
    EXPECT_DOUBLE_EQ(Unpacked(next.atertek), 700);
    EXPECT_DOUBLE_EQ(Unpacked(next.menny), 17);
    EXPECT_DOUBLE_EQ(Unpacked(next.ertek), 2200);
    // The cost voucher posts nothing of its own.
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 600);
}

TEST_F(OnlineCostTest, ResavesNetToOneFreshSaveOfTheFinalVersion)
{
    TTetelSave saver(CostSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{600, 3}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    const TStoreCopy once = CopyWithLayers();
    // The save must take back the first issue before it books the new one. Counting both would use
    // 6 pieces and carry 4 instead of 7.
    ASSERT_TRUE(Resave(saver, header, items, 1));  // unchanged
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("ONKLTG.BDT")}),
              (TStoreCopy{*once.find(QStringLiteral("ONKLTG.BDT"))}));

    // Changed: more of the first line and a new line, each costed.
    Invoice("SZ1", {{1000, 5}, {400, 2}}, items);
    // The lines now take 5 + 2 = 7 pieces at 100, costing 500 and 200. Layer 1 passes on 3, so
    // layer 2 holds 13 worth 1500 + 300 = 1800.
    ASSERT_TRUE(Resave(saver, header, items, 2));
    ASSERT_EQ(RowCount(CostKey(header)), 2);
    EXPECT_DOUBLE_EQ(CostRow(header, 1).ertek, 500);
    EXPECT_DOUBLE_EQ(CostRow(header, 2).ertek, 200);
    EXPECT_EQ(Unpacked(CostRow(header, 2).onkltg), 1);
    auto next = Layer(2);
    EXPECT_DOUBLE_EQ(Unpacked(next.atmenny), 3);
    EXPECT_DOUBLE_EQ(Unpacked(next.menny), 13);
    EXPECT_DOUBLE_EQ(Unpacked(next.ertek), 1800);

    // A removed line loses its cost row, and the layer gets back its goods.
    Invoice("SZ1", {{1000, 5}}, items);
    ASSERT_TRUE(Resave(saver, header, items, 1));
    EXPECT_EQ(RowCount(CostKey(header)), 1);
    next = Layer(2);
    EXPECT_DOUBLE_EQ(Unpacked(next.atmenny), 5);
    EXPECT_DOUBLE_EQ(Unpacked(next.menny), 15);
    EXPECT_DOUBLE_EQ(Unpacked(next.ertek), 2000);
}

TEST_F(OnlineCostTest, VoidingTakesTheCostVoucherAndItsIssueOffTheLayersAndRevalidatingPutsThemBack)
{
    TTetelSave saver(CostSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{600, 3}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    const TStoreCopy saved = CopyWithLayers();
    char article[8];
    // The code is taken from the stored row and so has the form the tables use, eight characters
    // without a closing zero.
    std::memcpy(article, CostRow(header, 1).ckod, sizeof article);
    ASSERT_DOUBLE_EQ(vouchers::LayerConsumption(1, article, man_.Biztet(), man_.Mozgas(), man_.Ctorzs()), 3);

    bool stopped = false;
    int32_t pos = PositionOf(header);
    // The position and both headers go through the voiding and on into the revalidation, so the
    // two calls have to share these variables and keep this order.
    THeader copy = Stored(header);
    THeader work = copy;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, CostSettings(), true, 0, stopped, pos, copy, work));
    // Voiding leaves the cost voucher and its row in the store and sets their stat to 0, which is
    // why both can still be read here.
    EXPECT_EQ(Stored(CostKey(header)).stat, 0);
    EXPECT_EQ(CostRow(header, 1).stat, 0);
    // A voided row no longer counts as consumption, though it still names layer 1.
    EXPECT_DOUBLE_EQ(vouchers::LayerConsumption(1, article, man_.Biztet(), man_.Mozgas(), man_.Ctorzs()), 0);
    // Layer 1 carries all its 10 at 100 on again.
    const auto next = Layer(2);
    EXPECT_DOUBLE_EQ(Unpacked(next.atmenny), 10);
    EXPECT_DOUBLE_EQ(Unpacked(next.atertek), 1000);
    EXPECT_DOUBLE_EQ(Unpacked(next.menny), 20);
    EXPECT_DOUBLE_EQ(Unpacked(next.ertek), 2500);

    ASSERT_TRUE(vouchers::ValidateVoucher(man_, CostSettings(), 0, stopped, pos, copy, work));
    EXPECT_EQ(Stored(CostKey(header)).stat, 2);
    EXPECT_EQ(CostRow(header, 1).stat, 2);
    // Every store as the save left it, but the headers' and rows' stamps.
    TStoreCopy now = CopyWithLayers();
    for (const QString& table : {QStringLiteral("ONKLTG.BDT"), QStringLiteral("SZAMLA.BDT"),
                                 QStringLiteral("AKESZL.BDT"), QStringLiteral("UGYFEL.BDT")})
        EXPECT_EQ(now[table], saved.at(table)) << table.toStdString();
}

// Both are type 0 vouchers of the voucher's number and date: the cost
// voucher keeps that key (its rows pair with the voucher's lines), the
// split-off voucher takes a number of its own and refers to its voucher.
TEST_F(OnlineCostTest, ASplitOffAndACostVoucherOfOneVoucherEachKeepTheirOwnKeyAndRows)
{
    // The forwarding rule posts to these two accounts, so they are added before the first save.
    AddAccount("581");
    AddAccount("491");
    TTetelSave saver(ForwardCostSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{600, 3}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    ASSERT_TRUE(CostVoucherExists(header));
    EXPECT_EQ(RowCount(CostKey(header)), 1);
    auto splitOffs = SplitOffsOf(header);
    ASSERT_EQ(splitOffs.size(), 1u);
    EXPECT_EQ(QByteArray(splitOffs[0].bszam, 8), "~0000001");
    EXPECT_EQ(RowCount(splitOffs[0]), 1);
    EXPECT_DOUBLE_EQ(AccountBalance("581"), 600);
    EXPECT_DOUBLE_EQ(AccountBalance("491"), -600);
    const TStoreCopy saved = CopyWithLayers();

    // A re-save replaces both; the balances and layers stay those of one save.
    ASSERT_TRUE(Resave(saver, header, items, 1));
    // The list is fetched again, because the save has replaced the split-off voucher and the
    // earlier copy may be out of date.
    splitOffs = SplitOffsOf(header);
    ASSERT_EQ(splitOffs.size(), 1u);
    EXPECT_EQ(RowCount(splitOffs[0]), 1);
    EXPECT_EQ(RowCount(CostKey(header)), 1);
    TStoreCopy now = CopyWithLayers();
    for (const QString& table : {QStringLiteral("ONKLTG.BDT"), QStringLiteral("SZAMLA.BDT"), QStringLiteral("AKESZL.BDT")})
        EXPECT_EQ(now[table], saved.at(table)) << table.toStdString();
    // Changed: the balances and layers of one save of 4 at 900.
    Invoice("SZ1", {{900, 4}}, items);
    // The balance must be 900 and not 600 + 900, since the earlier posting is taken back. The cost
    // is 4 at 100 = 400, and 6 pieces are carried.
    ASSERT_TRUE(Resave(saver, header, items, 1));
    ASSERT_EQ(SplitOffsOf(header).size(), 1u);
    EXPECT_EQ(RowCount(CostKey(header)), 1);
    EXPECT_DOUBLE_EQ(AccountBalance("581"), 900);
    EXPECT_DOUBLE_EQ(AccountBalance("491"), -900);
    EXPECT_DOUBLE_EQ(CostRow(header, 1).ertek, 400);
    EXPECT_DOUBLE_EQ(Unpacked(Layer(2).atmenny), 6);

    // Voiding takes both with the voucher, revalidating brings both back.
    bool stopped = false;
    int32_t pos = PositionOf(header);
    THeader copy = Stored(header);
    THeader work = copy;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, ForwardCostSettings(), true, 0, stopped, pos, copy, work));
    EXPECT_EQ(Stored(CostKey(header)).stat, 0);
    // The split-off is still found after voiding, with stat 0, and its posting is gone from 581.
    EXPECT_EQ(Stored(SplitOffsOf(header)[0]).stat, 0);
    EXPECT_DOUBLE_EQ(AccountBalance("581"), 0);
    ASSERT_TRUE(vouchers::ValidateVoucher(man_, ForwardCostSettings(), 0, stopped, pos, copy, work));
    EXPECT_EQ(Stored(SplitOffsOf(header)[0]).stat, 2);
    EXPECT_DOUBLE_EQ(AccountBalance("581"), 900);
}

// A split-off voucher on the voucher's own key gives way to a cost voucher
// of another type's voucher of the same number and date.
TEST_F(OnlineCostTest, ACostVoucherMovesASplitOffVoucherOffItsKeyAndLosesNoRow)
{
    AddAccount("581");
    AddAccount("491");
    TTetelSave saver(ForwardCostSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader receipt = Invoice("SZ2", {{600, 3}}, items);
    // A receipt writes no cost voucher, so the type 0 key with this number and date is free and
    // the split-off takes it.
    items[0].kod = kReceipt;  // no cost voucher
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    ASSERT_EQ(SplitOffsOf(receipt).size(), 1u);
    EXPECT_EQ(QByteArray(SplitOffsOf(receipt)[0].bszam, 8), "SZ2     ");

    THeader debit = Invoice("SZ2", {{300, 2}}, items);
    // With another type but the same number and date, this voucher's cost voucher needs exactly
    // the key that the receipt's split-off holds.
    debit.btip = 4;
    ASSERT_TRUE(SaveNew(saver, debit, items, 1));
    ASSERT_TRUE(CostVoucherExists(debit));
    // The two split-offs are told apart by the type they refer to, as both vouchers have the
    // number SZ2. The moved one gets the first free number of its own and keeps its row; the one
    // of the new voucher gets the second.
    const auto moved = SplitOffsOf(receipt);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(QByteArray(moved[0].bszam, 8), "~0000001");
    EXPECT_EQ(RowCount(moved[0]), 1);
    ASSERT_EQ(SplitOffsOf(debit).size(), 1u);
    EXPECT_EQ(QByteArray(SplitOffsOf(debit)[0].bszam, 8), "~0000002");
    // Moving must not post again: 600 of the receipt and 300 of the second voucher make 900.
    EXPECT_DOUBLE_EQ(AccountBalance("581"), 900);

    // The moved one is still its voucher's: a re-save replaces it.
    Invoice("SZ2", {{100, 1}}, items);
    items[0].kod = kReceipt;
    ASSERT_TRUE(Resave(saver, receipt, items, 1));
    ASSERT_EQ(SplitOffsOf(receipt).size(), 1u);
    EXPECT_DOUBLE_EQ(AccountBalance("581"), 400);
}

TEST_F(OnlineCostTest, OnlyIssuesOfArticlesWithACostCodeWriteACostVoucher)
{
    struct Case {
        const char* what;
        bool online;
        uint16_t kod;
        bool general;  // the general unit gives every article the cost code
        bool costVoucher;
    };
    const Case cases[] = {
        {"an issue", true, kIssue, true, true},
        {"a receipt", true, kReceipt, true, false},
        {"an issue without a cost code", true, kIssue, false, false},
        {"on-line costs off", false, kIssue, true, false},
    };
    // Each case saves under a number of its own, so a cost voucher of an earlier case cannot be
    // taken for this one's.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Creating the table anew empties it and so removes the general unit that SetUp added.
        if (!c.general) {
            man_.CloseAll();
            CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("UTKALK.BDT")});
        }
        auto settings = CostSettings();
        settings.onlinekltg = c.online;
        TTetelSave saver(settings);
        saver.BindTables(&man_);
        TItems items;
        const QByteArray number = "SZ" + QByteArray::number(++n);
        THeader header = Invoice(number.constData(), {{200, 2}}, items);
        items[0].kod = c.kod;
        ASSERT_TRUE(SaveNew(saver, header, items, 1));
        EXPECT_EQ(CostVoucherExists(header), c.costVoucher);
        // The rows are counted as well, so that a cost row without its voucher would be noticed.
        EXPECT_EQ(RowCount(CostKey(header)), c.costVoucher ? 1 : 0);
    }
}

TEST_F(OnlineCostTest, ACostCodeWithoutItsMovementRefusesTheSaveAndLeavesTheStoreAsItWas)
{
    // A unit for the article itself and for the issue's own code comes before the general one, so
    // the save gets 77 and not kCost, and finds no movement for it.
    AddUnit(man_, kArticle, kIssue, ' ', "", 77);  // no movement 77
    TTetelSave saver(CostSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{600, 3}}, items);
    // Taken after the extra unit is added and right before the save, so the comparison at the end
    // shows what the refused save left behind: no voucher, row, balance or layer may differ.
    const TStoreCopy before = CopyWithLayers();
    EXPECT_FALSE(SaveNew(saver, header, items, 1));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hiba az OnLine költségkonyvelésben"));
    EXPECT_EQ(CopyWithLayers(), before);
}

} // namespace
} // namespace vouchertest
