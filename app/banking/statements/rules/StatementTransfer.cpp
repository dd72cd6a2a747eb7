/*
 * Finds the invoice behind a transfer row, adds up what it booked in foreign currency, and builds
 * the text that carries the transfer to the posting. Voucher, items and currency records are read
 * in turn, the last two with the same row key.
 */
#include "app/banking/statements/rules/StatementTransfer.h"

#include "app/vouchers/AccountSums.h"
#include "base/core/CodePage.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"

#include <cstring>

namespace banking {

namespace op = engine::op;

TTransferInvoice FindTransferInvoice(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, int rowType,
                                     const QByteArray& number)
{
    TTransferInvoice result;
    // Any row type other than 5 is treated as 6.
    const uint8_t invoiceType = rowType == 5 ? 1 : 2;
    const QByteArray padded = number.left(8).leftJustified(8, ' ');
    uint8_t key[255] = {};
    key[0] = invoiceType;
    std::memcpy(key + 1, padded.constData(), 8);
    bizfej->DataLen = sizeof result.invoice;
    // The key's date bytes stay zero, so the search gives the first voucher of this type and
    // number. The checks reject a neighbour that the search may reach instead.
    if (!bizfej->btrv(op::kGetGreaterOrEqual, &result.invoice, 0, key) || result.invoice.btip != invoiceType
        || std::memcmp(result.invoice.bszam, padded.constData(), 8) != 0)
        return result;
    result.found = true;
    vouchers::TAccountList accounts{};
    vouchers::LoadAccountList(accounts, invoiceType == 1 ? 0 : 1);
    for (int line = 1; line <= result.invoice.tetdb; ++line) {
        vouchers::TRow item{};
        uint8_t itemKey[255] = {};
        vouchers::RowKeyOf(result.invoice, uint8_t(line),
                           reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(itemKey));
        biztet->DataLen = sizeof item;
        if (!biztet->btrv(op::kGetEqual, &item, 0, itemKey))
            continue;
        // An item counts if either of its accounts is in the list. Items of 600 and 400 with
        // currency records give 1000.
        if (!vouchers::AccountInList(accounts, QByteArray(item.fk1, 8))
            && !vouchers::AccountInList(accounts, QByteArray(item.fk2, 8)))
            continue;
        schema::BIZDEV_Record currency{};
        uint8_t currencyKey[255] = {};
        std::memcpy(currencyKey, itemKey, vouchers::kRowKeyLength);
        // Without a currency table the invoice is still reported as found, with amount 0 and a
        // blank currency.
        if (bizdev == nullptr)
            continue;
        bizdev->DataLen = sizeof currency;
        if (!bizdev->btrv(op::kGetEqual, &currency, 0, currencyKey))
            continue;
        result.currencyAmount += currency.devertek;
        // The last counted item decides the currency returned.
        result.currency = QByteArray(currency.dev, 3);
    }
    return result;
}

QString TransferText(const vouchers::THeader& invoice, double amount, int decimals, const QByteArray& currency)
{
    // 1250.5 with 2 decimals gives "<id> |1250.50| EUR". TStatementPoster::CollectTransfer splits
    // at the bars and reads the amount with a decimal point, so the separators must stay. It sees
    // just the 40 bytes of the row's text.
    return BizIdText(&invoice, u'b') + QStringLiteral(" |") + QString::number(amount, 'f', decimals)
        + QStringLiteral("| ") + FromCp1250(currency).trimmed();
}

} // namespace banking
