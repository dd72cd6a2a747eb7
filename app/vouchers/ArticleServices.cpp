#include "app/vouchers/ArticleServices.h"

#include "base/records/TTopFile.h"
#include "schema/records/AKESZL.h"

#include <cstring>

double SumArticleStockEx(const schema::CTORZS_Record& article, TTopFile& stockFile)
{
    schema::AKESZL_Record stock{};
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, sizeof article.ckod);  // key 2: article, warehouse, code
    double total = 0;
    stockFile.DataLen = sizeof stock;
    for (bool ok = stockFile.btrv(9, &stock, 2, key);
         ok && stockFile.Status == 0
         && std::memcmp(stock.cikk, article.ckod, sizeof article.ckod) == 0;
         ok = stockFile.btrv(6, &stock, 2, key)) {
        if (stock.kod == 0)
            total += stock.menny;
        stockFile.DataLen = sizeof stock;
    }
    return total;
}

double GetPartnerArticlePrice(const schema::CTORZS_Record& article, const schema::UGYFEL_Record&)
{
    return article.ar;
}

int GetArticleVatCode(const schema::CTORZS_Record& article)
{
    return article.afa;
}
