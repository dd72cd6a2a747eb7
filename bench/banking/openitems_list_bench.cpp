// The open-items list FKV11, opened by its menu code after a demo login as
// the program runs it, over the invoices of bench/openitems: 100 000
// one-row invoices of 100 partners, every other one settled in full by a
// one-row bank voucher that refers to it; beside the same bare reads as
// there (the invoices by key 2, each one's row, the vouchers referring to
// it by key 5 and their rows). The ratio by process CPU time at the end.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/banking/receivables/TNyitott.h"
#include "base/controls/TSuperIO.h"
#include "engine/btrcall.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"
#include "tests/kit/TestApplication.h"
#include "bench/ProcessCpu.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

// Measures the open-items window from opening to deletion against the plain record reads for the
// same invoices. Both benchmarks share one company, built on the first call of Company() and
// before their TProcessCpu object exists, so the filling stays out of the figures. Each leaves its
// CPU time in Measured() under its own name, and main divides the two once the runs are over.
constexpr int kInvoices = 100000;
constexpr int kPartners = 100;
namespace op = engine::op;
using receivables_test::THeader;

struct BenchCompany : receivables_test::ReceivablesTest {
    void TestBody() override {}
    using ReceivablesTest::man_;
    using ReceivablesTest::Rows;
    using DemoLoginTest::Run;

    static std::string Code(const char* prefix, int width, int n)
    {
        // The width includes the prefix: Code("SZ", 8, 42) pads to 6 digits and gives SZ000042,
        // Code("P", 6, 7) gives P00007. The reads rely on these lengths, as they compare 6 bytes
        // of the partner and 8 of the voucher number.
        char text[16];
        std::snprintf(text, sizeof text, "%s%0*d", prefix, width - int(std::strlen(prefix)), n);
        return text;
    }

    void Fill()
    {
        LoggedIn();
        for (int p = 0; p < kPartners; ++p)
            Partner(Code("P", 6, p).c_str(), "Vevő");
        for (int n = 0; n < kInvoices; ++n) {
            // Commits come in batches of 2000 invoices with their bank vouchers. The last batch is
            // closed at n = 99999; kInvoices must stay a multiple of 2000, or the final
            // transaction would be left open.
            if (n % 2000 == 0)
                BeginTransaction();
            const int month = 1 + n % 12, day = 1 + n % 28;
            const std::string partner = Code("P", 6, n % kPartners);
            const double value = 1000 + n % 97;
            const THeader invoice =
                Voucher(1, Code("SZ", 8, n).c_str(), partner.c_str(), month, day, "311", "911", value);
            // As kPartners is even, n and n % kPartners are both even or both odd: a partner with
            // an even number has all its 1000 invoices settled, one with an odd number has none
            // settled.
            if (n % 2 == 0)
                Voucher(3, Code("BA", 8, n).c_str(), partner.c_str(), month, day, "384", "311", value, &invoice);
            if (n % 2000 == 1999)
                EndTransaction();
        }
    }
};

BenchCompany& Company()
{
    // Built once and never deleted, so both benchmarks see the same records. TestApplication()
    // comes first because the fixture and its windows need the application object.
    static BenchCompany* company = [] {
        TestApplication();
        auto* made = new BenchCompany;
        made->Fill();
        return made;
    }();
    return *company;
}


void BM_OpenItemsList(benchmark::State& state)
{
    BenchCompany& company = Company();
    size_t rows = 0;
    TProcessCpu cpu(state, "OpenItemsList");
    for (auto _ : state) {
        auto* window = company.Run<receivables::TNyitott>("FKV11");
        // The date has to be set before the rows are taken, since they are listed as of that day.
        // The window belongs to the caller, and its deletion is part of the measured time.
        window->SioIg->SetDate(PackedDate{20, 7, 12, 31});
        rows = company.Rows(*window).size();
        delete window;
    }
    state.counters["sheet_rows"] = double(rows);
}

void BM_OpenItemsBareReads(benchmark::State& state)
{
    BenchCompany& company = Company();
    TTopMan& man = company.man_;
    TProcessCpu cpu(state, "OpenItemsBareReads");
    for (auto _ : state) {
        for (int p = 0; p < kPartners; ++p) {
            const std::string partner = BenchCompany::Code("P", 6, p);
            // Byte 0 holds voucher type 1 and the next six the partner, with zeros behind, so the
            // walk starts at the partner's first invoice and stops when type or partner changes.
            uint8_t key[255] = {1};
            std::memcpy(key + 1, partner.data(), 6);
            std::vector<THeader> invoices;
            THeader invoice{};
            man.Bizfej()->DataLen = sizeof invoice;
            for (bool found = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &invoice, 2, key);
                 found && invoice.btip == 1 && std::memcmp(invoice.ugyf, partner.data(), 6) == 0;
                 found = man.Bizfej()->btrv(op::kGetNext, &invoice, 2, key))
                invoices.push_back(invoice);
            // The invoices are collected before this loop because the search for referring
            // vouchers uses the same Bizfej() on key 5, which would lose the place of the key 2
            // walk.
            for (const THeader& each : invoices) {
                uint8_t rowKey[255] = {};
                uint8_t record[512];
                std::memcpy(rowKey, &each, vouchers::kVoucherKeyLength);
                // The 1 behind the voucher key selects the first row, which is the only one in
                // these one-row vouchers.
                rowKey[vouchers::kVoucherKeyLength] = 1;
                man.Biztet()->DataLen = sizeof record;
                man.Biztet()->btrv(op::kGetEqual, record, 0, rowKey);
                uint8_t refKey[255] = {};
                // Key 5 begins with the type and number of the voucher referred to, laid out like
                // a voucher's own key, so the invoice's key bytes serve as the search value. A
                // settled invoice finds one bank voucher here, an open one none.
                std::memcpy(refKey, &each, vouchers::kVoucherKeyLength);
                THeader voucher{};
                man.Bizfej()->DataLen = sizeof voucher;
                for (bool found = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &voucher, 5, refKey);
                     found && voucher.htip == each.btip && std::memcmp(voucher.hszam, each.bszam, 8) == 0;
                     found = man.Bizfej()->btrv(op::kGetNext, &voucher, 5, refKey)) {
                    std::memcpy(rowKey, &voucher, vouchers::kVoucherKeyLength);
                    rowKey[vouchers::kVoucherKeyLength] = 1;
                    man.Biztet()->DataLen = sizeof record;
                    man.Biztet()->btrv(op::kGetEqual, record, 0, rowKey);
                }
                benchmark::DoNotOptimize(record);
            }
        }
    }
}

BENCHMARK(BM_OpenItemsList)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenItemsBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    // A filtered run may measure only one of the two; the check then skips the ratio, where at()
    // would throw.
    if (m.count("OpenItemsList") && m.count("OpenItemsBareReads"))
        std::printf("FKV11 / the bare reads of bench/openitems, by process CPU time: %.2f\n",
                    m.at("OpenItemsList") / m.at("OpenItemsBareReads"));
    return 0;
}
