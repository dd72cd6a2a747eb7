// FKV28's collection of the supplier invoices open for transfer against the
// bare reads it implies: 100 000 one-row supplier invoices of 1 000
// partners on 454, every other one half paid by a bank voucher that refers
// to it, every eighth of the rest fully by a cash voucher of its number;
// `CollectTransferCandidates` as "&Feldolgozás" runs it, beside the walk of
// the supplier invoices by key 0 with, for every invoice, its rows, the
// vouchers referring to it (key 5) and their rows, or without any the
// same-number vouchers of both settling types (key 0). The ratio by process
// CPU time at the end. Run by hand (-DUGYV_BENCH=ON).
#include "app/banking/transfers/rules/TransferCollection.h"
#include "base/core/CodePage.h"
#include "bench/VoucherBenchKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kInvoices = 100000;
constexpr int kPartners = 1000;
namespace op = engine::op;
using vouchers::THeader;

struct BenchCompany : benchkit::TVoucherBenchCompany {
    THeader Store(uint8_t btip, const char* prefix, int number, int partner, int month, int day, double value,
                  const char* debit, const char* credit, const THeader* refers)
    {
        const PackedDate date{20, 7, uint8_t(month), uint8_t(day)};
        return benchkit::StoreOneRowVoucher(man_, {.btip = btip, .prefix = prefix, .number = number,
                                                   .partnerPrefix = "S", .partner = partner, .date = date,
                                                   .value = value, .debit = debit, .credit = credit, .fizmo = 4,
                                                   .refers = refers});
    }

    void Fill()
    {
        // The notes the list reads for each voucher it lists.
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("EXTEND07.BDT"));
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                ToCp1250(QStringLiteral("[Szállító folyószámla]\r\n1=454\r\n")));
        for (int n = 0; n < kInvoices; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            const int month = 1 + n % 12, day = 1 + n % 28;
            const double value = 1000 + n % 97;
            const THeader invoice = Store(2, "SZ", n, n % kPartners, month, day, value, "521", "454", nullptr);
            if (n % 2 == 0)
                Store(4, "BA", n, n % kPartners, month, day, value / 2, "454", "384", &invoice);
            else if (n % 8 == 1)
                Store(8, "SZ", n, n % kPartners, month, day, value, "454", "381", nullptr);
            if (n % 2000 == 1999)
                EndTransaction();
        }
        filter.from = QDate(2007, 1, 1);
        filter.to = QDate(2007, 12, 31);
    }

    transfers::TransferFilter filter;
};

void BM_TransferCollection(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    size_t listed = 0;
    TProcessCpu cpu(state, "TransferCollection");
    for (auto _ : state)
        listed = transfers::CollectTransferCandidates(company.man_, company.filter, "HUF").size();
    state.counters["listed"] = double(listed);
}

void BM_TransferBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    benchkit::TVoucherFiles files(company.man_);
    TTopFile& walk = files.walk;
    TProcessCpu cpu(state, "TransferBareReads");
    for (auto _ : state) {
        uint8_t key[255] = {2};
        THeader invoice{};
        walk.DataLen = sizeof invoice;
        for (bool more = walk.btrv(op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == 2;
             more = walk.btrv(op::kGetNext, &invoice, 0, key)) {
            walk.DataLen = sizeof invoice;
            benchkit::ReadRows(*files.items, invoice);
            if (!benchkit::ReadReferring(*files.lookup, {files.items}, invoice))
                benchkit::ReadSameNumber(*files.lookup, invoice, {4, 8});
        }
    }
}

BENCHMARK(BM_TransferCollection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransferBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchkit::PrintRatio("FKV28's collection / its bare reads", "TransferCollection", "TransferBareReads");
    return 0;
}
