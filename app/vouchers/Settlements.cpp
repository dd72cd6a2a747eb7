/*
 * Walks the voucher headers that settle an invoice and subtracts what they settle from its value.
 * The three public amount functions fill a TWalk with files, account, side and date rule, and its
 * Open does the work: first the vouchers that refer to the invoice, then, if there are none, those
 * with its own number. Each accepted voucher is valued by RowSettlementAmount, from its header or
 * from its rows. The running sum, the moving date and the collected list live in the TWalk or
 * behind its pointers, so one TWalk serves one invoice and one call of Open.
 */
#include "app/vouchers/Settlements.h"

#include "app/vouchers/RecordOps.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"

#include <cstring>
#include <functional>

namespace vouchers {
namespace {

constexpr uint8_t kSettlementsStorno = 9;
constexpr uint8_t kSettlementsReferenceKey = 5;

bool IsSettlingType(int btip) { return btip == 3 || btip == 4 || btip == 7 || btip == 8; }

bool SettlementsSamePartner(const THeader& a, const THeader& b) { return std::memcmp(a.ugyf, b.ugyf, sizeof a.ugyf) == 0; }

// The reference key (key 5) of the vouchers that refer to the invoice.
void ReferenceKeyOf(const THeader& invoice, uint8_t (&key)[engine::kMaxKeyLength])
{
    // Writes only the front of the key. The caller must pass the array zeroed, because the bytes
    // after the voucher key take part in the search.
    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(invoice, voucherKey);
    std::memcpy(key, voucherKey, kVoucherKeyLength);
}

// How a walk counts: the date rule and what a storno adds.
struct TWalk {
    TTopFile* bizfej;
    TTopFile* biztet;
    TTopFile* bizdev;  // null: home amounts only
    const QByteArray& account;
    const THeader& invoice;
    int sideKind;
    enum class TDateRule { Any, UpToDate, Latest } dateRule = TDateRule::Any;
    // Belongs to the caller: the limit under UpToDate, a result under Latest. Stays null under
    // Any, which never reads it.
    uint8_t* date4 = nullptr;
    TKiegyenlitList* list = nullptr;  // a collecting walk adds to a storno's sum
    // A storno as the first referring voucher leaves nothing open, whatever
    // its state or date.
    bool firstStornoCloses = false;
    // Set only through firstStornoCloses; makes Open return 0 whatever was summed.
    bool reversed = false;
    double settled = 0;
    bool counted = false;

    // The voucher counts under the date rule; a latest-date walk moves the
    // date on.
    bool InDate(const THeader& voucher)
    {
        // memcmp weighs the first byte most, so the comparison relies on kdatum and date4 holding
        // the most significant date part first.
        if (dateRule == TDateRule::UpToDate)
            return std::memcmp(voucher.kdatum, date4, 4) <= 0;
        // The date moves before the amount is worked out, so a voucher that adds 0 on the account
        // moves it too.
        if (dateRule == TDateRule::Latest && std::memcmp(voucher.kdatum, date4, 4) > 0)
            std::memcpy(date4, voucher.kdatum, 4);
        return true;
    }

    void Add(const THeader& voucher, double amount)
    {
        settled += amount;
        if (list)
            AddSettlementRecord(voucher, amount, *list);
    }

    // The storno's currency amounts over its lines up to the first without one.
    double StornoCurrencyAmount(const THeader& storno) const
    {
        double sum = 0;
        // The counter is an int because a uint8_t could never exceed 255 and the loop would not
        // end. Lines with 100 and 50 and no third one give 150.
        for (int line = 1; line <= 255; ++line) {
            uint8_t key[kRowKeyLength];
            RowKeyOf(storno, uint8_t(line), key);
            schema::BIZDEV_Record amount{};
            bizdev->DataLen = sizeof amount;
            if (!ops::ReadEqual(bizdev, 0, key, kRowKeyLength, amount))
                break;
            sum += amount.devertek;
        }
        return sum;
    }

    // The referring vouchers in key-5 order; false when none refers.
    bool WalkReferences()
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        ReferenceKeyOf(invoice, key);
        THeader voucher{};
        bool any = false;
        bizfej->DataLen = sizeof voucher;
        for (bool found = bizfej->btrv(ops::op::kGetGreaterOrEqual, &voucher, kSettlementsReferenceKey, key);
             found && RefersTo(voucher, invoice);
             found = bizfej->btrv(ops::op::kGetNext, &voucher, kSettlementsReferenceKey, key)) {
            bizfej->DataLen = sizeof voucher;
            // Tested before the state, partner and date checks below, and only on the first
            // referring voucher. The walk stops here, since nothing that follows can change the
            // result.
            if (!any && firstStornoCloses && voucher.btip == kSettlementsStorno) {
                reversed = true;
                return true;
            }
            // Set before the filters: a referring voucher that is then skipped, say with stat 0,
            // still keeps Open from turning to the vouchers with the same number.
            any = true;
            // InDate has to stay last in this chain. Under Latest it changes date4, so a voucher
            // rejected for its state, type or partner must not reach it.
            if (voucher.stat == 0 || !(IsSettlingType(voucher.btip) || voucher.btip == kSettlementsStorno)
                || !SettlementsSamePartner(voucher, invoice) || !InDate(voucher))
                continue;
            if (voucher.btip != kSettlementsStorno)
                Add(voucher, RowSettlementAmount(sideKind, voucher, account, bizdev != nullptr, bizdev, biztet));
            else if (!list)
                settled = invoice.ertek;
            else
                Add(voucher, bizdev && dateRule == TDateRule::Latest ? StornoCurrencyAmount(voucher) : invoice.ertek);
        }
        return any;
    }

    // Vouchers of the type that carry the invoice's own number.
    void WalkSameNumber(uint8_t btip)
    {
        // The date part of the key stays zero, so the walk starts at the lowest date under this
        // type and number. The date is not compared with the invoice's; the partner check
        // separates equal numbers of different partners.
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = btip;
        std::memcpy(key + 1, invoice.bszam, sizeof invoice.bszam);
        THeader voucher{};
        bizfej->DataLen = sizeof voucher;
        // A collecting walk counts the home amounts here.
        TTopFile* currencyFile = list ? nullptr : bizdev;
        for (bool found = bizfej->btrv(ops::op::kGetGreaterOrEqual, &voucher, 0, key);
             found && voucher.btip == btip && std::memcmp(voucher.bszam, invoice.bszam, sizeof invoice.bszam) == 0;
             found = bizfej->btrv(ops::op::kGetNext, &voucher, 0, key)) {
            bizfej->DataLen = sizeof voucher;
            if (voucher.stat == 0 || !SettlementsSamePartner(voucher, invoice) || !InDate(voucher))
                continue;
            Add(voucher, RowSettlementAmount(sideKind, voucher, account, currencyFile != nullptr, currencyFile, biztet));
        }
    }

    double Open()
    {
        // Starting from zero lets the first counted voucher set the date. It stays zero when none
        // counts.
        if (dateRule == TDateRule::Latest)
            std::memset(date4, 0, 4);
        if (!WalkReferences()) {
            // The customer side is settled by types 3 and 7, the supplier side by 4 and 8. Both
            // walks add to the same sum.
            WalkSameNumber(sideKind == 1 ? 3 : 4);
            WalkSameNumber(sideKind == 1 ? 7 : 8);
        }
        return reversed ? 0 : invoice.ertek - settled;
    }
};

TWalk::TDateRule DateRule(bool latestDate)
{
    return latestDate ? TWalk::TDateRule::Latest : TWalk::TDateRule::UpToDate;
}

} // namespace

bool RefersTo(const THeader& voucher, const THeader& invoice)
{
    // The comparison starts at the second byte of hdatum, which has one more byte in front than
    // bdatum; that first byte is not tested.
    return voucher.htip == invoice.btip && std::memcmp(voucher.hszam, invoice.bszam, sizeof invoice.bszam) == 0
        && std::memcmp(voucher.hdatum + 1, invoice.bdatum, sizeof invoice.bdatum) == 0;
}

double RowSettlementAmount(int sideKind, const THeader& voucher, const QByteArray& account, bool currency,
                           TTopFile* bizdev, TTopFile* biztet)
{
    const QByteArray code = ops::FixedCode(account, 8);
    // For a blank account the header value is returned before the type and currency are looked at,
    // so it is the home value even when currency is set.
    if (code.trimmed().isEmpty())
        return voucher.ertek;
    if (!IsSettlingType(voucher.btip))
        return 0;
    const bool inCurrency = currency && bizdev != nullptr;
    double sum = 0;
    for (int line = 1; line <= voucher.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(voucher, uint8_t(line), key);
        schema::BIZTET_Record row{};
        biztet->DataLen = sizeof row;
        if (!ops::ReadEqual(biztet, 0, key, kRowKeyLength, row))
            continue;
        double amount = row.ertek;
        if (inCurrency) {
            schema::BIZDEV_Record foreign{};
            bizdev->DataLen = sizeof foreign;
            // A row without a currency record counts as 0; falling back to its home amount would
            // mix two currencies in one sum.
            amount = ops::ReadEqual(bizdev, 0, key, kRowKeyLength, foreign) ? foreign.devertek : 0;
        }
        const bool credit = std::memcmp(row.fk2, code.constData(), 8) == 0;
        const bool debit = std::memcmp(row.fk1, code.constData(), 8) == 0;
        // On the customer side a row of 100 with the account in fk2 and one of 30 with it in fk1
        // give 70; on the supplier side the same rows give -70.
        const bool adds = sideKind == 1 ? credit : debit;
        const bool subtracts = sideKind == 1 ? debit : credit;
        sum += adds ? amount : subtracts ? -amount : 0;
    }
    return sum;
}

double GetVoucherOpenAmount(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, bool currency,
                            const QByteArray& account, const THeader& invoice, int sideKind)
{
    // One walk of the references answers the storno test and the sum.
    TWalk walk{bizfej, biztet, currency ? bizdev : nullptr, account, invoice, sideKind};
    // Set only for this function. In the two dated variants a storno must pass the state, partner
    // and date tests like other vouchers.
    walk.firstStornoCloses = true;
    return walk.Open();
}

double GetVoucherOpenAmountAt(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, bool currency, bool latestDate,
                              uint8_t (&date4)[4], const QByteArray& account, const THeader& invoice,
                              int sideKind)
{
    TWalk walk{bizfej, biztet, currency ? bizdev : nullptr, account, invoice, sideKind, DateRule(latestDate), date4};
    return walk.Open();
}

double CollectVoucherSettlements(TTopFile* bizfej, TTopFile* biztet, int sideKind, bool currency, TTopFile* bizdev,
                                 TKiegyenlitList& list, bool latestDate, uint8_t (&date4)[4],
                                 const QByteArray& account, const THeader& invoice)
{
    TWalk walk{bizfej,   biztet, currency ? bizdev : nullptr, account, invoice, sideKind, DateRule(latestDate),
               date4,    &list};
    return walk.Open();
}

void AddSettlementRecord(const THeader& voucher, double amount, TKiegyenlitList& list)
{
    TKiegyenlitRec record;
    VoucherKeyOf(voucher, record.key);
    record.amount = amount;
    list.push_back(record);
}

} // namespace vouchers
