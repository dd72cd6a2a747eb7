/*
 * Walks the invoices of one side in key order and reports a row for each one that has settlements
 * in a currency and passes the filter. For each invoice the collector sums its amount on the
 * partner accounts, then follows the vouchers that refer to it and adds up what they settled. That
 * inner walk uses the separate references handle, so the outer walk keeps its place in the invoice
 * file. All the amounts land in one TRateDiffRow, which the filter judges last.
 */
#include "app/ledger/currency/RateDifferences.h"

#include "app/ledger/partnercards/PartnerSide.h"
#include "app/vouchers/AccountSums.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <cmath>
#include <cstring>
#include <tuple>

namespace ledger {
namespace {

namespace op = engine::op;


// A reference is the invoice's type, number and date together. The century byte at the front of
// hdatum is skipped, as bdatum has none.
bool RefersTo(const schema::BIZFEJ_Record& voucher, const schema::BIZFEJ_Record& invoice)
{
    return voucher.htip == invoice.btip && std::memcmp(voucher.hszam, invoice.bszam, 8) == 0
           && std::memcmp(voucher.hdatum + 1, invoice.bdatum, 3) == 0;
}

Date3 RateDifferencesDateOf(const uint8_t (&bytes)[3])
{
    return Date3{bytes[0], bytes[1], bytes[2]};
}

// Compares year, then month, then day. Equal dates are not later, so the first of them is kept.
bool Later(const Date3& a, const Date3& b)
{
    return std::tie(a.Year, a.Month, a.Day) > std::tie(b.Year, b.Month, b.Day);
}

class TCollector {
public:
    TCollector(const TRateDiffParams& params, const TRateDiffFiles& files) : p_(params), f_(files)
    {
        // The account list depends only on the side, so it is loaded once and serves every
        // invoice.
        vouchers::LoadAccountList(accounts_, params.side);
    }

    // The row of one invoice; false when it is not listed at all.
    bool RowOf(const schema::BIZFEJ_Record& invoice, TRateDiffRow& row);

private:
    bool FirstCurrency(const schema::BIZFEJ_Record& voucher, QByteArray& currency);
    void AddSettlements(const schema::BIZFEJ_Record& invoice, bool ownCurrency, TRateDiffRow& row);
    QByteArray FirstItemJob(const schema::BIZFEJ_Record& invoice);

    // Both are references to the caller's objects, which must outlive the collector.
    const TRateDiffParams& p_;
    const TRateDiffFiles& f_;
    vouchers::TAccountList accounts_{};
};

// The key holds the voucher's key followed by zeros, so the search lands on its first currency
// record or, if it has none, on a later voucher's. Comparing the key bytes sorts out the second
// case. False therefore marks a voucher without currency records.
bool TCollector::FirstCurrency(const schema::BIZFEJ_Record& voucher, QByteArray& currency)
{
    schema::BIZDEV_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, &voucher, kVoucherKeyLength);
    if (!QuietOp(f_.bizdev, op::kGetGreaterOrEqual, &record, sizeof record, 0, key)
        || std::memcmp(&record, &voucher, kVoucherKeyLength) != 0)
        return false;
    currency = QByteArray(record.dev, 3);
    return true;
}

void TCollector::AddSettlements(const schema::BIZFEJ_Record& invoice, bool ownCurrency, TRateDiffRow& row)
{
    const int kind = p_.side + 1;
    schema::BIZFEJ_Record voucher{};
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, kVoucherKeyLength);
    if (!QuietOp(f_.references, op::kGetEqual, &voucher, sizeof voucher, 5, key))
        return;
    // A reversal settles the invoice's whole amount.
    if (voucher.btip == 9) {
        // Both home totals are set at once and no voucher is summed. The settled foreign amount
        // and the last settlement date stay as they were, so such a row shows no settlement date.
        row.settledHomeInCurrency = row.settledHome = invoice.ertek;
        return;
    }
    // A continue in this loop jumps to the kGetNext in the condition, so a skipped voucher still
    // moves the walk on.
    do {
        // Vouchers with the same reference stand together in index 5, so the first one that
        // differs ends the search.
        if (!RefersTo(voucher, invoice))
            break;
        if (voucher.stat == 0)
            continue;
        QByteArray currency = row.currency;
        // A home-currency invoice is listed for the settlements made in a currency.
        if (!ownCurrency) {
            // For a home-currency invoice a voucher without a currency is left out of all the
            // totals, settledHome included. The row shows the currency of the last voucher
            // counted.
            if (!FirstCurrency(voucher, currency))
                continue;
            row.currency = currency;
        }
        double foreign = 0;
        // The call returns the home value of the part in this currency and gives the foreign
        // amount through foreign. The sum two lines below takes the voucher in all currencies, so
        // the two home totals can differ.
        row.settledHomeInCurrency += vouchers::SumVoucherAccountCurrencyByKind(
            accounts_, voucher, &f_.biztet, foreign, currency, &f_.bizdev, p_.side, kind);
        row.settledForeign += foreign;
        row.settledHome += vouchers::SumVoucherAccountAmountByKind(accounts_, voucher, &f_.biztet, p_.side, kind);
        if (Later(RateDifferencesDateOf(voucher.bdatum), row.lastSettled))
            row.lastSettled = RateDifferencesDateOf(voucher.bdatum);
    } while (QuietOp(f_.references, op::kGetNext, &voucher, sizeof voucher, 5, key));
}

// Without a first item the job is twelve blanks, the same width as a stored one.
QByteArray TCollector::FirstItemJob(const schema::BIZFEJ_Record& invoice)
{
    schema::BIZTET_Record item{};
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, kVoucherKeyLength);
    key[kVoucherKeyLength] = 1;
    if (!QuietOp(f_.biztet, op::kGetEqual, &item, sizeof item, 0, key))
        return QByteArray(12, ' ');
    return QByteArray(item.muszam, 12);
}

bool TCollector::RowOf(const schema::BIZFEJ_Record& invoice, TRateDiffRow& row)
{
    row.type = invoice.btip;
    row.number = QByteArray(invoice.bszam, 8);
    row.date = RateDifferencesDateOf(invoice.bdatum);
    row.partner = QByteArray(invoice.ugyf, 6);
    const bool ownCurrency = FirstCurrency(invoice, row.currency);
    if (ownCurrency) {
        row.invoiceHome = vouchers::SumVoucherAccountCurrency(accounts_, invoice, &f_.biztet, row.invoiceForeign,
                                                              row.currency, &f_.bizdev, p_.side);
    } else {
        // The invoiced foreign amount stays 0 for such an invoice. With 100 settled and a
        // tolerance of 1, Settleable drops the row and ForeignDiffers lists it.
        if (!p_.homeInvoices)
            return false;
        row.currency = QByteArray(3, ' ');
        row.invoiceHome = vouchers::SumVoucherAccountAmount(accounts_, invoice, &f_.biztet, p_.side);
    }
    AddSettlements(invoice, ownCurrency, row);
    // Nothing settled in a currency means there is no rate to compare. The test comes before the
    // job is read, which spares a read for each dropped invoice.
    if (row.settledHomeInCurrency == 0)
        return false;
    row.job = FirstItemJob(invoice);
    return RateDiffRowListed(p_, row);
}

} // namespace

// A deviation equal to the tolerance still counts as zero. With tolerance 1, an invoice of 100
// foreign and 40000 home that was settled with 100 and 41000 has foreign amounts that agree and a
// home difference of 1000, so Settleable and PostableNotZero list it and ForeignDiffers doesn't.
bool RateDiffRowListed(const TRateDiffParams& params, const TRateDiffRow& row)
{
    const double d = params.tolerance;
    const bool foreignAgrees = std::fabs(row.invoiceForeign - row.settledForeign) <= d;
    const bool homeDiffers = std::fabs(row.Difference()) > d;
    switch (params.filter) {
    case TRateDiffFilter::All: return true;
    case TRateDiffFilter::Settleable: return foreignAgrees && homeDiffers;
    case TRateDiffFilter::ForeignDiffers: return !foreignAgrees;
    case TRateDiffFilter::PostableNotZero: return homeDiffers;
    }
    return true;
}

// The callbacks stopped and step may be empty, but row is called unchecked and must be set. Rows
// handed over before a stop are not taken back.
bool CollectRateDifferences(const TRateDiffParams& params, const TRateDiffFiles& files,
                            const std::function<bool()>& stopped, const std::function<void()>& step,
                            const std::function<void(const TRateDiffRow&)>& row)
{
    TCollector collector(params, files);
    const int invoiceType = InvoiceTypeOfSide(params.side);
    schema::BIZFEJ_Record invoice{};
    // Only the type byte is filled, so the search starts at the first invoice of that type. The
    // loop ends where the type changes.
    uint8_t key[255] = {uint8_t(invoiceType)};
    for (bool more = QuietOp(files.bizfej, op::kGetGreaterOrEqual, &invoice, sizeof invoice, 0, key);
         more && invoice.btip == invoiceType;
         more = QuietOp(files.bizfej, op::kGetNext, &invoice, sizeof invoice, 0, key)) {
        if (stopped && stopped())
            return false;
        if (step)
            step();
        // A void invoice is settled by nothing.
        if (invoice.stat == 0)
            continue;
        // A fresh row for each invoice is needed, because the settlements are added onto its
        // starting zeros.
        TRateDiffRow listed;
        if (collector.RowOf(invoice, listed))
            row(listed);
    }
    return true;
}

} // namespace ledger
