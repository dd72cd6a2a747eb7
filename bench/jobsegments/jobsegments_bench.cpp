// The value lists of the picker "Munkaszám" against the bare filtered reads
// they imply, over 20 000 job numbers made once: three list segments
// (sector at 1 of 20 values, site at 4 of 60 values of which 50 are used,
// year at 7 of 20 values), every job number one of the 20 x 50 x 20 used
// combinations. In the entry mode with the sector and the site given, a
// change of the first input refills the lists of all three inputs: 100
// values, each looked up by a LIKE filter and a filtered Get First (the 10
// unused sites read the whole file to find nothing).
// - BM_PickerLists: the window's refill on a change of the first input;
// - BM_ValueLists: MuszamValueList of the three segments alone;
// - BM_BareFilteredReads: the same filters set and their Get First.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/managers/jobsegments/TfrmMunkaszam.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/records/FilterCompiler.h"
#include "base/tables/TTopMan.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "bench/VoucherBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kSectors = 20, kSites = 60, kUsedSites = 50, kYears = 20;
constexpr int kJobs = kSectors * kUsedSites * kYears;
// Entries of the three lists with the sector and the site given (the empty
// first entry of each counted): every sector, the used sites, every year.
constexpr int kEntries = (kSectors + 1) + (kUsedSites + 1) + (kYears + 1);

QByteArray SectorCode(int n) { return "S" + QByteArray::number(n).rightJustified(2, '0'); }
QByteArray SiteCode(int n) { return "T" + QByteArray::number(n).rightJustified(2, '0'); }
QByteArray YearCode(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

struct BenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
        QByteArray definition = "[BEGIN]\r\nAgazat, 1, 1, 3\r\n";
        for (int s = 0; s < kSectors; ++s)
            definition += SectorCode(s) + " | Agazat " + QByteArray::number(s) + " |\r\n";
        definition += "[END]\r\n[BEGIN]\r\nTelephely, 1, 4, 3\r\n";
        for (int t = 0; t < kSites; ++t)
            definition += SiteCode(t) + " | Telephely " + QByteArray::number(t) + " |\r\n";
        definition += "[END]\r\n[BEGIN]\r\nEv, 1, 7, 2\r\n";
        for (int y = 0; y < kYears; ++y)
            definition += YearCode(y) + " | Ev " + QByteArray::number(y) + " |\r\n";
        definition += "[END]\r\n";
        installation.WriteFile(PrgIni().DataDir + QStringLiteral("muszam.par"), definition);
    }

    void Fill()
    {
        TTopMan man;
        for (int s = 0; s < kSectors; ++s)
            for (int t = 0; t < kUsedSites; ++t)
                for (int y = 0; y < kYears; ++y) {
                    auto job = Zero<schema::MUSZAM_Record>();
                    const QByteArray code = (SectorCode(s) + SiteCode(t) + YearCode(y)).leftJustified(12, ' ');
                    std::memcpy(job.kod, code.constData(), 12);
                    std::memcpy(job.nev, QByteArray("Munka").leftJustified(40, ' ').constData(), 40);
                    job.stat = 1;
                    InsertRecord(man.Muszam(), job);
                }
    }
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

const QStringList kParts{QStringLiteral("S07"), QStringLiteral("T12"), QString()};

void Check(benchmark::State& state, int entries)
{
    state.counters["entries"] = entries;
    if (entries != kEntries)
        state.SkipWithError("not every value listed");
}

void BM_PickerLists(benchmark::State& state)
{
    Company();
    TTopMan man;
    TfrmMunkaszam window;
    window.SetFile(man.Muszam());
    window.SetCode(kParts.join(QString()));
    const std::vector<TSuperIO*>& inputs = window.Inputs();
    int n = 0;
    int entries = 0;
    TProcessCpu cpu(state, "PickerLists");
    for (auto _ : state) {
        // Every change refills the lists of all three inputs.
        inputs[0]->SetText(++n % 2 == 0 ? QStringLiteral("S07") : QStringLiteral("S08"));
        entries = 0;
        for (TSuperIO* input : inputs)
            entries += int(input->Items().size());
    }
    Check(state, entries);
}

void BM_ValueLists(benchmark::State& state)
{
    Company();
    TTopMan man;
    const TMunkaszam& definition = GetMunkaszam(man.Muszam());
    int entries = 0;
    TProcessCpu cpu(state, "ValueLists");
    for (auto _ : state) {
        entries = 0;
        for (int index = 0; index < 3; ++index) {
            QStringList list;
            MuszamValueList(definition, *man.Muszam(), index, kParts, mmEntry, 1, list);
            entries += int(list.size());
        }
    }
    Check(state, entries);
}

void BM_BareFilteredReads(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& file = *man.Muszam();
    // The patterns of the lists: each segment's values beside the other given parts.
    QStringList patterns;
    for (int s = 0; s < kSectors; ++s)
        patterns << QString::fromLatin1(SectorCode(s)) + QStringLiteral("T12______");
    for (int t = 0; t < kSites; ++t)
        patterns << QStringLiteral("S07") + QString::fromLatin1(SiteCode(t)) + QStringLiteral("______");
    for (int y = 0; y < kYears; ++y)
        patterns << QStringLiteral("S07T12") + QString::fromLatin1(YearCode(y)) + QStringLiteral("____");
    int entries = 0;
    TProcessCpu cpu(state, "BareFilteredReads");
    for (auto _ : state) {
        entries = 3;
        for (const QString& pattern : patterns) {
            QString quoted;
            QuoteFilterValue(pattern, quoted);
            file.SetWhere(QStringLiteral("(kod LIKE %1)").arg(quoted));
            schema::MUSZAM_Record job{};
            uint8_t key[engine::kMaxKeyLength] = {};
            if (QuietOp(file, filtered_op::kGetFirst, &job, sizeof job, 0, key))
                ++entries;
        }
        file.SetWhere(QString());
    }
    Check(state, entries);
}

BENCHMARK(BM_PickerLists)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ValueLists)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFilteredReads)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* target = " (target at most 3)";
    benchkit::PrintRatio("\"Munkaszám\" lists / the bare filtered reads", "PickerLists", "BareFilteredReads", target);
    benchkit::PrintRatio("value lists alone / the bare filtered reads", "ValueLists", "BareFilteredReads", target);
    return 0;
}
