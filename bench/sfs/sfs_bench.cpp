// The document store's reads over one version-control store of 2 000
// documents of four versions each, made once through the store itself:
// each document added and approved, then three times taken out, written
// back and approved (42 000 entries, 34 000 of them history records).
// - BM_Reload: the entry list read again from the file (a forced reload);
// - BM_ListFilesCurrent: the current versions listed (mode 2) with their
//   sizes, approval times and adders;
// - BM_BareChainWalk: the chain walked on a file opened for it, reading
//   each entry's 42 header bytes and its two strings and nothing else.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "base/sfs/TllSFS.h"
#include "bench/ProcessCpu.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kDocuments = 2000;
constexpr int kVersions = 4;

struct TBenchStore {
    QTemporaryDir folder;
    QString fileName;
    int entries = 0;

    TBenchStore()
    {
        fileName = folder.filePath(QStringLiteral("IK-2026-1.sfs"));
        TllSFS store(fileName, SFSVersionControl, 1, 1, 1, QStringLiteral("Mérő Ágnes"));
        store.ShowProgress = false;
        TDateTime date = 46000.0;
        const TDateTime second = 1.0 / 86400.0;
        for (int d = 0; d < kDocuments; ++d) {
            const QString folderName = QStringLiteral("\\iratok\\%1\\").arg(d % 20);
            const QString name = QStringLiteral("dokumentum-%1.txt").arg(d);
            for (int v = 0; v < kVersions; ++v) {
                date += second;
                if (v > 0)
                    store.CheckOut(folderName, name, date - second, QStringLiteral("szerkesztés"));
                QByteArray text = QByteArray("A dokumentum szövege, változat ") + QByteArray::number(v) + ". ";
                text = text.repeated(8);
                QBuffer buffer(&text);
                buffer.open(QIODevice::ReadOnly);
                store.AddStream(buffer, folderName, name, date, QStringLiteral("változat"));
                store.Approve(folderName, name, date, QStringLiteral("jóváhagyva"));
            }
        }
        entries = store.EntryCount();
    }
};

TBenchStore& Store()
{
    static TBenchStore* store = new TBenchStore;
    return *store;
}

void BM_Reload(benchmark::State& state)
{
    TllSFS store(Store().fileName, SFSVersionControl, 1, 1, 1, QStringLiteral("Mérő Ágnes"));
    TProcessCpu cpu(state, "Reload");
    for (auto _ : state)
        store.Reload(true);
    if (store.EntryCount() != Store().entries)
        state.SkipWithError("the reload lost entries");
}

void BM_ListFilesCurrent(benchmark::State& state)
{
    TllSFS store(Store().fileName, SFSVersionControl, 1, 1, 1, QStringLiteral("Mérő Ágnes"));
    qsizetype listed = 0;
    TProcessCpu cpu(state, "ListFilesCurrent");
    for (auto _ : state) {
        QList<TllSFSFile> files;
        store.ListFiles(files, 2);
        listed = files.size();
        benchmark::DoNotOptimize(files.data());
    }
    if (listed != kDocuments)
        state.SkipWithError("not every current version was listed");
}

void BM_BareChainWalk(benchmark::State& state)
{
    int walked = 0;
    TProcessCpu cpu(state, "BareChainWalk");
    for (auto _ : state) {
        QFile file(Store().fileName);
        file.open(QIODevice::ReadOnly);
        walked = 0;
        char header[42];
        QByteArray folder, name;
        for (qint64 position = 88; position != 0;) {
            file.seek(position);
            if (file.read(header, 42) != 42)
                break;
            for (QByteArray* text : {&folder, &name}) {
                int32_t length = 0;
                file.read(reinterpret_cast<char*>(&length), 4);
                *text = file.read(qFromLittleEndian(length));
            }
            ++walked;
            int64_t next = 0;
            std::memcpy(&next, header + 18, 8);
            position = qFromLittleEndian(next);
        }
        benchmark::DoNotOptimize(name.data());
    }
    if (walked != Store().entries)
        state.SkipWithError("the walk missed entries");
}

BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ListFilesCurrent)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareChainWalk)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Store();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintMeasuredRatio("the reload of the chain / the bare chain walk", "Reload", "BareChainWalk", 3);
    PrintMeasuredRatio("the listing of 2 000 current versions / the bare chain walk", "ListFilesCurrent", "BareChainWalk", 3);
    return 0;
}
