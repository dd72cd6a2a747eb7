// A designed list of 20 SzamlaEgyenleg cells, each over an account of its
// own, against the bare walks of BIZTET they imply: 1 000 000 items, each
// debiting one of the 20 accounts and crediting the next, so every cell
// reads 50 000 debit and 50 000 credit items through the account keys. The
// bare walks read the same rows by the debit and the credit key and add
// them up. The sheet viewer and the worker thread are left out: the cells
// are evaluated in their order as the worker evaluates them. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/designedlists/engine/TDesignCom.h"
#include "bench/CpuRatioReporter.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "tests/app/designedlists/DesignFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kItems = 1000000;
constexpr int kAccounts = 20;
namespace op = engine::op;

QByteArray Account(int n)
{
    char text[9];
    std::snprintf(text, sizeof text, "31%02d", n % kAccounts);
    return text;
}

struct BenchList : DesignTest {
    void TestBody() override {}
    using DesignTest::dm_;
    using DesignTest::engine_;
    using DesignTest::SetUp;

    void Fill()
    {
        for (int a = 0; a < kAccounts; ++a)
            AddAccount(Account(a).constData(), 1);
        char number[9];
        for (int n = 0; n < kItems; ++n) {
            std::snprintf(number, sizeof number, "%08d", n / 100);
            TItem item;
            item.number = number;
            item.line = uint8_t(n % 100 + 1);
            const QByteArray debit = Account(n);
            const QByteArray credit = Account(n + 1);
            item.debit = debit.constData();
            item.credit = credit.constData();
            item.amount = 1 + n % 7;
            item.month = 1 + n % 12;
            item.day = 1 + n % 28;
            AddItem(item);
        }
        // One cell a row, each with its own account.
        for (int a = 0; a < kAccounts; ++a) {
            book_.SetEntry(a + 1, 1, QStringLiteral("SzamlaEgyenleg"));
            designedlists::TCellData cell;
            cell.Row = a + 1;
            cell.Col = 1;
            cell.Fkv = QString::fromLatin1(Account(a));
            engine_->SetCellData(cell);
        }
        engine_->BuildEvaluationOrder();
    }
};

BenchList& List()
{
    static BenchList* list = [] {
        auto* made = new BenchList;
        made->SetUp();
        BeginTransaction();
        made->Fill();
        EndTransaction();
        return made;
    }();
    return *list;
}

// Every account's balance must come out the same either way: each item's
// amount once on its debit account and once, negative, on the next one.
double Expected(int account)
{
    double total = 0;
    for (int n = account; n < kItems; n += kAccounts)
        total += 1 + n % 7;
    for (int n = (account + kAccounts - 1) % kAccounts; n < kItems; n += kAccounts)
        total -= 1 + n % 7;
    return total;
}

void BM_DesignedListCells(benchmark::State& state)
{
    BenchList& list = List();
    designedlists::TDesignCom& engine = *list.engine_;
    std::vector<QString> results;
    for (auto _ : state) {
        results.clear();
        for (const designedlists::TOrderEntry& entry : engine.Order())
            results.push_back(engine.EvaluateCell(entry.Text, entry.Row, entry.Col));
    }
    if (results.size() != size_t(kAccounts))
        state.SkipWithError("the list did not run every cell");
    for (int a = 0; a < kAccounts && a < int(results.size()); ++a)
        // A cell shows its number with two decimals after a comma.
        if (QString(results[size_t(a)]).replace(u',', u'.').toDouble() != Expected(a)) {
            state.SkipWithError("a cell's balance differs from the items");
            break;
        }
}
BENCHMARK(BM_DesignedListCells)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareAccountWalks(benchmark::State& state)
{
    BenchList& list = List();
    TTopMan man;
    man.DefaultFolder = list.dm_->Man().DefaultFolder;
    TTopFile& items = *man.Biztet();
    double check = 0;
    for (auto _ : state) {
        check = 0;
        for (int a = 0; a < kAccounts; ++a) {
            const QByteArray account = Account(a).leftJustified(8, ' ');
            for (int side = 1; side <= 2; ++side) {
                schema::BIZTET_Record row{};
                uint8_t key[engine::kMaxKeyLength] = {};
                std::memcpy(key, account.constData(), 8);
                items.DataLen = sizeof row;
                for (bool on = items.btrv(op::kGetGreaterOrEqual, &row, uint8_t(side), key); on;
                     on = items.btrv(op::kGetNext, &row, uint8_t(side), key)) {
                    items.DataLen = sizeof row;
                    if (std::memcmp(side == 1 ? row.fk1 : row.fk2, account.constData(), 8) != 0)
                        break;
                    if (row.stat != 0)
                        check += side == 1 ? row.ertek : -row.ertek;
                }
            }
        }
        benchmark::DoNotOptimize(check);
    }
    if (check != 0)
        state.SkipWithError("the walks do not balance");
}
BENCHMARK(BM_BareAccountWalks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double cells = reporter.MeanCpu("BM_DesignedListCells");
    const double bare = reporter.MeanCpu("BM_BareAccountWalks");
    if (cells > 0 && bare > 0)
        std::printf("\ndesigned list cells / bare account walks (mean CPU time, this run): %.2f\n", cells / bare);
    benchmark::Shutdown();
    return 0;
}
