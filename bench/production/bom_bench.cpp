// The tree load of "Anyagnorma" and the characteristics list beside the bare
// engine reads they imply. 20 000 headers of one product article each, two
// lines a header (a material, and every tenth header a sub-assembly instead
// of the second material). The load (`LoadBomRoots`: the header walk and the
// article of each header) beside the bare STRFEJ walk with the CTORZS read
// of each; the list (`TfrmAnyagnormaList01` over every root, one
// characteristic column) beside the reads of each root's header, its
// lines and its sub-assembly's header and lines.
// Run by hand (-DUGYV_BENCH=ON).
#include "app/production/bom/BomTree.h"
#include "app/production/bom/TAnyagnormaTetelek.h"
#include "app/production/bom/TfrmAnyagnormaList01.h"
#include "app/records/term/TTerm.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kHeaders = 20000;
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
                            {QStringLiteral("KONTENER.BDT"), QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"),
                             QStringLiteral("STRTER.BDT"), QStringLiteral("SPECAR.BDT"), QStringLiteral("CTORZS.BDT"),
                             QStringLiteral("CTKIEG.BDT"), QStringLiteral("FIELDEF.BDT")});
        PrgIni().DataDir = installation_.CompanyDir();
        man_ = std::make_unique<TTopMan>();
    }
    void Article(const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, code);
        Put(article.mee, 2, "db");
        article.stat = 1;
        article.isz = 5;
        InsertRecord(man_->Ctorzs(), article);
    }
    void Fill()
    {
        Article("ANYAG1");
        Article("ANYAG2");
        for (int h = 0; h < kHeaders; ++h) {
            char code[9];
            std::snprintf(code, sizeof code, "T%07d", h);
            Article(code);
            auto header = Zero<schema::STRFEJ_Record>();
            Put(header.kod, 8, code);
            header.varia = 1;
            Put(header.nev, 20, code);
            header.db = 2;
            InsertRecord(man_->Strfej(), header);
            for (uint8_t line = 1; line <= 2; ++line) {
                auto item = Zero<schema::STRTET_Record>();
                std::memcpy(item.fkod, header.kod, 9);
                item.sor = line;
                const bool assembled = line == 2 && h % 10 == 9;
                Put(item.kod, 8, assembled ? "T0000000" : line == 1 ? "ANYAG1" : "ANYAG2");
                item.varia = assembled ? 1 : 0;
                item.norma = 2;
                item.oszto = 1;
                item.term1 = 0.5;
                InsertRecord(man_->Strtet(), item);
            }
        }
    }

    TTestInstallation installation_;
    std::unique_ptr<TTopMan> man_;
};

BenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<BenchCompany>(); }

void BM_BomTreeLoad(benchmark::State& state)
{
    BenchCompany& company = Company();
    int count = 0;
    for (auto _ : state) {
        QStringList messages;
        LoadBomRoots(
            *company.man_, {}, [] { return false; }, [&count](const TBomNodeRecord&) { ++count; }, messages);
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_BomTreeLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BomTreeBareReads(benchmark::State& state)
{
    TTopMan& man = *Company().man_;
    int count = 0;
    for (auto _ : state) {
        uint8_t key[255] = {};
        schema::STRFEJ_Record header;
        for (bool on = man.Strfej()->btrv(op::kGetFirst, &header, 0, key); on;
             on = man.Strfej()->btrv(op::kGetNext, &header, 0, key)) {
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, header.kod, 8);
            schema::CTORZS_Record article;
            count += man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
        }
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_BomTreeBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CharacteristicsList(benchmark::State& state)
{
    BenchCompany& company = Company();
    std::vector<TBomNodeRecord> roots;
    QStringList messages;
    LoadBomRoots(
        *company.man_, {}, [] { return false; }, [&roots](const TBomNodeRecord& node) { roots.push_back(node); },
        messages);
    TTerm term;
    TAnyagnormaTetelek columns(QStringList{"term1=Munkaóra;2"});
    int rows = 0;
    for (auto _ : state) {
        TfrmAnyagnormaList01 list(*company.man_, term, columns, roots);
        rows += list.lvLista->topLevelItemCount();
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_CharacteristicsList)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CharacteristicsBareReads(benchmark::State& state)
{
    TTopMan& man = *Company().man_;
    // The roots are in memory, as the list gets them from the tree.
    std::vector<schema::STRFEJ_Record> roots;
    uint8_t walkKey[255] = {};
    schema::STRFEJ_Record root;
    for (bool on = man.Strfej()->btrv(op::kGetFirst, &root, 0, walkKey); on;
         on = man.Strfej()->btrv(op::kGetNext, &root, 0, walkKey))
        roots.push_back(root);
    double total = 0;
    for (auto _ : state) {
        for (const schema::STRFEJ_Record& header : roots) {
            uint8_t headerKey[255] = {};
            std::memcpy(headerKey, header.kod, 9);
            schema::STRFEJ_Record again;
            man.Strfej()->btrv(op::kGetEqual, &again, 0, headerKey);
            for (uint8_t line = 1; line <= again.db; ++line) {
                uint8_t lineKey[255] = {};
                std::memcpy(lineKey, again.kod, 9);
                lineKey[9] = line;
                schema::STRTET_Record item;
                if (!man.Strtet()->btrv(op::kGetEqual, &item, 0, lineKey))
                    continue;
                total += item.term1;
                if (item.varia == 0)
                    continue;
                uint8_t subKey[255] = {};
                std::memcpy(subKey, item.kod, 8);
                subKey[8] = item.varia;
                schema::STRFEJ_Record sub;
                if (!man.Strfej()->btrv(op::kGetEqual, &sub, 0, subKey))
                    continue;
                for (uint8_t subLine = 1; subLine <= sub.db; ++subLine) {
                    std::memcpy(lineKey, sub.kod, 9);
                    lineKey[9] = subLine;
                    schema::STRTET_Record part;
                    if (man.Strtet()->btrv(op::kGetEqual, &part, 0, lineKey))
                        total += part.term1;
                }
            }
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_CharacteristicsBareReads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
