// A complete voucher made and saved from a header template and a list of
// plain rows (the bank and cash statement's automatic cash transfer): each
// row's movement code and accounts, the payment mode, the due date and the
// VAT rows found as the voucher windows find them.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <cstdint>
#include <vector>

class TTopMan;

namespace vouchers {

class TTetelSave;

#pragma pack(push, 1)
// One row of the list (110 bytes).
struct TVoucherRowInput {
    char ckod[8];           // must exist in CTORZS
    double menny;
    double ertek;           // home currency
    char deviza[3];         // the first row's decides a foreign-currency voucher
    double devertek;
    char muszam[12];
    uint8_t vjel;
    char me[2];
    uint8_t tettip;
    uint8_t afa;            // 0 for a VAT-exempt movement kind
    uint8_t carried218, carried219;
    uint8_t tdatum[3];      // the row's own fulfilment date
    uint8_t carried231;
    int32_t carried232;
    double carried236;
    char szoveg[40];
};
#pragma pack(pop)
static_assert(sizeof(TVoucherRowInput) == 110);

struct TVoucherFromRows {
    uint8_t btip = 7;
    uint16_t movementCode = 0;           // given: every row takes it
    bool setPaymentAndDueDate = true;
    bool vatRows = true;
    bool fulfilmentFromTemplate = false; // the three date bytes of tdatum
    bool dueDateFromTemplate = false;    // the three date bytes of fdatum
    bool ownTransaction = true;
};

// Saves the voucher and gives its key; an empty list does nothing and
// succeeds. More than 255 rows, VAT rows included, are refused with
// "Tételszám" and the count, saving nothing. A missing article, partner or
// movement raises the table manager's not-found error. Without a saver a
// temporary one on the manager is used.
bool CreateVoucherFromRows(TTopMan& man, const THeader& tmpl, const std::vector<TVoucherRowInput>& rows,
                           const TVoucherFromRows& options, TTetelSave* saver,
                           uint8_t (&newKey)[kVoucherKeyLength]);

} // namespace vouchers
