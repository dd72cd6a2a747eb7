#include "app/vouchers/VoucherNumbering.h"

#include "base/core/Exceptions.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <cstring>

using namespace vouchertest;
using vouchers::AssignNextVoucherNumber;

namespace {

class VoucherNumberingTest : public VoucherTest {
protected:
    void Store(uint8_t btip, const char* number)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        vouchers::SetText(header.bszam, number);
        header.bdatum[0] = 7;
        uint8_t key[255] = {};
        ASSERT_TRUE(man_.Bizfej()->btrv(2, &header, 0, key));
    }
    QByteArray Next(const vouchers::TVoucherSettings& settings, uint8_t btip, const char* typed = "")
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        vouchers::SetText(header.bszam, typed);
        AssignNextVoucherNumber(settings, man_.Bizfej(), header);
        return QByteArray(header.bszam, 8);
    }
};

TEST_F(VoucherNumberingTest, SeriesCharactersOfTheTypes)
{
    const auto s = Settings();
    const std::pair<int, char> cases[] = {{1, '#'}, {7, '$'}, {8, '%'}, {10, '&'}, {11, '\''}, {12, '*'}, {3, '#'}};
    for (const auto& [type, series] : cases)
        EXPECT_EQ(vouchers::VoucherSeries(s, type), series) << type;
}

TEST_F(VoucherNumberingTest, SeriesModeCountsOnWithinItsType)
{
    const auto s = Settings();
    EXPECT_EQ(Next(s, 1), QByteArray("#0000001"));
    Store(1, "#0000041");
    Store(2, "#0000900");
    EXPECT_EQ(Next(s, 1), QByteArray("#0000042"));
    Store(9, "ST000099");
    EXPECT_EQ(Next(s, 9), QByteArray("ST000100"));
    EXPECT_EQ(Next(s, 14), QByteArray("DD000001"));
    EXPECT_EQ(Next(s, 12), QByteArray("*0000001"));
}

TEST_F(VoucherNumberingTest, PrefixModeKeepsEachTypesSeries)
{
    auto s = Settings();
    s.bizazonmod = true;
    s.bizazon[1] = "SZ      ";
    s.bizazon[2] = "SZ      ";
    s.bizazon[3] = "xxxxxxxx";
    EXPECT_EQ(Next(s, 1), QByteArray("SZ000001"));
    Store(1, "SZ000123");
    Store(2, "SZ000500");
    EXPECT_EQ(Next(s, 1), QByteArray("SZ000124"));
    EXPECT_EQ(Next(s, 3, "KEZI01"), QByteArray("KEZI01  "));
    EXPECT_EQ(Next(s, 4, "KEZI02"), QByteArray("KEZI02  "));
}

TEST_F(VoucherNumberingTest, TheCostOfGoodsSeriesCountsOnItsOwnTypeZeroVouchers)
{
    const auto next = [this] {
        THeader header = vouchers::ZeroHeader();
        vouchers::NextElabeVoucherNumber(man_.Bizfej(), header);
        return QByteArray(header.bszam, 8);
    };
    // Vouchers that are not of the series: another type, another prefix of type 0.
    Store(1, "EL000500");
    Store(0, "EK000900");
    const struct {
        const char* stored;
        const char* next;
    } cases[] = {
        {nullptr, "EL000001"},
        {"EL000001", "EL000002"},
        {"EL000099", "EL000100"},
        {"EL123456", "EL123457"},
    };
    for (const auto& c : cases) {
        if (c.stored)
            Store(0, c.stored);
        EXPECT_EQ(next(), QByteArray(c.next)) << (c.stored ? c.stored : "none");
    }
    Store(0, "EL999999");
    EXPECT_THROW(next(), EBorvikaException) << "the series has no number left";
}

TEST_F(VoucherNumberingTest, NumberingSwitchedOffKeepsTheReceivedNumber)
{
    auto s = Settings();
    s.autoNumbering = false;
    EXPECT_EQ(Next(s, 1, "KAPOTT1"), QByteArray("KAPOTT1 "));
}

TEST_F(VoucherNumberingTest, AnExhaustedSeriesIsAClearError)
{
    const auto s = Settings();
    Store(1, "#9999999");
    EXPECT_THROW(Next(s, 1), EBorvikaException);
}

TEST_F(VoucherNumberingTest, AHyphenInATypedNumberIsRefused)
{
    EXPECT_THROW(vouchers::CheckVoucherNumberChars(QStringLiteral("A-1")), EBorvikaException);
    EXPECT_NO_THROW(vouchers::CheckVoucherNumberChars(QStringLiteral("A1")));
}

TEST_F(VoucherNumberingTest, InitOutsideTheBusinessYearDatesTheYearOnly)
{
    auto s = Settings();
    s.yearStart = PackedDate{20, 6, 1, 1};
    s.yearEnd = PackedDate{20, 6, 12, 31};
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(s, header, true);
    EXPECT_EQ(header.bdatum[0], 6);
    EXPECT_EQ(header.bdatum[1], 0);
    EXPECT_EQ(header.stat, 1);
    EXPECT_EQ(header.res71, 100);
    EXPECT_EQ(header.res120, 1);
    EXPECT_EQ(header.kdatum[0], 20);
}

TEST(VoucherDates, CenturyFollowsTheYearByte)
{
    uint8_t d79[4] = {0, 79, 1, 1}, d80[4] = {0, 80, 1, 1}, none[4] = {0, 0, 0, 0};
    vouchers::FillCentury(d79);
    vouchers::FillCentury(d80);
    vouchers::FillCentury(none);
    EXPECT_EQ(d79[0], 20);
    EXPECT_EQ(d80[0], 19);
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(vouchers::UserByte(254), 254);
    EXPECT_EQ(vouchers::UserByte(256), 255);
}

} // namespace

namespace {

TEST_F(VoucherNumberingTest, CashVouchersArePerCashDeskWithItsLetter)
{
    auto s = Settings();
    s.wcashsign = true;
    s.penztar = "3812    ";
    s.cashDesks = {vouchers::TBankCashEntry{"3811    ", 'A'}, vouchers::TBankCashEntry{"3812    ", 'P'}};
    EXPECT_EQ(Next(s, 7), QByteArray("P0000001"));
    EXPECT_EQ(Next(s, 8), QByteArray("Q0000001"));
    s.bizazonmod = true;
    EXPECT_EQ(Next(s, 7), QByteArray("P0000001"));
    EXPECT_EQ(Next(s, 8), QByteArray("Q0000001"));
    // No desk of the account: the type's own series, and no number at all
    // in prefix mode.
    s.penztar = "9999    ";
    EXPECT_EQ(Next(s, 7, "KEZI0001"), QByteArray("KEZI0001"));
    s.bizazonmod = false;
    EXPECT_EQ(Next(s, 7), QByteArray("$0000001"));
}

} // namespace
