#include "app/masterdata/articles/Vat2006.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <cstring>

namespace masterdata {

namespace op = engine::op;

namespace {

constexpr uint8_t kOldRate = 25, kNewRate = 20;

QByteArray Code(const char (&field)[8])
{
    return QByteArray(field, 8).trimmed();
}

void Raise(TTopFile& file, const char (&code)[8])
{
    throw EBorvikaException(QStringLiteral("Hiba az adatok rögzítése közben: %1, %2 (%3)")
                                .arg(file.FileName, FromCp1250(Code(code)), file.StatusText()));
}

} // namespace

void UpdateArticlesForVat2006(TTopFile& articles)
{
    schema::CTORZS_Record article;
    uint8_t key[engine::kMaxKeyLength] = {};
    bool hasVatArticle = false;
    articles.DataLen = sizeof article;
    for (bool found = articles.btrv(op::kGetFirst, &article, 0, key); found;
         found = articles.btrv(op::kGetNext, &article, 0, key)) {
        const QByteArray code = Code(article.ckod);
        hasVatArticle = hasVatArticle || code == "25";
        const bool kind = article.isz == 0 || article.isz == 1 || article.isz == 5 || article.isz == 6;
        if (article.stat > 0 && code != "12" && code != "0" && kind && article.afa == kOldRate) {
            article.afa = kNewRate;
            if (!articles.btrv(op::kUpdate, &article, 0, key))
                Raise(articles, article.ckod);
        }
        articles.DataLen = sizeof article;
    }
    if (!hasVatArticle)
        return;
    std::memset(&article, 0, sizeof article);
    std::memset(article.ckod, ' ', sizeof article.ckod);
    std::memcpy(article.ckod, "20", 2);
    std::memset(key, 0, sizeof key);
    std::memcpy(key, article.ckod, sizeof article.ckod);
    schema::CTORZS_Record stored;
    articles.DataLen = sizeof stored;
    if (articles.btrv(op::kGetEqual, &stored, 0, key))
        return;
    const QByteArray name = ToCp1250(QStringLiteral("ÁFA 20%")).leftJustified(sizeof article.cnev, ' ');
    std::memcpy(article.cnev, name.constData(), sizeof article.cnev);
    article.afa = kNewRate;
    article.isz = 2;
    article.stat = 1;
    articles.DataLen = sizeof article;
    if (!articles.btrv(op::kInsert, &article, 0, key))
        Raise(articles, article.ckod);
}

} // namespace masterdata
