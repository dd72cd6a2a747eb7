// The period lock: the status arithmetic and one pass over the headers of
// a posting period.
#include "app/tax/rules/PeriodLock.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace tax;

// Checks the step from one status to the next without any tables; the cases below also pin down
// which statuses a pass must leave alone.
TEST(PeriodLockTest, StatusArithmetic)
{
    struct TCase {
        int stat;
        TLockKind kind;
        bool close, stamped;
        int after;
    };
    const TLockKind entry = TLockKind::DataEntry, transfer = TLockKind::DataTransfer;
    // For data entry, closing turns 1 into 3 and 2 into 6, and opening leads back; 4 and 5 open to
    // 1, 7 to 2 and 9 to 3. A void 0 and an already closed 3 stay, and so does a stamped 4. Data
    // transfer adds or takes off ten: 1 becomes 11 and returns to 1, 12 is not raised again, and
    // 10 is not opened, which would give 0.
    const TCase cases[] = {
        {1, entry, true, false, 3},     {3, entry, false, false, 1},   {2, entry, true, false, 6},
        {6, entry, false, false, 2},    {4, entry, false, false, 1},   {5, entry, false, false, 1},
        {7, entry, false, false, 2},    {9, entry, false, false, 3},   {0, entry, true, false, 0},
        {3, entry, true, false, 3},     {4, entry, false, true, 4},    {1, transfer, true, false, 11},
        {11, transfer, false, false, 1}, {0, transfer, true, false, 0}, {12, transfer, true, false, 12},
        {10, transfer, false, false, 10},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LockedStatus(uint8_t(c.stat), c.kind, c.close, c.stamped), c.after)
            << c.stat << (c.close ? " close" : " open") << (c.stamped ? " stamped" : "");
}

namespace {

// Store() writes a head, March() describes a pass over one month and Status() reads the result
// back. BIZFEJ is the one table created, as the pass needs no other.
class PeriodLockPassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT")});
    }

    void Store(int btip, const char* number, int month, int day, int stat, char site = ' ', double stamp = 0)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = uint8_t(btip);
        vouchers::SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = uint8_t(month);
        header.bdatum[2] = uint8_t(day);
        // The posting date has a century byte in front, unlike the voucher date set above it.
        const uint8_t posted[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, posted, 4);
        header.stat = uint8_t(stat);
        header.TelepKod = site;
        header.afaidoszak = stamp;
        InsertRecord(man_.Bizfej(), header);
    }

    // Looks the head up by its full key and gives -1 if there is none, a value no stored status
    // can have because the field is an unsigned byte.
    int Status(int btip, const char* number, int month, int day)
    {
        vouchers::THeader header;
        // The key is laid out as type in byte 0, the number filled with blanks in bytes 1 to 8,
        // and the date in bytes 9 to 11. It must match what Store() wrote, so the number may have
        // at most eight characters.
        uint8_t key[255] = {uint8_t(btip)};
        std::memset(key + 1, ' ', 8);
        std::memcpy(key + 1, number, std::strlen(number));
        key[9] = 7;
        key[10] = uint8_t(month);
        key[11] = uint8_t(day);
        man_.Bizfej()->DataLen = sizeof header;
        return man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key) ? header.stat : -1;
    }

    // A pass over the whole month with every type switched on. Kind and site keep their defaults
    // unless the test sets them.
    TLockPass March(bool close)
    {
        TLockPass pass;
        pass.types.fill(true);
        const uint8_t from[3] = {7, 3, 1}, until[3] = {7, 3, 31};
        std::memcpy(pass.from, from, 3);
        std::memcpy(pass.until, until, 3);
        pass.close = close;
        return pass;
    }

    TTestInstallation installation_;
    TTopMan man_;
};

} // namespace

TEST_F(PeriodLockPassTest, ChangesTheRangesHeadersAndTellsHowMany)
{
    Store(1, "A1", 3, 31, 1);  // on ig
    Store(1, "A2", 4, 1, 1);   // a day after
    Store(2, "B1", 3, 1, 2);
    Store(2, "B2", 3, 5, 0);   // void
    Store(4, "C1", 3, 5, 4, ' ', 39142.03);  // closed by the VAT return
    // Only A1 and B1 change. A2 is past the range, B2 is void and C1 already has a closed status,
    // and heads left alone are not counted.
    EXPECT_EQ(RunLockPass(man_, March(true)), 2);
    EXPECT_EQ(Status(1, "A1", 3, 31), 3);
    EXPECT_EQ(Status(1, "A2", 4, 1), 1);
    EXPECT_EQ(Status(2, "B1", 3, 1), 6);
    EXPECT_EQ(Status(2, "B2", 3, 5), 0);
    EXPECT_EQ(RunLockPass(man_, March(false)), 2);
    EXPECT_EQ(Status(1, "A1", 3, 31), 1);
    EXPECT_EQ(Status(2, "B1", 3, 1), 2);
    // Without its stamp a 4 would open to 1, as the status table shows; the non-zero stamp is what
    // holds it.
    EXPECT_EQ(Status(4, "C1", 3, 5), 4);  // a VAT-closed 4 stays
}

TEST_F(PeriodLockPassTest, SiteAndTypes)
{
    Store(1, "A1", 3, 10, 1, 'B');
    Store(1, "A2", 3, 10, 1, 'C');
    Store(3, "A3", 3, 10, 1, 'B');
    TLockPass pass = March(true);
    pass.kind = TLockKind::DataTransfer;
    pass.site = 'B';
    pass.types.fill(false);
    pass.types[1] = true;
    // A1 alone meets both conditions: A2 has the right type but another site, and A3 the right
    // site but another type.
    EXPECT_EQ(RunLockPass(man_, pass), 1);
    EXPECT_EQ(Status(1, "A1", 3, 10), 11);
    EXPECT_EQ(Status(1, "A2", 3, 10), 1);
    EXPECT_EQ(Status(3, "A3", 3, 10), 1);
    pass.types.fill(false);
    // With no type chosen the pass changes nothing and returns 0; an empty choice does not mean
    // all types.
    EXPECT_EQ(RunLockPass(man_, pass), 0);
}

// A pass that fails after changing some headers (here the window's progress
// raises on the third type's first voucher) leaves BIZFEJ byte for byte.
TEST_F(PeriodLockPassTest, APassFailingMidwayLeavesTheHeadersAsTheyWere)
{
    Store(1, "A1", 3, 10, 1);
    Store(2, "B1", 3, 11, 1);
    Store(3, "C1", 3, 12, 1);
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT")});
    int reached = 0;
    // The callback gets the type being worked on. Raising at type 3 puts the failure after types 1
    // and 2, and reached proves that the pass got that far.
    const auto failingAtType3 = [&reached](int btip, int) {
        reached = std::max(reached, btip);
        if (btip == 3)
            throw EBorvikaException(QStringLiteral("megszakítva"));
    };
    EXPECT_THROW(RunLockPass(man_, March(true), failingAtType3), EBorvikaException);
    EXPECT_EQ(reached, 3) << "types 1 and 2 were changed first";
    // The comparison covers the table's whole content, so the changes already made to A1 and B1
    // must have been undone.
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT")}), before);
    // The same pass then runs through and changes three heads. Had A1 and B1 stayed closed, it
    // would count only one.
    EXPECT_EQ(RunLockPass(man_, March(true)), 3);
}
