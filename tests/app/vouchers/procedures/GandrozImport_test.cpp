// Vouchers from the import library's records: the year check, the numbering,
// the movement codes by voucher type, the silent end at tfkv, a new article's
// code from its name, and a refused voucher that leaves the master files as
// they were.
#include "app/vouchers/procedures/GandrozImport.h"

#include "app/records/articles/ArticleRecord.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// These tables are created for every test, and the refused-voucher test compares the same list
// before and after a build. A table the build writes to is covered by that comparison only if it
// is listed here.
const QStringList kTables = {QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("SZAMLA.BDT"),
                             QStringLiteral("MOZGAS.BDT"), QStringLiteral("MUSZAM.BDT"), QStringLiteral("VAMTAR.BDT"),
                             QStringLiteral("BIZFEJ.BDT")};

// Fields are blank-padded and carry no terminating zero: "311" in a field of 8 becomes "311" and
// five blanks, and an empty text gives all blanks. The text must not be longer than the width,
// because its full length is copied.
void GandrozImportPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class GandrozImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        PrgIni().YearText = QStringLiteral("07");
        installation_.WriteFile(PrgIni().DataDir + u"PARAM.INI"_qs, "");
        // The company record is global, so it is kept here and put back in TearDown. The business
        // year is then made equal to the calendar year, 1 January to 31 December, which with the
        // year text 07 takes in the vouchers of 2007.03.10.
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        Sysr().prekod = 2;
        // 99 is also stored as a valid movement code below, so a voucher that ends at it ends
        // because of tfkv and not because the code is unknown.
        Sysr().tfkv = 99;
        savedKiszallito_ = Ert().kiszallito;
        Ert().kiszallito = 12;
        for (const auto& [code, kind] : {std::pair{"311", 1}, {"911", 1}, {"3", 0}}) {
            auto account = Zero<schema::SZAMLA_Record>();
            GandrozImportPut(account.kod, 8, code);
            account.tipus = uint8_t(kind);
            InsertRecord(man_.Szamla(), account);
        }
        // The failing tests depend on what is left out here: codes 0 and 77 have no movement
        // record.
        for (uint16_t code : {10, 12, 99}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            movement.ervenyes = 1;
            GandrozImportPut(movement.nev, 40, "mozgas");
            GandrozImportPut(movement.fk1, 8, "311");
            GandrozImportPut(movement.fk2, 8, "911");
            // The two unused accounts are written as blanks, since a zeroed record would otherwise
            // hold zero bytes there.
            GandrozImportPut(movement.fk3, 8, "");
            GandrozImportPut(movement.fk4, 8, "");
            InsertRecord(man_.Mozgas(), movement);
        }
        auto partner = Zero<schema::UGYFEL_Record>();
        GandrozImportPut(partner.kod, 6, "V00001");
        GandrozImportPut(partner.nev, 40, "Vevo");
        partner.kapcs = 16;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
        auto article = Zero<schema::CTORZS_Record>();
        GandrozImportPut(article.ckod, 8, "CIKK1");
        GandrozImportPut(article.cnev, 40, "Cikk egy");
        article.stat = 1;
        // Record leaves its own byte 377 at zero, so the 27 expected on an item of CIKK1 can only
        // come from this article.
        article.afa = 27;
        article.afakapcs = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
    void TearDown() override
    {
        Ert().kiszallito = savedKiszallito_;
        OwnCompanyRecord() = savedCompany_;
        Sysr() = TSysr();
    }

    // One item of a voucher of 2007.03.10, posted and fulfilled in year yy.
    static TGandrozRecord Record(uint8_t btip, const char* number, uint16_t kod, const char* article = "CIKK1",
                                 int yy = 7)
    {
        // Whatever is not set below stays zero. The offsets count from 0, so the voucher number
        // takes bytes 1 to 8 and the date follows at 9.
        TGandrozRecord r{};
        r[0] = btip;
        std::memset(r.data() + 1, ' ', 8);
        std::memcpy(r.data() + 1, number, std::strlen(number));
        // A date is four bytes, century, year, month and day: 20, 7, 3, 10 is 2007.03.10.
        const uint8_t date[4] = {20, 7, 3, 10};
        std::memcpy(r.data() + 9, date, 4);
        // Only these two dates take the year yy; the one at offset 9 stays in 2007. With yy = 6
        // they become 2006.03.10, because the year is the second byte of each.
        for (int offset : {35, 39}) {
            std::memcpy(r.data() + offset, date, 4);
            r[size_t(offset) + 1] = uint8_t(yy);
        }
        std::memcpy(r.data() + 43, "V00001", 6);
        std::memcpy(r.data() + 80, &kod, 2);
        // An empty article leaves eight zero bytes, not blanks. The tests that create an article
        // start from this.
        if (*article)
            std::memcpy(r.data() + 117, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        const double amount = 1000, quantity = 2;
        std::memcpy(r.data() + 98, &amount, 8);
        std::memcpy(r.data() + 127, &quantity, 8);
        r[147] = 1;
        return r;
    }

    bool Build(const TGandroz& records, int& index)
    {
        // Items and count start afresh on each call, and -1 lets a test tell a count that was
        // never set from a count of zero. The header is not reset, and index belongs to the
        // caller, so a second call goes on where the first one stopped.
        items_ = TItems{};
        count_ = -1;
        return BuildVoucherFromGandroz(records, index, items_, count_, man_, header_);
    }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // opens.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    TItems items_{};
    int count_ = -1;
    THeader header_{};
    uint16_t savedKiszallito_ = 0;
    TOwnCompanyRecord savedCompany_;
};

TEST_F(GandrozImportTest, ARecordOfAnotherYearIsPassedOverAlone)
{
    const TGandroz records = {Record(1, "SZ1", 10, "CIKK1", 6), Record(1, "SZ1", 10)};
    int index = 0;
    EXPECT_FALSE(Build(records, index));
    // The record of 2006 is stepped over, so the next call starts at the second one. Both carry
    // the number SZ1, which shows that the refusal touches the record and not the whole voucher.
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(boxes_.Boxes().empty());
    ASSERT_TRUE(Build(records, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(count_, 1);
    EXPECT_EQ(QByteArray(header_.bszam, 8), QByteArray("SZ1     "));
    EXPECT_EQ(QByteArray(header_.ugyf, 6), QByteArray("V00001"));
    EXPECT_EQ(items_[0].kod, 10);
    EXPECT_EQ(QByteArray(items_[0].fk1, 8), QByteArray("311     "));
    EXPECT_EQ(items_[0].afa, 27);
    // The unary plus makes a temporary copy, so that the macro, which takes its arguments by
    // reference, does not bind to the record's field itself.
    EXPECT_EQ(+items_[0].ertek, 1000.0);
    EXPECT_EQ(+items_[0].menny, 2.0f);
}

TEST_F(GandrozImportTest, AHashNumbersTheVoucherByItsType)
{
    THeader expected{};
    TVoucherSettings settings = TVoucherSettings::Current();
    settings.autoNumbering = true;
    InitVoucherHeader(settings, expected, true);
    expected.btip = 1;
    // The expected number comes from the numbering routine itself, run just before the build on
    // the same table. The comparison holds because asking for a number here does not use it up.
    AssignNextVoucherNumber(settings, man_.Bizfej(), expected);
    int index = 0;
    ASSERT_TRUE(Build({Record(1, "#", 10)}, index));
    EXPECT_EQ(QByteArray(header_.bszam, 8), QByteArray(expected.bszam, 8));
    EXPECT_NE(QByteArray(header_.bszam, 8), QByteArray("#       ")) << "numbered, not copied";
}

TEST_F(GandrozImportTest, MovementCodeZeroTakesTheTypesDefaultOrFails)
{
    int index = 0;
    // The 12 expected here is the kiszallito value from SetUp, not the voucher type, which happens
    // to be the same number.
    ASSERT_TRUE(Build({Record(12, "SZL1", 0)}, index));
    EXPECT_EQ(items_[0].kod, 12) << "kiszállító of a delivery note out";
    index = 0;
    // Type 5 gets no default here, so the code stays 0 and is looked for in vain. The index is set
    // back first, as the successful build had moved it on.
    EXPECT_FALSE(Build({Record(5, "B1", 0)}, index));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A mozgáskód hiányzik a törzsből (0)"));
    // A failing record is not passed over, unlike one of another year: the index stays on it.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(count_, -1) << "the count is not set";
}

TEST_F(GandrozImportTest, TheTfkvCodeEndsTheVoucherWithoutAMessage)
{
    int index = 0;
    // The first row is good, so the voucher is already under way when the second brings 99. The
    // index is left at that second row.
    EXPECT_FALSE(Build({Record(1, "SZ2", 10), Record(1, "SZ2", 99)}, index));
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(index, 1);
}

TEST_F(GandrozImportTest, ANewArticleTakesItsNamesBeginningAndTheNextNumber)
{
    // The first two letters of "alma" in capitals, padded with blanks to 8, are the stem.
    // NextArticleCode completes it in place, and the build must arrive at the same code.
    char expected[8];
    std::memcpy(expected, "AL      ", 8);
    ASSERT_TRUE(NextArticleCode(expected, *man_.Ctorzs()));
    TGandrozRecord record = Record(1, "SZ3", 10, "");
    std::memset(record.data() + 321, ' ', 40);
    std::memcpy(record.data() + 321, "alma", 4);
    // The rate given in the record must reach both the stored article and the item, as the two
    // checks for 5 at the end show.
    record[377] = 5;
    int index = 0;
    ASSERT_TRUE(Build({record}, index)) << (boxes_.Boxes().empty() ? "" : boxes_.LastBox().Text.toStdString());
    EXPECT_EQ(QByteArray(items_[0].ckod, 8), QByteArray(expected, 8));
    EXPECT_TRUE(QByteArray(items_[0].ckod, 2) == "AL");
    schema::CTORZS_Record stored{};
    uint8_t key[255] = {};
    std::memcpy(key, expected, 8);
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key));
    EXPECT_EQ(QByteArray(stored.cnev, 4), QByteArray("alma"));
    EXPECT_EQ(stored.afa, 5);
    EXPECT_EQ(items_[0].afa, 5);
}

TEST_F(GandrozImportTest, ARefusedVoucherLeavesThePartnersAndArticlesAsTheyWere)
{
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables);
    TGandrozRecord first = Record(1, "SZ4", 10, "");
    // This wipes the V00001 that Record put there; the name at 204 and the code at 406 then
    // describe the new partner.
    std::memset(first.data() + 43, 0, 6);  // a partner to be created
    std::memset(first.data() + 204, ' ', 40);
    std::memcpy(first.data() + 204, "Uj Kft", 6);
    std::memcpy(first.data() + 406, "UJ0001", 6);
    std::memset(first.data() + 321, ' ', 40);
    std::memcpy(first.data() + 321, "korte", 5);  // an article to be created
    // The second row differs only in its movement code, so the failure comes after the first row
    // has already called for a new partner and a new article.
    TGandrozRecord second = first;
    const uint16_t missing = 77;
    std::memcpy(second.data() + 80, &missing, 2);
    int index = 0;
    EXPECT_FALSE(Build({first, second}, index));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A mozgáskód hiányzik a törzsből (77)"));
    EXPECT_EQ(index, 1) << "at the failing record";
    // The tables are closed before the second copy is taken, so the files are compared with no
    // handle of man_ still open on them.
    man_.CloseAll();
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables), before);

    // The same voucher without the failing row creates both.
    index = 0;
    ASSERT_TRUE(Build({first}, index));
    // This success shows that code 77 alone caused the refusal, and that the new partner takes the
    // code given at offset 406.
    EXPECT_EQ(QByteArray(header_.ugyf, 6), QByteArray("UJ0001"));
    EXPECT_EQ(QByteArray(items_[0].ckod, 2), QByteArray("KO"));
}

TEST_F(GandrozImportTest, MoreThan255RecordsAreRefused)
{
    // One more than the limit of 255. The index stays 0, so not even the first 255 are taken.
    const TGandroz records(256, Record(1, "SZ5", 10));
    int index = 0;
    EXPECT_FALSE(Build(records, index));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Egy bizonylaton legfeljebb 255 tétel lehet"));
    EXPECT_EQ(index, 0);
}

} // namespace
