/*
 * Checks voucher directions, identifiers stored in a raw byte block, job number masks, addresses,
 * captions and the list of titles. Identifier texts are parsed into the block and formatted back
 * from it, with a letter choosing which identifier is meant. The block and the partner record are
 * plain bytes at fixed offsets, so the tests read and fill those positions directly.
 */
#include "base/helpers/VoucherTexts.h"

#include "base/core/Exceptions.h"
#include "base/helpers/TJogcimek.h"
#include "tests/kit/TestInstallation.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using TBlock = std::array<unsigned char, 161>;

// Unused text bytes are spaces, not zeros, and this is what makes the reference number count as
// blank.
TBlock BlankBlock()
{
    TBlock block;
    block.fill(' ');
    return block;
}

TEST(VoucherTexts, Direction)
{
    // Kind 10 has no direction although 1, 9 and 12 do, so this is no simple range. For kind 9 a
    // reversal of 1 turns 1 into 2, while 2 leaves it at 1.
    struct Case {
        int kind, reversed, expected;
    } cases[] = {{1, 0, 1}, {12, 0, 1}, {0, 0, 2}, {13, 0, 2}, {9, 1, 2}, {9, 2, 1}, {10, 0, 0}, {9, 14, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VoucherDirection(c.kind, c.reversed), c.expected) << c.kind << " " << c.reversed;
}

TEST(VoucherTexts, IdentifiersRoundTrip)
{
    TBlock block = BlankBlock();
    // With "b" the type is at 0, the number at 1 to 8 and a three-byte date at 9 to 11. With "h"
    // the type is at 17, the number at 18 to 25 and the date starts at 26 with its century. The
    // upper-case letter drops the separators.
    ParseBizIdShort("1-SZ000012-08.03.15", block.data(), u'b');
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(&block[1]), 8), "SZ000012");
    EXPECT_EQ(block[9], 8);
    EXPECT_EQ(block[10], 3);
    EXPECT_EQ(block[11], 15);
    EXPECT_EQ(BizIdShortText(block.data(), u'b'), "1-SZ000012-08.03.15");
    EXPECT_EQ(BizIdShortText(block.data(), u'B'), "1SZ000012080315");
    EXPECT_EQ(BizIdText(block.data(), u'b'), "1-SZ000012-2008.03.15");
    EXPECT_EQ(BizIdText(block.data(), u'B'), "1SZ00001220080315");
    // A blank reference number gives no reference text.
    EXPECT_EQ(BizIdText(block.data(), u'h'), "");
    EXPECT_EQ(BizIdShortText(block.data(), u'H'), "");
    EXPECT_EQ(BizIdText(block.data(), u'x'), "");

    ParseBizId("9-K1-1999.12.31", block.data(), u'h');
    EXPECT_EQ(block[17], 9);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(&block[18]), 8), "K1      ");
    EXPECT_EQ(block[26], 19);
    EXPECT_EQ(block[27], 99);
    EXPECT_EQ(BizIdText(block.data(), u'h'), "9-K1      -1999.12.31");
    EXPECT_EQ(BizIdShortText(block.data(), u'h'), "9-K1      -99.12.31");
    // The short form has no century, so it is derived: 81 gives 19.
    ParseBizIdShort("2-K2-81.01.02", block.data(), u'h');
    EXPECT_EQ(block[26], 19);
    EXPECT_EQ(block[27], 81);

    // An unknown letter must leave every byte as it was.
    const TBlock before = block;
    ParseBizId("3-X-2001.01.01", block.data(), u'q');
    EXPECT_EQ(block, before);
    EXPECT_THROW(ParseBizId("a-X-2001.01.01", block.data(), u'b'), EBorvikaException);
    EXPECT_THROW(ParseBizId("3-X", block.data(), u'b'), EBorvikaException);
}

TEST(VoucherTexts, JobNumberMasks)
{
    // A star stands for exactly one character, so "12**" does not match five.
    EXPECT_TRUE(MuszamMatches("12**", "1234"));
    EXPECT_FALSE(MuszamMatches("12**", "12345"));
    EXPECT_TRUE(MuszamMatches("12__5", "12345"));
    EXPECT_FALSE(MuszamMatches("13**", "1234"));
    EXPECT_EQ(MuszamByMask("12??", "1234"), "1234        ");
    // A question mark takes the character from the number, while a star matches but stays a star.
    // The result is padded to 12.
    EXPECT_EQ(MuszamByMask("12*?", "1234"), "12*4        ");
    EXPECT_EQ(MuszamByMask("13??", "1234"), "");
}

TEST(VoucherTexts, AddressCountryAndCaptions)
{
    TTestInstallation installation;
    std::array<char, 300> partner;
    partner.fill(' ');
    qToLittleEndian<quint16>(1051, partner.data() + 47);
    std::memcpy(partner.data() + 49, "Budapest", 8);
    // The byte F5 is "ő" in the Central European single-byte code pages; the expected text shows
    // it decoded.
    std::memcpy(partner.data() + 222, "F\xF5 utca 1.", 10);
    EXPECT_EQ(AddressText(partner.data()), QStringLiteral("1051. Budapest, Fő utca 1."));
    qToLittleEndian<quint16>(0, partner.data() + 47);
    EXPECT_EQ(AddressText(partner.data()), QStringLiteral("Budapest, Fő utca 1."));
    partner.fill(' ');
    // The fill leaves 0x2020 in the postal code, which would read as 8224, so it must be zeroed
    // for an empty address.
    qToLittleEndian<quint16>(0, partner.data() + 47);
    EXPECT_EQ(AddressText(partner.data()), "");

    EXPECT_EQ(CountryNameOfCode("AT"), "Ausztria");
    EXPECT_EQ(CountryNameOfCode("Q9"), "");

    // The 40 characters are cut to 30 on loading, and a caption without a line here has its
    // built-in text.
    installation.SetLanguageLines({"rsBank=Bank számla", "rsCim=" + QString(40, u'x')});
    LoadCommonCaptions();
    EXPECT_EQ(CommonCaptions.Bank, "Bank számla");
    EXPECT_EQ(CommonCaptions.Cim, QString(30, u'x'));
    EXPECT_EQ(CommonCaptions.Nemfoglal, "Foglalásmentes");
}

TEST(TJogcimek, FiftyTitlesInTheirOrder)
{
    const TJogcimek catalogue;
    ASSERT_EQ(catalogue.Lista().size(), 50U);
    EXPECT_EQ(catalogue.Lista().front().Kind, 1);
    EXPECT_EQ(catalogue.Lista().front().Title, "Fizetett szabadság");
    EXPECT_EQ(catalogue.Lista().back().Kind, 1);
    EXPECT_EQ(catalogue.Lista().back().Title, "Beteg szabadság");
    EXPECT_TRUE(catalogue.Lista()[6].Flag);
    EXPECT_EQ(catalogue.Lista()[41].Title, "START-kártyás bértábla");
    EXPECT_EQ(catalogue.Lista()[41].Kind, 7);
}

} // namespace
