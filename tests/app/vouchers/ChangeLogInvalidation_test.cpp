/*
 * Checks the change log and the voiding and revalidating of vouchers by comparing copies of the
 * stored tables before and after each operation. Vouchers are first saved through TTetelSave, then
 * read back into a copy and a work header that go to InvalidateVoucher and, where the voucher is
 * to become valid again, to ValidateVoucher. ChangeLogTest turns the raw log bytes into records,
 * and InvalidationTest builds on it with balances and reservations. The comparisons are of whole
 * records, so a stray write to a compared table shows up even in a field no test names.
 */
#include "app/vouchers/ChangeLog.h"
#include "app/vouchers/Invalidation.h"

#include "schema/records/FEJNLO.h"
#include "schema/records/FOGLAL.h"
#include "engine/btrcall.h"
#include "schema/records/TETNLO.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <algorithm>
#include <cstring>

using namespace vouchertest;
using vouchers::TTetelSave;

namespace {

// Reads the two log tables through CopyOfStore, so the tests see what was really stored rather
// than what a log call returned.
class ChangeLogTest : public VoucherTest {
protected:
    std::vector<schema::FEJNLO_Record> Headers()
    {
        std::vector<schema::FEJNLO_Record> out;
        const TStoreCopy store = CopyOfStore();
        for (const QByteArray& bytes : store.at(QStringLiteral("FEJNLO.BDT"))) {
            schema::FEJNLO_Record r;
            // Each stored record is copied over the struct byte for byte, which needs at least
            // sizeof r bytes in it. The records keep the order of the table copy, and the pair
            // checks below rely on that order.
            std::memcpy(&r, bytes.constData(), sizeof r);
            out.push_back(r);
        }
        return out;
    }
    size_t RowCopies() { return CopyOfStore().at(QStringLiteral("TETNLO.BDT")).size(); }
};

TEST_F(ChangeLogTest, EachChangeWritesOnePairUnderOneNumber)
{
    auto settings = Settings();
    // Turns on the log for saves, voidings and revalidations. The tests that count log records
    // from those operations set it themselves.
    settings.biznaplo = true;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}, {500, 5}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 2));
    // Saving a new voucher logs nothing, as there is no earlier state to pair it with.
    EXPECT_TRUE(Headers().empty());

    for (int change = 1; change <= 2; ++change) {
        // Header and position are read again in each round, because the second change has to start
        // from the header the first one stored.
        const THeader old = Stored(header);
        int32_t pos = PositionOf(header);
        THeader changed = old;
        bool stopped = false;
        // The first row becomes 1001 and then 1002, while the second stays at 500.
        items[0].ertek = 1000 + change;
        ASSERT_TRUE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 2, changed));
    }
    const auto log = Headers();
    // Two changes with a copy before and a copy after each make 4 headers. Their naplo values run
    // 1, 1, 2, 2 and their tipus values 0, 1, 0, 1.
    ASSERT_EQ(log.size(), 4u);
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(Unpacked(log[i].naplo), int32_t(i / 2 + 1));
        EXPECT_EQ(log[i].tipus, i % 2);
    }
    THeader after;
    // log[3] is the copy after the second change, and its fej field holds the bytes of the voucher
    // header: 1002 + 500 = 1502.
    std::memcpy(&after, log[3].fej, sizeof after);
    EXPECT_DOUBLE_EQ(after.ertek, 1502);
    // Each of the 4 header copies comes with its 2 rows.
    EXPECT_EQ(RowCopies(), 8u);
}

TEST_F(ChangeLogTest, AMissingRowLeavesAGapAndTheHeaderCopyStays)
{
    TItems items;
    THeader header = Invoice("#0000001", {{1, 1}, {2, 1}, {3, 1}}, items);
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, header, items, 3));
    uint8_t key[255] = {};
    vouchers::TRow row;
    std::memcpy(key, &header, 12);
    // A row key is the first 12 bytes of the header followed by the row number, so this selects
    // the second of the three rows.
    key[12] = 2;
    // Operation 5 is Get Equal and 4 is Delete. Delete acts on the current record, so the row has
    // to be found first.
    ASSERT_TRUE(man_.Biztet()->btrv(5, &row, 0, key));
    ASSERT_TRUE(man_.Biztet()->btrv(4, &row, 0, key));
    schema::FEJNLO_Record log{};
    // Called directly, so biznaplo plays no part here. The header still counts three rows, but
    // only rows 1 and 3 can be copied. The log was empty, so the number given is 1.
    vouchers::WriteVoucherChangeLog(man_.Fejnlo(), man_.Tetnlo(), man_.Biztet(), log, Stored(header), 0);
    EXPECT_EQ(log.naplo, 1);
    EXPECT_EQ(Headers().size(), 1u);
    EXPECT_EQ(RowCopies(), 2u);
}

class InvalidationTest : public ChangeLogTest {
protected:
    void SetUp() override
    {
        ChangeLogTest::SetUp();
        SetReservationProperty(kArticle, 1);  // its customer orders reserve their whole rows
    }
    // Collects the three tables that hold account, stock and partner figures. They are compared as
    // they stand, record order included.
    std::map<QString, TTableCopy> Balances()
    {
        TStoreCopy store = CopyOfStore();
        return {{QStringLiteral("SZAMLA"), store[QStringLiteral("SZAMLA.BDT")]},
                {QStringLiteral("AKESZL"), store[QStringLiteral("AKESZL.BDT")]},
                {QStringLiteral("UGYFEL"), store[QStringLiteral("UGYFEL.BDT")]}};
    }
    // Reservations of the holder's first rows, held by its number or by the
    // number given.
    void Reserve(const THeader& holder, const char* number, const TItems& items, int count)
    {
        for (int line = 0; line < count; ++line) {
            schema::FOGLAL_Record reservation;
            // Clears the padding and the fields not set below, since reservations are later
            // compared byte by byte.
            std::memset(&reservation, 0, sizeof reservation);
            vouchers::SetText(reservation.raktar, kWarehouse);
            vouchers::SetText(reservation.cikk, kArticle);
            // A given number must have at least 8 characters, as exactly 8 bytes are copied from
            // it. The customer and row key still come from the holder, so such a reservation
            // differs from the holder's own by its number alone.
            std::memcpy(reservation.bszam, number ? number : holder.bszam, 8);
            reservation.menny = items[size_t(line)].menny;
            std::memcpy(reservation.ugyf, holder.ugyf, 6);
            std::memcpy(reservation.tetkulcs, items[size_t(line)].muszam, 12);
            uint8_t key[255] = {};
            ASSERT_TRUE(man_.Foglal()->btrv(engine::op::kInsert, &reservation, 0, key));
        }
    }
};

TEST_F(InvalidationTest, VoidingThenRevalidatingRestoresEveryBalance)
{
    for (const uint8_t type : {1, 2, 3, 4, 9}) {
        SCOPED_TRACE(int(type));
        auto settings = Settings();
        settings.biznaplo = true;
        TTetelSave saver(settings);
        saver.BindTables(&man_);
        TItems items;
        THeader header = Invoice("#0000000", {{1000, 10}, {300, 3}}, items);
        header.btip = type;
        // One digit is enough because every type in this list is below 10: type 9 gives
        // "#0000009".
        header.bszam[7] = char('0' + type);
        ASSERT_TRUE(SaveNew(saver, header, items, 2));
        const auto saved = Balances();
        const double turnover = Turnover(kCustomer, 3);

        THeader copy = Stored(header);
        THeader work = copy;
        int32_t pos = 0;
        bool stopped = false;
        ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
        EXPECT_EQ(Stored(header).stat, 0);
        // Without these two checks a voiding that did nothing would also pass the comparison after
        // revalidation.
        EXPECT_NE(Turnover(kCustomer, 3), turnover);
        EXPECT_NE(Balances(), saved);
        ASSERT_TRUE(vouchers::ValidateVoucher(man_, settings, 0, stopped, pos, copy, work));
        EXPECT_EQ(Stored(header).stat, 1);
        EXPECT_EQ(Balances(), saved);
    }
    // Two pairs of log copies per voucher, numbered one change after another.
    const auto log = Headers();
    // Five types, each voided once and revalidated once, make 10 changes, and two copies of each
    // make 20. The saves add none, and the last change has number 10.
    ASSERT_EQ(log.size(), 20u);
    EXPECT_EQ(Unpacked(log.back().naplo), 10);
}

TEST_F(InvalidationTest, RevalidatingRestoresWhatVoidingReleasedForEveryType)
{
    const auto state = [this] {
        auto balances = Balances();
        balances[QStringLiteral("FOGLAL")] = CopyOfStore()[QStringLiteral("FOGLAL.BDT")];
        // A reservation that is released and made again may land at another place in the table, so
        // the records are sorted to compare their content and not their order.
        for (auto& [table, records] : balances)
            std::sort(records.begin(), records.end());
        return balances;
    };
    for (const uint8_t type : {1, 2, 3, 4, 9, 10, 12, 13}) {
        SCOPED_TRACE(int(type));
        const auto settings = Settings();
        TTetelSave saver(settings);
        saver.BindTables(&man_);
        TItems items;
        THeader header = Invoice("#0000000", {{1000, 10}, {300, 3}}, items);
        header.btip = type;
        // Types reach 13 here, so two digits are written: 12 gives "#0000012" and 3 gives
        // "#0000003".
        header.bszam[6] = char('0' + type / 10);
        header.bszam[7] = char('0' + type % 10);
        ASSERT_TRUE(SaveNew(saver, header, items, 2));
        // A customer order holds its lines' reservations, as its save makes
        // them; a reservation of another holder stays whatever happens.
        if (type == 10)
            Reserve(header, nullptr, items, 2);
        // This reservation shares the customer and row key with the voucher. Voiding that matched
        // on those alone, without the number, would wrongly release it.
        Reserve(header, "#####003", items, 1);
        const auto saved = state();

        THeader copy = Stored(header);
        THeader work = copy;
        int32_t pos = 0;
        bool stopped = false;
        ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
        // Only the customer order, type 10, has reservations of its own to release, so only there
        // must the table differ after voiding.
        if (type == 10) {
            EXPECT_NE(state().at(QStringLiteral("FOGLAL")), saved.at(QStringLiteral("FOGLAL")));
        }
        ASSERT_TRUE(vouchers::ValidateVoucher(man_, settings, 0, stopped, pos, copy, work));
        EXPECT_EQ(state(), saved);
    }
}

TEST_F(InvalidationTest, VoidingAnotherTypeKeepsTheReservationsOfTheOrderOfItsNumber)
{
    const auto settings = Settings();
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems orderItems;
    // The order and the other vouchers share number and customer and differ by type, so a release
    // that looked at the number without the type would be caught.
    THeader order = Invoice("#0000042", {{1000, 10}}, orderItems);
    order.btip = 10;
    ASSERT_TRUE(SaveNew(saver, order, orderItems, 1));
    Reserve(order, nullptr, orderItems, 1);
    for (const uint8_t type : {1, 3, 12, 13}) {
        SCOPED_TRACE(int(type));
        TItems items;
        THeader other = Invoice("#0000042", {{1000, 10}}, items);
        other.btip = type;
        ASSERT_TRUE(SaveNew(saver, other, items, 1));
        // Taken after the other voucher is saved, so the comparison covers the voiding alone.
        const TTableCopy reservations = CopyOfStore()[QStringLiteral("FOGLAL.BDT")];
        THeader copy = Stored(other), work = copy;
        int32_t pos = 0;
        bool stopped = false;
        ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
        EXPECT_EQ(Stored(other).stat, 0);
        EXPECT_EQ(CopyOfStore()[QStringLiteral("FOGLAL.BDT")], reservations);
    }
}

TEST_F(InvalidationTest, AnOrderOfAnotherReservationKindIsNotReservedAgain)
{
    auto settings = Settings();
    // The article has the reservation property set in SetUp, so it is this setting that keeps the
    // order from being reserved.
    settings.foglaltip = 1;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000010", {{1000, 10}}, items);
    header.btip = 10;
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    THeader copy = Stored(header);
    THeader work = copy;
    int32_t pos = 0;
    bool stopped = false;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
    ASSERT_TRUE(vouchers::ValidateVoucher(man_, settings, 0, stopped, pos, copy, work));
    // No reservation was inserted beforehand, so any record found here would have been made by
    // revalidating.
    EXPECT_TRUE(CopyOfStore()[QStringLiteral("FOGLAL.BDT")].empty());
}

TEST_F(InvalidationTest, AVoidVoucherIsLeftAloneAndWritesNoLog)
{
    auto settings = Settings();
    settings.biznaplo = true;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    THeader copy = Stored(header), work = copy;
    int32_t pos = 0;
    bool stopped = false;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
    const TStoreCopy before = CopyOfStore();
    // Voiding a voucher that is already void returns true and changes nothing. The log is switched
    // on, so an extra log pair would show in the copy as well.
    EXPECT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, copy, work));
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(InvalidationTest, AChangeByAnotherUserStopsBothOperations)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    THeader stale = Stored(header);
    // Only the copy in memory changes. Its muser no longer equals the stored one, which is how the
    // voucher looks when another user has saved it since it was read.
    stale.muser = 77;
    THeader work = stale;
    const TStoreCopy before = CopyOfStore();
    int32_t pos = 0;
    bool stopped = false;
    EXPECT_FALSE(vouchers::InvalidateVoucher(man_, Settings(), true, 0, stopped, pos, stale, work));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Másik felhasználó által módosítva lett")));
    // The refusal has to come before the first write, or leave no trace of it.
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(InvalidationTest, APartnerWithoutTurnoverKeepsItsBalance)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{1000, 10}}, items);
    vouchers::SetText(header.ugyf, kPlainPartner);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    EXPECT_DOUBLE_EQ(Turnover(kPlainPartner, 3), 0);
    THeader copy = Stored(header), work = copy;
    int32_t pos = 0;
    bool stopped = false;
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, Settings(), true, 0, stopped, pos, copy, work));
    EXPECT_DOUBLE_EQ(Turnover(kPlainPartner, 3), 0);
    // The account entry is taken back in full even though this partner has no turnover to reduce.
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 0);
}

} // namespace
