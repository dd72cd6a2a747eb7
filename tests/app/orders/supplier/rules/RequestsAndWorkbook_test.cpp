// Requests and the workbook's content over a company of its own: which
// customer orders are requests, the demand of a set, the set saved as a
// group, and the supplier candidates and sheets of an article.
#include "app/orders/supplier/rules/Requests.h"
#include "app/orders/supplier/rules/Workbook.h"

#include "app/vouchers/VoucherImage.h"
#include "base/memory/TImemFile.h"
#include "engine/btrcall.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;
using vouchers::SetText;
namespace op = engine::op;

// Creates the company's tables and ten articles but no vouchers, suppliers' lines or groups, so
// each test states its whole data through the helpers. The tests rely on that empty start, for
// example when the first saved group is expected to get number 1.
class RequestsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                             QStringLiteral("RENDEF.BDT"), QStringLiteral("BIZKAP.BDT"), QStringLiteral("SZALIT.BDT")});
        AddTenArticles();
    }
    // Job number and status come last with defaults, so an item needs them only where a test turns
    // on them.
    struct TItem {
        const char* article;
        float quantity;
        const char* job = "";
        uint8_t stat = 1;
    };
    // Stores a header with its rows and returns the header, so that a test can fill in further
    // fields and write the record back. The default date, 2007.03.01, is what a reference to such
    // a voucher has to repeat.
    THeader AddVoucher(uint8_t btip, const char* number, const char* partner, uint8_t stat, uint8_t etip,
                       const std::vector<TItem>& items, Date3 date = {7, 3, 1})
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        SetText(header.bszam, number);
        // Takes the date as three plain bytes: year since 2000, month, day.
        std::memcpy(header.bdatum, &date, 3);
        header.stat = stat;
        header.etip = etip;
        header.tetdb = uint8_t(items.size());
        SetText(header.ugyf, partner);
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < items.size(); ++i) {
            auto row = Zero<vouchers::TRow>();
            // Type, number and date repeat the header's, which is what makes the row part of that
            // voucher.
            row.btip = btip;
            std::memcpy(row.bszam, header.bszam, 8);
            std::memcpy(row.bdatum, header.bdatum, 3);
            row.sor = uint8_t(i + 1);
            SetText(row.ckod, items[i].article);
            SetText(row.muszam, items[i].job);
            SetText(row.ugyf, partner);
            row.menny = items[i].quantity;
            // The value is always a hundred times the quantity, so each purchase has a unit price
            // of 100, and a row of quantity 0 has no price to work out.
            row.ertek = items[i].quantity * 100.0;
            row.stat = items[i].stat;
            InsertRecord(man_.Biztet(), row);
        }
        return header;
    }
    void AddSupplierLine(const char* article, const char* supplier, uint8_t main, float price)
    {
        auto line = Zero<schema::SZALIT_Record>();
        SetText(line.cikk, article);
        line.fo = main;
        SetText(line.szallito, supplier);
        line.katalog = price;
        InsertRecord(man_.Szalit(), line);
    }
    void AddPartner(const char* code)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, code);
        InsertRecord(man_.Ugyfel(), partner);
    }
    static QList<QByteArray> Numbers(const std::vector<TRequest>& requests)
    {
        QList<QByteArray> numbers;
        for (const TRequest& request : requests)
            numbers.append(request.number);
        return numbers;
    }
    // Reads a customer order's status by type and number alone. The number must be one the test
    // has stored, as the search would otherwise stop at the next voucher in key order.
    uint8_t StatOf(const char* number)
    {
        THeader header{};
        uint8_t key[255] = {};
        key[0] = 10;
        std::memcpy(key + 1, number, 8);
        // The date part of the key is left at zero, so the first record at or after it is the
        // voucher with this number, whatever its date.
        EXPECT_TRUE(man_.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key));
        return header.stat;
    }
};

TEST_F(RequestsTest, WhichCustomerOrdersAreRequests)
{
    AddVoucher(10, "R0000001", kCustomer, 1, 7, {{"CIKK01", 5, "MUNKA1"}});
    AddVoucher(10, "R0000002", kCustomer, 2, 7, {{"CIKK01", 5}});  // already in a group
    AddVoucher(10, "R0000003", kCustomer, 1, kInternalOrder, {{"CIKK02", 5, "MUNKA2"}});
    // Only the second item carries the job number, so finding this order by MUNKA1 shows that the
    // search goes beyond the first row.
    AddVoucher(10, "R0000004", kCustomer, 1, 23, {{"CIKK03", 5}, {"CIKK04", 1, "MUNKA1"}});
    // The same as the first voucher but for its type, and therefore in none of the expected lists.
    AddVoucher(2, "R0000005", kCustomer, 1, 7, {{"CIKK01", 5, "MUNKA1"}});
    struct TCase {
        TRequestChoice choice;
        const char* job;
        QList<QByteArray> inSet;
        QList<QByteArray> requests;
    };
    // Each case changes one thing: the kind of order, the job number, or the orders already in the
    // set, which are not offered again.
    const std::vector<TCase> cases{
        {TRequestChoice::All, "", {}, {"R0000001", "R0000003", "R0000004"}},
        {TRequestChoice::Internal, "", {}, {"R0000003"}},
        {TRequestChoice::Commercial, "", {}, {"R0000001", "R0000004"}},
        {TRequestChoice::All, "MUNKA1", {}, {"R0000001", "R0000004"}},
        {TRequestChoice::All, "", {"R0000001"}, {"R0000003", "R0000004"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Numbers(CollectRequests(man_, c.choice, c.job, c.inSet)), c.requests) << int(c.choice) << c.job;
    const auto byJob = CollectRequests(man_, TRequestChoice::All, "MUNKA1", {});
    // The job number comes back at its full field width of twelve characters, padded with blanks.
    EXPECT_EQ(byJob[1].jobNumber, QByteArray("MUNKA1      "));
    EXPECT_EQ(byJob[1].etip, 23);
}

TEST_F(RequestsTest, TheDemandOfASetPerArticle)
{
    AddVoucher(10, "R0000001", kCustomer, 1, 7, {{"CIKK02", 5, "MUNKA1"}, {"CIKK01", 2, "MUNKA1"}});
    // The CIKK03 item has status 4 and must add no demand, so the set ends with two articles.
    AddVoucher(10, "R0000002", kCustomer, 1, 7, {{"CIKK01", 3, "MUNKA1"}, {"CIKK03", 9, "MUNKA1", 4}});
    // An invoice referring to the first order took 1 of its CIKK01.
    THeader invoice = AddVoucher(1, "S0000001", kCustomer, 1, 0, {{"CIKK01", 1}});
    invoice.htip = 10;
    SetText(invoice.hszam, "R0000001");
    // The reference holds the date with its century, in four bytes, while the voucher's own date
    // has three. Both mean 2007.03.01 here, as they must for the invoice to find the order.
    const uint8_t referred[4] = {20, 7, 3, 1};
    std::memcpy(invoice.hdatum, referred, 4);
    uint8_t key[255] = {};
    // The first twelve bytes are the whole key: one of type, eight of number, three of date.
    std::memcpy(key, &invoice, 12);
    THeader stored{};
    // An update acts on the record last read, so the invoice is fetched first. It is read into a
    // separate buffer to keep the changes made above.
    ASSERT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
    ASSERT_TRUE(man_.Bizfej()->btrv(op::kUpdate, &invoice, 0, key));
    TImemFile cikkek;
    CreateDemandTable(cikkek);
    // The last number matches no order and must simply add nothing.
    BuildDemand(man_, {"R0000001", "R0000002", "NINCS"}, cikkek);
    const auto lines = DemandLines(cikkek);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(QByteArray(lines[0].article, 6), QByteArray("CIKK01"));
    // CIKK01 is 2 - 1 still open on the first order plus 3 on the second, so 4.
    EXPECT_FLOAT_EQ(Unpacked(lines[0].quantity), 1 + 3);
    EXPECT_FLOAT_EQ(Unpacked(lines[1].quantity), 5);
    EXPECT_EQ(SharedJobNumber(lines), QByteArray("MUNKA1      "));
    // The first order alone also holds two articles, so filling the same table again gives two
    // lines.
    BuildDemand(man_, {"R0000001"}, cikkek);
    EXPECT_EQ(DemandLines(cikkek).size(), 2u);
}

TEST_F(RequestsTest, ASavedSetTakesItsOrdersIntoProcurement)
{
    AddVoucher(10, "R0000001", kCustomer, 1, 7, {{"CIKK01", 5}});
    // Already past status 2, to show that saving a group never moves an order back.
    AddVoucher(10, "R0000002", kCustomer, 3, 7, {{"CIKK01", 5}});
    TGroupSave save;
    save.project = 4;
    save.jobNumber = "MUNKA1";
    save.name = QStringLiteral("Első csoport");
    save.today = Date3{7, 3, 15};
    save.user = 2;
    QString message;
    const int32_t group = SaveOrderGroup(man_, save, {"R0000001", "R0000002"}, message);
    ASSERT_EQ(group, 1) << message.toStdString();
    // Joining the group takes the order from 1 to 2, and this is why no request is left two lines
    // below.
    EXPECT_EQ(StatOf("R0000001"), 2);
    EXPECT_EQ(StatOf("R0000002"), 3);
    EXPECT_TRUE(CollectRequests(man_, TRequestChoice::All, "", {}).empty());
    TOrderGroup read;
    ASSERT_TRUE(ReadGroup(*man_.Rendef(), 1, read));
    EXPECT_EQ(read.orders, (QList<QByteArray>{"R0000001", "R0000002"}));
    EXPECT_EQ(read.head.allapot, kGroupOpen);
    EXPECT_EQ(Unpacked(read.head.projekt), 4);
    // Saved again under its number it stays one group.
    save.number = group;
    EXPECT_EQ(SaveOrderGroup(man_, save, {"R0000001"}, message), 1);
    ASSERT_TRUE(ReadGroup(*man_.Rendef(), 1, read));
    EXPECT_EQ(read.orders.size(), 1);
    EXPECT_EQ(NewGroupNumber(*man_.Rendef()), 2);
}

TEST_F(RequestsTest, ASetOverFiveHundredOrdersIsRefused)
{
    AddVoucher(10, "R0000001", kCustomer, 1, 7, {{"CIKK01", 5}});
    QList<QByteArray> set{"R0000001"};
    // Together with R0000001 the set has exactly one order more than allowed. The added numbers
    // have no vouchers, which does not matter as the size alone must refuse the set.
    for (int i = 2; i <= kMaxGroupOrders + 1; ++i)
        set.append(QByteArray::number(i).rightJustified(8, '0'));
    TGroupSave save;
    QString message;
    EXPECT_EQ(SaveOrderGroup(man_, save, set, message), 0);
    EXPECT_FALSE(message.isEmpty());
    // A refused set must leave its orders untouched, so the size has to be checked before any
    // status is written.
    EXPECT_EQ(StatOf("R0000001"), 1);
}

TEST_F(RequestsTest, TwoSuppliersAndAThirdsPurchasesGiveThreeSheets)
{
    AddPartner("SZAL01");
    AddPartner("SZAL02");
    AddPartner("SZAL03");
    // SZAL01 and SZAL02 become candidates through these price lines, SZAL03 through its purchases
    // only, which is why its list price is expected to be 0.
    AddSupplierLine("CIKK01", "SZAL01", 0, 100);
    AddSupplierLine("CIKK01", "SZAL02", 1, 90);
    AddSupplierLine("CIKK01", "NINCS", 1, 80);  // the partner is missing
    // Purchases: an older and a newer one from SZAL03, one from SZAL01, and a
    // quantity-0 invoice of SZAL02 whose reference lacks the article.
    AddVoucher(2, "B0000001", "SZAL03", 1, 0, {{"CIKK01", 4}}, {7, 1, 10});
    AddVoucher(2, "B0000002", "SZAL03", 1, 0, {{"CIKK01", 2}}, {7, 2, 10});
    AddVoucher(8, "B0000003", "SZAL01", 1, 0, {{"CIKK01", 1}}, {7, 2, 1});
    // Were it counted, SZAL02 would get a last price of 100 instead of 0.
    AddVoucher(0, "B0000004", "SZAL02", 1, 0, {{"CIKK01", 3}}, {7, 2, 5});  // not a purchase
    THeader zero = AddVoucher(2, "B0000005", "SZAL02", 1, 0, {{"CIKK01", 0}}, {7, 2, 20});
    zero.htip = 11;
    SetText(zero.hszam, "N0000001");
    // The voucher referred to holds CIKK02 only, so it gives no price for CIKK01.
    AddVoucher(11, "N0000001", "SZAL02", 1, 0, {{"CIKK02", 7}}, {7, 2, 19});
    const uint8_t referred[4] = {20, 7, 2, 19};
    std::memcpy(zero.hdatum, referred, 4);
    uint8_t key[255] = {};
    std::memcpy(key, &zero, 12);
    THeader stored{};
    ASSERT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
    ASSERT_TRUE(man_.Bizfej()->btrv(op::kUpdate, &zero, 0, key));

    TImemFile rgyujt;
    CreateCandidateTable(rgyujt);
    AddCandidates(man_, "CIKK01", 6, rgyujt);
    AddCandidates(man_, "CIKK02", 0, rgyujt);  // no candidate for a quantity of 0
    const auto candidates = Candidates(rgyujt);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(QByteArray(candidates[0].supplier, 6), QByteArray("SZAL01"));
    EXPECT_FLOAT_EQ(Unpacked(candidates[0].price), 100);
    EXPECT_FLOAT_EQ(Unpacked(candidates[0].lastPrice), 100);
    EXPECT_FLOAT_EQ(Unpacked(candidates[1].price), 90);
    EXPECT_FLOAT_EQ(Unpacked(candidates[1].lastPrice), 0);  // the quantity-0 line kept the price
    // The date does follow the quantity-0 invoice of 2007.02.20, although the price does not.
    EXPECT_EQ(candidates[1].lastDate[2], 20);
    EXPECT_EQ(QByteArray(candidates[2].supplier, 6), QByteArray("SZAL03"));
    EXPECT_FLOAT_EQ(Unpacked(candidates[2].price), 0);
    EXPECT_FLOAT_EQ(Unpacked(candidates[2].lastPrice), 100);
    // Month 2, so the newer of the two purchases decides and not the one of January.
    EXPECT_EQ(candidates[2].lastDate[1], 2);
    EXPECT_FLOAT_EQ(Unpacked(candidates[2].quantity), 6);

    // A copy, as the quantities may be edited between collecting the candidates and building the
    // sheets.
    std::vector<TCandidateRecord> withEmpty = candidates;
    withEmpty[1].quantity = 0;
    const auto sheets = BuildSupplierSheets(man_, withEmpty, QStringLiteral("Nem"));
    // One sheet for each candidate's supplier, in the order of the candidates.
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].rows.size(), 1u);
    EXPECT_TRUE(sheets[1].rows.empty());  // quantity 0 keeps the sheet, no row
    EXPECT_EQ(sheets[2].supplier, QByteArray("SZAL03"));
    EXPECT_EQ(sheets[2].rows[0].article, QByteArray("CIKK01"));
    EXPECT_EQ(sheets[2].rows[0].mark, QStringLiteral("Nem"));
    EXPECT_DOUBLE_EQ(sheets[2].rows[0].quantity, 6);
}

} // namespace
