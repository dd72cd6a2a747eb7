/*
 * Reads partner records in one of three ways and hands them to a callback: by both collector
 * links, by a single code, or from the first record to the last. A collector walk ends when the
 * link read no longer equals the code, which works because the link key keeps equal links
 * together. The stop question comes before each partner in the walks, but not for a single code.
 */
#include "app/banking/receivables/rules/ListedPartners.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace receivables {
namespace {
namespace op = engine::op;
constexpr int kFirstLinkKey = 4, kSecondLinkKey = 5;
} // namespace

void ForEachListedPartner(TTopFile& partners, const QString& partnerCode, bool groupHead,
                          const std::function<bool()>& stopped,
                          const std::function<void(const schema::UGYFEL_Record&)>& examine)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The code is cut or blank-padded to the six bytes of the stored field, so "AB" is searched as
    // "AB" and four blanks.
    const QByteArray code = ToCp1250(partnerCode).left(6).leftJustified(6, ' ');
    partners.DataLen = sizeof partner;
    if (groupHead) {
        // The two links are walked one after the other without comparing results, so a partner
        // holding the code in both is examined twice.
        for (const int linkKey : {kFirstLinkKey, kSecondLinkKey}) {
            std::memset(key, 0, sizeof key);
            std::memcpy(key, code.constData(), 6);
            for (bool more = partners.btrv(op::kGetGreaterOrEqual, &partner, uint8_t(linkKey), key);
                 more && std::memcmp(linkKey == kFirstLinkKey ? partner.gy1 : partner.gy2, code.constData(), 6) == 0;
                 more = partners.btrv(op::kGetNext, &partner, uint8_t(linkKey), key)) {
                if (stopped())
                    return;
                // examine may read partners itself: it gets a copy.
                const schema::UGYFEL_Record kept = partner;
                examine(kept);
                // The read or the callback may have changed DataLen, so it is set to the full
                // record before the next read.
                partners.DataLen = sizeof partner;
            }
        }
    } else if (!partnerCode.isEmpty()) {
        std::memcpy(key, code.constData(), 6);
        if (partners.btrv(op::kGetEqual, &partner, 0, key))
            examine(partner);
    } else {
        for (bool more = partners.btrv(op::kGetFirst, &partner, 0, key); more;
             more = partners.btrv(op::kGetNext, &partner, 0, key)) {
            if (stopped())
                return;
            const schema::UGYFEL_Record kept = partner;
            examine(kept);
            partners.DataLen = sizeof partner;
        }
    }
}

} // namespace receivables
