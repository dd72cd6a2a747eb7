/*
 * Pins down the edge cases of the number and text helpers: arithmetic typed as text, lenient
 * number reading, padding, substrings and length-prefixed strings in a stream.
 */
#include "base/core/NumberText.h"

#include "base/core/TPrfStdNumbers.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

TEST(NumberText, ArithmeticFollowsOperatorPrecedenceAndBrackets)
{
    // Equal operators go from left to right: 8/2*2 is 8, not 2, and 10-2-3 is 5, not 11. Division
    // by zero and empty text both give 0 instead of an error.
    const std::pair<const char*, double> cases[] = {
        {"2+3*4", 14},    {"8/2*2", 8},    {"(1+2)*(3+4)", 21}, {"-5+2", -3}, {"10/0", 0},
        {"0/5", 0},       {"1,5+1.5", 3},  {"2*-3", -6},        {"5--3", 2},  {"10-2-3", 5},
        {" 2 * (1 - 5) ", -8}, {"((2))", 2}, {"", 0}, {"(1000000*1000000)*1000000000", 1e21},
    };
    for (auto [text, expected] : cases)
        EXPECT_DOUBLE_EQ(double(EvalArithmetic(QString::fromLatin1(text))), expected) << text;
}

TEST(NumberText, BadExpressionsRaiseInvalidNumber)
{
    // A sign after an operator is accepted only as a minus: 2*-3 is valid above, 5*+3 is refused
    // here.
    for (const char* text : {"5+", "abc", "1)+2", "5*+3", "1.2.3"}) {
        try {
            EvalArithmetic(QString::fromLatin1(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Érvénytelen szám")) << text;
        }
    }
}

TEST(NumberText, NumberTexts)
{
    EXPECT_EQ(TextToNumber(QStringLiteral("Ft"), 9), 9);
    // The leading minus sets the sign and the later one is dropped, so the digits join to 12. In
    // the next case a trailing minus does not make the number negative.
    EXPECT_EQ(TextToNumber(QStringLiteral("-1-2"), 0), -12);
    EXPECT_EQ(TextToNumber(QStringLiteral("1 234,50-"), 0), 1234.5);
    // Halves go to the even neighbour: 2.5 gives 2 and 3,5 gives 4.
    EXPECT_EQ(TextToRoundedInt(QStringLiteral("2.5")), 2);
    EXPECT_EQ(TextToRoundedInt(QStringLiteral("3,5")), 4);
    EXPECT_THROW(TextToRoundedInt(QStringLiteral("99999999999")), EConvertError);
    // The width also cuts, keeping the last digits, while width 0 leaves the number whole. A minus
    // sign is not counted in the width.
    EXPECT_EQ(IntToPadded(12345, 3), QStringLiteral("345"));
    EXPECT_EQ(IntToPadded(7, 0), QStringLiteral("7"));
    EXPECT_EQ(IntToPadded(-5, 3), QStringLiteral("-005"));
    EXPECT_EQ(MakeCharString(u'x', 3), QStringLiteral("xxx"));
    // Positions start at 1, and a length of 0 means up to the end.
    EXPECT_EQ(SubText(QStringLiteral("abcdef"), 2, 0), QStringLiteral("bcdef"));
    EXPECT_EQ(SubText(QStringLiteral("abcdef"), 2, 2), QStringLiteral("bc"));
    EXPECT_EQ(RightText(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
}

TEST(NumberText, StreamStringsRoundTripAndShortReadsGiveEmpty)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    WriteStreamString(QString(), buffer);
    WriteStreamString(QStringLiteral("árvíztűrő"), buffer);
    buffer.seek(0);
    EXPECT_EQ(ReadStreamString(buffer), QString());
    // An empty string takes up just its 4-byte length.
    EXPECT_EQ(buffer.pos(), 4);
    EXPECT_EQ(ReadStreamString(buffer), QStringLiteral("árvíztűrő"));
    EXPECT_EQ(ReadStreamString(buffer), QString());

    // The length says 5 but only 2 bytes follow. The size 6 is given because the zero bytes would
    // otherwise end the text early.
    QByteArray truncated("\x05\x00\x00\x00" "ab", 6);
    QBuffer shortStream(&truncated);
    shortStream.open(QIODevice::ReadOnly);
    EXPECT_EQ(ReadStreamString(shortStream), QString());

    // A damaged length far beyond the stream reads as empty, asking for nothing.
    for (const QByteArray& damaged : {QByteArray("\xff\xff\xff\x7f", 4), QByteArray("\xff\xff\xff\xff", 4),
                                      QByteArray("\x00\x00\x00\x40" "abc", 7)}) {
        QByteArray bytes = damaged;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        EXPECT_EQ(ReadStreamString(stream), QString());
    }
}

} // namespace
