// Delivery notes generated when a customer order is saved, with the hooks
// installed as the header window installs them; the order's reservations.
#include "app/vouchers/OrderFulfilment.h"

#include "app/vouchers/Invalidation.h"
#include "app/vouchers/OrderQuantities.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "app/vouchers/StockQuantities.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <tuple>

namespace vouchertest {
namespace {

using vouchers::SetText;

// Movement code of the order rows. SetUp stores a movement under it with keszlet left at 0, unlike
// the receipt of AddReceipt, which sets 1.
constexpr uint16_t kOrderMove = 20;

// The fixture's voucher settings, for another workstation.
struct TFixtureSettings : VoucherTest {
    using VoucherTest::Settings;
};

// Another workstation distributes the free stock of the warehouse.
const bool kOtherWorkstationDistributes = otherworkstation::Register("free-stock-distributed", [] {
    // This body runs without the fixture's SetUp, so it sets the movement code and the dates
    // itself. Its result is 0 on success, which the test that runs it checks.
    Ert().kiszallito = kIssue;
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    TMessageBoxAnswerer boxes;
    TTopMan man;
    vouchers::TOrderFulfilment fulfilment(man, vouchers::kDeliverFromArticleWarehouse);
    // The saver saves nothing here itself; installing on it hands its settings to the fulfilment,
    // which needs them for the notes it creates.
    vouchers::TTetelSave saver(TFixtureSettings::Settings());
    fulfilment.Install(saver);
    return fulfilment.DistributeFreeStock(kWarehouse) ? 0 : 1;
});

// Adds to the voucher fixture what orders need: the link table, an order movement, the movement
// code for generated notes and an article that reserves. Its helpers save orders with or without
// the fulfilment's hooks and read back the notes and rows that result.
class OrderFulfilmentTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZKAP.BDT")});
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kOrderMove;
        SetText(movement.fk1, kDebit);
        SetText(movement.fk2, kCredit);
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        InsertRecord(man_.Mozgas(), movement);
        // Generated delivery notes take their movement code from this global setting. Tests that
        // want the note's save to fail replace it with 999, a code that has no movement record.
        Ert().kiszallito = kIssue;
        // Kept as a member so that a test can change the settings before it builds its saver.
        settings_ = Settings();
        // A valid article whose orders reserve their whole rows.
        SetArticle(5, 1, 1, 1);
    }
    void SetArticle(uint8_t isz, uint8_t stat, uint8_t kjel, uint8_t foglal, const char* code = kArticle)
    {
        // The record is read first and then updated, so fields not named here keep their values.
        // The key is the article code padded with blanks to eight characters.
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(code).leftJustified(8, ' ').constData(), 8);
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        article.isz = isz;
        article.stat = stat;
        article.kjel = kjel;
        article.foglal = foglal;
        ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    }
    void TearDown() override
    {
        // The settings are global, so they go back to their defaults here; otherwise a changed
        // movement code or rendteljes would leak into the next test.
        Ert() = Tert();
        VoucherTest::TearDown();
    }

    // Another order holding all but free of the stock.
    void LeaveFree(float free)
    {
        // The quantity is worked out from the stock at the moment of the call: with 100 in stock
        // and free 6, the other order holds 94. A negative free is allowed and reserves more than
        // there is, so -2 gives 102. Anything that moves stock has to happen before this call.
        auto reservation = Zero<schema::FOGLAL_Record>();
        SetText(reservation.raktar, kWarehouse);
        SetText(reservation.cikk, kArticle);
        SetText(reservation.bszam, "MASIK");
        reservation.menny = Stock(kArticle, kWarehouse) - free;
        InsertRecord(man_.Foglal(), reservation);
    }

    THeader SaveOrder(const char* number, float quantity, double amount, bool& saved)
    {
        // For tests that do not need the fulfilment afterwards; it lives just for this one save.
        vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
        return SaveOrder(fulfilment, number, quantity, amount, saved);
    }
    // The order saved with the fulfilment's hooks installed on its saver.
    THeader SaveOrder(vouchers::TOrderFulfilment& fulfilment, const char* number, float quantity, double amount,
                      bool& saved)
    {
        // Invoice supplies a complete voucher with one row; the type 10, the valid state 1 and the
        // order movement on the row turn it into an order. The outcome goes into saved instead of
        // being asserted, because some tests expect the save to fail.
        TItems items;
        THeader order = Invoice(number, {{amount, quantity}}, items);
        order.btip = 10;
        order.stat = 1;
        items[0].kod = kOrderMove;
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        fulfilment.Install(saver);
        saved = SaveNew(saver, order, items, 1);
        return order;
    }

    std::vector<THeader> DeliveryNotes()
    {
        std::vector<THeader> notes;
        THeader header{};
        // The first key byte is the voucher type. With the rest zero, the search lands on the
        // first voucher of type 12 or on a later type, and the type check in the loop ends the
        // walk there. Notes come back in key order.
        uint8_t key[255] = {12};
        for (bool found = man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
             found && header.btip == 12; found = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            notes.push_back(header);
        return notes;
    }

    vouchers::TRow Row(const THeader& header, int line)
    {
        // The row key is the twelve bytes of the voucher key, followed by the row number in byte
        // 12. If the row is missing, the expectation fails and a zeroed row is returned, so the
        // test goes on with zero quantities.
        vouchers::TRow row{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        key[12] = uint8_t(line);
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
        return row;
    }

    // A receiving movement code 30 for incoming delivery notes.
    void AddReceipt()
    {
        auto receipt = Zero<schema::MOZGAS_Record>();
        receipt.kod = 30;
        // Marks the movement as one that brings goods into stock, as the rows of incoming delivery
        // notes need.
        receipt.keszlet = 1;
        SetText(receipt.fk1, kDebit);
        SetText(receipt.fk2, kCredit);
        SetText(receipt.fk3, "");
        SetText(receipt.fk4, "");
        InsertRecord(man_.Mozgas(), receipt);
    }

    // An order saved without hooks (nothing delivered, nothing reserved).
    THeader PlainOrder(const char* number, const char* partner, float quantity, uint8_t stat = 1)
    {
        // The amount is always 100 per unit, so 10 units make 1000. Because no hook runs, the
        // order stays open at its full quantity, and the test itself decides when it is reserved
        // or delivered. The header returned is the one read back from the table.
        TItems items;
        THeader order = Invoice(number, {{100.0 * quantity, quantity}}, items);
        order.btip = 10;
        order.stat = stat;
        SetText(order.ugyf, partner);
        items[0].kod = kOrderMove;
        vouchers::TTetelSave plain(settings_);
        plain.BindTables(&man_);
        EXPECT_TRUE(SaveNew(plain, order, items, 1));
        return Stored(order);
    }

    // The same walk as DeliveryNotes, for a type chosen by the caller.
    std::vector<THeader> Vouchers(uint8_t btip)
    {
        std::vector<THeader> found;
        THeader header{};
        uint8_t key[255] = {btip};
        for (bool more = man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
             more && header.btip == btip; more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            found.push_back(header);
        return found;
    }

    vouchers::TVoucherSettings settings_;
};

TEST_F(OrderFulfilmentTest, TheFreeStockGoesIntoADeliveryNote)
{
    // With 6 of 100 free and 10 ordered, the note takes 6 for 600 and the order row keeps 4 for
    // 400. The stock falls by the delivered 6 to 94.
    LeaveFree(6);
    bool saved = false;
    const THeader order = Stored(SaveOrder("R1", 10, 1000, saved));
    ASSERT_TRUE(saved);
    const std::vector<THeader> notes = DeliveryNotes();
    ASSERT_EQ(notes.size(), 1u);
    const vouchers::TRow delivered = Row(notes[0], 1);
    EXPECT_FLOAT_EQ(delivered.menny, 6);
    EXPECT_DOUBLE_EQ(delivered.ertek, 600);
    EXPECT_EQ(notes[0].etip, 1);
    EXPECT_EQ(QByteArray(notes[0].ugyf, 6).trimmed(), kCustomer);

    const vouchers::TRow open = Row(order, 1);
    EXPECT_FLOAT_EQ(open.menny, 4);
    EXPECT_DOUBLE_EQ(open.ertek, 400);
    EXPECT_LT(open.stat, 4);
    // A delivery leaves its trace in the row text: a comma, the note's number and the note's row
    // in brackets.
    EXPECT_TRUE(QByteArray(open.szoveg, 40).contains("," + QByteArray(notes[0].bszam, 8).trimmed() + "(1)"));
    EXPECT_EQ(Stored(order).stat, 1);
    // What remains of the row is reserved although nothing is free any more, because the article
    // reserves whole rows whatever the stock.
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(open, *man_.Foglal()), 4);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 94);

    schema::BIZKAP_Record link{};
    // The link record is found by a leading byte 2 and the key of the order row; cel and celsor
    // then name the note and its row.
    uint8_t key[255] = {2};
    std::memcpy(key + 1, &open, vouchers::kRowKeyLength);
    ASSERT_TRUE(man_.Bizkap()->btrv(engine::op::kGetEqual, &link, 0, key));
    EXPECT_EQ(std::memcmp(link.cel, &notes[0], vouchers::kVoucherKeyLength), 0);
    EXPECT_EQ(link.celsor, 1);
}

// Records the reservation notices instead of mailing them.
class TNoticeRecorder : public vouchers::TOrderFulfilment {
public:
    using TOrderFulfilment::TOrderFulfilment;
    // What one notice was about, and whether a transaction was still open when it was sent.
    struct TNotice {
        QByteArray order, note;
        bool inTransaction;
    };
    std::vector<TNotice> notices;

protected:
    // The transaction state has to be taken inside this call; by the time SaveOrder returns, the
    // transaction is over in either case and the order of commit and notice could no longer be
    // seen.
    void MailReservationNotice(const THeader& order, const THeader& deliveryNote) override
    {
        notices.push_back({QByteArray(order.bszam, 8).trimmed(), QByteArray(deliveryNote.bszam, 8).trimmed(),
                           InTransaction()});
    }
};

// One save of an order for 10 units, with the stock left free for it and the expected outcome.
struct TNoticeCase {
    const char* name;
    float free;
    uint16_t issue;  // the delivery note's movement code
    bool saved, noticed;
};

class ReservationNoticeTest : public OrderFulfilmentTest, public ::testing::WithParamInterface<TNoticeCase> {};

TEST_P(ReservationNoticeTest, GoesAfterTheCommitOfADeliveredOrderOnly)
{
    const TNoticeCase& c = GetParam();
    LeaveFree(c.free);
    Ert().kiszallito = c.issue;
    // Taken after LeaveFree, so the other order's reservation is part of the expected state when a
    // failed save has to leave the tables as they were.
    const TStoreCopy before = CopyOfStore();
    TNoticeRecorder fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    // Starts as the opposite of the expected result, so the assertion holds only if SaveOrder
    // really set it.
    bool saved = !c.saved;
    const THeader order = SaveOrder(fulfilment, "R1", 10, 1000, saved);
    ASSERT_EQ(saved, c.saved);
    if (!c.saved) {
        EXPECT_EQ(CopyOfStore(), before);
    }
    const std::vector<THeader> notes = DeliveryNotes();
    // Notices and notes are counted alike: no note means no notice, whether nothing was free or
    // the save failed.
    ASSERT_EQ(fulfilment.notices.size(), c.noticed ? 1u : 0u);
    ASSERT_EQ(notes.size(), c.noticed ? 1u : 0u);
    if (c.noticed) {
        EXPECT_FALSE(fulfilment.notices[0].inTransaction);
        EXPECT_EQ(fulfilment.notices[0].order, QByteArray(Stored(order).bszam, 8).trimmed());
        EXPECT_EQ(fulfilment.notices[0].note, QByteArray(notes[0].bszam, 8).trimmed());
    }
}

// The three outcomes: 6 of 10 free gives a note and a notice; nothing free still saves the order
// but without either; movement 999 makes the note fail and takes the order down with it.
INSTANTIATE_TEST_SUITE_P(Cases, ReservationNoticeTest,
                         ::testing::Values(TNoticeCase{"PartDelivered", 6, kIssue, true, true},
                                           TNoticeCase{"NothingFreeNoNote", 0, kIssue, true, false},
                                           TNoticeCase{"TheNoteCannotBeSaved", 6, 999, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One combination of the numbering settings, with the numbers expected on the first two notes.
struct TNumberingCase {
    const char* name;
    bool autoNumbering;  // the program's numbering switch
    bool prefixMode;
    const char* prefix;  // of delivery notes
    const char* first;
    const char* second;
};

class GeneratedNoteNumberTest : public OrderFulfilmentTest, public ::testing::WithParamInterface<TNumberingCase> {};

// Generated delivery notes are numbered by the program, one after the
// other, whatever the numbering mode.
TEST_P(GeneratedNoteNumberTest, EachNoteGetsANumberOfItsOwn)
{
    const TNumberingCase& c = GetParam();
    settings_.autoNumbering = c.autoNumbering;
    settings_.bizazonmod = c.prefixMode;
    // Prefixes are kept by voucher type, 12 being the delivery notes, and padded to the eight
    // characters of a voucher number.
    settings_.bizazon[12] = QByteArray(c.prefix).leftJustified(8, ' ');
    bool saved = false;
    // One unit per order is well within the stock, so both orders get a note at once and two
    // consecutive numbers are used.
    for (const char* order : {"R1", "R2"}) {
        SaveOrder(order, 1, 100, saved);
        ASSERT_TRUE(saved) << boxes_.LastBox().Text.toStdString();
    }
    std::vector<QByteArray> numbers;
    for (const THeader& note : DeliveryNotes())
        numbers.push_back(QByteArray(note.bszam, 8));
    // The numbers are compared in full width. DeliveryNotes reads in key order, so the lower
    // number comes first.
    EXPECT_EQ(numbers, (std::vector<QByteArray>{c.first, c.second}));
}

// A prefix leaves the remaining places to the counter: SL and six digits. Without a prefix the
// number is a star and seven digits, and that also holds when the program's numbering is switched
// off, since nobody types in a number for a generated note.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratedNoteNumberTest,
    ::testing::Values(TNumberingCase{"Series", true, false, "", "*0000001", "*0000002"},
                      TNumberingCase{"Prefix", true, true, "SL", "SL000001", "SL000002"},
                      TNumberingCase{"PrefixModeWithoutANotePrefix", true, true, "", "*0000001", "*0000002"},
                      TNumberingCase{"NumberingSwitchedOff", false, false, "", "*0000001", "*0000002"}),
    [](const auto& info) { return std::string(info.param.name); });

// The caller's row checks keep an order row out of a delivery: when the
// order is saved (OnReserveCheck) and when goods arrive (OnOrderRowCheck).
TEST_F(OrderFulfilmentTest, TheRowChecksCanKeepAnOrderRowUndelivered)
{
    AddReceipt();
    vouchers::TOrderFulfilment refusing(man_, vouchers::kDeliverFromArticleWarehouse);
    std::vector<float> asked;
    // The check sees the row before anything is split off, so it is asked once, with the full 10.
    // Refusing does not stop the save: the order is stored, just without a note.
    refusing.OnReserveCheck = [&](const vouchers::TRow& row) {
        asked.push_back(row.menny);
        return false;
    };
    bool saved = false;
    const THeader order = Stored(SaveOrder(refusing, "R1", 10, 1000, saved));
    ASSERT_TRUE(saved);
    EXPECT_EQ(asked, std::vector<float>{10});
    EXPECT_TRUE(DeliveryNotes().empty());
    EXPECT_FLOAT_EQ(Row(order, 1).menny, 10);

    // The refused arrival has to come first, since the accepted one changes the order row. Of the
    // 3 units that arrive, all 3 go to the order, which drops from 10 to 7, although the warehouse
    // already had enough for the whole row.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        TItems items;
        THeader arrival = Invoice(accept ? "BE2" : "BE1", {{300, 3}}, items);
        arrival.btip = 13;
        SetText(arrival.kulso_rakt, kWarehouse);
        items[0].kod = 30;
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
        fulfilment.OnOrderRowCheck = [&](const vouchers::TRow&) { return accept; };
        // An arrival needs this installation rather than Install: the voucher being saved is the
        // incoming note, and the orders served are ones already stored.
        fulfilment.InstallForGoodsArrival(saver);
        ASSERT_TRUE(SaveNew(saver, arrival, items, 1));
        EXPECT_EQ(DeliveryNotes().size(), accept ? 1u : 0u);
        EXPECT_FLOAT_EQ(Row(order, 1).menny, accept ? 7 : 10);
    }
}

TEST_F(OrderFulfilmentTest, AnOrderDeliveredInFullIsClosed)
{
    bool saved = false;
    // Nothing is held back by another order, so all 10 units go out with the save. State 4 is then
    // set on the row as well as on the header, and no reservation is left behind.
    const THeader order = Stored(SaveOrder("R1", 10, 1000, saved));
    ASSERT_TRUE(saved);
    ASSERT_EQ(DeliveryNotes().size(), 1u);
    EXPECT_EQ(Row(order, 1).stat, 4);
    EXPECT_EQ(Stored(order).stat, 4);
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(order, 1), *man_.Foglal()), 0);
}

TEST_F(OrderFulfilmentTest, APartnerWithoutReservationsGetsNoNoteAndAValidOrder)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    uint8_t key[255] = {};
    // The partner key is the six-character code, so the start of the key buffer is treated as a
    // field of that width for SetText.
    SetText(*reinterpret_cast<char(*)[6]>(key), kCustomer);
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
    // This bit excludes the partner from reservations; the other bits of the field are kept.
    partner.kapcs2 |= 0x02;
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    TItems items;
    THeader order = Invoice("R1", {{1000, 10}}, items);
    order.btip = 10;
    // Starts in state 2, so that finding state 1 afterwards shows that the save itself made the
    // order valid.
    order.stat = 2;
    items[0].kod = kOrderMove;
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    fulfilment.Install(saver);
    ASSERT_TRUE(SaveNew(saver, order, items, 1));
    EXPECT_TRUE(DeliveryNotes().empty());
    EXPECT_EQ(Stored(order).stat, 1);
}

TEST_F(OrderFulfilmentTest, ReleasingAndReservingAnUnchangedOrderGivesTheSameReservations)
{
    LeaveFree(0);  // nothing to deliver: the order stays open
    bool saved = false;
    const THeader order = Stored(SaveOrder("R1", 10, 1000, saved));
    ASSERT_TRUE(saved);
    ASSERT_TRUE(DeliveryNotes().empty());
    // Reserving once more before the copy means that both states compared below come from the same
    // call.
    ASSERT_TRUE(vouchers::ReserveOrder(man_, order));
    const TStoreCopy reserved = CopyOfStore();
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    saver.ReleaseOrderReservations(order);
    // Checked in between, because a release that did nothing would let the final comparison pass
    // as well.
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(order, 1), *man_.Foglal()), 0);
    ASSERT_TRUE(vouchers::ReserveOrder(man_, order));
    // The whole store is compared and not just the quantity, so a leftover record or a changed
    // order field would show up too.
    EXPECT_EQ(CopyOfStore(), reserved);
}

// The reservation property and stock mark of the article, the stock situation, and what a row of 5
// units should reserve.
struct TReservationCase {
    const char* name;
    uint8_t foglal, kjel;
    float free;        // stock less the reservations of others
    float onOpenNote;  // of the warehouse, on a valid delivery note not yet invoiced
    double reserved;   // of the order's row of 5
};

class ReservationPropertyTest : public OrderFulfilmentTest,
                                public ::testing::WithParamInterface<TReservationCase> {};

// What an order's row reserves follows the article's reservation property:
// none, the whole row, or no more than stock less reservations and open
// delivery notes (as the stock mark 2 asks too).
TEST_P(ReservationPropertyTest, FollowsTheArticlesReservationProperty)
{
    const TReservationCase& c = GetParam();
    SetReservationProperty(kArticle, c.foglal, c.kjel);
    // The open note is saved without the fulfilment's hooks and before LeaveFree. LeaveFree works
    // from the stock it finds, so the free quantity of the case already allows for whatever the
    // note did to the stock.
    if (c.onOpenNote > 0) {
        TItems items;
        THeader note = Invoice("SZ1", {{100.0 * c.onOpenNote, c.onOpenNote}}, items);
        note.btip = 12;
        note.etip = 1;
        note.stat = 1;
        SetText(note.kulso_rakt, kWarehouse);
        vouchers::TTetelSave plain(settings_);
        plain.BindTables(&man_);
        ASSERT_TRUE(SaveNew(plain, note, items, 1));
    }
    LeaveFree(c.free);
    const THeader order = PlainOrder("R1", kCustomer, 5);
    const TTableCopy before = CopyOfStore()[QStringLiteral("FOGLAL.BDT")];
    ASSERT_TRUE(vouchers::ReserveOrder(man_, order));
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(order, 1), *man_.Foglal()), c.reserved);
    // Reserving nothing has to mean writing nothing: a record with quantity 0 would pass the sum
    // above but fail here.
    if (c.reserved == 0) {
        EXPECT_EQ(CopyOfStore()[QStringLiteral("FOGLAL.BDT")], before);
    }
}

// For the row of 5, property 2 gives 3 when 3 are free, 5 when 8 are free, and 0 when the free
// stock is 0 or -2. With 6 free and 2 on an open note, 4 remain. Stock mark 2 limits a whole-row
// article in the same way, and a property outside 0 to 2 counts as no reservation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReservationPropertyTest,
    ::testing::Values(TReservationCase{"NoReservation", 0, 1, 100, 0, 0},
                      TReservationCase{"WholeRowWhateverIsFree", 1, 1, 0, 0, 5},
                      TReservationCase{"UpToFreeStock", 2, 1, 3, 0, 3},
                      TReservationCase{"UpToFreeStockWithNothingFree", 2, 1, 0, 0, 0},
                      TReservationCase{"UpToFreeStockBelowNothing", 2, 1, -2, 0, 0},
                      TReservationCase{"UpToFreeStockWhenItAllFits", 2, 1, 8, 0, 5},
                      TReservationCase{"OpenDeliveryNotesAreNotFree", 2, 1, 6, 2, 4},
                      TReservationCase{"StockMarkTwoStillLimits", 1, 2, 3, 0, 3},
                      TReservationCase{"OutOfRangePropertyReservesNothing", 3, 1, 100, 0, 0},
                      TReservationCase{"NotAStockArticle", 1, 0, 100, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderFulfilmentTest, GoodsForTwoPartnersOrdersGiveTwoNotes)
{
    AddReceipt();
    // The orders are saved without hooks; otherwise the existing stock would deliver them at once
    // and nothing would be left waiting for the arrival.
    vouchers::TTetelSave plain(settings_);
    plain.BindTables(&man_);
    std::vector<THeader> orders;
    for (const auto& [number, partner, quantity] :
         {std::tuple{"R1", kCustomer, 10.0f}, std::tuple{"R2", kPlainPartner, 5.0f}}) {
        TItems items;
        THeader order = Invoice(number, {{100.0 * quantity, quantity}}, items);
        order.btip = 10;
        order.stat = 1;
        SetText(order.ugyf, partner);
        items[0].kod = kOrderMove;
        ASSERT_TRUE(SaveNew(plain, order, items, 1));
        orders.push_back(Stored(order));
    }

    TItems items;
    // The 15 units that arrive are exactly the 10 and 5 ordered, so both orders can be closed by
    // this one save.
    THeader arrival = Invoice("BE1", {{1500, 15}}, items);
    arrival.btip = 13;
    SetText(arrival.kulso_rakt, kWarehouse);
    items[0].kod = 30;
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    fulfilment.InstallForGoodsArrival(saver);
    ASSERT_TRUE(SaveNew(saver, arrival, items, 1));

    const std::vector<THeader> notes = DeliveryNotes();
    ASSERT_EQ(notes.size(), 2u);
    // The quantities are summed because the test does not depend on which partner's note comes
    // first.
    float delivered = 0;
    for (const THeader& note : notes)
        delivered += Row(note, 1).menny;
    EXPECT_FLOAT_EQ(delivered, 15);
    EXPECT_NE(std::memcmp(notes[0].ugyf, notes[1].ugyf, 6), 0);
    for (const THeader& order : orders)
        EXPECT_EQ(Stored(order).stat, 4);
}

TEST_F(OrderFulfilmentTest, AFailedNoteSaveReducesNothing)
{
    LeaveFree(6);
    Ert().kiszallito = 999;  // no such movement: the note cannot be saved
    // The copy includes the other order's reservation but not the order R1, so equality afterwards
    // shows that the order itself was withdrawn together with its note.
    const TStoreCopy before = CopyOfStore();
    bool saved = true;
    SaveOrder("R1", 10, 1000, saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(OrderFulfilmentTest, TheHeaderWindowsHooksFollowTheModeAndTheType)
{
    vouchers::TTetelSave saver(settings_);
    // Each mode goes with one voucher type: D with orders, R with incoming notes, C with delivery
    // notes. Another type or an unknown mode must leave the saver without a hook.
    const struct {
        char mode;
        int btip;
        bool installed;
    } cases[] = {{'D', 10, true}, {'R', 13, true}, {'D', 12, false}, {'C', 12, true}, {'C', 10, false}, {'X', 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + std::to_string(c.btip));
        // The saver is shared by the cases, so the hook of the previous case is removed; otherwise
        // it would look as if this case had installed one.
        saver.OnSave = nullptr;
        vouchers::TOrderFulfilment fulfilment(man_, c.mode);
        EXPECT_EQ(fulfilment.InstallFor(saver, c.btip), c.installed);
        EXPECT_EQ(bool(saver.OnSave), c.installed);
    }
}

TEST_F(OrderFulfilmentTest, AHookAlreadyInstalledKeepsRunningAndCanStopTheSave)
{
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    int calls = 0;
    bool allow = false;
    // Set before Install, because the fulfilment must keep a hook it finds and not replace it.
    // Capturing allow by reference lets the test switch the answer between two saves on the same
    // saver.
    saver.OnSave = [&](THeader&, bool) {
        ++calls;
        return allow;
    };
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    fulfilment.Install(saver);
    TItems items;
    THeader order = Invoice("R1", {{1000, 10}}, items);
    order.btip = 10;
    order.stat = 1;
    items[0].kod = kOrderMove;
    const TStoreCopy before = CopyOfStore();
    EXPECT_FALSE(SaveNew(saver, order, items, 1));
    EXPECT_EQ(CopyOfStore(), before);
    allow = true;
    ASSERT_TRUE(SaveNew(saver, order, items, 1));
    // One call comes from the refused save and two from the accepted one.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(DeliveryNotes().size(), 1u);
}

TEST_F(OrderFulfilmentTest, AnOrderShortOfStockWaitsForItsAdvanceWithRendteljes)
{
    // With this setting an order is not delivered in part: 6 free against 10 ordered gives no
    // note, and the order goes to state 5 to wait for its advance.
    Ert().rendteljes = true;
    LeaveFree(6);
    bool saved = false;
    const THeader order = Stored(SaveOrder("R1", 10, 1000, saved));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(DeliveryNotes().empty());
    EXPECT_EQ(order.stat, 5);
}

TEST_F(OrderFulfilmentTest, AnOrderAwaitingItsAdvanceGetsAnAdvanceInvoiceNumberedApart)
{
    // The advance invoice needs two articles that the fixture lacks: the one its row is booked on
    // and the one for the VAT row.
    for (const char* code : {"ELOLEG", "AFA"}) {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.mee, "db");
        article.afa = 27;
        article.afakapcs = 2;
        InsertRecord(man_.Ctorzs(), article);
    }
    constexpr uint16_t kVat = 70;
    auto vat = Zero<schema::MOZGAS_Record>();
    vat.kod = kVat;
    SetText(vat.fk1, kDebit);
    SetText(vat.fk2, kCredit);
    SetText(vat.fk3, "");
    SetText(vat.fk4, "");
    InsertRecord(man_.Mozgas(), vat);
    settings_.afakod = "AFA     ";
    // Pairs the order movement with the VAT movement for all voucher kinds, so that the advance
    // row, which uses the order movement, gets its VAT row.
    for (auto& pairs : settings_.kindPairs)
        pairs[0] = {kOrderMove, kVat};
    // Movement, article and number prefix of the advance invoice. Its prefix EL differs from the
    // SZ set below for ordinary invoices, which is what lets the test tell the two number series
    // apart.
    Ert().elolegkont = kOrderMove;
    Ert().elolegckod = "ELOLEG";
    Ert().elolegazon = "EL";
    settings_.bizazonmod = true;
    settings_.bizazon[1] = "SZ      ";

    TItems items;
    THeader order = Invoice("R1", {{1000, 10}}, items);
    order.btip = 10;
    // State 5 is what makes the save create an advance invoice instead of a delivery note, even
    // though there is stock enough.
    order.stat = 5;
    items[0].kod = kOrderMove;
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    // The caller supplies the amount and the row text of the advance through these two callbacks.
    fulfilment.AdvanceAmount = [](const THeader&) { return 300.0; };
    fulfilment.AdvanceText = [](const THeader&) { return QStringLiteral("Előleg"); };
    fulfilment.Install(saver);
    ASSERT_TRUE(SaveNew(saver, order, items, 1)) << boxes_.LastBox().Text.toStdString();
    const THeader stored = Stored(order);

    const std::vector<THeader> invoices = Vouchers(1);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(QByteArray(invoices[0].bszam, 8), "EL000001");
    // The invoice refers back to its order by type and number, the way other vouchers refer to the
    // one they follow.
    EXPECT_EQ(invoices[0].htip, 10);
    EXPECT_EQ(std::memcmp(invoices[0].hszam, stored.bszam, 8), 0);
    const vouchers::TRow advance = Row(invoices[0], 1);
    EXPECT_EQ(Unpacked(advance.kod), kOrderMove);
    EXPECT_EQ(QByteArray(advance.ckod, 8).trimmed(), "ELOLEG");
    EXPECT_DOUBLE_EQ(advance.ertek, 300);
    EXPECT_EQ(RowCount(invoices[0]), 2);  // with its VAT row
    EXPECT_TRUE(DeliveryNotes().empty());

    // The next plain invoice keeps its own prefix.
    TItems plainItems;
    // The blank number asks the program to assign one. Getting SZ000001 shows that the advance
    // invoice used no number of the ordinary series.
    THeader next = Invoice("        ", {{100, 1}}, plainItems);
    vouchers::TTetelSave plain(settings_);
    plain.BindTables(&man_);
    ASSERT_TRUE(SaveNew(plain, next, plainItems, 1));
    EXPECT_EQ(QByteArray(Stored(next).bszam, 8), "SZ000001");
}

TEST_F(OrderFulfilmentTest, RevalidatingAnIncomingNoteReservesWhatOrdersStillWaitFor)
{
    AddReceipt();
    // Both orders are in state 2 and have nothing reserved; together they wait for 13 units while
    // the note brings 6.
    const THeader waiting = PlainOrder("R1", kCustomer, 10, 2);
    const THeader other = PlainOrder("R2", kPlainPartner, 3, 2);
    TItems items;
    THeader arrival = Invoice("BE1", {{600, 6}}, items);
    arrival.btip = 13;
    items[0].kod = 30;
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    // SaveNew reports the position of the stored header here, and the two calls below need it to
    // find the voucher.
    int32_t pos = 0;
    ASSERT_TRUE(SaveNew(saver, arrival, items, 1, &pos));

    bool stopped = false;
    THeader copy = Stored(arrival);
    THeader header = copy;
    // The note has to be made invalid before it can be validated again. It was saved without
    // hooks, so the reservations checked below come from the validation.
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings_, true, 0, stopped, pos, copy, header));
    ASSERT_TRUE(vouchers::ValidateVoucher(man_, settings_, 0, stopped, pos, copy, header));
    // No more than the note's 6 in all, the first order first.
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(waiting, 1), *man_.Foglal()), 6);
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(other, 1), *man_.Foglal()), 0);
}

TEST_F(OrderFulfilmentTest, ADeliveryNoteClosesItsOrderInModeC)
{
    const THeader order = PlainOrder("R1", kCustomer, 10);
    // Reserves the full 10 first, so that the note's save has a reservation to remove.
    ASSERT_TRUE(vouchers::ReserveOrder(man_, order));
    ASSERT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(order, 1), *man_.Foglal()), 10);

    TItems items;
    THeader note = Invoice("SZ1", {{1000, 10}}, items);
    note.btip = 12;
    // The note names its order by type, number and date. The date reference is one byte longer
    // than the order's own date, so the century goes in front.
    note.htip = 10;
    std::memcpy(note.hszam, order.bszam, 8);
    note.hdatum[0] = 20;
    std::memcpy(note.hdatum + 1, order.bdatum, 3);
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&man_);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kSplitFulfilledOrders);
    ASSERT_TRUE(fulfilment.InstallFor(saver, 12));
    // The note covers the full 10 units ordered, so its save drops the reservation and closes the
    // row and the header of the order.
    ASSERT_TRUE(SaveNew(saver, note, items, 1));
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(order, 1), *man_.Foglal()), 0);
    EXPECT_EQ(Stored(order).stat, 4);
    EXPECT_EQ(Row(order, 1).stat, 4);
}

TEST_F(OrderFulfilmentTest, FreeStockIsDistributedOneNotePerPartner)
{
    const THeader first = PlainOrder("R1", kCustomer, 10);
    const THeader second = PlainOrder("R2", kPlainPartner, 5);
    // The 12 free units go to the orders in turn: R1 gets its 10 and is closed, R2 gets the
    // remaining 2 and stays open for 3.
    LeaveFree(12);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    vouchers::TTetelSave saver(settings_);
    fulfilment.Install(saver);  // takes the saver's settings
    int reported = 0;
    ASSERT_TRUE(fulfilment.DistributeFreeStock(kWarehouse, [&](int done, int total) {
        reported = done;
        EXPECT_LE(done, total);
    }));
    // The progress counts articles and not notes: one article was worked through although two
    // notes were made.
    EXPECT_EQ(reported, 1);
    const std::vector<THeader> notes = DeliveryNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FLOAT_EQ(Row(notes[0], 1).menny + Row(notes[1], 1).menny, 12);
    EXPECT_EQ(Stored(first).stat, 4);
    EXPECT_FLOAT_EQ(Row(second, 1).menny, 3);
    EXPECT_EQ(Stored(second).stat, 1);
    // The open 3 are reserved for R2 even though the free stock is used up, since the article
    // reserves whole rows.
    EXPECT_DOUBLE_EQ(vouchers::SumReservedQuantity(Row(second, 1), *man_.Foglal()), 3);
}

TEST_F(OrderFulfilmentTest, AFailedDistributionNoteChangesNothingOfItsOrders)
{
    PlainOrder("R1", kCustomer, 10);
    Ert().kiszallito = 999;  // no such movement: the note cannot be saved
    // Unlike with a failed save of an order, the order is already stored here and must stay
    // exactly as it was: still open, with nothing reserved and nothing split off.
    const TStoreCopy before = CopyOfStore();
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    vouchers::TTetelSave saver(settings_);
    fulfilment.Install(saver);
    EXPECT_FALSE(fulfilment.DistributeFreeStock(kWarehouse));
    EXPECT_EQ(CopyOfStore(), before);
}

// The stored row rewritten by change.
template <typename Change>
void RewriteRow(TTopMan& man, const vouchers::TRow& row, Change change)
{
    // The row is read again by its key, since the update rewrites the record last read and must
    // not bring back old values of other fields. A failed assertion leaves just this helper and
    // not the calling test.
    vouchers::TRow stored{};
    uint8_t key[255] = {};
    std::memcpy(key, &row, vouchers::kRowKeyLength);
    ASSERT_TRUE(man.Biztet()->btrv(engine::op::kGetEqual, &stored, 0, key));
    change(stored);
    ASSERT_TRUE(man.Biztet()->btrv(engine::op::kUpdate, &stored, 0, key));
}

TEST_F(OrderFulfilmentTest, ReservingNotesServePartnersInTurnUpToTheFreeStock)
{
    const THeader first = PlainOrder("R1", kCustomer, 3);
    const THeader second = PlainOrder("R2", kPlainPartner, 4);
    // With 5 free, R1 gets all of its 3 and is closed. R2 gets the remaining 2 of its 4, so its
    // row stays open with 2.
    LeaveFree(5);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    vouchers::TTetelSave saver(settings_);
    fulfilment.Install(saver);
    ASSERT_TRUE(fulfilment.DistributeFreeStock(kWarehouse));
    const std::vector<THeader> notes = DeliveryNotes();
    ASSERT_EQ(notes.size(), 2u);
    for (const THeader& note : notes) {
        EXPECT_EQ(note.etip, 1);
        EXPECT_EQ(QByteArray(note.kulso_rakt, 6), QByteArray(kWarehouse).leftJustified(6, ' '));
    }
    EXPECT_EQ(QByteArray(notes[0].ugyf, 6).trimmed(), QByteArray(kCustomer));
    EXPECT_FLOAT_EQ(Row(notes[0], 1).menny, 3);
    EXPECT_FLOAT_EQ(Row(notes[1], 1).menny, 2);
    EXPECT_EQ(Row(first, 1).stat, 4);
    EXPECT_EQ(Stored(first).stat, 4);
    EXPECT_FLOAT_EQ(Row(second, 1).menny, 2);
    EXPECT_EQ(Row(second, 1).stat, 1);
    // The reference goes after the text the row already had, so just the end of the text is
    // compared.
    EXPECT_TRUE(QByteArray(Row(second, 1).szoveg, 40).trimmed().endsWith(
        "," + QByteArray(notes[1].bszam, 8).trimmed() + "(1)"));
    // A second run finds nothing free: no further note, the open row kept.
    ASSERT_TRUE(fulfilment.DistributeFreeStock(kWarehouse));
    // What is left of R2 is no reason for another note: the first run used up the free stock, and
    // a repeated run has to leave the order as it is.
    EXPECT_EQ(DeliveryNotes().size(), 2u);
    EXPECT_FLOAT_EQ(Row(second, 1).menny, 2);
}

TEST_F(OrderFulfilmentTest, FreeStockAnotherWorkstationReservedAfterTheListIsNotReservedAgain)
{
    const THeader order = PlainOrder("R1", kCustomer, 10);
    LeaveFree(5);
    // A second reservable article: the other workstation runs while the
    // first one's list is read and its reservations not yet written.
    AddStockedArticle("CIKK2", 10);
    // SetUp prepares the standard article only, so the second one needs its own reservation
    // property to be included in the walk.
    SetArticle(5, 1, 1, 1, "CIKK2");
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    vouchers::TTetelSave saver(settings_);
    fulfilment.Install(saver);
    // Reads the tables on each call, so the same expression can be taken right after the other
    // workstation has run and again at the end.
    const auto available = [this] {
        return GetWarehouseAvailableStock(kArticle, *man_.Akeszl(), kWarehouse, *man_.Foglal());
    };
    // Stays -1 if the callback never reaches the point where the other workstation is started, and
    // the assertion below then fails.
    int other = -1;
    double availableAfterOther = 0;
    ASSERT_TRUE(fulfilment.DistributeFreeStock(kWarehouse, [&](int done, int) {
        // Limits the other workstation to one run, at the first progress report. By then this run
        // has its list for the first article, and the other one uses up the same 5 units.
        if (done != 1)
            return;
        other = otherworkstation::Run("free-stock-distributed");
        availableAfterOther = available();
    }));
    ASSERT_EQ(other, 0);

    ASSERT_EQ(DeliveryNotes().size(), 1u) << "the other workstation's note only";
    EXPECT_FLOAT_EQ(Row(DeliveryNotes()[0], 1).menny, 5);
    EXPECT_FLOAT_EQ(Row(order, 1).menny, 5);
    // Had this run still written its own reservation or note from the outdated list, the available
    // quantity would have dropped further since the other workstation finished.
    EXPECT_DOUBLE_EQ(available(), availableAfterOther) << "nothing reserved twice";
    ASSERT_FALSE(boxes_.Boxes().empty());
    // The skipped row is reported to the user by order number and article, and the run as a whole
    // still counts as successful.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: R1 CIKK1"));
}

// Four fields of the article record, and whether an order for it gets a note.
struct TArticleWalkCase {
    const char* name;
    uint8_t isz, stat, kjel, foglal;
    bool served;
};

class ReservableArticleTest : public OrderFulfilmentTest,
                              public ::testing::WithParamInterface<TArticleWalkCase> {};

TEST_P(ReservableArticleTest, OnlyAValidStockArticleWithAReservationPropertyIsServed)
{
    const TArticleWalkCase& c = GetParam();
    // Replaces the values SetUp gave the article, so the case alone decides whether the walk takes
    // it.
    SetArticle(c.isz, c.stat, c.kjel, c.foglal);
    PlainOrder("R1", kCustomer, 2);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    vouchers::TTetelSave saver(settings_);
    fulfilment.Install(saver);
    // Leaving an article out is not an error: the run succeeds in all cases, and only the number
    // of notes differs.
    ASSERT_TRUE(fulfilment.DistributeFreeStock(kWarehouse));
    EXPECT_EQ(DeliveryNotes().size(), c.served ? 1u : 0u);
}

// Each refused case differs from WholeRow in a single field, so it shows which field keeps the
// article out.
INSTANTIATE_TEST_SUITE_P(
    Articles, ReservableArticleTest,
    ::testing::Values(TArticleWalkCase{"WholeRow", 5, 1, 1, 1, true}, TArticleWalkCase{"UpToStock", 5, 1, 2, 2, true},
                      TArticleWalkCase{"NotAnArticleRecord", 0, 1, 1, 1, false},
                      TArticleWalkCase{"Void", 5, 0, 1, 1, false}, TArticleWalkCase{"MovesNoStock", 5, 1, 0, 1, false},
                      TArticleWalkCase{"NoReservation", 5, 1, 1, 0, false},
                      TArticleWalkCase{"OutOfRangeProperty", 5, 1, 1, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderFulfilmentTest, APartnersRowsPastTheNotesLinesGoOnAFurtherNoteDueAtItsLatestRow)
{
    // 300 rows of one partner on two orders, the second due later.
    std::vector<TLine> lines(150, TLine{25, 0.25f});
    // The 300 rows of 0.25 come to 75 units, less than the stock of 100, so it is the number of
    // rows and not the quantity that forces a second note.
    THeader orders[2];
    for (int n = 0; n < 2; ++n) {
        TItems items;
        THeader order = Invoice(n == 0 ? "R1" : "R2", lines, items);
        order.btip = 10;
        order.stat = 1;
        for (size_t i = 0; i < lines.size(); ++i)
            items[i].kod = kOrderMove;
        vouchers::TTetelSave plain(settings_);
        plain.BindTables(&man_);
        ASSERT_TRUE(SaveNew(plain, order, items, int(lines.size())));
        orders[n] = Stored(order);
    }
    // Moves the due day of the very last row to the 28th. The rows are taken in order, so this one
    // falls on the further note.
    RewriteRow(man_, Row(orders[1], 150), [](vouchers::TRow& row) { row.tdatum[3] = 28; });
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    vouchers::TTetelSave saver(settings_);
    fulfilment.Install(saver);
    ASSERT_TRUE(fulfilment.DistributeFreeStock(kWarehouse));
    const std::vector<THeader> notes = DeliveryNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].tetdb + notes[1].tetdb, 300);
    // The notes are told apart by their row count: 255 is the most one note holds, and 300 less
    // 255 leaves 45 for the other.
    const THeader& full = notes[0].tetdb == 255 ? notes[0] : notes[1];
    const THeader& further = notes[0].tetdb == 255 ? notes[1] : notes[0];
    EXPECT_EQ(further.tetdb, 45);
    // A note is due when the latest of its rows is due: the full one keeps the 10th of its rows,
    // the further one takes the 28th from its last row.
    EXPECT_EQ(full.tdatum[3], 10);
    EXPECT_EQ(further.tdatum[3], 28);
    EXPECT_EQ(Stored(orders[0]).stat, 4);
    EXPECT_EQ(Stored(orders[1]).stat, 4);
    // Row 150 of the second order is the 300th in all, which makes it row 45 of the further note,
    // as its reference says.
    EXPECT_EQ(QByteArray(Row(orders[1], 150).szoveg, 40).trimmed(),
              "tétel," + QByteArray(further.bszam, 8).trimmed() + "(45)");
}

TEST_F(OrderFulfilmentTest, TheBlankDefaultWarehouseServesOnlyStockKeptUnderABlankCode)
{
    PlainOrder("R1", kCustomer, 4);
    vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
    vouchers::TTetelSave saver(settings_);
    fulfilment.Install(saver);
    ASSERT_TRUE(fulfilment.DistributeFreeStock(""));  // the stock is RAKT01's
    EXPECT_TRUE(DeliveryNotes().empty());
    // A stock record under the blank code, with 3 units for the 4 ordered. The blank code is
    // matched as it stands and does not mean all warehouses, which is why the first run found
    // nothing.
    auto stock = Zero<schema::AKESZL_Record>();
    SetText(stock.raktar, "");
    SetText(stock.cikk, kArticle);
    stock.menny = 3;
    InsertRecord(man_.Akeszl(), stock);
    ASSERT_TRUE(fulfilment.DistributeFreeStock(""));
    const std::vector<THeader> notes = DeliveryNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(QByteArray(notes[0].kulso_rakt, 6), QByteArray(6, ' '));
    // Served from the 3 units under the blank code alone; the stock of the other warehouse does
    // not top it up to 4.
    EXPECT_FLOAT_EQ(Row(notes[0], 1).menny, 3);
}

TEST_F(OrderFulfilmentTest, AReferenceThatDoesNotFitTheRowTextIsLeftOutWhole)
{
    struct TCase {
        int textLength;
        bool noted;
    };
    // The row text holds 40 characters, and a reference with an eight-character number takes 12.
    // After 20 characters it fits, 32 in all; after 35 it would need 47, so it is dropped and not
    // cut off.
    for (const TCase c : {TCase{20, true}, TCase{35, false}}) {
        SCOPED_TRACE(c.textLength);
        // The store is kept between the two cases, so the second one needs an order number of its
        // own. The first order is closed by then and takes no part in the second run.
        const THeader order = PlainOrder(c.noted ? "R1" : "R2", kCustomer, 1);
        const QByteArray text(c.textLength, 'x');
        RewriteRow(man_, Row(order, 1), [&](vouchers::TRow& row) { SetText(row.szoveg, text.constData()); });
        vouchers::TOrderFulfilment fulfilment(man_, vouchers::kDeliverFromArticleWarehouse);
        vouchers::TTetelSave saver(settings_);
        fulfilment.Install(saver);
        ASSERT_TRUE(fulfilment.DistributeFreeStock(kWarehouse));
        // Notes come in key order and their numbers rise, so the last one belongs to the current
        // case.
        const THeader note = DeliveryNotes().back();
        const QByteArray reference = "," + QByteArray(note.bszam, 8).trimmed() + "(1)";
        EXPECT_EQ(QByteArray(Row(order, 1).szoveg, 40).trimmed(), c.noted ? text + reference : text);
        // The delivery counts in full even where its reference found no room in the text.
        EXPECT_EQ(Row(order, 1).stat, 4);
    }
}

} // namespace
} // namespace vouchertest
