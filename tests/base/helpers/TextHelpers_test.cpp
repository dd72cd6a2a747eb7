/*
 * Pins small text and number helpers: padding, tolerant comparison, counting, lists of widths,
 * fixed fields and voucher identifiers. The helpers are called directly with literal values and
 * need no set-up. Some bad input gives a neutral value, such as 0 for "12x", while an empty width
 * list and a malformed identifier raise.
 */
#include "base/helpers/TextHelpers.h"

#include "base/core/Exceptions.h"
#include "base/helpers/DateHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHelpers, NumbersAndComparisons)
{
    EXPECT_EQ(IntToZeroPadded(42, 5), "00042");
    EXPECT_EQ(IntToZeroPadded(123456, 3), "123456");
    // The width counts digits without the sign, and a longer number is not cut.
    EXPECT_EQ(IntToZeroPadded(-5, 3), "-005");
    EXPECT_EQ(BoolTo01(true), "1");
    EXPECT_EQ(StrToIntOrZero("12"), 12);
    EXPECT_EQ(StrToIntOrZero("-12"), -12);
    EXPECT_EQ(StrToIntOrZero("12x"), 0);
    // The tolerance lies between 0.000009 and 0.00002.
    EXPECT_TRUE(SameAmount(1.0, 1.000009));
    EXPECT_FALSE(SameAmount(1.0, 1.00002));
    EXPECT_EQ(CompareAmount(1.0, 1.000001), 0);
    EXPECT_EQ(CompareAmount(2.0, 1.0), 1);
    EXPECT_EQ(CompareAmount(-2.0, 1.0), -1);
    EXPECT_EQ(CompareInt(-1, 1), -1);
    // As a signed 32-bit number 0xFFFFFFFF would be -1 and compare as smaller.
    EXPECT_EQ(CompareCardinal(0xFFFFFFFFULL, 1), 1);
    EXPECT_EQ(CompareFloat(1.0, 1.0), 0);
    const int nine = 9, ten = 10;
    EXPECT_EQ(CompareIntItems(&nine, &ten), -1);
    EXPECT_EQ(LargerInt(-3, -7), -3);
    EXPECT_EQ(TestBit(0x8001, 15), 1);
    EXPECT_EQ(TestBit(0x8001, 1), 0);
}

TEST(TextHelpers, Texts)
{
    EXPECT_EQ(StripAmpersands("&Rendben && &Pardon"), "Rendben  Pardon");
    // Matches do not overlap, otherwise "aaaa" would hold three.
    EXPECT_EQ(CountOccurrences("aaaa", "aa"), 2);
    EXPECT_EQ(CountOccurrences("aAa", "a"), 2);
    EXPECT_EQ(CountOccurrences("abc", ""), 0);
    EXPECT_EQ(TextInAngles("Kiss Péter < kiss@pelda.hu >"), "kiss@pelda.hu");
    EXPECT_EQ(TextInAngles("kiss@pelda.hu"), "kiss@pelda.hu");
    // Without a closing bracket the rest is returned untrimmed.
    EXPECT_EQ(TextInAngles("Kiss < kiss@pelda.hu"), " kiss@pelda.hu");
    EXPECT_EQ(RepeatIntList(3, 15), "15,15,15");
    // A count of 0 still gives one number.
    EXPECT_EQ(RepeatIntList(0, 15), "15");
    EXPECT_EQ(IntListToText({80, 120, 5}), "80,120,5");
    try {
        IntListToText({});
        FAIL() << "an empty list must raise";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), "Ércénytelen oszlopszélességek");
    }
    char field[6];
    StrToFix6("ABCDEFGH", field);
    EXPECT_EQ(QByteArray(field, 6), "ABCDEF");
    StrToFix6("AB", field);
    EXPECT_EQ(QByteArray(field, 6), "AB    ");
}

TEST(TextHelpers, VoucherIdRoundTrip)
{
    const Date3 date{8, 3, 15};
    // The number keeps its padding to eight characters in the text.
    const QString text = FormatVoucherId(3, "A12     ", date);
    EXPECT_EQ(text, "3-A12     -2008.03.15");
    std::uint8_t type = 0;
    char number[8];
    Date3 back;
    ParseVoucherId(text, type, number, back);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(QByteArray(number, 8), "A12     ");
    EXPECT_EQ(back.Year, 8);
    EXPECT_EQ(back.Month, 3);
    EXPECT_EQ(back.Day, 15);
    // A two-digit year is accepted too, and a short number is padded with blanks to eight.
    ParseVoucherId("4-B7-08.01.02", type, number, back);
    EXPECT_EQ(QByteArray(number, 8), "B7      ");
    EXPECT_EQ(back.Year, 8);
    EXPECT_EQ(back.Day, 2);
    EXPECT_THROW(ParseVoucherId("x-B7-2008.01.02", type, number, back), EBorvikaException);
    EXPECT_THROW(ParseVoucherId("4-B7", type, number, back), EBorvikaException);
}

} // namespace
