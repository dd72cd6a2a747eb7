// The overdue receivables of FKV10 against the bare reads its passes imply:
// 100 000 one-row invoices of 1 000 partners due 0 to 119 days before the
// listing date, every other one settled by a bank voucher that refers to
// it, every fourth of the rest by a cash voucher of its number; the four
// passes of the demo's intervals (1-30, 31-60, 61-90 and the open-ended
// one) as the listing runs them, beside each pass's walk of the invoices by
// key 2 with, for every invoice of the pass's interval, its rows, the
// vouchers referring to it (key 5) and their rows, or without any the
// same-number vouchers of both settling types (key 0). Ratios by process
// CPU time at the end. Run by hand (-DUGYV_BENCH=ON).
#include "app/banking/receivables/rules/OverdueReceivables.h"
#include "base/core/TSysr.h"
#include "bench/VoucherBenchKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

constexpr int kInvoices = 100000;
constexpr int kPartners = 1000;
constexpr int kDueSpread = 120;
namespace op = engine::op;
using vouchers::THeader;

// The listing date: 2007-12-31; invoice n is due n % 120 days before it.
const PackedDate kListingDate{20, 7, 12, 31};

struct BenchCompany : benchkit::TVoucherBenchCompany {
    THeader Store(uint8_t btip, const char* prefix, int number, int partner, const PackedDate& date,
                  const PackedDate& due, double value, const char* debit, const char* credit, const THeader* refers)
    {
        return benchkit::StoreOneRowVoucher(man_, {.btip = btip, .prefix = prefix, .number = number,
                                                   .partner = partner, .date = date, .due = due, .value = value,
                                                   .debit = debit, .credit = credit, .fizmo = 4, .refers = refers});
    }

    void Fill()
    {
        params.date = kListingDate;
        params.accounts[0] = "311";
        Sysr().knum = 3;
        const int bounds[][2] = {{1, 30}, {31, 60}, {61, 90}};
        for (int i = 0; i < 3; ++i) {
            Sysr().kinttol[size_t(i)] = bounds[i][0];
            Sysr().kintig[size_t(i)] = bounds[i][1];
        }
        intervals = receivables::OverdueIntervals(Sysr());
        for (int n = 0; n < kInvoices; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            PackedDate due = kListingDate;
            TPrfStdDates::DecDatum(due, n % kDueSpread);
            PackedDate date = due;
            TPrfStdDates::DecDatum(date, 8);
            const double value = 1000 + n % 97;
            const THeader invoice = Store(1, "SZ", n, n % kPartners, date, due, value, "311", "911", nullptr);
            if (n % 2 == 0)
                Store(3, "BA", n, n % kPartners, due, due, value / 2, "384", "311", &invoice);
            else if (n % 8 == 1)
                Store(7, "SZ", n, n % kPartners, due, due, value, "381", "311", nullptr);
            if (n % 2000 == 1999)
                EndTransaction();
        }
    }

    receivables::TOverdueParams params;
    std::vector<receivables::TDayInterval> intervals;
};

void BM_OverduePasses(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    benchkit::TVoucherFiles files(company.man_);
    int found = 0;
    TProcessCpu cpu(state, "OverduePasses");
    for (auto _ : state) {
        found = 0;
        for (const receivables::TDayInterval& interval : company.intervals)
            receivables::OverduePass(company.params, interval, {files.walk, *files.lookup, *files.items},
                                     [] { return false; }, [&found](const receivables::TOverdueItem&) { ++found; });
    }
    state.counters["listed"] = found;
}

void BM_OverdueBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    benchkit::TVoucherFiles files(company.man_);
    TProcessCpu cpu(state, "OverdueBareReads");
    for (auto _ : state) {
        for (const receivables::TDayInterval& interval : company.intervals) {
            uint8_t key[255] = {1};
            std::memset(key + 1, ' ', 14);
            THeader invoice{};
            files.walk.DataLen = sizeof invoice;
            for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &invoice, 2, key); more && invoice.btip == 1;
                 more = files.walk.btrv(op::kGetNext, &invoice, 2, key)) {
                files.walk.DataLen = sizeof invoice;
                PackedDate due;
                std::memcpy(&due, invoice.fdatum, sizeof due);
                const int days = TPrfStdDates::DaysBetween(due, kListingDate);
                if (days < interval.from || days > interval.to)
                    continue;
                benchkit::ReadRows(*files.items, invoice);
                if (!benchkit::ReadReferring(*files.lookup, {files.items}, invoice))
                    benchkit::ReadSameNumber(*files.lookup, invoice, {3, 7});
            }
        }
    }
}

BENCHMARK(BM_OverduePasses)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OverdueBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchkit::PrintRatio("FKV10's passes / their bare reads", "OverduePasses", "OverdueBareReads",
                         " (target at most 2)");
    return 0;
}
