/*
 * Collects the headers of the vouchers that have items posted to one account within a date range.
 * It walks the items along an account and date key, keeps the first item met of each voucher, and
 * reads the header for those whose item is live. The result follows the order in which the
 * vouchers were first met.
 */
#include "app/ledger/checks/CashVouchers.h"

#include "app/ledger/LedgerSides.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>
#include <set>

namespace ledger::checks {
namespace {

namespace op = engine::op;

constexpr int kDateBytes = 3; // year in century, month, day of kdatum

// Negative, zero or positive as the row lies before, on or after the date. The century byte is
// skipped; 24-03-31 against 24-04-01 is decided by the month.
int CompareDate(const schema::BIZTET_Record& row, const PackedDate& date)
{
    const uint8_t bound[kDateBytes] = {date.Year, date.Month, date.Day};
    return std::memcmp(row.kdatum + 1, bound, kDateBytes);
}

} // namespace

std::vector<vouchers::THeader> CashVouchersToPrint(TTopMan& man, const TCashVoucherParams& params,
                                                   const std::function<void(const Date3&)>& progress)
{
    std::vector<vouchers::THeader> found;
    TTopFile& items = *man.Biztet();
    TTopFile& headers = *man.Bizfej();
    const QByteArray account = AccountCode(params.account);
    const uint8_t keyNum = params.payments ? 2 : 1;
    uint8_t key[255] = {};
    std::memcpy(key, account.constData(), kAccountLength);
    // Without a from-date these bytes stay zero, so the walk starts at the account's first item.
    if (params.from.Day != 0) {
        key[kAccountLength] = params.from.Year;
        key[kAccountLength + 1] = params.from.Month;
        key[kAccountLength + 2] = params.from.Day;
    }
    std::set<QByteArray> seen;
    schema::BIZTET_Record row{};
    for (bool more = QuietOp(items, op::kGetGreaterOrEqual, &row, sizeof row, keyNum, key); more;
         more = QuietOp(items, op::kGetNext, &row, sizeof row, keyNum, key)) {
        const char* side = params.payments ? row.fk2 : row.fk1;
        // The key is sorted by account and then date, so the first foreign account or later date
        // ends the walk for good.
        if (std::memcmp(side, account.constData(), kAccountLength) != 0
            || (params.to.Day != 0 && CompareDate(row, params.to) > 0))
            break;
        if (progress)
            progress(Date3{row.bdatum[0], row.bdatum[1], row.bdatum[2]});
        // The first item found of a voucher decides for the voucher.
        const QByteArray voucher(reinterpret_cast<const char*>(&row), vouchers::kVoucherKeyLength);
        // The voucher is noted before the item's state is tested. If its first item is dead, a
        // live second item no longer brings it in.
        if (!seen.insert(voucher).second || row.stat == 0)
            continue;
        vouchers::THeader header{};
        // A buffer of its own, since the item walk still needs its key. A voucher without a header
        // is left out.
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, voucher.constData(), vouchers::kVoucherKeyLength);
        if (QuietOp(headers, op::kGetEqual, &header, sizeof header, 0, headerKey))
            found.push_back(header);
    }
    return found;
}

} // namespace ledger::checks
