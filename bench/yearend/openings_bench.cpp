// The customer-invoice opening of the new year ("Folyószámla nyitás",
// `TAccountOpening::OpenInvoices`) over 100 000 invoices of 1 000 partners,
// every second one half paid by a credit note referring to it, beside the
// bare work it implies: the walk of the invoices by key 2, the read of each
// one's item, of the vouchers referring to it (key 5) and of their items,
// and for each open invoice one transaction inserting an item and a header
// into the next year. Each iteration's openings are removed again outside
// the timing.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/yearend/rules/AccountOpenings.h"
#include "app/yearend/rules/YearClosings.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/MadeOnce.h"
#include "bench/yearend/YearPairCompany.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

namespace op = engine::op;

// Invoice n belongs to partner n % 1000, so each partner gets 100 invoices. As 1000 is even, n and
// its partner number share their parity, and all the half paid invoices fall on the even numbered
// partners.
constexpr int kInvoices = 100000;
constexpr int kPartners = 1000;

// Blanks the whole field first and then lays the text over it, so "311" in a field of 8 becomes
// 311 and five blanks, with no terminating zero. The text must not be longer than width, because
// the copy goes by the length of the text.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// SetUp has to come before Fill, which writes through man_, and man_ exists only once SetUpYears
// has made it.
struct OpeningCompany : TYearPairCompany {
    void SetUp()
    {
        // 311 is the account that Fill debits with each invoice and credits with each credit note.
        SetUpYears({QStringLiteral("[Vevő folyószámla]"), QStringLiteral("1=311"), QStringLiteral("[END]")},
                   [](TSysr& sysr) {
                       sysr.nyito = "491     ";
                       sysr.tckod = "TC      ";
                       sysr.tfkv = 99;
                       for (QByteArray& code : sysr.altdev)
                           code = "   ";
                   });
    }
    // Writes a voucher of one item: the header first, then the item built from it. refersTo is the
    // voucher being settled, or null for one that settles nothing; its reference type and date
    // then stay zero and its reference number blank.
    void Voucher(uint8_t type, const char* number, const char* partner, const char* debit, const char* credit,
                 double amount, const schema::BIZFEJ_Record* refersTo)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        Put(header.bszam, 8, number);
        header.bdatum[0] = 24, header.bdatum[1] = 6, header.bdatum[2] = 15;
        // kdatum is the same date with the century in front: 24, 6, 15 becomes 20, 24, 6, 15.
        header.kdatum[0] = 20;
        std::memcpy(header.kdatum + 1, header.bdatum, 3);
        Put(header.ugyf, 6, partner);
        Put(header.hszam, 8, "");
        // Type, number and date together identify the invoice. The walk by key 5 finds the credit
        // note through these three fields, so they must be copied unchanged.
        if (refersTo != nullptr) {
            header.htip = refersTo->btip;
            std::memcpy(header.hszam, refersTo->bszam, 8);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, refersTo->bdatum, 3);
        }
        header.stat = 1;
        header.tetdb = 1;
        header.ertek = amount;
        InsertRecord(man_->Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // The first twelve bytes, one of type, eight of number and three of date, are common to
        // header and item and tie the item to its voucher. The header must be complete up to there
        // before this copy.
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        Put(item.fk1, 8, debit);
        Put(item.fk2, 8, credit);
        Put(item.fk3, 8, "");
        Put(item.fk4, 8, "");
        std::memcpy(item.ugyf, header.ugyf, 6);
        std::memcpy(item.kdatum, header.kdatum, 4);
        item.ertek = amount;
        item.stat = 1;
        InsertRecord(man_->Biztet(), item);
        last_ = header;
    }
    // Even n gets an invoice and a credit note, odd n an invoice alone, which makes 150 000
    // vouchers. For n = 42 these are SZ000042 of 1042 and JV000042 of 521, both for partner
    // P00042.
    void Fill()
    {
        char number[16], partner[16];
        for (int n = 0; n < kInvoices; ++n) {
            std::snprintf(number, sizeof number, "SZ%06d", n);
            std::snprintf(partner, sizeof partner, "P%05d", n % kPartners);
            Voucher(1, number, partner, "311", "911", 1000 + n % 100, nullptr);
            if (n % 2 == 0) {
                // Voucher overwrites last_ with what it has just written, so the invoice is copied
                // out and the credit note refers to the copy.
                const schema::BIZFEJ_Record invoice = last_;
                std::snprintf(number, sizeof number, "JV%06d", n);
                Voucher(3, number, partner, "384", "311", invoice.ertek / 2, &invoice);
            }
        }
    }

    schema::BIZFEJ_Record last_{};
};

// Both benchmarks work in this one company, so each has to take its openings out of the next year
// before the next run.
OpeningCompany& Company() { return benchkit::MadeOnceInOneTransaction<OpeningCompany>(); }

// Only the customer invoices are chosen for the undo; the other choices keep their defaults. The
// bare work uses the same call to clear what it inserted.
void RemoveOpenings(OpeningCompany& company)
{
    yearend::TUndoChoice undo;
    undo.customerInvoices = true;
    yearend::RunClosingUndo(*company.man_, *company.next_, undo);
}

void BM_CustomerOpening(benchmark::State& state)
{
    OpeningCompany& company = Company();
    int64_t opened = 0;
    for (auto _ : state) {
        yearend::TAccountOpening opening(*company.man_, *company.next_, {}, {});
        opening.OpenInvoices(1);
        state.PauseTiming();
        // Counted before the removal, as the headers then in the next year are the opened
        // invoices.
        opened += company.next_->Bizfej()->RecordCount();
        RemoveOpenings(company);
        state.ResumeTiming();
    }
    state.counters["opened"] = double(opened) / double(state.iterations());
}
BENCHMARK(BM_CustomerOpening)->Unit(benchmark::kMillisecond)->Iterations(1);

bool ReadItem(TTopFile& biztet, const schema::BIZFEJ_Record& header, schema::BIZTET_Record& item)
{
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    key[12] = 1;
    biztet.DataLen = sizeof item;
    return biztet.btrv(op::kGetEqual, &item, 0, key);
}

void BM_CustomerOpeningBareWork(benchmark::State& state)
{
    OpeningCompany& company = Company();
    TTopFile& bizfej = *company.man_->Bizfej();
    TTopFile& biztet = *company.man_->Biztet();
    int64_t written = 0;
    for (auto _ : state) {
        // The invoices are gathered before any is worked on. The search for references below runs
        // on the same bizfej and would move the position from which this walk takes its next
        // record.
        std::vector<schema::BIZFEJ_Record> invoices;
        invoices.reserve(kInvoices);
        schema::BIZFEJ_Record header;
        // Type 1 followed by zeros sorts before every invoice number, so the walk starts at the
        // first invoice and ends at the first header of another type.
        uint8_t key[255] = {1};
        for (bool on = bizfej.btrv(op::kGetGreaterOrEqual, &header, 2, key); on && header.btip == 1;
             on = bizfej.btrv(op::kGetNext, &header, 2, key))
            invoices.push_back(header);
        for (schema::BIZFEJ_Record& invoice : invoices) {
            schema::BIZTET_Record item;
            if (!ReadItem(biztet, invoice, item))
                continue;
            double settled = 0;
            uint8_t reference[255] = {};
            // Taken while the invoice still has its 2024 date, since the credit notes refer to it
            // by that date. The walk goes on as long as the number referred to stays the same.
            std::memcpy(reference, &invoice, 12);
            schema::BIZFEJ_Record voucher;
            for (bool on = bizfej.btrv(op::kGetGreaterOrEqual, &voucher, 5, reference);
                 on && std::memcmp(voucher.hszam, invoice.bszam, 8) == 0;
                 on = bizfej.btrv(op::kGetNext, &voucher, 5, reference)) {
                schema::BIZTET_Record paid;
                if (ReadItem(biztet, voucher, paid))
                    settled += paid.ertek;
            }
            // The opening is dated 1 January 2025. The century byte of kdatum stays, so only the
            // three bytes after it are replaced.
            invoice.bdatum[0] = 25, invoice.bdatum[1] = 1, invoice.bdatum[2] = 1;
            std::memcpy(invoice.kdatum + 1, invoice.bdatum, 3);
            // What is left open: 1042 less a credit note of 521 gives 521, and an invoice without
            // one keeps its full amount. With this data the rest is never zero, so no test for
            // settled invoices is needed.
            invoice.ertek -= settled;
            invoice.etip = 250;
            // Gives the item the new date along with the type and number, so that it belongs to
            // the header inserted after it.
            std::memcpy(&item, &invoice, 12);
            item.ertek = invoice.ertek;
            // One transaction for each invoice, holding its item and its header, so the cost of
            // 100 000 commits is part of the measured time.
            TRecordTransaction transaction(true);
            uint8_t insertKey[255] = {};
            company.next_->Biztet()->DataLen = sizeof item;
            written += company.next_->Biztet()->btrv(op::kInsert, &item, 0, insertKey);
            company.next_->Bizfej()->DataLen = sizeof invoice;
            written += company.next_->Bizfej()->btrv(op::kInsert, &invoice, 0, insertKey);
            transaction.Commit();
        }
        state.PauseTiming();
        RemoveOpenings(company);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(written);
}
BENCHMARK(BM_CustomerOpeningBareWork)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
