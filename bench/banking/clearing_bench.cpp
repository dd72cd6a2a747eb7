// FKV111's write-off walk and ARFERT's revaluation walk against the bare
// reads they imply: 100 000 one-row invoices of 1 000 partners on 311, every
// fourth one in euro with its currency row, every other one settled by a
// bank voucher that refers to it (every tenth of those short by 1.00, so
// that the write-off lists it), every eighth of the rest by a cash voucher
// of its number. The write-off rows (CollectWriteOffRows, threshold 1)
// beside the walk of the invoices by key 2 with, for each, its rows and
// currency rows, the vouchers referring to it (key 5) with theirs, or
// without any the same-number vouchers of both settling types (key 0); the
// revaluation rows (CollectRevaluationRows) beside the walk by key 0 with
// each invoice's first currency row and, for a euro invoice, its rows and
// currency rows and the referring vouchers' with theirs. Ratios by process
// CPU time at the end. Run by hand (-DUGYV_BENCH=ON).
#include "app/banking/clearing/rules/Revaluation.h"
#include "app/banking/clearing/rules/WriteOff.h"
#include "base/core/TSysr.h"
#include "bench/VoucherBenchKit.h"
#include "tests/kit/CompanyTables.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kInvoices = 100000;
constexpr int kPartners = 1000;
namespace op = engine::op;
using vouchers::THeader;

const PackedDate kDate{20, 7, 6, 15};

struct BenchCompany : benchkit::TVoucherBenchCompany {
    THeader Store(uint8_t btip, const char* prefix, int number, int partner, double value, const char* debit,
                  const char* credit, const THeader* refers, double euro)
    {
        return benchkit::StoreOneRowVoucher(man_, {.btip = btip, .prefix = prefix, .number = number,
                                                   .partner = partner, .date = kDate, .value = value,
                                                   .debit = debit, .credit = credit, .refers = refers,
                                                   .euro = euro});
    }

    void Fill()
    {
        // The rates the revaluation asks for the day (none stored: rate 0).
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("DEVIZA.BDT")});
        accounts[0] = "311";
        for (int n = 0; n < kInvoices; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            const double value = 3000 + n % 97 * 3;
            const double euro = n % 4 == 0 ? value / 300 : 0;
            const THeader invoice = Store(1, "SZ", n, n % kPartners, value, "311", "911", nullptr, euro);
            if (n % 2 == 0) {
                const double paid = n % 20 == 0 ? value - 1 : value / 2;
                Store(3, "BA", n, n % kPartners, paid, "384", "311", &invoice, euro != 0 ? paid / 305 : 0);
            } else if (n % 8 == 1) {
                Store(7, "SZ", n, n % kPartners, value, "381", "311", nullptr, 0);
            }
            if (n % 2000 == 1999)
                EndTransaction();
        }
    }

    vouchers::TAccountList accounts{}, none{};
};

void BM_WriteOffRows(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    clearing::TWriteOffParams params;
    params.from = QDate(2007, 1, 1);
    params.to = QDate(2007, 12, 31);
    params.threshold = 1;
    params.customerAccounts = company.accounts;
    params.supplierAccounts = company.none;
    size_t listed = 0;
    TProcessCpu cpu(state, "WriteOffRows");
    for (auto _ : state)
        listed = clearing::CollectWriteOffRows(company.man_, params).size();
    state.counters["listed"] = double(listed);
}

void BM_WriteOffBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    benchkit::TVoucherFiles files(company.man_);
    TProcessCpu cpu(state, "WriteOffBareReads");
    for (auto _ : state) {
        uint8_t key[255] = {1};
        std::memset(key + 1, ' ', 14);
        THeader invoice{};
        files.walk.DataLen = sizeof invoice;
        for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &invoice, 2, key); more && invoice.btip == 1;
             more = files.walk.btrv(op::kGetNext, &invoice, 2, key)) {
            files.walk.DataLen = sizeof invoice;
            benchkit::ReadRows(*files.items, invoice);
            benchkit::ReadRows(*files.amounts, invoice);
            if (!benchkit::ReadReferring(*files.lookup, {files.items, files.amounts}, invoice))
                benchkit::ReadSameNumber(*files.lookup, invoice, {3, 7});
        }
    }
}

void BM_RevaluationRows(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    clearing::TRevaluationParams params;
    params.date = QDate(2007, 6, 30);
    params.customerAccounts = company.accounts;
    params.supplierAccounts = company.none;
    size_t listed = 0;
    TProcessCpu cpu(state, "RevaluationRows");
    for (auto _ : state)
        listed = clearing::CollectRevaluationRows(company.man_, params).size();
    state.counters["listed"] = double(listed);
}

void BM_RevaluationBareReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    benchkit::TVoucherFiles files(company.man_);
    TProcessCpu cpu(state, "RevaluationBareReads");
    for (auto _ : state) {
        uint8_t key[255] = {1};
        THeader invoice{};
        files.walk.DataLen = sizeof invoice;
        for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == 1;
             more = files.walk.btrv(op::kGetNext, &invoice, 0, key)) {
            files.walk.DataLen = sizeof invoice;
            uint8_t amountKey[255] = {};
            std::memcpy(amountKey, &invoice, vouchers::kVoucherKeyLength);
            schema::BIZDEV_Record amount{};
            files.amounts->DataLen = sizeof amount;
            if (!files.amounts->btrv(op::kGetGreaterOrEqual, &amount, 0, amountKey)
                || std::memcmp(&amount, &invoice, vouchers::kVoucherKeyLength) != 0)
                continue;
            benchkit::ReadRows(*files.items, invoice);
            benchkit::ReadRows(*files.amounts, invoice);
            benchkit::ReadReferring(*files.lookup, {files.items, files.amounts}, invoice);
        }
    }
}

BENCHMARK(BM_WriteOffRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteOffBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RevaluationRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RevaluationBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchkit::PrintRatio("FKV111's walk / its bare reads", "WriteOffRows", "WriteOffBareReads", " (target at most 2)");
    benchkit::PrintRatio("ARFERT's walk / its bare reads", "RevaluationRows", "RevaluationBareReads",
                         " (target at most 2)");
    return 0;
}
