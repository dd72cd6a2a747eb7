// The voucher save over a PostgreSQL server against bare libpq on the same
// server: 1 000 new ten-line invoices saved through `TTetelSave`, each in
// its own transaction, in a test company the kit puts on a throw-away
// server of the benchmark's own (reached over TCP, as workstations reach
// it); beside them the bare engine operations such a save implies, and
// the bare libpq statements of those operations: in one transaction the
// ten rows and the header inserted and every balance record of a line
// (two accounts, two stock records) and the partner read by key and
// rewritten by position and change stamp, prepared, binary values, into
// tables shaped exactly as the engine's (made LIKE them, so with the same
// key columns and indexes, without the engine's change trigger). The bare
// side inserts the very bytes and key images the save stored. Ratios are
// printed at the end. Run by hand (-DUGYV_BENCH=ON); not a test.
#include "bench/EngineBenchKit.h"
#include "bench/vouchers/VoucherBenchKit.h"
#include "base/core/TPrgIni.h"
#include "engine/InstallationBackend.h"
#include "engine/Paths.h"
#include "engine/PgBackend.h"
#include "tests/kit/ThrowAwayServer.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace voucherbench;

constexpr int kVouchers = 1000;

BenchCompany* gCompany = nullptr;
int gSerial = 0;
PGconn* gRaw = nullptr;

PGresult* Checked(PGresult* result)
{
    const ExecStatusType state = PQresultStatus(result);
    if (state != PGRES_COMMAND_OK && state != PGRES_TUPLES_OK) {
        std::cerr << PQerrorMessage(gRaw) << "\n";
        std::abort();
    }
    return result;
}

void RawExec(const std::string& sql) { PQclear(Checked(PQexec(gRaw, sql.c_str()))); }

// A stored row: the record's bytes and its key images (a null key absent).
struct StoredRow {
    std::vector<std::string> values;
    std::vector<bool> present;
};

// One engine table and its bare twin in the schema "rawsave".
struct TwinTable {
    std::string source;  // quoted, schema-qualified
    std::string twin;
    std::string name;    // of the prepared statements
    int keys = 0;

    TwinTable(TTopFile* file, const std::string& root, const std::string& label) : name(label)
    {
        std::string folder, table;
        engine::SplitRecordPath(file->OpenedName.toStdString(), folder, table);
        const std::filesystem::path path = std::filesystem::canonical(file->OpenedPath.toStdString());
        const std::string schema = engine::pg::SchemaOfFolder(root, path.string());
        source = engine::pg::Quote(schema) + "." + engine::pg::Quote(table);
        twin = "rawsave." + label;
        RawExec("CREATE TABLE " + twin + " (LIKE " + source + " INCLUDING ALL)");
        const char* values[] = {schema.c_str(), table.c_str()};
        PGresult* counted = Checked(PQexecParams(gRaw,
                                                 "SELECT count(*) FROM information_schema.columns WHERE table_schema = $1"
                                                 " AND table_name = $2 AND column_name ~ '^k[0-9]+$'",
                                                 2, nullptr, values, nullptr, nullptr, 0));
        keys = std::atoi(PQgetvalue(counted, 0, 0));
        PQclear(counted);
    }
    std::string KeyColumns() const
    {
        std::string columns;
        for (int k = 0; k < keys; ++k)
            columns += ", k" + std::to_string(k);
        return columns;
    }
    // The first `count` rows the engine stored, in position order.
    std::vector<StoredRow> Rows(int count) const
    {
        PGresult* result = Checked(PQexecParams(gRaw,
                                                ("SELECT rec" + KeyColumns() + " FROM " + source + " ORDER BY pos LIMIT " +
                                                 std::to_string(count)).c_str(),
                                                0, nullptr, nullptr, nullptr, nullptr, 1));
        std::vector<StoredRow> rows(size_t(PQntuples(result)));
        for (int i = 0; i < PQntuples(result); ++i)
            for (int c = 0; c <= keys; ++c) {
                rows[size_t(i)].values.emplace_back(PQgetvalue(result, i, c), size_t(PQgetlength(result, i, c)));
                rows[size_t(i)].present.push_back(!PQgetisnull(result, i, c));
            }
        PQclear(result);
        return rows;
    }
    void PrepareInsert() const
    {
        std::string values = "$1";
        for (int k = 0; k < keys; ++k)
            values += ", $" + std::to_string(k + 2);
        PQclear(Checked(PQprepare(gRaw, ("ins_" + name).c_str(),
                                  ("INSERT INTO " + twin + " (rec" + KeyColumns() + ") VALUES (" + values + ")").c_str(),
                                  keys + 1, nullptr)));
    }
    void Insert(const StoredRow& row) const
    {
        std::vector<const char*> values;
        std::vector<int> lengths, formats(row.values.size(), 1);
        for (size_t c = 0; c < row.values.size(); ++c) {
            values.push_back(row.present[c] ? row.values[c].data() : nullptr);
            lengths.push_back(int(row.values[c].size()));
        }
        PQclear(Checked(PQexecPrepared(gRaw, ("ins_" + name).c_str(), int(values.size()), values.data(), lengths.data(),
                                       formats.data(), 1)));
    }
    // The balance records: the engine's rows copied, and the statements
    // that read one by its first key and rewrite it.
    void CopyRows() const { RawExec("INSERT INTO " + twin + " SELECT * FROM " + source); }
    void PrepareReadAndRewrite() const
    {
        PQclear(Checked(PQprepare(gRaw, ("get_" + name).c_str(),
                                  ("SELECT pos, chg, rec FROM " + twin + " WHERE k0 = $1 LIMIT 1").c_str(), 1, nullptr)));
        PQclear(Checked(PQprepare(gRaw, ("put_" + name).c_str(),
                                  ("UPDATE " + twin + " SET chg = chg + 1, rec = $1 WHERE pos = $2 AND chg = $3").c_str(),
                                  3, nullptr)));
    }
    void ReadAndRewrite(const std::string& image) const
    {
        const char* key[] = {image.data()};
        const int keyLength[] = {int(image.size())}, binary[] = {1, 1, 1};
        PGresult* read = Checked(PQexecPrepared(gRaw, ("get_" + name).c_str(), 1, key, keyLength, binary, 1));
        if (PQntuples(read) != 1)
            std::abort();
        const char* values[] = {PQgetvalue(read, 0, 2), PQgetvalue(read, 0, 0), PQgetvalue(read, 0, 1)};
        const int lengths[] = {PQgetlength(read, 0, 2), PQgetlength(read, 0, 0), PQgetlength(read, 0, 1)};
        PQclear(Checked(PQexecPrepared(gRaw, ("put_" + name).c_str(), 3, values, lengths, binary, 1)));
        PQclear(read);
    }
    // The first key's images of the copied rows, in position order.
    std::vector<std::string> Images() const
    {
        PGresult* result = Checked(PQexecParams(gRaw, ("SELECT k0 FROM " + twin + " ORDER BY pos").c_str(), 0, nullptr,
                                                nullptr, nullptr, nullptr, 1));
        std::vector<std::string> images;
        for (int i = 0; i < PQntuples(result); ++i)
            images.emplace_back(PQgetvalue(result, i, 0), size_t(PQgetlength(result, i, 0)));
        PQclear(result);
        return images;
    }
};

void BM_SaveNewInvoice(benchmark::State& state) { SaveNewInvoices(state, *gCompany, gSerial); }

void BM_BareEngineOperations(benchmark::State& state) { BareEngineSaves(state, *gCompany, gSerial); }

// Runs after the save: it inserts the rows and headers the save stored.
void BM_BareLibpqSave(benchmark::State& state)
{
    TTopMan& man = gCompany->man_;
    const std::string root = std::filesystem::canonical(PrgIni().RootDir.toStdString()).string();
    RawExec("DROP SCHEMA IF EXISTS rawsave CASCADE; CREATE SCHEMA rawsave");
    const TwinTable rowsTable(man.Biztet(), root, "biztet"), headers(man.Bizfej(), root, "bizfej");
    const TwinTable accounts(man.Szamla(), root, "szamla"), stock(man.Akeszl(), root, "akeszl"),
        partners(man.Ugyfel(), root, "ugyfel");
    const std::vector<StoredRow> rows = rowsTable.Rows(kVouchers * kLines), heads = headers.Rows(kVouchers);
    if (rows.size() != size_t(kVouchers * kLines) || heads.size() != size_t(kVouchers)) {
        state.SkipWithError("the save did not run first");
        return;
    }
    rowsTable.PrepareInsert();
    headers.PrepareInsert();
    for (const TwinTable* balances : {&accounts, &stock, &partners}) {
        balances->CopyRows();
        balances->PrepareReadAndRewrite();
    }
    RawExec("ANALYZE rawsave.szamla, rawsave.akeszl, rawsave.ugyfel");
    const std::vector<std::string> accountImages = accounts.Images(), stockImages = stock.Images(),
                                   partnerImages = partners.Images();
    if (accountImages.size() < 2 || stockImages.size() < 2 || partnerImages.empty()) {
        state.SkipWithError("balance records missing");
        return;
    }
    size_t voucher = 0;
    for (auto _ : state) {
        RawExec("BEGIN");
        for (int line = 0; line < kLines; ++line)
            rowsTable.Insert(rows[voucher * kLines + size_t(line)]);
        headers.Insert(heads[voucher]);
        for (int line = 0; line < kLines; ++line) {
            accounts.ReadAndRewrite(accountImages[0]);
            accounts.ReadAndRewrite(accountImages[1]);
            stock.ReadAndRewrite(stockImages[0]);
            stock.ReadAndRewrite(stockImages[1]);
        }
        partners.ReadAndRewrite(partnerImages[0]);
        RawExec("COMMIT");
        ++voucher;
    }
}

} // namespace

BENCHMARK(BM_SaveNewInvoice)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEngineOperations)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLibpqSave)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The test kit puts the company on its own server.
    setenv("UGYV_TEST_BACKEND", "server", 1);
    benchmark::Initialize(&argc, argv);
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    if (!server.Start()) {
        std::cerr << server.Error() << "\n";
        return 1;
    }
    BenchCompany company;
    company.SetUp();
    AddMovementStock(company);
    gCompany = &company;
    std::string conninfo;
    if (!engine::ReadServerSetting(PrgIni().RootDir.toStdString(), conninfo)) {
        std::cerr << "the test company is not on the server\n";
        return 1;
    }
    gRaw = PQconnectdb(conninfo.c_str());
    if (PQstatus(gRaw) != CONNECTION_OK) {
        std::cerr << PQerrorMessage(gRaw) << "\n";
        return 1;
    }
    enginebench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto seconds = [&reporter](const char* name) {
        const auto found = reporter.seconds.find(std::string(name) + "/iterations:" + std::to_string(kVouchers));
        return found != reporter.seconds.end() ? found->second : 0.0;
    };
    const double bare = seconds("BM_BareLibpqSave");
    if (bare > 0) {
        std::printf("\nover bare libpq on the same server (time per voucher)\n");
        std::printf("  SaveNew                 %.2f\n", seconds("BM_SaveNewInvoice") / bare);
        std::printf("  bare engine operations  %.2f\n", seconds("BM_BareEngineOperations") / bare);
    }
    PQfinish(gRaw);
    company.TearDown();
    return 0;
}
