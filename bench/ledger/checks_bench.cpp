// The checks of the posted vouchers against the bare engine work they imply:
// the posting check (FKV62) over 1 000 000 voucher items beside the bare
// physical scan with each live item's code read (MOZGAS) and the reads of
// the accounts its level tests (SZAMLA); the re-posting of saved items
// (FKV17) changing the posting set of 100 000 items of 10 000 saved
// vouchers beside the bare scan, re-read and update of each of them. The
// run ends with the ratios by process CPU time, the measure of the targets
// in docs/performance.md. Run by hand (-DUGYV_BENCH=ON).
#include "app/frames/listings/TListingForm.h"
#include "app/ledger/checks/DMF17.h"
#include "app/ledger/checks/TKonyvElemzesForm.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "bench/ProcessCpu.h"
#include "bench/ledger/LedgerBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

namespace op = engine::op;
using ledger::checks::TAccountSet;

// Half of the accounts start with 3 and half with 9: 3000 to 3099 and 9000 to 9099. The re-posting
// codes such as 3998 lie outside both ranges, so no other item shares an account with the saved
// vouchers.
constexpr int kAccounts = 200;
// 1 000 000 unless CHECKS_BENCH_ITEMS names fewer (a machine short of disk:
// the full company takes about 800 MB).
const int kItems = qEnvironmentVariableIsSet("CHECKS_BENCH_ITEMS") ? qEnvironmentVariableIntValue("CHECKS_BENCH_ITEMS")
                                                                    : 1000000;
// The first items belong to saved vouchers of ten items, posted 3998 to 9998.
constexpr int kRepostItems = 100000;
constexpr int kItemsPerVoucher = 10;

// The constructor makes the data that all cases share, the accounts and codes before the items
// that name them. The re-posting cases write to these same items, so each has to leave them as it
// found them.
struct Fixture {
    BenchCompany company;
    Fixture()
    {
        TestApplication();
        company.SetUp();
        CreateCompanyTables(company.installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZDEV.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZMIN.BDT"), QStringLiteral("AKESZL.BDT"),
                             QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"), QStringLiteral("ALTTET.BDT"),
                             QStringLiteral("ALTFEJ.BDT"), QStringLiteral("BIZVAR.BDT"), QStringLiteral("FOGLAL.BDT"),
                             QStringLiteral("LABFEJ.BDT"), QStringLiteral("METODFEJ.BDT"), QStringLiteral("ENGTIP.BDT"),
                             QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT"), QStringLiteral("VAMTAR.BDT")});
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QStringLiteral("FKV62.HUN"));
        shipped.open(QIODevice::ReadOnly);
        company.installation_.WriteFile(company.installation_.ProgramDir() + QStringLiteral("FKV62.") + Sysr().nyelv,
                                        shipped.readAll());
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        company.AddAccount("3", 0);
        company.AddAccount("9", 0);
        for (const char* code : {"3998", "9998", "3999", "9999"})
            company.AddAccount(code, 2);
        char code[9];
        for (int i = 0; i < kAccounts / 2; ++i) {
            std::snprintf(code, sizeof code, "3%03d", i);
            company.AddAccount(code, 2);
            std::snprintf(code, sizeof code, "9%03d", i);
            company.AddAccount(code, 2);
        }
        // Codes of each check level; code 4 is not in the file.
        for (uint8_t level = 0; level < 4; ++level) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(level);
            movement.ellenor = level;
            movement.ervenyes = 1;
            Put(movement.fk1, 8, "");
            Put(movement.fk2, 8, "");
            Put(movement.fk3, 8, "");
            Put(movement.fk4, 8, "");
            InsertRecord(company.man_.Mozgas(), movement);
        }
        BeginTransaction();
        TTopFile* items = company.man_.Biztet();
        // The row is zeroed once and reused: what is set here stays for all items, and a field
        // that varies has to be written anew in each pass.
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 1;
        row.stat = 1;
        for (int i = 0; i < kItems; ++i) {
            // Item 253 becomes V0000025 with sor 4, and bdatum 7, 2, 26 from 253 / 10 = 25. The
            // header loop derives the same date from its voucher number, so the two formulas must
            // change together.
            std::snprintf(code, sizeof code, "V%07d", i / kItemsPerVoucher);
            Put(row.bszam, 8, code);
            row.sor = uint8_t(i % kItemsPerVoucher + 1);
            row.bdatum[0] = 7;
            row.bdatum[1] = uint8_t(i / 10 % 12 + 1);
            row.bdatum[2] = uint8_t(i / 10 % 28 + 1);
            // Unlike bdatum this date follows the item, not the voucher, so the ten items of a
            // voucher spread over ten dates: item 253 gets 20, 7, 2, 2.
            const uint8_t date[4] = {20, 7, uint8_t(i % 12 + 1), uint8_t(i % 28 + 1)};
            std::memcpy(row.kdatum, date, 4);
            if (i < kRepostItems) {
                Put(row.fk1, 8, "3998");
                Put(row.fk2, 8, "9998");
            } else {
                // The two codes step at different rates so that the pairs vary: item 100 007 gets
                // 3007, and 9086 from 100 007 / 7 = 14 286.
                std::snprintf(code, sizeof code, "3%03d", i % (kAccounts / 2));
                Put(row.fk1, 8, code);
                std::snprintf(code, sizeof code, "9%03d", (i / 7) % (kAccounts / 2));
                Put(row.fk2, 8, code);
            }
            Put(row.fk3, 8, "");
            Put(row.fk4, 8, "");
            // Five codes over four MOZGAS rows: each fifth item has code 4 and finds no row, which
            // at full size leaves 800 000 items whose accounts BM_PostingCheckBare reads.
            row.kod = uint16_t(i % 5);
            row.ertek = 100 + i % 50;
            InsertRecord(items, row);
        }
        // Only the vouchers of the re-posting items get headers, 10 000 of them; the items after
        // kRepostItems stand without one.
        TTopFile* headers = company.man_.Bizfej();
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        header.stat = 1;
        header.tetdb = kItemsPerVoucher;
        for (int v = 0; v < kRepostItems / kItemsPerVoucher; ++v) {
            std::snprintf(code, sizeof code, "V%07d", v);
            Put(header.bszam, 8, code);
            header.bdatum[0] = 7;
            header.bdatum[1] = uint8_t(v % 12 + 1);
            header.bdatum[2] = uint8_t(v % 28 + 1);
            InsertRecord(headers, header);
        }
        EndTransaction();
    }
};

Fixture& Data()
{
    // Built on the first call and then shared, so the inserts happen once. The cases call it
    // before making their TProcessCpu, which keeps the building out of that object's lifetime.
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void PrintRatios()
{
    // The names in work and bare have to match the strings the cases hand to TProcessCpu, since
    // they are the keys looked up in Measured().
    const struct {
        const char* title;
        const char* work;
        const char* bare;
        double target;
    } ratios[] = {
        {"FKV62 posting check / its bare scan and reads", "PostingCheck", "PostingCheckBare", 2},
        {"FKV17 re-posting / its bare scan, re-reads and updates", "Repost", "RepostBare", 3},
    };
    for (const auto& ratio : ratios) {
        const auto work = Measured().find(ratio.work);
        const auto bare = Measured().find(ratio.bare);
        // A run filtered to some of the cases may lack one of a pair; the test on zero guards the
        // division.
        if (work == Measured().end() || bare == Measured().end() || bare->second <= 0)
            continue;
        std::printf("%s, by process CPU time: %.2f (target at most %.0f)\n", ratio.title, work->second / bare->second,
                    ratio.target);
    }
}

void BM_PostingCheck(benchmark::State& state)
{
    Data();
    TProcessCpu cpu(state, "PostingCheck");
    for (auto _ : state) {
        auto* window = new ledger::checks::TKonyvElemzesForm(nullptr);
        bool ended = false;
        // Set before KartonClick, so that a run that ends within the click is seen too. The lambda
        // holds a reference to ended, which outlives the window because the window is deleted in
        // the same pass.
        window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        delete window;
    }
}

int16_t GetEqual(TTopFile& file, void* record, uint32_t length, const void* keyValue, int keyLength)
{
    // The engine gets a 255-byte buffer of its own, as it may write the key back; the caller's
    // value stays unchanged. keyLength must not exceed 255, and the rest of the buffer is zero.
    uint8_t key[255] = {};
    std::memcpy(key, keyValue, size_t(keyLength));
    return BTRCALL(op::kGetEqual, file.PosBlock.data(), record, &length, key, 255, 0);
}

// The physical scan, each live item's code read and the reads of the
// accounts the code's level tests (the first pair, the second when not blank).
void BM_PostingCheckBare(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& items = *data.company.man_.Biztet();
    TTopFile& codes = *data.company.man_.Mozgas();
    TTopFile& accounts = *data.company.man_.Szamla();
    int64_t found = 0;
    TProcessCpu cpu(state, "PostingCheckBare");
    for (auto _ : state) {
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        uint32_t length = sizeof row;
        // length is both input and output of an engine call, so it is set to the full record size
        // before each step. The reads of codes and accounts go through other position blocks and
        // leave the place in this scan alone.
        for (int16_t status = BTRCALL(op::kStepFirst, items.PosBlock.data(), &row, &length, key, 255, 0); status == 0;
             length = sizeof row, status = BTRCALL(op::kStepNext, items.PosBlock.data(), &row, &length, key, 255, 0)) {
            if (row.stat == 0)
                continue;
            schema::MOZGAS_Record code{};
            if (GetEqual(codes, &code, sizeof code, &row.kod, sizeof row.kod) != 0)
                continue;
            schema::SZAMLA_Record account{};
            found += GetEqual(accounts, &account, sizeof account, row.fk1, 8) == 0;
            found += GetEqual(accounts, &account, sizeof account, row.fk2, 8) == 0;
        }
    }
    benchmark::DoNotOptimize(found);
}

TAccountSet Set(const char* fk1, const char* fk2)
{
    // Pads to the eight-character width of the record fields: 3998 gets four blanks after it, and
    // an empty code becomes eight blanks.
    const auto account = [](const char* code) { return QByteArray(code).leftJustified(8, ' '); };
    return {account(fk1), account(fk2), account(""), account("")};
}

// Each iteration moves the 100 000 items to the other posting set.
void BM_Repost(benchmark::State& state)
{
    Fixture& data = Data();
    vouchers::TVoucherSettings settings;
    settings.tfkv = 1;
    ledger::checks::TDMF17 files(data.company.man_, settings);
    // The fixture leaves the items on 3998/9998, so the first pass goes forth. A pass in the wrong
    // direction would find no item to move, and the check after the loop would report it.
    bool forth = true;
    int changed = 0;
    TProcessCpu cpu(state, "Repost");
    for (auto _ : state) {
        QString fault;
        const auto plan = forth ? files.PlanPostingSet(Set("3998", "9998"), Set("3999", "9999"), fault)
                                : files.PlanPostingSet(Set("3999", "9999"), Set("3998", "9998"), fault);
        changed += files.Apply(*plan).changed;
        forth = !forth;
    }
    // Two passes over 100 000 items must give 200 000. This also needs kItems to be at least
    // kRepostItems, since a smaller CHECKS_BENCH_ITEMS leaves fewer items on 3998/9998.
    if (changed != kRepostItems * int(state.iterations()))
        state.SkipWithError("not every item changed");
}

// The scan, then each changed item read again by its position and updated,
// the items of a voucher in one transaction as the re-posting commits them.
void BM_RepostBare(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& items = *data.company.man_.Biztet();
    bool forth = true;
    TProcessCpu cpu(state, "RepostBare");
    for (auto _ : state) {
        // Eight characters with the blanks, since memcmp covers the whole field. No fixture item
        // starts on 3997, so the way back finds just the items the way forth moved.
        const char* from = forth ? "3998    " : "3997    ";
        const char* to = forth ? "3997    " : "3998    ";
        // The positions are gathered before any update: kGetDirect moves the file's current place,
        // from which kStepNext would otherwise go on.
        std::vector<int32_t> positions;
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        uint32_t length = sizeof row;
        for (int16_t status = BTRCALL(op::kStepFirst, items.PosBlock.data(), &row, &length, key, 255, 0); status == 0;
             length = sizeof row, status = BTRCALL(op::kStepNext, items.PosBlock.data(), &row, &length, key, 255, 0)) {
            if (std::memcmp(row.fk1, from, 8) != 0)
                continue;
            // kGetPosition gives the four-byte position of the current record, so it has to come
            // before the next step.
            int32_t position = 0;
            uint32_t positionLength = sizeof position;
            BTRCALL(op::kGetPosition, items.PosBlock.data(), &position, &positionLength, key, 255, 0);
            positions.push_back(position);
        }
        for (size_t i = 0; i < positions.size(); ++i) {
            const int32_t position = positions[i];
            if (i % kItemsPerVoucher == 0)
                BeginTransaction();
            length = sizeof row;
            // kGetDirect takes the position from the first four bytes of the data buffer and then
            // overwrites it with the record, which becomes the one kUpdate changes.
            std::memcpy(&row, &position, sizeof position);
            BTRCALL(op::kGetDirect, items.PosBlock.data(), &row, &length, key, 255, 0);
            std::memcpy(row.fk1, to, 8);
            length = sizeof row;
            BTRCALL(op::kUpdate, items.PosBlock.data(), &row, &length, key, 255, 0);
            // The second test closes a short last group: 23 positions would begin transactions at
            // 0, 10 and 20 and end them at 9, 19 and 22.
            if (i % kItemsPerVoucher == kItemsPerVoucher - 1 || i + 1 == positions.size())
                EndTransaction();
        }
        forth = !forth;
    }
}

BENCHMARK(BM_PostingCheck)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PostingCheckBare)->Unit(benchmark::kMillisecond)->Iterations(2);
// The iteration count has to stay even: the second pass takes the items back to 3998/9998, where
// BM_RepostBare looks for them first.
BENCHMARK(BM_Repost)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RepostBare)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
