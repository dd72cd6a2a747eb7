// The ticking-off (FKV72) over 2 000 partners and 100 000 vouchers on 311
// beside the bare engine reads it implies: per partner its vouchers of the
// invoice type and of the two counter types by key 2, every voucher's item
// by key 0, for each invoice the vouchers referring to it by key 5 (and
// their items), for each counter voucher no invoice used its key-5 read and
// its header again by key 0. The listing runs through its window as the menu
// opens it; the ratio at the end is by process CPU time, the measure of
// docs/performance.md. Run by hand (-DUGYV_BENCH=ON).
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/ledger/tickoff/TKipontoz.h"
#include "base/controls/TSuperIO.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "bench/ProcessCpu.h"
#include "bench/ledger/LedgerBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;

constexpr int kPartners = 2000;
constexpr int kVouchers = 100000;
// The case split in Insert counts on 50 vouchers a partner: with 60, v 50 to 59 would all become
// payments of no invoice. The number formats set limits too: four digits for the partner and three
// for the voucher keep a voucher number at 8 characters.
constexpr int kVouchersPerPartner = kVouchers / kPartners;
constexpr uint8_t kTypes[] = {1, 3, 7};

// Year 07, partners P00000..: of each partner's 50 vouchers, 25 invoices;
// 20 payments (type 7) each referring to an invoice, the even ones paying it
// in full, the odd ones half; 3 credits (type 3) by an invoice's number,
// without a reference; 2 payments of no invoice.
struct Fixture {
    BenchCompany company;
    TManagerForm* manager = nullptr;
    Fixture()
    {
        TestApplication();
        company.SetUp();
        CreateCompanyTables(company.installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("UGYFEL.BDT")});
        TOwnCompanyRecord& own = OwnCompanyRecord();
        // The period set here runs from 1/1 to 12/31, so every month and day that Insert makes
        // falls inside it.
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        for (const char* code : {"311", "381", "911"})
            company.AddAccount(code, 2);
        manager = new TManagerForm(nullptr);
        manager->ChkBgList->setChecked(true);
        manager->ChkLapDob->setChecked(false);

        // One transaction spans all 202 000 inserts: 2 000 partners, 100 000 headers and 100 000
        // items.
        BeginTransaction();
        char code[9];
        auto partner = Zero<schema::UGYFEL_Record>();
        for (int p = 0; p < kPartners; ++p) {
            std::snprintf(code, sizeof code, "P%05d", p);
            Put(partner.kod, 6, code);
            Put(partner.nev, 40, "Partner");
            InsertRecord(company.man_.Ugyfel(), partner);
            for (int v = 0; v < kVouchersPerPartner; ++v)
                Insert(p, v);
        }
        EndTransaction();
    }

    void Insert(int partner, int v)
    {
        // The invoice a voucher belongs to, or -1 for none. v 0 to 24 are the invoices themselves,
        // 25 to 44 pay invoices 0 to 19, 45 to 47 credit invoices 0 to 2, and 48 and 49 stand
        // alone. Invoices 20 to 24 are thus left open, while 0 to 2 have both a payment and a
        // credit.
        const int invoice = v < 25 ? v : v < 45 ? v - 25 : v < 48 ? v - 45 : -1;
        const uint8_t type = v < 25 ? 1 : v < 45 ? 7 : v < 48 ? 3 : 7;
        char number[9];
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        // Credits carry their invoice's number; everything else its own.
        std::snprintf(number, sizeof number, "%c%04d%03d", type == 1 || type == 3 ? 'S' : 'P', partner,
                      type == 3 ? invoice : v);
        // Partner 12's invoice 3 is S0012003 and its payment v = 28 is P0012028; the credit v = 45
        // takes S0012000, the number of invoice 0, and differs from it by type and date.
        Put(header.bszam, 8, number);
        header.bdatum[0] = 7;
        // The remainder by 28 keeps the day valid in each month, February included.
        header.bdatum[1] = uint8_t(v % 12 + 1);
        header.bdatum[2] = uint8_t(v % 28 + 1);
        if (type == 7 && invoice >= 0) {
            header.htip = 1;
            std::snprintf(number, sizeof number, "S%04d%03d", partner, invoice);
            Put(header.hszam, 8, number);
            // Must repeat the date formula above with the invoice's index, or the reference would
            // point to no voucher. For v = 28 the invoice is 3, so both sides give month 4, day 4.
            // This date has four bytes, with a leading 20 that bdatum does not hold.
            const uint8_t referred[4] = {20, 7, uint8_t(invoice % 12 + 1), uint8_t(invoice % 28 + 1)};
            std::memcpy(header.hdatum, referred, 4);
        } else {
            Put(header.hszam, 8, "");
        }
        header.stat = 1;
        header.tetdb = 1;
        char partnerCode[7];
        std::snprintf(partnerCode, sizeof partnerCode, "P%05d", partner);
        Put(header.ugyf, 6, partnerCode);
        const uint8_t posted[4] = {20, 7, header.bdatum[1], header.bdatum[2]};
        std::memcpy(header.kdatum, posted, 4);
        Put(header.LBszam, 25, "");
        InsertRecord(company.man_.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // The first 12 bytes are type (1), number (8) and date (3), laid out alike in both
        // records. Copying them ties the item to its header; with sor = 1 they form the key that
        // ReadItem looks up.
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        item.stat = 1;
        Put(item.ugyf, 6, partnerCode);
        // An invoice has 311 on the debit side, a payment or credit on the credit side, so every
        // item touches the account the listing is run for.
        Put(item.fk1, 8, type == 1 ? "311" : "381");
        Put(item.fk2, 8, type == 1 ? "911" : "311");
        Put(item.fk3, 8, "");
        Put(item.fk4, 8, "");
        Put(item.muszam, 12, "");
        Put(item.ckod, 8, "");
        // Invoice 1 shows the amounts: 1000 invoiced, 500 paid by v = 26 and 100 credited by v =
        // 46. Payments of even invoices and those of no invoice fall through to the last 1000.
        item.ertek = type == 1 ? 1000 : type == 7 && invoice >= 0 && invoice % 2 == 1 ? 500 : type == 3 ? 100 : 1000;
        InsertRecord(company.man_.Biztet(), item);
    }
};

Fixture* data = nullptr;

Fixture& Data()
{
    if (!data)
        data = new Fixture;
    return *data;
}

// Runs as the Setup hook of both cases, so the records are made before a case's body starts; the
// second case finds them already there.
void MakeData(const benchmark::State&)
{
    Data();
}

void RunToEnd(listings::TListingForm& window)
{
    bool ended = false;
    // Set before the click, so that a run ending inside KartonClick is noticed too; the loop below
    // would otherwise wait for an end already past. The callback holds a reference to a local,
    // which stays valid because this function returns only after the run has ended.
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void BM_TickOff(benchmark::State& state)
{
    Data();
    int rows = 0;
    {
        // The inner block ends the CPU measurement before the counter is set. Making and deleting
        // the window are inside the loop and count as the listing's cost.
        TProcessCpu cpu(state, "TickOff");
        for (auto _ : state) {
            auto* window = new ledger::TKipontoz(nullptr);
            window->fszamla->SetText(QStringLiteral("311"));
            RunToEnd(*window);
            // What the sheet holds, so that a run that listed nothing shows.
            rows = window->Viewer() ? window->Viewer()->F1Book().LastRow() : 0;
            delete window;
        }
    }
    state.counters["sheet_rows"] = rows;
}

int16_t Read(TTopFile& file, uint16_t operation, void* record, uint32_t size, uint8_t* key, uint8_t keyNum)
{
    // The length goes in as the buffer size and comes back as the record's length, so each call
    // needs a fresh copy.
    uint32_t length = size;
    return BTRCALL(operation, file.PosBlock.data(), record, &length, key, 255, keyNum);
}

// The voucher's item by key 0.
int ReadItem(TTopFile& items, const schema::BIZFEJ_Record& header)
{
    schema::BIZTET_Record item{};
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    key[12] = 1;
    return Read(items, op::kGetEqual, &item, sizeof item, key, 0) == 0;
}

// The vouchers referring to the header by key 5, each with its item.
int ReadReferring(TTopFile& references, TTopFile& items, const schema::BIZFEJ_Record& header)
{
    schema::BIZFEJ_Record referring{};
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    int read = 0;
    // Get next runs on past the last referring voucher, so the key buffer, which the engine
    // refills with each record's key, is compared with the header again. With no reference the
    // first read fails and the result is 0.
    for (int16_t status = Read(references, op::kGetEqual, &referring, sizeof referring, key, 5);
         status == 0 && std::memcmp(key, &header, 12) == 0;
         status = Read(references, op::kGetNext, &referring, sizeof referring, key, 5))
        read += ReadItem(items, referring);
    return read;
}

void BM_TickOffBareReads(benchmark::State& state)
{
    Fixture& data = Data();
    TTopMan& man = data.company.man_;
    TTopFile& partners = *man.Ugyfel();
    TTopFile& headers = *man.Bizfej();
    // The reads by keys 5 and 0 need a position of their own: made through headers, they would
    // move the place from which the key-2 walk goes on.
    man.ForceNew = true;
    TTopFile& references = *man.Bizfej();
    TTopFile& items = *man.Biztet();
    int64_t read = 0;
    TProcessCpu cpu(state, "TickOffBareReads");
    for (auto _ : state) {
        schema::UGYFEL_Record partner{};
        uint8_t partnerKey[255] = {};
        for (int16_t status = Read(partners, op::kGetFirst, &partner, sizeof partner, partnerKey, 0); status == 0;
             status = Read(partners, op::kGetNext, &partner, sizeof partner, partnerKey, 0)) {
            for (uint8_t type : kTypes) {
                schema::BIZFEJ_Record header{};
                uint8_t key[255] = {type};
                std::memcpy(key + 1, partner.kod, 6);
                // Blanks sort before the letters and digits of a voucher number, so the search
                // lands on the partner's first voucher of this type. The walk must then test type
                // and partner itself, as get next goes straight on to the next partner. It finds
                // 25, 3 and 22 headers for types 1, 3 and 7.
                std::memset(key + 7, ' ', 8);
                for (int16_t found = Read(headers, op::kGetGreaterOrEqual, &header, sizeof header, key, 2);
                     found == 0 && header.btip == type && std::memcmp(header.ugyf, partner.kod, 6) == 0;
                     found = Read(headers, op::kGetNext, &header, sizeof header, key, 2)) {
                    read += ReadItem(items, header);
                    read += ReadReferring(references, items, header);
                    if (type != 1) {
                        schema::BIZFEJ_Record again{};
                        uint8_t voucherKey[255] = {};
                        std::memcpy(voucherKey, &header, 12);
                        read += Read(references, op::kGetEqual, &again, sizeof again, voucherKey, 0) == 0;
                    }
                }
            }
        }
    }
    benchmark::DoNotOptimize(read);
}

void PrintRatio()
{
    const auto listing = Measured().find("TickOff");
    const auto bare = Measured().find("TickOffBareReads");
    // A case left out by a benchmark filter has no entry, and a bare time of zero cannot be
    // divided by; no ratio is printed then.
    if (listing == Measured().end() || bare == Measured().end() || bare->second <= 0)
        return;
    std::printf("FKV72 ticking-off / its bare key-2 walks and key-5 reads, by process CPU time: %.2f (target at most 3)\n",
                listing->second / bare->second);
}

BENCHMARK(BM_TickOff)->Setup(MakeData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TickOffBareReads)->Setup(MakeData)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows; any left over stop the run before the records are
    // made.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio();
    // Still null if no case ran, which delete accepts.
    delete data;
    return 0;
}
