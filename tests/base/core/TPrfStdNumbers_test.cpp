/*
 * Checks how numbers are read from text, rounded and written as text or money. Some results follow
 * the locale, so their expected texts are built from QLocale and not fixed. The readers differ in
 * strictness: some report bad input through a flag, FormattedToFloat throws, and DigitsToNum drops
 * what is not a digit.
 */
#include "base/core/TPrfStd.h"

#include "base/core/TSysr.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

const QChar kNbsp(0x00A0);

TEST(TPrfStdNumbers, StrToNumTakesCommaOrPointAndNoBreakSpaces)
{
    const QString withGroups = QStringLiteral(" 1") + kNbsp + QStringLiteral("234,50 ");
    EXPECT_DOUBLE_EQ(PrfStd().StrToNum(withGroups), 1234.5);
    EXPECT_DOUBLE_EQ(PrfStd().StrToNum(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(PrfStd().StrToNum(QStringLiteral("-0,25")), -0.25);
    // Zero is also a valid number, so only the flag tells bad input apart. A comma and a point
    // together are refused, as are the words for special values.
    for (const char* bad : {"", "x", "1.234,5", "nan", "inf"}) {
        bool invalid = false;
        EXPECT_EQ(PrfStd().StrToNumEx(QString::fromLatin1(bad), invalid), 0.0) << bad;
        EXPECT_TRUE(invalid) << bad;
    }
}

TEST(TPrfStdNumbers, DigitsToNumDropsSignsAndWords)
{
    EXPECT_DOUBLE_EQ(PrfStd().DigitsToNum(QStringLiteral("-1 234 Ft")), 1234.0);
}

TEST(TPrfStdNumbers, ValIntAndItsFlag)
{
    // Starts as true so that the valid text has to clear it.
    bool invalid = true;
    EXPECT_EQ(PrfStd().ValIntEx(QStringLiteral(" -17 "), invalid), -17);
    EXPECT_FALSE(invalid);
    EXPECT_EQ(PrfStd().ValIntEx(QStringLiteral("1.5"), invalid), 0);
    EXPECT_TRUE(invalid);
    // Beyond the 32-bit range, the result is 0 with the flag set, not a cut number.
    EXPECT_EQ(PrfStd().ValIntEx(QStringLiteral("99999999999"), invalid), 0);
    EXPECT_TRUE(invalid);
}

TEST(TPrfStdNumbers, RoundToHalvesToEven)
{
    EXPECT_EQ(PrfStd().RoundTo(2.5, 0), 2.0);
    EXPECT_EQ(PrfStd().RoundTo(3.5, 0), 4.0);
    EXPECT_DOUBLE_EQ(PrfStd().RoundTo(1.23456, 2), 1.23);
}

TEST(TPrfStdNumbers, FormatsFollowTheirSeparatorRules)
{
    EXPECT_EQ(PrfStd().FloatToStrDec(1.5, 2), QStringLiteral("1.50"));
    // FloatToFixed takes the locale's decimal sign but no grouping; FloatToNumStr takes both.
    const QString decimal = QLocale().decimalPoint();
    EXPECT_EQ(PrfStd().FloatToFixed(1234.5, 1), QStringLiteral("1234") + decimal + u'5');
    EXPECT_EQ(PrfStd().FloatToNumStr(1234.5, 1), QLocale().toString(1234.5, 'f', 1));
    const QString saved = Sysr().homedev;
    // MoneyToStr reads this global; HUF is written as "Ft", while EUR appears as its own code.
    Sysr().homedev = QStringLiteral("HUF");
    EXPECT_TRUE(PrfStd().MoneyToStr(1000, 0).endsWith(QStringLiteral(" Ft")));
    Sysr().homedev = QStringLiteral("EUR");
    EXPECT_TRUE(PrfStd().MoneyToStr(1000, 2).endsWith(QStringLiteral(" EUR")));
    Sysr().homedev = saved;
}

TEST(TPrfStdNumbers, FormattedToFloatReadsFormattedAmountsAndRejectsOthers)
{
    const QString amount = PrfStd().FloatToNumStr(1234.5, 2) + QStringLiteral(" Ft");
    EXPECT_DOUBLE_EQ(PrfStd().FormattedToFloat(amount), 1234.5);
    // Without a digit there is no amount to read.
    EXPECT_THROW(PrfStd().FormattedToFloat(QStringLiteral("Ft")), EConvertError);
}

} // namespace
