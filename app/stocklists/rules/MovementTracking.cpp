/*
 * Collects the items of an article group as light hits (article, date, record position) and turns
 * such hits into lines with a running stock. CollectMovementHits puts a filter on the article file
 * and one on the item file, walks the two nested and sorts what it found. MovementArticles rereads
 * the items by position and adds up the stock article by article. It relies on the hits of an
 * article standing together in date order, so it has to be given them as sorted.
 */
#include "app/stocklists/rules/MovementTracking.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/FilterCompiler.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr uint8_t kTypeNameKey = 7;   // CTORZS: type, name
constexpr uint8_t kArticleDateKey = 7;  // BIZTET: article, fulfilment date
constexpr uint8_t kGroupType = 9;
constexpr uint16_t kMovementTrackingGetNextFiltered = 36;

QString Text(const char* bytes, int size)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, size)).trimmed();
}

// Puts the file's filter back however the walk ends.
class TMovementTrackingWhere {
public:
    TMovementTrackingWhere(TTopFile& file, const QString& text) : file_(file) { file_.SetWhere(text); }
    ~TMovementTrackingWhere() { file_.SetWhere(QString()); }
    // A copy would lift the filter at its own end, while the walk may still be running.
    TMovementTrackingWhere(const TMovementTrackingWhere&) = delete;
    TMovementTrackingWhere& operator=(const TMovementTrackingWhere&) = delete;

private:
    TTopFile& file_;
};

// The one quoted value fills all three comparisons. A code that cannot be quoted raises here,
// before there is any filter text to set.
QString GroupFilter(const QByteArray& group)
{
    const QString code = TPrfStdFields::FromDbText(group);
    QString quoted;
    if (!QuoteFilterValue(code, quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"))
                                + QStringLiteral(" (") + code.trimmed() + u')');
    return QStringLiteral("(csop1=%1) or (csop2=%1) or (csop3=%1)").arg(quoted);
}

// Codes 5 and 8 give "(kod=5) or (kod=8)". No codes give an empty text, the same that the guard
// sets to lift a filter, so the items are then not narrowed by code.
QString CodeFilter(const std::vector<uint16_t>& codes)
{
    QStringList parts;
    for (uint16_t code : codes)
        parts << QStringLiteral("(kod=%1)").arg(code);
    return parts.join(QStringLiteral(" or "));
}

} // namespace

std::vector<TArticleGroup> ArticleGroupList(TTopFile& articles)
{
    std::vector<TArticleGroup> groups;
    uint8_t key[255] = {};
    // Type 9 followed by zeros stands before the first name of that type. Nothing tests the type
    // afterwards, so the walk goes on to the end of the key and lists higher types too.
    key[0] = kGroupType;
    schema::CTORZS_Record article{};
    for (bool found = articles.btrv(op::kGetGreaterOrEqual, &article, kTypeNameKey, key); found;
         found = articles.btrv(op::kGetNext, &article, kTypeNameKey, key))
        groups.push_back({Text(article.cnev, sizeof article.cnev), QByteArray(article.ckod, sizeof article.ckod)});
    return groups;
}

std::vector<TMovementHit> CollectMovementHits(TTopMan& man, const TMovementCollection& collection)
{
    TTopFile& articles = *man.Ctorzs();
    TTopFile& items = *man.Biztet();
    std::vector<TMovementHit> hits;
    // GroupFilter runs before the guard is built, so a refused group code leaves both files
    // without a filter.
    const TMovementTrackingWhere articleFilter(articles, GroupFilter(collection.Group));
    const TMovementTrackingWhere itemFilter(items, CodeFilter(collection.Codes));
    uint8_t articleKey[255] = {};
    schema::CTORZS_Record article{};
    for (bool found = articles.btrv(filtered_op::kGetFirst, &article, 0, articleKey); found;
         found = articles.btrv(kMovementTrackingGetNextFiltered, &article, 0, articleKey)) {
        // Asked once per article, before its items are read. A stop keeps the hits found so far,
        // and they are still sorted and returned.
        if (collection.Stopped && collection.Stopped())
            break;
        if (collection.OnArticle)
            collection.OnArticle(Text(article.cnev, sizeof article.cnev));
        // The zeros after the article code place the search before the article's earliest date.
        // The key runs on into the next article, so the loop has to compare the code to find its
        // end.
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, sizeof article.ckod);
        schema::BIZTET_Record item{};
        for (bool hit = items.btrv(filtered_op::kGetGreaterOrEqual, &item, kArticleDateKey, key);
             hit && std::memcmp(item.ckod, article.ckod, sizeof article.ckod) == 0;
             hit = items.btrv(kMovementTrackingGetNextFiltered, &item, kArticleDateKey, key)) {
            TMovementHit entry;
            entry.Article = QByteArray(item.ckod, sizeof item.ckod);
            std::memcpy(&entry.Date, item.tdatum, sizeof entry.Date);
            // The position lets MovementArticles fetch this very record again without a key.
            items.GetPosition(entry.Position);
            hits.push_back(std::move(entry));
        }
    }
    // Dates are compared as raw bytes. The sort must be stable: items equal in article and date
    // keep the order in which the walk met them, and the running stock depends on that order.
    std::stable_sort(hits.begin(), hits.end(), [](const TMovementHit& a, const TMovementHit& b) {
        if (a.Article != b.Article)
            return a.Article < b.Article;
        return std::memcmp(&a.Date, &b.Date, sizeof a.Date) < 0;
    });
    return hits;
}

std::vector<TMovementArticle> MovementArticles(TTopMan& man, const std::vector<TMovementHit>& hits)
{
    TTopFile& items = *man.Biztet();
    TTopFile& movements = *man.Mozgas();
    std::map<uint16_t, int> directions;
    const auto direction = [&](uint16_t code) {
        // The 0 is stored before the lookup, so a code without a movement record keeps direction
        // 0, is not searched again and moves no stock.
        auto [at, isNew] = directions.try_emplace(code, 0);
        if (isNew) {
            uint8_t key[255] = {};
            std::memcpy(key, &code, sizeof code);
            schema::MOZGAS_Record movement{};
            if (movements.btrv(op::kGetEqual, &movement, 0, key))
                at->second = movement.keszlet;
        }
        return at->second;
    };
    std::vector<TMovementArticle> sheets;
    schema::CTORZS_Record article{};
    for (const TMovementHit& hit : hits) {
        // Both sides are trimmed text, since a hit holds the padded code. The article record stays
        // loaded for the hits that follow, whose lines need its stock flag.
        if (sheets.empty() || sheets.back().Code != Text(hit.Article.constData(), 8)) {
            man.FindCtorzs(TPrfStdFields::FromDbText(hit.Article), &article);
            sheets.push_back({Text(article.ckod, sizeof article.ckod), Text(article.cnev, sizeof article.cnev), {}});
        }
        schema::BIZTET_Record item{};
        // An item that cannot be read back gives no line, but its article's sheet already exists
        // and may stay empty.
        if (!items.GetDirectRecord(hit.Position, &item))
            continue;
        TMovementArticle& sheet = sheets.back();
        TMovementLine line;
        Date3 date{};
        std::memcpy(&date, item.bdatum, sizeof date);
        line.Voucher = QStringLiteral("%1-%2-%3 (%4)")
                           .arg(item.btip)
                           .arg(Text(item.bszam, sizeof item.bszam), YmdToText(date))
                           .arg(item.sor);
        line.Date = hit.Date;
        // With a stock flag of 1, a quantity of 10 in direction 1 and then 4 in direction -1 give
        // movements 10 and -4 and stocks 10 and 6. A flag of 0 keeps the stock at 0.
        line.Movement = double(item.menny) * direction(item.kod) * article.kjel;
        line.Stock = (sheet.Lines.empty() ? 0 : sheet.Lines.back().Stock) + line.Movement;
        line.Text = Text(item.szoveg, sizeof item.szoveg);
        sheet.Lines.push_back(std::move(line));
    }
    return sheets;
}

} // namespace stocklists
