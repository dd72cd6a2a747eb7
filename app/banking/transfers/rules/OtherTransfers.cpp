/*
 * Turns the typed rows into transfer items for the same run that pays vouchers, looking up the
 * payee's bank details in the partner table. Rows that can't be paid are dropped without a
 * message, so the result may be shorter than the input or empty.
 */
#include "app/banking/transfers/rules/OtherTransfers.h"

#include "app/banking/transfers/rules/TransferParties.h"

namespace transfers {

std::vector<TransferItem> OtherTransferItems(const std::vector<OtherTransfer>& rows, TTopFile& partners)
{
    std::vector<TransferItem> items;
    for (const OtherTransfer& row : rows) {
        schema::UGYFEL_Record partner;
        if (row.amount <= 0 || !ReadPartner(partners, row.partner, partner))
            continue;
        const auto parties = FindTransferParties(partners, partner);
        if (!parties)
            continue;
        TransferOrder order;
        order.amount = row.amount;
        // The year is stored as two digits: 80 to 99 mean 1980 to 1999, and 0 to 79 mean 2000 to
        // 2079.
        order.valueDate = QDate((row.date[0] > 79 ? 1900 : 2000) + row.date[0], row.date[1], row.date[2]);
        order.voucherDate = order.valueDate;
        order.bankPart = parties->bankPart;
        order.payeePart = parties->payeePart;
        order.payeeName = QByteArray(parties->payee.nev, sizeof parties->payee.nev);
        order.payeeCity = QByteArray(parties->payee.varos, sizeof parties->payee.varos);
        order.payeeCountry = QByteArray(parties->payee.euadoszam, 2);
        // Both note fields are taken at full width, so the second starts at the same position
        // however short the first is.
        order.note = QByteArray(row.note1, sizeof row.note1) + QByteArray(row.note2, sizeof row.note2);
        // No voucher stands behind such a row, so none is passed on with the order.
        items.push_back({order, std::nullopt});
    }
    return items;
}

} // namespace transfers
