// The voucher manager's list (FKV502) under an article condition against the
// bare reads it implies, on one company made once: 100 000 vouchers of two
// rows; every 200th voucher has the sought article on its second row; 300
// vouchers (every 100th from the 50th, and every 500th) have two components
// (BIZVAR) on their first row, the sought article among those of every
// 500th. BM_VoucherListArticle runs the list's
// row filter over every header as the list does while it looks for rows to
// show (the id texts, then the conditions); BM_VoucherListBareReads walks the
// headers by key 0, reads each row by key 0 and walks the components of a
// row that has them. Both count the vouchers kept. The ratio by process CPU
// time at the end. Run by hand (-DUGYV_BENCH=ON, Release).
#include "app/managers/vouchermanager/VoucherConditions.h"
#include "app/managers/vouchermanager/VoucherManagerRules.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "bench/VoucherBenchKit.h"
#include "schema/records/BIZVAR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

namespace op = engine::op;
using benchkit::Code;
using vouchers::SetText;

// Voucher n takes its number, date, partner and articles from n alone, so the count of matches can
// be worked out in advance.
constexpr int kVouchers = 100000;
constexpr int kLines = 2;
constexpr const char* kSought = "KERES001";
// 500 by their rows and 100 more (every 500th, not a 1000th) by their
// components.
constexpr int kKept = kVouchers / 200 + (kVouchers / 500 - kVouchers / 1000);

struct BenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;

    // The tables must exist before Fill opens them through TTopMan. The year 07 given here has to
    // agree with the 7 that Fill writes into bdatum[0].
    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZVAR.BDT")});
        TPrfStdDates::Today3 = Date3{7, 12, 31};
        TPrfStdDates::Today = PackedDate{20, 7, 12, 31};
        // The business year runs from 1 January to 31 December, so every month that Fill generates
        // falls inside it.
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
    }

    void Fill()
    {
        TTopMan man;
        for (int n = 0; n < kVouchers; ++n) {
            auto header = Zero<vouchers::THeader>();
            header.btip = uint8_t(1 + n % 3);
            Code(header.bszam, 8, "B", n);
            // Days stop at 28, so the date is valid in any month. For n = 50 the month is 1 + 2 =
            // 3 and the day 1 + 22 = 23.
            const uint8_t month = uint8_t(1 + n % 12), day = uint8_t(1 + n % 28);
            header.bdatum[0] = 7, header.bdatum[1] = month, header.bdatum[2] = day;
            const uint8_t date4[4] = {20, 7, month, day};
            std::memcpy(header.kdatum, date4, 4);
            Code(header.ugyf, 6, "P", n % 1000);
            Code(header.hszam, 8, "H", n);
            header.stat = 1;
            // The bare walk takes its number of row reads from this field, so it must equal the
            // rows inserted below.
            header.tetdb = kLines;
            header.ertek = 1000 + n % 500;
            InsertRecord(man.Bizfej(), header);
            // The first test holds for 1000 vouchers and the second for 200. They never overlap,
            // because a multiple of 500 leaves 0 when divided by 100, so 1200 vouchers get
            // components.
            const bool components = n % 100 == 50 || n % 500 == 0;
            for (int line = 1; line <= kLines; ++line) {
                auto row = Zero<vouchers::TRow>();
                // Header, row and component records begin with the same voucher key, so a byte
                // copy links them. The header's key fields must be filled before this.
                std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
                row.sor = uint8_t(line);
                row.kod = uint16_t(10 + line);
                SetText(row.fk1, "311");
                SetText(row.fk2, "911");
                // The filler codes must never equal kSought, or more vouchers would match than
                // kKept allows.
                if (line == 2 && n % 200 == 0)
                    SetText(row.ckod, kSought);
                else
                    Code(row.ckod, 8, "C", (n * kLines + line) % 5000);
                SetText(row.muszam, "");
                SetText(row.szoveg, "tetel");
                // This flag tells a reader that the row has BIZVAR records. The bare walk skips
                // the component file when it is 0.
                row.vjel = line == 1 && components ? 1 : 0;
                row.menny = 1;
                row.ertek = 500;
                InsertRecord(man.Biztet(), row);
                if (row.vjel == 0)
                    continue;
                for (int component = 1; component <= 2; ++component) {
                    auto part = Zero<schema::BIZVAR_Record>();
                    std::memcpy(&part, &header, vouchers::kVoucherKeyLength);
                    part.sor = uint8_t(line);
                    part.komp = uint8_t(component);
                    std::memcpy(part.ckod, row.ckod, 8);
                    // Voucher 500 matches only through this component, since 500 % 200 is 100.
                    // Voucher 1000 matches here and on its second row, yet must count once.
                    if (component == 2 && n % 500 == 0)
                        SetText(part.kckod, kSought);
                    else
                        Code(part.kckod, 8, "K", n % 700);
                    InsertRecord(man.Bizvar(), part);
                }
            }
        }
    }
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

// Receives the count of the last pass only, since both benchmarks reset it in each iteration. A
// wrong count turns the benchmark into an error, so a fast but incomplete walk does not pass as a
// result.
void Check(benchmark::State& state, int kept)
{
    if (kept != kKept)
        state.SkipWithError(("kept " + std::to_string(kept) + ", expected " + std::to_string(kKept)).c_str());
}

void BM_VoucherListArticle(benchmark::State& state)
{
    // Called for its effect: the company must be there before TTopMan opens its tables, and
    // filling it must stay ahead of the CPU meter created below.
    Company();
    vouchermanager::TVoucherConditions conditions;
    conditions.Article = kSought;
    int kept = 0;
    TProcessCpu cpu(state, "VoucherListArticle");
    for (auto _ : state) {
        // Opened anew in each iteration, as in the bare walk, so both sides of the ratio carry
        // this cost.
        TTopMan man;
        TTopFile& headers = *man.Bizfej();
        vouchermanager::TVoucherBuffer buffer{};
        uint8_t key[engine::kMaxKeyLength] = {};
        kept = 0;
        for (bool more = headers.btrv(op::kGetFirst, &buffer.Header, 0, key); more;
             more = headers.btrv(op::kGetNext, &buffer.Header, 0, key)) {
            // Done for every header, kept or not, so the cost of the texts is part of the measured
            // time.
            vouchermanager::FillIdTexts(buffer);
            kept += vouchermanager::VoucherMatches(conditions, buffer.Header, *man.Biztet(), *man.Bizvar());
        }
    }
    Check(state, kept);
}

void BM_VoucherListBareReads(benchmark::State& state)
{
    Company();
    // Exactly eight bytes with no room for a terminator, which is enough because it is only
    // compared by memcmp over 8 bytes.
    char sought[8];
    SetText(sought, kSought);
    int kept = 0;
    TProcessCpu cpu(state, "VoucherListBareReads");
    for (auto _ : state) {
        TTopMan man;
        TTopFile& headers = *man.Bizfej();
        TTopFile& rows = *man.Biztet();
        TTopFile& components = *man.Bizvar();
        vouchers::THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        kept = 0;
        for (bool more = headers.btrv(op::kGetFirst, &header, 0, key); more;
             more = headers.btrv(op::kGetNext, &header, 0, key)) {
            bool found = false;
            for (int line = 1; line <= header.tetdb; ++line) {
                // The key is the voucher key followed by the line number. The zeroed rest sorts
                // before component 1, which the component search below relies on.
                uint8_t rowKey[engine::kMaxKeyLength] = {};
                std::memcpy(rowKey, &header, vouchers::kVoucherKeyLength);
                rowKey[vouchers::kVoucherKeyLength] = uint8_t(line);
                vouchers::TRow row{};
                if (!rows.btrv(op::kGetEqual, &row, 0, rowKey))
                    continue;
                // A match short-circuits only the comparison, not the reads. Voucher 1000 is found
                // on its first row's component, and its second row is still read.
                found = found || std::memcmp(row.ckod, sought, 8) == 0;
                if (row.vjel == 0)
                    continue;
                schema::BIZVAR_Record part{};
                // Starts at the row's first component and ends when the voucher key or line
                // changes. A row with two components therefore costs three reads, the last one
                // only to see the end.
                for (bool next = components.btrv(op::kGetGreaterOrEqual, &part, 0, rowKey);
                     next && std::memcmp(&part, &row, vouchers::kRowKeyLength) == 0;
                     next = components.btrv(op::kGetNext, &part, 0, rowKey))
                    found = found || std::memcmp(part.kckod, sought, 8) == 0;
            }
            // Adds 0 or 1 per voucher, however many of its rows and components match.
            kept += found;
        }
    }
    Check(state, kept);
}

BENCHMARK(BM_VoucherListArticle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VoucherListBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object exists, as Qt picks its platform plugin then.
    // SetUp asks for that object only once a benchmark runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The two names must match those given to TProcessCpu in the benchmarks.
    benchkit::PrintRatio("the list under an article condition / its bare reads", "VoucherListArticle",
                         "VoucherListBareReads", " (target at most 3)");
    return 0;
}
