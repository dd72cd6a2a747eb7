// FKV111's write-off walk and ARFERT's revaluation walk against the bare
// reads they imply: 100 000 one-row invoices of 1 000 partners on 311, every
// fourth one in euro with its currency row, every other one settled by a
// bank voucher that refers to it (every tenth of those short by 1.00, so
// that the write-off lists it), every eighth of the rest by a cash voucher
// of its number. The write-off rows (CollectWriteOffRows, threshold 1)
// beside the walk of the invoices by key 2 with, for each, its rows and
// currency rows, the vouchers referring to it (key 5) with theirs, or
// without any the same-number vouchers of both settling types (key 0); the
// revaluation rows (CollectRevaluationRows) beside the walk by key 0 with
// each invoice's first currency row and, for a euro invoice, its rows and
// currency rows and the referring vouchers' with theirs. Ratios by process
// CPU time at the end. Run by hand (-DUGYV_BENCH=ON).
#include "app/banking/clearing/rules/Revaluation.h"
#include "app/banking/clearing/rules/WriteOff.h"
#include "app/vouchers/Settlements.h"
#include "base/core/TSysr.h"
#include "bench/ProcessCpu.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kInvoices = 100000;
constexpr int kPartners = 1000;
namespace op = engine::op;
using vouchers::SetText;
using vouchers::THeader;

const PackedDate kDate{20, 7, 6, 15};

struct BenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::man_;
    using VoucherTest::SetUp;

    static void Code(char* field, int width, const char* prefix, int n)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%s%0*d", prefix, width - int(std::strlen(prefix)), n);
        std::memcpy(field, text, size_t(width));
    }

    THeader Store(uint8_t btip, const char* prefix, int number, int partner, double value, const char* debit,
                  const char* credit, const THeader* refers, double euro)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        Code(header.bszam, 8, prefix, number);
        header.bdatum[0] = kDate.Year;
        header.bdatum[1] = kDate.Month;
        header.bdatum[2] = kDate.Day;
        std::memcpy(header.kdatum, &kDate, 4);
        std::memcpy(header.fdatum, &kDate, 4);
        Code(header.ugyf, 6, "P", partner);
        header.stat = 1;
        header.tetdb = 1;
        header.ertek = value;
        if (refers) {
            header.htip = refers->btip;
            std::memcpy(header.hszam, refers->bszam, 8);
            std::memcpy(header.hdatum + 1, refers->bdatum, 3);
            header.hdatum[0] = 20;
        }
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<vouchers::TRow>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        std::memcpy(row.ugyf, header.ugyf, 6);
        SetText(row.fk1, debit);
        SetText(row.fk2, credit);
        row.ertek = value;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        if (euro != 0) {
            auto amount = Zero<schema::BIZDEV_Record>();
            std::memcpy(&amount, &row, vouchers::kRowKeyLength);
            std::memcpy(amount.dev, "EUR", 3);
            amount.devertek = euro;
            InsertRecord(man_.Bizdev(), amount);
        }
        return header;
    }

    void Fill()
    {
        // The rates the revaluation asks for the day (none stored: rate 0).
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("DEVIZA.BDT")});
        accounts[0] = "311";
        for (int n = 0; n < kInvoices; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            const double value = 3000 + n % 97 * 3;
            const double euro = n % 4 == 0 ? value / 300 : 0;
            const THeader invoice = Store(1, "SZ", n, n % kPartners, value, "311", "911", nullptr, euro);
            if (n % 2 == 0) {
                const double paid = n % 20 == 0 ? value - 1 : value / 2;
                Store(3, "BA", n, n % kPartners, paid, "384", "311", &invoice, euro != 0 ? paid / 305 : 0);
            } else if (n % 8 == 1) {
                Store(7, "SZ", n, n % kPartners, value, "381", "311", nullptr, 0);
            }
            if (n % 2000 == 1999)
                EndTransaction();
        }
    }

    vouchers::TAccountList accounts{}, none{};
};

BenchCompany& Company()
{
    static BenchCompany* company = [] {
        auto* made = new BenchCompany;
        made->SetUp();
        made->Fill();
        return made;
    }();
    return *company;
}

struct TFiles {
    explicit TFiles(TTopMan& man) : walk(*man.Bizfej())
    {
        man.ForceNew = true;
        lookup = man.Bizfej();
        items = man.Biztet();
        amounts = man.Bizdev();
    }
    TTopFile& walk;
    TTopFile* lookup = nullptr;
    TTopFile* items = nullptr;
    TTopFile* amounts = nullptr;
};

// The rows of the voucher in a file keyed by the voucher key first (BIZTET, BIZDEV).
void ReadRows(TTopFile& file, const THeader& header)
{
    uint8_t key[255] = {};
    uint8_t record[512];
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    file.DataLen = sizeof record;
    for (bool more = file.btrv(op::kGetGreaterOrEqual, record, 0, key);
         more && std::memcmp(record, &header, vouchers::kVoucherKeyLength) == 0;
         more = file.btrv(op::kGetNext, record, 0, key))
        file.DataLen = sizeof record;
    benchmark::DoNotOptimize(record);
}

// The vouchers referring to the invoice with their rows and currency rows; false without any.
bool ReadReferring(TFiles& files, const THeader& invoice)
{
    uint8_t refKey[255] = {};
    vouchers::VoucherKeyOf(invoice, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(refKey));
    THeader voucher{};
    files.lookup->DataLen = sizeof voucher;
    bool referred = false;
    for (bool more = files.lookup->btrv(op::kGetGreaterOrEqual, &voucher, 5, refKey)
                     && vouchers::RefersTo(voucher, invoice);
         more; more = files.lookup->btrv(op::kGetNext, &voucher, 5, refKey) && vouchers::RefersTo(voucher, invoice)) {
        referred = true;
        ReadRows(*files.items, voucher);
        ReadRows(*files.amounts, voucher);
        files.lookup->DataLen = sizeof voucher;
    }
    return referred;
}

void BM_WriteOffRows(benchmark::State& state)
{
    BenchCompany& company = Company();
    clearing::TWriteOffParams params;
    params.from = QDate(2007, 1, 1);
    params.to = QDate(2007, 12, 31);
    params.threshold = 1;
    params.customerAccounts = company.accounts;
    params.supplierAccounts = company.none;
    size_t listed = 0;
    TProcessCpu cpu(state, "WriteOffRows");
    for (auto _ : state)
        listed = clearing::CollectWriteOffRows(company.man_, params).size();
    state.counters["listed"] = double(listed);
}

void BM_WriteOffBareReads(benchmark::State& state)
{
    BenchCompany& company = Company();
    TFiles files(company.man_);
    TProcessCpu cpu(state, "WriteOffBareReads");
    for (auto _ : state) {
        uint8_t key[255] = {1};
        std::memset(key + 1, ' ', 14);
        THeader invoice{};
        files.walk.DataLen = sizeof invoice;
        for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &invoice, 2, key); more && invoice.btip == 1;
             more = files.walk.btrv(op::kGetNext, &invoice, 2, key)) {
            files.walk.DataLen = sizeof invoice;
            ReadRows(*files.items, invoice);
            ReadRows(*files.amounts, invoice);
            if (ReadReferring(files, invoice))
                continue;
            THeader voucher{};
            for (const uint8_t type : {uint8_t(3), uint8_t(7)}) {
                uint8_t numberKey[255] = {type};
                std::memcpy(numberKey + 1, invoice.bszam, 8);
                files.lookup->DataLen = sizeof voucher;
                for (bool on = files.lookup->btrv(op::kGetGreaterOrEqual, &voucher, 0, numberKey);
                     on && voucher.btip == type && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
                     on = files.lookup->btrv(op::kGetNext, &voucher, 0, numberKey))
                    files.lookup->DataLen = sizeof voucher;
            }
        }
    }
}

void BM_RevaluationRows(benchmark::State& state)
{
    BenchCompany& company = Company();
    clearing::TRevaluationParams params;
    params.date = QDate(2007, 6, 30);
    params.customerAccounts = company.accounts;
    params.supplierAccounts = company.none;
    size_t listed = 0;
    TProcessCpu cpu(state, "RevaluationRows");
    for (auto _ : state)
        listed = clearing::CollectRevaluationRows(company.man_, params).size();
    state.counters["listed"] = double(listed);
}

void BM_RevaluationBareReads(benchmark::State& state)
{
    BenchCompany& company = Company();
    TFiles files(company.man_);
    TProcessCpu cpu(state, "RevaluationBareReads");
    for (auto _ : state) {
        uint8_t key[255] = {1};
        THeader invoice{};
        files.walk.DataLen = sizeof invoice;
        for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == 1;
             more = files.walk.btrv(op::kGetNext, &invoice, 0, key)) {
            files.walk.DataLen = sizeof invoice;
            uint8_t amountKey[255] = {};
            std::memcpy(amountKey, &invoice, vouchers::kVoucherKeyLength);
            schema::BIZDEV_Record amount{};
            files.amounts->DataLen = sizeof amount;
            if (!files.amounts->btrv(op::kGetGreaterOrEqual, &amount, 0, amountKey)
                || std::memcmp(&amount, &invoice, vouchers::kVoucherKeyLength) != 0)
                continue;
            ReadRows(*files.items, invoice);
            ReadRows(*files.amounts, invoice);
            ReadReferring(files, invoice);
        }
    }
}

BENCHMARK(BM_WriteOffRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteOffBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RevaluationRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RevaluationBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    if (m.count("WriteOffRows") && m.count("WriteOffBareReads"))
        std::printf("FKV111's walk / its bare reads, by process CPU time: %.2f (target at most 2)\n",
                    m.at("WriteOffRows") / m.at("WriteOffBareReads"));
    if (m.count("RevaluationRows") && m.count("RevaluationBareReads"))
        std::printf("ARFERT's walk / its bare reads, by process CPU time: %.2f (target at most 2)\n",
                    m.at("RevaluationRows") / m.at("RevaluationBareReads"));
    return 0;
}
