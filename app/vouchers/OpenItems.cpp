#include "app/vouchers/OpenItems.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"

#include "base/core/TPrfStdDates.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"

#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

namespace op = engine::op;

constexpr uint8_t kStorno = 9;
constexpr int kReferenceKey = 5;
constexpr double kSettledTolerance = 0.99;

bool SamePartner(const THeader& a, const THeader& b)
{
    return std::memcmp(a.ugyf, b.ugyf, sizeof a.ugyf) == 0;
}

bool PostedBy(const THeader& voucher, const QString& dateText)
{
    PackedDate posted;
    std::memcpy(&posted, voucher.kdatum, sizeof posted);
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
    if (bizdev->btrv(op::kGetGreaterOrEqual, &amount, 0, key)
        && std::memcmp(&amount, voucherKey, sizeof voucherKey) == 0)
        return QByteArray(amount.dev, 3);
    return QByteArray(3, ' ');
}

} // namespace

bool LoadPartnerAccounts(int btip, TAccountList& list)
{
    list = {};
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
        if (!ops::ReadEqual(&biztet, 0, key, kRowKeyLength, row)
            || !ops::ReadEqual(bizdev, 0, key, kRowKeyLength, amount))
            continue;
        const QByteArray credit(row.fk2, 8), debit(row.fk1, 8);
        const QByteArray& minus = side == 0 ? credit : debit;
        const QByteArray& plus = side == 0 ? debit : credit;
        if (AccountInList(list, minus))
            sum -= amount.devertek;
        else if (AccountInList(list, plus))
            sum += amount.devertek;
    }
    return sum;
}

void AddIfOpenVoucher(const THeader& invoice, int kind, bool byDate, TTopFile* bizdev, const TAccountList& list,
                      TTopFile& biztet, TTopFile& bizfej, const QString& dateText, TMemTable& table)
{
    const int side = kind == 1 ? 0 : 1;
    const QByteArray currency = InvoiceCurrency(invoice, bizdev);
    const double value = SumVoucherAccountAmount(list, invoice, &biztet, side);
    const double foreignValue = GetInvoiceForeignAmount(invoice, bizdev, biztet, list, side);

    double settled = 0, foreignSettled = 0;
    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(invoice, voucherKey);
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, sizeof voucherKey);
    THeader voucher{};
    bool first = true;
    for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &voucher, kReferenceKey, key);
         found && RefersTo(voucher, invoice); found = bizfej.btrv(op::kGetNext, &voucher, kReferenceKey, key)) {
        if (first && voucher.btip == kStorno) {
            if (!byDate || PostedBy(voucher, dateText)) {
                settled = value;
                foreignSettled = foreignValue;
            }
            break;
        }
        first = false;
        if (voucher.stat == 0 || !SamePartner(voucher, invoice) || (byDate && !PostedBy(voucher, dateText)))
            continue;
        if (bizdev) {
            double foreign = 0;
            settled += SumVoucherAccountCurrencyByKind(list, voucher, &biztet, foreign, currency, bizdev, side, kind);
            foreignSettled += foreign;
        } else {
            settled += SumVoucherAccountAmountByKind(list, voucher, &biztet, side, kind);
        }
    }
    if (std::fabs(value - settled) <= kSettledTolerance)
        return;

    TOpenItem item{};
    std::memcpy(item.fdatum, invoice.fdatum, sizeof item.fdatum);
    THeader stored{};
    if (ops::ReadEqual(&bizfej, 0, voucherKey, kVoucherKeyLength, stored))
        bizfej.GetPosition(item.position);
    item.value = value;
    item.settled = settled;
    item.foreignValue = foreignValue;
    item.foreignSettled = foreignSettled;
    std::memcpy(item.currency, currency.constData(), sizeof item.currency);
    table.Execute(mtInsert, &item);
}

bool GetInvoiceOpenAmount(const THeader& invoice, TTopMan& man, double& value, double& open, double& settled)
{
    TAccountList list;
    const bool supplier = LoadPartnerAccounts(invoice.btip, list);
    const int side = supplier ? 1 : 0;
    value = SumVoucherAccountAmount(list, invoice, man.Biztet(), side);
    TOpenItemTable table;
    AddIfOpenVoucher(invoice, supplier ? 2 : 1, false, nullptr, list, *man.Biztet(), *man.Bizfej(),
                     TPrfStdDates::DatumToStr(TPrfStdDates::Today), table);
    settled = 0;
    TOpenItem item{};
    for (bool found = table.Execute(mtFirst, &item); found; found = table.Execute(mtNext, &item))
        settled += item.settled;
    open = table.GetRecordCount() > 0 ? value - settled : 0;
    return open != 0;
}

} // namespace vouchers
