// The ledger listings against the bare engine reads they imply: the trial
// balance (FKV18) over 1 000 000 voucher items beside the account walk and
// each account's two key walks through BTRCALL, and the account card (FKV6)
// of an account of 100 000 items beside its two key walks (and, apart, with
// the one voucher-header read a voucher the card makes too). The ratio of
// the two is the cost of the listing's own work (filters, sums, the sheet);
// the run ends with the ratios by process CPU time, the measure the targets
// in docs/performance.md are stated in. Run by hand (-DUGYV_BENCH=ON).
// The job-number analysis (FKV63) over the same items, each on one of 50
// job numbers, stands beside the physical scan and the one read per account
// it implies; the cost split's run (FKV684) over a matrix of every account
// and job number beside the bare key-0 walk.
#include "app/ledger/TFKarton.h"
#include "app/ledger/AccountCard.h"
#include "app/ledger/TFkartonanal.h"
#include "app/ledger/TFkvMerleg.h"
#include "app/ledger/TFkvNaplo.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/jobs/CostSplit.h"
#include "app/ledger/jobs/TMszamElemzes.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "bench/ProcessCpu.h"
#include "bench/ledger/BareJournalReads.h"
#include "bench/ledger/LedgerBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <set>

namespace {

namespace op = engine::op;

constexpr int kAccounts = 200;
constexpr int kTrialItems = 1000000;
constexpr int kCardItems = 100000;
// The vouchers with a header, for the journal: the first of the items'.
constexpr int kJournalVouchers = 100000;
constexpr int kJobs = 50;

// Accounts 3000.. and 9000.. under the collectors 3 and 9, the items
// debiting one and crediting the other, the card's account 3999 first.
struct Fixture {
    BenchCompany company;
    Fixture()
    {
        TestApplication();
        company.SetUp();
        CreateCompanyTables(company.installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZDEV.BDT"),
                             QStringLiteral("UGYFEL.BDT")});
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        company.AddAccount("3", 0);
        company.AddAccount("9", 0);
        company.AddAccount("3999", 2);
        char code[9];
        for (int i = 0; i < kAccounts / 2; ++i) {
            std::snprintf(code, sizeof code, "3%03d", i);
            company.AddAccount(code, 2);
            std::snprintf(code, sizeof code, "9%03d", i);
            company.AddAccount(code, 2);
        }
        BeginTransaction();
        TTopFile* items = company.man_.Biztet();
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 1;
        row.stat = 1;
        for (int i = 0; i < kTrialItems + kCardItems; ++i) {
            std::snprintf(code, sizeof code, "V%07d", i / 10);
            Put(row.bszam, 8, code);
            row.sor = uint8_t(i % 10 + 1);
            // A voucher of ten items carries one voucher date, as a voucher
            // number does; its items are posted on days of their own.
            row.bdatum[0] = 7;
            row.bdatum[1] = uint8_t(i / 10 % 12 + 1);
            row.bdatum[2] = uint8_t(i / 10 % 28 + 1);
            const uint8_t month = uint8_t(i % 12 + 1);
            const uint8_t day = uint8_t(i % 28 + 1);
            const uint8_t date[4] = {20, 7, month, day};
            std::memcpy(row.kdatum, date, 4);
            if (i < kCardItems) {
                Put(row.fk1, 8, "3999");
            } else {
                std::snprintf(code, sizeof code, "3%03d", i % (kAccounts / 2));
                Put(row.fk1, 8, code);
            }
            std::snprintf(code, sizeof code, "9%03d", (i / 7) % (kAccounts / 2));
            Put(row.fk2, 8, code);
            Put(row.fk3, 8, "");
            Put(row.fk4, 8, "");
            row.ertek = 100 + i % 50;
            std::snprintf(code, sizeof code, "J%03d", i % kJobs);
            Put(row.muszam, 12, code);
            InsertRecord(items, row);
        }
        TTopFile* jobs = company.man_.Muszam();
        auto job = Zero<schema::MUSZAM_Record>();
        job.stat = 1;
        for (int j = 0; j < kJobs; ++j) {
            std::snprintf(code, sizeof code, "J%03d", j);
            Put(job.kod, 12, code);
            Put(job.nev, 40, "Munka");
            InsertRecord(jobs, job);
        }
        // The headers of the first vouchers, posted on their voucher date.
        TTopFile* headers = company.man_.Bizfej();
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        header.stat = 1;
        header.tetdb = 10;
        for (int v = 0; v < kJournalVouchers; ++v) {
            std::snprintf(code, sizeof code, "V%07d", v);
            Put(header.bszam, 8, code);
            header.bdatum[0] = 7;
            header.bdatum[1] = uint8_t(v % 12 + 1);
            header.bdatum[2] = uint8_t(v % 28 + 1);
            const uint8_t posted[4] = {20, 7, header.bdatum[1], header.bdatum[2]};
            std::memcpy(header.kdatum, posted, 4);
            InsertRecord(headers, header);
        }
        EndTransaction();
    }
};

// Made at the first case that needs it, and removed with its folder (about
// a gigabyte) at the end of the run.
Fixture* made = nullptr;

Fixture& Data()
{
    if (!made)
        made = new Fixture;
    return *made;
}

// The listing's process CPU time over its bare reads', as the targets are
// stated; cases not run are left out.
void PrintRatios()
{
    const struct {
        const char* title;
        const char* listing;
        const char* bare;
        double target = 2;
    } ratios[] = {
        {"FKV18 trial balance / its bare reads", "TrialBalance", "TrialBalanceBareReads"},
        {"FKV6 account card / its bare reads", "AccountCard", "AccountCardBareReads"},
        {"FKV6 account card / its bare reads with the header reads", "AccountCard", "AccountCardBareReadsWithHeaders"},
        {"FKV6 account card without item rows / its bare reads", "AccountCardSumsOnly", "AccountCardBareReads"},
        {"FKV8 full trial balance / the bare reads of the trial balance", "FullTrialBalance", "TrialBalanceBareReads"},
        {"FKV6G journal / its bare header walk and item reads", "Journal", "JournalBareReads"},
        {"FKV63 job-number analysis / its physical scan and account reads", "JobAnalysis", "JobAnalysisBareReads"},
        {"FKV684 cost split run / the bare key-0 walk", "CostSplit", "CostSplitBareWalk", 3},
    };
    const std::map<std::string, double>& measured = Measured();
    for (const auto& ratio : ratios) {
        const auto listing = measured.find(ratio.listing);
        const auto bare = measured.find(ratio.bare);
        if (listing == measured.end() || bare == measured.end() || bare->second <= 0)
            continue;
        std::printf("%s, by process CPU time: %.2f (target at most %g)\n", ratio.title, listing->second / bare->second,
                    ratio.target);
    }
}

void RunToEnd(listings::TListingForm& window)
{
    bool ended = false;
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// One side of an account: get greater or equal, then get next while the key holds the account.
int64_t WalkSide(TTopFile& file, int keyNum, const char* account)
{
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    std::memcpy(key, account, 8);
    uint32_t length = sizeof row;
    int64_t count = 0;
    int16_t status = BTRCALL(op::kGetGreaterOrEqual, file.PosBlock.data(), &row, &length, key, 255, uint8_t(keyNum));
    while (status == 0 && std::memcmp(keyNum == 1 ? row.fk1 : row.fk2, account, 8) == 0) {
        ++count;
        length = sizeof row;
        status = BTRCALL(op::kGetNext, file.PosBlock.data(), &row, &length, key, 255, uint8_t(keyNum));
    }
    return count;
}

void BM_TrialBalance(benchmark::State& state)
{
    Data();
    TProcessCpu cpu(state, "TrialBalance");
    for (auto _ : state) {
        auto* window = new ledger::TFkvMerleg(nullptr);
        RunToEnd(*window);
        delete window;
    }
}

void BM_TrialBalanceBareReads(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& accounts = *data.company.man_.Szamla();
    TTopFile& debit = *data.company.man_.Biztet();
    data.company.man_.ForceNew = true;
    TTopFile& credit = *data.company.man_.Biztet();
    int64_t items = 0;
    TProcessCpu cpu(state, "TrialBalanceBareReads");
    for (auto _ : state) {
        schema::SZAMLA_Record account{};
        uint8_t key[255] = {};
        uint32_t length = sizeof account;
        int16_t status = BTRCALL(op::kGetFirst, accounts.PosBlock.data(), &account, &length, key, 255, 0);
        while (status == 0) {
            if (account.tipus != 0)
                items += WalkSide(debit, 1, account.kod) + WalkSide(credit, 2, account.kod);
            length = sizeof account;
            status = BTRCALL(op::kGetNext, accounts.PosBlock.data(), &account, &length, key, 255, 0);
        }
    }
    benchmark::DoNotOptimize(items);
}

void BM_AccountCard(benchmark::State& state)
{
    Data();
    TProcessCpu cpu(state, "AccountCard");
    for (auto _ : state) {
        auto* window = new ledger::TFKarton(nullptr);
        window->fszamla->SetText(QStringLiteral("3999"));
        RunToEnd(*window);
        delete window;
    }
}

// The same card without its item rows: the reads, filters and sums, and a
// sheet of the head and the month blocks only.
void BM_AccountCardSumsOnly(benchmark::State& state)
{
    Data();
    TProcessCpu cpu(state, "AccountCardSumsOnly");
    for (auto _ : state) {
        auto* window = new ledger::TFKarton(nullptr);
        window->fszamla->SetText(QStringLiteral("3999"));
        window->CheckGroup->SetChecked(ledger::ItemRows, false);
        RunToEnd(*window);
        delete window;
    }
}

void BM_AccountCardBareReads(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& debit = *data.company.man_.Biztet();
    data.company.man_.ForceNew = true;
    TTopFile& credit = *data.company.man_.Biztet();
    int64_t items = 0;
    TProcessCpu cpu(state, "AccountCardBareReads");
    for (auto _ : state)
        items += WalkSide(debit, 1, "3999    ") + WalkSide(credit, 2, "3999    ");
    benchmark::DoNotOptimize(items);
}

// Apart from its benchmark, so that an instruction count can take it alone.
[[gnu::noinline]] int64_t CardReadsWithHeaders(TTopFile& debit, TTopFile& credit, TTopFile& headers,
                                               const std::set<std::array<uint8_t, 12>>& vouchers)
{
    int64_t items = WalkSide(debit, 1, "3999    ") + WalkSide(credit, 2, "3999    ");
    for (const auto& voucher : vouchers) {
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        std::memcpy(key, voucher.data(), voucher.size());
        uint32_t length = sizeof header;
        items += BTRCALL(op::kGetEqual, headers.PosBlock.data(), &header, &length, key, 255, 0) == 0;
    }
    return items;
}

// The card's reads with the one voucher-header read (BIZFEJ, key 0) a
// voucher of the card's items, which the card makes as well; the vouchers
// are found before the timing.
void BM_AccountCardBareReadsWithHeaders(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& debit = *data.company.man_.Biztet();
    data.company.man_.ForceNew = true;
    TTopFile& credit = *data.company.man_.Biztet();
    TTopFile& headers = *data.company.man_.Bizfej();
    std::set<std::array<uint8_t, 12>> vouchers;
    {
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        std::memcpy(key, "3999    ", 8);
        uint32_t length = sizeof row;
        int16_t status = BTRCALL(op::kGetGreaterOrEqual, debit.PosBlock.data(), &row, &length, key, 255, 1);
        while (status == 0 && std::memcmp(row.fk1, "3999    ", 8) == 0) {
            std::array<uint8_t, 12> voucher{};
            std::memcpy(voucher.data(), &row, voucher.size());
            vouchers.insert(voucher);
            length = sizeof row;
            status = BTRCALL(op::kGetNext, debit.PosBlock.data(), &row, &length, key, 255, 1);
        }
    }
    int64_t items = 0;
    TProcessCpu cpu(state, "AccountCardBareReadsWithHeaders");
    for (auto _ : state)
        items += CardReadsWithHeaders(debit, credit, headers, vouchers);
    benchmark::DoNotOptimize(items);
}

// The full trial balance of every account: the same walks as the trial
// balance's bare reads, one row per posting account.
void BM_FullTrialBalance(benchmark::State& state)
{
    Data();
    TProcessCpu cpu(state, "FullTrialBalance");
    for (auto _ : state) {
        auto* window = new ledger::TFkartonanal(nullptr);
        window->tolszamla->SetText(QStringLiteral("3"));
        window->igszamla->SetText(QStringLiteral("9999"));
        RunToEnd(*window);
        delete window;
    }
}

void BM_Journal(benchmark::State& state)
{
    Data();
    TProcessCpu cpu(state, "Journal");
    for (auto _ : state) {
        auto* window = new ledger::TFkvNaplo(nullptr);
        window->fszamla->SetText(QStringLiteral("3999"));
        RunToEnd(*window);
        delete window;
    }
}

// What the journal reads: every header by posting date (key 6) and each
// live one's items by key 0.
void BM_JournalBareReads(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& headers = *data.company.man_.Bizfej();
    TTopFile& items = *data.company.man_.Biztet();
    int64_t read = 0;
    TProcessCpu cpu(state, "JournalBareReads");
    for (auto _ : state)
        read += ReadHeadersWithItems(headers, items);
    benchmark::DoNotOptimize(read);
}

// Every account's lines on every job number: a page per job.
void BM_JobAnalysis(benchmark::State& state)
{
    Data();
    TProcessCpu cpu(state, "JobAnalysis");
    for (auto _ : state) {
        auto* window = new ledger::jobs::TMszamElemzes(nullptr);
        window->ListaTip->SetItemIndex(3);
        RunToEnd(*window);
        delete window;
    }
}

// What the analysis must read: every item in physical order and each
// account it meets once.
void BM_JobAnalysisBareReads(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& items = *data.company.man_.Biztet();
    TTopFile& accounts = *data.company.man_.Szamla();
    int64_t read = 0;
    TProcessCpu cpu(state, "JobAnalysisBareReads");
    for (auto _ : state) {
        std::set<std::string> met;
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        uint32_t length = sizeof row;
        int16_t status = BTRCALL(op::kStepFirst, items.PosBlock.data(), &row, &length, key, 255, 0);
        while (status == 0) {
            for (const char* side : {row.fk1, row.fk2})
                if (met.insert(std::string(side, 8)).second) {
                    schema::SZAMLA_Record account{};
                    uint8_t accountKey[255] = {};
                    std::memcpy(accountKey, side, 8);
                    uint32_t accountLength = sizeof account;
                    read += BTRCALL(op::kGetEqual, accounts.PosBlock.data(), &account, &accountLength, accountKey,
                                    255, 0) == 0;
                }
            ++read;
            length = sizeof row;
            status = BTRCALL(op::kStepNext, items.PosBlock.data(), &row, &length, key, 255, 0);
        }
    }
    benchmark::DoNotOptimize(read);
}

// The run of a matrix of every posting account over every job number.
void BM_CostSplit(benchmark::State& state)
{
    Fixture& data = Data();
    ledger::jobs::TCostSplitPlan plan;
    char code[13];
    for (int i = 0; i < kAccounts / 2; ++i)
        for (const char* prefix : {"3", "9"}) {
            std::snprintf(code, sizeof code, "%s%03d", prefix, i);
            plan.accounts.push_back(QByteArray(code).leftJustified(8, ' '));
        }
    std::sort(plan.accounts.begin(), plan.accounts.end());
    for (int j = 0; j < kJobs; ++j) {
        std::snprintf(code, sizeof code, "J%03d", j);
        plan.entries.push_back(QByteArray(code).leftJustified(12, ' '));
    }
    plan.from = {20, 7, 1, 1};
    plan.to = {20, 7, 12, 31};
    double total = 0;
    TProcessCpu cpu(state, "CostSplit");
    for (auto _ : state) {
        const std::optional<ledger::jobs::TCostSplitResult> result =
            ledger::jobs::RunCostSplit(data.company.man_, plan, [] { return false; });
        total += result->cells[0][0];
    }
    benchmark::DoNotOptimize(total);
}

void BM_CostSplitBareWalk(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& items = *data.company.man_.Biztet();
    int64_t read = 0;
    TProcessCpu cpu(state, "CostSplitBareWalk");
    for (auto _ : state) {
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        uint32_t length = sizeof row;
        int16_t status = BTRCALL(op::kGetFirst, items.PosBlock.data(), &row, &length, key, 255, 0);
        while (status == 0 && row.btip < 15) {
            ++read;
            length = sizeof row;
            status = BTRCALL(op::kGetNext, items.PosBlock.data(), &row, &length, key, 255, 0);
        }
    }
    benchmark::DoNotOptimize(read);
}

BENCHMARK(BM_TrialBalance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TrialBalanceBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccountCard)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccountCardSumsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccountCardBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AccountCardBareReadsWithHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullTrialBalance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Journal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JobAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JobAnalysisBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CostSplit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CostSplitBareWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    if (made) {
        made->company.TearDown();
        delete made;
    }
    return 0;
}
