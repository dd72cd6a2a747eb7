/*
 * Lists open foreign-currency invoices and books revaluation differences on them.
 * CollectRevaluationRows walks all customer and then all supplier invoices and notes for each the
 * home and foreign amounts, what is settled, what was revalued before and the rate of the day.
 * PostRevaluation takes one such row with a difference worked out by the caller, runs
 * RevaluationSettled again to see that nothing has changed, and writes one "DEV" voucher in a
 * transaction of its own.
 */
#include "app/banking/clearing/rules/Revaluation.h"

#include "app/banking/clearing/rules/SettlingHeader.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/SZAMLA.h"

#include <cmath>
#include <cstring>

namespace clearing {
namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;
using vouchers::THeader;

// The mark 99 goes into res71 of each voucher posted here and is one of the signs by which
// IsRevaluation knows it again.
constexpr uint8_t kRevaluationCustomerCredit = 3, kRevaluationSupplierDebit = 4, kRevaluationStorno = 9, kRevaluationMark = 99;
constexpr uint16_t kRevaluationMovement = 999;
constexpr int kRevaluationNumberKey = 1, kRevaluationReferenceKey = 5;
// Amounts that differ by less are the same.
constexpr double kRevaluationSameAmount = 0.005;

// Type, mark and number prefix must all match. PostRevaluation sets all three; a voucher lacking
// one would be counted as an ordinary settlement of the invoice.
bool IsRevaluation(const THeader& header)
{
    return (header.btip == kRevaluationCustomerCredit || header.btip == kRevaluationSupplierDebit) && header.res71 == kRevaluationMark
           && QByteArray(header.bszam, 3) == "DEV";
}

// Finds the currency of the invoice's first amount record. The zero bytes after the voucher key
// place the read before that record, and the comparison rejects one that belongs to a later
// voucher. False means the invoice has no currency amounts.
bool FirstCurrency(TTopFile& bizdev, const THeader& invoice, QByteArray& currency)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
    schema::BIZDEV_Record amount{};
    bizdev.DataLen = sizeof amount;
    if (!bizdev.btrv(op::kGetGreaterOrEqual, &amount, 0, key)
        || std::memcmp(&amount, &invoice, vouchers::kVoucherKeyLength) != 0)
        return false;
    currency = QByteArray(amount.dev, 3);
    return true;
}

// Adds to the sums already in row, so a caller has to pass one whose settled and revalued fields
// are still zero.
void RevaluationSettled(TTopMan& man, const vouchers::TAccountList& accounts, const THeader& invoice, const QByteArray& currency,
             bool customer, TRevaluationRow& row)
{
    TTopFile& bizfej = *man.Bizfej();
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = invoice.btip;
    std::memcpy(key + 1, invoice.bszam, 8);
    std::memcpy(key + 9, invoice.bdatum, 3);
    THeader header = vouchers::ZeroHeader();
    // The century byte of hdatum is skipped, because bdatum starts with the year.
    const auto refers = [&] {
        return header.htip == invoice.btip && std::memcmp(header.hszam, invoice.bszam, 8) == 0
               && std::memcmp(header.hdatum + 1, invoice.bdatum, 3) == 0;
    };
    bizfej.DataLen = sizeof header;
    bool more = bizfej.btrv(op::kGetEqual, &header, kRevaluationReferenceKey, key) && refers();
    // A type 9 voucher as the first reference settles by its header total; no account rows are
    // read and the foreign sum is left alone.
    if (more && header.btip == kRevaluationStorno) {
        row.homeSettled = header.ertek;
        return;
    }
    for (; more && refers(); more = bizfej.btrv(op::kGetNext, &header, kRevaluationReferenceKey, key)) {
        if (header.stat > 0) {
            double foreign = 0;
            const double home = vouchers::SumVoucherAccountCurrencyByKind(
                accounts, header, man.Biztet(), foreign, currency, man.Bizdev(), customer ? 0 : 1, customer ? 1 : 2);
            // Earlier revaluations are kept apart: they change the home value only and pay off
            // nothing, so they must not reduce what is open.
            if (IsRevaluation(header)) {
                row.revalued += home;
            } else {
                row.homeSettled += home;
                row.foreignSettled += foreign;
            }
        }
        bizfej.DataLen = sizeof header;
    }
}

// Collects one invoice type for all partners, in primary key order from the first record of the
// type. The walk has its own instance because RevaluationSettled moves the cursor of man.Bizfej().
void RevaluationCollectSide(TTopMan& man, TTopFile& walk, const TRevaluationParams& p, bool customer,
                 std::vector<TRevaluationRow>& rows)
{
    const vouchers::TAccountList& accounts = customer ? p.customerAccounts : p.supplierAccounts;
    const uint8_t type = customer ? 1 : 2;
    // The day in the stored form, century first: 15 March 2024 is 20, 24, 3, 15.
    const uint8_t day[4] = {uint8_t(p.date.year() / 100), uint8_t(p.date.year() % 100), uint8_t(p.date.month()),
                            uint8_t(p.date.day())};
    THeader invoice = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = type;
    walk.DataLen = sizeof invoice;
    for (bool more = walk.btrv(op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == type;
         more = walk.btrv(op::kGetNext, &invoice, 0, key)) {
        walk.DataLen = sizeof invoice;
        // The callback sees each invoice before any filter, so it can also count those that are
        // skipped. False ends this side and keeps the rows found so far.
        if (p.step && !p.step(invoice))
            return;
        QByteArray currency;
        if (invoice.stat == 0 || !FirstCurrency(*man.Bizdev(), invoice, currency))
            continue;
        TRevaluationRow row;
        row.invoice = invoice;
        row.currency = FromCp1250(currency).trimmed();
        // The call returns the home amount and fills row.foreign by reference, so the foreign
        // amount can be tested only after it.
        row.home = vouchers::SumVoucherAccountCurrency(accounts, invoice, man.Biztet(), row.foreign, currency,
                                                       man.Bizdev(), customer ? 0 : 1);
        if (std::abs(row.foreign) <= 0.01)
            continue;
        RevaluationSettled(man, accounts, invoice, currency, customer, row);
        const double open = std::abs(row.home - row.homeSettled);
        // An invoice open by exactly the limit is left out, and the tiny addition keeps rounding
        // from changing that: with a limit of 5, an open 5.00 is skipped and 5.01 is listed.
        if (open <= 0.01 || open <= p.zeroDiff + 1e-9)
            continue;
        // The rate is looked up last, so only for invoices that are really listed.
        row.rate = vouchers::GetCurrencyRate(man.Deviza(), 'k', day, currency, false);
        rows.push_back(row);
    }
}

} // namespace

std::vector<TRevaluationRow> CollectRevaluationRows(TTopMan& man, const TRevaluationParams& params)
{
    std::vector<TRevaluationRow> rows;
    // The ordinary instance has to exist before ForceNew is set, so that the next call gives the
    // walk a separate one.
    man.Bizfej();
    man.ForceNew = true;
    TTopFile& walk = *man.Bizfej();
    RevaluationCollectSide(man, walk, params, true, rows);
    RevaluationCollectSide(man, walk, params, false, rows);
    return rows;
}

// Continues from the highest "DEV" number: "DEV00041" gives "DEV00042", and a table without any
// gives "DEV00001".
QByteArray NextRevaluationNumber(TTopFile& bizfej)
{
    THeader found = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, "DEV99999", 8);
    long long last = 0;
    bizfej.DataLen = sizeof found;
    // The nearest lower number may have another prefix; then last stays 0.
    if (bizfej.btrv(op::kGetLessOrEqual, &found, kRevaluationNumberKey, key) && QByteArray(found.bszam, 3) == "DEV")
        last = QByteArray(found.bszam + 3, 5).toLongLong();
    // Five digits fill the eight-byte number, so 99999 is the end; one more digit would not fit.
    if (last >= 99999)
        throw EBorvikaException(QStringLiteral("Elfogyott az átértékelő bizonylatok sorszáma: DEV99999"));
    return "DEV" + QByteArray::number(last + 1).rightJustified(5, '0');
}

// An empty code, an unknown account and one with stat 0 all raise the same exception.
// PostRevaluation does not call this, so a caller that wants the check must make it before
// posting.
void CheckRevaluationAccount(TTopMan& man, const QByteArray& account)
{
    schema::SZAMLA_Record record{};
    const QByteArray code = ops::FixedCode(account, 8);
    if (account.trimmed().isEmpty() || !ops::ReadEqual(man.Szamla(), 0, code.constData(), 8, record)
        || record.stat == 0)
        throw EBorvikaException(QStringLiteral("A számlaszám hiányzik, így azt nem lehet rögzíteni. (")
                                + FromCp1250(account.trimmed()) + u')');
}

// Posts one row; difference is booked as given, sign included. False means that nothing was
// booked, but only an invoice changed since the list is added to passedOver. A missing invoice or
// first item and a failed save or commit give false alone.
bool PostRevaluation(TTopMan& man, const TRevaluationRow& row, double difference, QDate date,
                     const QByteArray& account, const vouchers::TAccountList& customerAccounts,
                     const vouchers::TAccountList& supplierAccounts, TPassedOver& passedOver)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(man.Bizfej()->StatusText());
    // The invoice is claimed before its settlements are summed, so that the comparison and the
    // posting work from the record as it is stored now.
    const TRecordClaim<THeader> claim(*man.Bizfej(), 0, &row.invoice, vouchers::kVoucherKeyLength);
    if (!claim.Found())
        return false;
    const THeader& invoice = claim.Current();
    const bool customer = invoice.btip == 1;
    // Another workstation revalued (or anything settled) the invoice since
    // the list: the listed difference is no longer what is left to post.
    TRevaluationRow now;
    RevaluationSettled(man, customer ? customerAccounts : supplierAccounts, invoice, ops::FixedCode(ToCp1250(row.currency), 3),
            customer, now);
    // All three sums are needed: a revaluation made meanwhile changes only revalued, while a
    // payment changes the other two.
    if (std::abs(now.homeSettled - row.homeSettled) > kRevaluationSameAmount
        || std::abs(now.foreignSettled - row.foreignSettled) > kRevaluationSameAmount
        || std::abs(now.revalued - row.revalued) > kRevaluationSameAmount) {
        passedOver.Add(QString::number(invoice.btip) + u'-' + FromCp1250(QByteArrayView(invoice.bszam, 8)).trimmed()
                       + u'-' + TPrfStdDates::Datum3ToStr(Date3{invoice.bdatum[0], invoice.bdatum[1], invoice.bdatum[2]}));
        return false;
    }
    vouchers::TRow first{};
    uint8_t rowKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(invoice, 1, rowKey);
    if (!ops::ReadEqual(man.Biztet(), 0, rowKey, vouchers::kRowKeyLength, first))
        return false;
    vouchers::TTetelSave saver;
    saver.BindTables(&man);
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(saver.Settings, header, true);
    header.btip = customer ? kRevaluationCustomerCredit : kRevaluationSupplierDebit;
    // Read inside the transaction and just before use, as the number depends on the highest one
    // stored at that moment.
    const QByteArray number = NextRevaluationNumber(*man.Bizfej());
    std::memcpy(header.bszam, number.constData(), 8);
    DateAndReferToInvoice(header, date, invoice);
    // Cleared after the call above, so that the voucher carries no due date whatever that call put
    // there.
    std::memset(header.fdatum, 0, sizeof header.fdatum);
    header.fizmo = 0;
    std::memcpy(header.ugyf, invoice.ugyf, 6);
    header.res71 = kRevaluationMark;

    const QByteArray own = ops::FixedCode(account, 8);
    const QByteArray debit(first.fk1, 8), credit(first.fk2, 8);
    QByteArray fk1, fk2;
    // If the customer invoice's fk1 is a listed account, the revaluation account goes to fk1 and
    // the listed one to fk2. If not, the invoice's fk2 goes to fk1 and the revaluation account to
    // fk2. The supplier branch tests fk2 and mirrors this.
    if (customer) {
        const bool listed = vouchers::AccountInList(customerAccounts, debit);
        fk1 = listed ? own : credit;
        fk2 = listed ? debit : own;
    } else {
        const bool listed = vouchers::AccountInList(supplierAccounts, credit);
        fk1 = listed ? credit : own;
        fk2 = listed ? own : debit;
    }
    vouchers::TItems items;
    vouchers::ClearItems(items);
    vouchers::TItemImage& item = items[0];
    // The movement code is set directly and the row is not filled from it, so the texts and
    // accounts come only from the lines below.
    item.kod = kRevaluationMovement;
    std::memcpy(item.ckod, ops::FixedCode(Sysr().tckod, 8).constData(), 8);
    vouchers::SetText(item.muszam, "");
    vouchers::SetText(item.deviza, "");
    vouchers::SetText(item.szoveg, "");
    std::memcpy(item.fk1, fk1.constData(), 8);
    std::memcpy(item.fk2, fk2.constData(), 8);
    item.ertek = difference;
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    // Commit is reached only after a successful save; otherwise the transaction is left
    // uncommitted and the caller gets false.
    return saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, 1, header) && transaction.Commit();
}

} // namespace clearing
