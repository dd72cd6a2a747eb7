// "Raktár feltöltés" over a company of its own: the proposals of the
// distribution per order row and warehouse, the free stock passed down by a
// typed proposal, what the supplier-order preparation proposes, and the
// delivery notes and prepared vouchers a run saves (a refused one leaving
// the store as it was, a row another workstation served or whose free stock
// it took after the list was read passed over or cut and named).
#include "app/orders/entry/rules/Distribution.h"

#include "app/orders/entry/rules/OrderEntry.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

namespace op = engine::op;
using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;
using namespace vouchertest;

constexpr uint16_t kDelivery = 30;
constexpr uint16_t kOrderCode = 31;
constexpr const char* kSecondWarehouse = "RAKT02";
const PackedDate kFrom{20, 7, 1, 1};
const PackedDate kTo{20, 7, 6, 30};

struct TOrderLine {
    const char* article;
    float quantity;
    uint8_t month = 3;  // delivery date 2007.month.20
    double value = 0;
};

// The fixture's voucher settings, for another workstation.
struct TFixtureSettings : VoucherTest {
    using VoucherTest::Settings;
};

// Another workstation loads the distribution and delivers what it proposes,
// with the proposal of the row of the order named typed in first.
int DistributeOnOtherWorkstation(const char* typedOrder, double typed)
{
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    Ert().kiszallito = kDelivery;
    Ert().rendertek = true;
    TMessageBoxAnswerer boxes;
    TTopMan man;
    std::vector<orders::TDistributionRow> rows = orders::LoadDistribution(man, kFrom, kTo);
    for (size_t i = 0; i < rows.size(); ++i)
        if (typedOrder != nullptr && rows[i].order.trimmed() == typedOrder) {
            rows[i].proposal = typed;
            orders::PassDownFreeStock(rows, i);
        }
    const orders::TDistributionRun run = orders::SaveDistribution(man, rows, TFixtureSettings::Settings());
    return run.failure.isEmpty() && run.saved.size() == 1 ? 0 : 1;
}

// It delivers the list as proposed: the 6 of VR000001.
const bool kOtherWorkstationServes =
    otherworkstation::Register("order-served", [] { return DistributeOnOtherWorkstation(nullptr, 0); });
// It delivers VR000002's 5 instead, out of the free stock VR000001 was listed with.
const bool kOtherWorkstationTakesStock =
    otherworkstation::Register("stock-taken", [] { return DistributeOnOtherWorkstation("VR000001", 0); });

class DistributionTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZKAP.BDT"), QStringLiteral("MUSZAM.BDT"), QStringLiteral("SZALIT.BDT"),
                             QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT")});
        AddMovement(kDelivery, -1);
        AddMovement(kOrderCode, 0);
        Ert().kiszallito = kDelivery;
        Ert().vevorend = kOrderCode;
        Ert().rendertek = true;
    }
    void TearDown() override
    {
        Ert().kiszallito = 0;
        Ert().vevorend = 0;
        Ert().rendertek = false;
        VoucherTest::TearDown();
    }
    void AddMovement(uint16_t code, int8_t stock)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        SetText(movement.nev, "mozgás");
        SetText(movement.fk1, kDebit);
        SetText(movement.fk2, kCredit);
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        movement.ervenyes = 1;
        movement.keszlet = stock;
        InsertRecord(man_.Mozgas(), movement);
    }
    void SetStock(const char* article, const char* warehouse, double quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        SetText(stock.raktar, warehouse);
        SetText(stock.cikk, article);
        uint8_t key[255] = {};
        std::memcpy(key, stock.raktar, 6);
        std::memcpy(key + 6, stock.cikk, 8);
        if (man_.Akeszl()->btrv(op::kGetEqual, &stock, 0, key)) {
            stock.menny = float(quantity);
            ASSERT_TRUE(man_.Akeszl()->btrv(op::kUpdate, &stock, 0, key));
        } else {
            stock.menny = float(quantity);
            InsertRecord(man_.Akeszl(), stock);
        }
    }
    // An entered order (qualification 7) of the customer as the entry
    // stores it.
    THeader AddOrder(const char* number, const std::vector<TOrderLine>& lines, const char* partner = kCustomer,
                     uint8_t etip = orders::kEntryOrder)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = 10;
        SetText(header.bszam, number);
        const uint8_t date[3] = {7, 3, 1};
        std::memcpy(header.bdatum, date, 3);
        SetText(header.ugyf, partner);
        header.etip = etip;
        header.stat = 1;
        header.tetdb = uint8_t(lines.size());
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < lines.size(); ++i) {
            auto row = Zero<TRow>();
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = uint8_t(i + 1);
            SetText(row.ugyf, partner);
            SetText(row.ckod, lines[i].article);
            SetText(row.szoveg, "");
            row.menny = lines[i].quantity;
            row.ertek = lines[i].value;
            const uint8_t delivery[4] = {20, 7, lines[i].month, 20};
            std::memcpy(row.tdatum, delivery, 4);
            row.etip = etip;
            row.stat = 1;
            row.kod = kOrderCode;
            InsertRecord(man_.Biztet(), row);
        }
        return header;
    }
    TRow OrderRow(const THeader& order, uint8_t line)
    {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(order, line, key);
        TRow row{};
        EXPECT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &row, 0, key)) << int(line);
        return row;
    }
    std::vector<THeader> Vouchers(uint8_t btip)
    {
        std::vector<THeader> found;
        THeader header{};
        uint8_t key[255] = {btip};
        for (bool more = man_.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key); more && header.btip == btip;
             more = man_.Bizfej()->btrv(op::kGetNext, &header, 0, key))
            found.push_back(header);
        return found;
    }
};

// The proposals as the sheet is loaded and as a typed one passes the free
// stock down to the next row of the article and warehouse.
TEST_F(DistributionTest, ProposalsTakeTheFreeStockRowByRowAndNeverMoreThanARowLeavesOpen)
{
    AddStockedArticle("P0001", 8);
    AddStockedArticle("P0002", 20);
    SetStock("P0002", kSecondWarehouse, 20);
    const THeader order = AddOrder("VR000001", {{"P0001", 6}, {"P0001", 5}, {"P0002", 6}, {"P0001", 4, 9}});
    std::vector<orders::TDistributionRow> rows = orders::LoadDistribution(man_, kFrom, kTo);
    ASSERT_EQ(rows.size(), 5u);
    struct Expected {
        const char* article;
        const char* warehouse;
        double open, free, proposal;
        bool inPeriod;
    };
    const Expected loaded[] = {
        {"P0001", kWarehouse, 6, 8, 6, true},          // free 8 covers 6
        {"P0001", kWarehouse, 5, 2, 0, true},          // 2 left does not cover 5
        {"P0001", kWarehouse, 4, 2, 0, false},         // delivered after the period
        {"P0002", kWarehouse, 6, 20, 6, true},         // the first warehouse covers it
        {"P0002", kSecondWarehouse, 6, 20, 0, true},   // nothing left open for the second
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].article, loaded[i].article) << i;
        EXPECT_EQ(rows[i].warehouse, loaded[i].warehouse) << i;
        EXPECT_EQ(rows[i].open, loaded[i].open) << i;
        EXPECT_EQ(rows[i].free, loaded[i].free) << i;
        EXPECT_EQ(rows[i].proposal, loaded[i].proposal) << i;
        EXPECT_EQ(rows[i].inPeriod, loaded[i].inPeriod) << i;
    }
    rows[0].proposal = 3;
    orders::PassDownFreeStock(rows, 0);
    EXPECT_EQ(rows[1].free, 5);
    EXPECT_EQ(rows[1].proposal, 5) << "the free 5 now covers the next row";
    EXPECT_EQ(rows[2].proposal, 0) << "outside the period nothing is proposed";
    rows[3].proposal = 2;
    rows[4].proposal = 9;
    orders::PassDownFreeStock(rows, 4);
    EXPECT_EQ(rows[4].proposal, 4) << "the two warehouses together give no more than the 6 open";

    // A proposal typed for a row delivered after the period is not delivered.
    rows[2].proposal = 2;
    const orders::TDistributionRun run = orders::SaveDistribution(man_, rows, Settings());
    ASSERT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
    EXPECT_EQ(OrderRow(order, 4).menny, 4);
    EXPECT_EQ(OrderRow(order, 1).menny, 3);
    EXPECT_EQ(OrderRow(order, 3).menny, 0) << "2 from one warehouse, 4 from the other";
}

// The preparation sums the article's open rows and proposes what neither
// the free stock nor the supplier orders cover.
TEST_F(DistributionTest, ThePreparationProposesWhatFreeStockAndSupplierOrdersLeave)
{
    AddStockedArticle("P0001", 4);
    AddOrder("VR000001", {{"P0001", 5}});
    AddOrder("VR000002", {{"P0001", 7}});
    AddOrder("AJ000001", {{"P0001", 50}}, kCustomer, orders::kEntryOffer);  // an offer asks for nothing
    auto supplierOrder = Zero<schema::RENFUJ_Record>();
    SetText(supplierOrder.rszam, "SZ000001");
    SetText(supplierOrder.ugyf, kPlainPartner);
    supplierOrder.stat = 1;
    InsertRecord(man_.Renfuj(), supplierOrder);
    auto line = Zero<schema::RENTUJ_Record>();
    SetText(line.rszam, "SZ000001");
    line.sorsz = 1;
    SetText(line.cikk, "P0001");
    line.menny = 3;
    line.stat = 1;
    InsertRecord(man_.Rentuj(), line);
    auto disposition = Zero<schema::DISZPO_Record>();
    SetText(disposition.rszam, "SZ000001");
    disposition.sorsz = 1;
    disposition.dszam = 1;
    disposition.dmenny = 3;
    SetText(disposition.cikk, "P0001");
    disposition.dallapot = 1;
    InsertRecord(man_.Diszpo(), disposition);
    auto supplier = Zero<schema::SZALIT_Record>();
    SetText(supplier.cikk, "P0001");
    SetText(supplier.szallito, kPlainPartner);
    InsertRecord(man_.Szalit(), supplier);
    const std::vector<orders::TPurchaseRow> rows = orders::LoadPurchase(man_);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].supplier, kPlainPartner);
    EXPECT_EQ(rows[0].ordered, 12);
    EXPECT_EQ(rows[0].free, 4);
    EXPECT_EQ(rows[0].onOrder, 3);
    EXPECT_EQ(rows[0].proposal, 5);
    EXPECT_EQ(rows[0].orders, "VR000001 VR000002");

    // The prepared voucher counts as on order the next time.
    const orders::TDistributionRun run = orders::SavePurchase(man_, rows, Settings());
    ASSERT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
    ASSERT_EQ(run.saved.size(), 1u);
    EXPECT_EQ(run.saved[0].etip, orders::kPreparedPurchase);
    EXPECT_EQ(QByteArray(run.saved[0].ugyf, 6).trimmed(), kPlainPartner);
    EXPECT_EQ(orders::LoadPurchase(man_)[0].proposal, 0);
}

// A run delivers each row to its own order row: the row falls to what is
// left, names the note's line, is linked to it and closes with nothing left.
TEST_F(DistributionTest, ADeliveryServesEachRowItsOwnQuantityAndClosesWhatNothingIsLeftOf)
{
    AddStockedArticle("P0001", 100);
    const THeader order = AddOrder("VR000001", {{"P0001", 6, 3, 600}, {"P0001", 5, 3, 500}});
    std::vector<orders::TDistributionRow> rows = orders::LoadDistribution(man_, kFrom, kTo);
    ASSERT_EQ(rows.size(), 2u);
    rows[1].proposal = 2;
    const orders::TDistributionRun run = orders::SaveDistribution(man_, rows, Settings());
    ASSERT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
    ASSERT_EQ(run.saved.size(), 1u);
    const THeader& note = run.saved[0];
    EXPECT_EQ(note.btip, 12);
    EXPECT_EQ(QByteArray(note.ugyf, 6), QByteArray(kCustomer).leftJustified(6, ' '));
    EXPECT_EQ(QByteArray(note.kulso_rakt, 6), QByteArray(kWarehouse).leftJustified(6, ' '));
    const QByteArray number = QByteArray(note.bszam, 8).trimmed();
    const TRow first = OrderRow(order, 1);
    const TRow second = OrderRow(order, 2);
    EXPECT_EQ(first.menny, 0);
    EXPECT_EQ(first.stat, 4);
    EXPECT_EQ(QByteArray(first.szoveg, 40).trimmed(), "," + number + "(1)");
    EXPECT_EQ(second.menny, 3) << "only its own 2 were delivered";
    EXPECT_DOUBLE_EQ(second.ertek, 300);
    EXPECT_EQ(second.stat, 1);
    EXPECT_EQ(QByteArray(second.szoveg, 40).trimmed(), "," + number + "(2)");
    TRow line{};
    uint8_t key[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(note, 1, key);
    ASSERT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &line, 0, key));
    EXPECT_EQ(line.menny, 6);
    EXPECT_DOUBLE_EQ(line.ertek, 600) << "priced at the order's unit price";
    EXPECT_EQ(QByteArray(line.szoveg, 40).trimmed(), "VR000001");
    int links = 0;
    auto link = Zero<schema::BIZKAP_Record>();
    uint8_t linkKey[255] = {2};
    for (bool more = man_.Bizkap()->btrv(op::kGetGreaterOrEqual, &link, 0, linkKey); more && link.tipus == 2;
         more = man_.Bizkap()->btrv(op::kGetNext, &link, 0, linkKey))
        ++links;
    EXPECT_EQ(links, 2);
    EXPECT_EQ(Stock("P0001", kWarehouse), 92);
    EXPECT_EQ(orders::LoadDistribution(man_, kFrom, kTo).size(), 1u) << "the closed row is no longer listed";
}

// A reference that no longer fits the row's 40 characters is left out whole.
TEST_F(DistributionTest, AReferenceThatDoesNotFitTheRowsTextIsLeftOutWhole)
{
    AddStockedArticle("P0001", 100);
    const THeader order = AddOrder("VR000001", {{"P0001", 6}});
    TRow row = OrderRow(order, 1);
    const QByteArray text = "megjegyzés a rendeléshez, hosszú";  // 32 characters
    SetText(row.szoveg, text.constData());
    uint8_t key[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(order, 1, key);
    ASSERT_TRUE(man_.Biztet()->btrv(op::kUpdate, &row, 0, key));
    std::vector<orders::TDistributionRow> rows = orders::LoadDistribution(man_, kFrom, kTo);
    rows[0].proposal = 1;
    ASSERT_TRUE(orders::SaveDistribution(man_, rows, Settings()).failure.isEmpty());
    EXPECT_EQ(QByteArray(OrderRow(order, 1).szoveg, 40).trimmed(), text);
    EXPECT_EQ(OrderRow(order, 1).menny, 5);
}

// One partner's 251 lines in one warehouse make a note of 250 and one of 1.
TEST_F(DistributionTest, MoreThan250LinesGoOnAFurtherNote)
{
    AddStockedArticle("P0001", 1000);
    for (int n = 0; n < 251; n += 250) {
        std::vector<TOrderLine> lines(size_t(std::min(250, 251 - n)), TOrderLine{"P0001", 1});
        AddOrder(n == 0 ? "VR000001" : "VR000002", lines);
    }
    const auto rows = orders::LoadDistribution(man_, kFrom, kTo);
    ASSERT_EQ(rows.size(), 251u);
    const orders::TDistributionRun run = orders::SaveDistribution(man_, rows, Settings());
    ASSERT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
    ASSERT_EQ(run.saved.size(), 2u);
    EXPECT_EQ(run.saved[0].tetdb, 250);
    EXPECT_EQ(run.saved[1].tetdb, 1);
    EXPECT_EQ(Stock("P0001", kWarehouse), 749);
}

// A note the saver refuses, the run's second (its stock would fall below 0
// under the minus-stock stop): the run saves neither note and leaves the
// store as it was.
TEST_F(DistributionTest, ARefusedNoteLeavesTheStoreAsItWas)
{
    AddStockedArticle("P0001", 5);
    AddOrder("VR000001", {{"P0001", 4}});
    AddOrder("VR000002", {{"P0001", 4}}, kPlainPartner);
    auto rows = orders::LoadDistribution(man_, kFrom, kTo);
    ASSERT_EQ(rows.size(), 2u);
    rows[1].proposal = 4;  // beyond the 1 left free
    orders::PassDownFreeStock(rows, 1);
    auto settings = Settings();
    settings.minKeszl = settings.minStop = true;
    const QStringList tables = {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZKAP.BDT"),
                                QStringLiteral("AKESZL.BDT"), QStringLiteral("FOGLAL.BDT"), QStringLiteral("SZAMLA.BDT"),
                                QStringLiteral("UGYFEL.BDT")};
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    const orders::TDistributionRun run = orders::SaveDistribution(man_, rows, settings);
    EXPECT_TRUE(run.failure.startsWith(QStringLiteral("A bizonylat(ok) rögzítése nem sikerült!")))
        << run.failure.toStdString();
    EXPECT_TRUE(run.saved.empty());
    EXPECT_TRUE(run.passedOver.IsEmpty());
    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    EXPECT_TRUE(before == after) << ChangedFiles(before, after).toStdString();
}

// Another workstation delivers between this one's list and its run: an
// order row it served is passed over, a row whose free stock it took is cut
// to what is left free; each named, and the stock never goes below 0.
struct TWorkstationCase {
    const char* name;
    const char* task;
    const char* passedOver;
    size_t saved;      // this run's notes
    float firstOpen;   // VR000001's row at the end
    float secondOpen;  // VR000002's row at the end
    float stock;
};

class DistributionWorkstationsTest : public DistributionTest, public ::testing::WithParamInterface<TWorkstationCase> {};

TEST_P(DistributionWorkstationsTest, WhatAnotherWorkstationDeliveredAfterTheListIsPassedOverOrCutAndNamed)
{
    const TWorkstationCase& c = GetParam();
    AddStockedArticle("P0001", 8);
    const THeader first = AddOrder("VR000001", {{"P0001", 6}});
    const THeader second = AddOrder("VR000002", {{"P0001", 5}}, kPlainPartner);
    const auto rows = orders::LoadDistribution(man_, kFrom, kTo);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].proposal, 6);
    ASSERT_EQ(otherworkstation::Run(c.task), 0);

    const orders::TDistributionRun run = orders::SaveDistribution(man_, rows, Settings());
    EXPECT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
    EXPECT_EQ(run.saved.size(), c.saved);
    EXPECT_EQ(run.passedOver.Text(),
              QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: ") + QString::fromUtf8(c.passedOver));
    EXPECT_EQ(OrderRow(first, 1).menny, c.firstOpen);
    EXPECT_EQ(OrderRow(second, 1).menny, c.secondOpen);
    EXPECT_EQ(Stock("P0001", kWarehouse), c.stock);
    EXPECT_EQ(Vouchers(12).size(), 1 + c.saved) << "the other workstation's note and this run's";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DistributionWorkstationsTest,
    ::testing::Values(
        // It delivered VR000001's 6: this run delivers nothing more of it.
        TWorkstationCase{"OrderServed", "order-served", "VR000001 P0001", 0, 0, 5, 2},
        // It delivered VR000002's 5 of the 8: VR000001 gets the 3 left.
        TWorkstationCase{"StockTaken", "stock-taken", "VR000001 P0001 (3)", 1, 3, 0, 0}),
    [](const ::testing::TestParamInfo<TWorkstationCase>& info) { return std::string(info.param.name); });

} // namespace
