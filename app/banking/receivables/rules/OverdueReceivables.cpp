/*
 * Finds overdue invoices one day interval at a time. OverdueIntervals makes the intervals, and
 * OverduePass is run with one of them, walking the whole partner range again and passing on the
 * invoices whose days fall inside it. The amount comes from the item rows on the chosen accounts,
 * and the settled part from vouchers read through the lookup cursor, which leaves the walk
 * cursor's position alone.
 */
#include "app/banking/receivables/rules/OverdueReceivables.h"

#include "app/vouchers/Settlements.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace receivables {
namespace {

namespace op = engine::op;
using vouchers::THeader;

constexpr uint8_t kOverdueReceivablesStorno = 9;
constexpr int kOverdueReceivablesPartnerKey = 2;
constexpr int kOverdueReceivablesReferenceKey = 5;

// Payment mode 3 counts as cash and 4 as transfer; an invoice with another mode passes only under
// Both.
bool PaymentPasses(TPaymentChoice choice, int mode)
{
    return choice == TPaymentChoice::Both || (choice == TPaymentChoice::CashOnly && mode == 3)
        || (choice == TPaymentChoice::TransferOnly && mode == 4);
}

bool SamePartner(const THeader& a, const THeader& b)
{
    return std::memcmp(a.ugyf, b.ugyf, sizeof a.ugyf) == 0;
}

// An empty code becomes six fill bytes. With 0xFF it sorts at the very end and sets no upper
// limit; with a blank it sorts at the front as the lower limit.
QByteArray Code(const QString& code, char fill)
{
    const QByteArray bytes = ToCp1250(code.trimmed()).left(6);
    return bytes.isEmpty() && fill != ' ' ? QByteArray(6, fill) : bytes.leftJustified(6, ' ');
}

// What settled the invoice by FKV10's rule: the vouchers referring to it,
// a storno among them first settling it whole; without any, the
// same-number settling vouchers of the partner.
double OverdueReceivablesSettled(const THeader& invoice, double amount, const TOverdueParams& p, TTopFile& lookup, TTopFile& items)
{
    const int side = p.supplier ? 1 : 0;
    const int kind = p.supplier ? 2 : 1;
    uint8_t key[engine::kMaxKeyLength] = {};
    vouchers::VoucherKeyOf(invoice, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(key));
    THeader voucher{};
    lookup.DataLen = sizeof voucher;
    bool found = lookup.btrv(op::kGetGreaterOrEqual, &voucher, kOverdueReceivablesReferenceKey, key) && vouchers::RefersTo(voucher, invoice);
    if (found && voucher.btip == kOverdueReceivablesStorno)
        return amount;
    double settled = 0;
    // Once a voucher refers to the invoice, the search by number is not tried, even if the
    // referring ones are not live or belong to another partner and the sum stays 0.
    if (found) {
        for (; found; found = lookup.btrv(op::kGetNext, &voucher, kOverdueReceivablesReferenceKey, key)
                      && vouchers::RefersTo(voucher, invoice)) {
            if (voucher.stat != 0 && SamePartner(voucher, invoice))
                settled += vouchers::SumVoucherAccountAmountByKind(p.accounts, voucher, &items, side, kind);
            lookup.DataLen = sizeof voucher;
        }
        return settled;
    }
    // Without references, a customer invoice is matched with vouchers of types 3 and 7 bearing its
    // number, a supplier invoice with types 4 and 8. Key 0 starts with the type byte and then the
    // number, so each type needs its own search.
    static constexpr uint8_t kCustomerTypes[] = {3, 7}, kSupplierTypes[] = {4, 8};
    for (const uint8_t type : p.supplier ? kSupplierTypes : kCustomerTypes) {
        uint8_t numberKey[engine::kMaxKeyLength] = {};
        numberKey[0] = type;
        std::memcpy(numberKey + 1, invoice.bszam, 8);
        lookup.DataLen = sizeof voucher;
        for (bool more = lookup.btrv(op::kGetGreaterOrEqual, &voucher, 0, numberKey);
             more && voucher.btip == type && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
             more = lookup.btrv(op::kGetNext, &voucher, 0, numberKey)) {
            // The same number can occur under another partner, hence the partner check. Here the
            // voucher's whole ertek is added, without regard to the chosen accounts.
            if (voucher.stat != 0 && SamePartner(voucher, invoice))
                settled += voucher.ertek;
            lookup.DataLen = sizeof voucher;
        }
    }
    return settled;
}

} // namespace

std::vector<TDayInterval> OverdueIntervals(const TSysr& system)
{
    std::vector<TDayInterval> intervals;
    // Two intervals ending on days 30 and 60 are followed by 61 to 65000; a knum of 0 leaves just
    // 1 to 65000.
    const int count = std::min(int(system.knum), 10);
    for (int i = 0; i < count; ++i)
        intervals.push_back({system.kinttol[size_t(i)], system.kintig[size_t(i)]});
    // Without intervals set, every overdue invoice is in the open-ended one.
    intervals.push_back({intervals.empty() ? 1 : intervals.back().to + 1, kOpenEndedLastDay});
    return intervals;
}

bool OverduePass(const TOverdueParams& p, const TDayInterval& interval, TOverdueFiles files,
                 const std::function<bool()>& stopped, const std::function<void(const TOverdueItem&)>& found)
{
    const uint8_t btip = p.supplier ? 2 : 1;
    const int side = p.supplier ? 1 : 0;
    const QByteArray to = Code(p.toPartner, char(0xFF));
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the voucher type, the six-byte partner code and eight blanks, which places the
    // start at the beginning of the first partner's vouchers.
    key[0] = btip;
    std::memcpy(key + 1, Code(p.fromPartner, ' ').constData(), 6);
    std::memset(key + 7, ' ', 8);
    THeader header{};
    files.walk.DataLen = sizeof header;
    for (bool more = files.walk.btrv(op::kGetGreaterOrEqual, &header, kOverdueReceivablesPartnerKey, key);
         more && header.btip == btip && std::memcmp(header.ugyf, to.constData(), 6) <= 0;
         more = files.walk.btrv(op::kGetNext, &header, kOverdueReceivablesPartnerKey, key)) {
        // The length is restored before the checks, because each continue goes straight to the
        // next read.
        files.walk.DataLen = sizeof header;
        if (stopped())
            return false;
        const PackedDate voucherDate{uint8_t(TPrfStdDates::CenturyOf(header.bdatum[0])), header.bdatum[0],
                                     header.bdatum[1], header.bdatum[2]};
        // A voucher dated on the listing date itself is kept; only later ones are skipped.
        if (header.stat == 0 || std::memcmp(&p.date, &voucherDate, sizeof voucherDate) < 0)
            continue;
        if (!PaymentPasses(p.payment, header.fizmo))
            continue;
        PackedDate due;
        std::memcpy(&due, header.fdatum, sizeof due);
        TOverdueItem item;
        // The days can be worked out from the header alone, so the interval test spares the row
        // and settlement reads for invoices of other passes.
        item.days = TPrfStdDates::DaysBetween(due, p.date);
        // Each pass lists its own interval's invoices: the others' rows and
        // settlements are read by their own pass.
        if (item.days < interval.from || item.days > interval.to)
            continue;
        item.amount = vouchers::SumVoucherAccountAmount(p.accounts, header, &files.items, side);
        item.settled = OverdueReceivablesSettled(header, item.amount, p, files.lookup, files.items);
        // An overpaid invoice is not zero either and is passed on with a negative open amount.
        if (item.Open() == 0)
            continue;
        item.header = header;
        // The receiver finds the amount on the chosen accounts in ertek instead of the voucher's
        // full value. Only the item's copy changes, after the settlement lookup has used the
        // header as read.
        item.header.ertek = item.amount;
        found(item);
    }
    return true;
}

} // namespace receivables
