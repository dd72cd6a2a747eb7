// The open-item table of a year of customer invoices against the bare reads
// it implies: 100 000 one-row invoices of 100 partners, every other one
// settled in full by a one-row bank voucher that refers to it, each invoice
// put through AddIfOpenVoucher; beside the same walk of the invoices by key
// 2, their rows by key 0, the referring vouchers by key 5 and their rows by
// key 0. The ratio of the two is the cost of the open-item work itself. Run
// by hand (-DUGYV_BENCH=ON).
#include "app/vouchers/OpenItems.h"
#include "bench/VoucherBenchKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kInvoices = 100000;
constexpr int kPartners = 100;
namespace op = engine::op;

struct BenchCompany : benchkit::TVoucherBenchCompany {
    void Store(uint8_t btip, int number, int partner, const uint8_t (&date)[3], double value, const char* debit,
               const char* credit, const vouchers::THeader* refers)
    {
        const vouchers::THeader header = benchkit::StoreOneRowVoucher(
            man_, {.btip = btip, .prefix = btip == 1 ? "SZ" : "BA", .number = number, .partner = partner,
                   .date = PackedDate{20, date[0], date[1], date[2]}, .value = value, .debit = debit,
                   .credit = credit, .fizmo = 4, .refers = refers});
        if (btip == 1)
            invoices.push_back(header);
    }

    void Fill()
    {
        list[0] = "311";
        // In transactions of 2 000 invoices: one of the whole year thrashes
        // the page cache with the rows' many keys.
        for (int n = 0; n < kInvoices; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            const uint8_t date[3] = {7, uint8_t(1 + n % 12), uint8_t(1 + n % 28)};
            Store(1, n, n % kPartners, date, 1000 + n % 97, "311", "911", nullptr);
            if (n % 2 == 0)
                Store(3, n, n % kPartners, date, 1000 + n % 97, "384", "311", &invoices.back());
            if (n % 2000 == 1999)
                EndTransaction();
        }
    }

    vouchers::TAccountList list;
    std::vector<vouchers::THeader> invoices;
};

// The partners' invoices by key 2, as the open-item listings walk them: a
// partner's invoices are read first, since the work on each reads the same
// file by other keys.
template <typename Visit>
int WalkInvoices(TTopMan& man, Visit visit)
{
    int count = 0;
    std::vector<vouchers::THeader> invoices;
    for (int p = 0; p < kPartners; ++p) {
        // The partner's code apart from the key buffer, which each read
        // overwrites with the key it found.
        char partner[6];
        benchkit::Code(partner, 6, "P", p);
        uint8_t key[255] = {1};
        std::memcpy(key + 1, partner, 6);
        invoices.clear();
        vouchers::THeader invoice{};
        for (bool found = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &invoice, 2, key);
             found && invoice.btip == 1 && std::memcmp(invoice.ugyf, partner, 6) == 0;
             found = man.Bizfej()->btrv(op::kGetNext, &invoice, 2, key))
            invoices.push_back(invoice);
        for (const vouchers::THeader& each : invoices)
            visit(each);
        count += int(invoices.size());
    }
    return count;
}

void BM_AddIfOpenVoucher(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TTopMan& man = company.man_;
    int open = 0, walked = 0;
    for (auto _ : state) {
        vouchers::TOpenItemTable table;
        walked = WalkInvoices(man, [&](const vouchers::THeader& invoice) {
            vouchers::AddIfOpenVoucher(invoice, 1, false, nullptr, company.list, *man.Biztet(), *man.Bizfej(),
                                       QString(), table);
        });
        open = table.GetRecordCount();
    }
    state.counters["walked"] = walked;
    state.counters["open"] = open;
    state.counters["invoices/s"] = benchmark::Counter(double(kInvoices) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// The reads the open-item table implies: each invoice's row, the vouchers
// referring to it (key 5) and their rows.
void BM_BareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TTopMan& man = company.man_;
    for (auto _ : state) {
        WalkInvoices(man, [&](const vouchers::THeader& invoice) {
            uint8_t key[255] = {};
            uint8_t record[512];
            std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
            key[vouchers::kVoucherKeyLength] = 1;
            man.Biztet()->btrv(op::kGetEqual, record, 0, key);
            std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
            vouchers::THeader voucher{};
            for (bool found = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &voucher, 5, key);
                 found && voucher.htip == invoice.btip && std::memcmp(voucher.hszam, invoice.bszam, 8) == 0;
                 found = man.Bizfej()->btrv(op::kGetNext, &voucher, 5, key)) {
                uint8_t rowKey[255] = {};
                std::memcpy(rowKey, &voucher, vouchers::kVoucherKeyLength);
                rowKey[vouchers::kVoucherKeyLength] = 1;
                man.Biztet()->btrv(op::kGetEqual, record, 0, rowKey);
            }
            benchmark::DoNotOptimize(record);
        });
    }
    state.counters["invoices/s"] = benchmark::Counter(double(kInvoices) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddIfOpenVoucher)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
