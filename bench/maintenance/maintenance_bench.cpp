// The maintenance tools beside the engine work they come to. Rebuild: a
// 200 000-record file rewritten on a copy and swapped in (RewriteRecordFile),
// beside CopyRecordFile of the same file. Check: a company year of every
// table of the schema checked against its definition (TRecordFileCheck, no
// repair needed), beside the bare open, Stat and close of each file. Run by
// hand (-DUGYV_BENCH=ON, Release); the ratio lines close the run.
#include "bench/CpuRatioReporter.h"
#include "bench/EngineBenchKit.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"
#include "tools/maintenance/RecordFileCheck.h"
#include "tools/maintenance/RecordRewrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Times each maintenance job next to the engine calls it is built on and prints the ratio of each
// pair at the end. Two fixtures hold the data: one large file for Rebuild and CopyFile, and a
// folder of empty tables with templates for CheckCompany and BareStats. Each fixture is made on
// the first call that asks for it, before the timed loop, and shared by both cases of its pair.
// The timed bodies must therefore leave the fixture as they found it, which is why backups and
// copies are deleted between rounds.
constexpr int kRecords = 200000;

// Puts a path into the fixed key buffer that BTRCALL takes. At most 254 characters are copied into
// the zeroed 255-byte array, so a terminating zero remains. The length is passed by reference
// because the engine may write the returned size back; callers set it anew before a call that
// depends on it.
int16_t Call(uint16_t operation, uint8_t* block, void* data, uint32_t& length, const std::string& path, int8_t key) {
    std::array<char, 255> name{};
    std::strncpy(name.data(), path.c_str(), name.size() - 1);
    return BTRCALL(operation, block, data, &length, name.data(), 255, key);
}

// Creates an empty record file from its encoded specification and returns the engine's status. The
// position block is dropped afterwards, so the file must be opened separately before use.
int16_t CreateFile(const std::string& path, const engine::FileSpec& spec) {
    std::vector<uint8_t> buffer = engine::EncodeFileSpec(spec);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(buffer.size());
    return Call(engine::op::kCreate, block.data(), buffer.data(), length, path, 0);
}

// The file behind Rebuild and CopyFile. The members initialise in declaration order: folder needs
// dir, and path needs folder, so they can't be reordered. The temporary directory is removed
// together with the object.
struct TBigFile {
    QTemporaryDir dir;
    std::string folder = QFile::encodeName(dir.path()).toStdString();
    std::string path = folder + "/BIG.BDT";
    TBigFile() {
        engine::FileSpec spec;
        spec.recordLength = enginebench::kRecordLength;
        // The keys cover adjoining bytes, counted from 1: 1 to 4, 5 to 24 and 25 to 32. The first
        // has no duplicates flag, so each record made must carry a different value there or its
        // insert is refused.
        spec.keys.push_back({engine::kKeyModifiable, ' ', {{1, 4, 'l', false}}});
        spec.keys.push_back({engine::kKeyModifiable | engine::kKeyDuplicates, ' ', {{5, 20, 'c', false}}});
        spec.keys.push_back({engine::kKeyModifiable | engine::kKeyDuplicates, ' ', {{25, 8, 'd', false}}});
        CreateFile(path, spec);
        std::array<uint8_t, engine::kPosBlockSize> block{};
        uint32_t length = 0;
        Call(engine::op::kOpen, block.data(), nullptr, length, path, 0);
        std::array<uint8_t, engine::kPosBlockSize> none{};
        for (int i = 0; i < kRecords; ++i) {
            // Inserts are grouped 5000 to a transaction. A transaction opens at 0, 5000 and so on
            // and closes at 4999, 9999 and so on; the last record, 199 999, closes the fortieth.
            // The record count must stay a multiple of 5000, or the last transaction would be left
            // open at the close.
            if (i % 5000 == 0)
                BTRCALL(engine::op::kBeginTransaction, none.data(), nullptr, &length, nullptr, 0, 0);
            enginebench::Record r = enginebench::MakeRecord(i);
            length = sizeof r;
            Call(engine::op::kInsert, block.data(), &r, length, path, 0);
            if (i % 5000 == 4999)
                BTRCALL(engine::op::kEndTransaction, none.data(), nullptr, &length, nullptr, 0, 0);
        }
        length = 0;
        Call(engine::op::kClose, block.data(), nullptr, length, path, 0);
    }
};

TBigFile& Big() {
    static TBigFile file;
    return file;
}

// Each round rewrites the file that the round before swapped in, so the path and record count stay
// the same throughout. The copied count is compared with the full record count to catch a rewrite
// that drops records.
void Rebuild(benchmark::State& state) {
    TBigFile& big = Big();
    for (auto _ : state) {
        const maintenance::TRewriteResult result =
            maintenance::RewriteRecordFile(big.path, "", [](std::vector<uint8_t>&) { return true; });
        state.PauseTiming();
        if (!result.Ok() || result.copied != kRecords)
            state.SkipWithError("rewrite failed");
        // The backup is removed while the clock is stopped, so its deletion isn't counted and
        // backups don't pile up between rounds.
        engine::DeleteRecordFile(result.backup);
        state.ResumeTiming();
    }
}

void CopyFile(benchmark::State& state) {
    TBigFile& big = Big();
    for (auto _ : state) {
        if (engine::CopyRecordFile(big.path, big.folder + "/COPY.BDT") != 0)
            state.SkipWithError("copy failed");
        state.PauseTiming();
        // Deleted outside the timing, so the next round again copies to a name that doesn't exist
        // yet.
        engine::DeleteRecordFile(big.folder + "/COPY.BDT");
        state.ResumeTiming();
    }
}

// Every table of the schema as a company year's empty file and its template.
struct TCompany {
    QTemporaryDir dir;
    QString company = dir.path() + QStringLiteral("/DEMO");
    QString templates = dir.path() + QStringLiteral("/Null");
    std::vector<maintenance::TDictTable> tables;
    std::vector<std::string> paths;
    TCompany() {
        QDir().mkpath(company);
        QDir().mkpath(templates);
        for (const schema::TableDef& table : schema::AllTables()) {
            const QString name = QString::fromLatin1(table.name);
            tables.push_back({name, table.fileSpec, table.perYear, 0});
            // Per-year tables take the year 26 in their path, the others an empty year.
            // CheckCompany passes the same year, and the two must agree for the check to find
            // these files.
            const QString path = maintenance::YearFilePath(company, name, table.perYear ? QStringLiteral("26") : QString());
            paths.push_back(maintenance::NativePath(path));
            CreateFile(paths.back(), table.fileSpec);
            // The template gets the same specification as the company's file, so a comparison of
            // the two has nothing to report.
            CreateFile(maintenance::NativePath(templates + QLatin1Char('/') + name), table.fileSpec);
        }
    }
};

TCompany& Company() {
    static TCompany company;
    return company;
}

// Counts the rows the check reports through its callback. One row, or an unrepaired file, marks
// the case as failed, because the timing is meant for a company that needs no repair.
void CheckCompany(benchmark::State& state) {
    TCompany& company = Company();
    for (auto _ : state) {
        int rows = 0;
        maintenance::TRecordFileCheck check(company.tables, {company.templates, false, false},
                                            [&](const QString&, maintenance::TMark) { ++rows; }, [](const QString&) {});
        check.CheckRecordFiles(company.company, QStringLiteral("26"), 0);
        if (rows != 0 || check.Unrepaired())
            state.SkipWithError("the company did not check clean");
    }
    state.counters["files"] = double(company.paths.size());
}

void BareStats(benchmark::State& state) {
    TCompany& company = Company();
    std::vector<uint8_t> buffer(16384);
    for (auto _ : state) {
        for (const std::string& path : company.paths) {
            std::array<uint8_t, engine::kPosBlockSize> block{};
            uint32_t length = 0;
            Call(engine::op::kOpen, block.data(), nullptr, length, path, engine::openmode::kReadOnly);
            // The Stat call needs the whole buffer size as its input length, so it is set again
            // for each file after the open used zero.
            length = uint32_t(buffer.size());
            Call(engine::op::kStat, block.data(), buffer.data(), length, path, 0);
            length = 0;
            Call(engine::op::kClose, block.data(), nullptr, length, path, 0);
        }
    }
}

} // namespace

BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CopyFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CheckCompany)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BareStats)->Unit(benchmark::kMillisecond)->Iterations(5);

// Written out in place of BENCHMARK_MAIN so that the reporter can be supplied. The ratios are
// asked for after the run, when the reporter has seen the results, and by the benchmark functions'
// names, so renaming one means changing its name here too.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Rebuild", "CopyFile");
    reporter.PrintRatio("CheckCompany", "BareStats");
    benchmark::Shutdown();
    return 0;
}
