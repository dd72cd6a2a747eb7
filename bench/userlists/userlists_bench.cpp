// A user list against the walk it implies: 100 000 articles of one business
// year, a list of three columns (the code with a bound that passes half of
// them, linked to the article file, the linked record's name and the VAT
// rate). The run walks the articles through the main file's filter, reads
// the linked record of each and writes its cells into the sheet; the bare
// walk reads the same articles through the same filter and the same linked
// records by key, and writes nothing. Run by hand (-DUGYV_BENCH=ON).
#include "app/userlists/rules/UserListRun.h"
#include "base/sheet/TF1Book6.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "tests/app/userlists/UserListFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kArticles = 100000;
constexpr int kPassing = kArticles / 2;
namespace op = engine::op;

struct BenchCompany : UserListFixture {
    void TestBody() override {}
    using UserListFixture::ArticleColumn;
    using UserListFixture::SetUp;

    void Fill()
    {
        char code[12];
        for (int n = 0; n < kArticles; ++n) {
            std::snprintf(code, sizeof code, "A%07d", n);
            AddArticle(installation_.CompanyDir(), 26, code, "Cikk megnevezése", 27);
        }
    }

    QString Folder() const { return installation_.CompanyDir(); }
};

QList<userlists::TListColumn> Columns()
{
    userlists::TListColumn code = BenchCompany::ArticleColumn("ckod");
    code.LinkedFile = QStringLiteral("CTORZS.BDT");
    char upper[12];
    std::snprintf(upper, sizeof upper, "A%07d", kPassing - 1);
    code.Upper = QString::fromLatin1(upper);
    userlists::TListColumn linkedName = BenchCompany::ArticleColumn("cnev");
    linkedName.Level = 2;
    return {code, linkedName, BenchCompany::ArticleColumn("afa")};
}

void BM_UserListRun(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    const QList<userlists::TListColumn> columns = Columns();
    int rows = 0;
    for (auto _ : state) {
        TF1Book6 book;
        userlists::TUserListRun run(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), columns, book, false);
        if (!run.Run(company.Folder(), 26, {}))
            state.SkipWithError("the run stopped");
        rows = book.LastRow();
    }
    if (rows < kPassing)
        state.SkipWithError("rows of the articles are missing");
    state.counters["rows"] = double(rows);
}

void BM_BareFilteredWalkAndLinkedReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    int records = 0;
    for (auto _ : state) {
        TTopFile articles(company.Folder(), QStringLiteral("CTORZS26.BDT"), -2, nullptr);
        articles.TableName = QStringLiteral("CTORZS.BDT");
        articles.LoadFieldList();
        TTopFile linked(company.Folder(), QStringLiteral("CTORZS26.BDT"), -2, nullptr);
        char upper[12];
        std::snprintf(upper, sizeof upper, "A%07d", kPassing - 1);
        articles.SetWhere(QStringLiteral("(ckod<='%1')").arg(QString::fromLatin1(upper)));
        records = 0;
        schema::CTORZS_Record article{};
        schema::CTORZS_Record linkedArticle{};
        uint8_t key[engine::kMaxKeyLength] = {};
        articles.DataLen = sizeof article;
        for (bool found = articles.btrv(filtered_op::kGetFirst, &article, 0, key); found;
             found = articles.btrv(op::kGetNextExtended, &article, 0, key)) {
            uint8_t linkedKey[engine::kMaxKeyLength] = {};
            std::memcpy(linkedKey, article.ckod, sizeof article.ckod);
            linked.DataLen = sizeof linkedArticle;
            if (linked.btrv(op::kGetEqual, &linkedArticle, 0, linkedKey))
                ++records;
            articles.DataLen = sizeof article;
        }
    }
    if (records != kPassing)
        state.SkipWithError("wrong count of the filtered articles");
    state.counters["records"] = double(records);
}

} // namespace

BENCHMARK(BM_UserListRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFilteredWalkAndLinkedReads)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double list = reporter.MeanCpu("BM_UserListRun");
    const double bare = reporter.MeanCpu("BM_BareFilteredWalkAndLinkedReads");
    if (list > 0 && bare > 0)
        std::printf("\nuser list run / bare filtered walk and linked reads (mean CPU time, this run): %.2f\n", list / bare);
    benchmark::Shutdown();
    return 0;
}
