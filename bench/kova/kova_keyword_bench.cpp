// KOVA's search by keywords against the bare read of the rows its statement
// gives, over a store made once: 10 000 events of one project, each with
// five keywords of its own (50 000 keywords).
// - BM_KeywordSearch: "(alma vagy korte) szilva dio eper" through the common
//   services: the statement through the data module's pool, the events
//   gathered with their keywords, the expression held on each, the found
//   events with their users' names (every event holds);
// - BM_BareKeywordSelect: the same statement with the same values prepared
//   once on the engine's connection, each column read as it is stepped into
//   the values a caller takes (texts as QString, the time stamp as QDateTime).
// The ratio by process CPU time at the end. Under UGYV_TEST_BACKEND=server
// on a throw-away server of its own. Run by hand (-DUGYV_BENCH=ON, Release).
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/SqlAccess.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tools/kova/common/KovaKeywordSearch.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaKeywords.h"
#include "tools/kova/data/KovaViews.h"
#include "tools/kova/data/TKovaDM.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kEvents = 10000;
const QStringList kFamilies{QStringLiteral("alma"), QStringLiteral("korte"), QStringLiteral("szilva"),
                            QStringLiteral("dio"), QStringLiteral("eper")};
const QString kSearch = QStringLiteral("(alma vagy korte) szilva dio eper");

struct KeywordBenchStore {
    TTestInstallation installation;
    kova::data::TKovaDM dm;
    std::unique_ptr<kova::data::TKovaViews> views;
    std::unique_ptr<kova::data::TKovaCaches> caches;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("USERSNAM.DAT"),
                             QStringLiteral("USERSSTR.DAT")});
        dm.Connect(true);
    }

    void AddUser(int32_t id, const char* name)
    {
        schema::USERSNAM_Record record{};
        record.id = id;
        record.aktiv = 1;
        PrfStd().StrToField(QString::fromUtf8(name), record.nev, int(sizeof record.nev));
        TTopFile users(nullptr);
        users.Open(installation.ProgramDir(), QStringLiteral("USERSNAM.DAT"), UsersFileOwnerName(), 0);
        uint8_t key[engine::kMaxKeyLength] = {};
        users.DataLen = sizeof record;
        users.btrv(engine::op::kInsert, &record, 0, key);
    }

    void Fill()
    {
        AddUser(1, "kovacs");
        AddUser(2, "szabo");
        const QDateTime now = QDateTime::currentDateTime();
        dm.StartTransaction();
        kova::data::KovaQueryPtr project = dm.GetQuery(
            QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (1, ?, 1, ?, 0)"));
        project->BindText(1, QStringLiteral("Gyümölcsös"));
        project->BindDateTime(2, now);
        project->Exec();
        kova::data::KovaQueryPtr event = dm.GetQuery(QStringLiteral(
            "INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
            "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, 1, 1, 1, 1, ?, ?, -1, -1, 0, 0, -1, 2, -1, -1)"));
        kova::data::KovaQueryPtr word =
            dm.GetQuery(QStringLiteral("INSERT INTO kova.WORDS (ID, Keyword, OWord) VALUES (?, ?, ?)"));
        for (int e = 1; e <= kEvents; ++e) {
            event->BindDateTime(2, now);
            event->BindText(3, QStringLiteral("Bejelentés %1: a gyümölcsfák metszése").arg(e));
            const int eventId = dm.ExecInsertNewID(*event, kova::data::KovaTable::REPORTS, 1);
            for (const QString& family : kFamilies) {
                const QString keyword = family + QString::number(e);
                word->BindText(2, keyword);
                word->BindText(3, keyword);
                dm.ExecLinkInsert(QStringLiteral("INSERT INTO kova.KEYREL (WordID, RepID) VALUES (?, ?)"),
                                  dm.ExecInsertNewID(*word, kova::data::KovaTable::WORDS, 1), eventId);
            }
        }
        dm.Commit();
        views = std::make_unique<kova::data::TKovaViews>(kova::data::KovaViewSources{
            installation.RootDir(), installation.CompanyDir(), installation.ProgramDir(), QStringLiteral("07")});
        caches = std::make_unique<kova::data::TKovaCaches>(dm);
    }
};

KeywordBenchStore& Store()
{
    return benchkit::MadeOnce<KeywordBenchStore>();
}

void Check(benchmark::State& state, int rows, int expected)
{
    if (rows != expected)
        state.SkipWithError(QStringLiteral("%1 rows, not %2").arg(rows).arg(expected).toStdString().c_str());
}

void BM_KeywordSearch(benchmark::State& state)
{
    KeywordBenchStore& store = Store();
    kova::common::TKovaKeywordSearch search(store.dm, *store.caches);
    int found = 0;
    int64_t sum = 0;
    TProcessCpu cpu(state, "KeywordSearch");
    for (auto _ : state) {
        const std::vector<kova::common::TResultData> results = search.KeywordSearch(kSearch, true, false);
        found = int(results.size());
        for (const kova::common::TResultData& result : results)
            sum += result.ReportID + result.Subject.size() + result.OwnerName.size() + result.CreatedText.size();
    }
    benchmark::DoNotOptimize(sum);
    Check(state, found, kEvents);
}

// The same statement's rows read as they are stepped, no more.
void BM_BareKeywordSelect(benchmark::State& state)
{
    KeywordBenchStore& store = Store();
    const kova::common::TKeywordExpression expression(kSearch);
    const QString sql = kova::data::TKovaKeywords(store.dm).OpenKeywordSearch(expression.Words(), true)->SQL();
    std::unique_ptr<engine::SqlStatement> select;
    std::string error;
    engine::PrepareSql(QFile::encodeName(store.installation.RootDir()).toStdString(), sql.toStdString(), false, select,
                       error);
    // The area rights' user, the active status, then each word's range.
    int parameter = 1;
    select->BindInt(parameter++, store.dm.CurrentUserID);
    select->BindInt(parameter++, 0);
    for (const QString& word : expression.Words()) {
        select->BindText(parameter++, word.toStdString());
        select->BindText(parameter++, kova::data::KeywordUpperBound(word).toStdString());
    }
    int rows = 0;
    int64_t sum = 0;
    TProcessCpu cpu(state, "BareKeywordSelect");
    for (auto _ : state) {
        bool row = false;
        rows = 0;
        for (select->Step(row); row; select->Step(row), ++rows)
            sum += QString::fromStdString(select->Text(0)).size() + select->Int(1) + select->Int(2) +
                   QString::fromStdString(select->Text(3)).size() + QString::fromStdString(select->Text(4)).size() +
                   select->Int(5) + select->Int(6) + kova::data::FromSql(select->TimeStamp(7)).date().day() +
                   select->Int(8);
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kEvents * int(kFamilies.size()));
}

BENCHMARK(BM_KeywordSearch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareKeywordSelect)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    if (m.count("KeywordSearch") && m.count("BareKeywordSelect"))
        std::printf("the keyword search over 50 000 keywords / the bare select of its rows, by process CPU time: "
                    "%.2f (target at most 3)\n",
                    m.at("KeywordSearch") / m.at("BareKeywordSelect"));
    return 0;
}
