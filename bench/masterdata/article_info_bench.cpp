// The article information list loaded over 100 000 articles with three
// supplier lines each, through its own loader on the window thread, beside
// the bare key reads of the same records (the article walk and each
// article's supplier lines). Run by hand (-DUGYV_BENCH=ON).
#include "app/picklists/articleinfo/TCikkInfo.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Fills a company with articles and supplier lines once, then reads it in two ways: through the
// list's loader, driven by the event loop, and through nested key walks on two file handles. Both
// cases call SharedCompany before their timed loop, so filling the tables isn't measured. The row
// and line counters show how much each case really read, which tells whether the two times can be
// compared.
constexpr int kArticles = 100000;
constexpr int kLinesPerArticle = 3;

struct Company {
    Company()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("SZALIT.BDT")});
        // The list's parameter file is written during set-up, so it is in place before the first
        // loader is created.
        installation.WriteFile(installation.CompanyDir() + QStringLiteral("cikklis.par"),
                               ToCp1250(QStringLiteral("szallito= Szállítói kód (90) Szállítói név (200) |\n")));
        TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        TTopFile suppliers(QStringLiteral("adat"), QStringLiteral("SZALIT07.BDT"), 0, nullptr);
        // One transaction spans all 400 000 inserts: 100 000 articles and three lines for each.
        BeginTransaction();
        for (int i = 1; i <= kArticles; ++i) {
            // Zero-padded to exactly the 8 bytes copied below: 42 gives C0000042 and 100 000 gives
            // C0100000. The padding makes the byte order of the codes match their numeric order.
            const QByteArray code = "C" + QByteArray::number(i).rightJustified(7, '0');
            schema::CTORZS_Record a;
            // Fields not set below hold blanks instead of undefined bytes; this goes for numeric
            // fields as well.
            std::memset(&a, ' ', sizeof a);
            std::memcpy(a.ckod, code.constData(), 8);
            std::memcpy(a.cnev, "Cikk ", 5);
            std::memcpy(a.cnev + 5, code.constData(), 8);
            a.stat = 1;
            uint8_t key[255] = {};
            articles.DataLen = sizeof a;
            articles.btrv(engine::op::kInsert, &a, 0, key);
            for (int line = 0; line < kLinesPerArticle; ++line) {
                schema::SZALIT_Record s;
                std::memset(&s, ' ', sizeof s);
                std::memcpy(s.cikk, code.constData(), 8);
                // The first line of an article gets 0 and the other two get 1, while the supplier
                // codes run from SZ0001 to SZ0003.
                s.fo = line == 0 ? 0 : 1;
                std::memcpy(s.szkod, code.constData(), 8);
                std::memcpy(s.sznev, "Szállító", 8);
                std::memcpy(s.szallito, QByteArray("SZ000" + QByteArray::number(line + 1)).constData(), 6);
                suppliers.DataLen = sizeof s;
                suppliers.btrv(engine::op::kInsert, &s, 0, key);
            }
        }
        EndTransaction();
        Sysr().statusz = false;
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

Company& SharedCompany()
{
    static Company company;
    return company;
}

void BM_ArticleInfoLoad(benchmark::State& state)
{
    // Must come before the widget: the first call creates the application, and a QWidget can't be
    // constructed without one.
    SharedCompany();
    QWidget owner;
    int rows = 0;
    for (auto _ : state) {
        // A new list for each round, so its construction and destruction are part of the measured
        // time along with the load.
        TCikkInfo info({&owner, nullptr, nullptr, false});
        info.Load();
        // Loading proceeds as events are handled on this thread, so the loop keeps the queue
        // running until the loader reports that it is done. Reading the row count earlier could
        // give a partial list.
        while (info.Loading())
            QCoreApplication::processEvents();
        rows = int(info.LV->DataList().size());
    }
    state.counters["rows"] = rows;
}

// The same reads: the article walk by key 0 and, for each article, its
// supplier lines from its code on until the next article's.
void BM_BareKeyReads(benchmark::State& state)
{
    SharedCompany();
    TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile suppliers(QStringLiteral("adat"), QStringLiteral("SZALIT07.BDT"), 0, nullptr);
    schema::CTORZS_Record a{};
    schema::SZALIT_Record s{};
    int lines = 0;
    for (auto _ : state) {
        lines = 0;
        uint8_t articleKey[255] = {};
        articles.DataLen = sizeof a;
        for (uint16_t op = engine::op::kGetFirst; articles.btrv(op, &a, 0, articleKey) && articles.Status == 0;
             op = engine::op::kGetNext) {
            // The search key is the article code followed by zeros, so the first read lands on the
            // article's first line. For C0000001 three lines match, and the fourth read returns a
            // line of C0000002, which ends the loop by the code comparison. The last article ends
            // when the read finds no further record.
            uint8_t lineKey[255] = {};
            std::memcpy(lineKey, a.ckod, 8);
            suppliers.DataLen = sizeof s;
            for (uint16_t step = engine::op::kGetGreaterOrEqual;
                 suppliers.btrv(step, &s, 0, lineKey) && suppliers.Status == 0 && std::memcmp(s.cikk, a.ckod, 8) == 0;
                 step = engine::op::kGetNext) {
                ++lines;
                // Set again before the loop's next read, since a call can change the length to
                // that of the record it returned.
                suppliers.DataLen = sizeof s;
            }
            articles.DataLen = sizeof a;
        }
        benchmark::DoNotOptimize(lines);
    }
    // The count is reset in each round, so this is one pass: 100 000 articles with three lines
    // give 300 000.
    state.counters["lines"] = lines;
}

BENCHMARK(BM_ArticleInfoLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareKeyReads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
