/*
 * Creates the cash-desk voucher that belongs to a bank row and can look for an equal one that
 * already exists. Both functions work with the cash type that CashTransferType derives from the
 * row type. The search goes through BIZTET under a temporary filter, while the saving builds a
 * header and one item and leaves the writing to vouchers::CreateVoucherFromRows.
 */
#include "app/banking/statements/rules/CashTransfer.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherFromRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace banking {

namespace op = engine::op;

uint8_t CashTransferType(uint8_t rowType)
{
    return rowType == 5 ? 8 : rowType == 6 ? 7 : 0;
}

bool CashMovementExists(TTopFile& biztet, uint8_t cashType, uint16_t code, double amount,
                        const uint8_t (&date)[3], vouchers::TRow& found)
{
    // The filter belongs to the shared table object, so the caller's own is kept and put back on
    // the single way out.
    const QString saved = biztet.Where();
    // The amount is compared in whole units, with halves rounded away from zero: 1234.50 searches
    // for 1235.
    biztet.SetWhere(QStringLiteral("(stat>0) and (btip=%1) and (ertek=%2)")
                        .arg(cashType)
                        .arg(QString::number(std::round(amount), 'f', 0)));
    bool exists = false;
    uint8_t key[255] = {};
    // The key starts with the two-byte movement code followed by the type, so matching items lie
    // together and the walk can stop at the first one that differs.
    std::memcpy(key, &code, 2);
    key[2] = cashType;
    vouchers::TRow item{};
    biztet.DataLen = sizeof item;
    // Walked through the filter: the filtered positioning and extended steps.
    for (bool more = biztet.btrv(filtered_op::kGetGreaterOrEqual, &item, 16, key);
         more && item.btip == cashType && item.kod == code;
         more = biztet.btrv(op::kGetNextExtended, &item, 16, key)) {
        // The first byte of tdatum is the century, which the three-byte statement date lacks, so
        // the comparison starts at the second. The found item is written only on a match.
        if (std::memcmp(item.tdatum + 1, date, 3) == 0) {
            found = item;
            exists = true;
            break;
        }
    }
    biztet.SetWhere(saved);
    return exists;
}

bool SaveCashTransfer(TTopMan& man, vouchers::TTetelSave* saver, const TStatementRow& row, uint16_t code,
                      const uint8_t (&date)[3], uint8_t (&newKey)[vouchers::kVoucherKeyLength])
{
    // A saver brings its own settings; without one the current settings are used.
    const vouchers::TVoucherSettings settings =
        saver != nullptr ? saver->Settings : vouchers::TVoucherSettings::Current();
    vouchers::THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    header.fizmo = 0;
    std::memcpy(header.ugyf, row.ugyf, 6);
    std::memcpy(header.bdatum, date, 3);
    // These header dates take four bytes, so the century is worked out from the year and put in
    // front.
    for (uint8_t* field : {header.edatum, header.tdatum, header.kdatum}) {
        field[0] = vouchers::CenturyOf(date[0]);
        std::memcpy(field + 1, date, 3);
    }
    vouchers::TVoucherRowInput item{};
    std::memcpy(item.ckod, settings.tckod.leftJustified(8, ' ', true).constData(), 8);
    item.ertek = row.ertek;
    const QByteArray currency(row.deviza, 3);
    // An item in the home currency, or with no currency at all, is saved with a blank code and a
    // currency amount of 0.
    const bool foreign = !currency.trimmed().isEmpty() && currency != ToCp1250(Sysr().homedev).leftJustified(3, ' ', true);
    std::memcpy(item.deviza, foreign ? currency.constData() : "   ", 3);
    item.devertek = foreign ? row.devertek : 0;
    std::memset(item.muszam, ' ', sizeof item.muszam);
    vouchers::SetText(item.szoveg, ToCp1250(QStringLiteral("Automatikus kp átvezetés")).constData());
    vouchers::TVoucherFromRows options;
    // The row must be of type 5 or 6, as the others have no cash type and give 0 here.
    options.btip = CashTransferType(row.btip);
    options.movementCode = code;
    // Money moved between the firm's own bank and cash desk bears no VAT.
    options.vatRows = false;
    return vouchers::CreateVoucherFromRows(man, header, {item}, options, saver, newKey);
}

} // namespace banking
