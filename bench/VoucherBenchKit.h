// What the benchmarks over a company of many one-row vouchers share: the
// company made once per run over the voucher fixture, its vouchers, the bare
// reads of an invoice's settlements the listings are measured against, and
// the ratio line at the end.
#pragma once

#include "app/vouchers/Settlements.h"
#include "base/core/TPrfStdDates.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace benchkit {

// The prefix and a zero-padded number filling a code field: "SZ000012".
inline void Code(char* field, int width, const char* prefix, int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, width - int(std::strlen(prefix)), n);
    std::memcpy(field, text, size_t(width));
}

// A posted voucher of one row on a debit and a credit account.
struct TOneRowVoucher {
    uint8_t btip = 1;
    const char* prefix = "SZ";
    int number = 0;
    const char* partnerPrefix = "P";
    int partner = 0;
    PackedDate date;
    PackedDate due; // the fulfilment (due) date; the voucher's date when left empty
    double value = 0;
    const char* debit = "";
    const char* credit = "";
    uint8_t fizmo = 0;
    const vouchers::THeader* refers = nullptr; // the voucher it settles
    double euro = 0; // with an amount, the row's euro currency row
};

inline vouchers::THeader StoreOneRowVoucher(TTopMan& man, const TOneRowVoucher& v)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = v.btip;
    Code(header.bszam, 8, v.prefix, v.number);
    header.bdatum[0] = v.date.Year;
    header.bdatum[1] = v.date.Month;
    header.bdatum[2] = v.date.Day;
    std::memcpy(header.kdatum, &v.date, 4);
    std::memcpy(header.fdatum, v.due.Century ? &v.due : &v.date, 4);
    Code(header.ugyf, 6, v.partnerPrefix, v.partner);
    header.stat = 1;
    header.tetdb = 1;
    header.ertek = v.value;
    header.fizmo = v.fizmo;
    if (v.refers) {
        header.htip = v.refers->btip;
        std::memcpy(header.hszam, v.refers->bszam, 8);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, v.refers->bdatum, 3);
    }
    InsertRecord(man.Bizfej(), header);
    auto row = Zero<vouchers::TRow>();
    std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
    row.sor = 1;
    std::memcpy(row.ugyf, header.ugyf, 6);
    vouchers::SetText(row.fk1, v.debit);
    vouchers::SetText(row.fk2, v.credit);
    vouchers::SetText(row.muszam, "");
    row.ertek = v.value;
    row.stat = 1;
    InsertRecord(man.Biztet(), row);
    if (v.euro != 0) {
        auto amount = Zero<schema::BIZDEV_Record>();
        std::memcpy(&amount, &row, vouchers::kRowKeyLength);
        std::memcpy(amount.dev, "EUR", 3);
        amount.devertek = v.euro;
        InsertRecord(man.Bizdev(), amount);
    }
    return header;
}

// The voucher fixture as a bench company: its tables and records.
struct TVoucherBenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::man_;
    using VoucherTest::SetUp;
};

// A walk over the voucher headers and the cursors of its own that the
// lookups made during the walk read through.
struct TVoucherFiles {
    explicit TVoucherFiles(TTopMan& man) : walk(*man.Bizfej())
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
inline void ReadRows(TTopFile& file, const vouchers::THeader& header)
{
    uint8_t key[255] = {};
    uint8_t record[512];
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    file.DataLen = sizeof record;
    for (bool more = file.btrv(engine::op::kGetGreaterOrEqual, record, 0, key);
         more && std::memcmp(record, &header, vouchers::kVoucherKeyLength) == 0;
         more = file.btrv(engine::op::kGetNext, record, 0, key))
        file.DataLen = sizeof record;
    benchmark::DoNotOptimize(record);
}

// The vouchers referring to the invoice (key 5), each with its rows in every
// row file given; false without any.
inline bool ReadReferring(TTopFile& lookup, std::initializer_list<TTopFile*> rowFiles,
                          const vouchers::THeader& invoice)
{
    uint8_t refKey[255] = {};
    vouchers::VoucherKeyOf(invoice, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(refKey));
    vouchers::THeader voucher{};
    lookup.DataLen = sizeof voucher;
    bool referred = false;
    for (bool more = lookup.btrv(engine::op::kGetGreaterOrEqual, &voucher, 5, refKey)
                     && vouchers::RefersTo(voucher, invoice);
         more;
         more = lookup.btrv(engine::op::kGetNext, &voucher, 5, refKey) && vouchers::RefersTo(voucher, invoice)) {
        referred = true;
        for (TTopFile* rows : rowFiles)
            ReadRows(*rows, voucher);
        lookup.DataLen = sizeof voucher;
    }
    return referred;
}

// The vouchers of the settling types that carry the invoice's number (key 0).
inline void ReadSameNumber(TTopFile& lookup, const vouchers::THeader& invoice, std::initializer_list<uint8_t> types)
{
    vouchers::THeader voucher{};
    for (const uint8_t type : types) {
        uint8_t numberKey[255] = {type};
        std::memcpy(numberKey + 1, invoice.bszam, 8);
        lookup.DataLen = sizeof voucher;
        for (bool more = lookup.btrv(engine::op::kGetGreaterOrEqual, &voucher, 0, numberKey);
             more && voucher.btip == type && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
             more = lookup.btrv(engine::op::kGetNext, &voucher, 0, numberKey))
            lookup.DataLen = sizeof voucher;
    }
}

// "<what>, by process CPU time: <ratio><tail>" once both cases ran.
inline void PrintRatio(const char* what, const char* measured, const char* bare, const char* tail = "")
{
    const auto& m = Measured();
    if (m.count(measured) && m.count(bare))
        std::printf("%s, by process CPU time: %.2f%s\n", what, m.at(measured) / m.at(bare), tail);
}

} // namespace benchkit
