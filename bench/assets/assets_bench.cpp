// The asset listings and the posting beside the bare work they imply:
// ESZK11 (the movement schedule) and ESZK06 (the cards) over 10 000 assets
// of 20 documents each against the key-1 walks of the schedule's sums and
// the key-2 walk of the cards; ESZK04 (the posting) over 20 000 documents
// against the same vouchers saved through the voucher saver alone. Run by
// hand (-DUGYV_BENCH=ON).
#include "app/assets/listings/AssetListings.h"
#include "app/assets/posting/AssetPosting.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/app/assets/LedgerFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;
using namespace assettest;

// The benchmarks come in pairs: a call into the program, then a loop that makes only the record
// reads or saves behind it. The four listing benchmarks work on ListingCompany, while posting and
// saving take a company type each, because both write records. A company is fetched before the
// state loop, so filling it is not timed. Sums and counts end in DoNotOptimize or in a counter,
// which keeps the measured work from being optimised away. No ratio is computed here; the two
// times of a pair are compared by the reader.
constexpr int kAssets = 10000;
constexpr int kDocumentsPerAsset = 20;
constexpr int kPostedDocuments = 20000;

const char* Inventory(int n)
{
    // "GEP" and 13 digits make exactly the 16 bytes that the walks compare, plus the terminator.
    // The buffer is static, so the next call overwrites the text and a returned pointer must not
    // be kept across calls.
    static char code[17];
    std::snprintf(code, sizeof code, "GEP%013d", n);
    return code;
}

// 10 000 assets: an activation and 19 monthly depreciations, every tenth
// asset sold in November.
struct ListingCompany : AssetLedgerTest {
    // The fixture is created outside the test runner, so the pure virtual TestBody needs an empty
    // body; the using lines open the inherited members to the benchmarks.
    void TestBody() override {}
    using AssetLedgerTest::man_;
    using AssetLedgerTest::SetUp;

    void Fill()
    {
        for (int n = 0; n < kAssets; ++n) {
            LedgerAsset(Inventory(n), 1200000, Day(2025, 1, 1));
            AddDocument(Inventory(n), kActivation, Day(2025, 1, 1), 1200000);
            // The activation before this loop and the closing document after it take two of the 20
            // places, so it runs 18 times. Month 0 is January 2025 and month 17 gives year 2026, m
            // 6, that is June 2026. Day 28 exists in every month.
            for (int month = 0; month < kDocumentsPerAsset - 2; ++month) {
                const int year = 2025 + month / 12;
                const int m = 1 + month % 12;
                AddDocument(Inventory(n), kDepreciation, Day(year, m, 1), 20000, Day(year, m, 28));
            }
            AddDocument(Inventory(n), n % 10 == 0 ? kSaleGross : kAbovePlan, Day(2026, 11, 1), 1000);
        }
    }
};

// 20 000 unposted documents over 400 days (50 a day: one voucher each).
struct PostingCompany : AssetLedgerTest {
    void TestBody() override {}
    using AssetLedgerTest::man_;
    using AssetLedgerTest::settings_;
    using AssetLedgerTest::SetUp;

    void Fill()
    {
        for (int n = 0; n < 100; ++n)
            LedgerAsset(Inventory(n), 1000000, Day(2026, 1, 1));
        for (int n = 0; n < kPostedDocuments; ++n) {
            // Blocks of 50 consecutive documents share a date. Document 650 has day 13, which
            // gives month 1 + 13 % 12 = 2 and day of month 1 + 13 / 12 % 28 = 2, so 2 February.
            // The % 28 keeps the date valid in every month.
            const int day = n / 50;
            AddDocument(Inventory(n % 100), kActivation, Day(2026, 1 + day % 12, 1 + day / 12 % 28), 1000);
        }
    }
};

// Adds nothing to the data; being a separate type, it gets its own instance from MadeOnce, so the
// saver does not write into the company that BM_Posting has posted.
struct SavingCompany : PostingCompany {};

void BM_Schedule(benchmark::State& state)
{
    ListingCompany& company = benchkit::MadeOnceInOneTransaction<ListingCompany>();
    size_t records = 0;
    for (auto _ : state)
        records += assets::MovementSchedule(company.man_, company.man_.Bizall()).size();
    benchmark::DoNotOptimize(records);
}
BENCHMARK(BM_Schedule)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sums of one asset's schedule row, as bare key-1 walks: 22 walks from
// (asset, event) over that event's documents.
void BM_ScheduleBareWalks(benchmark::State& state)
{
    ListingCompany& company = benchkit::MadeOnceInOneTransaction<ListingCompany>();
    const Tkesz& kesz = Kesz();
    // The repeated events are intended: each entry stands for one sum and costs one walk, even
    // where the same documents are read again. Dropping the duplicates would shrink the work that
    // the schedule is compared with.
    const uint8_t events[] = {kesz.aktivalas, kesz.aktivalas, kesz.aktivalas, kesz.leiras, kesz.leiras,
                              kesz.leiras, kesz.tervfelecs, kesz.tervfelecs, kesz.tervfelecs, kesz.ertbrutto,
                              kesz.selejt, kesz.rendbrutto, kesz.ertbrutto, kesz.selejt, kesz.rendbrutto,
                              kesz.ertecs, kesz.selejtecs, kesz.rendecs, kesz.ertecs, kesz.selejtecs,
                              kesz.rendecs, kesz.aktivalas};
    double total = 0;
    for (auto _ : state) {
        schema::ESZKOZ_Record asset{};
        uint8_t assetKey[engine::kMaxKeyLength] = {};
        for (bool on = company.man_.Eszkoz()->btrv(op::kGetFirst, &asset, 0, assetKey); on;
             on = company.man_.Eszkoz()->btrv(op::kGetNext, &asset, 0, assetKey)) {
            for (uint8_t event : events) {
                // The key is the 16 bytes of the asset number and the event in byte 16, with zeros
                // behind, so the first read lands on the first document of that pair or on a later
                // one. The comparison in the loop condition therefore has to check both fields
                // before a value is added; an event without documents ends at once.
                uint8_t key[engine::kMaxKeyLength] = {};
                std::memcpy(key, asset.lszam, 16);
                key[16] = event;
                assets::TAssetDocument document{};
                for (bool more = company.man_.Bizall()->btrv(op::kGetGreaterOrEqual, &document, 1, key);
                     more && std::memcmp(document.lszam, asset.lszam, 16) == 0 && document.aktiv == event;
                     more = company.man_.Bizall()->btrv(op::kGetNext, &document, 1, key))
                    total += document.ertek;
            }
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ScheduleBareWalks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Cards(benchmark::State& state)
{
    ListingCompany& company = benchkit::MadeOnceInOneTransaction<ListingCompany>();
    size_t rows = 0;
    // The cards arrive one by one through the callback and only their rows are counted. The
    // closing date lies after the latest document that Fill stores, 1 November 2026.
    for (auto _ : state)
        assets::AssetCards(company.man_, company.man_.Bizall(), Inventory(0), "", Day(2026, 12, 31),
                           [&](const assets::TCard& card) { rows += card.rows.size(); });
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_Cards)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cards' reads: the asset walk and each asset's key-2 walk.
void BM_CardsBareWalks(benchmark::State& state)
{
    ListingCompany& company = benchkit::MadeOnceInOneTransaction<ListingCompany>();
    double total = 0;
    for (auto _ : state) {
        schema::ESZKOZ_Record asset{};
        uint8_t assetKey[engine::kMaxKeyLength] = {};
        for (bool on = company.man_.Eszkoz()->btrv(op::kGetFirst, &asset, 0, assetKey); on;
             on = company.man_.Eszkoz()->btrv(op::kGetNext, &asset, 0, assetKey)) {
            // Only the asset number is set, so this single walk passes all 20 documents of the
            // asset whatever their event, and ends when the number changes. It has its own key
            // buffer because the outer walk still needs assetKey for its next read.
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, asset.lszam, 16);
            assets::TAssetDocument document{};
            for (bool more = company.man_.Bizall()->btrv(op::kGetGreaterOrEqual, &document, 2, key);
                 more && std::memcmp(document.lszam, asset.lszam, 16) == 0;
                 more = company.man_.Bizall()->btrv(op::kGetNext, &document, 2, key))
                total += document.ertek;
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_CardsBareWalks)->Unit(benchmark::kMillisecond)->Iterations(3);

// Posts once: every document of the company.
void BM_Posting(benchmark::State& state)
{
    PostingCompany& company = benchkit::MadeOnce<PostingCompany>();
    int vouchers = 0;
    for (auto _ : state) {
        // The company is not rebuilt between iterations, so a second one would start from
        // documents already posted; hence the single iteration. Vouchers() is read after Run() has
        // done the work.
        assets::TAssetPosting posting(company.man_, company.settings_, {}, [](const QString&, const QString&) {});
        posting.Run();
        vouchers += posting.Vouchers();
    }
    state.counters["vouchers"] = vouchers;
}
BENCHMARK(BM_Posting)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 400 vouchers of 50 items saved through the saver alone, in one
// transaction.
void BM_SaverAlone(benchmark::State& state)
{
    SavingCompany& company = benchkit::MadeOnce<SavingCompany>();
    int vouchers = 0;
    for (auto _ : state) {
        assets::TAeVoucherSaver saver(company.man_, company.settings_);
        auto items = std::make_unique<vouchers::TItems>();
        // One transaction spans all the vouchers of the iteration, so the time includes a single
        // commit and not one per voucher.
        BeginTransaction();
        for (int v = 0; v < kPostedDocuments / assets::kItemsPerAeVoucher; ++v) {
            // The same date formula as in PostingCompany::Fill, with the voucher number in place
            // of the day: voucher 13 is dated 2 February 2026.
            vouchers::THeader header = assets::AeHeader(company.man_.Bizfej(), Day(2026, 1 + v % 12, 1 + v / 12 % 28),
                                                        "TAE001", company.settings_);
            // The item array is allocated once and reused, so the previous voucher's contents are
            // cleared before the items are filled again.
            vouchers::ClearItems(*items);
            for (int n = 0; n < assets::kItemsPerAeVoucher; ++n) {
                vouchers::TItemImage& item = (*items)[size_t(n)];
                item.kod = 182;
                vouchers::SetText(item.fk1, "161");
                vouchers::SetText(item.fk2, "1619");
                std::memset(item.fk3, ' ', 16);
                vouchers::SetText(item.muszam, "");
                vouchers::SetText(item.deviza, "");
                vouchers::SetText(item.ckod, kArticle);
                vouchers::SetText(item.cikkNev, "");
                item.menny = 1;
                vouchers::SetText(item.me, "");
                vouchers::SetText(item.szoveg, "");
                item.ertek = 1000;
            }
            vouchers += saver.SaveNew(header, *items, assets::kItemsPerAeVoucher);
        }
        EndTransaction();
    }
    state.counters["vouchers"] = vouchers;
}
BENCHMARK(BM_SaverAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
