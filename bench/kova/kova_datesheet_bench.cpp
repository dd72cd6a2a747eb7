// The by-date sheet of "Munkaidők" over a year as a team books it: 20 users,
// each booking four versions on every working day of 2025 (20 880 versions
// on 5 220 user-days), beside the bare writes of the same cells.
// - BM_DateSheet: the sheet through the sheet thread's own routine (the
//   daily sums summed by the store, the users' totals, the rows) into a grid
//   of cell items standing in for the list sheet;
// - BM_DailySums: the store's share, the daily sums alone;
// - BM_BareCellWrites: the same cells, their texts made beforehand, written
//   into the same grid.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/ProcessCpu.h"
#include "bench/kova/KovaGridSheet.h"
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

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kUsers = 20;
constexpr int kBookingsADay = 4;
const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

struct TTeamYear {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;
    int userDays = 0;

    TTeamYear()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        for (int id = 1; id <= kUsers; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id), {}, 0);
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(1, QStringLiteral("07"), true);
        kova::data::TKovaDM& dm = com->DM();
        kova::data::TKovaProjects projects(dm);
        const int project = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
        const int area = projects.InsertArea(project, QStringLiteral("Terület"), {}, kova::data::NoDate(), -1, 1);
        kova::data::TKovaReports reports(dm, com->Caches());
        // One event a user, each booking a version of it.
        std::vector<int> events;
        for (int user = 1; user <= kUsers; ++user)
            events.push_back(reports.InsertReport(project, area, 0, QStringLiteral("Munka %1").arg(user), -1, -1, 0, -1,
                                                  user, -1, -1));
        dm.StartTransaction();
        kova::data::KovaQueryPtr insert = dm.GetQuery(
            QStringLiteral("insert into kova.RPTRACK (RpID, VerID, Modified, UserID, Minute, ActType, Priority, "
                           "AssignID, Level) values (?, ?, ?, ?, ?, 2, 1, -1, 0)"),
            true);
        std::vector<int> versions(kUsers, 1);
        for (QDate day = kFrom; day <= kTo; day = day.addDays(1)) {
            if (day.dayOfWeek() > 5)
                continue;
            for (int user = 1; user <= kUsers; ++user) {
                ++userDays;
                for (int booking = 0; booking < kBookingsADay; ++booking) {
                    insert->BindInt(1, events[size_t(user - 1)]);
                    insert->BindInt(2, ++versions[size_t(user - 1)]);
                    insert->BindDateTime(3, QDateTime(day, QTime(9 + 2 * booking, user % 60)));
                    insert->BindInt(4, user);
                    insert->BindInt(5, 60 + (user * 7 + booking * 13) % 60);
                    insert->Exec();
                }
            }
        }
        dm.Commit();
    }
};

TTeamYear& Team()
{
    static auto* team = new TTeamYear;
    return *team;
}

void BM_DateSheet(benchmark::State& state)
{
    TTeamYear& team = Team();
    kovabench::RunDateSheet(state, *team.com, kFrom, kTo, size_t(team.userDays * 3));
}

void BM_BareCellWrites(benchmark::State& state)
{
    kovabench::RunBareCellWrites(state, *Team().com, kFrom, kTo);
}

// The store's share: the daily sums of the year read as the sheet reads them.
void BM_DailySums(benchmark::State& state)
{
    TTeamYear& team = Team();
    size_t rows = 0;
    TProcessCpu cpu(state, "DailySums");
    for (auto _ : state)
        rows = kova::times::ReadDailyTimes(team.com->DM(), true, kFrom, kTo).size();
    if (rows != size_t(team.userDays))
        state.SkipWithError("another number of daily sums");
}

BENCHMARK(BM_DateSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailySums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCellWrites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    if (m.count("DateSheet") && m.count("BareCellWrites"))
        std::printf("the by-date sheet of 20 users over a year / the bare cell writes, by process CPU time: %.2f "
                    "(target at most 3)\n",
                    m.at("DateSheet") / m.at("BareCellWrites"));
    return 0;
}
