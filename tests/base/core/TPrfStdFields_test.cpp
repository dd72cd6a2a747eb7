/*
 * Checks the conversions between stored record fields and program values: code pages, trimming,
 * field names and sizes, and above all ConvertField, which turns a field of one type letter into
 * another. The conversion tests build a raw buffer, convert it through the Convert helper and
 * often convert it back to compare with the starting value. Text conversion depends on the global
 * Sysr().codepage, so a test that sets it has to put the old value back.
 */
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The order matters: the byte tables below and the plain letters expected from StripAccents are
// matched to these 18 letters by position.
const QString kHungarianLetters = QStringLiteral("ÁÉÍÓŐÖÚŰÜáéíóőöúűü");

// Saves the global code page before each test and restores it afterwards, even when an ASSERT ends
// the test early.
class CodePageTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Sysr().codepage; }
    void TearDown() override { Sysr().codepage = saved_; }
    QChar saved_;
};

TEST_F(CodePageTest, DosRecordTextsReadAndWriteBack)
{
    Sysr().codepage = u'c';
    const QByteArray stored("\x8F" "RV\x8D" "Z", 5);
    EXPECT_EQ(PrfStd().FromDbText(stored), QStringLiteral("ÁRVÍZ"));
    EXPECT_EQ(PrfStd().ToDbText(QStringLiteral("ÁRVÍZ")), stored);
    // Two stored bytes read as Á, but only 0x8F is written, so a field holding 0xB5 changes its
    // byte when it is read and saved again.
    EXPECT_EQ(PrfStd().FromDbText(QByteArray("\xB5")), QStringLiteral("Á"));
    EXPECT_EQ(PrfStd().ToDbText(PrfStd().FromDbText(QByteArray("\xB5"))), QByteArray("\x8F"));
}

TEST_F(CodePageTest, EveryHungarianLetterRoundTripsThroughTheDosTable)
{
    Sysr().codepage = u'c';
    const unsigned char dos[18] = {143, 144, 141, 149, 167, 153, 151, 135, 154,
                                   160, 130, 161, 162, 147, 148, 163, 150, 129};
    const QByteArray expected(reinterpret_cast<const char*>(dos), 18);
    EXPECT_EQ(PrfStd().ToDbText(kHungarianLetters), expected);
    EXPECT_EQ(PrfStd().FromDbText(expected), kHungarianLetters);
}

TEST_F(CodePageTest, TransferCodeTakesItsOwnBytes)
{
    // Same letter order as the DOS table but partly different bytes: Á is 181 here and 143 there,
    // Ő is 138 and not 167. The input has to be Windows-1250 bytes, not a QString.
    const unsigned char transfer[18] = {181, 144, 146, 224, 138, 153, 233, 235, 154,
                                        160, 130, 161, 162, 139, 148, 163, 251, 129};
    EXPECT_EQ(PrfStd().AnsiToTransferCode(ToCp1250(kHungarianLetters)),
              QByteArray(reinterpret_cast<const char*>(transfer), 18));
    EXPECT_EQ(PrfStd().AnsiToTransferCode(QByteArray("AZ 09")), QByteArray("AZ 09"));
}

TEST_F(CodePageTest, WindowsCodePageOnlyTrims)
{
    Sysr().codepage = u'a';
    EXPECT_EQ(PrfStd().FromDbText(QByteArray("  \xE1rt  ")), QStringLiteral("árt"));
    EXPECT_EQ(PrfStd().ToDbText(QStringLiteral(" őz ")), QByteArray("\xF5z"));
    // Trailing zero bytes are trimmed like blanks.
    EXPECT_EQ(PrfStd().FromDbText(QByteArray("ab\0\0", 4)), QStringLiteral("ab"));
}

// Converted into a text the caller keeps, a field reads as it does returned,
// under either code page, and a blank one as an empty text; a text shared
// meanwhile keeps what it held.
TEST_F(CodePageTest, AFieldConvertedIntoAKeptTextReadsAsReturned)
{
    for (const QChar page : {QChar(u'a'), QChar(u'c')}) {
        Sysr().codepage = page;
        // Kept across the fields on purpose, so each conversion overwrites an earlier text; a
        // shorter one such as "N1" must leave no tail of the text before it.
        QString kept;
        for (const QByteArray& field : {QByteArray("SZ000123"), QByteArray("  \x8F" "RV\x8D" "Z "), QByteArray("        "),
                                        QByteArray("N1      "), QByteArray("\xB5")}) {
            const QString shared = kept; // shares the kept text's memory
            // Built from pointer and size to get a real copy. If the conversion wrote into the
            // shared memory, shared would change and this one would not.
            const QString held(kept.constData(), kept.size());
            TPrfStdFields::FromDbText(field, kept);
            EXPECT_EQ(kept, PrfStd().FromDbText(field)) << field.toStdString();
            EXPECT_FALSE(kept.isNull());
            EXPECT_EQ(shared, held);
        }
    }
}

// Blanks and control bytes go from both ends, in runs shorter and longer
// than the eight bytes looked at together; bytes above the blank stay,
// letters of the upper half too.
TEST(TPrfStdFields, TrimmedBytesDropBlanksAtBothEnds)
{
    for (const QByteArray& text : {QByteArray("N000123"), QByteArray("a"), QByteArray("\xE1rv\xEDz t\xFBr\xF5"),
                                   QByteArray("\xA0x\xA0"), QByteArray("twelve bytes")}) {
        for (int before = 0; before <= 17; ++before) {
            // Steps by one up to 17, then tries 25 and 33. Run lengths divisible by three are zero
            // bytes and the others blanks, so both kinds are met in short and long runs.
            for (int after = 0; after <= 33; after += after < 17 ? 1 : 8) {
                const QByteArray field = QByteArray(before, ' ') + text + QByteArray(after, after % 3 ? ' ' : '\0');
                ASSERT_EQ(TPrfStdFields::TrimmedBytes(field).toByteArray(), text)
                    << text.toStdString() << " with " << before << " and " << after;
            }
        }
    }
    for (int length = 0; length <= 40; ++length)
        EXPECT_TRUE(TPrfStdFields::TrimmedBytes(QByteArray(length, ' ')).isEmpty()) << length;
}

TEST(TPrfStdFields, UpperHuAndStripAccents)
{
    // Only the Hungarian accented letters and plain a to z are raised; ä stays as it is.
    EXPECT_EQ(PrfStd().UpperHu(QStringLiteral("áéíóöőúüű xyz ä")), QStringLiteral("ÁÉÍÓÖŐÚÜŰ XYZ ä"));
    EXPECT_EQ(PrfStd().StripAccents(kHungarianLetters), QStringLiteral("AEIOOOUUUaeiooouuu"));
}

TEST(TPrfStdFields, SafeFieldNameGuardsReservedWordsOnly)
{
    // The blank and the point are dropped first, and the remaining "user" is reserved, so it gets
    // an underscore. The next case shows that the match depends on case.
    EXPECT_EQ(PrfStd().SafeFieldName(QStringLiteral(" user.")), QStringLiteral("user_"));
    EXPECT_EQ(PrfStd().SafeFieldName(QStringLiteral("User")), QStringLiteral("User"));
    EXPECT_EQ(PrfStd().SafeFieldName(QStringLiteral("ki,s.nev")), QStringLiteral("kisnev"));
}

TEST(TPrfStdFields, SizesAndHexDigits)
{
    // Bytes for one element of each type letter; FieldSize multiplies them by the count, so three
    // of 'r' take 18.
    const std::pair<char, int> sizes[] = {{'d', 8}, {'m', 8}, {'e', 10}, {'i', 2}, {'w', 2},
                                          {'l', 4}, {'n', 4}, {'r', 6}, {'c', 1}, {'b', 1}};
    for (auto [letter, size] : sizes)
        EXPECT_EQ(PrfStd().FieldSize(letter, 3), 3 * size) << letter;
    EXPECT_EQ(PrfStd().ParseHexDigits(QStringLiteral("ff")), 255u);
    EXPECT_EQ(PrfStd().ParseHexDigits(QStringLiteral("FF")), 255u);
    // Nine digits need 33 bits; the result is still the largest 32-bit value.
    EXPECT_EQ(PrfStd().ParseHexDigits(QStringLiteral("1FFFFFFFF")), 0xFFFFFFFFu);
}

// Buffers of the field types; short strings are a length byte and text.
std::vector<char> Short(const QByteArray& text, int capacity)
{
    // One byte more than the capacity, for the length in front. The text must not be longer than
    // the capacity, or the copy below runs past the buffer.
    std::vector<char> buffer(capacity + 1, '\0');
    buffer[0] = char(text.size());
    std::memcpy(buffer.data() + 1, text.data(), text.size());
    return buffer;
}

QByteArray ShortText(const std::vector<char>& buffer)
{
    // Without the unsigned cast, a length above 127 could turn negative where char is signed.
    return QByteArray(buffer.data() + 1, static_cast<unsigned char>(buffer[0]));
}

// For an 's' field the length passed is the text capacity without the length byte: a buffer made
// with Short("", 6) has seven bytes and is passed as 6.
void Convert(const void* src, int srcLen, char srcType, void* dst, int dstLen, char dstType,
             int decimals = 0, int codeMode = 0)
{
    PrfStd().ConvertField(src, srcLen, srcType, dst, dstLen, dstType, decimals, codeMode);
}

TEST(TPrfStdFieldsConvert, IntegersToTextsAndBack)
{
    int32_t value = 42;
    auto text = Short("", 6);
    Convert(&value, 1, 'l', text.data(), 6, 's');
    // Numbers are set to the right and fill the whole capacity, here with four blanks before 42.
    EXPECT_EQ(ShortText(text), QByteArray("    42"));
    int32_t back = 0;
    Convert(text.data(), 6, 's', &back, 4, 'l');
    EXPECT_EQ(back, 42);

    value = 12345;
    char fixed[2];
    Convert(&value, 1, 'i', fixed, 2, 'c');
    // A number too wide for the field keeps its leading digits.
    EXPECT_EQ(QByteArray(fixed, 2), QByteArray("12"));
}

// Plain decimal texts are read without the general parser; every text
// gives the bits the parser gives, the plain ones and those left to it.
TEST(TPrfStdFieldsConvert, TextsGiveTheNumbersOfTheGeneralParser)
{
    const char* texts[] = {"10.00", "-2490.5", "0.1", "0.30", "1,5", "-0", "0", "007", "  7 ", "12.",
                           ".5", "+5", "1e3", "abc", "", "-", "123456789012345", "1234567890123456",
                           "0.123456789012345", "99999999.99", "-0.005", "1.2.3", "1 000", "1,000.5",
                           "9007199254740993", "3.14159265358979"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto source = Short(text, 40);
        // Starts at a value other than zero, so that a destination left unwritten cannot pass for
        // a text read as 0.
        double read = 1;
        Convert(source.data(), 40, 's', &read, 1, 'd');
        const double parsed = TPrfStdNumbers::StrToNum(QString::fromLatin1(text));
        // Compares the bits because == takes -0 and 0 as equal and would hide a lost sign in "-0".
        EXPECT_EQ(std::memcmp(&read, &parsed, sizeof read), 0) << read << " against " << parsed;
    }
}

TEST(TPrfStdFieldsConvert, EveryLetterRoundTripsThroughItsTextForm)
{
    // 200 and 65000 lie above the signed range of their sizes, so reading them as signed would
    // show. The fractions 2.5 and -1234.75 are exact in binary, which allows exact comparison
    // after the text form.
    uint8_t b = 200, bBack = 0;
    int8_t o = -7, oBack = 0;
    uint16_t w = 65000, wBack = 0;
    int32_t l = -123456, lBack = 0;
    float n = 2.5f, nBack = 0;
    double d = -1234.75, dBack = 0;
    auto s = Short("", 20);
    Convert(&b, 1, 'b', s.data(), 20, 's');
    Convert(s.data(), 20, 's', &bBack, 1, 'b');
    EXPECT_EQ(bBack, b);
    Convert(&o, 1, 'o', s.data(), 20, 's');
    Convert(s.data(), 20, 's', &oBack, 1, 'o');
    EXPECT_EQ(oBack, o);
    Convert(&w, 1, 'w', s.data(), 20, 's');
    Convert(s.data(), 20, 's', &wBack, 2, 'w');
    EXPECT_EQ(wBack, w);
    Convert(&l, 1, 'l', s.data(), 20, 's');
    // The destination length decides the width: -123456 does not fit in two bytes, but 'i' with
    // length 4 takes it whole.
    Convert(s.data(), 20, 's', &lBack, 4, 'i');
    EXPECT_EQ(lBack, l);
    Convert(&n, 1, 'n', s.data(), 20, 's', 2);
    Convert(s.data(), 20, 's', &nBack, 4, 'n');
    EXPECT_EQ(nBack, n);
    Convert(&d, 1, 'd', s.data(), 20, 's', 2);
    EXPECT_EQ(ShortText(s).trimmed(), QByteArray("-1234.75"));
    Convert(s.data(), 20, 's', &dBack, 8, 'd');
    EXPECT_EQ(dBack, d);

    char fixed[12];
    Convert(&d, 1, 'd', fixed, 12, 'c', 3);
    EXPECT_EQ(QByteArray(fixed, 12), QByteArray("   -1234.750"));
    dBack = 0;
    Convert(fixed, 12, 'c', &dBack, 8, 'd');
    EXPECT_EQ(dBack, d);

    // The whole part counts days and the fraction is the time of day, so .5 is noon.
    const double moment = 37626.5;  // 2003.01.05 12:00
    double momentBack = 0;
    Convert(&moment, 1, 't', s.data(), 20, 's');
    // The text is 19 characters in a field of 20: unlike numbers, a moment is not padded.
    EXPECT_EQ(ShortText(s), QByteArray("2003.01.05 12:00:00"));
    Convert(s.data(), 20, 's', &momentBack, 8, 't');
    EXPECT_EQ(momentBack, moment);
}

TEST(TPrfStdFieldsConvert, SameLetterCopiesFillFixedFieldsWithBlanks)
{
    const char shortField[3] = {'a', 'b', 'c'};
    char wide[6];
    Convert(shortField, 3, 'c', wide, 6, 'c');
    EXPECT_EQ(QByteArray(wide, 6), QByteArray("abc   "));
    auto text = Short("abcdef", 6);
    auto narrow = Short("", 4);
    Convert(text.data(), 6, 's', narrow.data(), 4, 's');
    EXPECT_EQ(ShortText(narrow), QByteArray("abcd"));
}

TEST(TPrfStdFieldsConvert, HexTextRoundTripsEveryByteSource)
{
    int32_t l = 0x01020304, back = 0;
    auto hex = Short("", 30);
    Convert(&l, 1, 'l', hex.data(), 30, 'h');
    // Bytes appear in memory order, lowest first on a little-endian machine, each as two digits
    // and a blank.
    EXPECT_EQ(ShortText(hex), QByteArray("04 03 02 01 "));
    // The length of an 'h' source counts the bytes it describes, 4, not its 12 characters.
    Convert(hex.data(), 4, 'h', &back, 4, 'l');
    EXPECT_EQ(back, l);
    const double moment = 37626.5;
    double momentBack = 0;
    Convert(&moment, 1, 't', hex.data(), 30, 'h');
    Convert(hex.data(), 8, 'h', &momentBack, 8, 't');
    EXPECT_EQ(momentBack, moment);
    const char fixed[3] = {'A', 'b', '\xE1'};
    Convert(fixed, 3, 'c', hex.data(), 30, 'h');
    EXPECT_EQ(ShortText(hex), QByteArray("41 62 E1 "));
}

TEST(TPrfStdFieldsConvert, FloatsRoundHalvesToEven)
{
    const std::pair<double, int32_t> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}};
    for (auto [value, expected] : cases) {
        int32_t out = 0;
        Convert(&value, 1, 'd', &out, 4, 'i');
        EXPECT_EQ(out, expected) << value;
    }
    const double huge = 1e300;
    int32_t out = 0;
    // A value beyond the integer range raises an error and is not cut to fit.
    EXPECT_THROW(Convert(&huge, 1, 'd', &out, 4, 'l'), EConvertError);
}

TEST(TPrfStdFieldsConvert, ShortStringsToFixedFieldsAndDates)
{
    auto text = Short("  abc  ", 10);
    char fixed[5];
    Convert(text.data(), 10, 's', fixed, 5, 'c');
    // Blanks are trimmed before the text is set to the left; copied as it stands, the field would
    // hold "  abc".
    EXPECT_EQ(QByteArray(fixed, 5), QByteArray("abc  "));

    auto date = Short("2003.01.05", 10);
    unsigned char packed[4] = {};
    Convert(date.data(), 10, 's', packed, 4, 'b');
    // Four bytes hold century, year, month and day, so 2003 is stored as 20 and 3. The three-byte
    // form below has no century and reads back as "99.12.31".
    const unsigned char expected[4] = {20, 3, 1, 5};
    EXPECT_EQ(std::memcmp(packed, expected, 4), 0);
    auto back = Short("", 10);
    Convert(packed, 4, 'b', back.data(), 10, 's');
    EXPECT_EQ(ShortText(back), QByteArray("2003.01.05"));

    auto date3 = Short("99.12.31", 8);
    unsigned char three[3] = {};
    Convert(date3.data(), 8, 's', three, 3, 'y');
    Convert(three, 3, 'y', back.data(), 10, 's');
    EXPECT_EQ(ShortText(back), QByteArray("99.12.31"));
}

TEST(TPrfStdFieldsConvert, CodeModeConvertsTexts)
{
    // This test does not use the fixture, so it saves and restores the code page itself.
    const QChar saved = Sysr().codepage;
    Sysr().codepage = u'c';
    auto windows = Short(" \xC1rv\xEDz ", 10);
    char fixed[6];
    Convert(windows.data(), 10, 's', fixed, 6, 'c', 0, TPrfStd::ToDbMode);
    // Á goes from 0xC1 to 0x8F and í from 0xED to 0xA1; the leading blank is trimmed, and the last
    // one is padding up to six.
    EXPECT_EQ(QByteArray(fixed, 6), QByteArray("\x8Frv\xA1z "));
    auto read = Short("", 10);
    Convert(fixed, 6, 'c', read.data(), 10, 's', 0, TPrfStd::FromDbMode);
    EXPECT_EQ(ShortText(read), QByteArray("\xC1rv\xEDz"));
    Sysr().codepage = saved;
}

TEST(TPrfStdFieldsConvert, BadSourcesGetAnErrorOrZero)
{
    const double moment = 1.0;
    // Not zero, so the 0 expected for "12x" below must have been written by the conversion.
    int32_t out = 7;
    try {
        Convert(&moment, 1, 't', &out, 4, 'i');
        FAIL() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Prf.From_To error"));
    }
    auto bad = Short("12x", 10);
    Convert(bad.data(), 10, 's', &out, 4, 'l');
    EXPECT_EQ(out, 0);
    // February has no 30th. A bad moment throws, while a bad number quietly gives 0.
    auto badMoment = Short("2003.02.30", 10);
    double value = 0;
    EXPECT_THROW(Convert(badMoment.data(), 10, 's', &value, 8, 't'), EConvertError);
}

} // namespace
