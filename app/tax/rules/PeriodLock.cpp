/*
 * Walks the voucher headers of the ticked types and rewrites the status byte of those whose
 * posting date and site match, inside one transaction. LockedStatus is the pure rule for the new
 * byte; RunLockPass updates a header only where that rule gives another value. A failed update
 * raises before the commit is reached.
 */
#include "app/tax/rules/PeriodLock.h"

#include "app/vouchers/VoucherImage.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

namespace tax {

uint8_t LockedStatus(uint8_t stat, TLockKind kind, bool close, bool vatStamped)
{
    if (kind == TLockKind::DataEntry) {
        // Only 1 and 2 change, to 3 and 6; a status of 3 or more stays, so a second closing does
        // not multiply again.
        if (close)
            return stat < 3 ? uint8_t(stat * 3) : stat;
        if (vatStamped)
            return stat;
        return stat >= 3 && stat <= 9 ? uint8_t(stat / 3) : stat;
    }
    // The transfer lock goes on top of the data-entry lock: 1 becomes 3, then 13. Opening data
    // entry ignores 13, so the transfer lock has to be opened first.
    if (close)
        return stat >= 1 && stat <= 9 ? uint8_t(stat + 10) : stat;
    return stat >= 11 && stat <= 19 ? uint8_t(stat - 10) : stat;
}

int RunLockPass(TTopMan& man, const TLockPass& pass, const std::function<void(int, int)>& progress)
{
    TTopFile* bizfej = man.Bizfej();
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
    const bool allSites = pass.site == 0 || pass.site == ' ';
    int changed = 0;
    for (int btip = 0; btip < int(pass.types.size()); ++btip) {
        if (!pass.types[size_t(btip)])
            continue;
        vouchers::THeader header;
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = uint8_t(btip);
        bizfej->DataLen = sizeof header;
        // With only the type byte set, this lands on the first header of the type, or on a later
        // type, which ends the loop at once.
        bool ok = bizfej->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
        while (ok && header.btip == btip) {
            if (progress)
                progress(btip, bizfej->FindPercentage(key, 0));
            // Year, month and day of the posting date; the century is not compared.
            const uint8_t* posted = header.kdatum + 1;
            const bool inRange = std::memcmp(posted, pass.from, 3) >= 0 && std::memcmp(posted, pass.until, 3) <= 0;
            const uint8_t status =
                LockedStatus(header.stat, pass.kind, pass.close, header.afaidoszak != 0);
            if (inRange && status != header.stat && (allSites || header.TelepKod == pass.site)) {
                header.stat = status;
                bizfej->DataLen = sizeof header;
                if (!bizfej->btrv(engine::op::kUpdate, &header, 0, key))
                    throw ETranException(bizfej->OpenedName + bizfej->StatusText());
                ++changed;
            }
            // A read returns the record length in DataLen, so the buffer size is set again before
            // the next one.
            bizfej->DataLen = sizeof header;
            ok = bizfej->btrv(engine::op::kGetNext, &header, 0, key);
        }
    }
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    return changed;
}

} // namespace tax
