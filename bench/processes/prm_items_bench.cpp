// A voucher collector's load with its aggregate-status column against the
// bare record reads it implies, over one collector of 20 000 voucher items
// made once, every third forwarded into a second box (its copy there, with a
// status change logged), among the items of ten other boxes.
// - BM_LoadWithAggregate: the box load of every item as shown, each row
//   getting the text of its chain's aggregate status;
// - BM_BareReads: the box walked by its key, each item's position taken,
//   the item read again by id, its copies looked up by their source key
//   (each copy read and its own copies looked up), and the newest status
//   change of each member of the chain read.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/processes/rules/BoxItems.h"
#include "app/processes/rules/ItemStatuses.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "bench/VoucherBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROLOG.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace op = engine::op;

constexpr int32_t kCollector = 1;
constexpr int32_t kTarget = 2;
constexpr int kItems = 20000;
constexpr int kOtherBoxes = 10;
constexpr int kOtherItems = 1000;
constexpr int kUser = 1;

std::unique_ptr<TTopFile> OpenPrmFile(const char* name, int mode)
{
    auto file = std::make_unique<TTopFile>();
    file->Date = false;
    file->PrepareOpen(QStringLiteral("adat"), QString::fromLatin1(name), mode, QString::fromLatin1(name));
    return file;
}

void InsertItem(TTopFile& protet, int32_t box, int32_t id, int32_t from, uint8_t status)
{
    vouchers::TVoucherItem item{};
    item.head.folyamat = box;
    item.head.tipus = vouchers::kVoucherItem;
    item.head.azon = id;
    item.head.jelzo = status;
    item.head.tovabb = from;
    item.head.iktszam = id;
    item.bszam[0] = 12;
    std::memcpy(item.bszam + 1, "1 00000001 1", 12);
    item.ertek = 1000.0 + id;
    uint8_t key[255] = {};
    protet.DataLen = sizeof item;
    protet.btrv(op::kInsert, &item, 0, key);
}

struct PrmBenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT"), QStringLiteral("PROLOG.BDT")});
        installation.WriteFile(installation.CompanyDir() + QStringLiteral("/PARAM.INI"), "[SYSTEM]\r\n");
    }

    void Fill()
    {
        auto profej = OpenPrmFile("PROFEJ.BDT", 0);
        auto protet = OpenPrmFile("PROTET.BDT", 0);
        auto prolog = OpenPrmFile("PROLOG.BDT", 0);
        for (int32_t id = 1; id <= kTarget + kOtherBoxes; ++id) {
            auto box = Zero<schema::PROFEJ_Record>();
            box.azon = id;
            box.allapot = 2;
            InsertRecord(profej.get(), box);
        }
        int32_t id = 0;
        for (int n = 1; n <= kItems; ++n) {
            const int32_t source = ++id;
            InsertItem(*protet, kCollector, source, 0, vouchers::kItemRead);
            if (n % 3 != 0)
                continue;
            InsertItem(*protet, kTarget, ++id, source, vouchers::kItemAccepted);
            auto change = Zero<schema::PROLOG_Record>();
            change.EAZON = id;
            change.felh = kUser;
            change.regi = vouchers::kItemUnread;
            change.uj = vouchers::kItemAccepted;
            change.ido = 45000.5 + n;
            InsertRecord(prolog.get(), change);
        }
        for (int32_t box = kTarget + 1; box <= kTarget + kOtherBoxes; ++box)
            for (int n = 0; n < kOtherItems; ++n)
                InsertItem(*protet, box, ++id, 0, vouchers::kItemUnread);
    }
};

PrmBenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<PrmBenchCompany>(); }

void Check(benchmark::State& state, int rows)
{
    state.counters["rows"] = rows;
    if (rows != kItems)
        state.SkipWithError("not every item listed");
}

void BM_LoadWithAggregate(benchmark::State& state)
{
    Company();
    auto profej = OpenPrmFile("PROFEJ.BDT", 0);
    auto protet = OpenPrmFile("PROTET.BDT", 0);
    auto chains = OpenPrmFile("PROTET.BDT", -2);
    auto prolog = OpenPrmFile("PROLOG.BDT", -2);
    auto box = Zero<schema::PROFEJ_Record>();
    box.azon = kCollector;
    box.allapot = 2;
    const QStringList excluded = processes::ExcludedBoxLines();
    int rows = 0;
    TProcessCpu cpu(state, "LoadWithAggregate");
    for (auto _ : state) {
        const std::vector<processes::TItemBlock> blocks = processes::LoadBoxItems(
            protet.get(), chains.get(), box, {}, [&](processes::TItemBlock& block) {
                const auto entries =
                    processes::ChainEntries(chains.get(), prolog.get(), block.Id(), excluded, kUser, false);
                block.texts = QStringList{processes::ItemStatusText(processes::AggregateStatus(entries, block.Id()))};
            });
        rows = int(blocks.size());
        benchmark::DoNotOptimize(blocks.data());
    }
    Check(state, rows);
}

// The newest status change of the item.
void ReadNewestChange(TTopFile& prolog, int32_t id)
{
    auto record = schema::PROLOG_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    prolog.DataLen = sizeof record;
    for (bool more = prolog.btrv(op::kGetGreaterOrEqual, &record, 0, key); more && record.EAZON == id;
         more = prolog.btrv(op::kGetNext, &record, 0, key)) {
    }
}

void BM_BareReads(benchmark::State& state)
{
    Company();
    auto walk = OpenPrmFile("PROTET.BDT", 0);
    auto reads = OpenPrmFile("PROTET.BDT", -2);
    auto prolog = OpenPrmFile("PROLOG.BDT", -2);
    std::vector<uint8_t> record(vouchers::kMemoRecordLength), other(vouchers::kMemoRecordLength);
    int rows = 0;
    TProcessCpu cpu(state, "BareReads");
    for (auto _ : state) {
        rows = 0;
        uint8_t key[255] = {};
        std::memcpy(key, &kCollector, sizeof kCollector);
        walk->DataLen = uint16_t(record.size());
        for (bool more = walk->btrv(op::kGetGreaterOrEqual, record.data(), 6, key);
             more && reinterpret_cast<const schema::PROTET_Record*>(record.data())->folyamat == kCollector;
             more = walk->btrv(op::kGetNext, record.data(), 6, key)) {
            ++rows;
            int32_t position = 0;
            walk->GetPosition(position);
            const int32_t id = reinterpret_cast<const schema::PROTET_Record*>(record.data())->azon;
            uint8_t idKey[255] = {};
            std::memcpy(idKey, &id, sizeof id);
            reads->DataLen = uint16_t(other.size());
            reads->btrv(op::kGetEqual, other.data(), 2, idKey);
            ReadNewestChange(*prolog, id);
            std::vector<int32_t> copies;
            reads->DataLen = uint16_t(other.size());
            for (bool copy = reads->btrv(op::kGetEqual, other.data(), 5, idKey);
                 copy && reinterpret_cast<const schema::PROTET_Record*>(other.data())->tovabb == id;
                 copy = reads->btrv(op::kGetNext, other.data(), 5, idKey))
                copies.push_back(reinterpret_cast<const schema::PROTET_Record*>(other.data())->azon);
            for (const int32_t copy : copies) {
                uint8_t copyKey[255] = {};
                std::memcpy(copyKey, &copy, sizeof copy);
                reads->DataLen = uint16_t(other.size());
                reads->btrv(op::kGetEqual, other.data(), 2, copyKey);
                reads->DataLen = uint16_t(other.size());
                reads->btrv(op::kGetEqual, other.data(), 5, copyKey);
                ReadNewestChange(*prolog, copy);
            }
            walk->DataLen = uint16_t(record.size());
        }
    }
    Check(state, rows);
}

BENCHMARK(BM_LoadWithAggregate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchkit::PrintRatio("a collector of 20 000 items with its aggregate column / the bare reads", "LoadWithAggregate",
                         "BareReads", " (target at most 3)");
    return 0;
}
