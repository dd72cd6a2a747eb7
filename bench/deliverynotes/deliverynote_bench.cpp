// The delivery notes with their invoices (SZLMLIS) against the bare reads it
// implies: 100 000 outgoing notes of 50 partners, 20 000 customer invoices
// whose note texts name three notes each (60 000 notes settled so), and
// 10 000 invoices that refer to a note. The listing reads the note texts
// into the invoice map, walks the notes and finds each one's invoice; the
// bare reads walk every header and every notes record once. Writing the
// sheet is left out: the report-sheet writer has its own measure. Run by
// hand (-DUGYV_BENCH=ON).
#include "app/invoicing/deliverynotes/rules/NoteInvoices.h"
#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
#include "app/records/notes/NotePage.h"
#include "base/records/TTopFile.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/app/costs/CostFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Builds one company, shared by the three cases, in which the number of settled notes is known
// beforehand. Text invoice i settles notes 3i to 3i + 2, and the referring invoices take the notes
// from 60 000 on, so no note is settled twice and the last 30 000 stay open. The listing case
// checks that count, which ties its time to a right result. main fills the company first, runs the
// cases and divides the mean CPU time of the listing by that of the bare walks.
constexpr int kNotes = 100000;
constexpr int kTextInvoices = 20000;
constexpr int kReferringInvoices = 10000;
constexpr int kPartners = 50;
namespace op = engine::op;

// The empty TestBody lets the test fixture be created outside a test run, and the using lines make
// its members reachable from the cases.
struct BenchCompany : costtest::CostTest {
    void TestBody() override {}
    using CostTest::man_;
    using CostTest::SetUp;

    // A two-letter prefix and six digits fill the eight characters of a voucher number exactly:
    // ("SL", 7) gives SL000007. Numbers from 1 000 000 on would no longer fit the field.
    static QByteArray Number(const char* prefix, int n)
    {
        char text[12];
        std::snprintf(text, sizeof text, "%s%06d", prefix, n);
        return text;
    }
    // Wraps round the partners, so any note index is a valid argument: 53 gives V0003.
    static QByteArray Partner(int n)
    {
        char text[8];
        std::snprintf(text, sizeof text, "V%04d", n % kPartners);
        return text;
    }

    // Spreads the vouchers over the year by n alone: n = 27 gives month 4, day 28. The day stops
    // at 28, so each month can hold it.
    schema::BIZFEJ_Record Header(uint8_t type, const QByteArray& number, const QByteArray& partner, int n)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        costtest::Put(header.bszam, 8, number.constData());
        SetDate3(header.bdatum, {1 + n % 12, 1 + n % 28});
        SetDate4(header.tdatum, {1 + n % 12, 1 + n % 28});
        costtest::Put(header.ugyf, 6, partner.constData());
        costtest::Put(header.hszam, 8, "");
        costtest::Put(header.kulso_rakt, 6, "");
        header.stat = 1;
        header.ertek = 1000 + n;
        return header;
    }

    void Fill()
    {
        for (int p = 0; p < kPartners; ++p)
            AddPartner(Partner(p).constData(), 0x10);
        // The notes are kept in memory as well, since the referring invoices below copy type,
        // number and date from them.
        std::vector<schema::BIZFEJ_Record> notes;
        notes.reserve(kNotes);
        for (int n = 0; n < kNotes; ++n) {
            notes.push_back(Header(12, Number("SL", n), Partner(n), n));
            InsertRecord(man_.Bizfej(), notes.back());
        }
        for (int i = 0; i < kTextInvoices; ++i) {
            // The invoice takes the partner of the first note it names: i = 1 gives SZ000001 for
            // V0003, naming SL000003 to SL000005.
            auto invoice = Header(1, Number("SZ", i), Partner(i * 3), i);
            InsertRecord(man_.Bizfej(), invoice);
            QByteArray fixed(16, '\0');
            // Four zero bytes and then the first twelve bytes of the invoice's record tie the text
            // to its invoice, so the header has to be complete before this copy.
            std::memcpy(fixed.data() + 4, &invoice, 12);
            notes::TNoteText text;
            for (const QString& line :
                 deliverynotes::NoteNumbersLines(QStringLiteral("Havi szállítás"),
                                                 {QString::fromLatin1(Number("SL", i * 3)),
                                                  QString::fromLatin1(Number("SL", i * 3 + 1)),
                                                  QString::fromLatin1(Number("SL", i * 3 + 2))},
                                                 30))
                text.append({line, {}});
            notes::WriteNote(man_.Extend(), nullptr, fixed, 4, text, notes::kEditorLimit);
        }
        for (int i = 0; i < kReferringInvoices; ++i) {
            // Starts just past the notes named in texts: i = 0 takes note 60 000, the last one 69
            // 999. The index must stay below kNotes if the counts are changed.
            const schema::BIZFEJ_Record& note = notes[size_t(kTextInvoices * 3 + i)];
            // The length is given because a full six-byte field has no closing zero; trimmed()
            // then drops the padding.
            auto invoice = Header(1, Number("SR", i), QByteArray(note.ugyf, 6).trimmed(), i);
            invoice.htip = note.btip;
            std::memcpy(invoice.hszam, note.bszam, 8);
            // hdatum is one byte longer than bdatum: 20 goes in front, as in the PackedDate values
            // of the listing, and the three date bytes follow.
            invoice.hdatum[0] = 20;
            std::memcpy(invoice.hdatum + 1, note.bdatum, 3);
            InsertRecord(man_.Bizfej(), invoice);
        }
    }
};

void BM_NoteInvoices(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopMan& man = company.man_;
    deliverynotes::TNoteInvoiceParams params;
    params.from = PackedDate{20, 7, 1, 1};
    params.to = PackedDate{20, 7, 12, 31};
    TTopFile& headers = *man.Bizfej();
    // Set between the two Bizfej calls so that the walk over the notes has a file object, and so a
    // position, apart from the one ReadInvoiceMap reads with.
    man.ForceNew = true;
    TTopFile& scan = *man.Bizfej();
    int settled = 0;
    for (auto _ : state) {
        settled = 0;
        // Map and filter are made anew in each pass, so their cost is part of the listing's time.
        const deliverynotes::TInvoiceMap map = deliverynotes::ReadInvoiceMap(*man.Extend(), headers);
        deliverynotes::TNoteFilter filter(man, params);
        schema::BIZFEJ_Record note{};
        // Type 12 followed by blanks sorts before SL000000, so the first read lands on the first
        // note; the walk ends at the first voucher of another type.
        uint8_t key[engine::kMaxKeyLength] = {12};
        std::memset(key + 1, ' ', 8);
        scan.DataLen = sizeof note;
        for (bool on = scan.btrv(op::kGetGreaterOrEqual, &note, 0, key) && note.btip == 12; on;
             on = scan.btrv(op::kGetNext, &note, 0, key) && note.btip == 12) {
            // A read reports the record's length through DataLen, so the buffer size is put back
            // before the next one.
            scan.DataLen = sizeof note;
            if (filter.Accepts(note)
                && deliverynotes::IsSettledBy(deliverynotes::FindInvoice(note, map)))
                ++settled;
        }
    }
    // 20 000 * 3 + 10 000 = 70 000. The count restarts in each pass, so this checks the last one.
    if (settled != kTextInvoices * 3 + kReferringInvoices)
        state.SkipWithError("wrong count of settled notes");
    state.counters["settled"] = settled;
}
BENCHMARK(BM_NoteInvoices)->Unit(benchmark::kMillisecond);

// The invoice map alone: the walk over the referring vouchers and the
// notes records with the header read of each invoice they name.
void BM_InvoiceMap(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopMan& man = company.man_;
    size_t named = 0;
    for (auto _ : state)
        named = deliverynotes::ReadInvoiceMap(*man.Extend(), *man.Bizfej()).invoices.size();
    state.counters["named"] = double(named);
}
BENCHMARK(BM_InvoiceMap)->Unit(benchmark::kMillisecond);

// Reads both files from first to last along key 0 and does nothing but count, which gives the
// floor the listing is measured against.
void BM_BareHeaderAndNotesReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnceInOneTransaction<BenchCompany>();
    TTopMan& man = company.man_;
    man.ForceNew = true;
    TTopFile& scan = *man.Bizfej();
    TTopFile& extensions = *man.Extend();
    int records = 0;
    for (auto _ : state) {
        records = 0;
        schema::BIZFEJ_Record header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        scan.DataLen = sizeof header;
        for (bool on = scan.btrv(op::kGetFirst, &header, 0, key); on; on = scan.btrv(op::kGetNext, &header, 0, key)) {
            scan.DataLen = sizeof header;
            ++records;
        }
        // 2016 bytes is the room offered for a notes record; DataLen is restored to it before each
        // read, so a short record does not shrink the room for the next.
        QByteArray record(2016, '\0');
        extensions.DataLen = 2016;
        for (bool on = extensions.btrv(op::kGetFirst, record.data(), 0, key); on;
             on = extensions.btrv(op::kGetNext, record.data(), 0, key)) {
            extensions.DataLen = 2016;
            ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_BareHeaderAndNotesReads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchkit::MadeOnceInOneTransaction<BenchCompany>(); // filled before any case runs, so a profile of a case holds only its reads
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double listing = reporter.MeanCpu("BM_NoteInvoices");
    const double bare = reporter.MeanCpu("BM_BareHeaderAndNotesReads");
    // A benchmark filter can leave either case out; then there is no ratio to print and nothing to
    // divide by.
    if (listing > 0 && bare > 0)
        std::printf("\nlisting / bare header and notes reads (mean CPU time, this run): %.2f\n", listing / bare);
    benchmark::Shutdown();
    return 0;
}
