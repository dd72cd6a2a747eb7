/*
 * Reads currency data through keyed lookups: an account's currency by way of SZAMLA and DEVIZA, a
 * voucher's by way of its BIZTET items and their BIZDEV records. The two voucher functions build
 * an item key for each line number and use that same key in both files. A record that isn't found
 * is no error here; it leaves a field empty or the line out. The last two functions work on their
 * arguments alone.
 */
#include "app/banking/statements/rules/StatementCurrency.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/SZAMLA.h"

#include <cstring>

namespace banking {

namespace op = engine::op;

TAccountCurrency AccountCurrency(TTopFile* szamla, TTopFile* deviza, const QByteArray& account)
{
    TAccountCurrency result;
    schema::SZAMLA_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, account.left(8).leftJustified(8, ' ').constData(), 8);
    // DataLen is the buffer size going in and is set before each read, as the call can change it.
    szamla->DataLen = sizeof record;
    if (!szamla->btrv(op::kGetEqual, &record, 0, key))
        return result;
    result.found = true;
    // The replace below works in place, so zero bytes in number become blanks for the caller too,
    // while the DEVIZA lookup uses the record's own bytes.
    result.number = QByteArray(record.deviza, 3);
    // Zero bytes or blanks: the account is kept in the home currency.
    result.carries = !result.number.replace('\0', ' ').trimmed().isEmpty();
    if (!result.carries || deviza == nullptr)
        return result;
    schema::DEVIZA_Record rate{};
    uint8_t rateKey[255] = {};
    std::memcpy(rateKey, record.deviza, 3);
    deviza->DataLen = sizeof rate;
    // Without a DEVIZA record the account still counts as found and carrying a currency; just iso
    // stays empty.
    if (deviza->btrv(op::kGetEqual, &rate, 1, rateKey))
        result.iso = QByteArray(rate.iso, 3);
    return result;
}

QByteArray VoucherCurrency(TTopFile* biztet, TTopFile* bizdev, const vouchers::THeader& header)
{
    if (bizdev == nullptr)
        return {};
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t itemKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), itemKey);
        vouchers::TRow item{};
        uint8_t key[255] = {};
        std::memcpy(key, itemKey, sizeof itemKey);
        biztet->DataLen = sizeof item;
        if (!biztet->btrv(op::kGetEqual, &item, 0, key))
            continue;
        schema::BIZDEV_Record currency{};
        // The key is copied in afresh, so this lookup doesn't depend on what the BIZTET read left
        // in the buffer.
        std::memcpy(key, itemKey, sizeof itemKey);
        bizdev->DataLen = sizeof currency;
        if (bizdev->btrv(op::kGetEqual, &currency, 0, key) && !QByteArray(currency.dev, 3).trimmed().isEmpty())
            return QByteArray(currency.dev, 3);
    }
    return {};
}

double InvoiceCurrencyValue(TTopFile* biztet, TTopFile* bizdev, const vouchers::THeader& invoice,
                            const QByteArray& account)
{
    if (bizdev == nullptr)
        return 0;
    const QByteArray code = account.left(8).leftJustified(8, ' ');
    double value = 0;
    for (int line = 1; line <= invoice.tetdb; ++line) {
        uint8_t itemKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(invoice, uint8_t(line), itemKey);
        vouchers::TRow item{};
        uint8_t key[255] = {};
        std::memcpy(key, itemKey, sizeof itemKey);
        biztet->DataLen = sizeof item;
        if (!biztet->btrv(op::kGetEqual, &item, 0, key))
            continue;
        // The account is compared as eight blank-padded bytes, so a leading part of an account
        // doesn't match here, unlike in BankChar.
        const bool debitIs = std::memcmp(item.fk1, code.constData(), 8) == 0;
        const bool creditIs = std::memcmp(item.fk2, code.constData(), 8) == 0;
        if (!debitIs && !creditIs)
            continue;
        schema::BIZDEV_Record currency{};
        std::memcpy(key, itemKey, sizeof itemKey);
        bizdev->DataLen = sizeof currency;
        if (!bizdev->btrv(op::kGetEqual, &currency, 0, key))
            continue;
        // The sign depends on type and side. For type 1, a debit of 100 and a credit of 30 give
        // 70; for type 3 the same two items give -70. An item with the account on both sides is
        // added for types 4 and 8 and subtracted for the others.
        bool adds = false;
        switch (item.btip) {
        case 1:
            adds = !creditIs;
            break;
        case 4:
        case 8:
            adds = debitIs;
            break;
        default:
            adds = !debitIs;
        }
        value += adds ? currency.devertek : -currency.devertek;
    }
    return value;
}

char RowRateKind(int btip)
{
    switch (btip) {
    case 3:
    case 5:
    case 7:
        return 'v';
    case 4:
    case 6:
    case 8:
        return 'e';
    default:
        return 0;
    }
}

bool IsForeignCurrency(const QByteArray& currency, const QByteArray& home)
{
    // A blank code counts as the home currency. The comparison is case-sensitive.
    const QByteArray code = currency.trimmed();
    return !code.isEmpty() && code != home.trimmed();
}

} // namespace banking
