/*
 * Works out what invoices still owe on the partner accounts and how late a partner pays. Both
 * halves find the vouchers settling an invoice through the reference key of BIZFEJ. InvoiceAmounts
 * sums value and settlements, AddIfOpenVoucher turns the result into a table record when the
 * difference is large enough, and GetInvoiceOpenAmount runs this for a single invoice.
 * FillPartnerPaymentHistory takes the header values instead of account sums and builds one line
 * per settlement. The scans share the position of the BIZFEJ handle, so an inner search on another
 * key must not run inside an outer scan.
 */
#include "app/vouchers/OpenItems.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

namespace op = engine::op;

constexpr uint8_t kStorno = 9;
constexpr int kOpenItemsReferenceKey = 5;
constexpr double kSettledTolerance = 0.99;
constexpr uint8_t kCustomerInvoice = 1;
constexpr uint8_t kOpenItemsTransfer = 4;
constexpr uint8_t kTermFromFulfilment = 1;  // partner fizhattip "Teljesítés"
constexpr int kPartnerKey = 2;              // BIZFEJ: btip, ugyf, bszam

PackedDate Packed(const uint8_t (&date4)[4])
{
    PackedDate date;
    std::memcpy(&date, date4, sizeof date);
    return date;
}

// The header stores the voucher date in three bytes without a century, which is derived from the
// year byte.
PackedDate VoucherDate(const THeader& header)
{
    return PackedDate{CenturyOf(header.bdatum[0]), header.bdatum[0], header.bdatum[1], header.bdatum[2]};
}

// The vouchers whose reference names the invoice.
std::vector<THeader> ReferringVouchers(const THeader& invoice, TTopFile& bizfej)
{
    // The voucher key is written into the front of a zeroed buffer, so the search lands on the
    // first voucher with this reference. The loop then ends at the first one whose type, number or
    // date differs. hdatum starts with a century byte that bdatum lacks, hence the offset of 1.
    uint8_t key[255] = {};
    VoucherKeyOf(invoice, *reinterpret_cast<uint8_t(*)[kVoucherKeyLength]>(key));
    std::vector<THeader> found;
    THeader header{};
    for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &header, kOpenItemsReferenceKey, key);
         more && header.htip == invoice.btip && std::memcmp(header.hszam, invoice.bszam, 8) == 0
         && std::memcmp(header.hdatum + 1, invoice.bdatum, 3) == 0;
         more = bizfej.btrv(op::kGetNext, &header, kOpenItemsReferenceKey, key))
        found.push_back(header);
    return found;
}

// Adds to sum and counted only when the term is at least one day, which also keeps the division
// away from 0. Paid after 30 days on a term of 15 with 1000 due, the delay is 30 / 15 * 1000 =
// 2000.
QString WeightedDelay(int days, int term, double value, double& sum, int& counted)
{
    if (term < 1)
        return QStringLiteral("?");
    const double delay = double(days) / term * value;
    sum += delay;
    ++counted;
    return QString::number(delay, 'f', 0);
}

bool SamePartner(const THeader& a, const THeader& b)
{
    return std::memcmp(a.ugyf, b.ugyf, sizeof a.ugyf) == 0;
}

bool PostedBy(const THeader& voucher, const QString& dateText)
{
    PackedDate posted;
    std::memcpy(&posted, voucher.kdatum, sizeof posted);
    // Texts of the form yyyy.mm.dd sort like the dates themselves, so a plain text comparison is
    // enough; the day itself is included.
    return TPrfStdDates::DatumToStr(posted) <= dateText;
}

// The currency of the invoice's first currency row; blanks when none.
QByteArray InvoiceCurrency(const THeader& invoice, TTopFile* bizdev)
{
    if (!bizdev)
        return QByteArray(3, ' ');
    uint8_t key[255] = {};
    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(invoice, voucherKey);
    std::memcpy(key, voucherKey, sizeof voucherKey);
    schema::BIZDEV_Record amount{};
    // The record begins with the voucher key, so comparing its first bytes tells whether the row
    // found belongs to this invoice or already to a later voucher.
    if (bizdev->btrv(op::kGetGreaterOrEqual, &amount, 0, key)
        && std::memcmp(&amount, voucherKey, sizeof voucherKey) == 0)
        return QByteArray(amount.dev, 3);
    return QByteArray(3, ' ');
}

} // namespace

bool LoadPartnerAccounts(int btip, TAccountList& list)
{
    list = {};
    // Every type other than 1 is taken as the supplier side; callers use the result to choose side
    // and kind.
    const bool supplier = btip != 1;
    LoadAccountList(list, supplier ? 1 : 0);
    return supplier;
}

double GetInvoiceForeignAmount(const THeader& invoice, TTopFile* bizdev, TTopFile& biztet,
                               const TAccountList& list, int side)
{
    if (!bizdev)
        return 0;
    double sum = 0;
    for (int line = 1; line <= invoice.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(invoice, uint8_t(line), key);
        TRow row{};
        schema::BIZDEV_Record amount{};
        // A line without its row or without its currency record adds nothing, and the loop goes on
        // with the next line.
        if (!ops::ReadEqual(&biztet, 0, key, kRowKeyLength, row)
            || !ops::ReadEqual(bizdev, 0, key, kRowKeyLength, amount))
            continue;
        const QByteArray credit(row.fk2, 8), debit(row.fk1, 8);
        const QByteArray& minus = side == 0 ? credit : debit;
        const QByteArray& plus = side == 0 ? debit : credit;
        // The minus account is tested first, so a row with both accounts listed counts once, as
        // minus. On side 0 a row of 100 whose debit account is listed adds 100, and one whose
        // credit account is listed takes 100 away.
        if (AccountInList(list, minus))
            sum -= amount.devertek;
        else if (AccountInList(list, plus))
            sum += amount.devertek;
    }
    return sum;
}

TInvoiceAmounts InvoiceAmounts(const THeader& invoice, int kind, bool byDate, TTopFile* bizdev,
                               const TAccountList& list, TTopFile& biztet, TTopFile& bizfej, const QString& dateText)
{
    const int side = kind == 1 ? 0 : 1;
    TInvoiceAmounts amounts;
    amounts.currency = InvoiceCurrency(invoice, bizdev);
    amounts.value = SumVoucherAccountAmount(list, invoice, &biztet, side);
    amounts.foreignValue = GetInvoiceForeignAmount(invoice, bizdev, biztet, list, side);

    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(invoice, voucherKey);
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, sizeof voucherKey);
    THeader voucher{};
    bool first = true;
    for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &voucher, kOpenItemsReferenceKey, key);
         found && RefersTo(voucher, invoice); found = bizfej.btrv(op::kGetNext, &voucher, kOpenItemsReferenceKey, key)) {
        // Only the first voucher in key order can settle the invoice as a storno. The scan ends
        // there even if the storno was posted after the day asked for; settled then stays 0.
        if (first && voucher.btip == kStorno) {
            if (!byDate || PostedBy(voucher, dateText)) {
                amounts.settled = amounts.value;
                amounts.foreignSettled = amounts.foreignValue;
            }
            break;
        }
        // Cleared before the checks below, so a voucher that is skipped also uses up the first
        // place.
        first = false;
        if (voucher.stat == 0 || !SamePartner(voucher, invoice) || (byDate && !PostedBy(voucher, dateText)))
            continue;
        if (bizdev) {
            double foreign = 0;
            amounts.settled += SumVoucherAccountCurrencyByKind(list, voucher, &biztet, foreign, amounts.currency,
                                                               bizdev, side, kind);
            amounts.foreignSettled += foreign;
        } else {
            amounts.settled += SumVoucherAccountAmountByKind(list, voucher, &biztet, side, kind);
        }
    }
    return amounts;
}

void AddIfOpenVoucher(const THeader& invoice, int kind, bool byDate, TTopFile* bizdev, const TAccountList& list,
                      TTopFile& biztet, TTopFile& bizfej, const QString& dateText, TMemTable& table)
{
    const TInvoiceAmounts amounts = InvoiceAmounts(invoice, kind, byDate, bizdev, list, biztet, bizfej, dateText);
    // The absolute difference counts, so an overpaid invoice stays open too: 1000 against 999.50
    // is settled, 1000 against 1002 is open by -2.
    if (std::fabs(amounts.value - amounts.settled) <= kSettledTolerance)
        return;

    TOpenItem item{};
    std::memcpy(item.fdatum, invoice.fdatum, sizeof item.fdatum);
    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(invoice, voucherKey);
    THeader stored{};
    // The search for settlements has moved the file away from the invoice, so its header is read
    // again before the position is taken. If it is not found, position stays 0.
    if (ops::ReadEqual(&bizfej, 0, voucherKey, kVoucherKeyLength, stored))
        bizfej.GetPosition(item.position);
    item.value = amounts.value;
    item.settled = amounts.settled;
    item.foreignValue = amounts.foreignValue;
    item.foreignSettled = amounts.foreignSettled;
    std::memcpy(item.currency, amounts.currency.constData(), sizeof item.currency);
    table.Execute(mtInsert, &item);
}

bool GetInvoiceOpenAmount(const THeader& invoice, TTopMan& man, double& value, double& open, double& settled)
{
    TAccountList list;
    const bool supplier = LoadPartnerAccounts(invoice.btip, list);
    const int side = supplier ? 1 : 0;
    value = SumVoucherAccountAmount(list, invoice, man.Biztet(), side);
    TOpenItemTable table;
    // The kind must match the side the list was loaded for: 2 with the supplier accounts, 1 with
    // the customer accounts.
    AddIfOpenVoucher(invoice, supplier ? 2 : 1, false, nullptr, list, *man.Biztet(), *man.Bizfej(),
                     TPrfStdDates::DatumToStr(TPrfStdDates::Today), table);
    settled = 0;
    TOpenItem item{};
    for (bool found = table.Execute(mtFirst, &item); found; found = table.Execute(mtNext, &item))
        settled += item.settled;
    // An empty table means the difference was within the tolerance, so that remainder is not
    // reported as open.
    open = table.GetRecordCount() > 0 ? value - settled : 0;
    return open != 0;
}

TPaymentHistory FillPartnerPaymentHistory(const schema::UGYFEL_Record& partner, double& averageDelay, bool showAll,
                                          const QString& fromDate, const QString& toDate, TTopFile& bizfej)
{
    TPaymentHistory history;
    double delaySum = 0;
    int counted = 0;
    uint8_t key[255] = {kCustomerInvoice};
    std::memcpy(key + 1, partner.kod, 6);
    // The invoices are collected before any is examined, since ReferringVouchers reads the same
    // file by another key and would lose the place of this scan.
    std::vector<THeader> invoices;
    THeader invoice{};
    for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &invoice, kPartnerKey, key);
         more && invoice.btip == kCustomerInvoice && std::memcmp(invoice.ugyf, partner.kod, 6) == 0;
         more = bizfej.btrv(op::kGetNext, &invoice, kPartnerKey, key))
        invoices.push_back(invoice);
    const QString today = TPrfStdDates::DatumToStr(TPrfStdDates::Today);
    for (const THeader& inv : invoices) {
        const QString posted = TPrfStdDates::DatumToStr(VoucherDate(inv));
        if (inv.stat == 0 || inv.fizmo != kOpenItemsTransfer || inv.ertek <= 0
            || (!fromDate.isEmpty() && posted < fromDate) || (!toDate.isEmpty() && posted > toDate))
            continue;
        const std::vector<THeader> referring = ReferringVouchers(inv, bizfej);
        // A storno anywhere among the referring vouchers drops the invoice here, whereas
        // InvoiceAmounts looks for it only in first place.
        if (std::any_of(referring.begin(), referring.end(), [](const THeader& h) { return h.btip == kStorno; }))
            continue;
        const bool fromFulfilment = partner.fizhattip == kTermFromFulfilment
            || (inv.bdatum[1] == 1 && inv.bdatum[2] == 1);
        const PackedDate start = fromFulfilment ? Packed(inv.tdatum) : VoucherDate(inv);
        const PackedDate due = Packed(inv.fdatum);
        TPaymentHistoryLine base;
        base.invoice = FromCp1250(QByteArrayView(inv.bszam, 8)).trimmed() + u'-' + posted;
        base.dueDate = TPrfStdDates::DatumToStr(due);
        base.termDays = TPrfStdDates::DaysBetween(start, due);
        base.value = inv.ertek;

        std::vector<THeader> settlements;
        for (const THeader& h : referring)
            if ((h.btip == 3 || h.btip == 7) && h.stat != 0)
                settlements.push_back(h);
        if (settlements.empty()) {
            // An invoice due today is not yet overdue. Not overdue and unpaid, it gets a line only
            // under showAll, and openCount counts just the unpaid invoices that get one.
            const bool overdue = base.dueDate < today;
            if (!overdue && !showAll)
                continue;
            TPaymentHistoryLine line = base;
            if (overdue) {
                // For an unpaid invoice the delay runs up to today and is weighted by the full
                // value; it enters the average like a payment.
                const int days = TPrfStdDates::DaysBetween(start, TPrfStdDates::Today);
                line.days = QString::number(days);
                line.weightedDelay = WeightedDelay(days, base.termDays, base.value, delaySum, counted);
            } else {
                line.days = line.weightedDelay = QStringLiteral("-");
            }
            history.lines.push_back(line);
            ++history.openCount;
            continue;
        }
        // Falls with each settlement in the order of the reference key. An invoice of 1000 with a
        // term of 10, paid 600 after 20 days and 400 after 30, gives weighted delays of 2000 and
        // 30 / 10 * 400 = 1200, so an average of 1600.
        double remaining = inv.ertek;
        for (const THeader& paid : settlements) {
            TPaymentHistoryLine line = base;
            const PackedDate paidOn = VoucherDate(paid);
            line.settledBy = QString::number(paid.btip) + u'-' + FromCp1250(QByteArrayView(paid.bszam, 8)).trimmed()
                + u'-' + TPrfStdDates::DatumToStr(paidOn);
            line.paidDate = TPrfStdDates::DatumToStr(paidOn);
            const int days = TPrfStdDates::DaysBetween(start, paidOn);
            line.days = QString::number(days);
            // Weighted by what was still due when the payment came.
            line.weightedDelay = WeightedDelay(days, base.termDays, remaining, delaySum, counted);
            line.value = remaining;
            line.settled = paid.ertek;
            line.late = line.paidDate > line.dueDate;
            history.lateCount += line.late ? 1 : 0;
            remaining -= paid.ertek;
            history.lines.push_back(line);
        }
    }
    if (counted > 0)
        averageDelay = delaySum / counted;
    return history;
}

} // namespace vouchers
