// What the supplier orders are tied to, over a company of its own: four
// orders of three suppliers whose lines serve two customer orders (and
// none), with dispositions and received rows linked to a line.
#include "app/orders/supplier/rules/Relations.h"

#include "app/vouchers/SupplierOrderLinks.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENTUJ.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;
using vouchers::SetText;

// This supplier code gets no partner record, so order 00000004 must be missing from the supplier
// list while its line still counts under its article and under the blank customer order.
constexpr const char* kNoPartner = "NINCS1";

// The status comes last and defaults to 1, so most lines are written with three values; a fourth,
// as in {"", "CIKK06", 8, 5}, makes a line of another status.
struct TRelationsLine {
    const char* customerOrder;  // blank for none
    const char* article;
    float quantity;
    uint8_t stat = 1;
};

// Every test in this class starts from the same four orders and two customer orders and adds its
// own dispositions, receipts or further orders. The expected lists and sums are counted from that
// common data, so a changed line in SetUp shifts the results of several tests.
class RelationsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // The company's tables have to exist before the first record is inserted below.
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                             QStringLiteral("RENDEF.BDT"), QStringLiteral("BIZKAP.BDT")});
        AddTenArticles();
        // An eleventh article beside the ten plain ones. Its name has an accented letter stored in
        // code page 1250, so the tests comparing names also check the conversion back to Unicode.
        auto named = Zero<schema::CTORZS_Record>();
        SetText(named.ckod, "CIKK11");
        SetText(named.cnev, ToCp1250(QStringLiteral("Fényes csavar")).constData());
        InsertRecord(man_.Ctorzs(), named);
        AddOrder("00000001", kCustomer, 2, {{"R0000001", "CIKK01", 10}, {"", "CIKK02", 5}, {"R0000001", "CIKK11", 1},
                                            {"", "NINCS", 3}});
        AddOrder("00000002", kCustomer, 3, {{"R0000001", "CIKK01", 4}, {"R0000002", "CIKK03", 2},
                                            {"R0000002", "CIKK01", 6}});
        // Status 5 makes this the completed order, and it is the only one of its supplier until a
        // test adds another.
        AddOrder("00000003", kPlainPartner, 5, {{"R0000002", "CIKK01", 1}});
        AddOrder("00000004", kNoPartner, 1, {{"", "CIKK04", 1}});
        // CIKK01 is on two items, so its quantity has to be summed to 3 + 2 = 5, while the 7 of
        // CIKK02 must stay out of that sum.
        AddCustomerOrder("R0000001", {{"CIKK01", 3}, {"CIKK01", 2}, {"CIKK02", 7}});
        AddCustomerOrder("R0000002", {{"CIKK03", 5}, {"CIKK01", 9}});
    }
    void AddOrder(const char* number, const char* supplier, uint8_t stat, const std::vector<TRelationsLine>& lines)
    {
        auto order = Zero<schema::RENFUJ_Record>();
        // Copies exactly eight characters without a terminator, so the number passed in must have
        // at least eight.
        std::memcpy(order.rszam, number, 8);
        SetText(order.ugyf, supplier);
        order.rdatum[0] = 7;
        order.rdatum[1] = 2;
        // The day is the last digit of the order number: 00000002 is dated 2007.02.02. A new order
        // therefore needs a number ending in 1 to 9 to get a real date.
        order.rdatum[2] = uint8_t(number[7] - '0');
        order.stat = stat;
        order.tetdb = uint8_t(lines.size());
        InsertRecord(man_.Renfuj(), order);
        for (size_t i = 0; i < lines.size(); ++i) {
            auto line = Zero<schema::RENTUJ_Record>();
            std::memcpy(line.rszam, number, 8);
            // Line numbers start at 1; the references in the tests, such as "00000001 (1)", count
            // the same way.
            line.sorsz = uint8_t(i + 1);
            SetText(line.ugyf, supplier);
            SetText(line.vbszam, lines[i].customerOrder);
            SetText(line.cikk, lines[i].article);
            line.menny = lines[i].quantity;
            line.stat = lines[i].stat;
            InsertRecord(man_.Rentuj(), line);
        }
    }
    void AddCustomerOrder(const char* number, const std::vector<std::pair<const char*, float>>& items)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = 10;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 1;
        header.bdatum[2] = 10;
        // Century, year, month and day in one byte each, giving 2007.03.15. It differs from the
        // voucher date 2007.01.10, so a test can tell which of the two is shown.
        const uint8_t fulfilment[4] = {20, 7, 3, 15};
        std::memcpy(header.tdatum, fulfilment, 4);
        header.stat = 1;
        header.tetdb = uint8_t(items.size());
        SetText(header.ugyf, kPlainPartner);
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < items.size(); ++i) {
            auto row = Zero<vouchers::TRow>();
            // Header and row begin with the same key bytes; copying them is what ties the row to
            // its voucher, and the row number is then set for each item.
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = uint8_t(i + 1);
            SetText(row.ckod, items[i].first);
            row.menny = items[i].second;
            InsertRecord(man_.Biztet(), row);
        }
    }
    // State 1 is a disposition that counts, state 2 a cancelled one. Several calls for the same
    // line add separate records, whose quantities are expected to be summed.
    void Dispose(const char* order, uint8_t line, double quantity, uint8_t state = 1)
    {
        // Static, so the numbering runs on through all tests of the process and two dispositions
        // of one line never share a number, as long as there are no more than 255 calls.
        static uint8_t sequence = 0;
        auto record = Zero<schema::DISZPO_Record>();
        std::memcpy(record.rszam, order, 8);
        record.sorsz = line;
        record.dszam = ++sequence;
        record.dmenny = quantity;
        record.dallapot = state;
        InsertRecord(man_.Diszpo(), record);
    }
    // An incoming delivery note whose rows are linked to order lines; a row
    // of quantity 0 is linked but not stored.
    void Receive(const char* note, const std::vector<std::tuple<const char*, uint8_t, float>>& rows)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = 13;
        SetText(header.bszam, note);
        header.bdatum[0] = 7;
        header.bdatum[1] = 4;
        header.bdatum[2] = 2;
        header.stat = 1;
        header.tetdb = uint8_t(rows.size());
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& [order, line, quantity] = rows[i];
            char number[8];
            std::memcpy(number, order, 8);
            schema::BIZKAP_Record link = vouchers::SupplierOrderLink(number, line, header, uint8_t(i + 1));
            // The link is stored before the quantity is looked at, which is how a link without a
            // voucher row comes about.
            InsertRecord(man_.Bizkap(), link);
            if (quantity == 0)
                continue;
            auto row = Zero<vouchers::TRow>();
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            // Must be the same number as in the link above, since it is what joins the two. A
            // skipped row leaves a gap: with the third quantity 0, the rows stored are 1, 2 and 4.
            row.sor = uint8_t(i + 1);
            // No article is set on the row, so its quantity has to be found through the link
            // alone.
            row.menny = quantity;
            InsertRecord(man_.Biztet(), row);
        }
    }
    // The walk's changes taken into a list, in batches of two.
    TRelationEntries Walked(TRelationKind kind, QList<TRelationChange>* all = nullptr)
    {
        TRelationEntries entries;
        int batches = 0;
        EXPECT_TRUE(WalkRelations(
            man_, kind, [] { return false; },
            [&](QList<TRelationChange>&& batch) {
                EXPECT_LE(batch.size(), 2);
                ++batches;
                for (const TRelationChange& change : batch) {
                    // Replays the changes in the order they came. The list reports whether the key
                    // was new to it, and this must agree with the flag the walk set, even when an
                    // entry's orders are spread over several batches.
                    EXPECT_EQ(entries.Apply(change), change.newEntry) << change.key.constData();
                    if (all)
                        all->append(change);
                }
            },
            2));
        // Makes sure that the walk really was split; a single batch would leave the handling
        // between batches untested.
        EXPECT_GT(batches, 1);
        return entries;
    }
};

TEST_F(RelationsTest, TheCustomerOrdersAndTheOrdersServingEach)
{
    QList<TRelationChange> changes;
    const TRelationEntries entries = Walked(TRelationKind::CustomerOrder, &changes);
    // The blank one, R0000001 and R0000002.
    EXPECT_EQ(entries.Count(), 3);
    // Lines without customer order sit under a blank caption.
    EXPECT_EQ(entries.Orders("        "), (QList<QByteArray>{"00000001", "00000004"}));
    // Two lines of one order, and two orders, serving one customer order: each order once.
    EXPECT_EQ(entries.Orders("R0000001"), (QList<QByteArray>{"00000001", "00000002"}));
    EXPECT_EQ(entries.Orders("R0000002"), (QList<QByteArray>{"00000002", "00000003"}));
    EXPECT_EQ(changes.size(), 6);  // each (customer order, order) once
    // The caption's date comes with the change that opens the entry, so only that change is looked
    // at. It is the customer order's fulfilment date, not its voucher date.
    for (const TRelationChange& change : changes)
        if (change.newEntry && change.key == "R0000001") {
            EXPECT_EQ(change.subItem, QStringLiteral("2007.03.15"));
        }
}

TEST_F(RelationsTest, TheArticlesAndTheOrdersHoldingEach)
{
    QList<TRelationChange> changes;
    const TRelationEntries entries = Walked(TRelationKind::Article, &changes);
    // Order 00000002 holds the article on two lines but is listed once.
    EXPECT_EQ(entries.Orders("CIKK01"), (QList<QByteArray>{"00000001", "00000002", "00000003"}));
    EXPECT_EQ(entries.Orders("CIKK04"), QList<QByteArray>{"00000004"});
    for (const TRelationChange& change : changes)
        if (change.newEntry && change.key == "CIKK11") {
            EXPECT_EQ(change.subItem, QStringLiteral("Fényes csavar"));
        }
}

// A stop asked for from the start still returns true: stopping is not a failure, and the caller
// learns of it only by getting no batch.
TEST_F(RelationsTest, AStoppedWalkHandsNothing)
{
    int delivered = 0;
    EXPECT_TRUE(WalkRelations(man_, TRelationKind::CustomerOrder, [] { return true; },
                              [&](QList<TRelationChange>&&) { ++delivered; }));
    EXPECT_EQ(delivered, 0);
}

TEST_F(RelationsTest, TheOrdersOfAnEntryAndOfAnArticle)
{
    // The last number belongs to no order and is left out without an error, so two results come
    // back for three numbers.
    const auto orders = RelatedOrders(man_, {"00000002", "00000003", "99999999"}, "CIKK01");
    // An assertion that ends the test, because the lines below index into the result.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].number, QByteArray("00000002"));
    EXPECT_EQ(orders[0].date, QStringLiteral("2007.02.02"));
    EXPECT_DOUBLE_EQ(orders[0].quantity, 10);  // lines 1 and 3
    EXPECT_FALSE(orders[0].completed);
    EXPECT_TRUE(orders[1].completed);  // stat 5
    // Without an article there is nothing to sum, so the quantity stays 0 though the order has
    // lines.
    EXPECT_DOUBLE_EQ(RelatedOrders(man_, {"00000002"})[0].quantity, 0);

    const auto articles = OrderArticles(man_, "00000001");
    ASSERT_EQ(articles.size(), 4u);
    EXPECT_EQ(articles[0].article, QByteArray("CIKK01"));
    EXPECT_EQ(articles[2].name, QStringLiteral("Fényes csavar"));
}

TEST_F(RelationsTest, TheCustomerOrdersAnOrderServesOnceEach)
{
    const auto served = ServedCustomerOrders(man_, "00000002");
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].number, QByteArray("R0000001"));
    EXPECT_EQ(served[0].date, QStringLiteral("2007.03.15"));
    EXPECT_DOUBLE_EQ(served[0].quantity, 5);  // its two CIKK01 items
    EXPECT_EQ(served[1].number, QByteArray("R0000002"));
    EXPECT_DOUBLE_EQ(served[1].quantity, 5);  // CIKK03, the article of the line that brought it in
    EXPECT_TRUE(ServedCustomerOrders(man_, "00000004").empty());  // no customer order
}

TEST_F(RelationsTest, TheSuppliersWithOrders)
{
    const auto codes = [this](bool onlyActive) {
        QList<QByteArray> found;
        for (const TOrderSupplier& supplier : SuppliersWithOrders(man_, onlyActive))
            found.append(supplier.code);
        return found;
    };
    // A supplier without partner record is left out; only active: stat 1 to 4.
    EXPECT_EQ(codes(false), (QList<QByteArray>{kCustomer, kPlainPartner}));
    // The plain partner's only order has status 5 so far, which drops it from the active list.
    EXPECT_EQ(codes(true), QList<QByteArray>{kCustomer});
    // An order reopened at stat 4 is active too.
    AddOrder("00000005", kPlainPartner, 4, {{"", "CIKK05", 1}});
    EXPECT_EQ(codes(true), (QList<QByteArray>{kCustomer, kPlainPartner}));
}

TEST_F(RelationsTest, ASuppliersLinesByArticleAndTheirReceipts)
{
    // The two live dispositions give 6 + 4 = 10; the cancelled 9 must not raise it to 19.
    Dispose("00000001", 1, 6);
    Dispose("00000001", 1, 4);
    Dispose("00000001", 1, 9, 2);  // cancelled
    const auto lines = SupplierOrderLines(man_, kCustomer, false);
    // Four lines of order 00000001 and three of 00000002, both of this supplier.
    ASSERT_EQ(lines.size(), 7u);
    // Sorted by article first: the three CIKK01 lines lead, by order and line number among
    // themselves, and NINCS comes last.
    const QStringList references{lines[0].reference, lines[1].reference, lines[2].reference};
    EXPECT_EQ(references, (QStringList{QStringLiteral("00000001 (1)"), QStringLiteral("00000002 (1)"),
                                       QStringLiteral("00000002 (3)")}));
    EXPECT_DOUBLE_EQ(lines[0].disposed, 10);
    EXPECT_EQ(lines[0].date, QStringLiteral("2007.02.01"));
    EXPECT_EQ(lines[6].article, QByteArray("NINCS"));
    EXPECT_TRUE(SupplierOrderLines(man_, kPlainPartner, true).empty());  // its only order is completed

    Receive("SZ000001", {{"00000001", 1, 4}, {"00000001", 1, 3}, {"00000001", 1, 0}, {"00000002", 1, 4}});
    struct TCase {
        const char* reference;
        std::vector<double> quantities;
    };
    // The third case is a real line that received nothing, the fourth a text that is no reference;
    // both give an empty list.
    const std::vector<TCase> cases{{"00000001 (1)", {4, 3, 7}},  // the missing row left out, the sum last
                                   {"00000002 (1)", {4}},         // one receipt, no total row
                                   {"00000001 (2)", {}},
                                   {"nincs", {}}};
    for (const TCase& c : cases) {
        const auto receipts = LineReceipts(man_, QString::fromLatin1(c.reference));
        std::vector<double> quantities;
        for (const TLineReceipt& receipt : receipts)
            quantities.push_back(receipt.quantity);
        EXPECT_EQ(quantities, c.quantities) << c.reference;
        if (!receipts.empty()) {
            EXPECT_EQ(receipts[0].voucher, QStringLiteral("SZ000001"));
            EXPECT_EQ(receipts[0].date, QStringLiteral("2007.04.02"));
        }
        // With more than one receipt the last entry is the total, which belongs to no single
        // voucher and so has neither number nor date.
        if (receipts.size() > 1) {
            EXPECT_TRUE(receipts.back().voucher.isEmpty() && receipts.back().date.isEmpty());
        }
    }
}

TEST_F(RelationsTest, TheLinesStillToBeDelivered)
{
    Dispose("00000001", 1, 10);
    Dispose("00000001", 2, 5);
    Dispose("00000001", 4, 3);     // an article missing from the master
    Dispose("00000002", 3, 6);
    Receive("SZ000001", {{"00000001", 1, 7}, {"00000001", 2, 5}});
    AddOrder("00000006", kCustomer, 2, {{"", "CIKK06", 8, 5}});  // a closed line
    Dispose("00000006", 1, 8);
    const auto live = LiveOrderLines(man_, kCustomer, false);
    ASSERT_EQ(live.size(), 2u);
    // This list writes the line as three digits in square brackets, unlike the "(1)" of the
    // supplier's lines; the parser tested below reads both forms.
    EXPECT_EQ(live[0].reference, QStringLiteral("00000001 [001]"));
    EXPECT_DOUBLE_EQ(live[0].ordered, 10);
    EXPECT_DOUBLE_EQ(live[0].disposed, 10);
    EXPECT_DOUBLE_EQ(live[0].fulfilled, 7);
    EXPECT_DOUBLE_EQ(live[0].outstanding, 3);
    EXPECT_EQ(live[1].reference, QStringLiteral("00000002 [003]"));
    EXPECT_DOUBLE_EQ(live[1].outstanding, 6);
}

TEST(RelationReferences, TheOrderAndLineOfARow)
{
    struct TCase {
        const char* text;
        bool valid;
        const char* order;
        int line;
    };
    // The line number must fit one byte and start at 1, so 255 is the last valid value; 256 has to
    // be refused rather than wrap round to 0.
    const std::vector<TCase> cases{{"00000001 (3)", true, "00000001", 3},
                                   {"00000012 [007]", true, "00000012", 7},
                                   {"00000001 (255)", true, "00000001", 255},
                                   {"00000001 (0)", false, "", 0},
                                   {"00000001 (256)", false, "", 0},
                                   {"00000001", false, "", 0},
                                   {"", false, "", 0}};
    for (const TCase& c : cases) {
        QByteArray order;
        uint8_t line = 0;
        EXPECT_EQ(ParseLineReference(QString::fromLatin1(c.text), order, line), c.valid) << c.text;
        // The outputs are checked only after a successful parse; nothing is required of them
        // otherwise.
        if (c.valid) {
            EXPECT_EQ(order, QByteArray(c.order)) << c.text;
            EXPECT_EQ(line, c.line) << c.text;
        }
    }
}

} // namespace
