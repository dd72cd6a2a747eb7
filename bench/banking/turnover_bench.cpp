// The partner turnover of FKV74 against the walks it implies: 100 000 item
// rows of 1 000 partners on 311 (every third on the credit side) over a
// year, a period from April, each partner's opening, debit and credit
// turnover with every row's detail kept and the details sorted at the end,
// as the listing collects them for "&Részletek"; beside each partner's
// walks of its debit and credit accounts by keys 10 and 11. The ratio by
// process CPU time at the end. Run by hand (-DUGYV_BENCH=ON).
#include "app/banking/receivables/rules/AccountTurnover.h"
#include "bench/VoucherBenchKit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

// Fills one company with item rows, then times two readings of it: the turnover rule with its
// details, and plain key walks that only count. Both go over the same partners in the same order,
// through the pair of file objects in TFiles. Each measures its CPU time under a label, and main
// looks up those two labels to print the ratio, so a label changed in one place must change in the
// other.
constexpr int kRows = 100000;
constexpr int kPartners = 1000;
namespace op = engine::op;
using vouchers::SetText;

using benchkit::Code;

struct BenchCompany : benchkit::TVoucherBenchCompany {
    // Partner p gets rows p, p + 1000, p + 2000 and so on, 100 in all, in just three months, four
    // apart. Partner 0 has January, May and September, so some of its rows fall before April;
    // partner 3 has April, August and December, so none do.
    void Fill()
    {
        auto row = Zero<vouchers::TRow>();
        row.btip = 1;
        row.sor = 1;
        row.stat = 1;
        for (int n = 0; n < kRows; ++n) {
            // kRows has to stay a multiple of 2000, or the last transaction is never ended.
            if (n % 2000 == 0)
                BeginTransaction();
            Code(row.bszam, 8, "SZ", n);
            row.bdatum[0] = 7;
            row.bdatum[1] = uint8_t(1 + n % 12);
            row.bdatum[2] = uint8_t(1 + n % 28);
            Code(row.ugyf, 6, "P", n % kPartners);
            const bool credit = n % 3 == 2;
            SetText(row.fk1, credit ? "384" : "311");
            SetText(row.fk2, credit ? "311" : "911");
            row.ertek = 1000 + n % 97;
            InsertRecord(man_.Biztet(), row);
            if (n % 2000 == 1999)
                EndTransaction();
        }
    }
};

struct TFiles {
    explicit TFiles(TTopMan& man) : byDebit(*man.Biztet())
    {
        // ForceNew is set before the second request, so that the credit walk gets a file object
        // apart from byDebit.
        man.ForceNew = true;
        byCredit = man.Biztet();
    }
    TTopFile& byDebit;
    TTopFile* byCredit = nullptr;
};

void BM_PartnerTurnover(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TFiles files(company.man_);
    const std::vector<QByteArray> accounts{QByteArrayLiteral("311")};
    std::vector<receivables::TTurnoverDetail> details;
    TProcessCpu cpu(state, "PartnerTurnover");
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes reallocate less, and the counter
        // after the loop shows one pass, not the sum of three.
        details.clear();
        double closing = 0;
        char partner[6];
        for (int p = 0; p < kPartners; ++p) {
            Code(partner, 6, "P", p);
            closing += receivables::PartnerTurnover(files.byDebit, *files.byCredit, QByteArray(partner, 6), accounts,
                                                    PackedDate{20, 7, 4, 1}, PackedDate{20, 7, 12, 31}, &details)
                           .Closing();
        }
        receivables::SortByVoucherText(details);
        benchmark::DoNotOptimize(closing);
    }
    state.counters["details"] = double(details.size());
}

// The key is the partner's 6 bytes, then 311, then zeros, which lands on the first matching row;
// the walk ends at the first row of another partner or account. Partner 0 gives 67 rows by key 10
// and 33 by key 11.
int64_t WalkSide(TTopFile& rows, int keyNumber, const char* partner)
{
    vouchers::TRow row{};
    uint8_t key[255] = {};
    std::memcpy(key, partner, 6);
    std::memcpy(key + 6, "311", 3);
    int64_t count = 0;
    rows.DataLen = sizeof row;
    for (bool more = rows.btrv(op::kGetGreaterOrEqual, &row, uint8_t(keyNumber), key);
         more && std::memcmp(row.ugyf, partner, 6) == 0
         && std::memcmp(keyNumber == 10 ? row.fk1 : row.fk2, "311", 3) == 0;
         more = rows.btrv(op::kGetNext, &row, uint8_t(keyNumber), key)) {
        rows.DataLen = sizeof row;
        ++count;
    }
    return count;
}

void BM_TurnoverBareWalks(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TFiles files(company.man_);
    int64_t rows = 0;
    TProcessCpu cpu(state, "TurnoverBareWalks");
    for (auto _ : state) {
        rows = 0;
        char partner[6];
        for (int p = 0; p < kPartners; ++p) {
            Code(partner, 6, "P", p);
            rows += WalkSide(files.byDebit, 10, partner) + WalkSide(*files.byCredit, 11, partner);
        }
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_PartnerTurnover)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TurnoverBareWalks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    // A run filtered to one benchmark leaves the other label out, and at() would throw for it.
    if (m.count("PartnerTurnover") && m.count("TurnoverBareWalks"))
        std::printf("FKV74's turnover / its key-10 and key-11 walks, by process CPU time: %.2f (target at most 1.5)\n",
                    m.at("PartnerTurnover") / m.at("TurnoverBareWalks"));
    return 0;
}
