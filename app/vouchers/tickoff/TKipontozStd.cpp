/*
 * Matches a partner's invoices with the vouchers that settle them and collects rows and two
 * totals. TickOffType walks the partner's headers on one cursor, VoucherBalance nets each
 * voucher's items on the chosen account, and SettledAmount finds the settling vouchers on a second
 * cursor, so the outer walk keeps its place. Processed links the passes: the invoice pass marks
 * the headers it used and a later pass over a counter type skips them, so the invoice pass has to
 * run first.
 */
#include "app/vouchers/tickoff/TKipontozStd.h"

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherTexts.h"
#include "app/vouchers/tickoff/TickOffWalk.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>

namespace vouchers::tickoff {
namespace {

namespace op = engine::op;

// The bytes run from century down to day, so memcmp orders them as dates: 20,24,1,31 against
// 20,24,2,1 differs first at the month, 1 < 2, and gives a negative result.
int CompareDate(const uint8_t (&date)[4], const PackedDate& with)
{
    const uint8_t other[4] = {with.Century, with.Year, with.Month, with.Day};
    return std::memcmp(date, other, 4);
}

bool SameAccount(const char* field, const QByteArray& account)
{
    return std::memcmp(field, account.constData(), 8) == 0;
}

} // namespace

uint8_t FirstCounterType(uint8_t mainType)
{
    Q_ASSERT(mainType == kCustomerInvoice || mainType == kSupplierInvoice);
    return mainType == kSupplierInvoice ? 4 : 3;
}

uint8_t SecondCounterType(uint8_t mainType)
{
    Q_ASSERT(mainType == kCustomerInvoice || mainType == kSupplierInvoice);
    return mainType == kSupplierInvoice ? 8 : 7;
}

QStringList ReadTickOffTexts()
{
    QStringList texts;
    PrfStd().ReadTextLines(QStringLiteral("FKV72"), texts, 19);
    return texts;
}

TKipontozStd::TKipontozStd(QStringList texts) : Nlofkv(Sysr().nlofkv), Today(TPrfStdDates::Today), texts_(std::move(texts))
{
}

// value() gives an empty string for an index outside the list, so a short text file is no error
// here; n = 1 reads element 0.
QString TKipontozStd::Text(int n) const
{
    return texts_.value(n - 1);
}

void TKipontozStd::BindFiles(TTopMan& man)
{
    Headers = man.Bizfej();
    // ForceNew has to be set between the two calls: with one shared cursor the settlement reads
    // would move the walk over Headers.
    man.ForceNew = true;
    SecondHeaders = man.Bizfej();
    Items = man.Biztet();
    // The one probe for PROTET.BDT decides both pointers, so they are either both bound or both
    // null.
    if (engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, QStringLiteral("PROTET.BDT")).toStdString())) {
        ProcessItems = man.Protet();
        ProcessHeaders = man.Profej();
    } else {
        ProcessItems = ProcessHeaders = nullptr;
    }
}

// The filters and the bound files stay as they are, so one set-up serves partner after partner.
void TKipontozStd::Reset()
{
    Rows.clear();
    Processed.clear();
    Found = false;
    invoiceTotal_ = settlementTotal_ = 0;
}

bool TKipontozStd::ItemMatchesJob(const schema::BIZTET_Record& item) const
{
    // Only the first character decides that the filter is blank; a filled Job needs 12 bytes,
    // because the comparison below reads that many.
    if (Job.isEmpty() || Job[0] == ' ')
        return true;
    switch (item.btip) {
    case kCustomerInvoice:
    case kSupplierInvoice:
        return std::memcmp(item.muszam, Job.constData(), 12) == 0;
    // Under a job filter these types count in full, while 3, 4 and 9 fall to the default and leave
    // a balance of 0.
    case 7:
    case 8:
        return true;
    default:
        // Credits, debits and stornos carry no job number of their invoice.
        return false;
    }
}

double TKipontozStd::VoucherBalance(const schema::BIZFEJ_Record& header, bool side)
{
    // A supplier's account is booked the other way round. An invoice item of 100 crediting the
    // account, asked with side true, turns to side false, matches on credit and counts +100, just
    // as a customer's debit item does.
    if (Supplier)
        side = !side;
    double sum = 0;
    for (int line = 1; line <= header.tetdb; ++line) {
        schema::BIZTET_Record item{};
        if (!ReadVoucherItem(*Items, header, line, item) || !ItemMatchesJob(item))
            continue;
        const char* debit = nullptr;
        const char* credit = nullptr;
        ItemAccounts(item, Nlofkv, debit, credit);
        // Items that book on neither side of the account are left out; without this they would be
        // subtracted as the opposite side.
        if (!SameAccount(debit, Account) && !SameAccount(credit, Account))
            continue;
        const bool own = SameAccount(side ? debit : credit, Account);
        sum += own ? item.ertek : -item.ertek;
    }
    return sum;
}

bool TKipontozStd::IsOverdue(const schema::BIZFEJ_Record& header) const
{
    // Strictly earlier: a voucher whose fdatum is Today is not yet overdue.
    return CompareDate(header.fdatum, Today) < 0;
}

TTickOffRow TKipontozStd::NewRow(TTickOffRowKind kind, const schema::BIZFEJ_Record& owner)
{
    TTickOffRow row{};
    row.kind = kind;
    // The row starts as zero bytes, but the listings expect blanks in an empty number field.
    std::memset(row.bszam, ' ', sizeof row.bszam);
    std::memset(row.hszam, ' ', sizeof row.hszam);
    row.process = GetVoucherProcessNumber(ProcessItems, owner);
    std::memcpy(row.text, owner.LBszam, sizeof row.text);
    return row;
}

void TKipontozStd::Insert(TTickOffRow& row)
{
    // Row 300 is stored as 1, 44 (256 + 44).
    const size_t number = Rows.size() + 1;
    row.sequence[0] = uint8_t(number >> 8);
    row.sequence[1] = uint8_t(number);
    Rows.push_back(row);
}

// A voucher's row: its own type, number, date, posting day and reference, the
// owner's filing number and text.
TTickOffRow TKipontozStd::VoucherRowOf(const schema::BIZFEJ_Record& voucher, const schema::BIZFEJ_Record& owner)
{
    TTickOffRow row = NewRow(VoucherRow, owner);
    row.btip = voucher.btip;
    std::memcpy(row.bszam, voucher.bszam, 8);
    std::memcpy(row.bdatum, voucher.bdatum, 3);
    // kdatum holds century, year, month and day, so elements 2 and 3 are month and day.
    row.month = voucher.kdatum[2];
    row.day = voucher.kdatum[3];
    row.htip = voucher.htip;
    std::memcpy(row.hszam, voucher.hszam, 8);
    return row;
}

void TKipontozStd::AddInvoiceRow(const schema::BIZFEJ_Record& invoice, int32_t position, double amount)
{
    TTickOffRow row = VoucherRowOf(invoice, invoice);
    row.debit = amount;
    Insert(row);
    Found = true;
    invoiceTotal_ += amount;
    Processed.insert(position);
}

// The settling voucher's own fields; the filing number and the text are the
// owner's, the invoice it settles (itself when it settles none).
void TKipontozStd::AddSettlementRow(const schema::BIZFEJ_Record& voucher, const schema::BIZFEJ_Record& owner,
                                    int32_t position, double amount, bool withRow)
{
    // Marked before the withRow test, so that a voucher merely summed for an invoice is also kept
    // out of the later passes. A second call for the same position changes nothing in the set.
    Processed.insert(position);
    if (!withRow)
        return;
    TTickOffRow row = VoucherRowOf(voucher, owner);
    row.credit = amount;
    Insert(row);
    Found = true;
    settlementTotal_ += amount;
}

// Leaves Found and both totals alone, since its amounts repeat those of the rows before it.
void TKipontozStd::AddBalanceRow(const schema::BIZFEJ_Record& owner, double debit, double credit)
{
    TTickOffRow row = NewRow(BalanceRow, owner);
    row.debit = debit;
    row.credit = credit;
    Insert(row);
}

double TKipontozStd::SettledAmount(const schema::BIZFEJ_Record& invoice, uint8_t mainType, bool withRows)
{
    double total = 0;
    ForEachSettlement(*SecondHeaders, invoice, {3, 4, 7, 8, kStorno},
                      {FirstCounterType(mainType), SecondCounterType(mainType)},
                      [&](const schema::BIZFEJ_Record& voucher, int32_t position) {
                          // Side false is the opposite of the invoice's side, so a payment comes
                          // out positive: invoice 100 and payment 60 leave 40 open.
                          const double amount = VoucherBalance(voucher, false);
                          total += amount;
                          AddSettlementRow(voucher, invoice, position, amount, withRows);
                      });
    return total;
}

void TKipontozStd::TickOffType(uint8_t type, uint8_t mainType, const char (&partner)[6], const PackedDate& from,
                               const PackedDate& to, float tolerance)
{
    Q_ASSERT(mainType == kCustomerInvoice || mainType == kSupplierInvoice);
    const bool invoicePass = type == mainType;
    ForEachPartnerVoucher(*Headers, type, partner, [&](const schema::BIZFEJ_Record& header, int32_t position) {
        if (header.stat == 0 || CompareDate(header.kdatum, from) < 0 || CompareDate(header.kdatum, to) > 0)
            return;
        if (Processed.count(position))
            return;
        const double balance = VoucherBalance(header, invoicePass);
        if (balance == 0)
            return;
        // With OverdueOnly set, a pass over settling vouchers therefore lists nothing.
        if (OverdueOnly && !(invoicePass && IsOverdue(header)))
            return;
        if (invoicePass) {
            // This first walk only sums, as the amount decides whether the invoice is listed. It
            // still marks the vouchers, so those of an unlisted invoice do not turn up later as
            // unmatched.
            const double settled = SettledAmount(header, mainType, false);
            // With a tolerance of 1, an invoice of 100 settled by 99.5 counts as closed and one
            // settled by 98 as open.
            const bool open = ZeroBalance || std::fabs(balance - settled) > tolerance;
            const bool suspense = !SuspenseOnly || (settled > balance && balance > 0);
            if (open && suspense && !WithoutInvoice) {
                AddInvoiceRow(header, position, balance);
                // The second walk adds the settlement rows, which have to follow the invoice row
                // and precede the balance row.
                const double listed = SettledAmount(header, mainType, true);
                AddBalanceRow(header, balance, listed);
            }
            return;
        }
        // A settling voucher no invoice used: listed unless a storno cancels it.
        schema::BIZFEJ_Record referring{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, kVoucherKeyLength);
        // Key 5 finds a voucher by the one it refers to; the read uses the second cursor, so the
        // walk over Headers goes on undisturbed.
        if (ReadOrEnd(*SecondHeaders, op::kGetEqual, &referring, sizeof referring, 5, key)
            && referring.btip == kStorno)
            return;
        AddSettlementRow(header, header, position, balance, true);
        AddBalanceRow(header, 0, balance);
    });
}

} // namespace vouchers::tickoff
