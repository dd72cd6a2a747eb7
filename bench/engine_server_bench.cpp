// The record engine over a PostgreSQL server against bare libpq on the same
// server: 20 000 records of 300 bytes with three keys. Each engine case has a
// bare twin doing the storage work the engine's statements imply (prepared
// statements, binary values, key images as byte strings, walks in keyset
// pages of 1, 10, then 100 rows as the engine reads ahead, the page size in
// the statement's text and plans made once per statement as in the
// engine's session), and the ratio is printed at the end. The server is a
// throw-away one of the benchmark's own, reached over its socket. Run by
// hand (-DUGYV_BENCH=ON); not a test.
#include "bench/EngineBenchKit.h"
#include "tests/kit/ThrowAwayServer.h"

#include <libpq-fe.h>

#include <arpa/inet.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace enginebench;

constexpr int kRecords = 20000;

std::string gFolder;  // the installation root on the server
std::vector<int32_t> gProbes;

// The engine's side is the kit's cases (RegisterEngineCases in main).

// --- bare libpq side ---

PGconn* gRaw = nullptr;

void RawExec(const std::string& sql) {
    PGresult* result = PQexec(gRaw, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK) {
        std::cerr << PQerrorMessage(gRaw) << "\n";
        std::abort();
    }
    PQclear(result);
}

void RawPrepare(const char* name, const std::string& sql, int params) {
    PGresult* result = PQprepare(gRaw, name, sql.c_str(), params, nullptr);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        std::cerr << PQerrorMessage(gRaw) << "\n";
        std::abort();
    }
    PQclear(result);
}

// Binary parameters of one statement.
struct Values {
    std::vector<std::string> bytes;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    void Add(const void* data, size_t length) { bytes.emplace_back(static_cast<const char*>(data), length); }
    PGresult* Run(const char* statement) {
        values.clear();
        lengths.clear();
        formats.assign(bytes.size(), 1);
        for (const std::string& b : bytes) {
            values.push_back(b.data());
            lengths.push_back(int(b.size()));
        }
        return PQexecPrepared(gRaw, statement, int(bytes.size()), values.data(), lengths.data(), formats.data(), 1);
    }
};

// Order-preserving key images, as byte strings compare.
std::string IntImage(int32_t value) {
    const uint32_t flipped = htonl(uint32_t(value) ^ 0x80000000u);
    return std::string(reinterpret_cast<const char*>(&flipped), 4);
}
std::string DoubleImage(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    bits = (bits & 0x8000000000000000ull) ? ~bits : bits ^ 0x8000000000000000ull;
    std::string image(8, '\0');
    for (int i = 0; i < 8; ++i)
        image[size_t(i)] = char(bits >> (56 - 8 * i));
    return image;
}

void RawCreate(const std::string& table) {
    RawExec("DROP TABLE IF EXISTS rawbench." + table + "; CREATE TABLE rawbench." + table +
            " (pos bigserial PRIMARY KEY, chg bigint NOT NULL DEFAULT 0, rec bytea NOT NULL,"
            " k0 bytea NOT NULL, k1 bytea NOT NULL, k2 bytea NOT NULL);"
            " CREATE UNIQUE INDEX ON rawbench." + table + " (k0);"
            " CREATE INDEX ON rawbench." + table + " (k1, pos); CREATE INDEX ON rawbench." + table + " (k2, pos)");
}

void RawInsertAll(const char* statement) {
    RawExec("BEGIN");
    for (int i = 0; i < kRecords; ++i) {
        Record r = MakeRecord(i);
        Values v;
        v.Add(&r, sizeof r);
        const std::string k0 = IntImage(r.id), k2 = DoubleImage(r.amount);
        v.Add(k0.data(), k0.size());
        v.Add(r.name, sizeof r.name);
        v.Add(k2.data(), k2.size());
        PGresult* result = v.Run(statement);
        if (PQresultStatus(result) != PGRES_TUPLES_OK)
            std::abort();
        PQclear(result);
    }
    RawExec("COMMIT");
}

void BM_RawInsert(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RawCreate("ins");
        static bool prepared = false;
        if (!prepared)
            RawPrepare("ins", "INSERT INTO rawbench.ins (rec, k0, k1, k2) VALUES ($1, $2, $3, $4) RETURNING pos", 4);
        prepared = true;
        state.ResumeTiming();
        RawInsertAll("ins");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_RawGetEqual(benchmark::State& state) {
    Record r;
    size_t i = 0;
    for (auto _ : state) {
        Values v;
        const std::string k0 = IntImage(gProbes[i++ % gProbes.size()]);
        v.Add(k0.data(), k0.size());
        PGresult* result = v.Run("equal");
        if (PQntuples(result) != 1)
            std::abort();
        std::memcpy(&r, PQgetvalue(result, 0, 2), sizeof r);
        PQclear(result);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}

// A walk in keyset pages of 1, 10, then 100 rows; the page's last key image
// and position start the next. Filtered: the records with the flag counted.
void RawWalk(benchmark::State& state, const char* firstPage, const char* nextPage, bool byKey, bool filtered) {
    Record r;
    for (auto _ : state) {
        int count = 0, page = 1;
        std::string lastKey;
        int64_t lastPos = 0;
        for (bool first = true;; first = false) {
            Values v;
            const uint64_t position = htobe64(uint64_t(lastPos));
            if (!first) {
                if (byKey)
                    v.Add(lastKey.data(), lastKey.size());
                v.Add(&position, 8);
            }
            const std::string statement = std::string(first ? firstPage : nextPage) + std::to_string(page);
            PGresult* result = v.Run(statement.c_str());
            const int rows = PQntuples(result);
            for (int row = 0; row < rows; ++row) {
                const char* bytes = PQgetvalue(result, row, 2);
                if (!filtered || bytes[kFlagOffset] == 'Y') {
                    std::memcpy(&r, bytes, sizeof r);
                    ++count;
                }
            }
            if (rows > 0) {
                uint64_t pos;
                std::memcpy(&pos, PQgetvalue(result, rows - 1, 0), 8);
                lastPos = int64_t(be64toh(pos));
                if (byKey)
                    lastKey.assign(PQgetvalue(result, rows - 1, 3), size_t(PQgetlength(result, rows - 1, 3)));
            }
            PQclear(result);
            if (rows < page)
                break;
            page = page < 100 ? page * 10 : 100;
        }
        if (count != (filtered ? kRecords / 10 : kRecords))
            std::abort();
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_RawGetNext(benchmark::State& state) { RawWalk(state, "keyfirst", "keynext", true, false); }
void BM_RawStepNext(benchmark::State& state) { RawWalk(state, "stepfirst", "stepnext", false, false); }
void BM_RawFilteredScan(benchmark::State& state) { RawWalk(state, "stepfirst", "stepnext", false, true); }

// The page size is part of each walk statement's text, as in the engine.
void PrepareRawReads() {
    RawPrepare("equal", "SELECT pos, chg, rec FROM rawbench.data WHERE k0 = $1", 1);
    for (const int page : {1, 10, 100}) {
        const std::string limit = " LIMIT " + std::to_string(page), size = std::to_string(page);
        RawPrepare(("keyfirst" + size).c_str(), "SELECT pos, chg, rec, k1 FROM rawbench.data ORDER BY k1, pos" + limit, 0);
        RawPrepare(("keynext" + size).c_str(),
                   "SELECT pos, chg, rec, k1 FROM rawbench.data WHERE (k1, pos) > ($1, $2) ORDER BY k1, pos" + limit, 2);
        RawPrepare(("stepfirst" + size).c_str(), "SELECT pos, chg, rec FROM rawbench.data ORDER BY pos" + limit, 0);
        RawPrepare(("stepnext" + size).c_str(),
                   "SELECT pos, chg, rec FROM rawbench.data WHERE pos > $1 ORDER BY pos" + limit, 1);
    }
}

} // namespace

BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawGetEqual);
BENCHMARK(BM_RawGetNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStepNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFilteredScan)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    if (!server.Start()) {
        std::cerr << server.Error() << "\n";
        return 1;
    }
    gFolder = server.Root();
    std::filesystem::create_directories(gFolder + "/BENCH");
    CreateEngineFile(gFolder + "/BENCH/DATA.BDT");
    EngineInsertAll(gFolder + "/BENCH/DATA.BDT", kRecords);
    gRaw = PQconnectdb(server.SocketConnection().c_str());
    if (PQstatus(gRaw) != CONNECTION_OK) {
        std::cerr << PQerrorMessage(gRaw) << "\n";
        return 1;
    }
    // Plans made once per statement, as the engine's session has them.
    RawExec("SET plan_cache_mode = force_generic_plan; CREATE SCHEMA IF NOT EXISTS rawbench");
    RawCreate("data");
    RawPrepare("load", "INSERT INTO rawbench.data (rec, k0, k1, k2) VALUES ($1, $2, $3, $4) RETURNING pos", 4);
    RawInsertAll("load");
    RawExec("ANALYZE");
    PrepareRawReads();
    std::mt19937 random(42);
    for (int i = 0; i < 100000; ++i)
        gProbes.push_back(MakeRecord(int(random() % kRecords)).id);

    RegisterEngineCases(gFolder + "/BENCH/DATA.BDT", gFolder + "/BENCH/INSERT.BDT", kRecords, gProbes);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("engine / bare libpq on the same server (time per operation)", "Raw");
    PQfinish(gRaw);
    return 0;
}
