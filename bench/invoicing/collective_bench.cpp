// The collective invoicing run over the partners' obligations against the
// bare reads it implies: a preview run (every obligation priced and every
// invoice recalculated with its VAT rows, nothing saved) over 50 000
// obligations of 5 000 partners, ten each on voucher types 1 and 7, beside
// the fifteen filtered passes of the obligation file by type alone. The
// ratio of the two CPU times, taken in one run, is the cost of the run's
// own work. Run by hand (-DUGYV_BENCH=ON).
#include "app/invoicing/collective/ObligationRun.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "bench/CpuRatioReporter.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYKOT.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kPartners = 5000;
constexpr int kPerPartner = 10;
constexpr uint16_t kSale = 1;
constexpr uint16_t kVat = 91;
// PackedDate lists century, year, month and day, so the period is March 2007. The obligations
// begin on 1 January, before it, and the day set as today, 15 March, falls inside it.
constexpr PackedDate kPeriodFrom{20, 7, 3, 1};
constexpr PackedDate kPeriodTo{20, 7, 3, 31};
namespace op = engine::op;
using vouchers::SetText;

struct BenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;

    // The order matters: the tables must exist before Fill inserts into them, so Fill comes last,
    // after the settings and dates are in place.
    BenchCompany()
    {
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
        // The same day is kept in two forms, three bytes without the century and four bytes with
        // it; both have to be changed together.
        TPrfStdDates::Today3 = Date3{7, 3, 15};
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
        installation.WriteFile(installation.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
        for (const char* file : {"ERT.INI", "PARAM.INI"})
            installation.WriteFile(installation.CompanyDir() + QString::fromLatin1(file), "");
        Sysr().afakod = "AFA";
        // The first pair of each kind list ties sale code 1 to VAT code 91. Fill stores a MOZGAS
        // record for both codes, so neither points at a missing movement.
        for (auto& pairs : Sysr().KindLists)
            pairs[0] = {kSale, kVat};
        Ert().kotar = -1;
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        Fill();
    }

    // Zero padding gives codes of one length, P00000 for 0 and P04999 for 4999, so their byte
    // order is also their number order.
    static QByteArray PartnerCode(int p) { return QByteArray::number(p).rightJustified(5, '0').prepend('P'); }

    void Fill()
    {
        TTopMan man;
        for (auto [code, debit, credit] : {std::tuple{kSale, "311", "911"}, std::tuple{kVat, "311", "467"}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, debit);
            SetText(movement.fk2, credit);
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            InsertRecord(man.Mozgas(), movement);
        }
        // The second code must equal the afakod set in the constructor. SZOLG, at 25 percent, is
        // the article named by the obligations below.
        for (auto [code, vat] : {std::pair{"SZOLG", 25}, std::pair{"AFA", 0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.cnev, code);
            SetText(article.mee, "db");
            article.stat = 1;
            article.afa = uint8_t(vat);
            article.afakapcs = 2;
            InsertRecord(man.Ctorzs(), article);
        }
        // The number runs on across partners instead of restarting: partner p gets 10p + 1 to 10p
        // + 10, so the last one is 50 000.
        int32_t id = 0;
        for (int p = 0; p < kPartners; ++p) {
            const QByteArray code = PartnerCode(p);
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code.constData());
            SetText(partner.nev, code.constData());
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
            for (int n = 0; n < kPerPartner; ++n) {
                auto record = Zero<schema::UGYKOT_Record>();
                SetText(record.ugyf, code.constData());
                record.azon = ++id;
                const PackedDate from{20, 7, 1, 1};
                // The field takes the four bytes of the date as they lie in PackedDate, hence a
                // byte copy and not an assignment.
                std::memcpy(record.kezdet, &from, 4);
                SetText(record.cikk, "SZOLG");
                record.menny = 1;
                // Prices run from 100 to 109 at quantity 1, so one partner's ten obligations come
                // to 1045 before VAT.
                record.egysegar = 100 + n;
                SetText(record.megj, "Havi díj");
                record.stat = 1;
                SetText(record.deviza, "");
                record.kontir = kSale;
                // Even n gives type 1 and odd n type 7, five of each per partner and 25 000 of
                // each in all. The passes for the other types find nothing.
                record.btip = n % 2 == 0 ? 1 : 7;
                SetText(record.muszam, "");
                SetText(record.raktar, "");
                InsertRecord(man.Ugykot(), record);
            }
        }
    }
};

// One company for both runs, filled once.
BenchCompany& Company()
{
    // Built on the first call and never deleted, so its destructor does not run among the static
    // destructors at exit.
    static BenchCompany* company = new BenchCompany;
    return *company;
}

void BM_ObligationPreview(benchmark::State& state)
{
    // Called before the loop so that filling the tables, which falls to whichever benchmark runs
    // first, stays out of the timing.
    Company();
    size_t rows = 0;
    for (auto _ : state) {
        // The data module, settings and run are new in each iteration, so their construction and
        // destruction are timed with the run itself.
        TDMFkw32 data;
        invoicing::TObligationRunSettings settings;
        settings.periodFrom = kPeriodFrom;
        settings.periodTo = kPeriodTo;
        // Because a preview stores nothing, the second and third iterations meet the same tables
        // as the first.
        settings.assembly.preview = true;
        invoicing::TObligationRun run(data, settings, nullptr);
        run.Run();
        rows = run.Assembly().Preview().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_BareFilteredPasses(benchmark::State& state)
{
    Company();
    size_t records = 0;
    for (auto _ : state) {
        TTopMan man;
        TTopFile& file = *man.Ugykot();
        // Reset here so that the counter shows one iteration's records, 50 000 when the passes
        // reach every obligation, and not the sum of three.
        records = 0;
        for (int btip = 0; btip < invoicing::kObligationTypes; ++btip) {
            // Each pass replaces the filter, for example with (btip=7), and starts over with a
            // cleared record and key.
            file.SetWhere(QStringLiteral("(btip=%1)").arg(btip));
            schema::UGYKOT_Record record{};
            uint8_t key[255] = {};
            // The first read and the following ones use different operations; the pass ends at the
            // first call that returns false.
            for (bool found = file.btrv(filtered_op::kGetFirst, &record, 0, key); found;
                 found = file.btrv(op::kGetNextExtended, &record, 0, key))
                ++records;
        }
        file.SetWhere(QString());
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = double(records);
}

} // namespace

BENCHMARK(BM_ObligationPreview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareFilteredPasses)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The reporter is handed to the library for the run and asked for the means afterwards, so it
    // has to outlive RunSpecifiedBenchmarks.
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double run = reporter.MeanCpu("BM_ObligationPreview");
    const double bare = reporter.MeanCpu("BM_BareFilteredPasses");
    // The line is printed only when both means are positive, which also keeps the division away
    // from zero.
    if (run > 0 && bare > 0)
        std::printf("\nobligation preview / bare filtered passes (mean CPU time, this run): %.2f\n", run / bare);
    benchmark::Shutdown();
    return 0;
}
