/*
 * Walks the cost layers of one article in key order, revalues the cost rows of each layer at its
 * unit cost and moves what is left into the next layer. UpdateCostLayers drives the loop and
 * LayerConsumption tells it how much of a layer is gone, going from each cost row back to the
 * voucher row behind it. A layer is finished before its successor is written, because the
 * successor's quantity and value build on it.
 */
#include "app/vouchers/OnlineCosts.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/ONKLTG.h"

#include <cstring>
#include <vector>

namespace vouchers {
namespace {

constexpr uint8_t kLayerKey = 3;   // ONKLTG: article, layer number
constexpr uint8_t kCostRowKey = 17;  // BIZTET: onkltg
// The types whose rows a cost row may have been made from, in the order
// they are looked for.
constexpr uint8_t kSourceTypes[] = {12, 1, 7};

double UnitCost(const schema::ONKLTG_Record& layer)
{
    // A layer of quantity 0 gets unit cost 0 instead of a division by zero, so its cost rows are
    // then valued at 0.
    return layer.menny != 0 ? layer.ertek / layer.menny : 0;
}

bool IsCostRowOf(const TRow& row, int32_t layer, const char (&article)[8])
{
    return row.onkltg == layer && row.btip == 0 && row.etip == kOnlineCost && std::memcmp(row.ckod, article, 8) == 0;
}

// The cost rows of the layer, collected first: their callers read the
// file by other keys.
std::vector<TRow> CostRowsOf(TTopFile* biztet, int32_t layer, const char (&article)[8])
{
    std::vector<TRow> rows;
    uint8_t key[255] = {};
    std::memcpy(key, &layer, sizeof layer);
    TRow row{};
    for (bool more = biztet->btrv(ops::op::kGetEqual, &row, kCostRowKey, key); more && row.onkltg == layer;
         more = biztet->btrv(ops::op::kGetNext, &row, kCostRowKey, key))
        if (IsCostRowOf(row, layer, article))
            rows.push_back(row);
    return rows;
}

} // namespace

double LayerConsumption(int32_t layer, const char (&article)[8], TTopFile* biztet, TTopFile* mozgas,
                        TTopFile* ctorzs)
{
    schema::CTORZS_Record item{};
    // An article that cannot be read gives factor 0, and the layer then counts as not consumed at
    // all.
    const int factor = ops::ReadEqual(ctorzs, 0, article, 8, item) ? item.kjel : 0;
    double sum = 0;
    for (const TRow& costRow : CostRowsOf(biztet, layer, article)) {
        // A voided voucher issued nothing.
        if (costRow.stat == 0)
            continue;
        for (const uint8_t type : kSourceTypes) {
            // Only the type differs between the two row keys, so the copy finds the row of the
            // same number, date and line. The first type that has such a row ends the search, even
            // when that row is voided.
            TRow sourceKey = costRow;
            sourceKey.btip = type;
            TRow source{};
            if (!ops::ReadEqual(biztet, 0, &sourceKey, kRowKeyLength, source))
                continue;
            schema::MOZGAS_Record movement{};
            if (source.stat != 0 && ops::ReadEqual(mozgas, 0, &source.kod, 2, movement))
                sum += double(movement.keszlet) * double(source.menny) * factor;
            break;
        }
    }
    // Issues sum up negative, so the sign is turned: keszlet -1, quantity 3 and factor 1 add -3,
    // and the result is 3.
    return -sum;
}

void UpdateCostLayers(int32_t layer, TTopFile* onkltg, TTopFile* biztet, TTopFile* mozgas, TTopFile* ctorzs)
{
    schema::ONKLTG_Record current{};
    if (!ops::ReadEqual(onkltg, 0, &layer, sizeof layer, current))
        return;
    for (;;) {
        const double unit = UnitCost(current);
        for (TRow row : CostRowsOf(biztet, current.azon, current.cikk)) {
            TRow stored{};
            if (!ops::ReadEqual(biztet, 0, &row, kRowKeyLength, stored))
                ops::AbortWithStatus(biztet);
            row.ertek = double(row.menny) * unit;
            ops::Update(biztet, row);
        }
        const double consumed = LayerConsumption(current.azon, current.cikk, biztet, mozgas, ctorzs);
        // The next layer of the article by key 3.
        uint8_t key[255] = {};
        std::memcpy(key, current.cikk, 8);
        std::memcpy(key + 8, &current.azon, sizeof current.azon);
        schema::ONKLTG_Record next{};
        if (!onkltg->btrv(ops::op::kGetGreater, &next, kLayerKey, key) || std::memcmp(next.cikk, current.cikk, 8) != 0)
            return;
        // A layer of 10 worth 1000 with 4 consumed carries 6 worth 600.
        const double carried = current.menny - consumed;
        const double carriedValue = current.menny != 0 ? carried * current.ertek / current.menny : 0;
        // The earlier carry is taken out before the new one goes in, so a repeated run does not
        // count it twice: 25 with 5 carried before holds 20 of its own, and becomes 26 when 6 is
        // carried now.
        next.menny = carried + (next.menny - next.atmenny);
        next.ertek = carriedValue + (next.ertek - next.atertek);
        next.atmenny = carried;
        next.atertek = carriedValue;
        ops::Update(onkltg, next);
        current = next;
    }
}

} // namespace vouchers
