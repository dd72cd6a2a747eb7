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
#include "app/vouchers/Settlements.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"
#include "bench/ProcessCpu.h"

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
using vouchers::SetText;
using vouchers::THeader;

// The listing date: 2007-12-31; invoice n is due n % 120 days before it.
const PackedDate kListingDate{20, 7, 12, 31};

struct BenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::man_;
    using VoucherTest::SetUp;

    static void Code(char* field, int width, const char* prefix, int n)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%s%0*d", prefix, width - int(std::strlen(prefix)), n);
        std::memcpy(field, text, size_t(width));
    }

    THeader Store(uint8_t btip, const char* prefix, int number, int partner, const PackedDate& date,
                  const PackedDate& due, double value, const char* debit, const char* credit, const THeader* refers)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        Code(header.bszam, 8, prefix, number);
        header.bdatum[0] = date.Year;
        header.bdatum[1] = date.Month;
        header.bdatum[2] = date.Day;
        std::memcpy(header.kdatum, &date, 4);
        std::memcpy(header.fdatum, &due, 4);
        Code(header.ugyf, 6, "P", partner);
        header.stat = 1;
        header.tetdb = 1;
        header.ertek = value;
        header.fizmo = 4;
        if (refers) {
            header.htip = refers->btip;
            std::memcpy(header.hszam, refers->bszam, 8);
            std::memcpy(header.hdatum + 1, refers->bdatum, 3);
            header.hdatum[0] = 20;
        }
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<vouchers::TRow>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        std::memcpy(row.ugyf, header.ugyf, 6);
        SetText(row.fk1, debit);
        SetText(row.fk2, credit);
        row.ertek = value;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        return header;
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

BenchCompany& Company()
{
    static BenchCompany* company = [] {
        auto* made = new BenchCompany;
        made->SetUp();
        made->Fill();
        return made;
    }();
    return *company;
}


struct TFiles {
    explicit TFiles(TTopMan& man) : walk(*man.Bizfej())
    {
        man.ForceNew = true;
        lookup = man.Bizfej();
        items = man.Biztet();
    }
    TTopFile& walk;
    TTopFile* lookup = nullptr;
    TTopFile* items = nullptr;
};

void BM_OverduePasses(benchmark::State& state)
{
    BenchCompany& company = Company();
    TFiles files(company.man_);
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

void ReadRows(TTopFile& items, const THeader& header)
{
    uint8_t key[255] = {};
    uint8_t record[512];
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    items.DataLen = sizeof record;
    for (bool more = items.btrv(op::kGetGreaterOrEqual, record, 0, key);
         more && std::memcmp(record, &header, vouchers::kVoucherKeyLength) == 0;
         more = items.btrv(op::kGetNext, record, 0, key))
        items.DataLen = sizeof record;
    benchmark::DoNotOptimize(record);
}

void BM_OverdueBareReads(benchmark::State& state)
{
    BenchCompany& company = Company();
    TFiles files(company.man_);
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
                ReadRows(*files.items, invoice);
                uint8_t refKey[255] = {};
                vouchers::VoucherKeyOf(invoice, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(refKey));
                THeader voucher{};
                files.lookup->DataLen = sizeof voucher;
                bool referred = false;
                for (bool more = files.lookup->btrv(op::kGetGreaterOrEqual, &voucher, 5, refKey)
                         && vouchers::RefersTo(voucher, invoice);
                     more; more = files.lookup->btrv(op::kGetNext, &voucher, 5, refKey)
                         && vouchers::RefersTo(voucher, invoice)) {
                    referred = true;
                    ReadRows(*files.items, voucher);
                    files.lookup->DataLen = sizeof voucher;
                }
                if (referred)
                    continue;
                for (const uint8_t type : {uint8_t(3), uint8_t(7)}) {
                    uint8_t numberKey[255] = {type};
                    std::memcpy(numberKey + 1, invoice.bszam, 8);
                    files.lookup->DataLen = sizeof voucher;
                    for (bool more = files.lookup->btrv(op::kGetGreaterOrEqual, &voucher, 0, numberKey);
                         more && voucher.btip == type && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
                         more = files.lookup->btrv(op::kGetNext, &voucher, 0, numberKey))
                        files.lookup->DataLen = sizeof voucher;
                }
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
    const auto& m = Measured();
    if (m.count("OverduePasses") && m.count("OverdueBareReads"))
        std::printf("FKV10's passes / their bare reads, by process CPU time: %.2f (target at most 2)\n",
                    m.at("OverduePasses") / m.at("OverdueBareReads"));
    return 0;
}
