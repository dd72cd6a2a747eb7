// The record engine against raw SQLite in the same process: 200 000 records
// of 300 bytes with three keys. Each engine case has a raw twin doing the
// same storage work with one prepared statement (for the walks one open
// cursor stepping the same index or table), and the ratio is printed at the
// end. Run by hand (-DUGYV_BENCH=ON); not a test.
#include "engine/FileSpec.h"
#include "engine/btrcall.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 200000;
constexpr int kRecordLength = 300;
constexpr int kFlagOffset = 40;  // 'Y' in one record of ten

namespace op = engine::op;

#pragma pack(push, 1)
struct Record {
    int32_t id;         // key 0, unique
    char name[20];      // key 1, duplicates
    double amount;      // key 2, duplicates
    char rest[kRecordLength - 32];
};
#pragma pack(pop)
static_assert(sizeof(Record) == kRecordLength);

Record MakeRecord(int i) {
    Record r;
    std::memset(&r, 'x', sizeof r);
    r.id = int32_t((uint32_t(i) * 2654435761u) & 0x7FFFFFFF);
    std::snprintf(r.name, sizeof r.name, "name%06d", (i * 7) % 5000);
    r.amount = double((i * 31) % 100000) / 100.0;
    reinterpret_cast<char*>(&r)[kFlagOffset] = i % 10 == 0 ? 'Y' : 'N';
    return r;
}

engine::FileSpec BenchSpec() {
    engine::FileSpec spec;
    spec.recordLength = kRecordLength;
    engine::KeySpec id, name, amount;
    id.flags = engine::kKeyModifiable;
    id.segments = {{1, 4, 'l', false}};
    name.flags = engine::kKeyModifiable | engine::kKeyDuplicates;
    name.segments = {{5, 20, 'c', false}};
    amount.flags = engine::kKeyModifiable | engine::kKeyDuplicates;
    amount.segments = {{25, 8, 'd', false}};
    spec.keys = {id, name, amount};
    return spec;
}

std::string gFolder;
std::vector<int32_t> gProbes;

// --- engine side ---

struct EngineFile {
    uint8_t block[128] = {};
    uint8_t key[255] = {};
    uint32_t length = 0;
    int16_t Call(uint16_t operation, void* data, uint32_t size, int8_t keyNum) {
        length = size;
        return BTRCALL(operation, block, data, &length, key, 255, keyNum);
    }
    void Path(const std::string& path) {
        std::memset(key, 0, sizeof key);
        std::memcpy(key, path.c_str(), path.size());
    }
};

void CreateEngineFile(const std::string& path) {
    std::vector<uint8_t> spec = engine::EncodeFileSpec(BenchSpec());
    EngineFile f;
    f.Path(path);
    if (f.Call(op::kCreate, spec.data(), uint32_t(spec.size()), 0) != 0)
        std::abort();
}

void EngineInsertAll(const std::string& path) {
    EngineFile f;
    f.Path(path);
    if (f.Call(op::kOpen, nullptr, 0, 0) != 0)
        std::abort();
    uint8_t none[128] = {};
    uint32_t zero = 0;
    BTRCALL(op::kBeginTransaction, none, nullptr, &zero, nullptr, 0, 0);
    for (int i = 0; i < kRecords; ++i) {
        Record r = MakeRecord(i);
        if (f.Call(op::kInsert, &r, sizeof r, 0) != 0)
            std::abort();
    }
    BTRCALL(op::kEndTransaction, none, nullptr, &zero, nullptr, 0, 0);
    f.Call(op::kClose, nullptr, 0, 0);
}

EngineFile& DataFile() {
    static EngineFile file = [] {
        EngineFile f;
        f.Path(gFolder + "/engine/DATA.BDT");
        if (f.Call(op::kOpen, nullptr, 0, 0) != 0)
            std::abort();
        return f;
    }();
    return file;
}

void BM_EngineInsert(benchmark::State& state) {
    const std::string path = gFolder + "/engine/INSERT.BDT";
    for (auto _ : state) {
        state.PauseTiming();
        CreateEngineFile(path);
        state.ResumeTiming();
        EngineInsertAll(path);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_EngineGetEqual(benchmark::State& state) {
    EngineFile& f = DataFile();
    Record r;
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(f.key, &gProbes[i++ % gProbes.size()], 4);
        if (f.Call(op::kGetEqual, &r, sizeof r, 0) != 0)
            std::abort();
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EngineGetNext(benchmark::State& state) {
    EngineFile& f = DataFile();
    Record r;
    for (auto _ : state) {
        int count = 0;
        for (int16_t s = f.Call(op::kGetFirst, &r, sizeof r, 1); s == 0; s = f.Call(op::kGetNext, &r, sizeof r, 1))
            ++count;
        if (count != kRecords)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_EngineStepNext(benchmark::State& state) {
    EngineFile& f = DataFile();
    Record r;
    for (auto _ : state) {
        int count = 0;
        for (int16_t s = f.Call(op::kStepFirst, &r, sizeof r, 0); s == 0; s = f.Call(op::kStepNext, &r, sizeof r, 0))
            ++count;
        if (count != kRecords)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The descriptor the record file compiles from (flag='Y').
std::vector<uint8_t> FlagDescriptor(const char* signature) {
    std::vector<uint8_t> d = {0, 0, uint8_t(signature[0]), uint8_t(signature[1]), 0xFF, 0x7F, 1, 0,
                              0, 1, 0, kFlagOffset, 0, 1, 0, 'Y', 1, 0, 1, 0,
                              uint8_t(kRecordLength & 0xFF), uint8_t(kRecordLength >> 8), 0, 0};
    d[0] = uint8_t(d.size());
    return d;
}

void BM_EngineFilteredScan(benchmark::State& state) {
    EngineFile& f = DataFile();
    std::vector<uint8_t> buffer(16384);
    const std::vector<uint8_t> first = FlagDescriptor("UC"), next = FlagDescriptor("EG");
    Record r;
    for (auto _ : state) {
        int count = 0;
        int16_t s = f.Call(op::kStepFirst, &r, sizeof r, 0);
        const std::vector<uint8_t>* descriptor = &first;
        while (s == 0) {
            std::memcpy(buffer.data(), descriptor->data(), descriptor->size());
            s = f.Call(op::kStepNextExtended, buffer.data(), uint32_t(buffer.size()), 0);
            if (s == 0) {
                std::memcpy(&r, buffer.data() + 8, sizeof r);
                ++count;
            }
            descriptor = &next;
        }
        if (count != kRecords / 10)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// --- raw side ---

sqlite3* RawOpen(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_exec(db, "PRAGMA journal_mode = PERSIST; PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    return db;
}

sqlite3_stmt* RawPrepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        std::cerr << sqlite3_errmsg(db) << "\n";
        std::abort();
    }
    return stmt;
}

void RawCreate(sqlite3* db, const char* table) {
    const std::string t = table;
    const std::string sql = "DROP TABLE IF EXISTS " + t + "; CREATE TABLE " + t +
                            " (pos INTEGER PRIMARY KEY AUTOINCREMENT, chg INTEGER NOT NULL DEFAULT 0,"
                            " rec BLOB NOT NULL, k0 INTEGER, k1 BLOB, k2 REAL);"
                            "CREATE UNIQUE INDEX " + t + "_k0 ON " + t + " (k0);"
                            "CREATE INDEX " + t + "_k1 ON " + t + " (k1);"
                            "CREATE INDEX " + t + "_k2 ON " + t + " (k2);";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

void RawInsertAll(sqlite3* db, const char* table) {
    sqlite3_stmt* insert = RawPrepare(db, (std::string("INSERT INTO ") + table + " (rec, k0, k1, k2) VALUES (?1, ?2, ?3, ?4)").c_str());
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRecords; ++i) {
        Record r = MakeRecord(i);
        sqlite3_bind_blob(insert, 1, &r, sizeof r, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, r.id);
        sqlite3_bind_blob(insert, 3, r.name, sizeof r.name, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, r.amount);
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::abort();
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
}

sqlite3* RawData() {
    static sqlite3* db = RawOpen(gFolder + "/raw/records.db");
    return db;
}

void BM_RawInsert(benchmark::State& state) {
    sqlite3* db = RawOpen(gFolder + "/raw/insert.db");
    for (auto _ : state) {
        state.PauseTiming();
        RawCreate(db, "ins");
        state.ResumeTiming();
        RawInsertAll(db, "ins");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_RawGetEqual(benchmark::State& state) {
    sqlite3_stmt* q = RawPrepare(RawData(), "SELECT pos, chg, rec FROM data WHERE k0 = ?1");
    Record r;
    size_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, gProbes[i++ % gProbes.size()]);
        if (sqlite3_step(q) != SQLITE_ROW)
            std::abort();
        std::memcpy(&r, sqlite3_column_blob(q, 2), sizeof r);
        sqlite3_reset(q);
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(q);
    state.SetItemsProcessed(state.iterations());
}

void RawScan(benchmark::State& state, const char* sql, bool filtered) {
    sqlite3_stmt* q = RawPrepare(RawData(), sql);
    Record r;
    for (auto _ : state) {
        int count = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(q, 2));
            if (filtered && bytes[kFlagOffset] != 'Y')
                continue;
            std::memcpy(&r, bytes, sizeof r);
            ++count;
        }
        sqlite3_reset(q);
        if (count != (filtered ? kRecords / 10 : kRecords))
            std::abort();
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(q);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_RawGetNext(benchmark::State& state) { RawScan(state, "SELECT pos, chg, rec FROM data ORDER BY k1, pos", false); }
void BM_RawStepNext(benchmark::State& state) { RawScan(state, "SELECT pos, chg, rec FROM data ORDER BY pos", false); }
void BM_RawFilteredScan(benchmark::State& state) { RawScan(state, "SELECT pos, chg, rec FROM data ORDER BY pos", true); }

// Collects the time per item of every run, to print engine/raw ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

} // namespace

BENCHMARK(BM_EngineInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineGetEqual);
BENCHMARK(BM_RawGetEqual);
BENCHMARK(BM_EngineGetNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGetNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineStepNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStepNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFilteredScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFilteredScan)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 1;
    gFolder = pattern;
    std::filesystem::create_directories(gFolder + "/engine");
    std::filesystem::create_directories(gFolder + "/raw");
    CreateEngineFile(gFolder + "/engine/DATA.BDT");
    EngineInsertAll(gFolder + "/engine/DATA.BDT");
    RawCreate(RawData(), "data");
    RawInsertAll(RawData(), "data");
    std::mt19937 random(42);
    for (int i = 0; i < 100000; ++i)
        gProbes.push_back(MakeRecord(int(random() % kRecords)).id);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\nengine / raw SQLite (time per operation)\n";
    for (const char* name : {"Insert", "GetEqual", "GetNext", "StepNext", "FilteredScan"}) {
        const auto engineRun = reporter.seconds.find(std::string("BM_Engine") + name + (std::string(name) == "Insert" ? "/iterations:3" : ""));
        const auto rawRun = reporter.seconds.find(std::string("BM_Raw") + name + (std::string(name) == "Insert" ? "/iterations:3" : ""));
        if (engineRun != reporter.seconds.end() && rawRun != reporter.seconds.end())
            std::printf("  %-13s %.2f\n", name, engineRun->second / rawRun->second);
    }
    std::filesystem::remove_all(gFolder);
    return 0;
}
