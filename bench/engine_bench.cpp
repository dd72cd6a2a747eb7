// The record engine against raw SQLite in the same process: 200 000 records
// of 300 bytes with three keys. Each engine case has a raw twin doing the
// same storage work with one prepared statement (for the walks one open
// cursor stepping the same index or table), and the ratio is printed at the
// end. Run by hand (-DUGYV_BENCH=ON); not a test.
#include "bench/EngineBenchKit.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace enginebench;

// Loads the same generated records into an engine file and a SQLite table, then times inserts,
// lookups and walks on both. The lookups of both sides draw on one list of ids, and the raw reads
// share one connection, while the raw insert case has a database of its own. main has to set the
// folder, load both sides and fill the ids before any case runs. A raw read that misses a record
// or counts wrongly aborts the run, so no ratio comes from incomplete work.
constexpr int kRecords = 200000;

std::string gFolder;
// Must not be empty when a lookup case runs: the index is taken modulo its size.
std::vector<int32_t> gProbes;

// The engine's side is the kit's cases (RegisterEngineCases in main).

// --- raw side ---

sqlite3* RawOpen(const std::string& file) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out the connection's own locking, so a connection may be used by one thread
    // at a time only.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        std::abort();
    // A negative cache size counts in KiB, so this is 64 MiB. PERSIST keeps the journal file
    // between transactions instead of deleting it.
    sqlite3_exec(db, "PRAGMA journal_mode = PERSIST; PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    return db;
}

// The caller owns the statement and has to finalize it.
sqlite3_stmt* RawPrepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        std::cerr << sqlite3_errmsg(db) << "\n";
        std::abort();
    }
    return stmt;
}

// Dropping the old table first lets the insert case start each pass empty. The indexes are made
// before the rows, so every insert pays for keeping them up to date.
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

// One transaction spans all the rows, so the cost of a commit is spread over 200 000 inserts.
void RawInsertAll(sqlite3* db, const char* table) {
    sqlite3_stmt* insert = RawPrepare(db, (std::string("INSERT INTO ") + table + " (rec, k0, k1, k2) VALUES (?1, ?2, ?3, ?4)").c_str());
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRecords; ++i) {
        Record r = MakeRecord(i);
        // SQLITE_STATIC makes SQLite read the record in place, without a copy; r has to live until
        // the step is done.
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

// Opened at the first call, so gFolder must be set and its raw folder must exist by then.
sqlite3* RawData() {
    static sqlite3* db = RawOpen(gFolder + "/raw/records.db");
    return db;
}

void BM_RawInsert(benchmark::State& state) {
    sqlite3* db = RawOpen(gFolder + "/raw/insert.db");
    for (auto _ : state) {
        // Dropping and making the table is kept out of the time; the inserts and their commit are
        // in it.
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
        // The blob's memory belongs to the statement and is gone after the reset, so the copy
        // comes first.
        std::memcpy(&r, sqlite3_column_blob(q, 2), sizeof r);
        sqlite3_reset(q);
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(q);
    state.SetItemsProcessed(state.iterations());
}

// The SQL must give the record as its third column and return every row; the filter is applied
// here, not in SQL.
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
        // One record in ten carries the flag, so a filtered walk must find 20 000 of the 200 000.
        if (count != (filtered ? kRecords / 10 : kRecords))
            std::abort();
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(q);
    // Counts the rows walked, not those kept, so filtered and plain walks give comparable rates.
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// SQLite ends each index entry with the row id, which pos is, so the k1 index already yields this
// order without a sort.
void BM_RawGetNext(benchmark::State& state) { RawScan(state, "SELECT pos, chg, rec FROM data ORDER BY k1, pos", false); }
void BM_RawStepNext(benchmark::State& state) { RawScan(state, "SELECT pos, chg, rec FROM data ORDER BY pos", false); }
void BM_RawFilteredScan(benchmark::State& state) { RawScan(state, "SELECT pos, chg, rec FROM data ORDER BY pos", true); }

} // namespace

BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawGetEqual);
BENCHMARK(BM_RawGetNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStepNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFilteredScan)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // mkdtemp writes the final name over the X's, so it needs a string it can change.
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 1;
    gFolder = pattern;
    std::filesystem::create_directories(gFolder + "/engine");
    std::filesystem::create_directories(gFolder + "/raw");
    CreateEngineFile(gFolder + "/engine/DATA.BDT");
    EngineInsertAll(gFolder + "/engine/DATA.BDT", kRecords);
    RawCreate(RawData(), "data");
    RawInsertAll(RawData(), "data");
    // The fixed seed gives the same ids in the same order on each run; ids may repeat.
    std::mt19937 random(42);
    for (int i = 0; i < 100000; ++i)
        gProbes.push_back(MakeRecord(int(random() % kRecords)).id);

    RegisterEngineCases(gFolder + "/engine/DATA.BDT", gFolder + "/engine/INSERT.BDT", kRecords, gProbes);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("engine / raw SQLite (time per operation)", "Raw");
    std::filesystem::remove_all(gFolder);
    return 0;
}
