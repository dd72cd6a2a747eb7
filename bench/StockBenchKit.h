// What the stock-list benchmarks share: a company over the cost fixture whose
// articles each have a year of item rows, and the bare walk of an article's
// rows with the header of each.
#pragma once

#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "tests/app/costs/CostFixture.h"

#include <cstdio>
#include <cstring>

namespace benchkit {

struct TStockBenchCompany : costtest::CostTest {
    void TestBody() override {}
    using CostTest::Engine;
    using CostTest::man_;
    using CostTest::SetUp;

    // A stocked article of pieces.
    void StoreStockArticle(const char* code)
    {
        auto article = Zero<schema::CTORZS_Record>();
        costtest::Put(article.ckod, 8, code);
        costtest::Put(article.cnev, 40, code);
        costtest::Put(article.mee, 2, "db");
        costtest::Put(article.rkod, 6, "");
        costtest::Put(article.csop1, 8, "");
        costtest::Put(article.csop2, 8, "");
        costtest::Put(article.csop3, 8, "");
        article.stat = 1;
        article.isz = 5;
        article.kjel = 1;
        InsertRecord(man_.Ctorzs(), article);
    }

    // A stocked article and its year: `rows` vouchers of one row, every
    // fourth a receipt of 10 from SZALL1 (movement code 10, 1000 in value),
    // the rest issues of 1 to 3 to VEVO1 (code 20, 150 a piece), numbered
    // from `firstNumber` (B for a receipt, K for an issue).
    void StoreArticleYear(const char* code, int firstNumber, int rows)
    {
        StoreStockArticle(code);
        for (int n = 0; n < rows; ++n) {
            const bool receipt = n % 4 == 0;
            char number[12];
            std::snprintf(number, sizeof number, "%c%07d", receipt ? 'B' : 'K', firstNumber + n);
            const costtest::Day day{1 + n * 12 / rows, 1 + n % 28};
            auto header = AddHeader(receipt ? 2 : 1, number, day, receipt ? "SZALL1" : "VEVO1", 0, {}, 1);
            auto row = Zero<schema::BIZTET_Record>();
            std::memcpy(&row, &header, 12);
            row.sor = 1;
            std::memcpy(row.tdatum, header.tdatum, 4);
            std::memcpy(row.kdatum, header.tdatum, 4);
            std::memcpy(row.ugyf, header.ugyf, 6);
            row.kod = receipt ? 10 : 20;
            costtest::Put(row.ckod, 8, code);
            costtest::Put(row.me, 2, "db");
            costtest::Put(row.muszam, 12, "");
            row.menny = receipt ? 10.0f : float(1 + n % 3);
            row.ertek = receipt ? 1000 : row.menny * 150.0;
            row.stat = 1;
            row.tettip = 2;
            InsertRecord(man_.Biztet(), row);
        }
    }
};

// Each article by the key given: visit(article).
template <typename Visit>
void ForEachArticle(TTopMan& man, int articleKey, Visit visit)
{
    uint8_t key[255] = {};
    schema::CTORZS_Record article;
    for (bool a = man.Ctorzs()->btrv(engine::op::kGetFirst, &article, articleKey, key); a;
         a = man.Ctorzs()->btrv(engine::op::kGetNext, &article, articleKey, key))
        visit(article);
}

// The article's item rows by key 7, each with its header: visit(row, header).
template <typename Visit>
void ForEachRowOf(TTopMan& man, const schema::CTORZS_Record& article, Visit visit)
{
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    schema::BIZTET_Record row;
    for (bool on = man.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &row, 7, key)
                   && !std::memcmp(row.ckod, article.ckod, 8);
         on; on = man.Biztet()->btrv(engine::op::kGetNext, &row, 7, key) && !std::memcmp(row.ckod, article.ckod, 8)) {
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, &row, 12);
        schema::BIZFEJ_Record header;
        man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, headerKey);
        visit(row, header);
    }
}

} // namespace benchkit
