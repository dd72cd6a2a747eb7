// The voucher save against the bare record operations it implies: 10 000
// new ten-line invoices, each saved in its own transaction, beside the same
// number of transactions doing only the inserts and updates of such a save
// (ten rows and a header inserted, two account balances, the stock records
// and the partner's turnover read and rewritten per line). The ratio of the
// two is the cost of the save's own work; and beside both, the bare SQLite
// transaction of eleven inserts (the rows and the header) in WAL mode on the
// same disk, and the same with a rollback journal. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/vouchers/TTetelSave.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr int kVouchers = 10000;
constexpr int kLines = 10;
namespace op = engine::op;

// A fresh test company for each run.
struct BenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::Invoice;
    using VoucherTest::man_;
    using VoucherTest::SaveNew;
    using VoucherTest::SetUp;
    using VoucherTest::Settings;
    using VoucherTest::TearDown;
};

std::vector<vouchertest::TLine> TenLines()
{
    return std::vector<vouchertest::TLine>(kLines, vouchertest::TLine{100, 1});
}

void NumberOf(int i, char (&number)[9]) { std::snprintf(number, sizeof number, "B%07d", i); }

void BM_SaveNewInvoice(benchmark::State& state)
{
    BenchCompany company;
    company.SetUp();
    vouchers::TTetelSave saver(company.Settings());
    saver.BindTables(&company.man_);
    vouchertest::TItems items;
    int i = 0;
    for (auto _ : state) {
        char number[9];
        NumberOf(++i, number);
        vouchertest::THeader header = company.Invoice(number, TenLines(), items);
        if (!company.SaveNew(saver, header, items, kLines))
            state.SkipWithError("save failed");
    }
    state.counters["vouchers/s"] = benchmark::Counter(double(i), benchmark::Counter::kIsRate);
    company.TearDown();
}

template <typename Record>
void ReadAndRewrite(TTopFile* file, const void* key, int length, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(length));
    file->btrv(op::kGetEqual, &record, 0, buffer);
    file->btrv(op::kUpdate, &record, 0, buffer);
}

void BM_BareEngineOperations(benchmark::State& state)
{
    BenchCompany company;
    company.SetUp();
    TTopMan& man = company.man_;
    {
        // The movement-code stock record the first real save would create.
        schema::AKESZL_Record moved;
        std::memset(&moved, 0, sizeof moved);
        std::memcpy(&moved, "RAKT01CIKK1   ", 14);
        moved.kod = vouchertest::kIssue;
        uint8_t key[255] = {};
        man.Akeszl()->btrv(op::kInsert, &moved, 0, key);
    }
    vouchertest::TItems items;
    int i = 0;
    for (auto _ : state) {
        char number[9];
        NumberOf(++i, number);
        vouchertest::THeader header = company.Invoice(number, TenLines(), items);
        header.tetdb = kLines;
        BeginTransaction();
        uint8_t key[255] = {};
        for (int line = 1; line <= kLines; ++line) {
            vouchers::TRow row;
            std::memset(&row, ' ', sizeof row);
            std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
            row.sor = uint8_t(line);
            man.Biztet()->btrv(op::kInsert, &row, 0, key);
        }
        man.Bizfej()->btrv(op::kInsert, &header, 0, key);
        schema::SZAMLA_Record account;
        schema::AKESZL_Record stock;
        for (int line = 1; line <= kLines; ++line) {
            char debit[8], credit[8];
            vouchers::SetText(debit, vouchertest::kDebit);
            vouchers::SetText(credit, vouchertest::kCredit);
            ReadAndRewrite(man.Szamla(), debit, 8, account);
            ReadAndRewrite(man.Szamla(), credit, 8, account);
            uint8_t stockKey[16] = {};
            std::memcpy(stockKey, "RAKT01CIKK1   ", 14);
            ReadAndRewrite(man.Akeszl(), stockKey, 16, stock);
            const uint16_t code = vouchertest::kIssue;
            std::memcpy(stockKey + 14, &code, 2);
            ReadAndRewrite(man.Akeszl(), stockKey, 16, stock);
        }
        schema::UGYFEL_Record partner;
        ReadAndRewrite(man.Ugyfel(), "VEVO01", 6, partner);
        EndTransaction();
    }
    state.counters["vouchers/s"] = benchmark::Counter(double(i), benchmark::Counter::kIsRate);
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
BENCHMARK(BM_BareSqliteWalTransaction)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteRollbackTransaction)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEngineOperations)->Iterations(kVouchers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
