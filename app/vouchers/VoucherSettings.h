// The parameters the voucher engine reads, gathered in one struct so that a
// saver is built from an explicit set of values (tests set them directly).
// Current() fills it from the parameter objects that exist today; the
// values without a parameter object yet keep the defaults below.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>

#include <array>

namespace vouchers {

struct TVoucherSettings {
    // Numbering (SYSTEM).
    bool bizazonmod = false;                 // prefix mode instead of series mode
    std::array<QByteArray, 15> bizazon;      // 8-character prefix of each type
    char rendszJel = '#';                    // base series character
    bool wcashsign = false;                  // cash vouchers numbered per cash desk
    QByteArray penztar = QByteArray(8, ' '); // the cash-desk account
    bool bizfill = false;                    // series numbering of new vouchers
    // Dates (SYSTEM).
    bool kdatumdef = false;  // posting date := fulfilment date on save
    bool beerkezes = false, beerkdat = false, teljesites = false, konyveles = false;
    PackedDate yearStart;    // first and last day of the business year
    PackedDate yearEnd;
    // Stock (SYSTEM, KESZLET).
    bool minKeszl = false;   // minus-stock warning
    bool minStop = false;    // minus stock refuses the item
    int kpmenytiz = 0;       // quantity decimals: the minus-stock tolerance
    double keszmin = 0;      // smaller stock quantities are stored as zero
    int kalkkltg = 0;        // which SPECAR price is the valuation price (1..8)
    // Change log and side rows (SYSTEM).
    bool biznaplo = false;
    int bizmin = 0;
    bool onchain = false;           // forward postings split off (split-off vouchers exist)
    bool foreignCurrency = false;  // the foreign-currency module writes BIZDEV rows
    QByteArray homedev = "HUF";
    char telephely = ' ';           // site letter stamped in interactive runs
    // Program switches (program settings).
    bool autoNumbering = true;
    bool interactive = true;        // duplicates reported, site letter stamped
    int userNumber = 0;
    int ownCompanyId = 0;

    // The values of the running program.
    static TVoucherSettings Current();
};

} // namespace vouchers
