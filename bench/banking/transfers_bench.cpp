// FKV28's collection of the supplier invoices open for transfer against the
// bare reads it implies: 100 000 one-row supplier invoices of 1 000
// partners on 454, every other one half paid by a bank voucher that refers
// to it, every eighth of the rest fully by a cash voucher of its number;
// `CollectTransferCandidates` as "&Feldolgozás" runs it, beside the walk of
// the supplier invoices by key 0 with, for every invoice, its rows, the
// vouchers referring to it (key 5) and their rows, or without any the
// same-number vouchers of both settling types (key 0). The ratio by process
// CPU time at the end. Run by hand (-DUGYV_BENCH=ON).
#include "app/banking/transfers/rules/TransferCollection.h"
#include "app/vouchers/Settlements.h"
#include "base/core/CodePage.h"
#include "engine/btrcall.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"
#include "bench/ProcessCpu.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kInvoices = 100000;
constexpr int kPartners = 1000;
namespace op = engine::op;
using vouchers::SetText;
using vouchers::THeader;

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

    THeader Store(uint8_t btip, const char* prefix, int number, int partner, int month, int day, double value,
                  const char* debit, const char* credit, const THeader* refers)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        Code(header.bszam, 8, prefix, number);
        header.bdatum[0] = 7, header.bdatum[1] = uint8_t(month), header.bdatum[2] = uint8_t(day);
        const uint8_t date[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, date, 4);
        std::memcpy(header.fdatum, date, 4);
        Code(header.ugyf, 6, "S", partner);
        header.stat = 1;
        header.tetdb = 1;
        header.ertek = value;
        header.fizmo = 4;
        if (refers) {
            header.htip = refers->btip;
            std::memcpy(header.hszam, refers->bszam, 8);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, refers->bdatum, 3);
        }
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<vouchers::TRow>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        std::memcpy(row.ugyf, header.ugyf, 6);
        SetText(row.fk1, debit);
        SetText(row.fk2, credit);
        SetText(row.muszam, "");
        row.ertek = value;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        return header;
    }

    void Fill()
    {
        // The notes the list reads for each voucher it lists.
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("EXTEND07.BDT"));
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                ToCp1250(QStringLiteral("[Szállító folyószámla]\r\n1=454\r\n")));
        for (int n = 0; n < kInvoices; ++n) {
            if (n % 2000 == 0)
                BeginTransaction();
            const int month = 1 + n % 12, day = 1 + n % 28;
            const double value = 1000 + n % 97;
            const THeader invoice = Store(2, "SZ", n, n % kPartners, month, day, value, "521", "454", nullptr);
            if (n % 2 == 0)
                Store(4, "BA", n, n % kPartners, month, day, value / 2, "454", "384", &invoice);
            else if (n % 8 == 1)
                Store(8, "SZ", n, n % kPartners, month, day, value, "454", "381", nullptr);
            if (n % 2000 == 1999)
                EndTransaction();
        }
        filter.from = QDate(2007, 1, 1);
        filter.to = QDate(2007, 12, 31);
    }

    transfers::TransferFilter filter;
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

void BM_TransferCollection(benchmark::State& state)
{
    BenchCompany& company = Company();
    size_t listed = 0;
    TProcessCpu cpu(state, "TransferCollection");
    for (auto _ : state)
        listed = transfers::CollectTransferCandidates(company.man_, company.filter, "HUF").size();
    state.counters["listed"] = double(listed);
}

void ReadRows(TTopFile& items, const THeader& header)
{
    uint8_t key[255] = {};
    uint8_t record[512];
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    items.DataLen = sizeof record;
    for (bool more = items.btrv(op::kGetGreaterOrEqual, record, 0, key);
         more && std::memcmp(record, &header, vouchers::kVoucherKeyLength) == 0;
         more = items.btrv(op::kGetNext, record, 0, key))
        items.DataLen = sizeof record;
    benchmark::DoNotOptimize(record);
}

void BM_TransferBareReads(benchmark::State& state)
{
    BenchCompany& company = Company();
    TTopFile& walk = *company.man_.Bizfej();
    company.man_.ForceNew = true;
    TTopFile& lookup = *company.man_.Bizfej();
    TTopFile& items = *company.man_.Biztet();
    TProcessCpu cpu(state, "TransferBareReads");
    for (auto _ : state) {
        uint8_t key[255] = {2};
        THeader invoice{};
        walk.DataLen = sizeof invoice;
        for (bool more = walk.btrv(op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == 2;
             more = walk.btrv(op::kGetNext, &invoice, 0, key)) {
            walk.DataLen = sizeof invoice;
            ReadRows(items, invoice);
            uint8_t refKey[255] = {};
            vouchers::VoucherKeyOf(invoice, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(refKey));
            THeader voucher{};
            lookup.DataLen = sizeof voucher;
            bool referred = false;
            for (bool found = lookup.btrv(op::kGetGreaterOrEqual, &voucher, 5, refKey)
                     && vouchers::RefersTo(voucher, invoice);
                 found; found = lookup.btrv(op::kGetNext, &voucher, 5, refKey) && vouchers::RefersTo(voucher, invoice)) {
                referred = true;
                ReadRows(items, voucher);
                lookup.DataLen = sizeof voucher;
            }
            if (referred)
                continue;
            for (const uint8_t type : {uint8_t(4), uint8_t(8)}) {
                uint8_t numberKey[255] = {type};
                std::memcpy(numberKey + 1, invoice.bszam, 8);
                lookup.DataLen = sizeof voucher;
                for (bool found = lookup.btrv(op::kGetGreaterOrEqual, &voucher, 0, numberKey);
                     found && voucher.btip == type && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
                     found = lookup.btrv(op::kGetNext, &voucher, 0, numberKey))
                    lookup.DataLen = sizeof voucher;
            }
        }
    }
}

BENCHMARK(BM_TransferCollection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransferBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    if (m.count("TransferCollection") && m.count("TransferBareReads"))
        std::printf("FKV28's collection / its bare reads, by process CPU time: %.2f\n",
                    m.at("TransferCollection") / m.at("TransferBareReads"));
    return 0;
}
