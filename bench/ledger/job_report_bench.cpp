// The job report (FKV691) over 100 000 vouchers of two items beside the bare
// reads it implies: every header of the period by posting date (key 6) and
// each of its items by key 0. The ratio of the two is the cost of the
// build's own work (the tree walked per item and group, its table, the
// sorted summary); it is printed by process CPU time, the measure the
// target in docs/performance.md is stated in. Run by hand (-DUGYV_BENCH=ON).
#include "app/ledger/jobs/JobReport.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "bench/ledger/LedgerBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "bench/ProcessCpu.h"
#include "bench/ledger/BareJournalReads.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

namespace op = engine::op;
using namespace ledger::jobs;

constexpr int kVouchers = 100000;
constexpr int kItemsPerVoucher = 2;

// Items on 51../38.. and 91../31.., job numbers M0000..M0999; a report of
// four groups of two accounts with two masks each.
struct Fixture {
    BenchCompany company;
    TJobTreeNode report;
    Fixture()
    {
        TestApplication();
        company.SetUp();
        CreateCompanyTables(company.installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("SPECAR.BDT")});
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        const char* debits[] = {"51", "52", "91", "31"};
        const char* credits[] = {"38", "454", "311", "911"};
        BeginTransaction();
        TTopFile* headers = company.man_.Bizfej();
        TTopFile* items = company.man_.Biztet();
        char code[16];
        for (int v = 0; v < kVouchers; ++v) {
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = 1;
            header.stat = 1;
            header.tetdb = kItemsPerVoucher;
            std::snprintf(code, sizeof code, "V%07d", v);
            Put(header.bszam, 8, code);
            header.bdatum[0] = 7;
            header.bdatum[1] = uint8_t(v % 12 + 1);
            header.bdatum[2] = uint8_t(v % 28 + 1);
            const uint8_t posted[4] = {20, 7, header.bdatum[1], header.bdatum[2]};
            std::memcpy(header.kdatum, posted, 4);
            InsertRecord(headers, header);
            for (int line = 1; line <= kItemsPerVoucher; ++line) {
                auto row = Zero<schema::BIZTET_Record>();
                std::memcpy(&row, &header, 12);
                row.sor = uint8_t(line);
                Put(row.fk1, 8, debits[(v + line) % 4]);
                Put(row.fk2, 8, credits[(v * 3 + line) % 4]);
                Put(row.fk3, 8, "");
                Put(row.fk4, 8, "");
                std::snprintf(code, sizeof code, "M%04d", (v * kItemsPerVoucher + line) % 1000);
                Put(row.muszam, 12, code);
                Put(row.ckod, 8, "");
                row.ertek = 100 + line;
                std::memcpy(row.kdatum, posted, 4);
                row.stat = 1;
                InsertRecord(items, row);
            }
        }
        EndTransaction();
        report.text = QStringLiteral("Jelentés");
        for (int g = 0; g < 4; ++g) {
            TJobTreeNode group{QStringLiteral("Csoport %1").arg(g), {}};
            for (const char* account : {debits[g], credits[(g + 1) % 4]})
                group.children.push_back({QString::fromLatin1(account),
                                          {{QStringLiteral("M0%1**").arg(g), {}}, {QStringLiteral("M1***"), {}}}});
            report.children.push_back(group);
        }
    }
};

// Made at the first case; freed at the end, so that its installation goes.
std::unique_ptr<Fixture>& FixtureSlot()
{
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}

Fixture& Data()
{
    if (!FixtureSlot())
        FixtureSlot() = std::make_unique<Fixture>();
    return *FixtureSlot();
}


// The build and the summary sheet, as "&Kivonat" makes them.
void BM_JobReport(benchmark::State& state)
{
    Fixture& data = Data();
    size_t stored = 0;
    TProcessCpu cpu(state, "JobReport");
    for (auto _ : state) {
        TJobReportParams params;
        params.report = data.report;
        params.from = {7, 1, 1};
        params.to = {7, 12, 31};
        const std::vector<TJobReportRecord> records = CollectJobReport(data.company.man_, params);
        TF1Book6 book;
        TJobReportSheet sheet;
        sheet.reportName = data.report.text;
        sheet.texts = QStringList(20, QString());
        sheet.heads = QStringLiteral("Csoport|Tartozik|Követel|Egyenleg");
        WriteJobReport(book, data.company.man_, sheet, records);
        stored += records.size();
    }
    benchmark::DoNotOptimize(stored);
}

void BM_JobReportBareReads(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& headers = *data.company.man_.Bizfej();
    TTopFile& items = *data.company.man_.Biztet();
    int64_t read = 0;
    TProcessCpu cpu(state, "JobReportBareReads");
    for (auto _ : state)
        read += ReadHeadersWithItems(headers, items);
    benchmark::DoNotOptimize(read);
}

BENCHMARK(BM_JobReport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JobReportBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FixtureSlot().reset();
    const std::map<std::string, double>& measured = Measured();
    const auto report = measured.find("JobReport");
    const auto bare = measured.find("JobReportBareReads");
    if (report != measured.end() && bare != measured.end() && bare->second > 0)
        std::printf("FKV691 job report / its bare header walk and item reads, by process CPU time: %.2f "
                    "(target at most 3)\n",
                    report->second / bare->second);
    return 0;
}
