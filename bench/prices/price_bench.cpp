// The item price against the bare keyed reads it implies: CalcItemPrice for
// 10 000 rows (1 000 partners with a discount head each, five articles)
// over 10 000 ENGTIP rule rows (a two-row quantity ladder per partner and
// article), with SPECAR rows (column 1 is a rule of every other head),
// VEVOKX prices (every other pair) and AKCIOK promotions (one per partner,
// on another article). Beside it, the same record reads per row straight
// through BTRCALL on the same files: the partner and the article of the
// special-price walk, that walk, the partner's own price, the promotion, the
// head, the ladder's first row and its two steps, and the SPECAR row where
// the head names it. The caller's partner and article records and the
// headers are made before either run. The ratio of the two CPU times, taken
// in one run, is the cost of the pricing's own work. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/vouchers/procedures/TWUgystd.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "tests/app/vouchers/PriceFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr int kPartners = 1000;
constexpr int kArticles = 5;
constexpr int kRows = 10000;
namespace op = engine::op;

bool HasSpecarRule(int partner) { return partner % 2 == 0; }

struct BenchCompany : pricetest::PriceTest {
    void TestBody() override {}
    using PriceTest::man_;
    using PriceTest::settings_;
    using PriceTest::SetUp;

    std::vector<schema::UGYFEL_Record> partners;
    std::vector<schema::CTORZS_Record> articles;
    std::vector<vouchers::THeader> headers;

    void Fill()
    {
        settings_.vevokx = true;
        for (int a = 0; a < kArticles; ++a) {
            articles.push_back(AddArticle(ArticleCode(a), 1000));
            AddSpecar(ArticleCode(a), {1, 2, 3, 4, 5, 6, 7, 8});
        }
        for (int p = 0; p < kPartners; ++p) {
            partners.push_back(AddPartner(PartnerCode(p)));
            headers.push_back(Header(PartnerCode(p)));
            auto head = Zero<schema::UGYFEN_Record>();
            pricetest::Put(head.ugyf, 6, PartnerCode(p));
            head.engjel = HasSpecarRule(p) ? 2 | 64 : 2;
            head.engedm = 1;
            pricetest::SetDate3(head.dtol, 2007, 1, 1);
            pricetest::SetDate3(head.dig, 2007, 12, 31);
            head.stat = 6;
            InsertRecord(man_.Ugyfen(), head);
            for (int a = 0; a < kArticles; ++a) {
                AddRule(PartnerCode(p), ArticleCode(a), 2, 1, 10, 4);
                AddRule(PartnerCode(p), ArticleCode(a), 2, 2, 40, 8);
                if ((p + a) % 2 == 0) {
                    auto own = Zero<schema::VEVOKX_Record>();
                    pricetest::Put(own.cikk, 8, ArticleCode(a));
                    pricetest::Put(own.vevo, 6, PartnerCode(p));
                    own.direct = 990;
                    InsertRecord(man_.Vevokx(), own);
                }
            }
            auto promotion = Zero<schema::AKCIOK_Record>();
            pricetest::Put(promotion.ugyf, 6, PartnerCode(p));
            pricetest::Put(promotion.cikk, 8, "EGYEB");
            pricetest::SetDate4(promotion.dtol, 2007, 1, 1);
            pricetest::SetDate4(promotion.dig, 2007, 12, 31);
            promotion.tipus = 2;
            promotion.ertek = 500;
            InsertRecord(man_.Akciok(), promotion);
        }
    }

    static const char* PartnerCode(int p)
    {
        static char code[8];
        std::snprintf(code, sizeof code, "P%05d", p);
        return code;
    }
    static const char* ArticleCode(int a)
    {
        static char code[9];
        std::snprintf(code, sizeof code, "CIKK%d", a);
        return code;
    }
};

void BM_CalcItemPrice(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    vouchers::TWUgystd procedures(company.settings_);
    const vouchers::TPriceFiles files = vouchers::TPriceFiles::Of(company.man_);
    auto movement = Zero<schema::MOZGAS_Record>();
    vouchers::TDiscountEntries bonus;
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            // The price works on copies: it sets the article's working price
            // and the header's partner.
            schema::CTORZS_Record article = company.articles[size_t(i % kArticles)];
            vouchers::THeader header = company.headers[size_t(i % kPartners)];
            sum += procedures.CalcItemPrice(article, header, company.partners[size_t(i % kPartners)], movement, 50,
                                            50000, files, nullptr, bonus);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// One keyed read straight into the engine, on the file's own position.
struct TBareFile {
    TTopFile* file;
    uint8_t record[1024];
    uint8_t key[255];
    int16_t Read(uint16_t operation, int8_t keyNum)
    {
        uint32_t length = sizeof record;
        return BTRCALL(operation, file->PosBlock.data(), record, &length, key, sizeof key, keyNum);
    }
};

// The reads a price of this company makes, in the price's order.
void BM_BareKeyedReads(benchmark::State& state)
{
    BenchCompany& company = benchkit::MadeOnce<BenchCompany>();
    TTopMan& man = company.man_;
    TBareFile ugyfel{man.Ugyfel(), {}, {}}, ctorzs{man.Ctorzs(), {}, {}}, engtip{man.Engtip(), {}, {}},
        vevokx{man.Vevokx(), {}, {}}, akciok{man.Akciok(), {}, {}}, ugyfen{man.Ugyfen(), {}, {}},
        specar{man.Specar(), {}, {}};
    int64_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            const int p = i % kPartners;
            const schema::UGYFEL_Record& partner = company.partners[size_t(p)];
            const schema::CTORZS_Record& article = company.articles[size_t(i % kArticles)];
            // The special-price walk: its partner and article, and key 1 from
            // (partner, article, 65535, currency).
            std::memset(ugyfel.key, 0, sizeof ugyfel.key);
            std::memcpy(ugyfel.key, partner.kod, 6);
            found += ugyfel.Read(op::kGetEqual, 0) == 0;
            std::memset(ctorzs.key, 0, sizeof ctorzs.key);
            std::memcpy(ctorzs.key, article.ckod, 8);
            found += ctorzs.Read(op::kGetEqual, 0) == 0;
            std::memset(engtip.key, 0, sizeof engtip.key);
            std::memcpy(engtip.key, partner.kod, 6);
            std::memcpy(engtip.key + 6, article.ckod, 8);
            engtip.key[14] = engtip.key[15] = 0xFF;
            std::memcpy(engtip.key + 16, "   ", 3);
            found += engtip.Read(op::kGetGreaterOrEqual, 1) == 0;
            // The partner's own price (key 4: article, partner).
            std::memset(vevokx.key, 0, sizeof vevokx.key);
            std::memcpy(vevokx.key, article.ckod, 8);
            std::memcpy(vevokx.key + 8, partner.kod, 6);
            found += vevokx.Read(op::kGetEqual, 4) == 0;
            // The promotion from (partner, article): the date part of the key
            // only moves the start within the pair.
            std::memset(akciok.key, 0, sizeof akciok.key);
            std::memcpy(akciok.key, partner.kod, 6);
            std::memcpy(akciok.key + 6, article.ckod, 8);
            found += akciok.Read(op::kGetGreaterOrEqual, 0) == 0;
            // The head, the ladder's first row and its two steps.
            std::memset(ugyfen.key, 0, sizeof ugyfen.key);
            std::memcpy(ugyfen.key, partner.kod, 6);
            found += ugyfen.Read(op::kGetEqual, 0) == 0;
            std::memset(engtip.key, 0, sizeof engtip.key);
            std::memcpy(engtip.key, partner.kod, 6);
            std::memcpy(engtip.key + 6, article.ckod, 8);
            engtip.key[14] = 2;
            engtip.key[16] = 1;
            found += engtip.Read(op::kGetGreaterOrEqual, 0) == 0;
            found += engtip.Read(op::kGetNext, 0) == 0;
            found += engtip.Read(op::kGetNext, 0) == 0;
            if (HasSpecarRule(p)) {
                std::memset(specar.key, 0, sizeof specar.key);
                std::memcpy(specar.key, article.ckod, 8);
                found += specar.Read(op::kGetEqual, 0) == 0;
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// Sums the CPU time per iteration of every repetition, for the ratio of the
// means printed at the end (aggregates left out).
} // namespace

BENCHMARK(BM_CalcItemPrice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareKeyedReads)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double price = reporter.MeanCpu("BM_CalcItemPrice");
    const double bare = reporter.MeanCpu("BM_BareKeyedReads");
    if (price > 0 && bare > 0)
        std::printf("\nCalcItemPrice / bare keyed reads (mean CPU time, this run): %.2f\n", price / bare);
    benchmark::Shutdown();
    return 0;
}
