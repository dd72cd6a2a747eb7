// The issue by material norm (KESZ18) beside the bare reads it implies.
// 10 000 live receipts of ten items each (100 000 items), two items of each
// naming a norm product with its bill of materials (20 000), over ten norm
// products of three lines each and a hundred plain articles.
// `BM_NormCollect` is TNormIssue::CollectProducts (the filtered BIZTET walk,
// the article of each item, the header and item status updates and each
// norm item's explosion with its lines' articles), in a transaction rolled
// back after each run so every run finds the same live items;
// `BM_NormBareReads` the same filtered walk with the article of each item,
// the header of each voucher and the bill of materials (header, lines and
// their articles) of each norm item, without writing.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/production/norm/NormIssue.h"
#include "app/records/term/BomWalk.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kVouchers = 10000;
constexpr int kItemsPerVoucher = 10;
constexpr int kNormProducts = 10;
constexpr int kPlainArticles = 100;
namespace op = engine::op;

void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

struct BenchCompany {
    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("STRFEJ.BDT"),
                             QStringLiteral("STRTET.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("CTKIEG.BDT"),
                             QStringLiteral("FIELDEF.BDT")});
        PrgIni().DataDir = installation_.CompanyDir();
        PrgIni().YearText = QStringLiteral("07");
        man_ = std::make_unique<TTopMan>();
        Ert().kesznorma = QByteArray("NORMA   ");
        Ert().termagkiad = {1, 0};
    }
    void Article(const char* code, const char* group)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.mee, 2, "db");
        Put(article.csop1, 8, group);
        Put(article.csop2, 8, "");
        Put(article.csop3, 8, "");
        article.stat = 1;
        article.isz = 5;
        InsertRecord(man_->Ctorzs(), article);
    }
    void Fill()
    {
        char code[9];
        for (int n = 0; n < kPlainArticles; ++n) {
            std::snprintf(code, sizeof code, "A%07d", n);
            Article(code, "");
        }
        for (int n = 0; n < kNormProducts; ++n) {
            std::snprintf(code, sizeof code, "N%07d", n);
            Article(code, "NORMA");
            auto header = Zero<schema::STRFEJ_Record>();
            Put(header.kod, 8, code);
            header.varia = 1;
            header.stat = 1;
            header.db = 3;
            InsertRecord(man_->Strfej(), header);
            for (uint8_t line = 1; line <= 3; ++line) {
                auto item = Zero<schema::STRTET_Record>();
                std::memcpy(item.fkod, header.kod, 9);
                item.sor = line;
                char material[9];
                std::snprintf(material, sizeof material, "A%07d", (n * 3 + line) % kPlainArticles);
                Put(item.kod, 8, material);
                item.norma = 2;
                item.oszto = 1;
                InsertRecord(man_->Strtet(), item);
            }
        }
        for (int v = 0; v < kVouchers; ++v) {
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = 13;
            std::snprintf(code, sizeof code, "B%07d", v);
            Put(header.bszam, 8, code);
            header.bdatum[0] = 7;
            header.bdatum[1] = 1;
            header.bdatum[2] = 1;
            Put(header.ugyf, 6, "U00001");
            Put(header.kulso_rakt, 6, v % 2 ? "R00001" : "R00002");
            header.stat = 1;
            header.tetdb = kItemsPerVoucher;
            InsertRecord(man_->Bizfej(), header);
            for (int i = 0; i < kItemsPerVoucher; ++i) {
                auto item = Zero<schema::BIZTET_Record>();
                std::memcpy(&item, &header, 12);
                item.sor = uint8_t(i + 1);
                char article[9];
                if (i < 2)
                    std::snprintf(article, sizeof article, "N%07d", (v + i) % kNormProducts);
                else
                    std::snprintf(article, sizeof article, "A%07d", (v + i) % kPlainArticles);
                Put(item.ckod, 8, article);
                item.vjel = i < 2 ? 1 : 0;
                item.menny = 1;
                item.stat = 1;
                InsertRecord(man_->Biztet(), item);
            }
        }
    }

    TTestInstallation installation_;
    std::unique_ptr<TTopMan> man_;
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

void BM_NormCollect(benchmark::State& state)
{
    BenchCompany& company = Company();
    TCtkiegx fields(company.man_->Ctkieg(), nullptr);
    size_t needs = 0;
    for (auto _ : state) {
        TNormIssue run(*company.man_, fields);
        BeginTransaction();
        run.CollectProducts();
        AbortTransaction();
        needs += run.Needs.size() + run.Listed.size();
    }
    benchmark::DoNotOptimize(needs);
}
BENCHMARK(BM_NormCollect)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NormBareReads(benchmark::State& state)
{
    TTopMan& man = *Company().man_;
    int count = 0;
    for (auto _ : state) {
        TTopFile* rows = man.Biztet();
        rows->SetWhere(QStringLiteral("(stat=1) or (stat=3)"));
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        QByteArray lastVoucher;
        TBomWalk walk(man.Strfej(), man.Strtet());
        rows->DataLen = sizeof row;
        for (bool found = rows->btrv(filtered_op::kGetFirst, &row, 0, key); found;
             found = rows->btrv(op::kGetNextExtended, &row, 0, key)) {
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, row.ckod, 8);
            schema::CTORZS_Record article;
            man.Ctorzs()->DataLen = sizeof article;
            count += man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
            if (row.vjel != 0) {
                const QByteArray voucher(reinterpret_cast<const char*>(&row), 12);
                if (voucher != lastVoucher) {
                    uint8_t headerKey[255] = {};
                    std::memcpy(headerKey, &row, 12);
                    schema::BIZFEJ_Record header;
                    man.Bizfej()->DataLen = sizeof header;
                    count += man.Bizfej()->btrv(op::kGetEqual, &header, 0, headerKey);
                    lastVoucher = voucher;
                }
                schema::STRFEJ_Record bom;
                if (walk.ReadHeader(BomKey(row.ckod, row.vjel), bom))
                    for (const auto& line : walk.Lines(bom)) {
                        uint8_t lineKey[255] = {};
                        std::memcpy(lineKey, line.kod, 8);
                        man.Ctorzs()->DataLen = sizeof article;
                        count += man.Ctorzs()->btrv(op::kGetEqual, &article, 0, lineKey);
                    }
            }
            rows->DataLen = sizeof row;
        }
        rows->SetWhere(QString());
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_NormBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
