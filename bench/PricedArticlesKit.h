// Sellable articles "00000001".. of year 07 (CTORZS07), every second one with
// its SPECAR record, for the benchmarks of the price windows.
#pragma once

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/kit/TestRecords.h"

#include <QByteArray>

#include <cstring>

// The special prices hold `prices` price slots, each article's code number
// modulo 1 000 plus the slot; the whole insert is one transaction.
inline void InsertPricedArticles(int articles, int prices)
{
    TTopFile ctorzs(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
    BeginTransaction();
    for (int i = 1; i <= articles; ++i) {
        schema::CTORZS_Record article;
        std::memset(&article, ' ', sizeof article);
        const QByteArray code = QByteArray::number(i).rightJustified(8, '0');
        std::memcpy(article.ckod, code.constData(), 8);
        std::memcpy(article.cnev, "Cikk ", 5);
        std::memcpy(article.cnev + 5, code.constData(), 8);
        article.isz = 5;
        article.stat = 1;
        article.ar = 100;
        uint8_t key[255] = {};
        ctorzs.DataLen = sizeof article;
        ctorzs.btrv(engine::op::kInsert, &article, 0, key);
        if (i % 2 == 0) {
            schema::SPECAR_Record record{};
            std::memcpy(record.cikk, code.constData(), 8);
            for (int p = 0; p < prices; ++p)
                record.ar[p] = float(i % 1000 + p);
            specar.DataLen = sizeof record;
            specar.btrv(engine::op::kInsert, &record, 0, key);
        }
    }
    EndTransaction();
}
