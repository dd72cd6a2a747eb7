/*
 * Reads one partner's items on an account from its debit and credit sides and merges them voucher
 * by voucher. Start builds the search key and fetches the first item; Fetch then leaves row on the
 * next item that passes, or has false. MergeSides needs both sides started beforehand and drives
 * them with Fetch until neither has an item.
 */
#include "app/ledger/partnercards/PartnerSide.h"

#include "app/ledger/LedgerSides.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace ledger {

namespace op = engine::op;

void TPartnerSide::Start(const char* partner)
{
    std::memcpy(partner_, partner, kPartnerLength);
    std::memcpy(key_, partner, kPartnerLength);
    std::memcpy(key_ + kPartnerLength, p_.account.constData(), kAccountLength);
    // Bytes 0-5 hold the partner, 6-13 the account and 14-16 the posting date, so the first read
    // aims at the start of the period.
    key_[14] = p_.from.Year;
    key_[15] = p_.from.Month;
    key_[16] = p_.from.Day;
    started_ = false;
    Fetch();
}

void TPartnerSide::Fetch()
{
    has = false;
    const int keyNum = debit_ ? kPartnerDebitKey : kPartnerCreditKey;
    // Read in place: the row is looked at only while the side has one.
    while (QuietOp(file_, started_ ? op::kGetNext : op::kGetGreaterOrEqual, &row, sizeof row, keyNum, key_)) {
        started_ = true;
        const char* account = debit_ ? row.fk1 : row.fk2;
        // The key date has no century: the posting date itself ends the side.
        if (std::memcmp(row.ugyf, partner_, kPartnerLength) != 0
            || std::memcmp(account, p_.account.constData(), kAccountLength) != 0
            || CompareDates(PostingDate(row), p_.to) > 0)
            return;
        if (Listed(row)) {
            has = true;
            return;
        }
    }
}

bool TPartnerSide::Listed(const schema::BIZTET_Record& item) const
{
    if (item.stat == 0 || CompareDates(PostingDate(item), p_.from) < 0)
        return false;
    if (p_.includeType && !p_.includeType(item.btip))
        return false;
    if (!p_.jobMask.isEmpty() && !MuszamMatches(p_.jobMask, QString::fromLatin1(item.muszam, sizeof item.muszam)))
        return false;
    return !listed_ || listed_(item, debit_);
}

bool MergeSides(TPartnerSide& debit, TPartnerSide& credit, const std::function<bool()>& stop,
                const std::function<void(const schema::BIZTET_Record& item)>& add,
                const std::function<void(const schema::BIZTET_Record& last, bool debitSide)>& done)
{
    // The debit side comes first only on an earlier day.
    auto debitFirst = [&] {
        // With both sides on the 5th this is false and the credit goes first; a debit on the 4th
        // against a credit on the 5th makes it true.
        return debit.has && (!credit.has || CompareDates(PostingDate(debit.row), PostingDate(credit.row)) < 0);
    };
    while (debit.has || credit.has) {
        if (stop())
            return false;
        TPartnerSide& side = debitFirst() ? debit : credit;
        char voucher[kVoucherKeyLength];
        std::memcpy(voucher, &side.row, kVoucherKeyLength);
        schema::BIZTET_Record last;
        // The run also ends when the other side's day comes first, so one voucher can reach done
        // more than once.
        do {
            // Fetch overwrites side.row, so the item is copied for done before reading on.
            last = side.row;
            add(side.row);
            side.Fetch();
        } while (side.has && std::memcmp(&side.row, voucher, kVoucherKeyLength) == 0 && debitFirst() == side.Debit());
        done(last, side.Debit());
    }
    return true;
}

} // namespace ledger
