// The item price against the bare keyed reads it implies: CalcItemPrice for
// 10 000 rows (1 000 partners with a discount head each, five articles)
// over 10 000 ENGTIP rule rows (a two-row quantity ladder per partner and
// article), with SPECAR, VEVOKX (every other pair) and AKCIOK records that
// the rows look up, beside the same ten record reads per row through the
// record files: partner and article, the special-price walk, the partner
// price, the promotion, the head, the ladder's first row and two steps.
// The ratio of the two is the cost of the pricing's own work. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/vouchers/procedures/TWUgystd.h"
#include "engine/btrcall.h"
#include "tests/app/vouchers/PriceFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kPartners = 1000;
constexpr int kArticles = 5;
constexpr int kRows = 10000;
namespace op = engine::op;

struct BenchCompany : pricetest::PriceTest {
    void TestBody() override {}
    using PriceTest::man_;
    using PriceTest::settings_;
    using PriceTest::SetUp;
    using PriceTest::Header;

    void Fill()
    {
        settings_.vevokx = true;
        for (int a = 0; a < kArticles; ++a) {
            AddArticle(ArticleCode(a), 1000);
            AddSpecar(ArticleCode(a), {1, 2, 3, 4, 5, 6, 7, 8});
        }
        for (int p = 0; p < kPartners; ++p) {
            AddPartner(PartnerCode(p));
            auto head = Zero<schema::UGYFEN_Record>();
            pricetest::Put(head.ugyf, 6, PartnerCode(p));
            head.engjel = 2;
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
    schema::CTORZS_Record ArticleOf(int a) { return Read<schema::CTORZS_Record>(man_.Ctorzs(), ArticleCode(a), 8); }
    schema::UGYFEL_Record PartnerOf(int p) { return Read<schema::UGYFEL_Record>(man_.Ugyfel(), PartnerCode(p), 6); }

    template <typename Record>
    static Record Read(TTopFile* file, const char* code, int width)
    {
        Record record{};
        uint8_t key[255] = {};
        std::memset(key, ' ', size_t(width));
        std::memcpy(key, code, std::strlen(code));
        file->btrv(op::kGetEqual, &record, 0, key);
        return record;
    }
};

// One company for both runs, filled once: a second test installation in
// the same process would wait on the first one's stores.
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

void BM_CalcItemPrice(benchmark::State& state)
{
    BenchCompany& company = Company();
    vouchers::TWUgystd procedures(company.settings_);
    const vouchers::TPriceFiles files = vouchers::TPriceFiles::Of(company.man_);
    auto movement = Zero<schema::MOZGAS_Record>();
    vouchers::TDiscountEntries bonus;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            const schema::UGYFEL_Record partner = company.PartnerOf(i % kPartners);
            schema::CTORZS_Record article = company.ArticleOf(i % kArticles);
            vouchers::THeader header = company.Header(BenchCompany::PartnerCode(i % kPartners));
            benchmark::DoNotOptimize(
                procedures.CalcItemPrice(article, header, partner, movement, 50, 50000, files, nullptr, bonus));
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// The same partner and article reads as above, and the eight keyed reads a
// price of this company makes.
void BM_BareKeyedReads(benchmark::State& state)
{
    BenchCompany& company = Company();
    TTopMan& man = company.man_;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            const schema::UGYFEL_Record partner = company.PartnerOf(i % kPartners);
            const schema::CTORZS_Record article = company.ArticleOf(i % kArticles);
            uint8_t key[255] = {};
            uint8_t record[256];
            std::memcpy(key, partner.kod, 6);
            man.Ugyfel()->btrv(op::kGetEqual, record, 0, key);
            std::memcpy(key, article.ckod, 8);
            man.Ctorzs()->btrv(op::kGetEqual, record, 0, key);
            std::memset(key, 0, sizeof key);
            std::memcpy(key, partner.kod, 6);
            std::memcpy(key + 6, article.ckod, 8);
            key[14] = key[15] = 0xFF;
            std::memcpy(key + 16, "   ", 3);
            man.Engtip()->btrv(op::kGetGreaterOrEqual, record, 1, key);
            std::memcpy(key, article.ckod, 8);
            std::memcpy(key + 8, partner.kod, 6);
            man.Vevokx()->btrv(op::kGetEqual, record, 4, key);
            std::memset(key, 0, sizeof key);
            std::memcpy(key, partner.kod, 6);
            std::memcpy(key + 6, article.ckod, 8);
            man.Akciok()->btrv(op::kGetGreaterOrEqual, record, 0, key);
            std::memcpy(key, partner.kod, 6);
            man.Ugyfen()->btrv(op::kGetEqual, record, 0, key);
            std::memset(key, 0, sizeof key);
            std::memcpy(key, partner.kod, 6);
            std::memcpy(key + 6, article.ckod, 8);
            key[14] = 2;
            key[16] = 1;
            man.Engtip()->btrv(op::kGetGreaterOrEqual, record, 0, key);
            man.Engtip()->btrv(op::kGetNext, record, 0, key);
            man.Engtip()->btrv(op::kGetNext, record, 0, key);
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(BM_CalcItemPrice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareKeyedReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
