// The lists of order entry and collective invoicing: substitute articles
// with their stock, reserved against ordered quantities, and a partner's
// payment history.
#include "app/vouchers/DeliveryList.h"
#include "app/vouchers/OpenItems.h"
#include "app/vouchers/OrderQuantities.h"

#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace vouchertest {
namespace {

using vouchers::SetText;

// Each helper writes records straight into the company's tables, so a test sets up just the rows
// its list reads. The fixture base supplies the article, warehouse and partners that the constants
// name.
class OrderListsTest : public VoucherTest {
protected:
    // The link runs from the substitute to the article it replaces: hcikk names the replaced one.
    // A list for an article therefore has to look for records whose hcikk holds its code.
    void AddArticle(const char* code, const char* substituteOf)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.hcikk, substituteOf);
        SetText(article.cnev, code);
        SetText(article.ikod, "IDEGEN");
        InsertRecord(man_.Ctorzs(), article);
    }
    void AddStock(const char* code, const char* warehouse, float quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        SetText(stock.raktar, warehouse);
        SetText(stock.cikk, code);
        stock.menny = quantity;
        InsertRecord(man_.Akeszl(), stock);
    }
    // Warehouse and article are fixed, so two calls with the same order and partner differ in
    // quantity alone and have to be summed by the list.
    void Reserve(const char* order, const char* partner, float quantity)
    {
        auto reservation = Zero<schema::FOGLAL_Record>();
        SetText(reservation.raktar, kWarehouse);
        SetText(reservation.cikk, kArticle);
        SetText(reservation.bszam, order);
        SetText(reservation.ugyf, partner);
        reservation.menny = quantity;
        InsertRecord(man_.Foglal(), reservation);
    }
    // A header stored as it stands (no save effects).
    THeader Store(uint8_t btip, const char* number, std::array<uint8_t, 3> date, double value, uint8_t stat = 1)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        SetText(header.bszam, number);
        // bdatum holds year, month and day in three bytes, while tdatum has a century byte in
        // front: {7, 3, 1} becomes 7,3,1 and 20,7,3,1.
        std::memcpy(header.bdatum, date.data(), 3);
        header.tdatum[0] = 20;
        std::memcpy(header.tdatum + 1, date.data(), 3);
        SetText(header.ugyf, kCustomer);
        header.ertek = value;
        header.stat = stat;
        header.fizmo = 4;
        InsertRecord(man_.Bizfej(), header);
        // The caller gets a copy. Fields changed on it afterwards, such as a due date or a
        // reference, reach the table only through an explicit update.
        return header;
    }
    // Points a stored voucher at an invoice by type, number and date, then writes it back. The
    // voucher must already be in the table, because its record is looked up first. A failed
    // assertion here leaves this helper only, not the calling test.
    void Refer(THeader& voucher, const THeader& invoice)
    {
        voucher.htip = invoice.btip;
        std::memcpy(voucher.hszam, invoice.bszam, 8);
        voucher.hdatum[0] = 20;
        std::memcpy(voucher.hdatum + 1, invoice.bdatum, 3);
        uint8_t key[255] = {};
        std::memcpy(key, &voucher, vouchers::kVoucherKeyLength);
        THeader stored{};
        // Update replaces the record the file is positioned on, so the read has to come first.
        // What it reads into stored is not used.
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &voucher, 0, key));
    }
};

TEST_F(OrderListsTest, SubstitutesComeDepthFirstEachArticleOnce)
{
    // The tree below kArticle is HELY1, HELY2, VISSZA in one chain and HELY3 beside it. Depth
    // first, the whole chain comes before HELY3, although HELY3 is a direct substitute.
    AddArticle("HELY1", kArticle);
    AddArticle("HELY2", "HELY1");
    AddArticle("HELY3", kArticle);
    AddArticle("VISSZA", "HELY2");
    AddStock("HELY1", kWarehouse, 10);
    AddStock("HELY1", "RAKT02", 5);
    AddStock("HELY3", "RAKT02", 2);
    struct Line {
        const char* article;
        const char* warehouse;
        double stock;
    };
    const auto check = [&](const QByteArray& warehouse, const std::vector<Line>& expected) {
        const auto lines = vouchers::FillSubstituteArticles(kArticle, warehouse, *man_.Ctorzs(), *man_.Akeszl());
        // A wrong count ends the lambda here, before the loop could index past the end of the
        // shorter list.
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t n = 0; n < lines.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(lines[n].article.trimmed(), expected[n].article);
            EXPECT_EQ(lines[n].warehouse.trimmed(), expected[n].warehouse);
            EXPECT_DOUBLE_EQ(lines[n].stock, expected[n].stock);
        }
    };
    // With the wildcard there is a line for each stock record, so HELY1 appears twice. An article
    // without stock still gets one line, with a blank warehouse and zero.
    check("??????", {{"HELY1", kWarehouse, 10}, {"HELY1", "RAKT02", 5}, {"HELY2", "", 0}, {"VISSZA", "", 0},
                     {"HELY3", "RAKT02", 2}});
    // With a named warehouse each article gets exactly one line under that warehouse. HELY3 shows
    // 0, since its 2 pieces lie in RAKT02.
    check(kWarehouse, {{"HELY1", kWarehouse, 10}, {"HELY2", kWarehouse, 0}, {"VISSZA", kWarehouse, 0},
                       {"HELY3", kWarehouse, 0}});
    // HELY3 has stock but nothing replaces it. The article asked about is not a line of its own
    // list.
    EXPECT_TRUE(vouchers::FillSubstituteArticles("HELY3", "??????", *man_.Ctorzs(), *man_.Akeszl()).empty());
}

TEST_F(OrderListsTest, AChainLeadingBackStops)
{
    // Each article names the other, so the walk from A finds B and then A again. It has to stop
    // there without listing the starting article.
    AddArticle("A", "B");
    AddArticle("B", "A");
    const auto lines = vouchers::FillSubstituteArticles("A", "??????", *man_.Ctorzs(), *man_.Akeszl());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].article.trimmed(), "B");
}

TEST_F(OrderListsTest, ReservedAgainstOrderedByPartnerAndOrder)
{
    TItems items;
    // The pairs are value and quantity: 600 + 400 gives the ordered value 1000 and 6 + 4 the
    // ordered quantity 10 expected below.
    THeader first = Invoice("R1", {{600, 6}, {400, 4}}, items);
    first.btip = 10;
    first.stat = 2;
    // This value is expected back as orderByte in the order's line.
    first.telep = 3;
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, first, items, 2));
    THeader second = Invoice("R2", {{500, 5}}, items);
    second.btip = 10;
    // Status 1 against the first order's 2 is what keeps this order out of the first list. The
    // second list, called with true, includes it.
    second.stat = 1;
    SetText(second.ugyf, kPlainPartner);
    ASSERT_TRUE(SaveNew(saver, second, items, 1));
    // R2's reservation is stored first, yet R1 is expected as the first line, so the result does
    // not follow the order of storing.
    Reserve("R2", kPlainPartner, 2);
    Reserve("R1", kCustomer, 4);
    Reserve("R1", kCustomer, 6);

    auto lines = vouchers::FillOrderReservationList(*man_.Foglal(), *man_.Ugyfel(), false, *man_.Biztet(),
                                                    *man_.Bizfej(), *man_.Ctorzs());
    ASSERT_EQ(lines.size(), 1u);  // the valid order only
    EXPECT_EQ(lines[0].order.trimmed(), "R1");
    EXPECT_EQ(lines[0].orderByte, 3);
    // The two reservations of 4 and 6 merge into one line, which is complete because 10 of 10 are
    // reserved.
    EXPECT_DOUBLE_EQ(lines[0].reserved, 10);
    EXPECT_DOUBLE_EQ(lines[0].ordered, 10);
    EXPECT_DOUBLE_EQ(lines[0].orderedValue, 1000);
    EXPECT_TRUE(lines[0].Complete());
    EXPECT_EQ(lines[0].partnerName.trimmed(), kCustomer);

    lines = vouchers::FillOrderReservationList(*man_.Foglal(), *man_.Ugyfel(), true, *man_.Biztet(), *man_.Bizfej(),
                                               *man_.Ctorzs());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].partner.trimmed(), kPlainPartner);
    EXPECT_DOUBLE_EQ(lines[1].reserved, 2);
    EXPECT_DOUBLE_EQ(lines[1].ordered, 5);
    // Only 2 of the 5 ordered pieces are reserved.
    EXPECT_FALSE(lines[1].Complete());
}

TEST_F(OrderListsTest, APaymentHistoryWithItsLatePaymentsAndOpenInvoices)
{
    // Today is 2007.03.15.
    THeader paidLate = Store(1, "SZ1", {7, 3, 1}, 1000);
    const uint8_t due1[4] = {20, 7, 3, 10};
    std::memcpy(paidLate.fdatum, due1, 4);
    // Open but due five days after today, so it is missing from the first history and appears only
    // when the flag is true.
    THeader notYetDue = Store(1, "SZ2", {7, 3, 5}, 800);
    const uint8_t due2[4] = {20, 7, 3, 20};
    std::memcpy(notYetDue.fdatum, due2, 4);
    THeader overdue = Store(1, "SZ3", {7, 2, 1}, 500);
    const uint8_t due3[4] = {20, 7, 2, 11};
    std::memcpy(overdue.fdatum, due3, 4);
    THeader reversed = Store(1, "SZ4", {7, 2, 2}, 300);
    std::memcpy(reversed.fdatum, due3, 4);
    Store(1, "SZ5", {7, 2, 3}, 300, 0);  // void
    // The due dates were set on the local copies after storing, so each record is found again by
    // its key and overwritten. Without this the table would still hold the invoices without them.
    for (THeader* invoice : {&paidLate, &notYetDue, &overdue, &reversed}) {
        uint8_t key[255] = {};
        std::memcpy(key, invoice, vouchers::kVoucherKeyLength);
        THeader stored{};
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, invoice, 0, key));
    }
    // Paid on the 15th against a due date of the 10th, which makes SZ1 settled but late.
    THeader payment = Store(3, "B1", {7, 3, 15}, 1000);
    Refer(payment, paidLate);
    // The storno refers to SZ4, which takes that invoice out of the history although it is overdue
    // and has no payment.
    THeader storno = Store(9, "ST1", {7, 2, 5}, 300);
    Refer(storno, reversed);

    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    // The cast presents the start of the key buffer as a six-character field, so SetText fills
    // just the partner code.
    SetText(*reinterpret_cast<char(*)[6]>(key), kCustomer);
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
    // No average computed from days, terms and values would be negative, so -1 shows whether the
    // call has written to it.
    double average = -1;
    auto history = vouchers::FillPartnerPaymentHistory(partner, average, false, QString(), QString(), *man_.Bizfej());
    ASSERT_EQ(history.lines.size(), 2u);
    const vouchers::TPaymentHistoryLine& late = history.lines[0];
    EXPECT_EQ(late.invoice, QStringLiteral("SZ1-2007.03.01"));
    // Both end days count: 1 March to 10 March is a term of 10, and to the payment on the 15th it
    // is 15 days.
    EXPECT_EQ(late.termDays, 10);
    EXPECT_EQ(late.settledBy, QStringLiteral("3-B1-2007.03.15"));
    EXPECT_EQ(late.days, QStringLiteral("15"));
    EXPECT_TRUE(late.late);
    const vouchers::TPaymentHistoryLine& open = history.lines[1];
    EXPECT_EQ(open.invoice, QStringLiteral("SZ3-2007.02.01"));
    // An open invoice is counted up to today: 28 days from 1 February to 1 March, 14 more to the
    // 15th, and one for the first day make 43.
    EXPECT_EQ(open.days, QStringLiteral("43"));
    EXPECT_TRUE(open.settledBy.isEmpty());
    EXPECT_EQ(history.openCount, 1);
    EXPECT_EQ(history.lateCount, 1);
    // Each line gives days / term * value, and the sum is divided by the number of lines, not by
    // the total value: (1500 + 1954.55) / 2 is about 1727.27.
    EXPECT_DOUBLE_EQ(average, (15.0 / 10 * 1000 + 43.0 / 11 * 500) / 2);

    history = vouchers::FillPartnerPaymentHistory(partner, average, true, QString(), QString(), *man_.Bizfej());
    ASSERT_EQ(history.lines.size(), 3u);
    // SZ2 now stands between the other two, with a dash in place of a day count because it is not
    // yet due.
    EXPECT_EQ(history.lines[1].days, QStringLiteral("-"));
    EXPECT_EQ(history.openCount, 2);

    // Dates limit the invoices; with no line of a term the average stays.
    average = -1;
    history = vouchers::FillPartnerPaymentHistory(partner, average, false, QStringLiteral("2007.04.01"), QString(),
                                                  *man_.Bizfej());
    EXPECT_TRUE(history.lines.empty());
    EXPECT_DOUBLE_EQ(average, -1);
}

TEST_F(OrderListsTest, TheDeliveryListShowsStockStatusTextsAndAcceptsReturns)
{
    // The fixture's article is inactive (stat 0): its stock shows with státusz only.
    vouchers::TDeliveryListRow row;
    row.article = kArticle;
    row.warehouse = QByteArray(6, ' ');
    // A marker that stays as long as the hook leaves the stock alone. The same row goes through
    // all the calls, so later checks build on earlier ones.
    row.stock = -1;
    ASSERT_TRUE(vouchers::DeliveryListRowHook(vouchers::kDeliveryRowShown, 1, nullptr, row, *man_.Ctorzs(),
                                              *man_.Ugyfel(), *man_.Akeszl()));
    EXPECT_FLOAT_EQ(row.stock, -1);
    Sysr().statusz = true;
    // Even with statusz on, these two modes leave the stock unfilled.
    for (uint8_t mode : {0, 3})
        vouchers::DeliveryListRowHook(vouchers::kDeliveryRowShown, mode, nullptr, row, *man_.Ctorzs(),
                                      *man_.Ugyfel(), *man_.Akeszl());
    EXPECT_FLOAT_EQ(row.stock, -1);
    vouchers::DeliveryListRowHook(vouchers::kDeliveryRowShown, 2, nullptr, row, *man_.Ctorzs(), *man_.Ugyfel(),
                                  *man_.Akeszl());
    // The setting lives outside the test's own objects, so it is switched off as soon as the call
    // that needs it is done.
    Sysr().statusz = false;
    // The row came in with a blank warehouse, and the hook filled it in before looking up the
    // stock.
    EXPECT_EQ(row.warehouse, kWarehouse);  // the article's own
    EXPECT_FLOAT_EQ(row.stock, 100);

    QStringList panels;
    row.supplier = kCustomer;
    vouchers::DeliveryListRowHook(vouchers::kDeliveryRowSelected, 1, &panels, row, *man_.Ctorzs(), *man_.Ugyfel(),
                                  *man_.Akeszl());
    EXPECT_EQ(panels, (QStringList{QStringLiteral("Szállító:VEVO01"), QStringLiteral("Cikk neve:")}));
    row.supplier = "NINCS";
    vouchers::DeliveryListRowHook(vouchers::kDeliveryRowSelected, 1, &panels, row, *man_.Ctorzs(), *man_.Ugyfel(),
                                  *man_.Akeszl());
    // An unknown supplier leaves the bare label. The first text is replaced, not appended, when
    // the same list is passed again.
    EXPECT_EQ(panels.at(0), QStringLiteral("Szállító:"));

    // A negative quantity is a return: mode 1 accepts -2 but refuses 2, and mode 0 refuses even
    // the return.
    const struct {
        uint8_t mode;
        float value;
        bool accepted;
    } cases[] = {{1, -2, true}, {1, 2, false}, {0, -2, false}};
    for (const auto& c : cases) {
        row.value = c.value;
        EXPECT_EQ(vouchers::DeliveryListRowHook(vouchers::kDeliveryRowAccepted, c.mode, nullptr, row, *man_.Ctorzs(),
                                                *man_.Ugyfel(), *man_.Akeszl()),
                  c.accepted);
    }
}

} // namespace
} // namespace vouchertest
