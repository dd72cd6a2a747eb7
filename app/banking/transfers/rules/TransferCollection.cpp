/*
 * Walks the voucher headers of one type, keeps those the filter takes, and works out for each how
 * much is still open. CollectTransferCandidates runs in two passes, because filtering and settling
 * both go through the table objects of the same TTopMan. The second pass sums the voucher's own
 * amount on the chosen accounts, subtracts what other vouchers have settled, and drops those with
 * too little left. Amounts are kept side by side in home and voucher currency.
 */
#include "app/banking/transfers/rules/TransferCollection.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"

#include <cmath>
#include <cstring>

namespace transfers {
namespace {

namespace op = engine::op;
using vouchers::TAccountList;
using vouchers::THeader;

constexpr uint8_t kStorno = 9;
// The header key ordered by the voucher referred to, against key 0, which is ordered by the
// voucher's own type and number.
constexpr int kReferenceKey = 5;
constexpr uint8_t kCashPayment = 3;
// The same bit that MarkTransferred sets in TransferFileRun.cpp; the two constants must stay
// equal.
constexpr uint8_t kTransferredBit = 0x02;
// Open amounts up to and including this count as settled: 0.99 is dropped, 1.00 is listed. A
// negative open amount, from an overpaid voucher, is dropped too.
constexpr double kOpenTolerance = 0.99;

// Decides the voucher type, the account sections and the side of the sums, so a new supplier kind
// must be added here; a kind not named counts as customer.
bool SupplierSide(TransferKind kind)
{
    return kind == TransferKind::Suppliers || kind == TransferKind::SupplierAdvances
        || kind == TransferKind::SuppliersAndAdvances;
}

// The PARAM sections of the kind: current accounts 0 customer, 1 supplier;
// advances 2 customer, 3 supplier.
TAccountList AccountsOf(TransferKind kind)
{
    // A combined kind passes both tests: SuppliersAndAdvances loads sections 1 and 3 into the one
    // list, so invoices and advances are summed together.
    TAccountList list{};
    const bool supplier = SupplierSide(kind);
    const bool accounts = kind != TransferKind::SupplierAdvances && kind != TransferKind::CustomerAdvances;
    const bool advances = kind != TransferKind::Suppliers && kind != TransferKind::Customers;
    if (accounts)
        vouchers::LoadAccountList(list, supplier ? 1 : 0);
    if (advances)
        vouchers::LoadAccountList(list, supplier ? 3 : 2);
    return list;
}

// {20, 24, 3, 15} gives 15 March 2024. A date of zeros gives an invalid QDate.
QDate FromDate4(const uint8_t (&date)[4])
{
    return QDate(date[0] * 100 + date[1], date[2], date[3]);
}

// The voucher date has a one-byte year and takes its century from CenturyOf; the other three dates
// store the century themselves. Posting leaves the switch for the last return.
QDate FilterDate(const THeader& header, TransferDateKind kind)
{
    switch (kind) {
    case TransferDateKind::Voucher:
        return QDate(vouchers::CenturyOf(header.bdatum[0]) * 100 + header.bdatum[0], header.bdatum[1],
                     header.bdatum[2]);
    case TransferDateKind::Fulfilment:
        return FromDate4(header.tdatum);
    case TransferDateKind::Due:
        return FromDate4(header.fdatum);
    case TransferDateKind::Posting:
        break;
    }
    return FromDate4(header.kdatum);
}

// Compares the stored bytes, padding included.
bool SamePartner(const THeader& a, const THeader& b)
{
    return std::memcmp(a.ugyf, b.ugyf, sizeof a.ugyf) == 0;
}

// One of the voucher's items carries the job number.
bool CarriesJobNumber(const THeader& header, const QByteArray& jobNumber, TTopFile& biztet)
{
    // Items are numbered from 1 to tetdb. A row that cannot be read is passed over, and the first
    // match ends the walk. The job number must come in already trimmed, as only the row's side is
    // trimmed here.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        vouchers::TRow row{};
        if (vouchers::ops::ReadEqual(&biztet, 0, key, vouchers::kRowKeyLength, row)
            && QByteArray(row.muszam, sizeof row.muszam).trimmed() == jobNumber)
            return true;
    }
    return false;
}

// The job-number test stands last because it reads the voucher's rows, while most of the others
// need only the header. transferredOnly has no effect unless transferredToo is set. An invalid
// QDate sorts below valid ones, so a voucher without a date fails a "from" limit but passes a "to"
// limit.
bool Taken(const THeader& header, const TransferFilter& filter, const QByteArray& jobNumber, TTopMan& man)
{
    const bool transferred = header.fejjel & kTransferredBit;
    const QDate date = FilterDate(header, filter.dateKind);
    return header.stat != 0
        && (!filter.filedOnly || vouchers::GetVoucherProcessNumber(man.Protet(), header) != 0)
        && !(filter.leaveOutCash && header.fizmo == kCashPayment)
        && (filter.transferredToo || !transferred)
        && !(filter.transferredToo && filter.transferredOnly && !transferred)
        && (!filter.from.isValid() || date >= filter.from) && (!filter.to.isValid() || date <= filter.to)
        && (jobNumber.isEmpty() || CarriesJobNumber(header, jobNumber, *man.Biztet()));
}

// The currency of the voucher's first BIZDEV record; the home currency else.
QByteArray VoucherCurrency(const THeader& header, TTopFile* bizdev, const QByteArray& homeCurrency)
{
    uint8_t key[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(header, 1, key);
    schema::BIZDEV_Record amount{};
    if (bizdev && vouchers::ops::ReadEqual(bizdev, 0, key, vouchers::kRowKeyLength, amount))
        return QByteArray(amount.dev, 3);
    return homeCurrency.leftJustified(3, ' ', true);
}

// The vouchers whose reference names the invoice, in key-5 order.
std::vector<THeader> ReferringVouchers(const THeader& invoice, TTopFile& bizfej)
{
    // The invoice's own voucher key is the start of the search key and the rest is zero, so the
    // walk begins at the first voucher referring to it. It ends at the first one that does not, or
    // at the end of the table.
    uint8_t key[engine::kMaxKeyLength] = {};
    uint8_t voucherKey[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(invoice, voucherKey);
    std::memcpy(key, voucherKey, sizeof voucherKey);
    std::vector<THeader> found;
    THeader voucher{};
    bizfej.DataLen = sizeof voucher;
    for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &voucher, kReferenceKey, key);
         more && vouchers::RefersTo(voucher, invoice);
         more = bizfej.btrv(op::kGetNext, &voucher, kReferenceKey, key))
        found.push_back(voucher);
    return found;
}

// The vouchers of the type with the invoice's number, any date.
std::vector<THeader> SameNumberVouchers(const THeader& invoice, uint8_t btip, TTopFile& bizfej)
{
    // Type and number lead key 0. The zeros after them put the start before the earliest date, and
    // the walk goes on while both still match.
    uint8_t key[engine::kMaxKeyLength] = {btip};
    std::memcpy(key + 1, invoice.bszam, sizeof invoice.bszam);
    std::vector<THeader> found;
    THeader voucher{};
    bizfej.DataLen = sizeof voucher;
    for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &voucher, 0, key);
         more && voucher.btip == btip && std::memcmp(voucher.bszam, invoice.bszam, sizeof invoice.bszam) == 0;
         more = bizfej.btrv(op::kGetNext, &voucher, 0, key))
        found.push_back(voucher);
    return found;
}

// Needs gross, foreignGross and currency already set in the candidate. Vouchers that refer to the
// invoice are counted by their rows on the listed accounts; only when there are none does the
// search by number run. An invoice of 1000 with referring payments of 300 and 200 gets settled =
// 500 and stays open by 500.
void Settle(TransferCandidate& candidate, const TAccountList& list, bool supplier, TTopMan& man)
{
    const THeader& invoice = candidate.header;
    const int side = supplier ? 1 : 0;
    const int kind = supplier ? 2 : 1;
    TTopFile* bizdev = man.Bizdev();
    const std::vector<THeader> referring = ReferringVouchers(invoice, *man.Bizfej());
    // Only the first voucher in key-5 order is tested for this. Copying the gross amounts makes
    // the open amount exactly zero.
    if (!referring.empty() && referring.front().btip == kStorno) {
        candidate.settled = candidate.gross;
        candidate.foreignSettled = candidate.foreignGross;
        return;
    }
    for (const THeader& voucher : referring) {
        if (voucher.stat == 0 || !SamePartner(voucher, invoice))
            continue;
        // Starts from zero for each voucher, so that the amount added below is this voucher's
        // alone.
        double foreign = 0;
        candidate.settled += vouchers::SumVoucherAccountAmountByKind(list, voucher, man.Biztet(), side, kind);
        vouchers::SumVoucherAccountCurrencyByKind(list, voucher, man.Biztet(), foreign, candidate.currency,
                                                  bizdev, side, kind);
        candidate.foreignSettled += foreign;
    }
    // One referring voucher is enough to rule out the search by number, even if it was skipped
    // above for its stat or its partner.
    if (!referring.empty())
        return;
    // Types 4 and 8 settle on the supplier side, 3 and 7 on the customer side.
    for (uint8_t btip : {uint8_t(supplier ? 4 : 3), uint8_t(supplier ? 8 : 7)})
        for (const THeader& voucher : SameNumberVouchers(invoice, btip, *man.Bizfej())) {
            if (voucher.stat == 0 || !SamePartner(voucher, invoice))
                continue;
            double foreign = 0;
            // The home amount is the header's stored value here, not a sum of rows as above; the
            // currency amount still comes from the rows.
            candidate.settled += voucher.ertek;
            vouchers::SumVoucherAccountCurrencyByKind(list, voucher, man.Biztet(), foreign, candidate.currency,
                                                      bizdev, side, kind);
            candidate.foreignSettled += foreign;
        }
}

// Each extension text labelled "utalás" gives its trimmed value.
QString TransferNote(const THeader& header, TTopFile* extend)
{
    // "utalás: ABC 12" gives "ABC 12". The split is at the first colon, so the value may contain
    // more of them. The label must match in case, and several values are joined by a blank.
    QStringList lines;
    vouchers::LoadExtensionTexts(extend, header.extazon, lines);
    QStringList values;
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 0 && line.left(colon).trimmed() == QStringLiteral("utalás"))
            values << line.mid(colon + 1).trimmed();
    }
    return values.join(u' ');
}

} // namespace

int TransferVoucherType(TransferKind kind)
{
    return SupplierSide(kind) ? 2 : 1;
}

std::vector<TransferCandidate> CollectTransferCandidates(TTopMan& man, const TransferFilter& filter,
                                                         const QByteArray& homeCurrency)
{
    const bool supplier = SupplierSide(filter.kind);
    const uint8_t btip = uint8_t(TransferVoucherType(filter.kind));
    const TAccountList list = AccountsOf(filter.kind);
    // Converted to the code page of the stored rows, because CarriesJobNumber compares bytes.
    const QByteArray jobNumber = ToCp1250(filter.jobNumber).trimmed();
    TTopFile& bizfej = *man.Bizfej();
    // The headers first: the settling walks move the same cursor.
    std::vector<THeader> taken;
    THeader header = vouchers::ZeroHeader();
    // Only the type is set; the zeros after it start the walk at the first voucher of that type.
    uint8_t key[engine::kMaxKeyLength] = {btip};
    bizfej.DataLen = sizeof header;
    for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &header, 0, key); found && header.btip == btip;
         found = bizfej.btrv(op::kGetNext, &header, 0, key))
        if (Taken(header, filter, jobNumber, man))
            taken.push_back(header);
    std::vector<TransferCandidate> listed;
    for (const THeader& voucher : taken) {
        TransferCandidate candidate;
        candidate.header = voucher;
        // The order matters from here: the currency is needed for the foreign sum, and Settle uses
        // the currency and both gross amounts.
        candidate.gross = vouchers::SumVoucherAccountAmount(list, voucher, man.Biztet(), supplier ? 1 : 0);
        candidate.currency = VoucherCurrency(voucher, man.Bizdev(), homeCurrency);
        vouchers::SumVoucherAccountCurrency(list, voucher, man.Biztet(), candidate.foreignGross, candidate.currency,
                                            man.Bizdev(), supplier ? 1 : 0);
        Settle(candidate, list, supplier, man);
        // In cents: 1000 - 999.01 is a hair above 0.99 in binary.
        if (std::round(candidate.Open() * 100) <= kOpenTolerance * 100)
            continue;
        // Read only for vouchers that stay listed, which spares the lookup for the settled ones.
        candidate.note = TransferNote(voucher, man.Extend());
        listed.push_back(candidate);
    }
    return listed;
}

} // namespace transfers
