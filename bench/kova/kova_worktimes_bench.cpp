// "Munkaidők" against the bare reads and writes it makes, over a company
// made once: 100 events with 100 000 versions booked over 2025 by 20 users.
// - BM_WorkTimes: the window's rows through ReadWorkTimes, each version
//   (argument 0) or grouped by event and user (argument 1): the query, the
//   user names, the texts, the icons and the sort by subject;
// - BM_BareWorkTimes: the same statement on the engine's own connection,
//   its columns read as they are stepped;
// - BM_DateSheet: the by-date sheet of the year, totals and daily sums,
//   into a grid of cell items standing in for the list sheet;
// - BM_DailySums: the store's share of the sheet, the daily sums alone;
// - BM_BareCellWrites: the same cells, their texts made beforehand, written
//   into the same grid.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/ProcessCpu.h"
#include "bench/kova/KovaGridSheet.h"
#include "engine/SqlAccess.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/times/KovaWorkTimes.h"
#include "tools/kova/times/WorkTimeThreads.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEvents = 100;
constexpr int kVersions = 100000;
constexpr int kUsers = 20;
const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

struct TWorkTimesCompany {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;
    std::vector<int> users;

    TWorkTimesCompany()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        for (int id = 1; id <= kUsers; ++id) {
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id), {}, 0);
            users.push_back(id);
        }
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(1, QStringLiteral("07"), true);
        kova::data::TKovaDM& dm = com->DM();
        kova::data::TKovaProjects projects(dm);
        const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
        const int area = projects.InsertArea(project, QStringLiteral("Terület"), {}, kova::data::NoDate(), -1, 1);
        kova::data::TKovaReports reports(dm, com->Caches());
        std::vector<int> events;
        for (int i = 0; i < kEvents; ++i)
            events.push_back(reports.InsertReport(project, area, 0, QStringLiteral("Esemény %1").arg(i), -1, -1, 0, -1,
                                                  1, -1, -1));
        dm.StartTransaction();
        kova::data::KovaQueryPtr insert = dm.GetQuery(
            QStringLiteral("insert into kova.RPTRACK (RpID, VerID, Modified, UserID, Minute, ActType, Priority, "
                           "AssignID, Level) values (?, ?, ?, ?, ?, 2, 1, -1, 0)"),
            true);
        for (int i = 0; i < kVersions; ++i) {
            insert->BindInt(1, events[size_t(i % kEvents)]);
            insert->BindInt(2, 1 + i / kEvents);
            insert->BindDateTime(3, QDateTime(kFrom.addDays(i % 365), QTime(8 + i % 9, i % 60)));
            insert->BindInt(4, 1 + (i / kEvents) % kUsers);
            insert->BindInt(5, 5 + i % 56);
            insert->Exec();
        }
        dm.Commit();
    }
};

TWorkTimesCompany& Company()
{
    static auto* company = new TWorkTimesCompany;
    return *company;
}

// The statement ReadWorkTimes runs (TKovaReportStats::OpenWorkLog), the
// users bound first, for the bare read.
std::string WorkTimesSql(bool grouped)
{
    QStringList marks;
    for (int id = 1; id <= kUsers; ++id)
        marks.append(QStringLiteral("?"));
    const QString tables = QStringLiteral(" from kova.RPTRACK t join kova.REPORTS r on (r.ID=t.RpID) "
                                          "join kova.PROJECTS p on (p.ID=r.PrID) where t.UserID in (%1) and "
                                          "t.Modified>=? and t.Modified<?")
                               .arg(marks.join(QStringLiteral(", ")));
    if (grouped)
        return (QStringLiteral("select r.ID, r.Subject, p.Name, t.UserID, Max(t.Modified), Sum(t.Minute), r.Status, "
                               "r.OwnerID, r.RepTypID") +
                tables + QStringLiteral(" group by r.ID, r.Subject, p.Name, t.UserID, r.Status, r.OwnerID, r.RepTypID"))
            .toStdString();
    return (QStringLiteral("select r.ID, r.Subject, p.Name, t.UserID, t.Modified, t.Minute, r.Status, r.OwnerID, "
                           "r.RepTypID") +
            tables)
        .toStdString();
}

engine::SqlTimeStamp StampOf(const QDate& day)
{
    return {day.year(), day.month(), day.day(), 0, 0, 0, 0};
}

void Check(benchmark::State& state, size_t rows, size_t expected)
{
    if (rows != expected)
        state.SkipWithError(QStringLiteral("%1 rows, not %2").arg(rows).arg(expected).toStdString().c_str());
}

void BM_WorkTimes(benchmark::State& state)
{
    TWorkTimesCompany& company = Company();
    const bool grouped = state.range(0) == 1;
    size_t rows = 0;
    TProcessCpu cpu(state, grouped ? "WorkTimesGrouped" : "WorkTimes");
    for (auto _ : state) {
        const std::vector<kova::times::TWTData> read =
            kova::times::ReadWorkTimes(company.com->DM(), company.com->Caches(), company.users, grouped, kFrom, kTo);
        rows = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    Check(state, rows, grouped ? size_t(kEvents * kUsers) : size_t(kVersions));
}

void BM_BareWorkTimes(benchmark::State& state)
{
    TWorkTimesCompany& company = Company();
    const bool grouped = state.range(0) == 1;
    std::unique_ptr<engine::SqlStatement> statement;
    std::string error;
    engine::PrepareSql(QFile::encodeName(company.installation.RootDir()).toStdString(), WorkTimesSql(grouped), false,
                       statement, error);
    size_t rows = 0;
    int64_t sum = 0;
    TProcessCpu cpu(state, grouped ? "BareWorkTimesGrouped" : "BareWorkTimes");
    for (auto _ : state) {
        statement->Reset();
        for (int id = 1; id <= kUsers; ++id)
            statement->BindInt(id, id);
        statement->BindTimeStamp(kUsers + 1, StampOf(kFrom));
        statement->BindTimeStamp(kUsers + 2, StampOf(kTo.addDays(1)));
        bool row = false;
        rows = 0;
        // The values a caller takes: the texts and the time as Qt's.
        for (statement->Step(row); row; statement->Step(row), ++rows)
            sum += statement->Int(0) + QString::fromStdString(statement->Text(1)).size() +
                   QString::fromStdString(statement->Text(2)).size() + statement->Int(3) +
                   kova::data::FromSql(statement->TimeStamp(4)).date().day() + statement->Int(5) +
                   statement->Int(6) + statement->Int(7) + statement->Int(8);
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, grouped ? size_t(kEvents * kUsers) : size_t(kVersions));
}

BENCHMARK(BM_WorkTimes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareWorkTimes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DateSheet(benchmark::State& state)
{
    kovabench::RunDateSheet(state, *Company().com, kFrom, kTo, size_t(365 * kUsers * 3));
}

void BM_BareCellWrites(benchmark::State& state)
{
    kovabench::RunBareCellWrites(state, *Company().com, kFrom, kTo);
}

// The store's share of the sheet: the daily sums of the year alone.
void BM_DailySums(benchmark::State& state)
{
    size_t rows = 0;
    TProcessCpu cpu(state, "DailySums");
    for (auto _ : state)
        rows = kova::times::ReadDailyTimes(Company().com->DM(), true, kFrom, kTo).size();
    Check(state, rows, size_t(365 * kUsers));
}

BENCHMARK(BM_DateSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailySums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCellWrites)->Unit(benchmark::kMillisecond);

void PrintRatio(const char* what, const char* measured, const char* bare)
{
    const auto& m = Measured();
    if (m.count(measured) && m.count(bare))
        std::printf("%s, by process CPU time: %.2f (target at most 3)\n", what, m.at(measured) / m.at(bare));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio("Munkaidők over 100 000 versions / the bare statement", "WorkTimes", "BareWorkTimes");
    PrintRatio("Munkaidők grouped / the bare grouped statement", "WorkTimesGrouped", "BareWorkTimesGrouped");
    PrintRatio("the by-date sheet of 20 users over a year / the bare cell writes", "DateSheet", "BareCellWrites");
    return 0;
}
