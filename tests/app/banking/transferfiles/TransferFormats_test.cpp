// The fixed-width bank files byte for byte: every field read back at its
// position from the records the formats write.
#include "app/banking/transferfiles/BankAustriaFormat.h"
#include "app/banking/transferfiles/CitiFormat.h"
#include "app/banking/transferfiles/FixedRecord.h"
#include "app/banking/transferfiles/TransferFormat.h"
#include "base/core/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QDate kTransferFormatsToday(2026, 12, 20);
// Both accounts have 24 digits, the full width of the account fields, so one more digit is enough
// to overflow them.
const QByteArray kOwnAccount = "117730161111111800000000";
const QByteArray kPayeeAccount = "107000242222222230000000";

// The ordering name is blank-filled and accented on purpose: the expected records show whether a
// format trims it, converts it or strips the accents.
TransferRun MakeRun(bool valueDateOn = true)
{
    TransferRun run;
    run.today = kTransferFormatsToday;
    run.orderingName = ToCp1250(u"Minta Kft.") + QByteArray(20, ' ');
    run.orderingAccount = kOwnAccount;
    run.valueDateOn = valueDateOn;
    run.ownAccount = kOwnAccount;
    run.ownFirstPart = "1177301611111118";
    run.ownBankName = ToCp1250(u"Első Takarékbank");
    run.ownCity = "Budapest";
    run.payord = 3;
    return run;
}

// The amount 1234.56 tells the formats apart: whole units round it to 1235, hundredths make it
// 123456. The value date, the voucher date and the run's day all differ, so a field filled from
// the wrong date shows up.
TransferOrder MakeOrder(double amount = 1234.56, uint32_t serial = 42)
{
    TransferOrder order;
    order.voucher = QStringLiteral("2/00000017");
    order.serial = serial;
    order.amount = amount;
    order.valueDate = QDate(2026, 12, 28);
    order.voucherDate = QDate(2026, 12, 1);
    // The payee account is stored in two parts, the first 8 digits and the remaining 16; formats
    // with a single account field have to join them.
    order.bankPart = kPayeeAccount.first(8);
    order.payeePart = kPayeeAccount.sliced(8);
    order.payeeName = ToCp1250(u"Kovács Ödön") + QByteArray(19, ' ');
    order.payeeCity = ToCp1250(u"Győr");
    order.payeeCountry = "HU";
    order.note = "SZLA 2026/17";
    return order;
}

// Positions count from 1, as in the tables below. Past the end of the line the result is shorter
// or empty, so a short record fails the comparison and does not read outside it.
std::string Field(const QByteArray& line, int pos, int len)
{
    return line.mid(pos - 1, len).toStdString();
}

std::string Blanks(int count)
{
    return std::string(count, ' ');
}

// Each call makes a new format, so running numbers and totals start afresh. Tests that follow a
// whole file keep one format object instead.
QByteArray ItemOf(int mode, const TransferOrder& order, const TransferRun& run = MakeRun())
{
    auto format = MakeTransferFormat(mode, run);
    const TransferRecord record = format->Item(order);
    EXPECT_FALSE(record.Refused()) << record.error.toStdString();
    return record.bytes;
}

struct FieldCase {
    int mode;
    int pos;
    int len;
    std::string expected;
};

// A separate record is built for each case, which is why one table can mix several modes.
void ExpectFields(const std::vector<FieldCase>& cases, const TransferOrder& order,
                  const TransferRun& run)
{
    for (const FieldCase& c : cases)
        EXPECT_EQ(Field(ItemOf(c.mode, order, run), c.pos, c.len), c.expected)
            << "mode " << c.mode << " position " << c.pos;
}

// Each 9 in the mask is one digit and the point is not written: 1234.5 under twelve nines, a point
// and two nines gives fourteen digits ending in 123450. Halves go to the even digit, 2.5 to 2 and
// 3.5 to 4. A value wider than its mask is not cut: 123 under "99" stays "123".
TEST(PictureTest, DigitsWithImpliedDecimalsAndHalvesToEven)
{
    const struct {
        const char16_t* mask;
        double value;
        const char* expected;
    } cases[] = {
        {u"999999999999.99", 1234.5, "00000000123450"},
        {u"999999999999.99", 1234.56, "00000000123456"},
        {u"9", 2.5, "2"},
        {u"9", 3.5, "4"},
        {u"9999", 3, "0003"},
        {u"9999999999999", 1234.56, "0000000001235"},
        {u"99", 123, "123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Picture(c.mask, c.value).toStdString(), c.expected)
            << QString::fromUtf16(c.mask).toStdString() << " " << c.value;
}

TEST(TransferFormatTest, EveryRecordHasItsLengthAndEndsWithCrLf)
{
    const struct {
        int mode;
        int length;
    } cases[] = {{1, 291}, {2, 291}, {3, 360}, {4, 939}, {7, 256},
                 {8, 178}, {11, 248}, {12, 939}, {16, 939}};
    for (const auto& c : cases) {
        const QByteArray item = ItemOf(c.mode, MakeOrder());
        // The listed lengths leave out the closing CR LF, hence the 2.
        EXPECT_EQ(item.size(), c.length + 2) << "mode " << c.mode;
        EXPECT_TRUE(item.endsWith("\r\n")) << "mode " << c.mode;
    }
    // A mode without a format gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(MakeTransferFormat(0, MakeRun()), nullptr);
}

TEST(TransferFormatTest, TheAmountInEachFormat)
{
    // Modes 1 and 11 write a visible decimal point and fill with blanks on the left. Modes 3 and 4
    // round to whole units, and modes 7 and 8 write hundredths; these four fill with zeros.
    ExpectFields({{1, 148, 15, "        1234.56"},
                  {3, 191, 13, "0000000001235"},
                  {4, 810, 13, "0000000001235"},
                  {8, 66, 14, "00000000123456"},
                  {7, 167, 15, "000000000123456"},
                  {11, 1, 15, "        1234.56"}},
                 MakeOrder(), MakeRun());
}

TEST(TransferFormatTest, TheValueDateWithTheParameterOnAndOff)
{
    ExpectFields({{1, 140, 8, "20261228"},
                  {4, 835, 8, "20261228"},
                  {7, 185, 8, "20261228"},
                  {8, 1, 8, "20261228"},
                  {11, 16, 8, "20261228"},
                  {3, 312, 8, "20261228"}},
                 MakeOrder(), MakeRun(true));
    // With the parameter off, modes 1, 4 and 7 leave the field blank, mode 8 writes zeros and mode
    // 11 puts the run's day there. Mode 3 does not depend on the parameter and keeps the order's
    // value date.
    ExpectFields({{1, 140, 8, Blanks(8)},
                  {4, 835, 8, Blanks(8)},
                  {7, 185, 8, Blanks(8)},
                  {8, 1, 8, "00000000"},
                  {11, 16, 8, "20261220"},
                  {3, 312, 8, "20261228"}},
                 MakeOrder(), MakeRun(false));
}

TEST(TransferFormatTest, TheAtutalRecordFieldByField)
{
    TransferOrder order = MakeOrder();
    // The explicit length is needed because the text contains a zero byte, where a plain literal
    // would end. That byte has to reach the record as a blank.
    order.payeeName = QByteArray("Kis\0Bolt", 8) + QByteArray(22, ' ');
    ExpectFields({{1, 1, 20, Blanks(18) + "42"},
                  {1, 21, 3, "410"},
                  {1, 24, 24, kOwnAccount.toStdString()},
                  {1, 48, 32, "Minta Kft., Budapest" + Blanks(12)},
                  {1, 80, 4, Blanks(4)},
                  {1, 84, 24, kPayeeAccount.toStdString()},
                  {1, 108, 32, "Kis Bolt, Gy\xF5r" + Blanks(18)},
                  {1, 163, 3, "HUF"},
                  {1, 166, 96, "SZLA 2026/17" + Blanks(84)},
                  {1, 262, 30, Blanks(30)}},
                 order, MakeRun());
    auto format = MakeTransferFormat(1, MakeRun());
    EXPECT_EQ(format->Header().bytes, QByteArray());
    // There is no opening record, and the closing one is the single end-of-file byte 26, without a
    // line end.
    EXPECT_EQ(format->Trailer(), QByteArray(1, 26));
}

TEST(TransferFormatTest, LongNotesAreCutIntoTheirPieces)
{
    // The note is longer than the space any of these modes has for it, and the letter changes
    // after five characters, so a piece taken from a distant place is noticed.
    QByteArray note;
    for (char ch = 'A'; ch <= 'Z'; ++ch)
        note += QByteArray(5, ch);  // 130 characters
    TransferOrder order = MakeOrder();
    order.note = note;
    const std::string text = note.toStdString();
    // Mode 8 splits the note into 32, 32 and 29 characters and its third piece stops right before
    // the fixed "000" at position 176. Mode 7 has room for three full pieces of 32, while the
    // others keep one piece of their own width and drop the rest.
    ExpectFields({{1, 166, 96, text.substr(0, 96)},
                  {8, 83, 32, text.substr(0, 32)},
                  {8, 115, 32, text.substr(32, 32)},
                  {8, 147, 29, text.substr(64, 29)},
                  {8, 176, 3, "000"},
                  {7, 71, 32, text.substr(0, 32)},
                  {7, 103, 32, text.substr(32, 32)},
                  {7, 135, 32, text.substr(64, 32)},
                  {3, 205, 52, text.substr(0, 52)},
                  {4, 593, 96, text.substr(0, 96)},
                  {11, 137, 70, text.substr(0, 70)}},
                 order, MakeRun());
}

TEST(TransferFormatTest, CibFileOfThreeItems)
{
    TransferRun run = MakeRun();
    run.ownAccount = "1177301611111118";  // 16 characters: the fields after it keep their places
    auto format = MakeTransferFormat(3, run);
    QByteArray file = format->Header().bytes;
    // Each amount is rounded before it is summed: 100.40 gives 100, 200.50 gives 200 by the
    // half-to-even rule, and with 300 the trailer shows 600. Summing first would give 600.90,
    // which rounds to 601.
    const double amounts[] = {100.40, 200.50, 300};
    for (double amount : amounts)
        file += format->Item(MakeOrder(amount)).bytes;
    file += format->Trailer();

    ASSERT_TRUE(file.endsWith("\r\n\x1a\x1a"));
    // The last four bytes are CR, LF and two end-of-file bytes. Once they are removed, splitting
    // at LF leaves a CR on the first four lines, so those measure 361, while the trailer measures
    // 360.
    const QList<QByteArray> lines = file.first(file.size() - 4).split('\n');
    ASSERT_EQ(lines.size(), 5);
    const QByteArray header = lines[0];
    EXPECT_EQ(header.size(), 361);
    EXPECT_EQ(Field(header, 1, 1), "1");
    // This format replaces accented letters with their plain forms, in the names of the items as
    // well.
    EXPECT_EQ(Field(header, 2, 35), "Elso Takarekbank" + Blanks(19));
    EXPECT_EQ(Field(header, 77, 8), "11773018");
    EXPECT_EQ(Field(header, 85, 6), "261220");
    EXPECT_EQ(Field(header, 355, 6), "000000");
    // The record numbers go in steps of ten, and the trailer carries 999999 in the same position.
    const char* sequences[] = {"000010", "000020", "000030"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray& item = lines[i + 1];
        EXPECT_EQ(Field(item, 1, 2), "22");
        EXPECT_EQ(Field(item, 20, 27), "Minta Kft." + Blanks(17));
        EXPECT_EQ(Field(item, 47, 24), "1177301611111118" + Blanks(8));
        EXPECT_EQ(Field(item, 123, 32), "Kovacs Odon" + Blanks(21));
        EXPECT_EQ(Field(item, 300, 6), "    42");
        EXPECT_EQ(Field(item, 330, 1), "I");
        EXPECT_EQ(Field(item, 331, 24), kPayeeAccount.toStdString());
        EXPECT_EQ(Field(item, 355, 6), sequences[i]);
    }
    EXPECT_EQ(Field(lines[2], 191, 13), "0000000000200");
    const QByteArray& trailer = lines[4];
    EXPECT_EQ(trailer.size(), 360);
    // The trailer's leading 9 is followed by the item count in four digits, and then by the sum in
    // eighteen.
    EXPECT_EQ(Field(trailer, 1, 5), "90003");
    EXPECT_EQ(Field(trailer, 6, 18), "000000000000000600");
    EXPECT_EQ(Field(trailer, 24, 331), Blanks(331));
    EXPECT_EQ(Field(trailer, 355, 6), "999999");
}

TEST(TransferFormatTest, BankAustriaFileOfThreeItemsSumsNumbersAmountsAndAccounts)
{
    auto format = MakeTransferFormat(7, MakeRun());
    const QByteArray header = format->Header().bytes;
    EXPECT_EQ(Field(header, 1, 2), "23");
    EXPECT_EQ(Field(header, 3, 24), kOwnAccount.toStdString());
    EXPECT_EQ(Field(header, 27, 13), "HUF1120261220");
    EXPECT_EQ(header.size(), 258);
    const char* numbers[] = {"000001", "000002", "000003"};
    // The whole account goes into the first part and the second is emptied, so short accounts can
    // be tried. Such an account is filled with blanks on the right, which gives its digits a high
    // place value in the total.
    const QByteArray accounts[] = {"1", "2", "999999999999999999999999"};
    for (int i = 0; i < 3; ++i) {
        TransferOrder order = MakeOrder(10.25);
        order.bankPart = accounts[i];
        order.payeePart.clear();
        const QByteArray item = format->Item(order).bytes;
        EXPECT_EQ(Field(item, 1, 8), std::string("43") + numbers[i]);
        // The literals are split after some hex escapes because a following letter such as "c" or
        // "d" would otherwise be read as part of the escape.
        EXPECT_EQ(Field(item, 33, 32), "Kov\xE1" "cs \xD6" "d\xF6n" + Blanks(21));
        EXPECT_EQ(Field(item, 182, 3), "HUF");
        EXPECT_EQ(Field(item, 205, 6), "000000");
    }
    const QByteArray trailer = format->Trailer();
    ASSERT_TRUE(trailer.endsWith("\r\n\x1a"));
    EXPECT_EQ(trailer.size(), 259);
    // The trailer adds up the record numbers and does not count the records: 1 + 2 + 3 gives 6 for
    // three items.
    EXPECT_EQ(Field(trailer, 1, 8), "63000006");
    // "1" and "2" padded with blanks are 10^23 and 2 * 10^23; the nines carry out.
    EXPECT_EQ(Field(trailer, 9, 24), "299999999999999999999999");
    // Three times 10.25 is 30.75, written as 3075 hundredths.
    EXPECT_EQ(Field(trailer, 167, 15), "000000000003075");
}

// The total keeps its 24 digits. Twenty-four nines plus one is 10^24, whose leading 1 has no place
// and is dropped, leaving zeros. Blanks in the added account count as zero.
TEST(TransferFormatTest, TheAccountTotalDropsTheCarryOfItsLeftmostDigit)
{
    QByteArray total(24, '9');
    BankAustriaFormat::AddAccountDigits(total, QByteArray(23, ' ') + "1");
    EXPECT_EQ(total, QByteArray(24, '0'));
}

TEST(TransferFormatTest, OtpOrderingRecordAndPayordAndRaiffeisenFields)
{
    auto otp = MakeTransferFormat(8, MakeRun());
    // The opening record is just the account and a line end, without filling to the length of the
    // items.
    EXPECT_EQ(otp->Header().bytes, kOwnAccount + "\r\n");
    EXPECT_EQ(otp->Trailer(), QByteArray());
    const TransferOrder order = MakeOrder();
    TransferRun run = MakeRun();
    run.orderingName = ToCp1250(u"Ősz Bt.");
    // The expected name is converted by the same function the format is meant to use, so this
    // checks its placement and filling, not the conversion table itself.
    const QByteArray transferName = Cp1250ToTransfer(run.orderingName);
    // In mode 12 the six characters at position 17 are the run's payord digit 3 and the serial in
    // five digits, "00042". Mode 11 aligns the payee and a short note to the right, so the blanks
    // come first.
    ExpectFields({{8, 9, 1, "1"},
                  {8, 10, 24, kPayeeAccount.toStdString()},
                  {8, 80, 3, "HUF"},
                  {4, 1, 16, "PAYORDDO20261201"},
                  {12, 17, 6, "300042"},
                  {16, 23, 47, kOwnAccount.toStdString() + Blanks(23)},
                  {4, 70, 1, "0"},
                  {4, 71, 32, transferName.toStdString() + Blanks(25)},
                  {4, 220, 47, kPayeeAccount.toStdString() + Blanks(23)},
                  {4, 267, 1, "0"},
                  {4, 364, 2, "HU"},
                  {4, 806, 4, "HUF0"},
                  {4, 938, 2, "00"},
                  {11, 37, 24, kOwnAccount.toStdString()},
                  {11, 85, 32, Blanks(16) + "Kov\xE1" "cs \xD6" "d\xF6n,Gy\xF5r"},
                  {11, 137, 70, Blanks(58) + "SZLA 2026/17"},
                  {11, 223, 6, "    42"}},
                 order, run);
    // With the conversion switched off, the name must appear in its original code page bytes.
    run.transferCodePage = false;
    EXPECT_EQ(Field(ItemOf(4, order, run), 71, 7), run.orderingName.toStdString());
}

// Each value misses its field narrowly or widely: the account has 25 digits for 24 places, the
// serial seven digits where six or five fit, and 1e14 needs 15 digits before the decimals. Cutting
// such a value would write a different account or amount, so the format refuses the order.
TEST(TransferFormatTest, AValueTooLongForItsFieldRefusesTheTransfer)
{
    TransferOrder tooBig = MakeOrder(1e14);
    TransferOrder longAccount = MakeOrder();
    longAccount.payeePart += "1";
    TransferOrder bigSerial = MakeOrder(100, 1234567);
    const struct {
        int mode;
        const TransferOrder& order;
    } cases[] = {{1, longAccount}, {3, tooBig},     {3, longAccount}, {3, bigSerial},
                 {4, tooBig},      {7, tooBig},     {7, longAccount}, {8, tooBig},
                 {8, longAccount}, {11, bigSerial}, {12, bigSerial},  {16, tooBig}};
    for (const auto& c : cases) {
        auto format = MakeTransferFormat(c.mode, MakeRun());
        const TransferRecord record = format->Item(c.order);
        EXPECT_TRUE(record.Refused()) << "mode " << c.mode;
        // A refused order yields no bytes, so a partial record cannot end up in the file. The
        // message names the voucher, by which the user can find it.
        EXPECT_TRUE(record.bytes.isEmpty()) << "mode " << c.mode;
        EXPECT_TRUE(record.error.contains(u"2/00000017")) << record.error.toStdString();
    }
}

// The refused order comes first, so the good one must still be number one and stand alone in the
// totals. Counting before the check would give 000020 in mode 3 and 000002 in mode 7.
TEST(TransferFormatTest, ARefusedTransferLeavesTheCountsOfTheFile)
{
    for (int mode : {3, 7}) {
        auto format = MakeTransferFormat(mode, MakeRun());
        EXPECT_TRUE(format->Item(MakeOrder(1e14)).Refused());
        const QByteArray item = format->Item(MakeOrder(5)).bytes;
        const QByteArray trailer = format->Trailer();
        if (mode == 3) {
            EXPECT_EQ(Field(item, 355, 6), "000010");
            EXPECT_EQ(Field(trailer, 1, 23), "90001000000000000000005");
        } else {
            EXPECT_EQ(Field(item, 3, 6), "000001");
            EXPECT_EQ(Field(trailer, 3, 6), "000001");
            EXPECT_EQ(Field(trailer, 167, 15), "000000000000500");
        }
    }
}

TEST(TransferFormatTest, AnOwnAccountTooLongRefusesTheOpeningRecords)
{
    TransferRun run = MakeRun();
    // One digit beyond the 24 places. Both modes write the own account in their opening record, so
    // the error comes before there is an order, and it names the field instead of a voucher.
    run.ownAccount = kOwnAccount + "9";
    for (int mode : {7, 8}) {
        const TransferRecord header = MakeTransferFormat(mode, run)->Header();
        EXPECT_TRUE(header.Refused()) << "mode " << mode;
        EXPECT_TRUE(header.error.contains(OwnAccountField())) << header.error.toStdString();
    }
}

// The leading header carries the count and the sum, which are known only after the last order.
// Items therefore return empty bytes without being refused, and the trailer call delivers the
// whole stream.
TEST(TransferFormatTest, MultiCashStreamSumsTheRunInItsLeadingHeader)
{
    for (int mode : {5, 9, 10, 13, 14, 15}) {
        TransferRun run = MakeRun();
        run.fileName = "MINTA.UNG";
        run.ownCountry = "HU";
        auto format = MakeTransferFormat(mode, run);
        for (double amount : {100.40, 200.40}) {
            const TransferRecord record = format->Item(MakeOrder(amount));
            EXPECT_FALSE(record.Refused());
            EXPECT_TRUE(record.bytes.isEmpty()) << "mode " << mode;
        }
        const QByteArray file = format->Trailer();
        // One header and two items of 355 bytes follow each other without line breaks, so records
        // are found by offset alone.
        ASSERT_EQ(file.size(), 3 * 355) << "mode " << mode;
        EXPECT_FALSE(file.contains('\n'));
        EXPECT_EQ(Field(file, 1, 14), ":01:" + Blanks(6) + ":02:");
        // Here the sum is rounded once at the end: 100.40 + 200.40 is 300.80, which gives 301.
        // Rounding each amount first would give 300. The items keep their hundredths, as 10040
        // shows.
        EXPECT_EQ(Field(file, 11, 22), ":02:000000000000301,00");
        EXPECT_EQ(Field(file, 33, 9), ":03:00002");
        EXPECT_EQ(Field(file, 42, 16), ":04:    11773016");
        EXPECT_EQ(Field(file, 58, 36), ":05:Minta Kft." + Blanks(6) + "Budapest" + Blanks(8));
        // Modes 9 and 15 repeat the file name inside the header; the others leave its twelve
        // places blank.
        const bool namesFile = mode == 9 || mode == 15;
        EXPECT_EQ(Field(file, 106, 21),
                  ":07:" + (namesFile ? "MINTA.UNG" + Blanks(3) : Blanks(12)) + ":08:1")
            << "mode " << mode;
        const QByteArray item = file.mid(355, 355);
        EXPECT_EQ(Field(item, 1, 36), "0200100" + Blanks(4) + "1177301620261220000000000");
        EXPECT_EQ(Field(item, 41, 30), "10700024000000000000010040HUF2");
        EXPECT_EQ(Field(item, 71, 13), "20261228HU000");
        // The own account is split here too: its first eight digits stand near the start of the
        // item, and the remaining sixteen follow the six-digit serial.
        EXPECT_EQ(Field(item, 105, 22), "000042" + std::string("1111111800000000"));
        EXPECT_EQ(Field(item, 163, 16), "2222222230000000");
        EXPECT_EQ(Field(item, 179, 32), "Kov\xE1" "cs \xD6" "d\xF6n" + Blanks(5) + "Gy\xF5r" + Blanks(12));
        EXPECT_EQ(Field(item, 211, 8), "20261228");
        EXPECT_EQ(Field(item, 219, 32), "SZLA 2026/17" + Blanks(20));
        EXPECT_EQ(Field(item, 354, 2), "HU");
        // The third record starts at 2 * 355 + 1 = 711.
        EXPECT_EQ(Field(file, 711, 355).substr(0, 7), "0200100");
    }
}

TEST(TransferFormatTest, CitiBankBlockOfTagAndValueLines)
{
    TransferRun run = MakeRun();
    run.citiIdentifier = "CITI0042";
    run.citiDateFormat = QStringLiteral("YYMMDD");
    TransferOrder order = MakeOrder();
    order.note = QByteArray(30, 'N');
    const QByteArray block = ItemOf(6, order, run);
    // Tags and values stand on lines of their own, and a tag without a value is followed by an
    // empty line. The note of 30 characters is cut at 27 and its remainder is filled with blanks
    // to the same width. The first eight digits of the payee account are split into "107" and
    // "00024".
    EXPECT_EQ(block.toStdString(),
              "0\r\n11\r\n1\r\n        42\r\n2\r\nCITI0042\r\n3\r\n\r\n"
              "4\r\n000000001235\r\n5\r\n261228\r\n6\r\n2222222230000000\r\n"
              "7\r\nKov\xE1" "cs \xD6" "d\xF6n\r\n9\r\n107\r\n10\r\n00024\r\n12\r\n\r\n"
              "13\r\n" + std::string(27, 'N') + "\r\nNNN" + Blanks(24) + "\r\n-1\r\n");
    // The amount has twelve digits; 1e12 needs thirteen and is refused.
    EXPECT_TRUE(MakeTransferFormat(6, run)->Item(MakeOrder(1e12)).Refused());
}

TEST(TransferFormatTest, CitiBankDateFormatPlaceholders)
{
    const QDate date(2026, 12, 28);
    const struct {
        const char16_t* format;
        bool valueDateOn;
        const char16_t* expected;
    } cases[] = {
        {u"YYMMDD", true, u"261228"},
        {u"YYMMDD", false, u"000000YYMMDD"},
        {u"DD.MM.YY", true, u"28.12.26"},
        {u"EE-HH-NN", false, u"00-00-00"},
        {u"MMDD", true, u"261228"},
        {u"YYYYMMDD", true, u"26YY1228"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CitiFormat::FilledDate(QString::fromUtf16(c.format), date, c.valueDateOn),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString();
}

} // namespace
