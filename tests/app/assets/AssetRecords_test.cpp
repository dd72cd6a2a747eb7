// The asset records: numbering of both journals (tax numbers below 65001
// never taken twice), the empty images, the sums by event and period over
// valid documents, the movement codes of events 1 to 18, the one-sum day
// and the location text.
#include "tests/app/assets/AssetFixture.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace {

using namespace assets;
using namespace assettest;

class AssetRecordsTest : public AssetTest {};

// NextNumber expects one more than the highest stored number, while NewTaxDocument continues after
// the highest number below 65001. With 5 and 70000 stored the first answers 70001 and the second
// 6, so a high number does not drag the tax numbering up with it.
TEST_F(AssetRecordsTest, NumbersBothJournalsAndNeverGivesATakenTaxNumber)
{
    struct TCase {
        // Numbers already in the tax journal; next is what NextNumber must answer for them, tax
        // what NewTaxDocument must give.
        std::vector<int32_t> stored;
        int32_t next;
        int32_t tax;
    };
    const TCase cases[] = {
        {{}, 1, 1},
        {{70000}, 70001, 1},
        {{5, 70000}, 70001, 6},
        // The next number below the limit would be 65001: after the highest.
        {{65000, 70000}, 70001, 70001},
        {{65000}, 65001, 65001},
    };
    const auto asset = AddAsset("GEP01", 0, 1, {});
    for (const TCase& c : cases) {
        // The size check is needed because back() on an empty vector is undefined, and the first
        // case stores nothing.
        SCOPED_TRACE(c.stored.size() ? c.stored.back() : 0);
        // The journal is closed and created anew for each case. Numbers left from the case before
        // would otherwise count as the highest.
        man_.CloseAll();
        CreateCompanyTables(installation_, QStringLiteral("26"), {QStringLiteral("BIZADO.BDT")});
        for (int32_t number : c.stored) {
            TAssetDocument document{};
            document.bizszam = number;
            InsertRecord(man_.Bizado(), document);
        }
        EXPECT_EQ(NextNumber(man_.Bizado()), c.next);
        TAssetDocument tax;
        // The image starts as rubbish, so a field that NewTaxDocument forgot would hold 0x5A bytes
        // and fail the checks for 0 or blanks below.
        std::memset(&tax, 'Z', sizeof tax);
        NewTaxDocument(tax, man_.Bizado(), asset);
        EXPECT_EQ(tax.bizszam, c.tax);
        EXPECT_EQ(std::memcmp(tax.lszam, asset.lszam, 16), 0);
        EXPECT_EQ(std::memcmp(tax.fbszam, "        ", 8), 0);
        EXPECT_EQ(tax.aktiv, 0);
        EXPECT_EQ(tax.ertek, 0);
    }
}

// Covers the empty accounting document first, then what InsertTaxDocument stamps on a tax document
// whatever the caller left in those fields.
TEST_F(AssetRecordsTest, EmptyDocumentAndStampedTaxInsert)
{
    PrgIni().UserNumber = 7;
    // Takes number 1 in the accounting journal, which is why the empty document below must get 2.
    AddDocument("GEP01", kActivation, Day(2026, 1, 1), 100);
    TAssetDocument document;
    InitBizallRecord(document, man_.Bizall());
    EXPECT_EQ(document.bizszam, 2);
    EXPECT_EQ(document.aktiv, 0);
    EXPECT_EQ(CompareDates(DateOf(document.toldatum), PackedDate{}), 0);
    // Bytes 0, 9 and 18 are the level bytes in front of the three 8-character location codes.
    // Their OR is 0 only if all three are 0; the codes themselves are blanks, not zeros.
    EXPECT_EQ(document.hely[0] | document.hely[9] | document.hely[18], 0);
    EXPECT_EQ(document.hely[1], ' ');
    EXPECT_EQ(std::memcmp(document.fbszam, "        ", 8), 0);
    EXPECT_EQ(document.stat, 1);
    EXPECT_EQ(document.modosito, 7);
    EXPECT_EQ(document.moddatum[0], 26);

    const auto asset = AddAsset("GEP01", 0, 1, {});
    TAssetDocument tax;
    NewTaxDocument(tax, man_.Bizado(), asset);
    // Two values the insert must overwrite: the stored record has to come back with stat 1 and a
    // blank fbszam, besides the user number 7.
    tax.stat = 0;
    std::memcpy(tax.fbszam, kNotToBePosted, 8);
    InsertTaxDocument(tax, man_.Bizado());
    const auto stored = Documents(man_.Bizado(), 0);
    // Has to be an ASSERT, since the lines below read stored[0] and must not run on an empty
    // vector.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].stat, 1);
    EXPECT_EQ(stored[0].modosito, 7);
    EXPECT_EQ(std::memcmp(stored[0].fbszam, "        ", 8), 0);
    // The same number again is refused, and says so to the caller's transaction.
    EXPECT_THROW(InsertTaxDocument(tax, man_.Bizado()), TopFileException);
}

// The amounts are picked so that each sum shows which documents went into it. All valid
// activations of GEP01 give 1000 + 200 + 4 + 50000 = 51204; the invalid one would add 30 and the
// other asset 900000.
TEST_F(AssetRecordsTest, SumsCountValidDocumentsOfTheEventAndPeriod)
{
    AddDocument("GEP01", kActivation, Day(2025, 6, 1), 1000);
    AddDocument("GEP01", kActivation, Day(2026, 2, 1), 200);
    AddDocument("GEP01", kActivation, Day(2026, 3, 1), 30, {}, 0);  // invalid
    AddDocument("GEP01", kActivation, Day(2026, 5, 1), 4);
    AddDocument("GEP01", kActivation, Day(2027, 1, 1), 50000);
    // The second depreciation starts inside the period asked for below, 1 January to 31 May, but
    // ends on 30 June. Only the 7 may count; selecting by start date would give 77.
    AddDocument("GEP01", kDepreciation, Day(2026, 1, 1), 7, Day(2026, 3, 31));
    AddDocument("GEP01", kDepreciation, Day(2026, 4, 1), 70, Day(2026, 6, 30));
    AddDocument("GEP02", kActivation, Day(2026, 2, 1), 900000);
    // The gross disposals add up to 1 + 10 + 100 = 111. The 100 lies in 2025, so the sum for 2026
    // is 11, and the sum before 2 June 2026 is 1 + 100 = 101 because that day itself is left out.
    AddDocument("GEP01", kSaleGross, Day(2026, 6, 1), 1);
    AddDocument("GEP01", kScrapGross, Day(2026, 6, 2), 10);
    AddDocument("GEP01", kOtherGross, Day(2025, 6, 3), 100);
    AddDocument("GEP01", kSaleDepreciation, Day(2026, 6, 1), 3);
    AddDocument("GEP01", kOtherDepreciation, Day(2026, 6, 1), 30);
    TTopFile* bizall = man_.Bizall();
    // Builds the document that carries the asset and the bounds of a query: toldatum is the from
    // date and igdatum the until date, which stays empty for the sums that need one date only.
    const auto at = [](PackedDate from, PackedDate until = {}) {
        TAssetDocument document{};
        std::memcpy(document.lszam, "GEP01           ", 16);
        SetDate(document.toldatum, from);
        SetDate(document.igdatum, until);
        return document;
    };
    struct TCase {
        const char* name;
        double sum;
        double expected;
    };
    // The sums are worked out while this array is built, so every document must be stored before
    // it. From and between include their bounds, before does not: before 1 May 2026 gives 1000 +
    // 200, without the 4 of that day.
    const TCase cases[] = {
        {"all", SumEventAmounts(kActivation, "GEP01           ", bizall), 51204},
        {"none of the event", SumEventAmounts(kAbovePlan, "GEP01           ", bizall), 0},
        {"no such asset", SumEventAmounts(kActivation, "GEP09           ", bizall), 0},
        {"in the year", SumEventAmountsInYear(kActivation, at(Day(2026, 7, 1)), bizall), 204},
        {"from", SumEventAmountsFrom(kActivation, at(Day(2026, 2, 1)), bizall), 50204},
        {"between", SumEventAmountsBetween(kActivation, at(Day(2026, 2, 1), Day(2026, 5, 1)), bizall), 204},
        // Depreciation compares its period's end.
        {"depreciation between",
         SumEventAmountsBetween(kDepreciation, at(Day(2026, 1, 1), Day(2026, 5, 31)), bizall), 7},
        {"before", SumEventAmountsBefore(kActivation, at(Day(2026, 5, 1)), bizall), 1200},
        {"disposal gross", SumDisposalGross("GEP01           ", bizall), 111},
        {"disposal depreciation", SumDisposalDepreciation("GEP01           ", bizall), 33},
        {"disposal gross in year", SumDisposalGrossInYear(at(Day(2026, 1, 1)), bizall), 11},
        {"disposal gross before", SumDisposalGrossBefore(at(Day(2026, 6, 2)), bizall), 101},
        {"disposal depreciation before", SumDisposalDepreciationBefore(at(Day(2026, 6, 1)), bizall), 0},
    };
    // Comparing doubles exactly is sound here, as whole numbers of this size add up without
    // rounding.
    for (const TCase& c : cases)
        EXPECT_EQ(c.sum, c.expected) << c.name;

    EXPECT_TRUE(IsDisposalGrossEvent(kScrapGross));
    EXPECT_FALSE(IsDisposalGrossEvent(kScrapDepreciation));
    EXPECT_TRUE(IsDisposalDepreciationEvent(kOtherDepreciation));
    EXPECT_FALSE(IsDisposalDepreciationEvent(kActivation));
}

// The business year runs from 1 July to 30 June, so its first day is in 2026 and its last in 2027.
TEST_F(AssetRecordsTest, YearSumTakesABusinessYearOverTwoCalendarYears)
{
    TOwnCompanyRecord& company = OwnCompanyRecord();
    company.kezdho = 7;
    company.kezdnap = 1;
    company.vegho = 6;
    company.vegnap = 30;
    // The two days inside the year get 10 and 1, the days just outside it 100 each. A sum of 11
    // therefore proves that both boundary days count and neither neighbour does.
    for (const PackedDate day : {Day(2026, 6, 30), Day(2026, 7, 1), Day(2027, 6, 30), Day(2027, 7, 1)})
        AddDocument("GEP01", kActivation, day, day.Month == 7 && day.Year == 26 ? 10 : day.Year == 27 && day.Month == 6 ? 1 : 100);
    // Has no date of its own, yet the sum must be that of the year beginning on 1 July 2026.
    TAssetDocument document{};
    std::memcpy(document.lszam, "GEP01           ", 16);
    EXPECT_EQ(SumEventAmountsInYear(kActivation, document, man_.Bizall()), 11);
}

// First means earliest by date, not by number: the invalid document of 1 January is inserted after
// the valid one of 1 March and still wins. The still earlier one of GEP02 belongs to another
// asset.
TEST_F(AssetRecordsTest, FirstDocumentOfAnEventCountsAnInvalidOne)
{
    const auto asset = AddAsset("GEP01", 0, 1, {});
    // With no document of the event the answer is 0, not an error.
    EXPECT_EQ(FirstEventDocNumber(asset, kActivation, man_.Bizall()), 0);
    AddDocument("GEP01", kActivation, Day(2026, 3, 1), 5);
    const auto invalid = AddDocument("GEP01", kActivation, Day(2026, 1, 1), 5, {}, 0);
    AddDocument("GEP02", kActivation, Day(2025, 1, 1), 5);
    EXPECT_EQ(FirstEventDocNumber(asset, kActivation, man_.Bizall()), invalid.bizszam);
}

TEST_F(AssetRecordsTest, NewAssetTakesTheDefaultMovementCodesOfEighteenEvents)
{
    // Gives each event a code of its own, 101 to 118, so a code read from the wrong slot shows up
    // at once.
    for (int event = 1; event <= 18; ++event)
        Kesz().mnum[size_t(event)] = uint16_t(100 + event);
    PrgIni().UserNumber = 3;
    // Left uninitialised on purpose of the check: every field tested below must come from
    // InitAssetRecord.
    schema::ESZKOZ_Record asset;
    InitAssetRecord(asset);
    EXPECT_EQ(asset.elszamol, 1);
    EXPECT_EQ(asset.darab, 1);
    EXPECT_EQ(asset.stat, 1);
    EXPECT_EQ(asset.leirtip, 1);
    EXPECT_EQ(asset.modosito, 3);
    EXPECT_EQ(asset.lszam[0], ' ');
    EXPECT_EQ(asset.hely[0] | asset.hely[9] | asset.hely[18], 0);
    // Events outside 1 to 18, here 0, 19 and -1, must answer code 0.
    struct TCase {
        int event;
        uint16_t code;
    };
    // Events 12 to 18 answer their own stored codes, or their documents could
    // never be posted.
    for (const TCase c : {TCase{0, 0}, {1, 101}, {11, 111}, {12, 112}, {18, 118}, {19, 0}, {-1, 0}})
        EXPECT_EQ(KontirCode(asset, c.event), c.code) << c.event;
}

TEST_F(AssetRecordsTest, OneSumDayAndLocationText)
{
    struct TDay {
        const char* text;
        uint8_t month, day;
    };
    // The setting is month.day text. An empty or non-numeric one must give 0 for both parts, not a
    // partly read date.
    for (const TDay c : {TDay{"12.31", 12, 31}, {"", 0, 0}, {"03.15", 3, 15}, {"ab.cd", 0, 0}}) {
        Kesz().egyosszeg = QString::fromLatin1(c.text);
        EXPECT_EQ(OneSumMonth(), c.month) << c.text;
        EXPECT_EQ(OneSumDay(), c.day) << c.text;
    }
    // A top-level location has level 0 and its own code in the first slot. The text still keeps
    // the dots of the two unused levels.
    uint8_t top[kLocationLength] = {};
    std::memcpy(top + 1, "IRODA   ", 8);
    EXPECT_EQ(LocationText(top), QStringLiteral("..IRODA"));
    uint8_t third[kLocationLength] = {};
    // A location stores its own code first, then its parent's and its grandparent's, each behind
    // its level: 2, 1 and, left at zero in byte 18, 0. LocationText turns the order round, so the
    // top level comes first.
    third[0] = 2;
    std::memcpy(third + 1, "SZOBA1  ", 8);
    third[9] = 1;
    std::memcpy(third + 10, "EMELET  ", 8);
    std::memcpy(third + 19, "IRODA   ", 8);
    EXPECT_EQ(LocationText(third), QStringLiteral("IRODA.EMELET.SZOBA1"));
}

} // namespace
