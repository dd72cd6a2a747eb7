/*
 * Settles an invoice by building a cash voucher in memory and saving it through TTetelSave.
 * CreateCashSettlementVoucher chooses the saver, reads row 1 of the invoice, then opens a
 * transaction in which it prepares the header, draws the number and reads the open amount.
 * SaveSettlement fills the item row, saves the voucher, voids an advance with a positive open
 * amount and commits. Messages about a settled invoice and printing wait until the transaction
 * object is gone.
 */
#include "app/vouchers/CashSettlement.h"

#include "app/vouchers/Invalidation.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace vouchers {
namespace {

constexpr uint8_t kCash = 3;
constexpr uint8_t kVatRow = 3;
constexpr char kAnyType = 'c';  // the advance code is not checked against the type's list

// Row 1 of the invoice; false when it has none.
bool FirstRow(TTopMan& man, const THeader& invoice, TRow& row)
{
    uint8_t key[kRowKeyLength];
    RowKeyOf(invoice, 1, key);
    return ops::ReadEqual(man.Biztet(), 0, key, kRowKeyLength, row);
}

// Copies the packed day byte for byte, century included; the three-byte dates of the header hold
// year, month and day only.
void SetDate4(uint8_t (&date)[4], const PackedDate& day)
{
    std::memcpy(date, &day, sizeof date);
}

// The header of the cash voucher before its number and amount.
THeader CashHeader(const TVoucherSettings& settings, const THeader& invoice)
{
    // The general defaults go in first and the cash fields overwrite them, so this order must
    // stay. The caller still has to set btip, the number and ertek.
    THeader header = ZeroHeader();
    InitVoucherHeader(settings, header, true);
    const PackedDate today = TPrfStdDates::Today;
    const uint8_t today3[3] = {today.Year, today.Month, today.Day};
    std::memcpy(header.bdatum, today3, 3);
    SetDate4(header.fdatum, today);
    SetDate4(header.edatum, today);
    SetDate4(header.tdatum, today);
    SetDate4(header.kdatum, today);
    std::memcpy(header.mdatum, today3, 3);
    std::memcpy(header.cdatum, today3, 3);
    header.fizmo = kCash;
    header.htip = invoice.btip;
    std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
    // The reference date has four bytes and the invoice date three, so the century is derived from
    // the invoice's year byte.
    header.hdatum[0] = CenturyOf(invoice.bdatum[0]);
    std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
    header.stat = 1;
    header.muser = UserByte(settings.userNumber);
    header.tetdb = 1;
    std::memcpy(header.ugyf, invoice.ugyf, sizeof header.ugyf);
    header.engjel = 0;
    header.fejjel = 0;
    header.extazon = 0;
    header.res71 = 99;
    std::memset(header.res72, 0, sizeof header.res72);
    std::memcpy(header.LBszam, invoice.LBszam, sizeof header.LBszam);
    return header;
}

// The debit side is fk1 and the credit side fk2; both arguments must supply 8 characters. The
// other two accounts are blanked.
void SetAccounts(TItemImage& item, const char* debit, const char* credit)
{
    std::memcpy(item.fk1, debit, 8);
    std::memcpy(item.fk2, credit, 8);
    SetText(item.fk3, "");
    SetText(item.fk4, "");
}


// The cash voucher of the open amount, saved with the invalidation of an
// advance it voids, inside the caller's transaction; committed when true.
bool SaveSettlement(TTopMan& man, TTetelSave& saver, const THeader& invoice, const TRow& first, bool advance,
                    const QByteArray& partnerAccount, double open, THeader& header, TRecordTransaction& transaction)
{
    const TVoucherSettings& settings = saver.Settings;
    const bool customer = invoice.btip == 1;
    TItems items;
    ClearItems(items);
    TItemImage& item = items[0];
    const QByteArray cashDesk = ops::FixedCode(settings.penztar, 8);
    // Money comes in when a customer pays or a supplier refunds. A customer invoice with 500 open
    // debits the cash desk; with -500 open it credits the desk and debits the partner.
    const bool cashDebit = (invoice.btip == 1 && open > 0) || (invoice.btip == 2 && open < 0);
    if (!advance) {
        item.kod = Sysr().tfkv;
        if (cashDebit)
            SetAccounts(item, cashDesk.constData(), partnerAccount.constData());
        else
            SetAccounts(item, partnerAccount.constData(), cashDesk.constData());
        SetText(item.muszam, "");
        SetText(item.deviza, "");
        std::memcpy(item.ckod, ops::FixedCode(settings.tckod, 8).constData(), 8);
        item.ertek = std::fabs(open);
        item.tettip = 0;
    } else {
        // An advance is posted on its own movement code, whose accounts must resolve; otherwise
        // nothing is saved and the transaction stays uncommitted.
        const uint16_t code = customer ? Ert().eloleg7 : Ert().eloleg8;
        schema::MUSZAM_Record assignment{};
        TMovementAccounts accounts{};
        schema::MOZGAS_Record movement{};
        movement.kod = code;
        if (!ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), QByteArray(12, ' '), assignment,
                                     kAnyType, header.btip, accounts, movement))
            return false;
        // A negative open amount is a repayment, so it falls back to the plain cash movement with
        // the partner account and cash desk, in the same directions as for an ordinary invoice.
        if (open >= 0) {
            item.kod = code;
            std::memcpy(item.fk1, accounts.accounts[0], 8);
            std::memcpy(item.fk2, accounts.accounts[1], 8);
            std::memcpy(item.fk3, accounts.accounts[2], 8);
            std::memcpy(item.fk4, accounts.accounts[3], 8);
        } else {
            item.kod = Sysr().tfkv;
            if (customer)
                SetAccounts(item, partnerAccount.constData(), cashDesk.constData());
            else
                SetAccounts(item, cashDesk.constData(), partnerAccount.constData());
        }
        std::memcpy(item.muszam, assignment.kod, sizeof item.muszam);
        SetText(item.deviza, "");
        // Article, VAT rate, row type and value come from row 1 of the advance invoice, so the
        // value here is that row's and not the open amount.
        std::memcpy(item.ckod, first.ckod, 8);
        item.afa = first.afa;
        item.tettip = first.tettip;
        item.ertek = std::fabs(first.ertek);
    }
    const QByteArray text = ToCp1250(Tr(QStringLiteral("rsKpkiegyenlit=Automatikus készpénzes kiegyenlítés")));
    SetText(item.szoveg, text.constData());

    int count = 1;
    // Voiding applies to a positive open amount only; a repayment leaves the invoice as it stands.
    const bool voidAdvance = advance && open > 0;
    if (voidAdvance) {
        // An advance settled without its VAT rows would book the tax wrong.
        if (!GenerateVatRows(items, man.Mozgas(), man.Ctorzs(), man.Vamtar(), man.Ugyfel(), header, count,
                             Sysr().HomeVatRounding, false, settings))
            return false;
        // GenerateVatRows appends to items and raises count, so the row number set earlier is
        // renewed: one item and one VAT row give 2.
        header.tetdb = uint8_t(count);
        std::memset(header.hdatum + 1, 0, 3);
    }

    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    // The cash voucher is saved before the advance is voided. Each false return from here on
    // leaves without a commit, so neither change is kept alone.
    if (!saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, count, header))
        return false;
    if (voidAdvance) {
        THeader stored{};
        // The invoice is read again by its key, so the invalidation starts from the stored header
        // and not from the caller's copy.
        if (!ops::ReadEqual(man.Bizfej(), 0, &invoice, kVoucherKeyLength, stored))
            return false;
        int32_t invoicePos = 0;
        THeader compare = stored;
        THeader target = stored;
        bool invoiceStopped = false;
        if (!InvalidateWithSaver(saver, man, false, 0, invoiceStopped, invoicePos, compare, target))
            return false;
    }
    try {
        // Commit can fail by returning false or by throwing; the exception's text is shown, and in
        // both cases the caller gets false.
        if (!transaction.Commit())
            return false;
    } catch (const ETranException& e) {
        PrfStd().ShowMsg(e.Message());
        return false;
    }
    return true;
}

} // namespace

bool CreateCashSettlementVoucher(TTopMan& man, const THeader& invoice, TTetelSave* saver,
                                 const TCashVoucherPrint& print)
{
    // Declared outside the branch so that a temporary saver lives until the function returns;
    // settings below refers into it.
    std::unique_ptr<TTetelSave> temporary;
    if (!saver) {
        temporary = std::make_unique<TTetelSave>();
        temporary->BindTables(&man);
        saver = temporary.get();
    }
    const TVoucherSettings& settings = saver->Settings;

    TRow first{};
    const bool hasFirst = FirstRow(man, invoice, first);
    const bool customer = invoice.btip == 1;
    // The partner stands on the debit side of a customer invoice and on the credit side of a
    // supplier invoice. An invoice without row 1 gets a blank account.
    const QByteArray partnerAccount = hasFirst ? QByteArray(customer ? first.fk1 : first.fk2, 8) : QByteArray(8, ' ');
    // The callback may be unset, so it is tested before it is called; without it no invoice is
    // treated as an advance.
    const bool advance = hasFirst && first.tettip != kVatRow && settings.isAdvanceItem
        && settings.isAdvanceItem(first.btip, QByteArray(first.ckod, 8), first.kod);

    // The open amount is read inside the transaction that writes the cash
    // voucher: another workstation settling the invoice meanwhile is seen.
    THeader header{};
    bool settled = false, saved = false;
    {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            return false;
        header = CashHeader(settings, invoice);
        // Type 1 becomes 7 and type 2 becomes 8.
        header.btip = uint8_t(invoice.btip + 6);
        AssignNextVoucherNumber(settings, man.Bizfej(), header);
        const double open = GetVoucherOpenAmount(man.Bizfej(), man.Biztet(), man.Bizdev(), false, partnerAccount,
                                                 invoice, invoice.btip);
        // Anything under half a hundredth counts as paid: 0.004 is settled, 0.01 is not.
        settled = std::fabs(open) < 0.005;
        if (!settled) {
            if (open < 0) {
                // A negative amount reverses the direction of the cash, so the type is swapped and
                // the number is drawn again for the new type.
                header.btip = header.btip == 7 ? 8 : 7;
                AssignNextVoucherNumber(settings, man.Bizfej(), header);
            }
            header.ertek = open;
            saved = SaveSettlement(man, *saver, invoice, first, advance, partnerAccount, open, header, transaction);
        }
    }
    // The transaction's scope has closed by now, so a message waiting for the user does not hold
    // it open.
    if (settled)
        PrfStd().Alert(Tr(QStringLiteral("rsKiegyenlitve=Kiegyenlítve")));
    if (saved && print)
        print(header);
    return saved;
}

} // namespace vouchers
