/*
 * Runs the box check in two passes over the tables, collecting into one result. The first pass
 * walks the articles and, for each one that qualifies, sums its warehouse stock and its box stock
 * and keeps the article only if the sums differ. The second walks the box contents and keeps the
 * records below zero. Both passes report progress for each record, and a refusal there ends the
 * run with what was collected so far. Small rules for the re-arrangement's warehouse choice follow
 * at the end.
 */
#include "app/stock/boxwork/rules/BoxCheck.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/TLocation.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"

#include <cmath>
#include <cstring>
#include <map>

namespace stock {

namespace op = engine::op;

namespace {

constexpr int kArticleKey = 0;     // CTORZS by code
constexpr int kStockByArticle = 2; // AKESZL article, warehouse, code
constexpr int kBoxOrder = 0;       // LOKCIK box, article
// LOKCIK read by article: the key starts with the 8-byte article code.
constexpr int kContentByArticle = 1;

// Lives for one run: the result and the warehouse cache are filled as it goes, and Run moves the
// result out, so a second Run on the same object would not start from a clean state.
class TBoxCheck {
public:
    TBoxCheck(TLocation& location, int decimals, const TCheckProgress& progress)
        : location_(location), man_(location.Man()), decimals_(decimals), progress_(progress)
    {
    }

    TBoxCheckResult Run()
    {
        CheckArticles();
        // A stop in the first pass skips the second, so negatives and hasBoxRecords then keep
        // their defaults.
        if (!result_.stopped)
            ListNegatives();
        return std::move(result_);
    }

private:
    bool Report(const QString& text, int done, int64_t total)
    {
        if (!progress_)
            return true;
        // Record 5 of 8 gives 62.5, rounded to 63; an empty table gives 0 instead of a division by
        // zero.
        const int position = total > 0 ? int(std::lround(done * 100.0 / double(total))) : 0;
        if (progress_(text, position))
            return true;
        // The flag tells the callers up the chain, and finally the user of the result, that the
        // lists are incomplete.
        result_.stopped = true;
        return false;
    }

    void CheckArticles()
    {
        TTopFile* articles = man_.Ctorzs();
        const int64_t total = articles->RecordCount();
        uint8_t key[255] = {};
        schema::CTORZS_Record article{};
        int done = 0;
        for (bool more = articles->btrv(op::kGetFirst, &article, kArticleKey, key); more;
             more = articles->btrv(op::kGetNext, &article, kArticleKey, key), ++done) {
            if (!Report(Tr(QStringLiteral("rsCikk=Cikk")) + QStringLiteral(": ") + Trimmed(article.cnev, 40), done,
                        total))
                return;
            // Other articles still count towards the progress but are not summed.
            if (article.kjel == 1)
                CheckArticle(article);
        }
    }

    void CheckArticle(const schema::CTORZS_Record& article)
    {
        TCheckBlock block;
        block.article = Trimmed(article.ckod, 8);
        block.name = Trimmed(article.cnev, 40);
        SumWarehouseStock(article, block);
        SumBoxStock(article, block);
        // The lists were filled along with the sums, so a block that agrees is simply dropped. At
        // 2 decimals 10.004 and 10 agree, while 8 in warehouses against 6 on boxes is kept.
        if (TPrfStdNumbers::RoundTo(block.book, decimals_) != TPrfStdNumbers::RoundTo(block.boxed, decimals_))
            result_.blocks.push_back(std::move(block));
    }

    void SumWarehouseStock(const schema::CTORZS_Record& article, TCheckBlock& block)
    {
        // The bytes after the article code stay zero, so the greater-or-equal read lands on the
        // article's first record. If the article has none, it lands on a later article, or finds
        // nothing, and the comparison of the codes ends the loop.
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        schema::AKESZL_Record stock{};
        for (bool more = man_.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, kStockByArticle, key);
             more && std::memcmp(stock.cikk, article.ckod, 8) == 0;
             more = man_.Akeszl()->btrv(op::kGetNext, &stock, kStockByArticle, key)) {
            // Only the total record: the per-movement records repeat it.
            if (stock.kod != 0)
                continue;
            const QByteArray warehouse(stock.raktar, 6);
            // Stock in other warehouses enters neither the sum nor the list, as it has no boxes to
            // be compared with.
            if (!IsLocation(warehouse))
                continue;
            block.book += stock.menny;
            block.warehouses.push_back({Trimmed(stock.raktar, 6), double(stock.menny)});
        }
    }

    void SumBoxStock(const schema::CTORZS_Record& article, TCheckBlock& block)
    {
        // Same positioning as in SumWarehouseStock: start at the article code, stop when the code
        // changes.
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        schema::LOKCIK_Record content{};
        for (bool more = man_.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, kContentByArticle, key);
             more && std::memcmp(content.ckod, article.ckod, 8) == 0;
             more = man_.Lokcik()->btrv(op::kGetNext, &content, kContentByArticle, key)) {
            // Declared inside the loop so that no field of the previous box carries over.
            schema::LOKBOX_Record box{};
            man_.FindLokbox(content.box, &box);
            block.boxed += content.menny;
            block.boxes.push_back({Trimmed(box.azon, 12), box.kod, Trimmed(box.nev, 40), content.menny});
        }
    }

    void ListNegatives()
    {
        TTopFile* contents = man_.Lokcik();
        const int64_t total = contents->RecordCount();
        uint8_t key[255] = {};
        schema::LOKCIK_Record content{};
        int done = 0;
        for (bool more = contents->btrv(op::kGetFirst, &content, kBoxOrder, key); more;
             more = contents->btrv(op::kGetNext, &content, kBoxOrder, key), ++done) {
            // Set before the progress call, so a single record is enough even if the run is
            // stopped on it.
            result_.hasBoxRecords = true;
            const QString article = Trimmed(content.ckod, 8);
            if (!Report(Tr(QStringLiteral("rsCikk=Cikk")) + QStringLiteral(": ") + article, done, total))
                return;
            if (!(content.menny < 0))
                continue;
            schema::LOKBOX_Record box{};
            man_.FindLokbox(content.box, &box);
            result_.negatives.push_back({article, man_.CtorzsName(article), Trimmed(box.azon, 12),
                                         Trimmed(box.nev, 40), box.kod, content.menny, content.datum});
        }
    }

    bool IsLocation(const QByteArray& warehouse)
    {
        // Both answers are remembered, so a warehouse is looked up once per run however many
        // articles it stocks.
        const auto known = locationWarehouses_.find(warehouse);
        if (known != locationWarehouses_.end())
            return known->second;
        const bool is = location_.IsLocationWarehouseCode(warehouse);
        locationWarehouses_.emplace(warehouse, is);
        return is;
    }

    TLocation& location_;
    TTopMan& man_;
    int decimals_;
    const TCheckProgress& progress_;
    TBoxCheckResult result_;
    std::map<QByteArray, bool> locationWarehouses_;
};

} // namespace

TBoxCheckResult RunBoxCheck(TLocation& location, int decimals, const TCheckProgress& progress)
{
    return TBoxCheck(location, decimals, progress).Run();
}

void AddRecentCode(QStringList& codes, const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return;
    // A code already listed keeps its place; using it again does not make it the newest.
    if (!codes.contains(trimmed))
        codes.append(trimmed);
    // The oldest code is at the front: an eleventh code pushes out the first. The loop also cuts
    // down a list that arrived longer than ten.
    while (codes.size() > 10)
        codes.removeFirst();
}

QString ArrangementRefusal(const QString& warehouse, const QString& virtualWarehouse, bool isLocationWarehouse)
{
    // The order decides which message appears: the flag about the warehouse kind matters only once
    // both codes are filled in.
    if (warehouse.trimmed().isEmpty())
        return Tr(QStringLiteral("rsMissingLokRaktar=Hiányzó lokációs raktár"));
    if (virtualWarehouse.trimmed().isEmpty())
        return Tr(QStringLiteral("rsMissingVirtRaktar=Hiányzó virtuális raktár"));
    if (!isLocationWarehouse)
        return Tr(QStringLiteral("rsInvalidLokaciosRaktar=Érvénytelen lokációs raktár"));
    return {};
}

} // namespace stock
