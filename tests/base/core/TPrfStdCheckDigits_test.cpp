/*
 * Checks the routines that verify or compute check digits: TAJ numbers, Luhn digits and IBANs. The
 * first tests look at plain results; the last also catches the message box and beep that go with a
 * refused TAJ number.
 */
#include "base/core/TPrfStd.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <gtest/gtest.h>

namespace {

TEST(TPrfStdCheckDigits, TajNumbers)
{
    // The first eight digits are weighted 3, 7, 3, 7 and so on: 3+14+9+28+15+42+21+56 = 188, whose
    // last digit 8 must be the ninth digit.
    EXPECT_TRUE(PrfStd().IsValidTaj(QStringLiteral("123456788")));
    EXPECT_TRUE(PrfStd().IsValidTaj(QStringLiteral("123456788 extra")));
    EXPECT_FALSE(PrfStd().IsValidTaj(QStringLiteral("123456789")));
    EXPECT_FALSE(PrfStd().IsValidTaj(QStringLiteral("12345678")));
}

TEST(TPrfStdCheckDigits, LuhnDigitsOfThePublishedAlgorithm)
{
    // A letter counts as 0 and is written as 0, so "a1" becomes "01"; the 1 doubled is 2, and 8
    // completes it to ten.
    const std::pair<const char*, const char*> cases[] = {
        {"7992739871", "79927398713"}, {"", "0"}, {"0", "00"}, {"4", "42"}, {"a1", "018"}};
    for (auto [digits, expected] : cases)
        EXPECT_EQ(PrfStd().AppendLuhnDigit(QString::fromLatin1(digits)), QString::fromLatin1(expected))
            << digits;
}

TEST(TPrfStdCheckDigits, IbanCompletionAndCheck)
{
    // "00" in the check digit place asks for them to be computed. Spaces go and letters become
    // capitals; a finished number leaves 1 when divided by 97.
    const QString iban = CompleteIban(QStringLiteral("gb00 wEST 1234 5698 7654 32"));
    EXPECT_EQ(iban, QStringLiteral("GB82WEST12345698765432"));
    EXPECT_EQ(IbanMod97(iban), 1);
    EXPECT_EQ(IbanMod97(QStringLiteral("IBAN GB82 WEST 1234 5698 7654 32")), 1);
    EXPECT_EQ(IbanCheckDigits(QStringLiteral("GB00WEST12345698765432")), 82);
    EXPECT_EQ(CompleteIban(QStringLiteral("HU00 1177 3016 1111 1018 0000 0000")),
              QStringLiteral("HU42117730161111101800000000"));
}

TEST(TPrfStdCheckDigits, AnIbanWhoseCheckDigitsFailIsNeverCompleted)
{
    // Check digits other than "00" are only verified: right ones pass, and wrong ones or a text
    // too short give an empty result, not a corrected number.
    const struct {
        const char* typed;
        const char* completed;  // empty: refused
    } cases[] = {
        {"HU42 1177 3016 1111 1018 0000 0000", "HU42117730161111101800000000"},  // given and right
        {"HU43 1177 3016 1111 1018 0000 0000", ""},  // given and wrong: the "00" inside stays as it is
        {"HU00 1177 3016 1111 1018 0000 0001", "HU15117730161111101800000001"},
        {"HU4", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompleteIban(QString::fromLatin1(c.typed)), QString::fromLatin1(c.completed)) << c.typed;
}

} // namespace


TEST(CheckTaj, AlertsTheInvalidNumberWithItsText)
{
    // It must be alive before the calls, as it takes the alert in place of a user.
    TMessageBoxAnswerer boxes;
    EXPECT_TRUE(TPrfStdCheckDigits::CheckTaj(QStringLiteral("123456788")));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(TPrfStdCheckDigits::CheckTaj(QStringLiteral("123456789")));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.LastBox().Text.contains(QStringLiteral("Hibás TAJ szám")));
    EXPECT_TRUE(boxes.LastBox().Text.contains(QStringLiteral("[123456789]")));
    EXPECT_EQ(boxes.Beeps(), 1);
}
