// The voucher save against the bare record operations it implies: 10 000
// new ten-line invoices, each saved in its own transaction, beside the same
// number of transactions doing only the inserts and updates of such a save
// (ten rows and a header inserted, two account balances, the stock records
// and the partner's turnover read and rewritten per line), and the least
// work the same result needs (the inserts, the reads the checks need, one
// read and one rewrite per distinct balance record), for the invoice of one
// article and for one of ten articles on two movement codes. The ratio of the save
// to the least work is the cost of the save's own work; and beside both, the bare SQLite
// transaction of eleven inserts (the rows and the header) in WAL mode on the
// same disk, and the same with a rollback journal. Run by hand
// (-DUGYV_BENCH=ON).
#include "bench/vouchers/VoucherBenchKit.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace voucherbench;

// UGYV_BENCH_VOUCHERS sets another number, for repeated runs on a busy machine.
const int kVouchers = [] {
    const char* set = std::getenv("UGYV_BENCH_VOUCHERS");
    return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : 10000;
}();

// Each run in a fresh test company.
void BM_SaveNewInvoice(benchmark::State& state)
{
    BenchCompany company;
    company.SetUp();
    int serial = 0;
    SaveNewInvoices(state, company, serial);
    company.TearDown();
}

// The same save of invoices whose ten rows name ten articles and two
// movement codes.
void BM_SaveNewTenArticleInvoice(benchmark::State& state)
{
    BenchCompany company;
    company.SetUp();
    company.AddTenArticles();
    int serial = 0;
    SaveNewInvoices(state, company, serial, true);
    company.TearDown();
}

void BM_BareEngineOperations(benchmark::State& state)
{
    BenchCompany company;
    company.SetUp();
    AddMovementStock(company);
    int serial = 0;
    BareEngineSaves(state, company, serial);
    company.TearDown();
}

void BM_LeastEngineOperations(benchmark::State& state)
{
    BenchCompany company;
    company.SetUp();
    AddMovementStock(company);
    int serial = 0;
    LeastEngineSaves(state, company, serial);
    company.TearDown();
}

void BM_LeastTenArticleOperations(benchmark::State& state)
{
    BenchCompany company;
    company.SetUp();
    company.AddTenArticles();
    AddMovementStock(company, true);
    int serial = 0;
    LeastTenArticleSaves(state, company, serial);
    company.TearDown();
}

// Eleven inserts of 300-byte records with two indexed key columns in one
// transaction, in a database of its own on the same disk with the given
// journal (default synchronous).
void BareSqliteTransactions(benchmark::State& state, const char* journalMode)
{
    std::string folder = (std::filesystem::temp_directory_path() / "voucher-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no folder");
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/bare.db").c_str(), &db);
    const std::string schema = std::string("PRAGMA journal_mode = ") + journalMode + ";"
        "CREATE TABLE t (pos INTEGER PRIMARY KEY AUTOINCREMENT, chg INTEGER NOT NULL DEFAULT 0,"
        " rec BLOB NOT NULL, k0 BLOB, k1 BLOB);"
        "CREATE UNIQUE INDEX t0 ON t (k0); CREATE INDEX t1 ON t (k1);";
    sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t (rec, k0, k1) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    uint8_t record[300];
    std::memset(record, 'x', sizeof record);
    int64_t n = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i <= kLines; ++i, ++n) {
            sqlite3_bind_blob(insert, 1, record, sizeof record, SQLITE_STATIC);
            sqlite3_bind_blob(insert, 2, &n, sizeof n, SQLITE_STATIC);
            sqlite3_bind_blob(insert, 3, record, 20, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}

void BM_BareSqliteWalTransaction(benchmark::State& state) { BareSqliteTransactions(state, "WAL"); }

// The same with a rollback journal kept between transactions, as the
// engine's stores keep theirs: what such a journal costs at the least.
void BM_BareSqliteRollbackTransaction(benchmark::State& state) { BareSqliteTransactions(state, "PERSIST"); }

BENCHMARK(BM_SaveNewInvoice)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveNewTenArticleInvoice)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteWalTransaction)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteRollbackTransaction)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEngineOperations)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeastEngineOperations)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeastTenArticleOperations)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
