// The record list over 1 000 000 partners: opening it at the end of the
// table and paging ten screens up with the keys, beside the bare engine calls
// the same pages need: for each of the eleven pages a Get Direct to where it
// starts and a Get Previous for every row, and one Find Percentage for each
// scroll-bar position the list asked for. The ratio of the two is the list's
// own cost; BM_KeyPagingBesideItsBareReads measures the key case and its bare
// reads in turns within one case. Run by hand (-DUGYV_BENCH=ON).
#include "tests/base/lists/kit/ListFixture.h"

#include "base/records/TTopFile.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <QTest>

#include <ctime>

namespace {

constexpr int kPartners = 1000000;
constexpr int kPages = 10;

struct Company {
    Company()
    {
        TestApplication();
        InstallDictionary(installation);
        WriteStandardFiles(installation);
        FillPartners(installation, kPartners);
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

Company& SharedCompany()
{
    static Company company;
    return company;
}

int g_rows = 0;
int g_scrollPositions = 0;

// Counts the scroll-bar positions the list asks the engine for; with
// withoutBar it leaves them out, to show the paging's own share.
class TCountingList : public TBlstd {
public:
    using TBlstd::TBlstd;
    int GetScrollPos(int row) override
    {
        ++scrollPositions;
        return withoutBar ? 0 : TBlstd::GetScrollPos(row);
    }
    int scrollPositions = 0;
    bool withoutBar = false;
};

// The list over the partner file in its shown form, at its first page.
struct PartnerList {
    PartnerList()
    {
        auto* form = new QDialog(&owner);
        form->setObjectName(QStringLiteral("PartnerLista"));
        list = new TCountingList(form);
        list->setGeometry(0, 0, 520, 400);
        list->RecLeir.Name = QStringLiteral("Ügyfél");
        list->FileName = QStringLiteral("UGYFEL.BDT");
        list->Loaded();
        list->AssignTopFile(&file);
        list->Execute(&buffer);
        g_rows = list->RowCount();
    }
    ~PartnerList() { list->AssignTopFile(nullptr); }

    // End shows the last page with the last row highlighted; the first Page
    // Up takes the highlight to the top row, and each further one, from the
    // top row, shows the page before.
    void PageByKeys()
    {
        QTest::keyClick(list->Grid(), Qt::Key_End);
        QTest::keyClick(list->Grid(), Qt::Key_PageUp);
        for (int page = 0; page < kPages; ++page)
            QTest::keyClick(list->Grid(), Qt::Key_PageUp);
        benchmark::DoNotOptimize(buffer);
    }

    Company& company = SharedCompany();  // the application before the widgets
    QWidget owner;
    TCountingList* list = nullptr;
    TTopFile file{QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr};
    Partner buffer{};
};

// The engine calls of the list's pages, on a handle of its own: for each
// page from the end backwards a Get Direct to where it starts and a Get
// Previous for every further row.
struct BarePages {
    explicit BarePages(int rows)
        : rows(std::max(rows, 1))
    {
        file.DataLen = sizeof record;
        file.btrv(13, &record, 0, key);
        for (int page = 0; page <= kPages; ++page) {
            int32_t position = 0;
            file.GetPosition(position);
            starts.push_back(position);
            for (int i = 0; i < this->rows; ++i)
                file.btrv(7, &record, 0, key);
        }
    }

    void Read()
    {
        for (int32_t start : starts) {
            file.GetDirect(start, &record, 0, key);
            for (int i = 1; i < rows; ++i)
                file.btrv(7, &record, 0, key);
        }
    }

    Company& company = SharedCompany();
    const int rows;
    TTopFile file{QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr};
    Partner record{};
    uint8_t key[255] = {};
    std::vector<int32_t> starts;
};

void BM_ListEndAndTenPagesUp(benchmark::State& state)
{
    PartnerList partners;
    TCountingList* list = partners.list;
    int iterations = 0;
    list->scrollPositions = 0;
    list->withoutBar = state.range(0) >= 1;
    for (auto _ : state) {
        ++iterations;
        if (state.range(0) == 2) {
            list->LastPage();
            for (int page = 0; page < kPages; ++page)
                list->PageUp();
            continue;
        }
        partners.PageByKeys();
    }
    g_scrollPositions = list->scrollPositions / std::max(iterations, 1);
    state.counters["rows"] = g_rows;
    state.counters["percentages"] = g_scrollPositions;
}

void BM_BareReadsOfTheSamePages(benchmark::State& state)
{
    BarePages pages(g_rows);
    for (auto _ : state) {
        pages.Read();
        for (int i = 0; state.range(0) == 0 && i < g_scrollPositions; ++i)
            benchmark::DoNotOptimize(pages.file.FindPercentage(pages.record.kod, 0));
    }
    state.counters["reads"] = double(pages.starts.size()) * pages.rows;
    state.counters["percentages"] = g_scrollPositions;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The paging through key events (without the bar) and its bare reads in
// turns, each timed by the thread's CPU clock: the two stand under the same
// load of the shared machine, which cases run one after the other do not.
// "ratio" is the list's CPU time over the bare reads' in the repetition.
void BM_KeyPagingBesideItsBareReads(benchmark::State& state)
{
    PartnerList partners;
    partners.list->withoutBar = true;
    BarePages pages(g_rows);
    double listSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        partners.PageByKeys();
        const double between = ThreadCpuSeconds();
        pages.Read();
        listSeconds += between - start;
        bareSeconds += ThreadCpuSeconds() - between;
    }
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["list_ms"] = benchmark::Counter(listSeconds * 1e3, perIteration);
    state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1e3, perIteration);
    state.counters["ratio"] = bareSeconds > 0 ? listSeconds / bareSeconds : 0;
}

void BM_FindPercentageAtTheEnd(benchmark::State& state)
{
    SharedCompany();
    TTopFile file(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    Partner record{};
    uint8_t key[255] = {};
    file.DataLen = sizeof record;
    file.btrv(13, &record, 0, key);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.FindPercentage(record.kod, 0));
}

// Argument 0: with the scroll-bar positions; 1: the page reads alone;
// 2: the same paging called directly rather than through key events.
BENCHMARK(BM_ListEndAndTenPagesUp)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadsOfTheSamePages)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListEndAndTenPagesUp)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadsOfTheSamePages)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListEndAndTenPagesUp)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyPagingBesideItsBareReads)->Unit(benchmark::kMillisecond);
// What the 12 synthetic key clicks of the list case cost by themselves,
// delivered to a widget that does nothing with them.
void BM_KeyDeliveryAlone(benchmark::State& state)
{
    SharedCompany();
    QWidget widget;
    widget.setFocusPolicy(Qt::StrongFocus);
    for (auto _ : state) {
        QTest::keyClick(&widget, Qt::Key_End);
        for (int page = 0; page <= kPages; ++page)
            QTest::keyClick(&widget, Qt::Key_PageUp);
    }
}

BENCHMARK(BM_KeyDeliveryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPercentageAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
