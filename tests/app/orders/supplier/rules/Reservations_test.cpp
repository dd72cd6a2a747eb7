// Reserving by hand over a company of its own: the rows of three
// warehouses, the user's own quantity summed, the lapse, the refusals of
// "&Lefoglal", "&Pardon", and the figures of regime 0.
#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/orders/supplier/rules/Reservations.h"

#include "app/vouchers/VoucherImage.h"
#include "base/helpers/DateHelpers.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/FOGLAL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;
using vouchers::SetText;

// Stores stock and reservations of the article CIKK05 straight into the tables, then checks what
// LoadReservationRows makes of them and how Reserve and DeleteUserReservations change them. The
// tests share list_, which names the article, the holder (user 12), the need of 20 and the day,
// and is passed to each load and each reservation. Loading isn't a pure read: it also removes
// lapsed reservations, so the tests count the records before and after it.
class ReservationsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        AddTenArticles();
        list_.article = "CIKK05";
        list_.holder = UserReservationOwner(12);
        list_.needed = 20;
        list_.smallestFree = 20;
        // Century, year, month and day: 15 March 2007. The lapse is judged against this day, so
        // the tests don't depend on the clock.
        list_.today = PackedDate{20, 7, 3, 15};
    }
    void AddStock(const char* warehouse, float quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        SetText(stock.raktar, warehouse);
        SetText(stock.cikk, "CIKK05");
        stock.menny = quantity;
        InsertRecord(man_.Akeszl(), stock);
    }
    // Without the last two arguments the reservation has neither an end date nor the automatic
    // end. The holder must have at least eight bytes, since exactly eight are copied.
    void AddReservation(const char* warehouse, const QByteArray& holder, float quantity, PackedDate end = {},
                        uint8_t automatic = 0)
    {
        auto record = Zero<schema::FOGLAL_Record>();
        SetText(record.raktar, warehouse);
        SetText(record.cikk, "CIKK05");
        std::memcpy(record.bszam, holder.constData(), 8);
        record.menny = quantity;
        std::memcpy(record.vdatum, &end, 4);
        record.autovege = automatic;
        InsertRecord(man_.Foglal(), record);
    }
    int Count() { return man_.Foglal()->RecordCount(); }
    TReservationList list_;
};

TEST_F(ReservationsTest, ThreeWarehousesInCodeOrderAndTheSuggestionNeverAboveAnEarlierFree)
{
    // RAKT03 goes in before RAKT02, so the order of the rows can't come from the order of
    // insertion.
    AddStock("RAKT03", 50);
    // RAKT01 holds the fixture's stock of the article.
    AddStock("RAKT02", 8);
    AddReservation("RAKT02", "ORDER001", 2);
    AddReservation("RAKT02", list_.holder, 1);
    AddReservation("RAKT02", list_.holder, 3);
    const auto rows = LoadReservationRows(man_, list_);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].warehouse, QByteArray("RAKT01"));
    EXPECT_EQ(rows[2].warehouse, QByteArray("RAKT03"));
    struct TExpected {
        double others, own, free, suggested;
    };
    const double first = *rows[0].stock;
    // RAKT02 has 8 in stock, 2 held by an order and 1 + 3 by the user, so 2 are free. Its ceiling
    // is 8 - 2 = 6, less the 4 already held. RAKT03 has 50 free, yet is suggested no more than the
    // earlier ceiling of 6.
    const std::vector<TExpected> expected{{0, 0, first, std::min(first, 20.0)},
                                          {2, 4, 8 - 2 - 4, std::min({first, 20.0, 6.0}) - 4},
                                          {0, 0, 50, std::min({first, 20.0, 6.0})}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(rows[i].others, expected[i].others) << i;
        EXPECT_DOUBLE_EQ(rows[i].own, expected[i].own) << i;
        EXPECT_DOUBLE_EQ(rows[i].free, expected[i].free) << i;
        EXPECT_DOUBLE_EQ(rows[i].suggested, expected[i].suggested) << i;
        EXPECT_LE(rows[i].suggested, 20) << i;
    }
}

TEST_F(ReservationsTest, ALapsedReservationGoesOneWithoutAutomaticEndStays)
{
    AddStock("RAKT02", 8);
    const PackedDate yesterday{20, 7, 3, 14};
    AddReservation("RAKT02", "ORDER001", 2, yesterday, 1);
    AddReservation("RAKT02", "ORDER002", 3, yesterday, 0);
    AddReservation("RAKT02", "ORDER003", 1, PackedDate{20, 7, 3, 15}, 1);
    ASSERT_EQ(Count(), 3);
    const auto rows = LoadReservationRows(man_, list_);
    // Only ORDER001 goes. ORDER003 ends on the day itself and isn't lapsed yet, so 3 + 1 remain
    // for the others.
    EXPECT_EQ(Count(), 2);
    ASSERT_FALSE(rows.empty());
    EXPECT_DOUBLE_EQ(rows.back().others, 4);
}

TEST_F(ReservationsTest, ReservingRefusesTooMuchOrNoDateAndPardonDeletesTheUsers)
{
    AddStock("RAKT02", 8);
    AddStock("RAKT03", 8);
    AddReservation("RAKT03", list_.holder, 1);  // left from an earlier opening
    auto rows = LoadReservationRows(man_, list_);
    ASSERT_EQ(rows.size(), 3u);  // RAKT01 holds the fixture's stock
    const TDateTime end = CymdToDate(PackedDate{20, 7, 12, 31});
    QString message;
    struct TCase {
        double quantity;
        TDateTime date;
        bool stored;
    };
    const int before = Count();
    // RAKT02 has 8 free: 9 is too much, 5 comes without a date, and 0 is no quantity. None may
    // leave a record behind.
    for (const TCase& c : {TCase{9, end, false}, TCase{5, 0, false}, TCase{0, end, false}})
        EXPECT_EQ(Reserve(man_, list_, rows[1], c.quantity, c.date, true, message), c.stored) << c.quantity;
    EXPECT_EQ(Count(), before);
    EXPECT_TRUE(Reserve(man_, list_, rows[1], 5, end, true, message)) << message.toStdString();
    // Read anew, so that the figures come from the stored records: 8 - 5 = 3 free.
    rows = LoadReservationRows(man_, list_);
    EXPECT_DOUBLE_EQ(rows[1].own, 5);
    EXPECT_DOUBLE_EQ(rows[1].free, 3);
    AddReservation("RAKT02", "ORDER001", 2);
    DeleteUserReservations(man_, list_.holder, list_.article);
    EXPECT_EQ(Count(), 1);  // only the order's stays
}

TEST_F(ReservationsTest, RegimeZeroShowsTheSetsAndTheOthersReservations)
{
    list_.byHand = false;
    list_.setOrders = {"ORDER001"};
    AddStock("RAKT02", 8);
    AddReservation("RAKT02", "ORDER001", 2);
    AddReservation("RAKT02", "ORDER009", 1);
    AddReservation("RAKT04", "ORDER001", 3);  // no stock record there
    const auto rows = LoadReservationRows(man_, list_);
    // RAKT01 has stock but no reservation and gets no row; RAKT04 has a reservation but no stock
    // and gets one. In this regime "others" carries the set's 2 and "own" the 1 of the remaining
    // orders.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].others, 2);
    EXPECT_DOUBLE_EQ(rows[0].own, 1);
    EXPECT_DOUBLE_EQ(rows[0].free, 8 - 2 - 1);
    EXPECT_FALSE(rows[1].stock.has_value());
    QString message;
    EXPECT_FALSE(Reserve(man_, list_, rows[0], 1, 40000, false, message));
}

} // namespace
