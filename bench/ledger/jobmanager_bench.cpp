// The job-number manager's mask load (FKV685) over 1 000 000 voucher items
// beside the bare physical scan of the item file through BTRCALL: the mask
// load reads every item in physical order too, so the ratio is the cost of
// its own work (the mask and period tests, the voucher keys kept once).
// Reported by process CPU time, as docs/performance.md states the targets.
// Run by hand (-DUGYV_BENCH=ON, Release).
#include "app/ledger/jobs/JobManager.h"
#include "base/records/TTopFile.h"
#include "bench/ledger/LedgerBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "bench/ProcessCpu.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

namespace op = engine::op;

// 1 000 000 items; JOBMANAGER_BENCH_ITEMS sets fewer where the disk has no
// room for the file (about 1 GB with its keys and journal).
const int kItems = qEnvironmentVariableIsSet("JOBMANAGER_BENCH_ITEMS")
                       ? qEnvironmentVariableIntValue("JOBMANAGER_BENCH_ITEMS")
                       : 1000000;
constexpr int kJobs = 1000;

// Ten items a voucher, the job numbers J0000..J0999 in turn, posted over
// the year.
struct Fixture {
    BenchCompany company;
    Fixture()
    {
        TestApplication();
        company.SetUp();
        CreateCompanyTables(company.installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT")});
        BeginTransaction();
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 2;
        row.stat = 1;
        char text[16];
        for (int i = 0; i < kItems; ++i) {
            std::snprintf(text, sizeof text, "V%07d", i / 10);
            std::memcpy(row.bszam, text, 8);
            row.bdatum[0] = 7;
            row.bdatum[1] = uint8_t(i / 10 % 12 + 1);
            row.bdatum[2] = uint8_t(i / 10 % 28 + 1);
            row.sor = uint8_t(i % 10 + 1);
            const uint8_t date[4] = {20, 7, uint8_t(i % 12 + 1), uint8_t(i % 28 + 1)};
            std::memcpy(row.kdatum, date, 4);
            std::memcpy(row.tdatum, date, 4);
            std::snprintf(text, sizeof text, "J%04d       ", i % kJobs);
            std::memcpy(row.muszam, text, 12);
            std::memset(row.fk1, ' ', 8);
            std::memset(row.fk2, ' ', 8);
            row.ertek = 100 + i % 50;
            InsertRecord(company.man_.Biztet(), row);
        }
        EndTransaction();
    }
};

Fixture& Data()
{
    static Fixture* fixture = new Fixture;
    return *fixture;
}


void BM_MaskLoad(benchmark::State& state)
{
    Fixture& data = Data();
    ledger::jobs::TJobChoice choice;
    choice.byMask = true;
    choice.code = ledger::jobs::JobCode("J00**");
    choice.from = PackedDate{20, 7, 1, 1};
    choice.to = PackedDate{20, 7, 12, 31};
    size_t vouchers = 0;
    TProcessCpu cpu(state, "MaskLoad");
    for (auto _ : state)
        vouchers = ledger::jobs::LoadJobVouchers(data.company.man_, choice).size();
    state.counters["vouchers"] = double(vouchers);
}

void BM_MaskLoadBareScan(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& items = *data.company.man_.Biztet();
    int64_t read = 0;
    TProcessCpu cpu(state, "MaskLoadBareScan");
    for (auto _ : state) {
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        uint32_t length = sizeof row;
        int16_t status = BTRCALL(op::kStepFirst, items.PosBlock.data(), &row, &length, key, 255, 0);
        while (status == 0) {
            ++read;
            length = sizeof row;
            status = BTRCALL(op::kStepNext, items.PosBlock.data(), &row, &length, key, 255, 0);
        }
    }
    state.counters["items"] = double(read) / double(state.iterations());
}

BENCHMARK(BM_MaskLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MaskLoadBareScan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const auto& measured = Measured();
    const auto load = measured.find("MaskLoad");
    const auto bare = measured.find("MaskLoadBareScan");
    if (load != measured.end() && bare != measured.end() && bare->second > 0)
        std::printf("FKV685 mask load / the bare physical scan, by process CPU time: %.2f (target at most 2)\n",
                    load->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
