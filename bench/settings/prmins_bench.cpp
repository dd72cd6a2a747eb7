// "PRMINS" over 100 000 two-line vouchers, every tenth a reversal of the one
// before, run as the menu opens it, against the bare record reads such a run
// implies: the walk of the headers, the reversed voucher's header, the
// partner, the rows and their articles, and the process entry that shows a
// voucher as filed. The first run files every voucher (one catch-all rule
// for the invoices, one for the reversals by warehouse); the timed runs
// find every voucher filed already and so only read, as the bare side does.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/frames/functions/Openers.h"
#include "app/settings/prmins/TPrmInsert.h"
#include "base/controls/TXButton.h"
#include "base/tables/OwnCompany.h"
#include "bench/vouchers/VoucherBenchKit.h"
#include "schema/records/CTORZS.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using namespace voucherbench;
using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;
using vouchertest::kWarehouse;

// Kept a multiple of ten: voucher 10 reverses voucher 9, voucher 20 reverses 19, and so on, which
// gives 90 000 invoices and 10 000 reversals.
constexpr int kVouchers = 100000;
constexpr int kRowsPerVoucher = 2;
constexpr uint8_t kReversal = 9;
// The PROTET key the bare side looks entries up by; it begins with the four-byte process number,
// and the voucher's own key bytes follow.
constexpr int kProcessVoucherKey = 3;

// The benchmark library runs no fixtures, so main calls SetUp and TearDown itself. The base's
// tables come first, then the two process tables, because AddProcess inserts into PROFEJ.
struct RefilingCompany : BenchCompany {
    void SetUp() override
    {
        TestApplication();
        BenchCompany::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT")});
        RegisterPrmInsertFunction();
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
        AddVouchers();
        // BM_BareEngineReads builds its lookup keys from the same numbers, 10 for invoices and 20
        // for reversals, so a change here has to be made there too.
        AddProcess(10, 1, "");
        AddProcess(20, kReversal, kWarehouse);
    }

    // An empty warehouse leaves raktar blank, which is how process 10 is stored; process 20
    // carries kWarehouse instead.
    void AddProcess(int32_t number, uint8_t btip, const char* warehouse)
    {
        auto process = Zero<schema::PROFEJ_Record>();
        process.azon = number;
        process.btip = btip;
        process.autoszam = 1;
        SetText(process.ugyf, "");
        SetText(process.raktar, warehouse);
        SetText(process.ckod, "");
        SetText(process.muszam, "");
        InsertRecord(man_.Profej(), process);
    }

    // Stored as they are, without a save: the run reads nothing else.
    void AddVouchers()
    {
        vouchers::TItems items;
        uint8_t key[255] = {};
        // One transaction covers all 300 000 inserts, two rows and one header for each voucher,
        // and is ended before main starts the first run.
        BeginTransaction();
        THeader previous{};
        for (int i = 1; i <= kVouchers; ++i) {
            char number[9];
            NumberOf(i, number);
            THeader header = Invoice(number, {}, items);
            SetText(header.kulso_rakt, kWarehouse);
            // The voucher before a multiple of ten is never a reversal itself, so previous holds
            // an invoice here. The reversal's own kulso_rakt is blanked; kWarehouse stands in that
            // field only in the reversed header, reached through htip, hszam and hdatum.
            if (i % 10 == 0) {
                header.btip = kReversal;
                SetText(header.kulso_rakt, "");
                header.htip = previous.btip;
                std::memcpy(header.hszam, previous.bszam, sizeof header.hszam);
                // The three date bytes go in from the second byte of hdatum on, and the bare side
                // takes them from the same place when it builds the reversed voucher's key.
                std::memcpy(header.hdatum + 1, previous.bdatum, 3);
            }
            header.tetdb = kRowsPerVoucher;
            for (int line = 1; line <= kRowsPerVoucher; ++line) {
                TRow row;
                std::memset(&row, ' ', sizeof row);
                // The row begins with the same key bytes as its header, which is what ties the two
                // together in the row walk. They are copied after btip has been settled, or a
                // reversal's rows would be stored under the invoice type.
                std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
                row.sor = uint8_t(line);
                row.kod = vouchertest::kIssue;
                SetText(row.ckod, vouchertest::kArticle);
                man_.Biztet()->btrv(op::kInsert, &row, 0, key);
            }
            man_.Bizfej()->btrv(op::kInsert, &header, 0, key);
            // Taken once the header is complete, since the next voucher may copy its type, number
            // and date.
            previous = header;
        }
        EndTransaction();
    }

    // As the menu opens it; true when the walk ran to its end (the window
    // then closes itself).
    bool RunPrmIns()
    {
        // The factory knows this name only after SetUp has registered the function. The QPointer
        // turns null when the form is destroyed, and that is the sign of a finished run.
        QPointer<TPrmInsert> form = qobject_cast<TPrmInsert*>(FunctionFactory(QStringLiteral("PRMINS"))(nullptr));
        form->show();
        form->BtnRendben->click();
        // No event loop is running here, so a deletion the closing window has put off is carried
        // out by hand; otherwise the form would still exist and the run would count as stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }
};

// Benchmark functions take nothing but the state, so main passes its company through this pointer,
// set before the benchmarks start.
RefilingCompany* gCompany = nullptr;

void BM_PrmInsRepeated(benchmark::State& state)
{
    for (auto _ : state)
        if (!gCompany->RunPrmIns())
            state.SkipWithError("the run stopped");
    // The library multiplies the value by the iterations and divides it by the time: three runs in
    // 6 seconds would show 50 000 vouchers a second.
    state.counters["vouchers/s"] = benchmark::Counter(double(kVouchers), benchmark::Counter::kIsIterationInvariantRate);
}

// The reads a run makes per voucher, with no filing logic around them.
void BM_BareEngineReads(benchmark::State& state)
{
    TTopMan& man = gCompany->man_;
    TTopMan walkMan;
    // The walk has a manager of its own, with ForceNew set before its table is asked for. The
    // reversed header is read from the same table in mid-walk, and on a shared file that read
    // would move the position kStepNext goes on from.
    walkMan.ForceNew = true;
    TTopFile* walk = walkMan.Bizfej();
    TTopFile* bizfej = man.Bizfej();
    TTopFile* biztet = man.Biztet();
    TTopFile* ugyfel = man.Ugyfel();
    TTopFile* ctorzs = man.Ctorzs();
    TTopFile* protet = man.Protet();
    int64_t filed = 0;
    for (auto _ : state) {
        THeader header;
        uint8_t key[255] = {};
        for (bool more = walk->btrv(op::kStepFirst, &header, 0, key); more;
             more = walk->btrv(op::kStepNext, &header, 0, key)) {
            if (header.btip == kReversal) {
                uint8_t reversedKey[255] = {};
                // The voucher key is the type in byte 0, the number in bytes 1 to 8 and the date
                // in bytes 9 to 11.
                reversedKey[0] = header.htip;
                std::memcpy(reversedKey + 1, header.hszam, sizeof header.hszam);
                std::memcpy(reversedKey + 9, header.hdatum + 1, 3);
                THeader reversed;
                bizfej->btrv(op::kGetEqual, &reversed, 0, reversedKey);
            }
            schema::UGYFEL_Record partner;
            uint8_t partnerKey[255] = {};
            std::memcpy(partnerKey, header.ugyf, 6);
            ugyfel->btrv(op::kGetEqual, &partner, 0, partnerKey);
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, &header, vouchers::kVoucherKeyLength);
            TRow row;
            for (bool rows = biztet->btrv(op::kGetGreaterOrEqual, &row, 0, rowKey);
                 rows && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
                 rows = biztet->btrv(op::kGetNext, &row, 0, rowKey)) {
                schema::CTORZS_Record article;
                uint8_t articleKey[255] = {};
                std::memcpy(articleKey, row.ckod, 8);
                ctorzs->btrv(op::kGetEqual, &article, 0, articleKey);
            }
            const int32_t process = header.btip == kReversal ? 20 : 10;
            uint8_t filedKey[255] = {};
            std::memcpy(filedKey, &process, sizeof process);
            std::memcpy(filedKey + 4, &header, vouchers::kVoucherKeyLength);
            uint8_t entry[4096];
            protet->DataLen = sizeof entry;
            filed += protet->btrv(op::kGetEqual, entry, kProcessVoucherKey, filedKey) ? 1 : 0;
        }
    }
    // The count runs over all iterations, 300 000 for three. It also proves that the timed lookups
    // found their entries, as a miss could cost less than a hit.
    if (filed != int64_t(state.iterations()) * kVouchers)
        state.SkipWithError("a voucher is not filed");
    state.counters["vouchers/s"] = benchmark::Counter(double(kVouchers), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_PrmInsRepeated)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEngineReads)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RefilingCompany company;
    company.SetUp();
    gCompany = &company;
    std::FILE* out = stderr;
    // Started after SetUp, so storing the vouchers is not part of the first run's time.
    const auto start = std::chrono::steady_clock::now();
    if (!company.RunPrmIns())
        std::fprintf(out, "the first run stopped\n");
    std::fprintf(out, "first run, filing %d vouchers: %.0f ms\n", kVouchers,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    benchmark::RunSpecifiedBenchmarks();
    company.TearDown();
    benchmark::Shutdown();
}
