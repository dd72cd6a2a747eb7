// The year change beside the bare engine work it implies.
// - The new year (`LayNewYearTemplates` and `CarryMasterData`) over 100 000
//   partners and 100 000 articles, beside the bare walk of both tables with
//   an insert of each record into an emptied file of the next year, in one
//   transaction.
// - The balance-sheet closing and opening (`RunBalanceClosing`) over
//   1 000 000 items on 1 000 balance accounts (999 and their counter
//   account), beside the bare walks of the
//   accounts' debit and credit keys (keys 1 and 2) over the year. Each
//   iteration's vouchers are removed again outside the timing.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/yearend/rules/NewYear.h"
#include "app/yearend/rules/YearClosings.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/MadeOnce.h"
#include "bench/yearend/YearPairCompany.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

namespace op = engine::op;

constexpr int kMasters = 100000;
constexpr int kAccounts = 999;  // with 454 the 1000 entries a run may hold
constexpr int kItems = 1000000;

// Fills the field with blanks and copies the text to its start without a terminating zero. The
// text must fit into width.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Fill needs the tables that SetUp opens through SetUpYears, so SetUp goes first.
struct YearCompany : TYearPairCompany {
    void SetUp()
    {
        SetUpYears({QStringLiteral("[END]")}, [](TSysr& sysr) {
            sysr.zaro = "492     ";
            sysr.nyito = "491     ";
        });
    }
    void Fill()
    {
        char code[16];
        // The codes fill their key fields exactly: P and five digits make the 6 characters of a
        // partner, C and seven digits the 8 of an article. A kMasters above 100 000 would need a
        // longer partner code.
        for (int n = 0; n < kMasters; ++n) {
            auto partner = Zero<schema::UGYFEL_Record>();
            std::snprintf(code, sizeof code, "P%05d", n);
            Put(partner.kod, 6, code);
            Put(partner.nev, 40, code);
            partner.ervenyes = 1;
            InsertRecord(man_->Ugyfel(), partner);
            auto article = Zero<schema::CTORZS_Record>();
            std::snprintf(code, sizeof code, "C%07d", n);
            Put(article.ckod, 8, code);
            Put(article.cnev, 40, code);
            article.stat = 1;
            InsertRecord(man_->Ctorzs(), article);
        }
        // The accounts run from 30000 to 30998, the same codes that the items below debit.
        for (int a = 0; a < kAccounts; ++a) {
            auto account = Zero<schema::SZAMLA_Record>();
            std::snprintf(code, sizeof code, "3%04d", a);
            Put(account.kod, 8, code);
            account.stat = 1;
            InsertRecord(man_->Szamla(), account);
        }
        // One voucher of 250 items per 250 items, spread over the year and
        // the accounts, against 454.
        auto header = Zero<schema::BIZFEJ_Record>();
        auto item = Zero<schema::BIZTET_Record>();
        for (int n = 0; n < kItems; ++n) {
            const int line = n % 250;
            if (line == 0) {
                std::snprintf(code, sizeof code, "B%07d", n / 250);
                header = Zero<schema::BIZFEJ_Record>();
                Put(header.bszam, 8, code);
                // Vouchers go round the twelve months, each on the 15th: voucher 0 is in January,
                // 11 in December and 12 in January again.
                header.bdatum[0] = 24, header.bdatum[1] = uint8_t(1 + (n / 250) % 12), header.bdatum[2] = 15;
                header.kdatum[0] = 20;
                std::memcpy(header.kdatum + 1, header.bdatum, 3);
                header.stat = 1;
                header.tetdb = 250;
                InsertRecord(man_->Bizfej(), header);
            }
            item = Zero<schema::BIZTET_Record>();
            std::memcpy(&item, &header, 12);
            // The line number is a single byte, so 250 lines to a voucher stay within its limit of
            // 255.
            item.sor = uint8_t(line + 1);
            // 999 does not divide the million evenly: account 30000 gets 1 002 items and each
            // other account 1 001.
            std::snprintf(code, sizeof code, "3%04d", n % kAccounts);
            Put(item.fk1, 8, code);
            Put(item.fk2, 8, "454");
            Put(item.fk3, 8, "");
            Put(item.fk4, 8, "");
            item.ertek = 10 + n % 7;
            std::memcpy(item.kdatum, header.kdatum, 4);
            item.stat = 1;
            InsertRecord(man_->Biztet(), item);
        }
    }

};

// All four benchmarks share this company, and building it is the costly part. What one of them
// leaves in the next year is there for the one after it.
YearCompany& Company() { return benchkit::MadeOnceInOneTransaction<YearCompany>(); }

void BM_NewYear(benchmark::State& state)
{
    YearCompany& company = Company();
    yearend::TNewYearChoice choice;
    choice.previousChart = false;
    for (auto _ : state) {
        // The next year's tables are closed before its files are laid down again; CarryMasterData
        // then works through the same manager.
        company.next_->CloseAll();
        yearend::LayNewYearTemplates(NullTemplateFolder(), company.installation_.CompanyDir(), 25);
        yearend::CarryMasterData(*company.man_, *company.next_, choice);
    }
    benchmark::DoNotOptimize(company.next_->Ugyfel()->RecordCount());
}
BENCHMARK(BM_NewYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// Walks the source by key 0 and returns how many inserts succeeded. The insert has a key buffer of
// its own, because the walk continues from the one it was given and must find it unchanged.
template <typename Record>
int CopyAll(TTopFile& from, TTopFile& to)
{
    Record record;
    uint8_t key[255] = {};
    int copied = 0;
    for (bool on = from.btrv(op::kGetFirst, &record, 0, key); on; on = from.btrv(op::kGetNext, &record, 0, key)) {
        uint8_t insertKey[255] = {};
        to.DataLen = sizeof record;
        copied += to.btrv(op::kInsert, &record, 0, insertKey);
    }
    return copied;
}

// Reads the first record and deletes it until there is none to read. The read is needed before
// each delete, which acts on the record last read; after it the next record has become the first.
template <typename Record>
void EmptyFile(TTopFile& file)
{
    Record record;
    uint8_t key[255] = {};
    while (file.btrv(op::kGetFirst, &record, 0, key))
        file.btrv(op::kDelete, &record, 0, key);
}

void BM_NewYearBareReadsAndInserts(benchmark::State& state)
{
    YearCompany& company = Company();
    int copied = 0;
    for (auto _ : state) {
        // Emptying and copying share one transaction and are both timed, so an iteration that
        // finds the files filled by an earlier run also pays for 200 000 deletes.
        TRecordTransaction transaction(true);
        EmptyFile<schema::UGYFEL_Record>(*company.next_->Ugyfel());
        EmptyFile<schema::CTORZS_Record>(*company.next_->Ctorzs());
        copied += CopyAll<schema::UGYFEL_Record>(*company.man_->Ugyfel(), *company.next_->Ugyfel());
        copied += CopyAll<schema::CTORZS_Record>(*company.man_->Ctorzs(), *company.next_->Ctorzs());
        transaction.Commit();
    }
    benchmark::DoNotOptimize(copied);
}
BENCHMARK(BM_NewYearBareReadsAndInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BalanceClosing(benchmark::State& state)
{
    YearCompany& company = Company();
    int vouchers = 0;
    for (auto _ : state) {
        vouchers += yearend::RunBalanceClosing(*company.man_, *company.next_, {}, {}).vouchers;
        state.PauseTiming();
        // Without the undo the next iteration would meet a year that is already closed. It runs
        // while the timing is paused.
        yearend::TUndoChoice undo;
        undo.closing = true;
        yearend::RunClosingUndo(*company.man_, *company.next_, undo);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(vouchers);
}
BENCHMARK(BM_BalanceClosing)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reads every item twice, once under its debit account and once under its credit account. As Fill
// only debits the 3xxxx accounts and only credits 454, one of the two walks of each account ends
// at its first read.
void BM_BalanceClosingBareKeyWalks(benchmark::State& state)
{
    YearCompany& company = Company();
    TTopFile& biztet = *company.man_->Biztet();
    double sum = 0;
    char code[16];
    for (auto _ : state) {
        // The loop runs one past the last account, and that extra turn takes 454. Its format has
        // no place for a number, so the argument a is then ignored.
        for (int a = 0; a <= kAccounts; ++a) {
            std::snprintf(code, sizeof code, a < kAccounts ? "3%04d" : "454", a);
            for (uint8_t keyNum : {1, 2}) {
                uint8_t key[255] = {};
                Put(reinterpret_cast<char*>(key), 8, code);
                // The key is the account in 8 characters followed by the date, so the walk starts
                // at the account's first item from 1 January 2024. No end date is tested, as all
                // items lie in that year.
                key[8] = 24, key[9] = 1, key[10] = 1;
                schema::BIZTET_Record item;
                // Each read puts the key of the record found into key, and the loop ends when that
                // no longer begins with the code. Comparing the code without its blanks is enough
                // here, because no account in use begins with another one.
                for (bool on = biztet.btrv(op::kGetGreaterOrEqual, &item, keyNum, key);
                     on && std::memcmp(key, code, std::strlen(code)) == 0;
                     on = biztet.btrv(op::kGetNext, &item, keyNum, key))
                    sum += item.ertek;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BalanceClosingBareKeyWalks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
