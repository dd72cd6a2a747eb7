/*
 * Walks an article's rows under a temporary filter and keeps the newest purchase from an outside
 * seller. The verdict on each partner is worked out from UGYFEL once and remembered for the walk.
 * The filter sits on the manager's table object, so the former one is put back at the function's
 * single exit.
 */
#include "app/costs/LastPurchase.h"

#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <map>

namespace costs {

namespace {

constexpr int kArticleRowsKey = 7;  // BIZTET: article, date
constexpr uint8_t kWarehouseOrPlant = 0x20 | 0x40;  // UGYFEL kapcs bits 5 and 6

// No bookings: left to the engine's filter.
const QString kNoBookings = QStringLiteral("(etip<>2)");

bool IsPurchase(const schema::BIZTET_Record& row) { return row.btip == 2 || row.btip == 8 || row.btip == 13; }

} // namespace

bool FindLastPurchase(TTopMan& man, const char (&article)[8], const QByteArray& ownPartner,
                      schema::BIZTET_Record& latest)
{
    TTopFile* rows = man.Biztet();
    const QString kept = rows->Where();
    rows->SetWhere(kNoBookings);
    uint8_t key[255] = {};
    std::memcpy(key, article, 8);
    schema::BIZTET_Record row{};
    bool found = false;
    // The rows come in date order: each partner is looked up once.
    std::map<QByteArray, bool> seller;
    for (bool more = rows->btrv(filtered_op::kGetGreaterOrEqual, &row, kArticleRowsKey, key)
                     && std::memcmp(row.ckod, article, 8) == 0;
         more; more = rows->btrv(engine::op::kGetNextExtended, &row, kArticleRowsKey, key)
                      && std::memcmp(row.ckod, article, 8) == 0) {
        // Of two rows with the same date the one read first stays. Testing the date before the
        // partner spares lookups, and latest is compared only once it has been filled.
        if (!IsPurchase(row) || (found && std::memcmp(row.tdatum, latest.tdatum, 4) <= 0))
            continue;
        const QByteArray partner(row.ugyf, 6);
        auto known = seller.find(partner);
        if (known == seller.end()) {
            schema::UGYFEL_Record record{};
            uint8_t partnerKey[255] = {};
            std::memcpy(partnerKey, row.ugyf, 6);
            const bool read = man.Ugyfel()->btrv(engine::op::kGetEqual, &record, 0, partnerKey);
            // A partner missing from UGYFEL counts as a seller. The codes compare as raw bytes, so
            // ownPartner must have the full six, padded alike.
            known = seller.emplace(partner, partner != ownPartner && !(read && (record.kapcs & kWarehouseOrPlant)))
                        .first;
        }
        if (!known->second)
            continue;
        latest = row;
        found = true;
    }
    // An early return in the loop would leave the filter on the table.
    rows->SetWhere(kept);
    return found;
}

} // namespace costs
