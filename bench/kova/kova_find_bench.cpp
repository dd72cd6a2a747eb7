// "Keresés" over 50 000 events against the bare read of the rows its
// statement gives, over a store made once: 50 000 events of one project,
// each with two keywords of its own ("alma<n>", "korte<n>").
// - BM_FindWindow: "alma korte" typed into the search window and searched
//   (the keyword statement through the data module, the expression held on
//   each event, the hits with their users' names listed in the window's
//   table, the first one selected); every event is a hit;
// - BM_BareFindSelect: the same statement with the same values prepared
//   once on the engine's connection, each column read as it is stepped into
//   the values a caller takes (texts as QString, the time stamp as QDateTime).
// The ratio by process CPU time at the end. Under UGYV_TEST_BACKEND=server
// on a throw-away server of its own. Run by hand (-DUGYV_BENCH=ON, Release).
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/SqlAccess.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/KovaKeywordSearch.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaKeywords.h"
#include "tools/kova/find/TfrmFind.h"

#include <QComboBox>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <memory>

namespace {

constexpr int kEvents = 50000;
constexpr int kRowsAStatement = 200;
const QString kSearch = QStringLiteral("alma korte");

// "(…), (…), …": count rows of one insert.
QString Rows(int count, const QString& row)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << row;
    return rows.join(QStringLiteral(", "));
}

struct FindBenchStore {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;

    void SetUp()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        for (int id = 0; id <= 2; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("Felhasználó %1").arg(id));
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(1, QStringLiteral("07"), true);
    }

    void Fill()
    {
        kova::data::TKovaDM& dm = com->DM();
        const QDateTime now = QDateTime::currentDateTime();
        dm.StartTransaction();
        kova::data::KovaQueryPtr project = dm.GetQuery(
            QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (1, ?, 1, ?, 0)"),
            true);
        project->BindText(1, QStringLiteral("Gyümölcsös"));
        project->BindDateTime(2, now);
        project->Exec();
        // Many rows a statement, the IDs given here and the counters set
        // after: one statement a row took the server beyond a quarter of an
        // hour on a loaded machine.
        const QString subject = QStringLiteral("Bejelentés %1: a gyümölcsfák metszése");
        for (int first = 1; first <= kEvents; first += kRowsAStatement) {
            const int count = std::min(kRowsAStatement, kEvents - first + 1);
            kova::data::KovaQueryPtr events = dm.GetQuery(
                QStringLiteral("INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, "
                               "FormID, FmVer, Status, MsgID, AssignID, TaskID, DocID) VALUES ") +
                    Rows(count, QStringLiteral("(?, 1, 1, 1, 1, ?, ?, -1, -1, 0, 0, -1, 2, -1, -1)")),
                true);
            kova::data::KovaQueryPtr words = dm.GetQuery(
                QStringLiteral("INSERT INTO kova.WORDS (ID, Keyword, OWord) VALUES ") +
                    Rows(2 * count, QStringLiteral("(?, ?, ?)")),
                true);
            kova::data::KovaQueryPtr links = dm.GetQuery(
                QStringLiteral("INSERT INTO kova.KEYREL (WordID, RepID) VALUES ") +
                    Rows(2 * count, QStringLiteral("(?, ?)")),
                true);
            int eventValue = 1;
            int wordValue = 1;
            int linkValue = 1;
            for (int e = first; e < first + count; ++e) {
                events->BindInt(eventValue++, e);
                events->BindDateTime(eventValue++, now);
                events->BindText(eventValue++, subject.arg(e));
                int wordId = 2 * e - 1;
                for (const QString& family : {QStringLiteral("alma"), QStringLiteral("korte")}) {
                    const QString keyword = family + QString::number(e);
                    words->BindInt(wordValue++, wordId);
                    words->BindText(wordValue++, keyword);
                    words->BindText(wordValue++, keyword);
                    links->BindInt(linkValue++, wordId++);
                    links->BindInt(linkValue++, e);
                }
            }
            events->Exec();
            words->Exec();
            links->Exec();
        }
        kova::data::KovaQueryPtr counter =
            dm.GetQuery(QStringLiteral("UPDATE kova.KOVAIDS SET LastID = ? WHERE TableName = ?"), true);
        for (const auto& [table, last] : {std::pair{QStringLiteral("REPORTS"), kEvents},
                                          std::pair{QStringLiteral("WORDS"), 2 * kEvents}}) {
            counter->BindInt(1, last);
            counter->BindText(2, table);
            counter->Exec();
        }
        dm.Commit();
    }
};

FindBenchStore& Store()
{
    return benchkit::MadeOnce<FindBenchStore>();
}

void Check(benchmark::State& state, int rows, int expected)
{
    if (rows != expected)
        state.SkipWithError(QStringLiteral("%1 rows, not %2").arg(rows).arg(expected).toStdString().c_str());
}

void BM_FindWindow(benchmark::State& state)
{
    FindBenchStore& store = Store();
    kova::find::TfrmFind window(*store.com, nullptr);
    window.findChild<QComboBox*>(QStringLiteral("cbText"))->setEditText(kSearch);
    int found = 0;
    {
        TProcessCpu cpu(state, "FindWindow");
        for (auto _ : state) {
            window.Search();
            found = window.Results().rowCount();
        }
    }
    Check(state, found, kEvents);
}

// The same statement's rows read as they are stepped, no more.
void BM_BareFindSelect(benchmark::State& state)
{
    FindBenchStore& store = Store();
    const kova::common::TKeywordExpression expression(kSearch);
    const QString sql = kova::data::TKovaKeywords(store.com->DM()).OpenKeywordSearch(expression.Words(), true)->SQL();
    std::unique_ptr<engine::SqlStatement> select;
    std::string error;
    engine::PrepareSql(QFile::encodeName(store.installation.RootDir()).toStdString(), sql.toStdString(), false, select,
                       error);
    // The area rights' user, the active status, then each word's range.
    int parameter = 1;
    select->BindInt(parameter++, store.com->DM().CurrentUserID);
    select->BindInt(parameter++, 0);
    for (const QString& word : expression.Words()) {
        select->BindText(parameter++, word.toStdString());
        select->BindText(parameter++, kova::data::KeywordUpperBound(word).toStdString());
    }
    int rows = 0;
    int64_t sum = 0;
    {
        TProcessCpu cpu(state, "BareFindSelect");
        for (auto _ : state) {
            bool row = false;
            rows = 0;
            for (select->Step(row); row; select->Step(row), ++rows)
                sum += QString::fromStdString(select->Text(0)).size() + select->Int(1) + select->Int(2) +
                       QString::fromStdString(select->Text(3)).size() + QString::fromStdString(select->Text(4)).size() +
                       select->Int(5) + select->Int(6) + kova::data::FromSql(select->TimeStamp(7)).date().day() +
                       select->Int(8);
        }
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kEvents * 2);
}

BENCHMARK(BM_FindWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFindSelect)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    if (m.count("FindWindow") && m.count("BareFindSelect"))
        std::printf("\"Keresés\" over 50 000 events / the bare select of its rows, by process CPU time: "
                    "%.2f (target at most 3)\n",
                    m.at("FindWindow") / m.at("BareFindSelect"));
    return 0;
}
