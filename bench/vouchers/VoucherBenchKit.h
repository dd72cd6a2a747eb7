// What the voucher-save benchmarks share: a fresh test company, the save of
// new ten-line invoices through `TTetelSave`, and the bare engine operations
// such a save implies (ten row inserts, the header insert, and a read and
// rewrite of every balance record per line), each voucher in its own
// transaction. The company lives wherever the test kit puts it: SQLite
// files, or the test server under UGYV_TEST_BACKEND=server.
#pragma once

#include "app/vouchers/TTetelSave.h"
#include "engine/Statements.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace voucherbench {

constexpr int kLines = 10;
namespace op = engine::op;

struct BenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::AddTenArticles;
    using VoucherTest::Invoice;
    using VoucherTest::man_;
    using VoucherTest::SaveNew;
    using VoucherTest::SetUp;
    using VoucherTest::Settings;
    using VoucherTest::TearDown;
};

inline std::vector<vouchertest::TLine> TenLines()
{
    return std::vector<vouchertest::TLine>(kLines, vouchertest::TLine{100, 1});
}

// Voucher numbers go on from `serial`, so that runs over one company never
// meet a number saved before.
inline void NumberOf(int i, char (&number)[9]) { std::snprintf(number, sizeof number, "B%07d", i); }

// The engine's statements per voucher of the run, beside its rate.
inline void CountPerVoucher(benchmark::State& state, int vouchers, uint64_t statementsBefore)
{
    state.counters["vouchers/s"] = benchmark::Counter(double(vouchers), benchmark::Counter::kIsRate);
    if (vouchers > 0)
        state.counters["statements/save"] = double(engine::StatementsRun() - statementsBefore) / vouchers;
}

inline void SaveNewInvoices(benchmark::State& state, BenchCompany& company, int& serial, bool tenArticles = false)
{
    vouchers::TTetelSave saver(company.Settings());
    saver.BindTables(&company.man_);
    vouchertest::TItems items;
    const int first = serial;
    const uint64_t statements = engine::StatementsRun();
    for (auto _ : state) {
        char number[9];
        NumberOf(++serial, number);
        vouchertest::THeader header = company.Invoice(number, TenLines(), items);
        if (tenArticles)
            vouchertest::NameTenArticles(items);
        if (!company.SaveNew(saver, header, items, kLines))
            state.SkipWithError("save failed");
    }
    CountPerVoucher(state, serial - first, statements);
}

template <typename Record>
void ReadAndRewrite(TTopFile* file, const void* key, int length, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(length));
    file->btrv(op::kGetEqual, &record, 0, buffer);
    file->btrv(op::kUpdate, &record, 0, buffer);
}

// The stock key of the article (8, blank-padded) and movement code in RAKT01.
inline void StockKey(const char* article, uint16_t code, uint8_t (&key)[16])
{
    std::memset(key, ' ', 14);
    std::memcpy(key, "RAKT01", 6);
    std::memcpy(key + 6, article, std::strlen(article));
    std::memcpy(key + 14, &code, 2);
}

// The code of the n-th article of AddTenArticles (1-based) and its movement code.
inline void TenArticleOf(int n, char (&code)[9], uint16_t& movement)
{
    std::snprintf(code, sizeof code, "CIKK%02d", n);
    movement = n % 2 == 1 ? vouchertest::kIssue : vouchertest::kSecondIssue;
}

// The movement-code stock records the first real save would create: of the
// one article, or of the ten of AddTenArticles.
inline void AddMovementStock(BenchCompany& company, bool tenArticles = false)
{
    for (int n = 1; n <= (tenArticles ? kLines : 1); ++n) {
        char code[9] = "CIKK1";
        uint16_t movement = vouchertest::kIssue;
        if (tenArticles)
            TenArticleOf(n, code, movement);
        schema::AKESZL_Record moved;
        std::memset(&moved, 0, sizeof moved);
        uint8_t stockKey[16];
        StockKey(code, movement, stockKey);
        std::memcpy(&moved, stockKey, 14);
        moved.kod = movement;
        uint8_t key[255] = {};
        company.man_.Akeszl()->btrv(op::kInsert, &moved, 0, key);
    }
}

// The voucher's rows and header, inserted bare: the saves below start so.
inline void InsertBareVoucher(TTopMan& man, const vouchertest::THeader& header)
{
    uint8_t key[255] = {};
    for (int line = 1; line <= kLines; ++line) {
        vouchers::TRow row;
        std::memset(&row, ' ', sizeof row);
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = uint8_t(line);
        man.Biztet()->btrv(op::kInsert, &row, 0, key);
    }
    vouchertest::THeader stored = header;
    man.Bizfej()->btrv(op::kInsert, &stored, 0, key);
}

// The two accounts of the rows read and rewritten.
inline void RewriteAccounts(TTopMan& man)
{
    schema::SZAMLA_Record account;
    char debit[8], credit[8];
    vouchers::SetText(debit, vouchertest::kDebit);
    vouchers::SetText(credit, vouchertest::kCredit);
    ReadAndRewrite(man.Szamla(), debit, 8, account);
    ReadAndRewrite(man.Szamla(), credit, 8, account);
}

// The article's total and movement-code stock records read and rewritten.
inline void RewriteStock(TTopMan& man, const char* article, uint16_t movement)
{
    schema::AKESZL_Record stock;
    uint8_t stockKey[16];
    StockKey(article, 0, stockKey);
    ReadAndRewrite(man.Akeszl(), stockKey, 16, stock);
    StockKey(article, movement, stockKey);
    ReadAndRewrite(man.Akeszl(), stockKey, 16, stock);
}

// One row's balance records read and rewritten: its two accounts and its
// two stock records.
inline void RewriteRowBalances(TTopMan& man)
{
    RewriteAccounts(man);
    RewriteStock(man, "CIKK1", vouchertest::kIssue);
}

// Saves made straight on the engine: each voucher's rows and header inserted
// bare, then the work of the kind, then the partner read and rewritten, in
// one transaction; the statements a voucher took are counted.
template <class Work>
void BareVoucherSaves(benchmark::State& state, BenchCompany& company, int& serial, Work work)
{
    TTopMan& man = company.man_;
    vouchertest::TItems items;
    const int first = serial;
    const uint64_t statements = engine::StatementsRun();
    for (auto _ : state) {
        char number[9];
        NumberOf(++serial, number);
        vouchertest::THeader header = company.Invoice(number, TenLines(), items);
        header.tetdb = kLines;
        BeginTransaction();
        InsertBareVoucher(man, header);
        work(man);
        schema::UGYFEL_Record partner;
        ReadAndRewrite(man.Ugyfel(), "VEVO01", 6, partner);
        EndTransaction();
    }
    CountPerVoucher(state, serial - first, statements);
}

// Every row's balance records rewritten, as a save without held images does.
inline void BareEngineSaves(benchmark::State& state, BenchCompany& company, int& serial)
{
    BareVoucherSaves(state, company, serial, [](TTopMan& man) {
        for (int line = 1; line <= kLines; ++line)
            RewriteRowBalances(man);
    });
}

// The least work the same stored result needs: the eleven inserts, the
// reads the checks need (article, movement code, partner) and one read and
// one rewrite of each distinct balance record (two accounts, two stock
// records, the partner).
inline void LeastEngineSaves(benchmark::State& state, BenchCompany& company, int& serial)
{
    BareVoucherSaves(state, company, serial, [](TTopMan& man) {
        uint8_t buffer[4096];
        uint8_t key[255] = {};
        std::memcpy(key, "CIKK1   ", 8);
        man.Ctorzs()->btrv(op::kGetEqual, buffer, 0, key);
        std::memset(key, 0, sizeof key);
        std::memcpy(key, &vouchertest::kIssue, 2);
        man.Mozgas()->btrv(op::kGetEqual, buffer, 0, key);
        RewriteRowBalances(man);
    });
}

// The least work of the invoice whose ten rows name the ten articles of
// AddTenArticles on two movement codes: the eleven inserts, a read of each
// article, of both movement codes and of the partner, and one read and one
// rewrite of each distinct balance record (two accounts, twenty stock
// records, the partner).
inline void LeastTenArticleSaves(benchmark::State& state, BenchCompany& company, int& serial)
{
    BareVoucherSaves(state, company, serial, [](TTopMan& man) {
        uint8_t buffer[4096];
        for (int n = 1; n <= kLines; ++n) {
            char code[9];
            uint16_t movement = 0;
            TenArticleOf(n, code, movement);
            uint8_t key[255] = {};
            std::memset(key, ' ', 8);
            std::memcpy(key, code, 6);
            man.Ctorzs()->btrv(op::kGetEqual, buffer, 0, key);
        }
        for (const uint16_t movement : {vouchertest::kIssue, vouchertest::kSecondIssue}) {
            uint8_t key[255] = {};
            std::memcpy(key, &movement, 2);
            man.Mozgas()->btrv(op::kGetEqual, buffer, 0, key);
        }
        RewriteAccounts(man);
        for (int n = 1; n <= kLines; ++n) {
            char code[9];
            uint16_t movement = 0;
            TenArticleOf(n, code, movement);
            RewriteStock(man, code, movement);
        }
    });
}

} // namespace voucherbench
