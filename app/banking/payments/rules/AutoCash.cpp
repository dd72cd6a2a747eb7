/*
 * Books cash vouchers for cash-paid invoices in two phases: the candidates are first read into a
 * list, then taken one by one. For each, the item rows are checked against the chosen accounts,
 * the movement code is resolved into accounts, and SettleOne reads the open amount and saves the
 * voucher within one transaction. One TTetelSave serves the whole run, its cash desk set anew for
 * every voucher. An invoice that fails its checks or its save is passed over, while an unresolved
 * movement code ends the run.
 */
#include "app/banking/payments/rules/AutoCash.h"

#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace payments {
namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;
using vouchers::THeader;

constexpr uint8_t kCash = 3;
// The key starts with the voucher type, then the two-digit year, month and day of the posting
// date; CashPaidInvoices lays out its start value in this order.
constexpr int kPostingDateKey = 4;
constexpr uint8_t kCashVoucherMark = 99;
constexpr char kAnyType = 'c';  // the code is not checked against the type's list

// The bytes are century, year, month and day: 20, 24, 3, 15 give 2024-03-15. A zeroed date gives
// an invalid QDate, so test it before comparing.
QDate Date4(const uint8_t* d) { return QDate(d[0] * 100 + d[1], d[2], d[3]); }

// Every item row exists and books its partner side on a listed account.
bool RowsOnListedAccounts(TTopMan& man, const THeader& invoice, const TAutoCashParams& params)
{
    // Rows are numbered from 1 and read singly. One missing row refuses the invoice; with tetdb 0
    // the loop does not run and the answer is true.
    for (int line = 1; line <= invoice.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(invoice, uint8_t(line), key);
        vouchers::TRow row{};
        if (!ops::ReadEqual(man.Biztet(), 0, key, vouchers::kRowKeyLength, row))
            return false;
        const QByteArray account(params.side == 1 ? row.fk1 : row.fk2, 8);
        if (!vouchers::AccountInList(params.accounts, account))
            return false;
    }
    return true;
}

// A cash account of kind 1, or of kind 2 whose balance covers the amount.
bool CashCovers(TTopMan& man, const QByteArray& cashAccount, double amount)
{
    schema::SZAMLA_Record account{};
    if (!ops::ReadEqual(man.Szamla(), 0, cashAccount.constData(), 8, account))
        return false;
    // The half-hundredth of tolerance absorbs floating-point noise: for 100.00 a balance of 99.996
    // is enough, 99.99 is not. A kind other than 1 and 2 is refused.
    return account.tipus == 1 || (account.tipus == 2 && account.egyenleg >= amount - 0.005);
}

// The cash voucher is dated by the invoice's posting date, not by today, and points back to the
// invoice through htip, hszam and hdatum.
THeader CashHeader(const vouchers::TVoucherSettings& settings, const THeader& invoice, double open)
{
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    // 1 becomes 7 and 2 becomes 8, the same types that SettleCashInvoices passes as side + 6 when
    // it resolves the accounts.
    header.btip = uint8_t(invoice.btip + 6);
    std::memcpy(header.bdatum, invoice.kdatum + 1, 3);
    for (uint8_t* field : {header.kdatum, header.tdatum, header.fdatum, header.edatum}) {
        // A century byte of 0 is not copied on but worked out from the two-digit year.
        field[0] = invoice.kdatum[0] ? invoice.kdatum[0] : vouchers::CenturyOf(invoice.kdatum[1]);
        std::memcpy(field + 1, invoice.kdatum + 1, 3);
    }
    header.fizmo = kCash;
    header.stat = 1;
    header.htip = invoice.btip;
    std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
    header.hdatum[0] = vouchers::CenturyOf(invoice.bdatum[0]);
    std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
    header.tetdb = 1;
    std::memcpy(header.ugyf, invoice.ugyf, sizeof header.ugyf);
    header.ertek = open;
    header.fejjel = 0;
    std::memset(header.res72, 0, sizeof header.res72);
    header.extazon = 0;
    header.res71 = kCashVoucherMark;
    return header;
}

vouchers::TItems CashItem(uint16_t code, const vouchers::TMovementAccounts& accounts, double open)
{
    vouchers::TItems items;
    vouchers::ClearItems(items);
    vouchers::TItemImage& item = items[0];
    item.kod = code;
    std::memcpy(item.fk1, accounts.accounts[0], 8);
    std::memcpy(item.fk2, accounts.accounts[1], 8);
    std::memcpy(item.fk3, accounts.accounts[2], 8);
    std::memcpy(item.fk4, accounts.accounts[3], 8);
    vouchers::SetText(item.muszam, "");
    vouchers::SetText(item.deviza, "");
    std::memcpy(item.ckod, ops::FixedCode(Sysr().tckod, 8).constData(), 8);
    item.ertek = open;
    const QByteArray text = ToCp1250(Tr(QStringLiteral("rsKpkiegyenlit=Automatikus készpénzes kiegyenlítés")));
    vouchers::SetText(item.szoveg, text.constData());
    return items;
}

// The open amount is read inside the transaction that writes the cash
// voucher, so a settlement saved meanwhile elsewhere is seen.
bool SettleOne(TTopMan& man, vouchers::TTetelSave& saver, const THeader& invoice, uint16_t code,
               const vouchers::TMovementAccounts& accounts, int side)
{
    // Commit is the last step, reached only after SaveNew has succeeded; every other way out
    // leaves without it.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    const double open = vouchers::GetVoucherOpenAmount(man.Bizfej(), man.Biztet(), man.Bizdev(), false,
                                                       QByteArray(8, ' '), invoice, invoice.btip);
    // Compared in hundredths, so a remainder of 0.004 counts as settled (0.4 rounds to 0). A
    // negative open amount is left alone too.
    if (std::round(open * 100) <= 0)
        return false;
    // For a customer invoice the cash account is the first of the movement, for a supplier invoice
    // the second. Only the supplier side pays out, so only there is the cover checked.
    const QByteArray cashAccount(side == 1 ? accounts.accounts[0] : accounts.accounts[1], 8);
    if (side == 2 && !CashCovers(man, cashAccount, open))
        return false;
    // Must come before CashHeader and the numbering copy below, as both work from these settings.
    saver.Settings.penztar = cashAccount;
    THeader header = CashHeader(saver.Settings, invoice, open);
    const vouchers::TItems items = CashItem(code, accounts, open);
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    try {
        // Nobody types this number: numbered whatever the numbering switch.
        vouchers::TVoucherSettings numbering = saver.Settings;
        // Only the copy is changed, so the saver's own switch stays as loaded.
        numbering.autoNumbering = true;
        vouchers::AssignNextVoucherNumber(numbering, man.Bizfej(), header);
        if (!saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, 1, header))
            return false;
        return transaction.Commit();
    } catch (const Exception& e) {
        // The message is shown and false returned, so the caller goes on with the next invoice.
        PrfStd().Alert(e.Message());
        return false;
    }
}

// The cash-paid live invoices of the side posted in the period, by key 4;
// read before anything is saved, as the saves move the file's cursor.
std::vector<THeader> CashPaidInvoices(TTopFile& bizfej, const TAutoCashParams& params)
{
    std::vector<THeader> found;
    const uint8_t type = uint8_t(params.side);
    THeader invoice = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = type;
    key[1] = uint8_t(params.from.year() % 100), key[2] = uint8_t(params.from.month()), key[3] = uint8_t(params.from.day());
    // Btrieve takes the buffer size in DataLen and returns the record's length there, so it is set
    // again before each read.
    bizfej.DataLen = sizeof invoice;
    for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &invoice, kPostingDateKey, key);
         more && invoice.btip == type; more = bizfej.btrv(op::kGetNext, &invoice, kPostingDateKey, key)) {
        bizfej.DataLen = sizeof invoice;
        const QDate posted = Date4(invoice.kdatum);
        // In key order the first date after the period ends the walk. An invalid date must not end
        // it; such a record is only skipped below.
        if (posted.isValid() && posted > params.to)
            break;
        if (invoice.stat == 1 && invoice.fizmo == kCash && posted.isValid() && posted >= params.from)
            found.push_back(invoice);
    }
    return found;
}

} // namespace

TAutoCashResult SettleCashInvoices(TTopMan& man, const TAutoCashParams& params,
                                   const std::function<void(const QString&, int, int)>& progress)
{
    TAutoCashResult result;
    const uint16_t code = params.side == 1 ? Ert().kpkiegy : Ert().kpkiegysz;
    vouchers::TTetelSave saver;
    saver.BindTables(&man);
    saver.LoadProcessRules();
    const std::vector<THeader> invoices = CashPaidInvoices(*man.Bizfej(), params);
    int reached = 0;
    for (const THeader& invoice : invoices) {
        // Counted before the check, so the progress may jump, say from 3 to 7 when invoices 4 to 6
        // are passed over.
        ++reached;
        if (!RowsOnListedAccounts(man, invoice, params))
            continue;
        if (progress)
            progress(BizIdText(&invoice, u'b'), reached, int(invoices.size()));
        // Zeroed anew for every invoice, so nothing filled in for the previous one carries over.
        schema::MUSZAM_Record assignment{};
        vouchers::TMovementAccounts accounts{};
        schema::MOZGAS_Record movement{};
        movement.kod = code;
        if (!vouchers::ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), QByteArray(12, ' '),
                                               assignment, kAnyType, params.side + 6, accounts, movement)) {
            // Vouchers booked before this point stay, as each was committed in its own
            // transaction.
            result.stopped = true;
            break;
        }
        // Counts committed vouchers only; one that was already settled, not covered or not saved
        // adds nothing.
        if (SettleOne(man, saver, invoice, code, accounts, params.side))
            ++result.booked;
    }
    return result;
}

} // namespace payments
