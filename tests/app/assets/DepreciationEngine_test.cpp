// The depreciation engine on a 365-day calendar (366 in 2028): where the
// period starts, the stretches between activations each on its own gross
// value, a period over two years rounded once, one-sum, the residual cap,
// posting off, a second run, one tax document per calendar year, and a
// refused tax insert that leaves all three files as they were.
#include "app/assets/rules/DepreciationEngine.h"

#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"
#include "tests/app/assets/AssetFixture.h"

#include <algorithm>
#include <functional>

namespace {

using namespace assets;
using namespace assettest;

constexpr const char* kDepreciationEngineAsset = "GEP0000000000001";

struct TBooked {
    PackedDate from, until;
    double amount;
};

struct TRun {
    PackedDate end;
    bool posting = true;
};

class DepreciationEngineTest : public AssetTest {
protected:
    // An activation in both journals.
    void Activate(PackedDate day, double amount)
    {
        AddDocument(kDepreciationEngineAsset, kActivation, day, amount);
        AddDocument(kDepreciationEngineAsset, kActivation, day, amount, {}, 1, man_.Bizado());
    }
    void Depreciated(PackedDate from, PackedDate until, double amount, double taxAmount)
    {
        AddDocument(kDepreciationEngineAsset, kDepreciation, from, amount, until);
        AddDocument(kDepreciationEngineAsset, kDepreciation, from, taxAmount, until, 1, man_.Bizado());
    }
    // Activated 1 January 2025 and depreciated to its 31 December.
    void DepreciatedLastYear()
    {
        AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2025, 1, 1));
        Activate(Day(2025, 1, 1), 1000000);
        Depreciated(Day(2025, 1, 1), Day(2025, 12, 31), 200000, 100000);
    }
    // Runs the engine as the depreciation run binds it.
    long double Run(const std::vector<TRun>& runs, TDepreciationFiles files)
    {
        TDepreciationEngine engine(files);
        for (const TRun& run : runs) {
            schema::ESZKOZ_Record asset = Stored(kDepreciationEngineAsset);
            PackedDate start = Day(2020, 1, 1);
            PackedDate end = run.end;
            engine.DepreciateAsset(asset, start, end, run.posting);
        }
        return engine.Accumulator;
    }
    void ExpectBooked(const std::vector<TBooked>& expected)
    {
        const auto booked = Documents(man_.Bizall(), kDepreciation);
        ASSERT_EQ(booked.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(CompareDates(DateOf(booked[i].toldatum), expected[i].from), 0);
            EXPECT_EQ(CompareDates(DateOf(booked[i].igdatum), expected[i].until), 0);
            EXPECT_EQ(booked[i].ertek, expected[i].amount);
            EXPECT_EQ(booked[i].stat, 1);
        }
    }
};

TEST_F(DepreciationEngineTest, BooksThePeriodOfEachCase)
{
    struct TCase {
        const char* name;
        std::function<void()> setup;
        std::vector<TRun> runs;
        std::vector<TBooked> booked;  // every depreciation document afterwards
        std::vector<double> tax;      // the tax documents the runs wrote
        double accumulator;
    };
    const TBooked lastYear{Day(2025, 1, 1), Day(2025, 12, 31), 200000};
    const auto earlier = [this] { DepreciatedLastYear(); };
    const auto newThisYear = [this] {
        AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2026, 1, 1));
        Activate(Day(2026, 1, 1), 1000000);
    };
    const auto residual = [this] {
        AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2022, 1, 1), 20, 10, 100000);
        Activate(Day(2022, 1, 1), 1000000);
        Depreciated(Day(2022, 1, 1), Day(2025, 12, 31), 800000, 400000);
    };
    const TBooked residualBefore{Day(2022, 1, 1), Day(2025, 12, 31), 800000};
    const TCase cases[] = {
        {"a year", earlier, {{Day(2026, 12, 31)}}, {lastYear, {Day(2026, 1, 1), Day(2026, 12, 31), 200000}}, {100000},
         200000},
        // 16 986.30
        {"January", earlier, {{Day(2026, 1, 31)}}, {lastYear, {Day(2026, 1, 1), Day(2026, 1, 31), 16986}}, {8493},
         16986},
        {"one day", earlier, {{Day(2026, 1, 1)}}, {lastYear, {Day(2026, 1, 1), Day(2026, 1, 1), 548}}, {274}, 548},
        {"a second run", earlier, {{Day(2026, 12, 31)}, {Day(2026, 12, 31)}},
         {lastYear, {Day(2026, 1, 1), Day(2026, 12, 31), 200000}}, {100000}, 200000},
        {"posting off", earlier, {{Day(2026, 12, 31), false}}, {lastYear}, {}, 200000},
        // The activation day counts on the gross value before it.
        {"activated this year", newThisYear, {{Day(2026, 1, 31)}}, {{Day(2026, 1, 2), Day(2026, 1, 31), 16438}},
         {8219}, 16438},
        {"a further activation",
         [this] {
             AddAsset(kDepreciationEngineAsset, 1500000, Linear, Day(2026, 1, 1));
             Activate(Day(2026, 1, 1), 1000000);
             Activate(Day(2026, 7, 1), 500000);
         },
         {{Day(2026, 12, 31)}},
         {{Day(2026, 1, 2), Day(2026, 7, 1), 99178}, {Day(2026, 7, 2), Day(2026, 12, 31), 150411}}, {49589, 75205},
         150411},
        // 100 821.92 on 365 days and 99 453.55 on 366, rounded once.
        {"over two years",
         [this] {
             AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2026, 1, 1));
             Activate(Day(2026, 1, 1), 1000000);
             Depreciated(Day(2026, 1, 2), Day(2027, 6, 30), 300000, 150000);
         },
         {{Day(2028, 6, 30)}},
         {{Day(2026, 1, 2), Day(2027, 6, 30), 300000}, {Day(2027, 7, 1), Day(2028, 6, 30), 200275}},
         {50411, 49727}, 200275},
        {"one sum",
         [this] {
             AddAsset(kDepreciationEngineAsset, 1000000, OneSum, Day(2026, 3, 10));
             Activate(Day(2026, 3, 10), 1000000);
         },
         {{Day(2026, 12, 31)}, {Day(2027, 12, 31)}}, {{Day(2026, 3, 10), Day(2026, 3, 10), 1000000}}, {1000000}, 0},
        // The last amount is what is left above the residual value; the tax
        // journal has no residual value.
        {"residual", residual, {{Day(2026, 12, 31)}, {Day(2027, 12, 31)}},
         {residualBefore, {Day(2026, 1, 1), Day(2026, 12, 31), 100000}}, {100000, 100000}, 0},
        {"residual, posting off", residual, {{Day(2026, 12, 31), false}}, {residualBefore}, {}, 100000},
        {"nothing activated", [this] { AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2026, 1, 1)); },
         {{Day(2026, 12, 31)}}, {}, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        man_.CloseAll();
        CreateCompanyTables(installation_, QStringLiteral("26"),
                            {QStringLiteral("ESZKOZ.BDT"), QStringLiteral("BIZALL.BDT"), QStringLiteral("BIZADO.BDT")});
        c.setup();
        const size_t taxBefore = Documents(man_.Bizado(), kDepreciation).size();
        const auto accumulator = Run(c.runs, TDepreciationFiles::Of(man_));
        EXPECT_EQ(double(accumulator), c.accumulator);
        ExpectBooked(c.booked);
        const auto tax = Documents(man_.Bizado(), kDepreciation);
        ASSERT_EQ(tax.size() - taxBefore, c.tax.size());
        const auto booked = Documents(man_.Bizall(), kDepreciation);
        for (size_t i = 0; i < c.tax.size(); ++i) {
            const TAssetDocument& written = tax[taxBefore + i];
            EXPECT_EQ(written.ertek, c.tax[i]) << i;
            EXPECT_LE(written.bizszam, kHighestTaxNumber);
            // Each belongs to the accounting document of its stretch, or to
            // none when the stretch booked nothing.
            EXPECT_TRUE(written.bizall == 0 || std::any_of(booked.begin(), booked.end(), [&](const TAssetDocument& d) {
                return d.bizszam == written.bizall;
            })) << i;
        }
    }
}

TEST_F(DepreciationEngineTest, KeepsTheActivationDateOfTheFirstActivation)
{
    AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2025, 2, 1));
    Activate(Day(2025, 1, 1), 1000000);
    Run({{Day(2025, 12, 31), false}}, TDepreciationFiles::Of(man_));
    const auto stored = Stored(kDepreciationEngineAsset);
    EXPECT_EQ(CompareDates(DateOf3(stored.akdatum), Day(2025, 1, 1)), 0);
}

TEST_F(DepreciationEngineTest, TaxDocumentsOfAStretchThatBooksNothingBelongToNone)
{
    // Depreciated down to the residual value in the accounts, not for tax.
    AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2022, 1, 1), 20, 10, 100000);
    Activate(Day(2022, 1, 1), 1000000);
    Depreciated(Day(2022, 1, 1), Day(2025, 12, 31), 900000, 400000);
    Run({{Day(2026, 12, 31)}}, TDepreciationFiles::Of(man_));
    EXPECT_EQ(Documents(man_.Bizall(), kDepreciation).size(), 1u);
    const auto tax = Documents(man_.Bizado(), kDepreciation);
    ASSERT_EQ(tax.size(), 2u);
    EXPECT_EQ(tax[1].ertek, 100000);
    EXPECT_EQ(tax[1].bizall, 0);
}

// A refused insert of the tax journal.
TEST_F(DepreciationEngineTest, ARefusedTaxInsertLeavesEveryFileAsItWas)
{
    // The stored activation date is out of step, so the stretch writes the
    // asset, the accounting journal and the tax journal.
    AddAsset(kDepreciationEngineAsset, 1000000, Linear, Day(2025, 2, 1));
    Activate(Day(2025, 1, 1), 1000000);
    Depreciated(Day(2025, 1, 1), Day(2025, 12, 31), 200000, 100000);
    const TStoreCopy before = CopyOfStore();
    TRefusingFile refusing(QStringLiteral("BIZADO.BDT"));
    TDepreciationFiles files = TDepreciationFiles::Of(man_);
    files.bizado = &refusing;
    EXPECT_THROW(Run({{Day(2026, 12, 31)}}, files), TopFileException);
    man_.CloseAll();
    EXPECT_EQ(CopyOfStore(), before) << ChangedFiles(before, CopyOfStore()).toStdString();
}

} // namespace
