/*
 * Finds invoices with a small open remainder and books the voucher that clears one. The collecting
 * half walks the invoice headers of each side by partner, lets an open-item table net the
 * settlements and turns what lies within the threshold into rows. The posting half takes one row,
 * claims its invoice in a transaction, compares the settled total with the one stored at listing,
 * and saves a one-item voucher under the next KE number. Both halves take that total from the same
 * function, without which the comparison would mean nothing.
 */
#include "app/banking/clearing/rules/WriteOff.h"

#include "app/banking/clearing/rules/SettlingHeader.h"
#include "app/vouchers/OpenItems.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace clearing {
namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;
using vouchers::THeader;

constexpr uint8_t kWriteOffCustomerCredit = 3, kWriteOffSupplierDebit = 4, kWriteOffMark = 99;
constexpr uint16_t kWriteOffMovement = 999;
constexpr int kWriteOffNumberKey = 1, kWriteOffPartnerKey = 2;
// Settlements that differ by less are the same.
constexpr double kSettledTolerance = 0.005;

// The bytes are century, year, month and day: 20, 24, 3, 15 gives 2024-03-15. Zero bytes give an
// invalid date, which the walk skips.
QDate WriteOffDate4(const uint8_t* d) { return QDate(d[0] * 100 + d[1], d[2], d[3]); }

bool FirstRow(TTopMan& man, const THeader& invoice, vouchers::TRow& row)
{
    uint8_t key[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(invoice, 1, key);
    return ops::ReadEqual(man.Biztet(), 0, key, vouchers::kRowKeyLength, row);
}

// Every settlement of the invoice on the side's accounts, whatever its
// date; its value when nothing is left open.
double SettledWhateverTheDate(TTopMan& man, TTopFile& reread, const vouchers::TAccountList& accounts,
                              const THeader& invoice, bool customer)
{
    vouchers::TOpenItemTable table;
    table.Sorted = false;
    // The empty date text sets no end date, unlike the listing's call, which passes the last day
    // of the period.
    vouchers::AddIfOpenVoucher(invoice, customer ? 1 : 2, false, man.Bizdev(), accounts, *man.Biztet(), reread,
                               QString(), table);
    vouchers::TOpenItem item{};
    if (table.Execute(mtFirst, &item))
        return item.settled;
    // No open entry came back, so the amount the invoice booked on the accounts stands for what
    // was settled.
    return vouchers::SumVoucherAccountAmount(accounts, invoice, man.Biztet(), customer ? 0 : 1);
}

// Works in two passes: the walk fills the table with open items, then the table is read and each
// invoice fetched again by its position. walk and reread must be separate handles, or reads
// through reread would move the walk's place in the key.
void WriteOffCollectSide(TTopMan& man, TTopFile& walk, TTopFile& reread, const TWriteOffParams& p, bool customer,
                 std::vector<TWriteOffRow>& rows)
{
    const vouchers::TAccountList& accounts = customer ? p.customerAccounts : p.supplierAccounts;
    const uint8_t type = customer ? 1 : 2;
    const QByteArray from = ToCp1250(p.fromPartner.trimmed());
    const QByteArray to = ToCp1250(p.toPartner.trimmed());
    vouchers::TOpenItemTable table;
    table.Sorted = false;
    const QString toText = p.to.toString(QStringLiteral("yyyy.MM.dd"));
    THeader header = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = type;
    // The key bytes after the partner code stay zero, so the walk starts before that partner's
    // first voucher.
    std::memcpy(key + 1, ops::FixedCode(from, 6).constData(), 6);
    walk.DataLen = sizeof header;
    // The key orders by type and then partner, so the first header of another type or above the
    // upper code ends the walk. An empty upper code runs to the end of the type.
    for (bool more = walk.btrv(op::kGetGreaterOrEqual, &header, kWriteOffPartnerKey, key);
         more && header.btip == type && (to.isEmpty() || QByteArray(header.ugyf, 6).trimmed() <= to);
         more = walk.btrv(op::kGetNext, &header, kWriteOffPartnerKey, key)) {
        // A Btrieve read writes the returned length back here, so it is set again at the top,
        // where no continue can skip it.
        walk.DataLen = sizeof header;
        // Stopping leaves before the table is read, so this side adds no rows.
        if (p.step && !p.step(header))
            return;
        const QDate posted = WriteOffDate4(header.kdatum);
        if (header.stat == 0 || header.ertek == 0 || !posted.isValid() || posted < p.from || posted > p.to)
            continue;
        // The copy in memory takes the amount booked on the side's accounts in place of its own
        // total, and the open item is built from that.
        header.ertek = vouchers::SumVoucherAccountAmount(accounts, header, man.Biztet(), customer ? 0 : 1);
        if (header.ertek == 0)
            continue;
        vouchers::AddIfOpenVoucher(header, customer ? 1 : 2, true, man.Bizdev(), accounts, *man.Biztet(), reread,
                                   toText, table);
    }
    vouchers::TOpenItem item{};
    for (bool found = table.Execute(mtFirst, &item); found; found = table.Execute(mtNext, &item)) {
        // The tiny allowance keeps a remainder equal to the threshold: with 0.1, 1.1 less 1.0
        // comes out as 0.10000000000000009 and still counts. Overpaid invoices qualify too, as the
        // sign is dropped.
        if (std::abs(item.value - item.settled) > p.threshold + 1e-9)
            continue;
        TWriteOffRow row;
        uint8_t direct[engine::kMaxKeyLength] = {};
        reread.DataLen = sizeof row.invoice;
        // The row gets the invoice as stored, not the walk's copy with the changed amount.
        if (!reread.GetDirect(item.position, &row.invoice, 0, direct))
            continue;
        row.customer = customer;
        row.amount = item.value, row.settled = item.settled;
        row.foreignAmount = item.foreignValue, row.foreignSettled = item.foreignSettled;
        row.currency = FromCp1250(QByteArrayView(item.currency, 3)).trimmed();
        // May differ from settled: of 100, 99.5 settled within the period and 0.5 after it give
        // settled 99.5 but settledAll 100.
        row.settledAll = SettledWhateverTheDate(man, reread, accounts, row.invoice, customer);
        vouchers::TRow first{};
        if (FirstRow(man, row.invoice, first))
            row.job = FromCp1250(QByteArrayView(first.muszam, 12)).trimmed();
        rows.push_back(row);
    }
}

} // namespace

std::vector<TWriteOffRow> CollectWriteOffRows(TTopMan& man, const TWriteOffParams& params)
{
    std::vector<TWriteOffRow> rows;
    TTopFile& reread = *man.Bizfej();
    // Set between the two calls so that the second one answers a handle of its own.
    man.ForceNew = true;
    TTopFile& walk = *man.Bizfej();
    WriteOffCollectSide(man, walk, reread, params, true, rows);
    WriteOffCollectSide(man, walk, reread, params, false, rows);
    return rows;
}

// Reads downward from KE999999 and stops at the first voucher of type 3 or 4, stepping over KE
// numbers of other types. With KE000041 found, the answer is KE000042; with none found, last stays
// 0.
QByteArray NextWriteOffNumber(TTopFile& bizfej)
{
    THeader found = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, "KE999999", 8);
    long long last = 0;
    bizfej.DataLen = sizeof found;
    for (bool more = bizfej.btrv(op::kGetLessOrEqual, &found, kWriteOffNumberKey, key);
         more && QByteArray(found.bszam, 2) == "KE"; more = bizfej.btrv(op::kGetPrevious, &found, kWriteOffNumberKey, key)) {
        if (found.btip == kWriteOffCustomerCredit || found.btip == kWriteOffSupplierDebit) {
            last = QByteArray(found.bszam + 2, 6).toLongLong();
            break;
        }
        bizfej.DataLen = sizeof found;
    }
    if (last >= 999999)
        throw EBorvikaException(QStringLiteral("Elfogyott a kerekítő bizonylatok sorszáma: KE999999"));
    return "KE" + QByteArray::number(last + 1).rightJustified(6, '0');
}

bool PostWriteOff(TTopMan& man, const TWriteOffRow& row, double remainder, double foreignRemainder,
                  const QString& job, const TWriteOffPosting& posting, TPassedOver& passedOver)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(man.Bizfej()->StatusText());
    // The invoice is read again by its voucher key inside the transaction, so the checks below
    // judge the current record and not the listed copy.
    const TRecordClaim<THeader> claim(*man.Bizfej(), 0, &row.invoice, vouchers::kVoucherKeyLength);
    if (!claim.Found())
        return false;
    const THeader& invoice = claim.Current();
    const vouchers::TAccountList& accounts = row.customer ? posting.customerAccounts : posting.supplierAccounts;
    // Another workstation wrote the remainder off (or anything settled the
    // invoice) since the list: posting it again would over-clear it.
    if (std::abs(SettledWhateverTheDate(man, *man.Bizfej(), accounts, invoice, row.customer) - row.settledAll)
        > kSettledTolerance) {
        passedOver.Add(BizIdShortText(&invoice, QLatin1Char('b')));
        return false;
    }
    vouchers::TRow first{};
    if (!FirstRow(man, invoice, first))
        return false;
    vouchers::TTetelSave saver;
    saver.BindTables(&man);
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(saver.Settings, header, true);
    header.btip = row.customer ? kWriteOffCustomerCredit : kWriteOffSupplierDebit;
    const QByteArray number = NextWriteOffNumber(*man.Bizfej());
    std::memcpy(header.bszam, number.constData(), 8);
    DateAndReferToInvoice(header, posting.date, invoice);
    std::memset(header.fdatum, 0, sizeof header.fdatum);
    header.fizmo = 0;
    std::memcpy(header.ugyf, invoice.ugyf, 6);
    header.res71 = kWriteOffMark;

    const QByteArray debit(first.fk1, 8), credit(first.fk2, 8);
    // The invoice account is the side of the first row found in the account list; the credit side
    // is taken when the debit side is not in it.
    const QByteArray invoiceAccount = vouchers::AccountInList(accounts, debit) ? debit : credit;
    // A customer who paid 995 of 1000 leaves 5, a loss; 5 left unpaid to a supplier is a gain.
    // Negative remainders turn both around.
    const bool loss = row.customer ? remainder >= 0 : remainder < 0;
    vouchers::TItems items;
    vouchers::ClearItems(items);
    vouchers::TItemImage& item = items[0];
    item.kod = kWriteOffMovement;
    std::memcpy(item.ckod, ops::FixedCode(Sysr().tckod, 8).constData(), 8);
    std::memcpy(item.muszam, ops::FixedCode(ToCp1250(job), 12).constData(), 12);
    // A loss debits the loss account and credits the invoice account, a gain debits the invoice
    // account and credits the gain account. The direction carries the sign, so ertek is stored as
    // an absolute amount.
    std::memcpy(item.fk1, (loss ? ops::FixedCode(posting.loss, 8) : invoiceAccount).constData(), 8);
    std::memcpy(item.fk2, (loss ? invoiceAccount : ops::FixedCode(posting.gain, 8)).constData(), 8);
    vouchers::SetText(item.szoveg, "");
    item.ertek = std::abs(remainder);
    if (foreignRemainder != 0) {
        item.devertek = foreignRemainder;
        std::memcpy(item.deviza, ops::FixedCode(ToCp1250(row.currency), 3).constData(), 3);
    } else {
        vouchers::SetText(item.deviza, "");
    }
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    // The short circuit reaches Commit only after the saver has accepted the voucher.
    return saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, 1, header) && transaction.Commit();
}

} // namespace clearing
