/*
 * Works out partner balances, account turnovers and overdue amounts from voucher headers and rows.
 * Settlements are found through the reference key: a voucher that names an invoice either reverses
 * it or settles part of it, with a sign that depends on both types. CalcPartnerBalances and
 * TAgeList::Collect are built on this, while CheckPartnerCreditLimit and AccountTurnover sum rows
 * by account and date. Those two larger calculations gather the headers before evaluating them,
 * because the evaluation moves file positions.
 */
#include "app/vouchers/PartnerBalances.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/PartnerLinks.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/tables/BusinessYear.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

namespace op = engine::op;

constexpr uint8_t kPartnerBalancesStorno = 9;
constexpr int kPartnerBalancesReferenceKey = 5;
constexpr int kPartnerDebitKey = 10;   // BIZTET: ugyf, fk1, bdatum
constexpr int kPartnerCreditKey = 11;  // BIZTET: ugyf, fk2, bdatum

// The voucher date with its century, for comparing dates across years.
PackedDate PartnerBalancesVoucherDate(const THeader& header)
{
    return PackedDate{CenturyOf(header.bdatum[0]), header.bdatum[0], header.bdatum[1], header.bdatum[2]};
}

bool Later(const PackedDate& a, const PackedDate& b)
{
    // PackedDate holds century, year, month and day in that order, so comparing the bytes compares
    // the dates.
    return std::memcmp(&a, &b, sizeof a) > 0;
}

// The sign a settling voucher's value takes for the invoice, 0 when its type
// settles nothing.
int SettlingSign(int invoiceType, int btip)
{
    // For a customer invoice types 3 and 7 add, 4 and 8 subtract; for a supplier invoice it is the
    // reverse. A supplier invoice with 100 of type 4 and 30 of type 3 is settled by 100 - 30 = 70.
    const int customerSign = btip == 3 || btip == 7 ? 1 : btip == 4 || btip == 8 ? -1 : 0;
    return invoiceType == 1 ? customerSign : -customerSign;
}

bool FirstRowIsAdvance(const THeader& voucher, TTopFile& biztet)
{
    uint8_t key[kRowKeyLength];
    RowKeyOf(voucher, 1, key);
    TRow row{};
    return ops::ReadEqual(&biztet, 0, key, kRowKeyLength, row)
        && Ert().AdvanceItems.contains(QByteArray(row.ckod, sizeof row.ckod));
}

// The amounts of the partner's rows on the account by one of the partner
// keys, whose date (3 bytes) lies from first to last.
double SumPartnerRows(TTopFile& biztet, int keyNum, const QByteArray& partner, const QByteArray& account,
                      const uint8_t (&first)[3], const uint8_t (&last)[3])
{
    uint8_t key[255] = {};
    std::memcpy(key, partner.constData(), 6);
    std::memcpy(key + 6, account.constData(), 8);
    std::memcpy(key + 14, first, 3);
    double sum = 0;
    TRow row{};
    // The key is partner, account and date, so the rows come in date order and the first one past
    // last ends the walk.
    for (bool found = biztet.btrv(op::kGetGreaterOrEqual, &row, uint8_t(keyNum), key);
         found && std::memcmp(row.ugyf, partner.constData(), 6) == 0
         && std::memcmp(keyNum == kPartnerDebitKey ? row.fk1 : row.fk2, account.constData(), 8) == 0
         && std::memcmp(row.bdatum, last, 3) <= 0;
         found = biztet.btrv(op::kGetNext, &row, uint8_t(keyNum), key))
        sum += row.ertek;
    return sum;
}

[[noreturn]] void RaiseUnknownPartner(const QByteArray& code)
{
    throw EBorvikaException(Tr(QStringLiteral("rsNemletezoUgyfelkod=Nemlétező ügyfélkód: %s!"))
                                .replace(QStringLiteral("%s"), FromCp1250(code).trimmed()));
}

// One side of a turnover: the rows of the account on the key from the first
// day up to the last; a read that fails ends the side.
void WalkTurnoverSide(TTopFile& rows, int keyNum, const QByteArray& account, const PackedDate& from,
                      const PackedDate& to, const TTurnoverOptions& options,
                      const std::function<bool(int)>& includeType, double& own, double& other)
{
    const uint8_t last[3] = {to.Year, to.Month, to.Day};
    uint8_t key[255] = {};
    std::memcpy(key, account.constData(), 8);
    key[8] = from.Year;
    key[9] = from.Month;
    key[10] = from.Day;
    TRow row{};
    // Points into row, so each read changes what it shows; the walk must keep reading into this
    // same row. Keys 1 to 4 go with fk1 to fk4.
    const char* accountOfKey = keyNum == 1 ? row.fk1 : keyNum == 2 ? row.fk2 : keyNum == 3 ? row.fk3 : row.fk4;
    for (bool found = rows.btrv(op::kGetGreaterOrEqual, &row, uint8_t(keyNum), key);
         found && std::memcmp(accountOfKey, account.constData(), 8) == 0 && std::memcmp(row.kdatum + 1, last, 3) <= 0;
         found = rows.btrv(op::kGetNext, &row, uint8_t(keyNum), key)) {
        if (row.stat == 0 || !includeType(row.btip))
            continue;
        const QByteArrayView number(row.bszam, sizeof row.bszam);
        if ((options.withoutResultClosing && number.startsWith("ezaro"))
            || (options.withoutBalanceClosing && number.startsWith("zaras")))
            continue;
        // A negative amount counts as a positive one on the opposite side: rows of 100 and -40
        // give own 100 and other 40, not own 60.
        if (row.ertek > 0)
            own += row.ertek;
        else
            other += std::fabs(row.ertek);
    }
}

// Walks the partner's vouchers of the type on key 2.
void ForEachOfPartner(TTopFile& headers, uint8_t btip, const QByteArray& partner,
                      const std::function<void(const THeader&)>& visit)
{
    uint8_t key[255] = {};
    key[0] = btip;
    std::memcpy(key + 1, partner.constData(), 6);
    // Read first: the visits read other keys, of this file too.
    std::vector<THeader> vouchers;
    THeader voucher{};
    for (bool found = headers.btrv(op::kGetGreaterOrEqual, &voucher, 2, key);
         found && voucher.btip == btip && std::memcmp(voucher.ugyf, partner.constData(), 6) == 0;
         found = headers.btrv(op::kGetNext, &voucher, 2, key))
        vouchers.push_back(voucher);
    for (const THeader& each : vouchers)
        visit(each);
}

bool LaterDate3(const uint8_t (&a)[3], const uint8_t (&b)[3])
{
    const PackedDate first{CenturyOf(a[0]), a[0], a[1], a[2]};
    const PackedDate second{CenturyOf(b[0]), b[0], b[1], b[2]};
    return Later(first, second);
}

void TakeLatestInvoice(TPartnerSide& side, const THeader& voucher, double amount)
{
    // Month 0 means that no invoice has been taken yet. An equal date does not replace the stored
    // one, so the first voucher met on a day is kept.
    if (!LaterDate3(voucher.bdatum, side.latestInvoiceDate) && side.latestInvoiceDate[1] != 0)
        return;
    side.latestInvoiceAmount = amount;
    std::memcpy(side.latestInvoiceNumber, voucher.bszam, 8);
    std::memcpy(side.latestInvoiceDate, voucher.bdatum, 3);
}

// One side of the balances: the invoices of invoiceType and the cash
// vouchers of cashType, leaving out those of qualification cashSkip.
void SideBalances(TPartnerSide& side, const QByteArray& partner, uint8_t invoiceType, uint8_t cashType,
                  uint8_t cashSkip, int accountKind, TTopFile& headers, std::vector<TPartnerBalanceRow>* rows,
                  TTopFile& biztet, TTopFile& lookups)
{
    TAccountList accounts;
    LoadAccountList(accounts, accountKind);
    ForEachOfPartner(headers, invoiceType, partner, [&](const THeader& invoice) {
        if (invoice.stat == 0 || ReversedByStorno(lookups, invoice))
            return;
        const double amount = SumVoucherAccountAmount(accounts, invoice, &biztet, accountKind);
        bool reversed = false;
        THeader latest = ZeroHeader();
        const double settled = InvoiceSettledAmount(lookups, biztet, invoice, reversed, latest);
        side.invoiced += amount;
        side.settled += settled;
        side.open += amount - settled;
        TakeLatestInvoice(side, invoice, amount);
        // latest was zeroed before the call, so a btip of 0 means that no voucher settled the
        // invoice.
        if (latest.btip != 0
            && (side.latestSettlementDate[1] == 0 || LaterDate3(latest.bdatum, side.latestSettlementDate))) {
            side.latestSettlementAmount = latest.ertek;
            std::memcpy(side.latestSettlementNumber, latest.bszam, 8);
            std::memcpy(side.latestSettlementDate, latest.bdatum, 3);
        }
        if (rows)
            rows->push_back({invoice, amount, settled, amount - settled});
    });
    // A cash voucher counts as invoiced and paid at once: 50 adds 50 to both sums and nothing to
    // open, and it gets no entry in rows. It can still become the latest invoice.
    ForEachOfPartner(headers, cashType, partner, [&](const THeader& cash) {
        if (cash.stat == 0 || cash.etip == cashSkip || ReversedByStorno(lookups, cash))
            return;
        side.invoiced += cash.ertek;
        side.settled += cash.ertek;
        TakeLatestInvoice(side, cash, cash.ertek);
    });
}

} // namespace

// Goes through the vouchers that refer to this one until it meets a storno with stat above 0; a
// storno with stat 0 does not count. The position of lookups moves.
bool ReversedByStorno(TTopFile& lookups, const THeader& voucher)
{
    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(voucher, voucherKey);
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, sizeof voucherKey);
    THeader referring{};
    for (bool found = lookups.btrv(op::kGetGreaterOrEqual, &referring, kPartnerBalancesReferenceKey, key);
         found && RefersTo(referring, voucher); found = lookups.btrv(op::kGetNext, &referring, kPartnerBalancesReferenceKey, key))
        if (referring.btip == kPartnerBalancesStorno && referring.stat > 0)
            return true;
    return false;
}

// reversed and latest are written when there is something to report and otherwise left alone, so
// the caller must set both first.
double InvoiceSettledAmount(TTopFile& bizfej, TTopFile& biztet, const THeader& invoice, bool& reversed,
                            THeader& latest)
{
    if (invoice.btip != 1 && invoice.btip != 2)
        return 0;
    uint8_t invoiceKey[kVoucherKeyLength];
    VoucherKeyOf(invoice, invoiceKey);
    uint8_t key[255] = {};
    std::memcpy(key, invoiceKey, sizeof invoiceKey);
    double settled = 0;
    bool first = true;
    bool anyLatest = false;
    THeader voucher{};
    for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &voucher, kPartnerBalancesReferenceKey, key);
         found && RefersTo(voucher, invoice); found = bizfej.btrv(op::kGetNext, &voucher, kPartnerBalancesReferenceKey, key)) {
        if (voucher.stat == 0)
            continue;
        // A storno reverses the whole invoice when it is the first referring voucher with a
        // nonzero stat and bears the invoice's number. Its own value is returned and latest is not
        // touched.
        if (first && voucher.btip == kPartnerBalancesStorno
            && std::memcmp(voucher.bszam, invoice.bszam, sizeof invoice.bszam) == 0) {
            reversed = true;
            return voucher.ertek;
        }
        first = false;
        const int sign = SettlingSign(invoice.btip, voucher.btip);
        if (sign == 0 || FirstRowIsAdvance(voucher, biztet))
            continue;
        settled += sign * voucher.ertek;
        if (!anyLatest || Later(PartnerBalancesVoucherDate(voucher), PartnerBalancesVoucherDate(latest))) {
            latest = voucher;
            anyLatest = true;
        }
    }
    return settled;
}

double PartnerAccountBalance(QByteArrayView partner, const PackedDate& endDate, TTopFile& biztet,
                             QByteArrayView account)
{
    PackedDate start;
    BusinessYear().YearStartDatum(start);
    const uint8_t first[3] = {start.Year, start.Month, start.Day};
    const uint8_t last[3] = {endDate.Year, endDate.Month, endDate.Day};
    const QByteArray code = ops::FixedCode(partner, 6);
    const QByteArray accountCode = ops::FixedCode(account, 8);
    // Debit minus credit, so a positive result is a debit balance. The first day of the business
    // year and the end date both belong to the range.
    return SumPartnerRows(biztet, kPartnerDebitKey, code, accountCode, first, last)
        - SumPartnerRows(biztet, kPartnerCreditKey, code, accountCode, first, last);
}

bool CheckPartnerCreditLimit(TTopFile& ugyfel, TTopFile& biztet, QByteArrayView partner)
{
    const QByteArray code = ops::FixedCode(partner, 6);
    schema::UGYFEL_Record record{};
    if (!ops::ReadEqual(&ugyfel, 0, code.constData(), 6, record))
        RaiseUnknownPartner(code);
    const uint8_t link = Ert().ugyfcsop;
    if (link == 1 || link == 2) {
        const char* linked = link == 1 ? record.gy1 : record.gy2;
        // The linked partner is read to make sure that it exists; the limit and the balance below
        // are still those of the partner itself. A blank link is accepted.
        schema::UGYFEL_Record collector = record;
        if (!IsBlank(linked, 6) && !ReadLinkedPartner(ugyfel, collector, link))
            RaiseUnknownPartner(QByteArray(linked, 6));
    }
    // A limit of 0 means no limit. The test follows the lookups, so an unknown code raises an
    // error even then.
    if (record.hlimit == 0)
        return true;
    TAccountList accounts;
    LoadAccountList(accounts, 0);
    // Every row of the year's file up from the year's first day.
    const PackedDate noEnd{0xFF, 0xFF, 0xFF, 0xFF};
    double balance = 0;
    for (const QByteArray& account : accounts) {
        if (account.isEmpty())
            break;
        balance += PartnerAccountBalance(code, noEnd, biztet, account);
    }
    // The limit is kept in units: hlimit 5 with a creditunit of 1000 allows 5000. A balance of
    // 4999 passes, 5000 does not.
    return double(record.hlimit) * Sysr().creditunit > balance;
}

void AccountTurnover(PackedDate from, PackedDate to, TTopFile& debitRows, TTopFile& creditRows,
                     QByteArrayView account, const TTurnoverOptions& options,
                     const std::function<bool(int btip)>& includeType, double& debit, double& credit)
{
    debit = credit = 0;
    // from and to are copies, so moving them into the business year leaves the caller's dates
    // alone.
    BusinessYear().MoveIntoBusinessYear(from);
    BusinessYear().MoveIntoBusinessYear(to);
    const QByteArray code = ops::FixedCode(account, 8);
    // Accounts beginning with 6 or 7 are walked by fk3 and fk4, the others by fk1 and fk2.
    const bool secondPair = code.startsWith('6') || code.startsWith('7');
    WalkTurnoverSide(debitRows, secondPair ? 3 : 1, code, from, to, options, includeType, debit, credit);
    // The last two arguments change places, so a negative amount on a credit row is added to
    // debit.
    WalkTurnoverSide(creditRows, secondPair ? 4 : 2, code, from, to, options, includeType, credit, debit);
}

void CalcPartnerBalances(QByteArrayView partner, TPartnerBalances& balances, TTopFile& headers,
                         std::vector<TPartnerBalanceRow>* rows, TTopFile& biztet, TTopFile& lookups)
{
    // The old sums are dropped, but rows is just added to: customer invoices first, then supplier
    // ones. A caller that reuses the vector must clear it.
    balances = TPartnerBalances{};
    const QByteArray code = ops::FixedCode(partner, 6);
    SideBalances(balances.customer, code, 1, 7, 1, 0, headers, rows, biztet, lookups);
    SideBalances(balances.supplier, code, 2, 8, 2, 1, headers, rows, biztet, lookups);
}

TAgeList::TAgeList(TTopFile& headers, TTopFile& lookups, TTopFile& biztet)
    : headers_(headers), lookups_(lookups), biztet_(biztet)
{
}

// Band 0 is not yet overdue, and the entries of Bands count from 1. With bands 1-30 and 31-60, 30
// days give 1, 31 give 2, and 61 give -1, or 2 when PastLastBandInLast is set. Where bands
// overlap, the last match counts.
int TAgeList::BandOf(int days) const
{
    if (days <= 0)
        return 0;
    int band = -1;
    for (size_t i = 0; i < Bands.size(); ++i)
        if (Bands[i].from <= days && days <= Bands[i].to)
            band = int(i) + 1;
    if (band < 0 && PastLastBandInLast && !Bands.empty() && days > Bands.back().to)
        band = int(Bands.size());
    return band;
}

// Adds the unsettled part of each invoice to Result under its partner and band. Result is not
// cleared here, so several calls add up. sideIndex is the voucher type to walk, side the kind of
// account the amounts are summed on.
void TAgeList::Collect(QByteArrayView fromPartner, QByteArrayView toPartner, const PackedDate& reference,
                       bool leaveOutCash, int side, const TAccountList& accounts, int sideIndex)
{
    const uint8_t btip = uint8_t(sideIndex);
    const QByteArray from = ops::FixedCode(fromPartner, 6);
    const QByteArray to = ops::FixedCode(toPartner, 6);
    uint8_t key[255] = {};
    key[0] = btip;
    std::memcpy(key + 1, from.constData(), 6);
    // Read first: each invoice's settlements are read on other keys.
    std::vector<THeader> invoices;
    THeader read{};
    // Both partners belong to the range. Key 2 is ordered by type and partner, so the first
    // partner above toPartner ends the walk.
    for (bool found = headers_.btrv(op::kGetGreaterOrEqual, &read, 2, key);
         found && read.btip == btip && std::memcmp(read.ugyf, to.constData(), 6) <= 0;
         found = headers_.btrv(op::kGetNext, &read, 2, key))
        if (read.stat != 0 && std::memcmp(read.kdatum, &reference, 4) <= 0)
            invoices.push_back(read);
    for (const THeader& invoice : invoices) {
        if ((invoice.tura != 0 && !CountTourVouchers) || (invoice.tura == 0 && !CountOtherVouchers))
            continue;
        const QByteArray partner(invoice.ugyf, 6);
        if (ReversedByStorno(lookups_, invoice) || (leaveOutCash && invoice.fizmo == 3)
            || (IncludePartner && !IncludePartner(partner)))
            continue;
        PackedDate due;
        std::memcpy(&due, invoice.fdatum, sizeof due);
        // An invoice due after the reference day gets 0 days without calling DaysBetween, and so
        // lands in band 0.
        const int days = std::memcmp(&due, &reference, 4) > 0 ? 0 : TPrfStdDates::DaysBetween(due, reference);
        const int band = BandOf(days);
        if (band < 0)
            continue;
        const double amount = SumVoucherAccountAmount(accounts, invoice, &biztet_, side);
        double settled = 0;
        uint8_t invoiceKey[kVoucherKeyLength];
        VoucherKeyOf(invoice, invoiceKey);
        uint8_t referenceKey[255] = {};
        std::memcpy(referenceKey, invoiceKey, sizeof invoiceKey);
        THeader voucher{};
        bool first = true;
        for (bool more = lookups_.btrv(op::kGetGreaterOrEqual, &voucher, kPartnerBalancesReferenceKey, referenceKey);
             more && RefersTo(voucher, invoice);
             more = lookups_.btrv(op::kGetNext, &voucher, kPartnerBalancesReferenceKey, referenceKey)) {
            // A storno as the first referring voucher closes the invoice: settled becomes the full
            // amount and nothing is left to add.
            if (first && voucher.btip == kPartnerBalancesStorno) {
                settled = amount;
                break;
            }
            first = false;
            // A voucher of another partner may refer to the invoice, but it does not settle it
            // here.
            if (voucher.stat == 0 || std::memcmp(voucher.ugyf, invoice.ugyf, 6) != 0)
                continue;
            // Month 0 means no cutoff; otherwise a voucher of the cutoff day still counts and
            // later ones do not.
            if (SettlementCutoff.Month != 0 && std::memcmp(voucher.kdatum, &SettlementCutoff, 4) > 0)
                continue;
            settled += SumVoucherAccountAmountByKind(accounts, voucher, &biztet_, side, sideIndex);
        }
        // An invoice settled to exactly zero makes no entry; 100 with 60 settled adds 40.
        if (amount - settled != 0)
            Result[{partner, band}] += amount - settled;
    }
}

} // namespace vouchers
