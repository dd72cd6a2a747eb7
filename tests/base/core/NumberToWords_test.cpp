/*
 * Checks how a number becomes Hungarian words. The value comes in through an untyped pointer, and
 * a letter beside it says which type to read there, so pointer and letter must agree. The tests
 * cover rounding, sign, zero, digit groups and the ends of the range.
 */
#include "base/core/NumberToWords.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

QString Words(double value)
{
    return NumberToWords(&value, 'd');
}

TEST(NumberToWords, WordTableOfWholeAmounts)
{
    // Fractions are rounded first, and halves go to the even neighbour: 2.5 gives two and 3.5
    // gives four. Both 0.4 and -0.4 become zero, whose text is empty and has no minus word.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "Egy"},
        {15, "Tizenöt"},
        {20, "Húsz"},
        {21, "Huszonegy"},
        {100, "Egyszáz"},
        {1000, "Egyezer"},
        {2000, "Kettőezer"},
        {1001, "Egyezer-egy"},
        {12345, "Tizenkettőezer-háromszáznegyvenöt"},
        {1000000, "Egymillió"},
        {2000500, "Kettőmillió-ötszáz"},
        {-5, "Mínusz Öt"},
        {-58, "Mínusz Ötvennyolc"},
        {0, ""},
        {0.4, ""},
        {-0.4, ""},
        {2.5, "Kettő"},
        {3.5, "Négy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(c.value), QString::fromUtf8(c.text)) << c.value;
}

// A billion and more keeps every digit in a "milliárd" group and above,
// never dropping to a smaller amount.
TEST(NumberToWords, AmountsOfABillionAndMoreKeepTheirHigherDigits)
{
    EXPECT_EQ(Words(1000000000), QStringLiteral("Egymilliárd"));
    EXPECT_EQ(Words(1234567890), QStringLiteral("Egymilliárd-kettőszázharmincnégymillió-"
                                                "ötszázhatvanhétezer-nyolcszázkilencven"));
    // This value has no positive counterpart in 64 bits, so a plain sign change would overflow
    // before the digits are taken.
    const int64_t big = INT64_MIN;
    EXPECT_TRUE(NumberToWords(&big, 'm').startsWith(QStringLiteral("Mínusz Kilenctrillió-kettőszázhuszonhárombilliárd-")));
    // 1e20 is above the 64-bit limit of about 9.22e18; the answer is an empty text, not a wrong
    // number.
    const double beyond = 1e20;
    EXPECT_EQ(NumberToWords(&beyond, 'd'), QString());
}

TEST(NumberToWords, ReadsTheValueByItsTypeLetter)
{
    // All 16 bits are set, so a signed reading would give -1.
    const uint16_t word = 65535;
    EXPECT_EQ(NumberToWords(&word, 'w'), QStringLiteral("Hatvanötezer-ötszázharmincöt"));
    const int32_t integer = -21;
    EXPECT_EQ(NumberToWords(&integer, 'l'), QStringLiteral("Mínusz Huszonegy"));
    const int64_t wide = 3000000;
    EXPECT_EQ(NumberToWords(&wide, 'm'), QStringLiteral("Hárommillió"));
    const float single = 200.5f;
    EXPECT_EQ(NumberToWords(&single, 'n'), QStringLiteral("Kettőszáz"));
    EXPECT_EQ(NumberToWords(&single, 'r'), QStringLiteral("Kettőszáz"));
    // A letter that stands for no type gives an empty text, even with a good value behind the
    // pointer.
    const double amount = 7;
    EXPECT_EQ(NumberToWords(&amount, 'x'), QString());
}

} // namespace
