// The voucher manager's rules: the 118-byte settings, the state icons, the
// item cells, the transfer line of a dragged row, and "Zárás feloldása":
// one transaction that re-reads and compares, logged in the change log, a
// voucher changed meanwhile by another workstation left as it is.
#include "app/managers/partnermanager/PartnerVouchers.h"
#include "app/managers/vouchermanager/VoucherManagerRules.h"
#include "app/managers/vouchermanager/VoucherManagerSettings.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TransferLineDrag.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/FEJNLO.h"
#include "tests/app/managers/vouchermanager/VoucherManagerFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vouchermanagertest;
using namespace vouchermanager;

// The program's number format: "0,00" under the Hungarian settings.
QString Fixed(double value) { return TPrfStdNumbers::FloatToFixed(value, 2); }

// The layout is packed: four 32-bit bounds in bytes 0 to 15, the list's 16-bit width at 16, then
// from byte 18 four bytes a column row: kind, 16-bit width, tick. 18 + 25 * 4 gives the 118.
// Values are checked at raw offsets as well as by decoding, because a layout changed in both
// Encode and Decode would still go round.
TEST(VoucherManagerSettingsTest, TheSettingsGoRoundTheir118BytesAtTheirOffsets)
{
    TVoucherManagerSettings settings;
    settings.Top = 12;
    settings.Left = -30;
    settings.Width = 1024;
    settings.Height = 700;
    settings.ListWidth = 333;
    // Kinds run down from 25 to 1, so no row's kind equals its index plus one by chance except in
    // the middle. Every third row is ticked and has a width: row 0 gets 40, row 3 gets 43, while
    // row 23 gets 0 and no tick.
    for (int row = 0; row < TVoucherManagerSettings::ColumnRows; ++row)
        settings.Columns[size_t(row)] = {quint8(25 - row), qint16(row % 3 == 0 ? 40 + row : 0), row % 3 == 0};
    const QByteArray bytes = settings.Encode();
    ASSERT_EQ(bytes.size(), 118);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 4), -30);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 16), 333);
    EXPECT_EQ(quint8(bytes.at(18)), 25) << "row 0's kind";
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 19), 40) << "row 0's width";
    EXPECT_EQ(bytes.at(21), 1) << "row 0 ticked";
    // Byte 114, where the last row starts; its tick is byte 117, the end of the settings.
    EXPECT_EQ(quint8(bytes.at(18 + 4 * 24)), 1) << "row 24's kind";
    EXPECT_EQ(bytes.at(21 + 4 * 23), 0) << "row 23 not ticked";
    EXPECT_EQ(TVoucherManagerSettings::Decode(bytes), settings);
    // Only the exact length decodes: one byte short or one byte over gives an empty result, not
    // settings filled in part.
    EXPECT_FALSE(TVoucherManagerSettings::Decode(bytes.left(117)));
    EXPECT_FALSE(TVoucherManagerSettings::Decode(bytes + '\0'));
}

// Status 0 gives image 0 and statuses 2, 3 and 6 give image 1, whatever qualification the cases
// pair with them. For status 1 the qualification decides: 1 gives image 2, 2 gives image 3, and 0
// or 7 gives -1, no image.
TEST(VoucherStateImageTest, TheStatusAndTheQualificationChooseTheImage)
{
    struct TCase {
        uint8_t stat, etip;
        int image;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {2, 0, 1}, {3, 2, 1}, {6, 0, 1}, {1, 1, 2}, {1, 2, 3}, {1, 0, -1}, {1, 7, -1}};
    for (const TCase& test : cases) {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.stat = test.stat;
        header.etip = test.etip;
        EXPECT_EQ(VoucherStateImage(header), test.image) << int(test.stat) << "/" << int(test.etip);
    }
}

class VoucherManagerRulesTest : public VoucherManagerTest {};

// The header's due date, the row's value, the partner's code and name, 25
// characters of the note and blanks; a partner that is not stored leaves
// its name blank.
TEST_F(VoucherManagerRulesTest, TheTransferLineOfARow)
{
    vouchers::THeader header = StoreHeader({.number = "U1", .rows = 1});
    // The due date goes into the local header only, after StoreHeader has returned, so the line
    // must take it from the header passed in. The four bytes read 2026.03.15; the line keeps the
    // last three, 26, 3 and 15, and drops the century.
    const uint8_t due[4] = {20, 26, 3, 15};
    std::memcpy(header.fdatum, due, 4);
    StoreRow(header, {.note = "átutalás a szerződés szerint, első részlet", .value = 1234.5});
    vouchers::TRow row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The buffer has the engine's full key length, while RowKeyOf takes an array of exactly
    // kRowKeyLength bytes, hence the cast onto its beginning.
    vouchers::RowKeyOf(header, 1, *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
    ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
    schema::UGYFEL_Record partner{};
    std::memset(&partner, 0, sizeof partner);
    // Converted before it is padded, so that the 40 counts code page bytes: the name takes 9 of
    // them, blanks the other 31. In UTF-8 the "ő" alone would take two.
    const QByteArray name = ToCp1250(QStringLiteral("Vevő Kft.")).leftJustified(40, ' ');
    std::memcpy(partner.nev, name.constData(), 40);

    const QByteArray line = TransferLine(header, row, partner);
    ASSERT_EQ(line.size(), vouchers::kTransferLineSize);
    EXPECT_EQ(line.left(3), QByteArray("\x1a\x03\x0f", 3)) << "the due date";
    EXPECT_EQ(qFromLittleEndian<double>(line.constData() + 3), 1234.5);
    EXPECT_EQ(line.mid(11, 6), QByteArray(vouchertest::kCustomer).leftJustified(6, ' '));
    EXPECT_EQ(line.mid(17, 40), name);
    // The note is cut after 25 characters, in the middle of "szerint". It ends at byte 82, and the
    // 27 blanks after it bring the line to 109 bytes.
    EXPECT_EQ(line.mid(57, 25), ToCp1250(QStringLiteral("átutalás a szerződés szer")));
    EXPECT_EQ(line.mid(82), QByteArray(27, ' '));

    // A missing partner blanks bytes 17 to 56 and shifts nothing: the note and the blanks after it
    // stay where they were.
    const QByteArray withoutPartner = TransferLine(header, row, std::nullopt);
    EXPECT_EQ(withoutPartner.mid(17, 40), QByteArray(40, ' '));
    EXPECT_EQ(withoutPartner.mid(57), line.mid(57));
}

// Kind-3 rows show their value without cost, margin or margin percentage;
// quantity 0 shows the price "0,00"; the job number its code, or with
// editmuszam its name.
TEST_F(VoucherManagerRulesTest, TheItemCellsByColumnKind)
{
    StoreJob("M01", "Csarnok felújítás");
    const vouchers::THeader header = StoreHeader({.number = "C1", .rows = 3});
    // The cost is 4 * 200 = 800 against a value of 1000, which leaves a margin of 200, or 20
    // percent.
    StoreRow(header, {.line = 1, .job = "M01", .quantity = 4, .value = 1000, .unitCost = 200});
    StoreRow(header, {.line = 2, .kind = 3, .quantity = 1, .value = 270, .unitCost = 100});
    StoreRow(header, {.line = 3, .quantity = 0, .value = 50});
    TDMFkw32 data;
    partnermanager::TVoucherPageSettings settings;
    settings.AmountDecimals = 2;
    settings.QuantityDecimals = 2;
    settings.PriceDecimals = 2;
    // The cells come back in this order, so the indexes below mean: 0 job number, 1 price, 2
    // value, 3 cost, 4 margin, 5 margin percentage.
    const QList<int> kinds = {7, 15, 18, 19, 20, 21};
    const auto cells = [&](uint8_t line, bool describe) {
        vouchers::TRow row{};
        uint8_t key[engine::kMaxKeyLength] = {};
        vouchers::RowKeyOf(header, line, *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
        // EXPECT rather than ASSERT, as ASSERT cannot be used in a lambda that returns a value. If
        // the read fails, the cells are made from a zeroed row.
        EXPECT_TRUE(data.Biztet().btrv(engine::op::kGetEqual, &row, 0, key));
        return VoucherItemCells(data, kinds, row, settings, describe);
    };
    const QStringList first = cells(1, false);
    EXPECT_EQ(first.value(0), QStringLiteral("M01"));
    EXPECT_EQ(first.value(2), Fixed(1000));
    EXPECT_FALSE(first.value(3).isEmpty()) << "cost";
    EXPECT_EQ(first.value(5), Fixed(20)) << "(1000 - 800) / 1000";
    EXPECT_EQ(cells(1, true).value(0), QStringLiteral("Csarnok felújítás"));
    const QStringList vat = cells(2, false);
    EXPECT_EQ(vat.value(2), Fixed(270));
    // The three cells are there but empty, so the columns after a blank one keep their places.
    EXPECT_EQ(vat.mid(3), QStringList({QString(), QString(), QString()})) << "no cost, margin or percentage";
    // A price worked out as 50 / 0 has no value to show, so zero quantity is a case of its own.
    EXPECT_EQ(cells(3, false).value(1), Fixed(0));
}

// The voucher's header changed by another workstation after the list read it.
const bool kOtherChanges = otherworkstation::Register("voucher-changed-elsewhere", [] {
    // Run hands this return value back to the test: 0 is done, 1 is voucher not found, 2 is update
    // refused. The test asserts 0, so a failed change cannot pass for an unlock that found nothing
    // changed.
    TTopMan man;
    vouchers::THeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the voucher type in byte 0, the number in bytes 1 to 8 and the date in bytes 9 to
    // 11. All three must match what the fixture stores for "Z1", or the read finds nothing.
    vouchers::SetText(*reinterpret_cast<char(*)[8]>(key + 1), "Z1");
    const uint8_t date[3] = {7, 3, 10};
    key[0] = 1;
    std::memcpy(key + 9, date, 3);
    if (!man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key))
        return 1;
    header.ertek = 999;
    // The update works on the record the read above positioned to, so both must go through the
    // same file object.
    return man.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key) ? 0 : 2;
});

class VoucherUnlockTest : public VoucherManagerTest {
protected:
    // Reads the whole change log in the order of key 0, until the engine returns no further
    // record. The tests rely on that order: the version before comes ahead of the version after.
    std::vector<schema::FEJNLO_Record> LogRecords()
    {
        std::vector<schema::FEJNLO_Record> records;
        schema::FEJNLO_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool more = man_.Fejnlo()->btrv(engine::op::kGetFirst, &record, 0, key); more;
             more = man_.Fejnlo()->btrv(engine::op::kGetNext, &record, 0, key))
            records.push_back(record);
        return records;
    }
};

// A closed voucher comes back to status 1, its versions before and after in
// the change log under one number; another status is left alone.
TEST_F(VoucherUnlockTest, AClosedVoucherIsUnlockedAndLogged)
{
    const vouchers::THeader closed = StoreHeader({.number = "Z1", .stat = 3, .rows = 1});
    StoreRow(closed, {});
    const vouchers::THeader valid = StoreHeader({.number = "Z2", .stat = 1});
    TDMFkw32 data;

    // Refused first, so that the count of two log records further down also shows that a refusal
    // logs nothing.
    EXPECT_EQ(UnlockVoucher(data.TopMan, valid, true), TUnlockResult::NotClosed);
    EXPECT_EQ(UnlockVoucher(data.TopMan, closed, true), TUnlockResult::Unlocked);
    vouchers::THeader expected = closed;
    expected.stat = 1;
    const vouchers::THeader stored = Stored(closed);
    // Comparing the whole header shows that the unlock changes the status and no other byte.
    EXPECT_EQ(std::memcmp(&stored, &expected, sizeof stored), 0);
    const std::vector<schema::FEJNLO_Record> log = LogRecords();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(Unpacked(log[0].tipus), 0);
    EXPECT_EQ(Unpacked(log[1].tipus), 1);
    // The shared number is what ties the two versions together as one change.
    EXPECT_EQ(Unpacked(log[0].naplo), Unpacked(log[1].naplo));
    EXPECT_EQ(std::memcmp(log[0].fej, &closed, sizeof closed), 0);
    EXPECT_EQ(std::memcmp(log[1].fej, &expected, sizeof expected), 0);

    // The list's copy still says 3 while the stored header now says 1, so the comparison ends the
    // call before it writes, and the log stays at two records.
    EXPECT_EQ(UnlockVoucher(data.TopMan, closed, true), TUnlockResult::ChangedMeanwhile)
        << "the list's copy is still the closed one";
    EXPECT_EQ(LogRecords().size(), 2u);
}

TEST_F(VoucherUnlockTest, WithoutTheChangeLogNothingIsLogged)
{
    // The same unlock with the last argument false: the status changes, the log stays empty.
    const vouchers::THeader closed = StoreHeader({.number = "Z1", .stat = 3});
    TDMFkw32 data;
    EXPECT_EQ(UnlockVoucher(data.TopMan, closed, false), TUnlockResult::Unlocked);
    EXPECT_EQ(Stored(closed).stat, 1);
    EXPECT_TRUE(LogRecords().empty());
}

TEST_F(VoucherUnlockTest, AVoucherGoneSinceTheListIsNotWritten)
{
    vouchers::THeader gone = vouchers::ZeroHeader();
    gone.btip = 1;
    vouchers::SetText(gone.bszam, "NINCS");
    // Status 3 is needed to get past the NotClosed answer, so that the missing record decides the
    // result.
    gone.stat = 3;
    TDMFkw32 data;
    EXPECT_EQ(UnlockVoucher(data.TopMan, gone, true), TUnlockResult::Gone);
    EXPECT_TRUE(LogRecords().empty());
}

class VoucherUnlockWorkstationsTest : public VoucherUnlockTest {};

// The other workstation changes the voucher between this one's list and its
// unlock: the voucher keeps the other's change and its status, nothing is logged.
TEST_F(VoucherUnlockWorkstationsTest, AVoucherChangedElsewhereIsLeftAsItIs)
{
    const vouchers::THeader listed = StoreHeader({.number = "Z1", .value = 100, .stat = 3});
    TDMFkw32 data;
    ASSERT_EQ(otherworkstation::Run("voucher-changed-elsewhere"), 0);
    // Copied after the other workstation's change, so that the comparison below shows only what
    // UnlockVoucher itself writes.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"),
                                                  {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("FEJNLO.BDT")});

    EXPECT_EQ(UnlockVoucher(data.TopMan, listed, true), TUnlockResult::ChangedMeanwhile);

    EXPECT_EQ(ChangedFiles(before, CopyOfCompanyTables(installation_, QStringLiteral("07"),
                                                       {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("FEJNLO.BDT")})),
              QString());
    const vouchers::THeader stored = Stored(listed);
    EXPECT_EQ(stored.stat, 3);
    EXPECT_EQ(Unpacked(stored.ertek), 999);
}

} // namespace
