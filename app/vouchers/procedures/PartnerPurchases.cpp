/*
 * Totals ertek over a partner's BIZFEJ headers of types 1 and 7 with a non-zero stat, in one
 * key-ordered pass per type.
 */
#include "app/vouchers/procedures/PartnerPurchases.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"

#include <cstring>

namespace vouchers {

double PartnerYearlyPurchases(TTopFile& bizfej, const QByteArray& partner)
{
    const QByteArray code = partner.leftJustified(6, ' ', true);
    double total = 0;
    // Key 2: type, partner, number.
    for (uint8_t type : {uint8_t(1), uint8_t(7)}) {
        // The number part stays zero, so the first read lands on the partner's lowest number; the
        // loop ends once type or partner changes.
        uint8_t key[255] = {};
        key[0] = type;
        std::memcpy(key + 1, code.constData(), 6);
        schema::BIZFEJ_Record header{};
        for (bool more = bizfej.btrv(engine::op::kGetGreaterOrEqual, &header, 2, key);
             more && header.btip == type && std::memcmp(header.ugyf, code.constData(), 6) == 0;
             more = bizfej.btrv(engine::op::kGetNext, &header, 2, key))
            if (header.stat != 0)
                total += header.ertek;
    }
    return total;
}

} // namespace vouchers
