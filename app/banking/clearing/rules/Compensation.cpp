/*
 * Offsets what a partner owes on its invoices against what it is owed. CollectOpenItems walks the
 * partner's type 1 and then type 2 invoices, works out the settled part of each and puts the open
 * ones on two sides; CompensationRows turns the ticked ones into amounts, and PostCompensation
 * writes one voucher for each. Listing and posting share Settled, so the check before posting
 * compares figures made the same way. The walk needs its own Bizfej instance, because Settled
 * moves the cursor of the ordinary one.
 */
#include "app/banking/clearing/rules/Compensation.h"

#include "app/banking/clearing/rules/SettlingHeader.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace clearing {
namespace {

namespace op = engine::op;
using vouchers::THeader;
namespace ops = vouchers::ops;

// A type 9 voucher as the first reference to an invoice closes it in full, whatever its amount;
// see Settled.
constexpr uint8_t kCustomerInvoice = 1, kSupplierInvoice = 2, kCustomerCredit = 3, kSupplierDebit = 4,
                  kStorno = 9;
// The keys as the reads below build them: 1 starts with the voucher number, 2 is type, partner and
// number, 5 is the type, number and date of the invoice referred to.
constexpr int kNumberKey = 1, kPartnerKey = 2, kReferenceKey = 5;
// A remainder up to this counts as settled: 1000 against 999.50 is closed, 1000 against 998 is
// open.
constexpr double kOpen = 0.99;
// Remainders that differ by less are the same.
constexpr double kSameAmount = 0.005;

// The bytes are century, year, month and day, so 20, 24, 3, 15 is 15 March 2024. The century alone
// does not make a date: with the other three zero the result is a null QDate.
QDate Date4(const uint8_t* d) { return d[1] || d[2] || d[3] ? QDate(d[0] * 100 + d[1], d[2], d[3]) : QDate(); }

// The live vouchers of the partner and types whose number is the invoice's.
double SettledByNumber(TTopFile& bizfej, const THeader& invoice, std::initializer_list<uint8_t> types)
{
    // This adds the header totals, not the account rows as Settled does for vouchers that refer to
    // the invoice.
    double sum = 0;
    for (const uint8_t type : types) {
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = type;
        std::memcpy(key + 1, invoice.ugyf, 6);
        std::memcpy(key + 7, invoice.bszam, 8);
        // A Btrieve call also returns the record length through this field, so it is set again
        // before each read.
        bizfej.DataLen = sizeof header;
        for (bool more = bizfej.btrv(op::kGetEqual, &header, kPartnerKey, key); more;
             more = bizfej.btrv(op::kGetNext, &header, kPartnerKey, key)) {
            // Get-next runs on past the last equal key, so the record itself must show that the
            // group has ended.
            if (header.btip != type || std::memcmp(header.ugyf, invoice.ugyf, 6) != 0
                || std::memcmp(header.bszam, invoice.bszam, 8) != 0)
                break;
            if (header.stat > 0)
                sum += header.ertek;
            bizfej.DataLen = sizeof header;
        }
    }
    return sum;
}

// Returns how much of the invoice is settled. Vouchers that refer to it by type, number and date
// come first; only when there are none does the match by partner and number decide.
double Settled(TTopFile& bizfej, TTopFile& biztet, const vouchers::TAccountList& accounts, const THeader& invoice,
               double amount, bool customer)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = invoice.btip;
    std::memcpy(key + 1, invoice.bszam, 8);
    std::memcpy(key + 9, invoice.bdatum, 3);
    THeader header = vouchers::ZeroHeader();
    bizfej.DataLen = sizeof header;
    // hdatum has a leading century byte and bdatum has none, hence the offset of one.
    const auto refers = [&] {
        return header.htip == invoice.btip && std::memcmp(header.hszam, invoice.bszam, 8) == 0
               && std::memcmp(header.hdatum + 1, invoice.bdatum, 3) == 0;
    };
    bool more = bizfej.btrv(op::kGetEqual, &header, kReferenceKey, key);
    // No voucher names this invoice, so those that merely carry its number are taken: types 3 and
    // 7 for a customer invoice, 4 and 8 for a supplier one.
    if (!more || !refers())
        return customer ? SettledByNumber(bizfej, invoice, {kCustomerCredit, 7})
                        : SettledByNumber(bizfej, invoice, {kSupplierDebit, 8});
    // Returning the full amount makes the remainder zero, so the caller drops the invoice from the
    // open items.
    if (header.btip == kStorno)
        return amount;
    double sum = 0;
    // The first record is already in header from the test above, so the loop uses it before it
    // reads on.
    for (; more && refers(); more = bizfej.btrv(op::kGetNext, &header, kReferenceKey, key)) {
        if (header.stat > 0 && std::memcmp(header.ugyf, invoice.ugyf, 6) == 0)
            sum += vouchers::SumVoucherAccountAmountByKind(accounts, header, &biztet, customer ? 0 : 1,
                                                           customer ? 1 : 2);
        bizfej.DataLen = sizeof header;
    }
    return sum;
}

// Adds one invoice type of the partner to items. The zero bytes after the partner code place the
// read before its first number. The walk must be another instance than man.Bizfej(), or the reads
// in Settled would lose its place.
void CollectSide(TTopMan& man, TTopFile& walk, const QByteArray& partner, const vouchers::TAccountList& accounts,
                 bool customer, TOpenItems& items)
{
    const uint8_t type = customer ? kCustomerInvoice : kSupplierInvoice;
    THeader invoice = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = type;
    std::memcpy(key + 1, partner.constData(), 6);
    walk.DataLen = sizeof invoice;
    for (bool more = walk.btrv(op::kGetGreaterOrEqual, &invoice, kPartnerKey, key);
         more && invoice.btip == type && QByteArray(invoice.ugyf, 6) == partner;
         more = walk.btrv(op::kGetNext, &invoice, kPartnerKey, key)) {
        // Set here at the top because each continue below goes straight to the next read.
        walk.DataLen = sizeof invoice;
        if (invoice.stat == 0 || invoice.ertek == 0)
            continue;
        const double amount = vouchers::SumVoucherAccountAmount(accounts, invoice, man.Biztet(), customer ? 0 : 1);
        // Nothing of this invoice is booked on the listed accounts, so there is nothing to offset.
        if (std::abs(amount) <= 0.01)
            continue;
        const double settled = Settled(*man.Bizfej(), *man.Biztet(), accounts, invoice, amount, customer);
        if (std::abs(settled - amount) <= kOpen)
            continue;
        TOpenItem item;
        // The record begins with its primary key, so its first bytes are enough to find the
        // invoice again when posting.
        std::memcpy(item.key, &invoice, sizeof item.key);
        item.caption = BizIdShortText(&invoice, QLatin1Char('b'));
        item.value = std::abs(amount - settled);
        item.remainder = amount - settled;
        item.due = Date4(invoice.fdatum);
        item.customer = customer;
        // A customer invoice of 1000 with 400 settled goes left with value 600. A supplier invoice
        // of 1000 with 1300 settled also goes left, with value 300 and remainder -300. Equal flags
        // mean left, different ones right.
        const bool under = settled < amount;
        (under == customer ? items.left : items.right).push_back(item);
    }
}

// The ticked invoice as stored now, claimed in the run's transaction.
THeader ReadInvoice(TTopMan& man, const TOpenItem& item, vouchers::TRow& first)
{
    // The invoice is read again by its key, as it may have been changed or deleted since it was
    // listed.
    const TRecordClaim<THeader> claim(*man.Bizfej(), 0, item.key, vouchers::kVoucherKeyLength);
    if (!claim.Found())
        throw EBorvikaException(QStringLiteral("A bizonylat nem létezik: ") + item.caption);
    const THeader invoice = claim.Current();
    // Item 1 supplies the accounts for the settling voucher, so an invoice without it cannot be
    // posted.
    uint8_t rowKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(invoice, 1, rowKey);
    if (!ops::ReadEqual(man.Biztet(), 0, rowKey, vouchers::kRowKeyLength, first))
        throw EBorvikaException(QStringLiteral("A bizonylatnak nincs tétele: ") + item.caption);
    return invoice;
}

// Pads to three digits, 7 to "007", so that the text order of the numbers is their numeric order,
// which the search for the highest one needs. Callers stop at 999, since padding does not shorten
// a longer number.
QByteArray Counter(int value) { return QByteArray::number(value).rightJustified(3, '0'); }

} // namespace

TOpenItems CollectOpenItems(TTopMan& man, const QString& partner, const vouchers::TAccountList& customerAccounts,
                            const vouchers::TAccountList& supplierAccounts)
{
    TOpenItems items;
    const QByteArray code = ops::FixedCode(ToCp1250(partner.trimmed()), 6);
    man.Bizfej(); // the settlement reads keep the first cursor, the walk gets its own
    man.ForceNew = true;
    // One instance serves both sides, since CollectSide positions it afresh by type and partner.
    TTopFile& walk = *man.Bizfej();
    CollectSide(man, walk, code, customerAccounts, true, items);
    CollectSide(man, walk, code, supplierAccounts, false, items);
    return items;
}

bool CompensationAllowed(double leftTicked, double rightTicked, const std::optional<TPartRow>& selected)
{
    if (leftTicked == rightTicked)
        return true;
    const int larger = leftTicked > rightTicked ? 0 : 1;
    // With 1000 left and 700 right the selected left row must be worth more than 300. A row of
    // exactly 300 is refused, because its voucher would post zero.
    return selected && selected->side == larger && selected->ticked
           && selected->value > std::abs(leftTicked - rightTicked);
}

QByteArray FirstCompensationNumber(TTopFile& bizfej, char mark)
{
    const QByteArray prefix = QByteArray("!") + mark;
    THeader found = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, (prefix + "999999").constData(), 8);
    bizfej.DataLen = sizeof found;
    // The nearest lower number may belong to another mark or not be there at all; both mean that
    // this mark is unused.
    if (!bizfej.btrv(op::kGetLessOrEqual, &found, kNumberKey, key) || !QByteArray(found.bszam, 8).startsWith(prefix))
        return prefix + "001001";
    // "!M012007" gives counter 12, so the new compensation starts at "!M013001". The serial of the
    // number found does not matter.
    const int counter = QByteArray(found.bszam + 2, 3).toInt() + 1;
    if (counter > 999)
        throw EBorvikaException(QStringLiteral("Elfogyott a kompenzálás sorszáma: ") + QString::fromLatin1(prefix));
    return prefix + Counter(counter) + "001";
}

QByteArray NextCompensationNumber(const QByteArray& number)
{
    // "!M013001" becomes "!M013002". The first five characters stay, as they hold the vouchers of
    // one compensation together.
    const int serial = number.mid(5, 3).toInt() + 1;
    if (serial > 999)
        throw EBorvikaException(QStringLiteral("Elfogyott a kompenzálás sorszáma: ") + QString::fromLatin1(number.left(5)));
    return number.left(5) + Counter(serial);
}

// The selected indexes count within the ticked vectors, not within the full lists. An index that
// matches no row leaves all amounts whole and the sides unequal, so CompensationAllowed has to be
// asked first.
std::vector<TCompensationRow> CompensationRows(const std::vector<TOpenItem>& leftTicked,
                                               const std::vector<TOpenItem>& rightTicked, int selectedLeft,
                                               int selectedRight)
{
    double left = 0, right = 0;
    for (const TOpenItem& item : leftTicked)
        left += item.value;
    for (const TOpenItem& item : rightTicked)
        right += item.value;
    std::vector<TCompensationRow> rows;
    for (size_t n = 0; n < leftTicked.size(); ++n) {
        // With 600 and 400 ticked left, 700 right and the 400 selected, the difference of 300
        // comes off it: the left posts 600 and 100, the right 700.
        const bool part = left > right && int(n) == selectedLeft;
        rows.push_back({leftTicked[n], true, leftTicked[n].value - (part ? left - right : 0)});
    }
    for (size_t n = 0; n < rightTicked.size(); ++n) {
        const bool part = right > left && int(n) == selectedRight;
        rows.push_back({rightTicked[n], false, rightTicked[n].value - (part ? right - left : 0)});
    }
    return rows;
}

bool PostCompensation(TTopMan& man, const TCompensationRun& run)
{
    if (run.rows.empty())
        return true;
    const TSysr& sysr = Sysr();
    vouchers::TTetelSave saver;
    saver.BindTables(&man);
    // Opened before the checks, so that the remainders are compared and the vouchers written in
    // one transaction. Each exit before Commit leaves it uncommitted.
    TRecordTransaction transaction(true);
    // The items offset one another: one another workstation settled since
    // the list stops the whole run, named.
    TPassedOver passedOver;
    // The first pass only checks. It ends before any voucher is written, so the run's own postings
    // cannot alter the sums it compares, and the message can name all changed items at once.
    for (const TCompensationRow& row : run.rows) {
        vouchers::TRow first{};
        const THeader invoice = ReadInvoice(man, row.item, first);
        const vouchers::TAccountList& accounts = row.item.customer ? run.customerAccounts : run.supplierAccounts;
        const double amount =
            vouchers::SumVoucherAccountAmount(accounts, invoice, man.Biztet(), row.item.customer ? 0 : 1);
        const double settled = Settled(*man.Bizfej(), *man.Biztet(), accounts, invoice, amount, row.item.customer);
        // The signed remainder is compared, so an invoice that went from under- to over-settled by
        // the same amount is noticed too.
        if (std::abs(amount - settled - row.item.remainder) > kSameAmount)
            passedOver.Add(row.item.caption);
    }
    if (!passedOver.IsEmpty())
        throw EBorvikaException(passedOver.Text());
    QByteArray number;
    const QByteArray partner = ops::FixedCode(ToCp1250(run.partner.trimmed()), 6);
    const QByteArray account = ops::FixedCode(run.account, 8);
    for (const TCompensationRow& row : run.rows) {
        vouchers::TRow first{};
        const THeader invoice = ReadInvoice(man, row.item, first);
        // Only the first number comes from the table; the rest count on from it. Asking the table
        // again would find the voucher just written and raise the counter, giving "!M014001"
        // instead of "!M013002".
        number = number.isEmpty() ? FirstCompensationNumber(*man.Bizfej(), run.mark) : NextCompensationNumber(number);
        THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(saver.Settings, header, false);
        // The side decides the type, not the kind of invoice: an over-settled supplier invoice on
        // the left also gets type 3.
        header.btip = row.left ? kCustomerCredit : kSupplierDebit;
        std::memcpy(header.bszam, number.constData(), 8);
        DateAndReferToInvoice(header, run.date, invoice);
        std::memcpy(header.ugyf, partner.constData(), 6);
        header.tura = invoice.tura;

        const vouchers::TAccountList& accounts = row.item.customer ? run.customerAccounts : run.supplierAccounts;
        // The invoice's own account is looked for in fk1 for a customer and in fk2 for a supplier;
        // if that one is not on the list, the opposite account is used.
        const QByteArray own = row.item.customer ? QByteArray(first.fk1, 8) : QByteArray(first.fk2, 8);
        const QByteArray other = row.item.customer ? QByteArray(first.fk2, 8) : QByteArray(first.fk1, 8);
        const QByteArray invoiceAccount = vouchers::AccountInList(accounts, own) ? own : other;
        vouchers::TItems items;
        vouchers::ClearItems(items);
        vouchers::TItemImage& item = items[0];
        // The movement code fills the row first, so that the fields set below have the last word.
        item.kod = sysr.tfkv;
        vouchers::FillRowFromMovementCode(man.Mozgas(), item);
        std::memcpy(item.ckod, ops::FixedCode(sysr.tckod, 8).constData(), 8);
        // Left rows put the compensation account in fk1, right rows in fk2. With 700 on both sides
        // it gets 700 in each, and the run leaves no balance on it.
        std::memcpy(item.fk1, (row.left ? account : invoiceAccount).constData(), 8);
        std::memcpy(item.fk2, (row.left ? invoiceAccount : account).constData(), 8);
        vouchers::SetText(item.muszam, "");
        vouchers::SetText(item.deviza, "");
        vouchers::SetText(item.szoveg, ToCp1250(QStringLiteral("Kompenzálás")).constData());
        item.menny = 1;
        item.ertek = row.amount;
        item.egysegar = float(row.amount);
        int32_t pos = 0;
        THeader copy;
        bool stopped = false;
        // Leaving here skips Commit, so the vouchers already saved in this run are dropped as
        // well.
        if (!saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, 1, header))
            return false;
    }
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    return true;
}

} // namespace clearing
