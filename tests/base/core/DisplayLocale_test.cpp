#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdNumbers.h"

#include <gtest/gtest.h>

namespace {

constexpr QChar kNoBreakSpace = QChar(0x00A0);

TEST(DisplayLocale, ABareSettingShowsHungarianAndARealOneIsKept)
{
    const struct {
        const char* setting;
        QLocale::Language language;
    } cases[] = {
        {"", QLocale::Hungarian},
        {"C", QLocale::Hungarian},
        {"C.UTF-8", QLocale::Hungarian},
        {"POSIX", QLocale::Hungarian},
        {"xx_YY.UTF-8", QLocale::Hungarian},  // no such locale
        {"hu_HU.UTF-8", QLocale::Hungarian},
        {"en_US.UTF-8", QLocale::English},
        {"de_DE@euro", QLocale::German},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayLocaleFor(QString::fromLatin1(c.setting)).language(), c.language) << c.setting;
}

TEST(DisplayLocale, AmountsShowWithHungarianSeparators)
{
    const QLocale saved;
    QLocale::setDefault(DisplayLocaleFor(QStringLiteral("C.UTF-8")));
    EXPECT_EQ(TPrfStdNumbers::FloatToNumStr(24900, 2), QStringLiteral("24") + kNoBreakSpace + QStringLiteral("900,00"));
    EXPECT_EQ(TPrfStdNumbers::FloatToFixed(-1234.5, 1), QStringLiteral("-1234,5"));
    // What is shown reads back.
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(TPrfStdNumbers::FloatToNumStr(1234567.25, 2)), 1234567.25);
    QLocale::setDefault(DisplayLocaleFor(QStringLiteral("en_US.UTF-8")));
    EXPECT_EQ(TPrfStdNumbers::FloatToNumStr(24900, 2), QStringLiteral("24,900.00"));
    QLocale::setDefault(saved);
}

} // namespace
