// The day closing's stock check and account-balance rebuild over 1 000 000
// voucher items (100 000 invoices of ten items: ten stock-kept articles on
// two issuing movement codes, accounts 311 and 911 on line) beside the bare
// reads and writes each implies: for the stock, the emptying of the stock
// file and, for every item of every header, its read, its article's and
// movement code's reads and the read and rewrite of the warehouse's total
// and movement records; for the balances, the accounts set to zero and, for
// every item, its read and the read and rewrite of its two accounts. The
// ratios at the end are by process CPU time. Run by hand (-DUGYV_BENCH=ON);
// DAYCLOSE_BENCH_ITEMS names fewer items.
#include "app/dayclose/rules/DayCloseTasks.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;
using vouchers::SetText;

// A value that is not a number reads as 0 and gives no vouchers at all. Only full vouchers are
// made: 1 005 items become 100 vouchers, 1 000 items.
const int kItems = qEnvironmentVariableIsSet("DAYCLOSE_BENCH_ITEMS")
                       ? qEnvironmentVariableIntValue("DAYCLOSE_BENCH_ITEMS")
                       : 1000000;
constexpr int kItemsPerVoucher = 10;

// The test fixture serves as a plain object here: the empty TestBody makes it a complete class,
// and the using lines open the members that the benchmarks reach from outside.
struct Company : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::man_;
    using VoucherTest::Settings;
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKBOX.BDT")});
        // The articles have to be there before Fill writes rows that name CIKK01 to CIKK10.
        AddTenArticles();
    }
    // One header and one row are filled in once and then reused, with only the number, date, line,
    // article and movement code changed between inserts.
    void Fill()
    {
        char code[9];
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        header.stat = 1;
        header.tetdb = kItemsPerVoucher;
        SetText(header.ugyf, vouchertest::kCustomer);
        auto row = Zero<schema::BIZTET_Record>();
        SetText(row.fk1, vouchertest::kDebit);
        SetText(row.fk2, vouchertest::kCredit);
        SetText(row.fk3, "");
        SetText(row.fk4, "");
        SetText(row.ugyf, vouchertest::kCustomer);
        SetText(row.me, "db");
        row.stat = 1;
        row.menny = 1;
        row.ertek = 100;
        for (int v = 0; v < kItems / kItemsPerVoucher; ++v) {
            // V and seven digits fill the 8 characters of the buffer, which is enough for voucher
            // numbers up to 9 999 999.
            std::snprintf(code, sizeof code, "V%07d", v);
            SetText(header.bszam, code);
            header.bdatum[0] = 7;
            // Days stop at 28 so that the date exists in any month: voucher 30 gets month 7, day
            // 3.
            header.bdatum[1] = uint8_t(v % 12 + 1);
            header.bdatum[2] = uint8_t(v % 28 + 1);
            InsertRecord(man_.Bizfej(), header);
            for (int line = 1; line <= kItemsPerVoucher; ++line) {
                // The row begins with the same key bytes as its header, so the header's type,
                // number and date must be set before this copy.
                std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
                row.sor = uint8_t(line);
                std::snprintf(code, sizeof code, "CIKK%02d", line);
                SetText(row.ckod, code);
                // The line settles both article and movement code, so an article is issued under
                // one code only: CIKK01 under kIssue, CIKK02 under kSecondIssue.
                row.kod = line % 2 == 1 ? vouchertest::kIssue : vouchertest::kSecondIssue;
                InsertRecord(man_.Biztet(), row);
            }
        }
    }
};

// The four benchmarks share this company and change its stock and balances. That does not carry
// over into the bare passes, because they empty or zero what they rebuild first.
Company& Data()
{
    return benchkit::MadeOnceInOneTransaction<Company>();
}

// Calls the engine directly on the file's position block and returns its status, 0 for success.
// The length goes in as the buffer's size and comes back as the record's, hence a fresh variable
// per call.
template <typename Record>
int16_t Call(TTopFile& file, uint16_t operation, Record& record, uint8_t (&key)[255], uint8_t keyNum)
{
    uint32_t length = sizeof record;
    return BTRCALL(operation, file.PosBlock.data(), &record, &length, key, 255, keyNum);
}

// Reads the record of the key and rewrites it with change added (inserted
// when missing), as a balance update does.
template <typename Record, typename Change>
void ReadAndRewrite(TTopFile& file, const void* keyBytes, int keyLength, Change change)
{
    Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, keyBytes, size_t(keyLength));
    // The update rewrites the record at the handle's current position, so nothing may move this
    // handle between the read and the update.
    if (Call(file, op::kGetEqual, record, key, 0) == 0) {
        change(record);
        Call(file, op::kUpdate, record, key, 0);
        return;
    }
    // The key bytes are copied to the start of the zeroed record, so this serves only records that
    // begin with their key 0. Change then works from zero: a first issue of 1 piece inserts -1,
    // the next one rewrites it to -2.
    std::memcpy(&record, keyBytes, size_t(keyLength));
    change(record);
    Call(file, op::kInsert, record, key, 0);
}

// Every item of every header by key 0, handed to visit.
template <typename Visit>
void ForEachItem(TTopMan& man, Visit visit)
{
    // Asks the manager for a new handle, so that the walk's position in the headers is not shared
    // with another user of that file.
    man.ForceNew = true;
    TTopFile& headers = *man.Bizfej();
    TTopFile& items = *man.Biztet();
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    for (int16_t status = Call(headers, op::kGetFirst, header, key, 0); status == 0;
         status = Call(headers, op::kGetNext, header, key, 0))
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t line13[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(header, uint8_t(line), line13);
            // Call takes a key buffer of exactly 255 bytes, so the shorter row key is copied into
            // one with zeros behind it.
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, line13, sizeof line13);
            schema::BIZTET_Record row{};
            // A line without a row is passed over. The row handed to visit lives only for that
            // call.
            if (Call(items, op::kGetEqual, row, rowKey, 0) == 0)
                visit(row);
        }
}

void BM_StockCheck(benchmark::State& state)
{
    Company& company = Data();
    TProcessCpu cpu(state, "StockCheck");
    for (auto _ : state)
        dayclose::RebuildStock(company.man_, company.Settings(), nullptr);
}

void BM_StockCheckBareWork(benchmark::State& state)
{
    Company& company = Data();
    TTopMan& man = company.man_;
    TProcessCpu cpu(state, "StockCheckBareWork");
    for (auto _ : state) {
        BeginTransaction();
        TTopFile& stock = *man.Akeszl();
        schema::AKESZL_Record record{};
        uint8_t key[255] = {};
        // Deleting the first record makes the next one first, so stepping to the first again and
        // again empties the file; the loop ends when there is none left.
        while (Call(stock, op::kStepFirst, record, key, 0) == 0)
            Call(stock, op::kDelete, record, key, 0);
        ForEachItem(man, [&](const schema::BIZTET_Record& row) {
            schema::CTORZS_Record article{};
            schema::MOZGAS_Record movement{};
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, row.ckod, 8);
            uint8_t movementKey[255] = {};
            std::memcpy(movementKey, &row.kod, 2);
            Call(*man.Ctorzs(), op::kGetEqual, article, articleKey, 0);
            // The movement code's record is read for its cost alone; of the two reads only the
            // article's rkod is used below.
            Call(*man.Mozgas(), op::kGetEqual, movement, movementKey, 0);
            // The key is the article's rkod (6 bytes), the article (8) and the movement code (2).
            // With the code left at zero it names the article's total.
            uint8_t stockKey[16] = {};
            std::memcpy(stockKey, article.rkod, 6);
            std::memcpy(stockKey + 6, row.ckod, 8);
            const auto issue = [&row](schema::AKESZL_Record& held) { held.menny -= row.menny; };
            ReadAndRewrite<schema::AKESZL_Record>(stock, stockKey, 16, issue);
            // The same key with the code filled in names the movement record, so the total has to
            // be written before this line. With 100 000 vouchers of one piece per line, both
            // records of an article end at -100 000.
            std::memcpy(stockKey + 14, &row.kod, 2);
            ReadAndRewrite<schema::AKESZL_Record>(stock, stockKey, 16, issue);
        });
        EndTransaction();
    }
}

void BM_BalanceRebuild(benchmark::State& state)
{
    Company& company = Data();
    TProcessCpu cpu(state, "BalanceRebuild");
    for (auto _ : state)
        dayclose::RebuildAccountBalances(company.man_, company.Settings());
}

void BM_BalanceRebuildBareWork(benchmark::State& state)
{
    Company& company = Data();
    TTopMan& man = company.man_;
    TProcessCpu cpu(state, "BalanceRebuildBareWork");
    for (auto _ : state) {
        BeginTransaction();
        TTopFile& accounts = *man.Szamla();
        schema::SZAMLA_Record account{};
        uint8_t key[255] = {};
        // The accounts stay in the file and only their balance is cleared, unlike the stock
        // records, which are deleted. Clearing them makes each pass start from zero.
        for (int16_t status = Call(accounts, op::kStepFirst, account, key, 0); status == 0;
             status = Call(accounts, op::kStepNext, account, key, 0)) {
            account.egyenleg = 0;
            Call(accounts, op::kUpdate, account, key, 0);
        }
        ForEachItem(man, [&](const schema::BIZTET_Record& row) {
            // The value is added to fk1 and taken from fk2, so the two balances cancel out: a
            // million items of 100 leave 100 000 000 and -100 000 000. The second account is read
            // after the first is written, so a row with the same account twice would also come out
            // right.
            ReadAndRewrite<schema::SZAMLA_Record>(accounts, row.fk1, 8,
                                                  [&row](schema::SZAMLA_Record& held) { held.egyenleg += row.ertek; });
            ReadAndRewrite<schema::SZAMLA_Record>(accounts, row.fk2, 8,
                                                  [&row](schema::SZAMLA_Record& held) { held.egyenleg -= row.ertek; });
        });
        EndTransaction();
    }
}

BENCHMARK(BM_StockCheck)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StockCheckBareWork)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BalanceRebuild)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BalanceRebuildBareWork)->Unit(benchmark::kMillisecond)->Iterations(2);

void PrintRatios()
{
    const auto& m = Measured();
    const auto ratio = [&m](const char* what, const char* measured, const char* bare) {
        // A benchmark left out by a filter on the command line has no measurement; its ratio is
        // then not printed, and at() is not asked for a missing name.
        if (m.count(measured) && m.count(bare))
            std::printf("%s / its bare work, by process CPU time: %.2f (target at most 3)\n", what,
                        m.at(measured) / m.at(bare));
    };
    ratio("Stock check", "StockCheck", "StockCheckBareWork");
    ratio("Balance rebuild", "BalanceRebuild", "BalanceRebuildBareWork");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program here, before the first benchmark spends time on making
    // the company.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only after the run are the measurements of both halves of a ratio there.
    PrintRatios();
    return 0;
}
