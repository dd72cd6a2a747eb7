// Loading the statement list of a year of bank statements against the bare
// reads it implies: 20 000 statements (10 000 of each of two banks) of five
// vouchers with two items each (100 000 headers, 200 000 items), walked by
// LoadStatementList into the list (which takes its first 4 000);
// beside the same walk of the headers by key 1 and the reads of their items
// by key 0. The ratio of the two is the cost of the list's own work. Run by
// hand (-DUGYV_BENCH=ON).
#include "app/banking/statements/rules/StatementList.h"
#include "base/memory/TImemFile.h"
#include "bench/VoucherBenchKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kStatements = 20000;
constexpr int kVouchers = 5;
constexpr int kItems = 2;
namespace op = engine::op;
using vouchers::SetText;

struct BenchCompany : benchkit::TVoucherBenchCompany {
    void Fill()
    {
        vouchers::TBankCashEntry first{QByteArray("3841    "), 'A', QStringLiteral("Első bank")};
        vouchers::TBankCashEntry second{QByteArray("3842    "), 'B', QStringLiteral("Második bank")};
        accounts.entries = {first, second};
        accounts.idLength = 4;
        // A transaction of 1 000 statements at a time keeps the page cache warm.
        for (int s = 0; s < kStatements; ++s) {
            if (s % 1000 == 0)
                BeginTransaction();
            for (int v = 1; v <= kVouchers; ++v) {
                vouchers::THeader header = vouchers::ZeroHeader();
                header.btip = uint8_t(3 + v % 2);
                char number[16];
                // Statements 0 to 9 999 of each of the two banks.
                std::snprintf(number, sizeof number, "!%c%04d%02d", s % 2 == 0 ? 'A' : 'B', s / 2, v);
                std::memcpy(header.bszam, number, 8);
                const uint8_t date[3] = {7, uint8_t(1 + s % 12), uint8_t(1 + s % 28)};
                std::memcpy(header.bdatum, date, 3);
                header.kdatum[0] = 20;
                std::memcpy(header.kdatum + 1, date, 3);
                header.stat = 1;
                header.tetdb = kItems;
                SetText(header.hszam, "SZ000001");
                InsertRecord(man_.Bizfej(), header);
                for (int line = 1; line <= kItems; ++line) {
                    auto row = Zero<vouchers::TRow>();
                    std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
                    row.sor = uint8_t(line);
                    const char* bank = s % 2 == 0 ? "3841" : "3842";
                    SetText(row.fk1, header.btip == 3 ? bank : "454");
                    SetText(row.fk2, header.btip == 3 ? "311" : bank);
                    row.ertek = 1000 + line;
                    InsertRecord(man_.Biztet(), row);
                }
            }
            if (s % 1000 == 999)
                EndTransaction();
        }
    }

    banking::TStatementAccounts accounts;
};

void BM_LoadStatementList(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    int listed = 0;
    for (auto _ : state) {
        TImemFile list;
        banking::PrepareStatementList(list);
        banking::LoadStatementList(*company.man_.Bizfej(), *company.man_.Biztet(), banking::TStatementMode::Bank(),
                                   company.accounts, list);
        listed = list.RecNum();
    }
    state.counters["statements"] = listed;
}

// The headers by key 1 from the bank's first number on and every item of
// each by key 0: what the list reads, without the list.
void BM_BareKey1WalkAndItems(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TTopFile& headers = *company.man_.Bizfej();
    TTopFile& items = *company.man_.Biztet();
    int read = 0;
    for (auto _ : state) {
        read = 0;
        double sum = 0;
        vouchers::THeader header{};
        uint8_t key[255] = {};
        std::memcpy(key, "!!000000", 8);
        for (bool more = headers.btrv(op::kGetGreaterOrEqual, &header, 1, key); more && header.bszam[0] == '!';
             more = headers.btrv(op::kGetNext, &header, 1, key)) {
            for (int line = 1; line <= header.tetdb; ++line) {
                uint8_t itemKey[255] = {};
                vouchers::RowKeyOf(header, uint8_t(line),
                                   reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(itemKey));
                vouchers::TRow row{};
                if (items.btrv(op::kGetEqual, &row, 0, itemKey))
                    sum += row.ertek;
            }
            ++read;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["headers"] = read;
}

} // namespace

BENCHMARK(BM_LoadStatementList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareKey1WalkAndItems)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
