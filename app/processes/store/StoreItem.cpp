/*
 * Gathers an item's data step by step, each read supplying the key of the next: the item gives the
 * voucher's key, the voucher gives the keys of its rows and of the payments referring to it.
 * Loading stops quietly at the first step that finds nothing or does not apply, and what was
 * loaded up to then stays in the result.
 */
#include "app/processes/store/StoreItem.h"

#include "app/processes/rules/ItemRecords.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kReferenceKey = 5;
constexpr uint8_t kCustomerInvoice = 1;
constexpr uint8_t kSupplierInvoice = 2;
constexpr uint8_t kCashReceipt = 7;
constexpr uint8_t kCashPayment = 8;

// Type, number and date must all agree, as together they identify a voucher. The date is compared
// from the second byte of hdatum on.
bool RefersTo(const schema::BIZFEJ_Record& payment, const schema::BIZFEJ_Record& voucher)
{
    return payment.htip == voucher.btip && std::memcmp(payment.hszam, voucher.bszam, sizeof voucher.bszam) == 0 &&
           std::memcmp(payment.hdatum + 1, voucher.bdatum, sizeof voucher.bdatum) == 0;
}

void LoadRows(TTopFile* biztet, const schema::BIZFEJ_Record& voucher, std::vector<schema::BIZTET_Record>& rows)
{
    for (int line = 1; line <= 255; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(voucher, uint8_t(line), rowKey);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, rowKey, sizeof rowKey);
        schema::BIZTET_Record row{};
        if (!QuietOp(*biztet, op::kGetEqual, &row, sizeof row, 0, key))
            return;
        rows.push_back(row);
    }
}

// Starts at the first record not below the voucher's key on the reference key and walks on until
// one refers elsewhere. This relies on that key keeping the references to one voucher side by
// side. Other kinds among them are passed over without ending the walk.
void LoadPayments(TTopFile* bizfej, const schema::BIZFEJ_Record& voucher,
                  std::vector<schema::BIZFEJ_Record>& payments)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    uint8_t voucherKey[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(voucher, voucherKey);
    std::memcpy(key, voucherKey, sizeof voucherKey);
    schema::BIZFEJ_Record record{};
    for (bool found = QuietOp(*bizfej, op::kGetGreaterOrEqual, &record, sizeof record, kReferenceKey, key);
         found && RefersTo(record, voucher);
         found = QuietOp(*bizfej, op::kGetNext, &record, sizeof record, kReferenceKey, key))
        if (record.btip == kCashReceipt || record.btip == kCashPayment)
            payments.push_back(record);
}

} // namespace

void LoadStoreItem(const TStoreItemFiles& files, int32_t itemId, TStoreItem& data)
{
    data = TStoreItem{};
    if (itemId == -1)
        return;
    TItemImage item;
    if (!ReadItem(files.protet, itemId, item))
        return;
    // Set only after the item was read, so an id other than -1 tells the caller that the item is
    // valid.
    data.itemId = itemId;
    std::memcpy(&data.item, item.bytes.data(), sizeof data.item);
    if (data.item.tipus != vouchers::kVoucherItem)
        return;
    uint8_t voucherKey[vouchers::kVoucherKeyLength];
    std::memcpy(voucherKey, data.item.bizkulcs, sizeof voucherKey);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, voucherKey, sizeof voucherKey);
    if (!QuietOp(*files.bizfej, op::kGetEqual, &data.voucher, sizeof data.voucher, 0, key)) {
        // Clears whatever the failed read may have left in the buffer; the item itself stays
        // loaded.
        data.voucher = schema::BIZFEJ_Record{};
        return;
    }
    LoadRows(files.biztet, data.voucher, data.rows);
    if (data.voucher.btip == kCustomerInvoice || data.voucher.btip == kSupplierInvoice)
        LoadPayments(files.bizfej, data.voucher, data.payments);
}

} // namespace processes
