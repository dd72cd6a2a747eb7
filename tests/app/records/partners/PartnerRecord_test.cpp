/*
 * Exercises partner records against a temporary installation: kind texts, bank accounts, the
 * defaults of a new partner and the numbering of codes. The fixture writes a customer file and a
 * PARAM.INI, and its tests share that open file, the parameters and the settings behind Sysr(). A
 * numbering test first switches the parameters with WriteParam, then sets the prefix in Sysr(),
 * stores codes with Insert and asks for the next one. Tests of pure text or record functions stand
 * outside the fixture.
 */
#include "app/records/partners/PartnerRecord.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/settings/TParamIni.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QDate>
#include <QStatusBar>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A code fills its six bytes with no terminating zero, so the length is passed and trailing blanks
// count in comparisons.
QByteArray Code(const char (&code)[6])
{
    return QByteArray(code, 6);
}

class PartnerRecordTest : public ::testing::Test {
protected:
    // The dictionary and the record file must be in place before TTopFile opens the file. The
    // empty WriteParam gives each test a PARAM.INI without settings to start from.
    PartnerRecordTest()
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"));
        partners_ = std::make_unique<TTopFile>(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        WriteParam({});
    }
    // Closes the file while the installation directory still exists, then drops the parameters so
    // that the next test does not inherit them.
    ~PartnerRecordTest() override
    {
        partners_.reset();
        FreeParamIni();
    }
    // Replaces the whole PARAM.INI. The loaded parameters are freed after the write and before the
    // numbering is loaded, otherwise the numbering would be taken from the earlier text.
    void WriteParam(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += Cp1250ToDos(ToCp1250(line)) + "\r\n";
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), bytes);
        FreeParamIni();
        LoadPartnerNumbering();
    }
    void Insert(const QByteArray& code)
    {
        schema::UGYFEL_Record partner{};
        PartnerNull(partner);
        // leftJustified pads short codes but does not cut long ones; the fixed count of 6 keeps
        // the copy inside the field.
        std::memcpy(partner.kod, code.leftJustified(6, ' ').constData(), 6);
        InsertRecord(partners_.get(), partner);
    }
    // NextPartnerCode reads the typed code from the same six bytes it writes its answer to. The
    // default argument stands for a field left blank.
    QByteArray Next(const QByteArray& typed = "      ")
    {
        char code[6];
        std::memcpy(code, typed.leftJustified(6, ' ').constData(), 6);
        NextPartnerCode(code, *partners_);
        return Code(code);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
    std::unique_ptr<TTopFile> partners_;
};

// Bits are read in combination. 32 alone gives "Raktár", but 48 = 32 + 16 gives "Külső raktár" and
// no "Szállító-vevő"; 176 adds 128 for the OnLine text. In 36 with 3, the texts of the second byte
// follow those of the first.
TEST(PartnerKind, TheKindTextFollowsTheBitsInItsOrder)
{
    TTestInstallation installation;
    const struct {
        uint8_t kapcs, kapcs2;
        const char* text;
    } cases[] = {
        {16, 0, "Szállító-vevő"},
        {48, 0, "Külső raktár"},
        {176, 0, "Külső raktár, OnLine gyüjtés"},
        {40, 0, "Raktár, Fizető központ"},
        {96, 0, "Készletező üzem, Üzem"},
        {36, 3, "Raktár, Bank, Idegen készlet, Foglalásmentes"},
        {0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartnerKindText(c.kapcs, c.kapcs2), QString::fromUtf8(c.text)) << int(c.kapcs);
}

TEST(PartnerRecord, AnEmptiedPartnerHasNoBalanceInAnyMonth)
{
    TTestInstallation installation;
    schema::UGYFEL_Record partner;
    // Fills the record with non-zero bytes first, so a balance that PartnerNull failed to write
    // would not pass as 0 by luck.
    std::memset(&partner, 0x7F, sizeof partner);
    PartnerNull(partner);
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(Unpacked(partner.egyenleg[month]), 0.0) << month;
    EXPECT_EQ(partner.kod[0], ' ');
}

TEST(PartnerKind, TheStatusBarShowsAddressAndAccountOfATradingPartner)
{
    TTestInstallation installation;
    int argc = 0;
    // QStatusBar is a widget and needs a living QApplication, so the application is created before
    // the bar and destroyed after it. argc is held by reference and must outlive it too.
    QApplication app(argc, nullptr);
    TPartnerRow row;
    PartnerNull(row.Partner);
    row.Partner.kapcs = partner_kind::kTrading;
    std::memcpy(row.Partner.varos, "Szeged", 6);
    std::memcpy(row.Partner.utca, "Fo ter 1.", 9);
    SplitBankAccount(QStringLiteral("1234567890123456"), row.Partner);
    row.BankName = QStringLiteral("11773016");
    QStatusBar bar;
    ShowPartnerStatusBar(row, &bar);
    // The call also fills the row's KindText, a field of 80 CP1250 bytes whose padding is trimmed
    // here.
    EXPECT_EQ(FromCp1250(QByteArrayView(row.KindText, 80)).trimmed(), QStringLiteral("Szállító-vevő"));
    EXPECT_EQ(bar.currentMessage(), QStringLiteral("Cím: Szeged, Fo ter 1.    Bank/IBAN:11773016-1234567890123456"));
}

TEST(PartnerBankAccount, SplitsTheLastCharacterOffAndShowsTheAccountUnchanged)
{
    // The record keeps 15 characters in bankszla and the last one in bszlau. "11773016" becomes
    // "1177301" padded to 15, and '6'. In the last case the text stops at the blank: "1177301 6"
    // is stored as "117730" and '1'.
    const struct {
        const char* typed;
        const char* front;
        char last;
        const char* shown;
    } cases[] = {
        {"1234567890123456", "123456789012345", '6', "1234567890123456"},
        {"11773016", "1177301        ", '6', "11773016"},
        {"", "               ", ' ', ""},
        {"1177301 6", "117730         ", '1', "1177301"},
    };
    for (const auto& c : cases) {
        schema::UGYFEL_Record partner{};
        SplitBankAccount(QString::fromLatin1(c.typed), partner);
        EXPECT_EQ(QByteArray(partner.bankszla, 15), QByteArray(c.front)) << c.typed;
        EXPECT_EQ(partner.bszlau, c.last) << c.typed;
        EXPECT_EQ(BankAccountText(partner), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(PartnerBankAccount, TheCheckDigitIsWeightedNineSevenThreeOne)
{
    // 1177301: 9+7+21+7+27+0+3 = 74, so the check digit is 6.
    EXPECT_TRUE(BankAccountCheckDigitHolds(QStringLiteral("11773016")));
    EXPECT_FALSE(BankAccountCheckDigitHolds(QStringLiteral("11773017")));
    // 1000000: 9, check digit 1; a sum divisible by ten asks for 0.
    EXPECT_TRUE(BankAccountCheckDigitHolds(QStringLiteral("10000001")));
    // A sum of 0 asks for check digit 0, so eight zeros hold.
    EXPECT_TRUE(BankAccountCheckDigitHolds(QStringLiteral("00000000")));
    EXPECT_TRUE(BankAccountCheckDigitHolds(QStringLiteral(" 1234")));
    TTestInstallation installation;
    TMessageBoxAnswerer answerer;
    EXPECT_TRUE(CheckBankAccount(QStringLiteral("11773016")));
    EXPECT_FALSE(CheckBankAccount(QStringLiteral("11773017")));
    // One box after two calls: the valid account raised none.
    ASSERT_EQ(answerer.Boxes().size(), 1U);
    EXPECT_TRUE(answerer.Boxes()[0].Text.contains(QStringLiteral("Hibás bankszámlaszám")));
}

TEST_F(PartnerRecordTest, ANewPartnerGetsItsDefaultsAndLeavesTheCountryBlank)
{
    // The payment term comes from these system settings, while currency and payment mode come from
    // PARAM.INI.
    Sysr().fizhat = 8;
    Sysr().fizhattip = 1;
    WriteParam({QStringLiteral("[Partner törzs]"), QStringLiteral("deviza=EUR"), QStringLiteral("fizmód=4"),
                QStringLiteral("kapcs=300"), QStringLiteral("[END]")});
    schema::UGYFEL_Record partner{};
    InitPartnerRecord(partner, *partners_);
    // 8224 is 0x2020, two blanks read as a 16-bit number.
    EXPECT_EQ(partner.orszag, 8224) << "the card sets the country";
    EXPECT_EQ(partner.ervenyes, 1);
    EXPECT_EQ(partner.modosito, 1);
    EXPECT_EQ(partner.moddat[2], QDate::currentDate().day());
    EXPECT_EQ(partner.kapcs, 16) << "a value above 255 is ignored";
    EXPECT_EQ(partner.fizmod, 4);
    EXPECT_EQ(QByteArray(partner.deviza, 3), QByteArray("EUR"));
    EXPECT_EQ(partner.fizhat, 8);
    EXPECT_EQ(partner.fizhattip, 1);
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(Unpacked(partner.egyenleg[month]), 0.0) << month;
    // An empty kapcs2 is a blank, value 32, and not zero.
    EXPECT_EQ(partner.kapcs2, ' ');
    EXPECT_EQ(Code(partner.kod), QByteArray(6, ' ')) << "numbering is off";
}

TEST_F(PartnerRecordTest, TheNextCodeContinuesTheHighestOfThePrefix)
{
    WriteParam({QStringLiteral("[Partner törzs]"), QStringLiteral("auto=igen"), QStringLiteral("[END]")});
    ASSERT_TRUE(PartnerNumberingOn());
    Sysr().partner = "A";
    EXPECT_EQ(Next(), QByteArray("A00001"));
    Insert("A00041");
    Insert("B00007");
    // B00007 sorts higher but has another prefix, so the series goes on from A00041.
    EXPECT_EQ(Next(), QByteArray("A00042"));
    Sysr().partner = "V";
    EXPECT_EQ(Next(), QByteArray("V00001"));
    Sysr().preenged = true;
    // With preenged set, the letter of "B12" picks the series and its digits are dropped: 7 + 1
    // gives B00008, although the prefix is V.
    EXPECT_EQ(Next("B12"), QByteArray("B00008")) << "the typed letters replace the prefix";
}

TEST_F(PartnerRecordTest, WithoutAPrefixTheHighestNumberGoesOn)
{
    WriteParam({QStringLiteral("[Partner törzs]"), QStringLiteral("a=IGEN"), QStringLiteral("[END]")});
    Sysr().partner = "";
    Insert("000041");
    EXPECT_EQ(Next(), QByteArray("000042"));
    // Letters sort after digits, so VEVO01 is now the highest code and hides 000041.
    Insert("VEVO01");
    char code[6] = {' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_THROW(NextPartnerCode(code, *partners_), EBorvikaException) << "no number to go on from: never a code twice";
}

TEST_F(PartnerRecordTest, AUsedUpSeriesIsRefusedAndNoCodeIsCut)
{
    WriteParam({QStringLiteral("[Partner törzs]"), QStringLiteral("a=IGEN"), QStringLiteral("[END]")});
    Sysr().partner = "V";
    // After 99999 the number needs six digits, which with the prefix makes seven characters for a
    // field of six.
    Insert("V99999");
    char code[6] = {'V', '9', '9', '9', '9', '9'};
    EXPECT_THROW(NextPartnerCode(code, *partners_), EBorvikaException);
    EXPECT_EQ(Code(code), QByteArray("V99999")) << "left as it was";
}

TEST_F(PartnerRecordTest, MailingAddressesAreNumberedAfterTheirOwnByte)
{
    char code[6];
    NextMailingAddressCode(code, *partners_);
    // The literal is split because a hex escape takes in the hex digits after it; "\xFE00001"
    // would be read as one escape.
    EXPECT_EQ(Code(code), QByteArray("\xFE" "00001"));
    Insert(QByteArray("\xFE" "00001"));
    Insert("V00001");
    // V00001 belongs to another series and does not move this one.
    NextMailingAddressCode(code, *partners_);
    EXPECT_EQ(Code(code), QByteArray("\xFE" "00002"));
}

TEST_F(PartnerRecordTest, TheFormattedAccountIsTheBanksPrefixThenThePartnersAccount)
{
    schema::UGYFEL_Record bank{};
    PartnerNull(bank);
    // The bank is itself a partner record in the same file, found through the six characters of
    // partner.bank. The result is cut at 24 characters: 8 of the prefix, the dash and 15 of the
    // account.
    std::memcpy(bank.kod, "BANK1 ", 6);
    SplitBankAccount(QStringLiteral("11773016"), bank);
    InsertRecord(partners_.get(), bank);
    const struct {
        const char* bank;
        const char* account;
        const char* shown;
    } cases[] = {
        {"BANK1 ", "1234567890123456", "11773016-123456789012345"},  // cut at 24
        {"BANK1 ", "12345678", "11773016-12345678"},
        {"BANK1 ", "", "11773016-"},
        {"BANK9 ", "12345678", ""},  // no such bank
    };
    for (const auto& c : cases) {
        schema::UGYFEL_Record partner{};
        PartnerNull(partner);
        std::memcpy(partner.bank, c.bank, 6);
        SplitBankAccount(QString::fromLatin1(c.account), partner);
        EXPECT_EQ(FormatPartnerBankAccount(*partners_, partner), QString::fromLatin1(c.shown)) << c.account;
    }
}

} // namespace
