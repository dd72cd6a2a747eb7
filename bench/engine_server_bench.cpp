// The record engine over a PostgreSQL server against bare libpq on the same
// server: 20 000 records of 300 bytes with three keys. Each engine case has a
// bare twin doing the storage work the engine's statements imply (prepared
// statements, binary values, key images as byte strings, walks in keyset
// pages of 1, 10, then 100 rows as the engine reads ahead), and the ratio is
// printed at the end. The server is a throw-away one of the benchmark's own,
// reached over its socket. Run by hand (-DUGYV_BENCH=ON); not a test.
#include "engine/FileSpec.h"
#include "engine/btrcall.h"
#include "tests/kit/ThrowAwayServer.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <arpa/inet.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 20000;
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

std::string gFolder;  // the installation root on the server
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

void Transaction(uint16_t operation) {
    uint8_t none[128] = {};
    uint32_t zero = 0;
    if (BTRCALL(operation, none, nullptr, &zero, nullptr, 0, 0) != 0)
        std::abort();
}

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
    Transaction(op::kBeginTransaction);
    for (int i = 0; i < kRecords; ++i) {
        Record r = MakeRecord(i);
        if (f.Call(op::kInsert, &r, sizeof r, 0) != 0)
            std::abort();
    }
    Transaction(op::kEndTransaction);
    f.Call(op::kClose, nullptr, 0, 0);
}

EngineFile& DataFile() {
    static EngineFile file = [] {
        EngineFile f;
        f.Path(gFolder + "/BENCH/DATA.BDT");
        if (f.Call(op::kOpen, nullptr, 0, 0) != 0)
            std::abort();
        return f;
    }();
    return file;
}

void BM_EngineInsert(benchmark::State& state) {
    const std::string path = gFolder + "/BENCH/INSERT.BDT";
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

void EngineWalk(benchmark::State& state, uint16_t first, uint16_t next, int8_t keyNum) {
    EngineFile& f = DataFile();
    Record r;
    for (auto _ : state) {
        int count = 0;
        for (int16_t s = f.Call(first, &r, sizeof r, keyNum); s == 0; s = f.Call(next, &r, sizeof r, keyNum))
            ++count;
        if (count != kRecords)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_EngineGetNext(benchmark::State& state) { EngineWalk(state, op::kGetFirst, op::kGetNext, 1); }
void BM_EngineStepNext(benchmark::State& state) { EngineWalk(state, op::kStepFirst, op::kStepNext, 0); }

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
            const uint64_t pageSize = htobe64(uint64_t(page));
            const uint64_t position = htobe64(uint64_t(lastPos));
            if (!first) {
                if (byKey)
                    v.Add(lastKey.data(), lastKey.size());
                v.Add(&position, 8);
            }
            v.Add(&pageSize, 8);
            PGresult* result = v.Run(first ? firstPage : nextPage);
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

void PrepareRawReads() {
    RawPrepare("equal", "SELECT pos, chg, rec FROM rawbench.data WHERE k0 = $1", 1);
    RawPrepare("keyfirst", "SELECT pos, chg, rec, k1 FROM rawbench.data ORDER BY k1, pos LIMIT $1", 1);
    RawPrepare("keynext",
               "SELECT pos, chg, rec, k1 FROM rawbench.data WHERE (k1, pos) > ($1, $2) ORDER BY k1, pos LIMIT $3", 3);
    RawPrepare("stepfirst", "SELECT pos, chg, rec FROM rawbench.data ORDER BY pos LIMIT $1", 1);
    RawPrepare("stepnext", "SELECT pos, chg, rec FROM rawbench.data WHERE pos > $1 ORDER BY pos LIMIT $2", 2);
}

// Collects the time per item of every run, to print engine/bare ratios.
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
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    if (!server.Start()) {
        std::cerr << server.Error() << "\n";
        return 1;
    }
    gFolder = server.Root();
    std::filesystem::create_directories(gFolder + "/BENCH");
    CreateEngineFile(gFolder + "/BENCH/DATA.BDT");
    EngineInsertAll(gFolder + "/BENCH/DATA.BDT");
    gRaw = PQconnectdb(server.SocketConnection().c_str());
    if (PQstatus(gRaw) != CONNECTION_OK) {
        std::cerr << PQerrorMessage(gRaw) << "\n";
        return 1;
    }
    RawExec("CREATE SCHEMA IF NOT EXISTS rawbench");
    RawCreate("data");
    RawPrepare("load", "INSERT INTO rawbench.data (rec, k0, k1, k2) VALUES ($1, $2, $3, $4) RETURNING pos", 4);
    RawInsertAll("load");
    RawExec("ANALYZE");
    PrepareRawReads();
    std::mt19937 random(42);
    for (int i = 0; i < 100000; ++i)
        gProbes.push_back(MakeRecord(int(random() % kRecords)).id);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\nengine / bare libpq on the same server (time per operation)\n";
    for (const char* name : {"Insert", "GetEqual", "GetNext", "StepNext", "FilteredScan"}) {
        const std::string suffix = std::string(name) == "Insert" ? "/iterations:3" : "";
        const auto engineRun = reporter.seconds.find(std::string("BM_Engine") + name + suffix);
        const auto rawRun = reporter.seconds.find(std::string("BM_Raw") + name + suffix);
        if (engineRun != reporter.seconds.end() && rawRun != reporter.seconds.end())
            std::printf("  %-13s %.2f\n", name, engineRun->second / rawRun->second);
    }
    PQfinish(gRaw);
    return 0;
}
