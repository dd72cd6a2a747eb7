/*
 * Fills a settling voucher's header by plain byte copies: bdatum is packed first because the three
 * four-byte dates reuse its bytes behind a century byte.
 */
#include "app/banking/clearing/rules/SettlingHeader.h"

#include <cstring>

namespace clearing {

void DateAndReferToInvoice(vouchers::THeader& header, const QDate& day, const vouchers::THeader& invoice)
{
    header.bdatum[0] = uint8_t(day.year() % 100), header.bdatum[1] = uint8_t(day.month());
    header.bdatum[2] = uint8_t(day.day());
    for (uint8_t* field : {header.edatum, header.tdatum, header.kdatum}) {
        field[0] = uint8_t(day.year() / 100);
        std::memcpy(field + 1, header.bdatum, 3);
    }
    header.htip = invoice.btip;
    std::memcpy(header.hszam, invoice.bszam, 8);
    // The invoice date keeps a two-digit year, so its century is worked out here.
    header.hdatum[0] = vouchers::CenturyOf(invoice.bdatum[0]);
    std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
    header.stat = 1;
}

} // namespace clearing
