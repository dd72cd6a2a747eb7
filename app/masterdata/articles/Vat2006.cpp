#include "app/masterdata/articles/Vat2006.h"

#include "app/vouchers/ArticleServices.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace masterdata {

namespace op = engine::op;

namespace {

constexpr uint8_t kOldRate = 25, kNewRate = 20;
constexpr uint8_t kVatRelationTakenIn = 2;  // afakapcs

QByteArray Code(const char (&field)[8])
{
    return QByteArray(field, 8).trimmed();
}

void Raise(TTopFile& file, const char (&code)[8])
{
    throw EBorvikaException(QStringLiteral("Hiba az adatok rögzítése közben: %1, %2 (%3)")
                                .arg(file.FileName, FromCp1250(Code(code)), file.StatusText()));
}

// A field never written holds zero bytes.
bool BlankTariff(const schema::CTORZS_Record& article)
{
    return std::all_of(std::begin(article.itj), std::end(article.itj), [](char c) { return c == ' ' || c == 0; });
}

bool TakenIn(const schema::CTORZS_Record& article)
{
    const QByteArray code = Code(article.ckod);
    const bool kind = article.isz == 0 || article.isz == 1 || article.isz == 5 || article.isz == 6;
    return article.stat > 0 && code != "12" && code != "0"
           && (kind || (article.afakapcs == kVatRelationTakenIn && BlankTariff(article)));
}

} // namespace

void UpdateArticlesForVat2006(TTopFile& articles, TTopFile& tariffs)
{
    schema::CTORZS_Record article;
    uint8_t key[engine::kMaxKeyLength] = {};
    bool hasVatArticle = false;
    // Read first: the tariff's statistical number is looked up in the same file.
    std::vector<schema::CTORZS_Record> takenIn;
    articles.DataLen = sizeof article;
    for (bool found = articles.btrv(op::kGetFirst, &article, 0, key); found;
         found = articles.btrv(op::kGetNext, &article, 0, key)) {
        hasVatArticle = hasVatArticle || Code(article.ckod) == "25";
        if (TakenIn(article))
            takenIn.push_back(article);
        articles.DataLen = sizeof article;
    }
    for (schema::CTORZS_Record& changed : takenIn) {
        const uint8_t before = changed.afa;
        ResolveArticleTariff(changed, tariffs, articles);
        if (changed.afa == kOldRate)
            changed.afa = kNewRate;
        if (changed.afa == before)
            continue;
        std::memset(key, 0, sizeof key);
        std::memcpy(key, changed.ckod, sizeof changed.ckod);
        articles.DataLen = sizeof article;
        if (!articles.btrv(op::kGetEqual, &article, 0, key))
            Raise(articles, changed.ckod);
        article.afa = changed.afa;
        if (!articles.btrv(op::kUpdate, &article, 0, key))
            Raise(articles, article.ckod);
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
