// The VAT return and the INTRASTAT export beside the bare reads each implies.
// - The return of the first quarter (`TVatReturnRun`) over 100 000 vouchers
//   of a taxable row and a VAT row each (sales and purchases, a tenth of the
//   partners German), beside the bare walk of every type's posting-date key
//   over the quarter with each voucher's partner, items and their movement
//   codes.
// - The export of May (`TIntrastatRun`) over 200 000 stock items of German
//   sales and purchases, beside the bare walk of the fulfilment-date key over
//   the month with each item's header, partner, article and movement code.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/costs/TKltg.h"
#include "app/tax/rules/IntrastatExport.h"
#include "app/tax/rules/VatReturnRun.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace op = engine::op;

constexpr int kVatVouchers = 100000;
constexpr int kIntrastatItems = 200000;
// 200 000 / 10 gives 20 000 vouchers, half of them sales and half purchases.
constexpr int kItemsPerVoucher = 10;  // of the INTRASTAT vouchers
constexpr int kPartners = 1000;
constexpr int kArticles = 1000;
// The second byte of the four-byte dates, after 20: {20, 7, 5, 1} is 1 May 2007.
constexpr uint8_t kYear = 7;
constexpr uint8_t kIntrastatMonth = 5;

// Blanks fill the whole width first, so a short text ends in blanks and not in a zero: "311" in a
// field of 8 is followed by five blanks.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// The number wraps at kPartners, so callers can pass a running voucher number: 1234 gives P00234.
// The code is built in a local buffer because the field has no room for the terminator snprintf
// writes.
void PartnerCode(char* field, int n)
{
    char code[8];
    std::snprintf(code, sizeof code, "P%05d", n % kPartners);
    Put(field, 6, code);
}

// Wraps like PartnerCode, at kArticles: 1234 gives C0000234.
void ArticleCode(char* field, int n)
{
    char code[12];
    std::snprintf(code, sizeof code, "C%07d", n % kArticles);
    Put(field, 8, code);
}

struct TaxCompany {
    void SetUp()
    {
        TOwnCompanyRecord& company = OwnCompanyRecord();
        // The business year runs from 1 January to 31 December, so its first quarter is January to
        // March, the months Fill gives the VAT vouchers. The record is held by reference, so this
        // changes the shared one.
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"));
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ERT.INI"), "");
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "");
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), "");
    }

    // Stores the movement codes, partners and articles first, then the vouchers that refer to
    // them. The two sets of vouchers lie in different months, so each benchmark meets just its
    // own.
    void Fill()
    {
        // Sales and purchases (stock out and in), each with its VAT code.
        for (auto [kod, ado, stock] : {std::tuple{1, 0, -1}, {91, 0, 0}, {2, 24, 1}, {92, 24, 0}}) {
            // The rows of sales carry codes 1 and 91, those of purchases 2 and 92. The bare walks
            // look each code up and add a row's amount only when it is found, so a new code in the
            // rows needs a record here.
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(kod);
            movement.ado = uint8_t(ado);
            movement.keszlet = int8_t(stock);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        char text[24];
        for (int n = 0; n < kPartners; ++n) {
            auto partner = Zero<schema::UGYFEL_Record>();
            PartnerCode(partner.kod, n);
            Put(partner.nev, 40, partner.kod);
            // Every tenth partner is German: 20 gets DE000000020, 21 gets HU00000021. The May
            // vouchers rely on this step of ten to pick German partners.
            std::snprintf(text, sizeof text, n % 10 == 0 ? "DE%09d" : "HU%08d", n);
            Put(partner.euadoszam, 20, text);
            partner.kapcs = 16;  // a trading partner
            partner.ervenyes = 1;
            InsertRecord(man_.Ugyfel(), partner);
        }
        // The tariff number the articles name, as its statistical-number record.
        auto tariff = Zero<schema::CTORZS_Record>();
        // Shares the table with the articles. Its code starts with a digit and theirs with C, so
        // the keys cannot clash.
        Put(tariff.ckod, 8, "84713000");
        Put(tariff.cnev, 40, "Adatfeldolgozo gepek");
        tariff.stat = 1;
        InsertRecord(man_.Ctorzs(), tariff);
        for (int n = 0; n < kArticles; ++n) {
            auto article = Zero<schema::CTORZS_Record>();
            ArticleCode(article.ckod, n);
            Put(article.cnev, 40, article.ckod);
            // All articles name the same tariff number, which lets the export add up a month's
            // items into a single line for each direction.
            Put(article.itj, 8, "84713000");
            article.stat = 1;
            article.kjel = 1;
            article.netto = 1.5;
            InsertRecord(man_.Ctorzs(), article);
        }
        // The quarter's vouchers: three sales to two purchases, spread over
        // its months.
        for (int n = 0; n < kVatVouchers; ++n) {
            // Remainders 0 to 2 are sales, 3 and 4 purchases: 60 000 against 40 000 vouchers.
            const bool sale = n % 5 < 3;
            // Days stop at 28, so each date also exists in February. Voucher 30 gets month 1 + 0
            // and day 1 + 2, that is 3 January.
            const uint8_t date[4] = {20, kYear, uint8_t(1 + n % 3), uint8_t(1 + n % 28)};
            auto header = VoucherHeader(sale ? 1 : 2, n, date, n);
            const double base = 1000 + n % 97;
            auto baseRow = Row(header, sale ? 1 : 2, 2, base, sale ? "311" : "812", sale ? "911" : "454", n);
            InsertRecord(man_.Biztet(), baseRow);
            // The tax is a fifth of the base: voucher 100 has 1003 and 200.6. It is posted to 467
            // on the credit side for a sale and to 466 on the debit side for a purchase, the two
            // accounts BM_VatReturnQuarter passes to the run.
            auto vatRow = Row(header, sale ? 91 : 92, 3, base * 0.2, sale ? "311" : "466", sale ? "467" : "454", n);
            InsertRecord(man_.Biztet(), vatRow);
            // The header goes in after its rows because Row counts them in tetdb. Stored earlier
            // it would hold zero, and the bare walk would read no rows for it.
            InsertRecord(man_.Bizfej(), header);
        }
        // May's stock items of the German partners.
        for (int v = 0; v < kIntrastatItems / kItemsPerVoucher; ++v) {
            const bool sale = v % 2 == 0;
            const uint8_t date[4] = {20, kYear, kIntrastatMonth, uint8_t(1 + v % 28)};
            // Numbers go on from the last VAT voucher, so they stay distinct. The partner is a
            // multiple of ten and thus German: v = 123 gives 23 * 10 = 230.
            auto header = VoucherHeader(sale ? 1 : 2, kVatVouchers + v, date, (v % (kPartners / 10)) * 10);
            for (int line = 0; line < kItemsPerVoucher; ++line) {
                // Voucher and line together form a running item number, so each hundred vouchers
                // go once through the thousand articles.
                auto row = Row(header, sale ? 1 : 2, 2, 100 + line, sale ? "311" : "812", sale ? "911" : "454",
                                v * kItemsPerVoucher + line);
                row.menny = 1 + line % 4;
                // The same number as the transaction "11" in the settings of BM_IntrastatMonth;
                // the two belong together.
                row.res181 = 11;
                Put(row.Paritas, 3, "EXW");
                row.Fuvar = 3;
                InsertRecord(man_.Biztet(), row);
            }
            InsertRecord(man_.Bizfej(), header);
        }
    }

    static schema::BIZFEJ_Record VoucherHeader(int btip, int number, const uint8_t (&date)[4], int partner)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = uint8_t(btip);
        char code[12];
        std::snprintf(code, sizeof code, "B%07d", number);
        Put(header.bszam, 8, code);
        // This date has three bytes and leaves out the leading 20, while the other two keep all
        // four.
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.kdatum, date, 4);
        std::memcpy(header.tdatum, date, 4);
        PartnerCode(header.ugyf, partner);
        header.stat = 1;
        return header;
    }

    // The next row of the header, for the caller to store.
    static schema::BIZTET_Record Row(schema::BIZFEJ_Record& header, int kod, int relation, double amount,
                               const char* debit, const char* credit, int article)
    {
        auto row = Zero<schema::BIZTET_Record>();
        // The first twelve bytes are common to both records and form the header's key 0. With the
        // line number as a thirteenth byte they form the row's key 0, which is how the bare walks
        // get from one to the other.
        std::memcpy(&row, &header, 12);
        // Line numbers start at 1, and the reading loop in BM_VatReturnBareReads starts there too.
        row.sor = ++header.tetdb;
        std::memcpy(row.kdatum, header.kdatum, 4);
        std::memcpy(row.tdatum, header.tdatum, 4);
        std::memcpy(row.ugyf, header.ugyf, 6);
        row.kod = uint16_t(kod);
        row.tettip = uint8_t(relation);
        row.afa = 20;
        row.ertek = amount;
        row.stat = 1;
        Put(row.fk1, 8, debit);
        Put(row.fk2, 8, credit);
        ArticleCode(row.ckod, article);
        // Two letters without a terminator, the same country that BM_IntrastatMonth puts in its
        // settings.
        std::memcpy(&row.res187, "DE", 2);
        return row;
    }

    TTestInstallation installation_;
    // Kept as a member because the benchmarks read through it long after Fill returns. Declared
    // after installation_, it is constructed later and destroyed earlier than the files it works
    // on.
    TTopMan man_;
};

TaxCompany& Company() { return benchkit::MadeOnceInOneTransaction<TaxCompany>(); }

// Reads one record by key 0. The key is copied into a zeroed buffer of the maximum length, as a
// Btrieve call can write to its key buffer and the caller's bytes often lie inside another record.
// The length must not exceed kMaxKeyLength. On false the record holds nothing to use.
template <typename Record>
bool ReadEqual(TTopFile& file, const void* key, int length, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(length));
    file.DataLen = sizeof record;
    return file.btrv(op::kGetEqual, &record, 0, buffer);
}

void BM_VatReturnQuarter(benchmark::State& state)
{
    TaxCompany& company = Company();
    tax::TVatRunParams params;
    params.current = &company.man_;
    params.year = kYear;
    // Quarters count from zero, so this is January to March.
    params.quarter = 0;
    params.outputVatAccount = "467";
    params.inputVatAccount = "466";
    size_t rows = 0;
    for (auto _ : state) {
        tax::TVatRunResult result;
        tax::TVatReturnRun run(params, result);
        run.Execute();
        rows = result.rows.size();
    }
    // 2 * 100 000 = 200 000 amounts. The May vouchers would raise the number, so the check also
    // covers the limits of the period.
    if (rows != 2 * size_t(kVatVouchers))
        state.SkipWithError("not every voucher's two amounts listed");
    state.counters["listed"] = double(rows);  // two amounts a voucher

}
BENCHMARK(BM_VatReturnQuarter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VatReturnBareReads(benchmark::State& state)
{
    TaxCompany& company = Company();
    TTopFile& bizfej = *company.man_.Bizfej();
    TTopFile& biztet = *company.man_.Biztet();
    TTopFile& ugyfel = *company.man_.Ugyfel();
    TTopFile& mozgas = *company.man_.Mozgas();
    double sum = 0;
    for (auto _ : state) {
        // Fill stores types 1 and 2 only; the other seven cost one seek each, which finds no
        // voucher of that type in the quarter.
        for (uint8_t btip : {1, 3, 5, 7, 2, 4, 6, 8, 9}) {
            // Key 4 takes the type and then the posting date without its leading 20. The zeros
            // after month 1 sort before its first day, so the walk starts at the beginning of the
            // quarter.
            uint8_t key[engine::kMaxKeyLength] = {btip, kYear, 1};
            schema::BIZFEJ_Record header;
            bizfej.DataLen = sizeof header;
            for (bool on = bizfej.btrv(op::kGetGreaterOrEqual, &header, 4, key);
                 on && header.btip == btip && header.kdatum[1] == kYear && header.kdatum[2] <= 3;
                 on = bizfej.btrv(op::kGetNext, &header, 4, key)) {
                schema::UGYFEL_Record partner;
                // Adds 1 when the partner is found; the sum exists just to make the reads count as
                // used.
                sum += ReadEqual(ugyfel, header.ugyf, 6, partner);
                uint8_t rowKey[13];
                std::memcpy(rowKey, &header, 12);
                // Two rows a voucher, each with its movement code, make four reads, and the
                // partner a fifth: 500 000 keyed reads beside the walk itself. They use other
                // handles, so the walk keeps its position.
                for (int line = 1; line <= header.tetdb; ++line) {
                    rowKey[12] = uint8_t(line);
                    schema::BIZTET_Record row;
                    schema::MOZGAS_Record movement;
                    if (ReadEqual(biztet, rowKey, 13, row) && ReadEqual(mozgas, &row.kod, 2, movement))
                        sum += row.ertek;
                }
                bizfej.DataLen = sizeof header;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_VatReturnBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IntrastatMonth(benchmark::State& state)
{
    TaxCompany& company = Company();
    costs::TKltg costs;
    // The cost object works on the company's own table manager, which it gets before it opens its
    // tables. This is done once, outside the timed loop.
    costs.SetTopMan(&company.man_);
    costs.OpenTables();
    tax::TIntrastatSettings settings;
    settings.countries = {"DE"};
    settings.transactions = {"11"};
    // Full four-byte dates for the first and last day of May; the items lie on days 1 to 28.
    const uint8_t from[4] = {20, kYear, kIntrastatMonth, 1}, until[4] = {20, kYear, kIntrastatMonth, 31};
    // Declared outside the loop because the checks and counters below look at the result of the
    // last run.
    tax::TIntrastatResult result;
    for (auto _ : state) {
        tax::TIntrastatRun run(company.man_, costs, settings, tax::TIntrastatChecks{});
        result = run.Execute(from, until);
    }
    // Every item is summed into one dispatch and one arrival line, none named.
    if (!result.messages.isEmpty() || result.dispatches.size() != 1 || result.arrivals.size() != 1) {
        // Static, so the text outlives this function. With no message, value(0) gives an empty
        // string instead of reading past the end.
        static std::string why;
        why = "not the month's two lines: " + result.messages.value(0).toStdString();
        state.SkipWithError(why.c_str());
    }
    state.counters["lines"] = double(result.dispatches.size() + result.arrivals.size());
    state.counters["messages"] = double(result.messages.size());
    double weight = 0;
    for (const auto* lines : {&result.dispatches, &result.arrivals})
        for (const tax::TIntrastatLine& line : *lines)
            weight += line.weight;
    state.counters["kg"] = weight;
}
BENCHMARK(BM_IntrastatMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IntrastatBareReads(benchmark::State& state)
{
    TaxCompany& company = Company();
    TTopFile& biztet = *company.man_.Biztet();
    TTopFile& bizfej = *company.man_.Bizfej();
    TTopFile& ugyfel = *company.man_.Ugyfel();
    TTopFile& ctorzs = *company.man_.Ctorzs();
    TTopFile& mozgas = *company.man_.Mozgas();
    double sum = 0;
    for (auto _ : state) {
        // Key 12 starts with the whole date, including the 20, and no type. The seek passes over
        // the rows of the first quarter, and the walk ends at the first row of another month.
        uint8_t key[engine::kMaxKeyLength] = {20, kYear, kIntrastatMonth, 1};
        schema::BIZTET_Record row;
        biztet.DataLen = sizeof row;
        for (bool on = biztet.btrv(op::kGetGreaterOrEqual, &row, 12, key);
             on && row.tdatum[1] == kYear && row.tdatum[2] == kIntrastatMonth;
             on = biztet.btrv(op::kGetNext, &row, 12, key)) {
            schema::BIZFEJ_Record header;
            schema::UGYFEL_Record partner;
            schema::CTORZS_Record article;
            schema::MOZGAS_Record movement;
            // The row leads to its header, and the header to the partner. The chain stops at the
            // first miss, so the article is used only when all four records were read. For 200 000
            // items that makes 800 000 keyed reads.
            if (ReadEqual(bizfej, &row, 12, header) && ReadEqual(ugyfel, header.ugyf, 6, partner)
                && ReadEqual(ctorzs, row.ckod, 8, article) && ReadEqual(mozgas, &row.kod, 2, movement))
                sum += row.ertek * article.netto;
            biztet.DataLen = sizeof row;
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_IntrastatBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The reporter has to see the run to have the times, so the ratios come after it. They are
    // looked up by the registered function names, which must change here when a benchmark is
    // renamed.
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_VatReturnQuarter", "BM_VatReturnBareReads");
    reporter.PrintRatio("BM_IntrastatMonth", "BM_IntrastatBareReads");
    std::printf("(target at most 3 each)\n");
    benchmark::Shutdown();
    return 0;
}
