// "Ren&delés" over a company of its own: the orders a run makes from the
// marked sheet rows, the customer order reference and its dates, the
// reservations handed over, a further order past 255 lines, and a refused
// run that leaves the store and the marks as they were. Then the
// dispositions of a line as their window saves them.
#include "app/orders/supplier/rules/Dispositions.h"
#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/orders/supplier/rules/OrderRun.h"

#include "app/vouchers/VoucherImage.h"
#include "base/helpers/DateHelpers.h"
#include "engine/btrcall.h"
#include "schema/records/DISZPO.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;
namespace op = engine::op;

// Feeds marked rows to MakeSupplierOrders and checks the headers, lines, dispositions and
// reservations it stores, along with the marks it writes back into the caller's rows. Order
// numbers start at 00000001 in each test and rise with every order made, so the tests can name the
// orders they expect. Several later tests use a run only to prepare data and then check what other
// rules make of it: closing a covered group, or counting what is covered. The disposition tests
// work on rows and the table directly, without a run.
const QString kToOrder = QStringLiteral("Rendelni");
const QString kOrdered = QStringLiteral("Megrendelve");
const QString kMissing = QStringLiteral("Nincs törzsben");
// Includes the reservations, since a run hands those over too and a refused run must leave them as
// they were.
const QStringList kTables{QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                          QStringLiteral("RENDEF.BDT"), QStringLiteral("FOGLAL.BDT"), QStringLiteral("BIZKAP.BDT")};

// Holds run settings that suit every test, with readers that look records up by key and writers
// for customer orders and reservations.
class OrderRunTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                             QStringLiteral("RENDEF.BDT"), QStringLiteral("BIZKAP.BDT")});
        AddTenArticles();
        settings_.today = Date3{7, 3, 15};
        settings_.user = 12;
        settings_.jobNumber = "MUNKA1";
        settings_.project = 3;
        // The group number also serves as a reservation owner, written with eight digits as
        // 00000123.
        settings_.group = 123;
        settings_.toOrder = kToOrder;
        settings_.ordered = kOrdered;
        settings_.missingArticle = kMissing;
    }
    // Copies the listed tables so that two states of the store can be compared as a whole.
    TStoreCopy Store() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables); }
    // A row that is ordered unless its quantity, article or mark prevents it. Price and text are
    // fixed so that tests can look for them in the stored line.
    static TBookRow Row(const char* article, double quantity, const QString& mark = kToOrder)
    {
        TBookRow row;
        row.article = article;
        row.quantity = quantity;
        row.price = 12.5;
        row.text = QStringLiteral("piros");
        row.mark = mark;
        return row;
    }
    std::vector<schema::RENFUJ_Record> Orders()
    {
        std::vector<schema::RENFUJ_Record> orders;
        schema::RENFUJ_Record order{};
        uint8_t key[255] = {};
        // Walks key 0 from the first record until a read finds nothing, so the orders come in
        // number order and back() is the latest one.
        for (bool found = man_.Renfuj()->btrv(op::kGetFirst, &order, 0, key); found;
             found = man_.Renfuj()->btrv(op::kGetNext, &order, 0, key))
            orders.push_back(order);
        return orders;
    }
    schema::RENTUJ_Record Line(const char* order, uint8_t line)
    {
        schema::RENTUJ_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, order, 8);
        key[8] = line;
        EXPECT_TRUE(man_.Rentuj()->btrv(op::kGetEqual, &record, 0, key)) << order << int(line);
        return record;
    }
    // The key is the order number, then one byte for the line and one for the number of the
    // disposition within that line.
    schema::DISZPO_Record Disposition(const char* order, uint8_t line, uint8_t number = 1)
    {
        schema::DISZPO_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, order, 8);
        key[8] = line;
        key[9] = number;
        EXPECT_TRUE(man_.Diszpo()->btrv(op::kGetEqual, &record, 0, key)) << order << int(line);
        return record;
    }
    // A customer order of type 10 with one item per article, confirmed on
    // 2007.04.02 and to be fulfilled on 2007.04.20.
    void AddCustomerOrder(const char* number, const std::vector<const char*>& articles)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = 10;
        vouchers::SetText(header.bszam, number);
        // The voucher date has a year without its century, unlike the four-byte dates below, which
        // start with 20.
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.stat = 1;
        header.tetdb = uint8_t(articles.size());
        const uint8_t confirmed[4] = {20, 7, 4, 2};
        std::memcpy(header.edatum, confirmed, 4);
        const uint8_t fulfil[4] = {20, 7, 4, 20};
        std::memcpy(header.tdatum, fulfil, 4);
        vouchers::SetText(header.ugyf, kCustomer);
        InsertRecord(man_.Bizfej(), header);
        for (size_t i = 0; i < articles.size(); ++i) {
            auto row = Zero<vouchers::TRow>();
            row.btip = 10;
            std::memcpy(row.bszam, header.bszam, 8);
            std::memcpy(row.bdatum, header.bdatum, 3);
            row.sor = uint8_t(i + 1);
            vouchers::SetText(row.ckod, articles[i]);
            // Every item asks for 5, the figure that the simplified mode test counts with.
            row.menny = 5;
            row.stat = 1;
            InsertRecord(man_.Biztet(), row);
        }
    }
    void AddReservation(const QByteArray& owner, const char* article, double quantity)
    {
        auto reservation = Zero<schema::FOGLAL_Record>();
        vouchers::SetText(reservation.raktar, kWarehouse);
        vouchers::SetText(reservation.cikk, article);
        // Copies eight bytes whatever the length, so the owner must have at least eight
        // characters.
        std::memcpy(reservation.bszam, owner.constData(), 8);
        reservation.menny = quantity;
        InsertRecord(man_.Foglal(), reservation);
    }

    TOrderRunSettings settings_;
};

TEST_F(OrderRunTest, TwoSheetsMakeTwoConsecutiveOrders)
{
    // Events are counted from 1 in this setting: 3 marks the third event, esemeny[2], as done on
    // every new line.
    settings_.eventOnNewLine = 3;
    std::vector<TSupplierSheet> sheets{
        {"VEVO01", {Row("CIKK01", 4), Row("CIKK02", 0), Row("CIKK03", 2, QStringLiteral("Nem")), Row("CIKK04", 6)}},
        {"VEVO02", {Row("CIKK05", 1)}}};
    const TOrderRunResult result = MakeSupplierOrders(man_, settings_, sheets);
    ASSERT_TRUE(result.done) << result.failure.toStdString();
    EXPECT_EQ(result.orders, (QList<QByteArray>{"00000001", "00000002"}));
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(QByteArray(orders[0].ugyf, 6), QByteArray("VEVO01"));
    EXPECT_EQ(orders[0].tetdb, 2);
    EXPECT_EQ(orders[0].stat, 1);
    EXPECT_EQ(orders[0].user, 12);
    EXPECT_EQ(Unpacked(orders[0].csoport), 123);
    EXPECT_EQ(Unpacked(orders[0].projekt), 3);
    EXPECT_EQ(QByteArray(orders[0].muszam, 12), QByteArray("MUNKA1      "));
    EXPECT_EQ(orders[1].tetdb, 1);
    const schema::RENTUJ_Record second = Line("00000001", 2);
    EXPECT_EQ(QByteArray(second.cikk, 8), QByteArray("CIKK04  "));
    EXPECT_FLOAT_EQ(Unpacked(second.menny), 6);
    EXPECT_FLOAT_EQ(Unpacked(second.egysar), 12.5);
    EXPECT_EQ(QByteArray(second.nev, 5), QByteArray("piros"));
    EXPECT_EQ(second.esemeny[2], 2);
    EXPECT_EQ(second.esemeny[0], 0);
    // No customer orders were named in the settings, so the reference stays blank.
    EXPECT_EQ(QByteArray(second.vbszam, 8), QByteArray(8, ' '));
    // Each line gets one disposition for its full quantity, in state 1 and here without a date.
    const schema::DISZPO_Record disposition = Disposition("00000001", 2);
    EXPECT_DOUBLE_EQ(Unpacked(disposition.dmenny), 6);
    EXPECT_EQ(disposition.dallapot, 1);
    EXPECT_DOUBLE_EQ(Unpacked(disposition.ddatum), 0);
    // The rows ordered take slot 26; the quantity-0 and unmarked rows stay.
    EXPECT_EQ(sheets[0].rows[0].mark, kOrdered);
    EXPECT_EQ(sheets[0].rows[1].mark, kToOrder);
    EXPECT_EQ(sheets[0].rows[2].mark, QStringLiteral("Nem"));
    EXPECT_EQ(sheets[0].rows[3].mark, kOrdered);
}

TEST_F(OrderRunTest, RowsWithoutArticlesStillMakeAHeader)
{
    // Both articles of the first sheet are unknown, and on the second sheet the supplier is. The
    // first sheet still makes an order with no lines and marks its rows as missing; the second
    // makes nothing and its row keeps its mark.
    std::vector<TSupplierSheet> sheets{{"VEVO01", {Row("NINCS1", 4), Row("NINCS2", 2)}},
                                       {"NINCS", {Row("CIKK01", 4)}}};
    ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);  // a supplier that does not exist is passed over
    EXPECT_EQ(orders[0].tetdb, 0);
    EXPECT_EQ(sheets[0].rows[0].mark, kMissing);
    EXPECT_EQ(sheets[0].rows[1].mark, kMissing);
    EXPECT_EQ(sheets[1].rows[0].mark, kToOrder);
}

TEST_F(OrderRunTest, OneCustomerOrderInTheSetGivesTheReferenceAndTheDate)
{
    // CIKK01 is deliberately the second item, so the reference must carry item number 2 and not
    // the row's own place by chance of being first.
    AddCustomerOrder("R0000001", {"CIKK02", "CIKK01"});
    settings_.requests = {"R0000001"};
    struct TCase {
        uint8_t dateFrom;
        bool noDatePartner;
        TDateTime dispositionDate;
        int datumSet;  // 0: none
    };
    const TDateTime fulfil = CymdToDate(PackedDate{20, 7, 4, 20});
    // The runs add up in one store, so this counts the orders made and gives the number of the
    // latest.
    int made = 0;
    // With 0 the disposition takes the date of fulfilment, unless the partner is one that gets no
    // disposition date. With 2 the disposition has no date and the second header date receives the
    // confirmation date, 2007.04.02.
    for (const TCase& c : {TCase{0, false, fulfil, 0}, TCase{0, true, 0, 0}, TCase{2, false, 0, 2}}) {
        settings_.dateFromOrder = c.dateFrom;
        // Refers to the case of the current pass, so it is assigned again in each pass before the
        // run calls it.
        settings_.noDispositionDate = [&c](const QByteArray& partner) {
            return c.noDatePartner && partner == QByteArray("VEVO01");
        };
        std::vector<TSupplierSheet> sheets{{"VEVO01", {Row("CIKK03", 1), Row("CIKK01", 2)}}};
        ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
        const QByteArray number = QByteArray::number(++made).rightJustified(8, '0');
        const schema::RENTUJ_Record unserved = Line(number.constData(), 1);
        EXPECT_EQ(QByteArray(unserved.vbszam, 8), QByteArray(8, ' '));
        const schema::RENTUJ_Record served = Line(number.constData(), 2);
        EXPECT_EQ(QByteArray(served.vbszam, 8), QByteArray("R0000001"));
        EXPECT_EQ(served.vsorsz, 2);
        EXPECT_DOUBLE_EQ(Unpacked(Disposition(number.constData(), 2).ddatum), c.dispositionDate) << int(c.dateFrom);
        const schema::RENFUJ_Record header = Orders().back();
        const uint8_t* dates[] = {header.datum1, header.datum2, header.datum3};
        for (int d = 1; d <= 3; ++d) {
            const uint8_t expected[3] = {7, 4, 2};
            // Checked both ways: the chosen date must match and the other two must not. With
            // datumSet 0 none of the three may match.
            EXPECT_EQ(std::memcmp(dates[d - 1], expected, 3) == 0, d == c.datumSet) << d;
        }
    }
}

TEST_F(OrderRunTest, TwoCustomerOrdersInTheSetGiveNoReference)
{
    AddCustomerOrder("R0000001", {"CIKK01"});
    AddCustomerOrder("R0000002", {"CIKK01"});
    settings_.requests = {"R0000001", "R0000002"};
    // Asks for the first header date, which would be filled if one customer order could be singled
    // out. Both contain CIKK01, so the reference and the dates stay empty.
    settings_.dateFromOrder = 1;
    std::vector<TSupplierSheet> sheets{{"VEVO01", {Row("CIKK01", 2)}}};
    ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
    EXPECT_EQ(QByteArray(Line("00000001", 1).vbszam, 8), QByteArray(8, ' '));
    EXPECT_DOUBLE_EQ(Unpacked(Disposition("00000001", 1).ddatum), 0);
    const uint8_t none[3] = {};
    EXPECT_EQ(std::memcmp(Orders()[0].datum1, none, 3), 0);
}

TEST_F(OrderRunTest, TheUsersReservationsGoToTheGroup)
{
    AddReservation(UserReservationOwner(12), "CIKK01", 3);
    AddReservation(UserReservationOwner(13), "CIKK01", 4);
    // Before the run only user 12's own 3 count; the 4 of user 13 do not.
    EXPECT_DOUBLE_EQ(CoveredQuantity(man_, 12, 123, "CIKK01"), 3);
    std::vector<TSupplierSheet> sheets{{"VEVO01", {Row("CIKK02", 1), Row("CIKK01", 2)}}};
    ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
    schema::FOGLAL_Record reservation{};
    uint8_t key[255] = {};
    std::memcpy(key, "00000123", 8);
    // Key 1 is searched from the owner onwards. The read can stop at a later owner when the wanted
    // one has none, so the owner of the record found is compared as well.
    ASSERT_TRUE(man_.Foglal()->btrv(op::kGetGreaterOrEqual, &reservation, 1, key));
    EXPECT_EQ(QByteArray(reservation.bszam, 8), QByteArray("00000123"));
    EXPECT_EQ(QByteArray(reservation.rszam, 8), QByteArray("00000001"));
    EXPECT_EQ(reservation.rsor, 2);
    // The other user's stays his; the group's is covered once, with its line.
    std::memcpy(key, UserReservationOwner(13).constData(), 8);
    EXPECT_TRUE(man_.Foglal()->btrv(op::kGetGreaterOrEqual, &reservation, 1, key));
    EXPECT_EQ(QByteArray(reservation.bszam, 8), UserReservationOwner(13));
    // The 3 now reserved by the group plus the 2 ordered for it make 5.
    EXPECT_DOUBLE_EQ(CoveredQuantity(man_, 12, 123, "CIKK01"), 3 + 2);
}

TEST_F(OrderRunTest, PastTwoHundredFiftyFiveLinesAFurtherOrderIsMade)
{
    std::vector<TSupplierSheet> sheets{{"VEVO01", {}}};
    // 256 rows are one more than an order holds, as the line number is a single byte. The last row
    // has index 255, which is odd, so the second order's only line is CIKK01.
    for (int i = 0; i < 256; ++i)
        sheets[0].rows.push_back(Row(i % 2 ? "CIKK01" : "CIKK02", 1));
    ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].tetdb, 255);
    EXPECT_EQ(orders[1].tetdb, 1);
    EXPECT_EQ(QByteArray(Line("00000002", 1).cikk, 6), QByteArray("CIKK01"));
}

TEST_F(OrderRunTest, ARefusedRunLeavesTheStoreAndTheMarks)
{
    AddReservation(UserReservationOwner(12), "CIKK01", 3);
    // A disposition in the way of the second order's first one.
    auto blocking = Zero<schema::DISZPO_Record>();
    // The second sheet would make order 00000002, whose first disposition has this very key. The
    // first order goes through before the run meets the clash, so there is finished work to take
    // back.
    std::memcpy(blocking.rszam, "00000002", 8);
    blocking.sorsz = 1;
    blocking.dszam = 1;
    InsertRecord(man_.Diszpo(), blocking);
    // Taken after the reservation and the blocking record are in, so that only changes made by the
    // run can show.
    const TStoreCopy before = Store();
    std::vector<TSupplierSheet> sheets{{"VEVO01", {Row("CIKK01", 2)}}, {"VEVO02", {Row("CIKK02", 1)}}};
    const TOrderRunResult result = MakeSupplierOrders(man_, settings_, sheets);
    EXPECT_FALSE(result.done);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_TRUE(result.orders.isEmpty());
    EXPECT_EQ(Store(), before);
    // The first sheet's order had no obstacle of its own, but its mark must stay as well, or the
    // row would count as ordered with no order behind it.
    EXPECT_EQ(sheets[0].rows[0].mark, kToOrder);
    EXPECT_EQ(sheets[1].rows[0].mark, kToOrder);
    // Once the way is clear the same rows are ordered.
    uint8_t key[255] = {};
    std::memcpy(key, "00000002", 8);
    key[8] = 1;
    key[9] = 1;
    // The delete acts on the record last read, so the blocking record is fetched first.
    ASSERT_TRUE(man_.Diszpo()->btrv(op::kGetEqual, &blocking, 0, key));
    ASSERT_TRUE(man_.Diszpo()->btrv(op::kDelete, &blocking, 0, key));
    ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
    EXPECT_EQ(sheets[1].rows[0].mark, kOrdered);
    EXPECT_EQ(Orders().size(), 2u);
}

TEST_F(OrderRunTest, DispositionTotals)
{
    std::vector<TDispositionRow> rows{{QStringLiteral("A"), 0, 40, {}, QStringLiteral("Várható")},
                                      {QStringLiteral("B"), 0, 30, {}, QStringLiteral("Lemondott")},
                                      {QStringLiteral("C"), 0, 20, {}, QStringLiteral("Várható")}};
    // The cancelled row of 30 is left out: 40 + 20 = 60.
    EXPECT_DOUBLE_EQ(DisposedQuantity(rows), 60);
    EXPECT_DOUBLE_EQ(100 - DisposedQuantity(rows), 40);
}

TEST_F(OrderRunTest, SavedDispositionsReplaceTheLinesOwn)
{
    auto hidden = Zero<schema::DISZPO_Record>();
    std::memcpy(hidden.rszam, "00000001", 8);
    hidden.sorsz = 1;
    hidden.dszam = 7;
    hidden.dallapot = 0;
    InsertRecord(man_.Diszpo(), hidden);
    auto other = hidden;
    other.sorsz = 2;
    other.dszam = 1;
    other.dallapot = 1;
    InsertRecord(man_.Diszpo(), other);
    EXPECT_TRUE(LoadDispositions(*man_.Diszpo(), "00000001", 1).empty());
    const TDateTime date = CymdToDate(PackedDate{20, 7, 5, 1});
    // The second row has no quantity and is not stored. The others keep the numbers of their
    // places, so the dispositions saved are 1 and 3, with 2 left free.
    std::vector<TDispositionRow> rows{{QStringLiteral("VISSZA-1"), date, 40, QStringLiteral("első"), QStringLiteral("Várható")},
                                      {QStringLiteral("VISSZA-2"), 0, std::nullopt, {}, QStringLiteral("Lemondott")},
                                      {QStringLiteral("VISSZA-3"), 0, 20, {}, QStringLiteral("Lemondott")}};
    QString message;
    ASSERT_TRUE(SaveDispositions(*man_.Diszpo(), "00000001", 1, "CIKK01", rows, message)) << message.toStdString();
    const auto stored = LoadDispositions(*man_.Diszpo(), "00000001", 1);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id, QStringLiteral("VISSZA-1"));
    EXPECT_DOUBLE_EQ(stored[0].date, date);
    EXPECT_EQ(stored[0].remark, QStringLiteral("első"));
    EXPECT_EQ(stored[1].state, QStringLiteral("Lemondott"));
    // The state texts are stored as numbers: "Várható" as 1 and "Lemondott" as 2.
    EXPECT_EQ(Disposition("00000001", 1, 1).dallapot, 1);
    EXPECT_EQ(Disposition("00000001", 1, 3).dallapot, 2);
    EXPECT_EQ(QByteArray(Disposition("00000001", 1, 3).cikk, 6), QByteArray("CIKK01"));
    // The state-0 row went with the save; the other line's stays.
    schema::DISZPO_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, "00000001", 8);
    key[8] = 1;
    key[9] = 7;
    // The read below is expected to find nothing, so the message for it is turned off.
    man_.Diszpo()->ErrorMsg = false;
    EXPECT_FALSE(man_.Diszpo()->btrv(op::kGetEqual, &record, 0, key));
    EXPECT_EQ(Disposition("00000001", 2).dallapot, 1);
}

} // namespace

namespace {

// Compares a group's demand with what is ordered and reserved for it, and expects the group to
// close only when every known article is covered.
TEST_F(OrderRunTest, ACoveredGroupIsClosed)
{
    TOrderGroup group;
    group.head.csoport = 123;
    group.head.allapot = kGroupOpen;
    group.orders = {"R0000001"};
    WriteGroup(*man_.Rendef(), group);
    auto demandOf = [](const char* article, float quantity) {
        TDemandRecord line{};
        vouchers::SetText(line.article, article);
        line.quantity = quantity;
        return line;
    };
    // CIKK01: 2 ordered and 3 reserved by the group; NINCS is no article.
    AddReservation(GroupOwner(123), "CIKK01", 3);
    std::vector<TSupplierSheet> sheets{{"VEVO01", {Row("CIKK01", 2)}}};
    ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
    struct TCase {
        float demand;
        uint8_t allapot;
    };
    // The group covers 2 + 3 = 5 of CIKK01. A demand of 6 leaves it open and a demand of exactly 5
    // closes it. The open case comes first because both work on the same stored group. The 9 of
    // the unknown article NINCS do not hold the closing back.
    for (const TCase& c : {TCase{6, kGroupOpen}, TCase{5, kGroupClosed}}) {
        QString message;
        ASSERT_TRUE(CloseGroupWhenCovered(man_, 12, 123, {demandOf("CIKK01", c.demand), demandOf("NINCS", 9)}, message));
        TOrderGroup read;
        ASSERT_TRUE(ReadGroup(*man_.Rendef(), 123, read));
        EXPECT_EQ(read.head.allapot, c.allapot) << c.demand;
        // Changing the state must keep the group's list of customer orders.
        EXPECT_EQ(read.orders.size(), 1);
    }
}

} // namespace

namespace {

// Follows an ordered quantity into the items of customer orders, where it closes an item only if
// it covers the whole of it.
TEST_F(OrderRunTest, InSimplifiedModeTheLinesCloseTheItemsTheyCover)
{
    AddCustomerOrder("R0000001", {"CIKK01"});
    AddCustomerOrder("R0000002", {"CIKK01", "CIKK02"});
    settings_.simplified = true;
    settings_.requests = {"R0000001"};
    // Returns the status of the customer order and of one of its items. The header key begins with
    // the type byte and the number, so the search takes the first record from there on; the item's
    // key is then built from the header found.
    auto state = [this](const char* number, int line) {
        THeader header{};
        uint8_t key[255] = {};
        key[0] = 10;
        std::memcpy(key + 1, number, 8);
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key));
        uint8_t rowKey[vouchers::kRowKeyLength] = {};
        vouchers::RowKeyOf(header, uint8_t(line), rowKey);
        vouchers::TRow item{};
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &item, 0, rowKey));
        return std::pair<int, int>(header.stat, item.stat);
    };
    const TStoreCopy before = Store();
    // The 7 ordered cover the 5 of the first customer order, whose item goes to 2 and whose header
    // goes to 3. The 2 remaining are less than the 5 of the next one.
    std::vector<TSupplierSheet> sheets{{"VEVO01", {Row("CIKK01", 7)}}};
    ASSERT_TRUE(MakeSupplierOrders(man_, settings_, sheets).done);
    EXPECT_EQ(state("R0000001", 1), (std::pair<int, int>(3, 2)));  // covered: done
    EXPECT_EQ(state("R0000002", 1), (std::pair<int, int>(1, 1)));  // 2 left of 5: stays open
    // In this mode the line carries no reference, although a single customer order is named in the
    // settings; in the normal mode that gives one.
    EXPECT_EQ(QByteArray(Line("00000001", 1).vbszam, 8), QByteArray(8, ' '));
    EXPECT_NE(Store(), before);
}

} // namespace
