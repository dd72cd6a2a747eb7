/*
 * Lists an article's serial and batch codes with their stock, sums them by warehouse and by code,
 * and works out what lies in the boxes. SerialCodeLists first copies the article's BIZMIN rows,
 * then folds them into one entry per code and warehouse, whose stock decides whether the filter
 * shows it. Box quantities are gathered row by row in the same pass, and the lists are built from
 * the ordered maps at the end. HasSerialRows answers by a single seek whether there is anything to
 * list.
 */
#include "app/stocklists/rules/SerialTracking.h"

#include "app/costs/CostRecords.h"
#include "app/stock/SerialVouchers.h"
#include "app/stock/StockCorrection.h"
#include "app/vouchers/BatchStock.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"

#include <cstring>
#include <map>
#include <utility>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr uint8_t kArticleKey = 2;  // BIZMIN: article, warehouse

QString SerialTrackingText(const char* bytes, int size)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, size)).trimmed();
}

// The physical warehouse of an existing box.
bool BoxWarehouse(TTopFile& boxes, int32_t box, QString& warehouse)
{
    schema::LOKBOX_Record record{};
    uint8_t key[255] = {};
    // The key is the box number's raw bytes, as they stand in memory.
    std::memcpy(key, &box, sizeof box);
    if (!boxes.btrv(op::kGetEqual, &record, 0, key))
        return false;
    warehouse = SerialTrackingText(record.raktar, sizeof record.raktar);
    return true;
}

// A table an older company may lack is not asked.
TTopFile* Optional(TTopMan& man, TTopFile* (TTopMan::*table)())
{
    // A failed open becomes a null pointer, so each use of the result has to allow for null.
    try {
        return (man.*table)();
    } catch (const Exception&) {
        return nullptr;
    }
}

// The current year's rows of the article, read before the stock walks move
// the file.
std::vector<schema::BIZMIN_Record> ArticleRows(TTopFile& bizmin, const char (&article)[8])
{
    // With zeros after the article code, the seek lands on the article's first row whatever its
    // warehouse; the loop stops at the first row of another article.
    uint8_t key[255] = {};
    std::memcpy(key, article, sizeof article);
    std::vector<schema::BIZMIN_Record> rows;
    schema::BIZMIN_Record row{};
    for (bool found = bizmin.btrv(op::kGetGreaterOrEqual, &row, kArticleKey, key);
         found && std::memcmp(row.ckod, article, sizeof article) == 0;
         found = bizmin.btrv(op::kGetNext, &row, kArticleKey, key))
        rows.push_back(row);
    return rows;
}

} // namespace

// Greater-or-equal also finds the next article's row when this one has none, so the code found is
// compared as well.
bool HasSerialRows(TTopMan& man, const QByteArray& article)
{
    const QByteArray code = costs::records::FixedCode(article, 8);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::BIZMIN_Record row{};
    return man.Bizmin()->btrv(op::kGetGreaterOrEqual, &row, kArticleKey, key)
        && std::memcmp(row.ckod, code.constData(), 8) == 0;
}

TSerialCodeLists SerialCodeLists(TTopMan& man, const schema::CTORZS_Record& article, TSerialStockFilter filter)
{
    struct TPair {
        double stock = 0;
        bool tied = false;
        bool shown = true;
    };
    TTopFile& bizmin = *man.Bizmin();
    TTopFile& items = *man.Biztet();
    TTopFile* boxes = Optional(man, &TTopMan::Lokbox);
    TTopFile* labels = Optional(man, &TTopMan::Labfej);
    TTopFile* reservations = Optional(man, &TTopMan::Foglal);
    stock::TKltgSzamol directions(man);
    // Any mode other than summing quantities is treated as counting pieces.
    const int mode = article.charge == vouchers::kSumQuantities ? vouchers::kSumQuantities : vouchers::kCountPieces;

    std::map<std::pair<QString, QString>, TPair> pairs;
    std::map<std::pair<QString, QString>, double> locations;
    for (const schema::BIZMIN_Record& row : ArticleRows(bizmin, article.ckod)) {
        const std::pair<QString, QString> id{SerialTrackingText(row.charge, sizeof row.charge), SerialTrackingText(row.raktar, sizeof row.raktar)};
        // Several rows can share a code and warehouse. The stock is asked for on the first of them
        // only; later rows reuse the pair and just add to the locations.
        auto [at, isNew] = pairs.try_emplace(id);
        TPair& pair = at->second;
        if (isNew) {
            pair.stock = vouchers::GetChargeStock(row, pair.tied, labels, mode, bizmin, items, reservations);
            // Negative stock counts as in stock here, because only zero is left out.
            if (filter == TSerialStockFilter::InStock)
                pair.shown = pair.stock != 0;
            else if (filter == TSerialStockFilter::NoStock)
                pair.shown = pair.stock == 0;
        }
        schema::BIZTET_Record item{};
        QString physical;
        // The order matters: ReadBatchRowItem fills item before its box is looked at. Each row
        // adds its own signed quantity, so with directions 1 and -1 a receipt of 5 and an issue of
        // 2 leave 3 in the box's warehouse.
        if (boxes && pair.stock > 0 && stock::ReadBatchRowItem(items, row, item) && item.lokazon != 0
            && BoxWarehouse(*boxes, item.lokazon, physical))
            locations[{id.first, physical}] += directions.ItemDirection(item) * double(item.menny);
    }

    TSerialCodeLists lists;
    std::map<QString, double> byWarehouse, byCode;
    for (const auto& [id, pair] : pairs) {
        if (!pair.shown)
            continue;
        lists.Codes.push_back({id.first, id.second, pair.stock, pair.tied});
        byWarehouse[id.second] += pair.stock;
        byCode[id.first] += pair.stock;
    }
    // When the filter leaves no code, the gathered locations are dropped too.
    if (lists.Codes.empty())
        return lists;
    // Both groups of sums cover the same shown pairs: A1 with 5 in warehouse 01 and 3 in 02, and
    // B2 with 4 in 01, give 9 and 3 by warehouse, then 8 and 4 by code.
    for (const auto& [warehouse, total] : byWarehouse)
        lists.Sums.push_back({QString(), warehouse, total});
    for (const auto& [code, total] : byCode)
        lists.Sums.push_back({code, QString(), total});
    for (const auto& [id, total] : locations)
        lists.Locations.push_back({id.first, id.second, total});
    return lists;
}

} // namespace stocklists
