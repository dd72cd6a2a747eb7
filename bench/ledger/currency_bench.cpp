// The partner account card (FKV7) and the rebuild of the currency copies
// (ALTTET) against the bare engine work they imply: the card over 100 000
// items of 1 000 partners on 311 beside each partner's walks of its debit
// and credit keys (13, 14); the rebuild over 1 000 000 items of 100 000
// vouchers in one further currency beside the walks of BIZTET and BIZFEJ,
// each item's currency-record read, its rate's two reads, the copies' reads
// and updates and one transaction every 500 whole vouchers. Both run through their windows
// as the menu opens them; the ratios at the end are by process CPU time,
// the measure of docs/performance.md. Run by hand (-DUGYV_BENCH=ON).
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/ledger/currency/TAltDeviza.h"
#include "app/ledger/partnercards/TFolyoKarton.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "bench/ProcessCpu.h"
#include "bench/ledger/LedgerBenchKit.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

namespace op = engine::op;

// Each partner gets 100 card items, 66 or 67 on the debit side of 311 and 33 or 34 on the credit
// side.
constexpr int kPartners = 1000;
constexpr int kCardItems = 100000;
constexpr int kCopyItems = 1000000;
constexpr int kItemsPerVoucher = 10;
// The rebuild's whole vouchers a transaction.
constexpr int kVouchersPerTransaction = 500;

// Year 07: partners P00000.. and the card's items on 311 (every third on the
// credit side) in vouchers C..; the copy's items on 3000/9000 in vouchers
// V.. with their headers only when the copy's cases run (a million items the
// card's cases need not wait for); EUR the one further currency.
struct Fixture {
    BenchCompany company;
    TManagerForm* manager = nullptr;
    bool copyItemsMade = false;
    Fixture()
    {
        TestApplication();
        company.SetUp();
        CreateCompanyTables(company.installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZDEV.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT")});
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        // The company's system parameters, which the copy's window reloads.
        company.installation_.WriteFile(company.installation_.CompanyDir() + QStringLiteral("SYSTEM.INI"),
                                        "[Rendszer]\r\naltdev1=EUR\r\n");
        for (const char* code : {"311", "3000", "9000", "911"})
            company.AddAccount(code, 2);
        // The one rate is dated 1 January 2007, so the kGetLessOrEqual in ReadRate finds it for
        // each posting date of the year. Its 978 is the code the first read there hands to the
        // second.
        company.AddRate("MNB", "EUR", "978", 2007, 1, 1, 0, 300, 310);
        // Only the first slot holds a currency, the same as altdev1 in the SYSTEM.INI written
        // above; the others are three blanks.
        Sysr().altdev.fill(QByteArray("   "));
        Sysr().altdev[0] = "EUR";
        Sysr().altdevmod = 0;
        Sysr().DefaultBankCode = "MNB     ";
        manager = new TManagerForm(nullptr);
        manager->ChkBgList->setChecked(true);
        manager->ChkLapDob->setChecked(false);
        manager->ChkTerv->setCheckState(Qt::Unchecked);

        BeginTransaction();
        char code[9];
        auto partner = Zero<schema::UGYFEL_Record>();
        for (int p = 0; p < kPartners; ++p) {
            std::snprintf(code, sizeof code, "P%05d", p);
            Put(partner.kod, 6, code);
            Put(partner.nev, 40, "Partner");
            InsertRecord(company.man_.Ugyfel(), partner);
        }
        TTopFile* items = company.man_.Biztet();
        auto row = ItemRow();
        // Item 5 becomes voucher C0000005 of partner P00005, dated 7, 6, 6, with 911 in fk1, 311
        // in fk2 and ertek 105. Each item is a voucher of its own, so sor stays 1.
        for (int i = 0; i < kCardItems; ++i) {
            std::snprintf(code, sizeof code, "C%07d", i);
            Put(row.bszam, 8, code);
            row.sor = 1;
            row.bdatum[0] = 7;
            row.bdatum[1] = uint8_t(i % 12 + 1);
            row.bdatum[2] = uint8_t(i % 28 + 1);
            const uint8_t date[4] = {20, 7, row.bdatum[1], row.bdatum[2]};
            std::memcpy(row.kdatum, date, 4);
            std::snprintf(code, sizeof code, "P%05d", i % kPartners);
            Put(row.ugyf, 6, code);
            // The account 311 changes places with 911, which decides whether key 13 (fk1) or key
            // 14 (fk2) leads WalkSide to the item.
            const bool credit = i % 3 == 2;
            Put(row.fk1, 8, credit ? "911" : "311");
            Put(row.fk2, 8, credit ? "311" : "911");
            row.ertek = 100 + i % 50;
            InsertRecord(items, row);
        }
        EndTransaction();
    }

    // Holds the fields that are alike in card and copy items; the caller adds the voucher, dates,
    // partner, first two accounts and ertek before inserting.
    static schema::BIZTET_Record ItemRow()
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = 1;
        row.stat = 1;
        row.tettip = 2;
        Put(row.fk3, 8, "");
        Put(row.fk4, 8, "");
        Put(row.muszam, 12, "");
        return row;
    }

    void MakeCopyItems()
    {
        if (copyItemsMade)
            return;
        copyItemsMade = true;
        BeginTransaction();
        char code[9];
        TTopFile* items = company.man_.Biztet();
        TTopFile* headers = company.man_.Bizfej();
        auto row = ItemRow();
        row.bdatum[0] = 7;
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        header.stat = 1;
        header.tetdb = kItemsPerVoucher;
        Put(row.ugyf, 6, "P00000");
        Put(row.fk1, 8, "3000");
        Put(row.fk2, 8, "9000");
        for (int i = 0; i < kCopyItems; ++i) {
            // Item 123 456 falls in voucher 12 345: V0012345, sor 7, dated 7, 10, 26, with ertek
            // 106. Both dates follow the voucher, so its ten items and the header agree.
            const int voucher = i / kItemsPerVoucher;
            std::snprintf(code, sizeof code, "V%07d", voucher);
            Put(row.bszam, 8, code);
            row.sor = uint8_t(i % kItemsPerVoucher + 1);
            row.bdatum[1] = uint8_t(voucher % 12 + 1);
            row.bdatum[2] = uint8_t(voucher % 28 + 1);
            const uint8_t date[4] = {20, 7, row.bdatum[1], row.bdatum[2]};
            std::memcpy(row.kdatum, date, 4);
            row.ertek = 100 + i % 50;
            InsertRecord(items, row);
            // One header a voucher, made from its first item. The first 12 bytes of both records
            // are btip, bszam and bdatum, the part by which BM_CurrencyCopyBareWork pairs headers
            // with items.
            if (row.sor == 1) {
                std::memcpy(&header, &row, 12);
                std::memcpy(header.kdatum, date, 4);
                InsertRecord(headers, header);
            }
        }
        EndTransaction();
    }
};

// Kept outside Data() so that main can delete it; null until a case asks for its data.
Fixture* data = nullptr;

Fixture& Data()
{
    if (!data)
        data = new Fixture;
    return *data;
}

// The data is made before a case is measured (and outside its function, so
// that a profile of the function holds the case's own work only).
void MakeCardData(const benchmark::State&)
{
    Data();
}

void MakeCopyData(const benchmark::State&)
{
    Data().MakeCopyItems();
}

// Returns only when the window's run has ended. The handler is set before the click, so an end
// within the click counts too. It refers to a local, so the window must not report an end after
// the return; the callers delete it at once.
void RunToEnd(listings::TListingForm& window)
{
    bool ended = false;
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void BM_PartnerCard(benchmark::State& state)
{
    TProcessCpu cpu(state, "PartnerCard");
    for (auto _ : state) {
        auto* window = new ledger::TFolyoKarton(nullptr);
        window->fszamla->SetText(QStringLiteral("311"));
        window->LejartChk->setChecked(false);
        RunToEnd(*window);
        delete window;
    }
}

// One side of a partner on 311: partner, account, posting date.
int64_t WalkSide(TTopFile& file, int keyNum, const char* partner)
{
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The key is the partner's 6 bytes and the account's 8 with zeros after them, so
    // kGetGreaterOrEqual lands on the earliest posting date of the pair. For P00002 key 13 then
    // counts 66 items and key 14 counts 34.
    std::memcpy(key, partner, 6);
    std::memcpy(key + 6, "311     ", 8);
    uint32_t length = sizeof row;
    int64_t count = 0;
    int16_t status = BTRCALL(op::kGetGreaterOrEqual, file.PosBlock.data(), &row, &length, key, 255, uint8_t(keyNum));
    // The index runs on into the next account or partner, so both are compared in each step; a
    // pair without items fails at the first record and gives 0.
    while (status == 0 && std::memcmp(row.ugyf, partner, 6) == 0
           && std::memcmp(keyNum == 13 ? row.fk1 : row.fk2, "311     ", 8) == 0) {
        ++count;
        length = sizeof row;
        status = BTRCALL(op::kGetNext, file.PosBlock.data(), &row, &length, key, 255, uint8_t(keyNum));
    }
    return count;
}

void BM_PartnerCardBareReads(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& partners = *data.company.man_.Ugyfel();
    TTopFile& debit = *data.company.man_.Biztet();
    data.company.man_.ForceNew = true;
    TTopFile& credit = *data.company.man_.Biztet();
    int64_t items = 0;
    TProcessCpu cpu(state, "PartnerCardBareReads");
    for (auto _ : state) {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        uint32_t length = sizeof partner;
        int16_t status = BTRCALL(op::kGetFirst, partners.PosBlock.data(), &partner, &length, key, 255, 0);
        // The partner walk keeps its place while WalkSide reads, because that works on other
        // position blocks. The walks of one pass count 100 000 items, 100 a partner.
        while (status == 0) {
            items += WalkSide(debit, 13, partner.kod) + WalkSide(credit, 14, partner.kod);
            length = sizeof partner;
            status = BTRCALL(op::kGetNext, partners.PosBlock.data(), &partner, &length, key, 255, 0);
        }
    }
    benchmark::DoNotOptimize(items);
}

// The walks with the one header read (BIZFEJ, key 0) a voucher that the card
// makes for the reference and filing columns; each card item is a voucher.
void BM_PartnerCardBareReadsWithHeaders(benchmark::State& state)
{
    Fixture& data = Data();
    TTopFile& partners = *data.company.man_.Ugyfel();
    TTopFile& debit = *data.company.man_.Biztet();
    data.company.man_.ForceNew = true;
    TTopFile& credit = *data.company.man_.Biztet();
    TTopFile& headers = *data.company.man_.Bizfej();
    int64_t items = 0;
    TProcessCpu cpu(state, "PartnerCardBareReadsWithHeaders");
    for (auto _ : state) {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        uint32_t length = sizeof partner;
        int16_t status = BTRCALL(op::kGetFirst, partners.PosBlock.data(), &partner, &length, key, 255, 0);
        while (status == 0) {
            items += WalkSide(debit, 13, partner.kod) + WalkSide(credit, 14, partner.kod);
            length = sizeof partner;
            status = BTRCALL(op::kGetNext, partners.PosBlock.data(), &partner, &length, key, 255, 0);
        }
        char code[9];
        // The fixture writes headers only for the V vouchers, so these C keys match none and add
        // nothing to items; what is measured is the search for the key.
        for (int i = 0; i < kCardItems; ++i) {
            schema::BIZFEJ_Record header{};
            // The key has 12 bytes, btip, bszam and bdatum: i = 13 gives 1, C0000013, 7, 2, 14. It
            // is filled anew each time, since the engine may write into the buffer.
            uint8_t headerKey[255] = {1};
            std::snprintf(code, sizeof code, "C%07d", i);
            std::memcpy(headerKey + 1, code, 8);
            headerKey[9] = 7;
            headerKey[10] = uint8_t(i % 12 + 1);
            headerKey[11] = uint8_t(i % 28 + 1);
            uint32_t headerLength = sizeof header;
            items += BTRCALL(op::kGetEqual, headers.PosBlock.data(), &header, &headerLength, headerKey, 255, 0) == 0;
        }
    }
    benchmark::DoNotOptimize(items);
}

void BM_CurrencyCopy(benchmark::State& state)
{
    TProcessCpu cpu(state, "CurrencyCopy");
    for (auto _ : state) {
        // The order matters here: window first, bank code second, run third. Set before the window
        // is made, the code would be lost to the reload.
        auto* window = new ledger::TAltDeviza(nullptr);
        // The reload finds no default bank partner here: the rates' bank.
        Sysr().DefaultBankCode = "MNB     ";
        RunToEnd(*window);
        delete window;
    }
}

// Reads the record under key (a copy) and writes it back, or inserts it.
template <typename Record>
void ReadAndWrite(TTopFile& file, const void* keyBytes, int keyLength)
{
    Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, keyBytes, keyLength);
    uint32_t length = sizeof record;
    const bool exists = BTRCALL(op::kGetEqual, file.PosBlock.data(), &record, &length, key, 255, 0) == 0;
    // keyBytes serves as the key and as the head of a new record, so Record has to begin with the
    // key fields: 12 bytes for ALTFEJ, and 13 with sor for ALTTET.
    if (!exists)
        std::memcpy(&record, keyBytes, keyLength);
    // Makes each write carry a changed value: a new record goes in with 1, and the next pass reads
    // it and writes 2.
    record.ertek[0] += 1;
    length = sizeof record;
    BTRCALL(exists ? op::kUpdate : op::kInsert, file.PosBlock.data(), &record, &length, key, 255, 0);
}

// The rate's two reads: the bank's series of the currency, then its rate on the date.
void ReadRate(TTopFile& deviza, const uint8_t* date4)
{
    schema::DEVIZA_Record rate{};
    uint8_t key[255] = {};
    // Eight characters of bank and three of currency; the zeros after them make the first read
    // stop at the start of the series.
    std::memcpy(key, "MNB     EUR", 11);
    uint32_t length = sizeof rate;
    BTRCALL(op::kGetGreaterOrEqual, deviza.PosBlock.data(), &rate, &length, key, 255, 0);
    // The second key needs the szam just found, with the four date bytes behind it: 978 and 20, 7,
    // 10, 26 for an item of 26 October. kGetLessOrEqual on key 2 then takes the latest rate up to
    // that date.
    std::memcpy(key, rate.szam, 3);
    std::memcpy(key + 3, date4, 4);
    length = sizeof rate;
    BTRCALL(op::kGetLessOrEqual, deviza.PosBlock.data(), &rate, &length, key, 255, 2);
}

void BM_CurrencyCopyBareWork(benchmark::State& state)
{
    Fixture& data = Data();
    TTopMan& man = data.company.man_;
    // The two walks have file objects of their own, so that the reads through the files of man do
    // not move their places.
    TTopFile items(QStringLiteral("adat"), man.FileNameOf(QStringLiteral("BIZTET"), true), -2, nullptr);
    TTopFile headers(QStringLiteral("adat"), man.FileNameOf(QStringLiteral("BIZFEJ"), true), -2, nullptr);
    TTopFile& currencies = *man.Bizdev();
    TTopFile& itemCopies = *man.Alttet();
    TTopFile& headerCopies = *man.Altfej();
    TTopFile& deviza = *man.Deviza();
    int64_t read = 0;
    TProcessCpu cpu(state, "CurrencyCopyBareWork");
    for (auto _ : state) {
        schema::BIZFEJ_Record header{};
        schema::BIZTET_Record row{};
        uint8_t headerKey[255] = {};
        uint8_t itemKey[255] = {};
        uint32_t length = sizeof header;
        // Items and headers are walked side by side in key 0, which starts with the same 12 bytes
        // in both files. This relies on each header having items, as the fixture makes them.
        int16_t headerStatus = BTRCALL(op::kGetFirst, headers.PosBlock.data(), &header, &length, headerKey, 255, 0);
        length = sizeof row;
        int16_t itemStatus = BTRCALL(op::kGetFirst, items.PosBlock.data(), &row, &length, itemKey, 255, 0);
        int vouchersInTransaction = 0;
        while (itemStatus == 0) {
            if (vouchersInTransaction == 0)
                BeginTransaction();
            uint8_t voucher[12];
            std::memcpy(voucher, &row, 12);
            while (itemStatus == 0 && std::memcmp(&row, voucher, 12) == 0) {
                schema::BIZDEV_Record currency{};
                uint8_t key[255] = {};
                // These 13 bytes name one item: the voucher's 12 and sor. The fixture adds no
                // BIZDEV rows, so a miss is the normal result.
                std::memcpy(key, &row, 13);
                uint32_t currencyLength = sizeof currency;
                read += BTRCALL(op::kGetEqual, currencies.PosBlock.data(), &currency, &currencyLength, key, 255, 0);
                ReadRate(deviza, row.kdatum);
                ReadAndWrite<schema::ALTTET_Record>(itemCopies, &row, 13);
                length = sizeof row;
                itemStatus = BTRCALL(op::kGetNext, items.PosBlock.data(), &row, &length, itemKey, 255, 0);
            }
            // The C vouchers sort before the V ones and have no header, so the header walk waits
            // at V0000000 while their 100 000 items pass.
            if (headerStatus == 0 && std::memcmp(&header, voucher, 12) == 0) {
                ReadAndWrite<schema::ALTFEJ_Record>(headerCopies, &header, 12);
                length = sizeof header;
                headerStatus = BTRCALL(op::kGetNext, headers.PosBlock.data(), &header, &length, headerKey, 255, 0);
            }
            // Counted after the whole voucher, so that none is split between transactions. The C
            // and V vouchers together make 200 000, hence 400 transactions a pass.
            if (++vouchersInTransaction == kVouchersPerTransaction) {
                EndTransaction();
                vouchersInTransaction = 0;
            }
        }
        // Closes a last group of fewer than 500: 1 200 vouchers would leave 200 here. An exact
        // multiple leaves nothing open.
        if (vouchersInTransaction > 0)
            EndTransaction();
    }
    benchmark::DoNotOptimize(read);
}

void PrintRatios()
{
    // The names in listing and bare are keys into Measured() and must match those given to
    // TProcessCpu. PartnerCard is measured once and set against two bare cases.
    const struct {
        const char* title;
        const char* listing;
        const char* bare;
        int target;
    } ratios[] = {
        {"FKV7 partner card / its bare key walks", "PartnerCard", "PartnerCardBareReads", 2},
        {"FKV7 partner card / its bare key walks with the header reads", "PartnerCard",
         "PartnerCardBareReadsWithHeaders", 2},
        {"ALTTET currency copy / its bare reads and copy writes", "CurrencyCopy", "CurrencyCopyBareWork", 3},
    };
    for (const auto& ratio : ratios) {
        const auto listing = Measured().find(ratio.listing);
        const auto bare = Measured().find(ratio.bare);
        if (listing == Measured().end() || bare == Measured().end() || bare->second <= 0)
            continue;
        std::printf("%s, by process CPU time: %.2f (target at most %d)\n", ratio.title,
                    listing->second / bare->second, ratio.target);
    }
}

// The card cases are registered first and so run before MakeCopyItems puts a million more rows in
// the same BIZTET.
BENCHMARK(BM_PartnerCard)->Setup(MakeCardData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PartnerCardBareReads)->Setup(MakeCardData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PartnerCardBareReadsWithHeaders)->Setup(MakeCardData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurrencyCopy)->Setup(MakeCopyData)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CurrencyCopyBareWork)->Setup(MakeCopyData)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // When no case ran, no ratio is printed, and data is still null, so that its delete does
    // nothing.
    PrintRatios();
    // Its installation folder (over a gigabyte) goes with it.
    delete data;
    return 0;
}
