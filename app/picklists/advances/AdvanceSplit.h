// "Előleg bontás": an advance voucher split in two. The stored voucher keeps
// the new amount and a new voucher takes the remainder; both get their VAT
// rows rebuilt. Both saves and the remainder's number run in one record-file
// transaction: the number is the highest of its prefix plus one as the
// store holds it inside the transaction, so two workstations cannot take the
// same number, and a failure anywhere leaves both vouchers as they were.
#pragma once

#include "app/picklists/advances/AdvanceVouchers.h"

#include <QByteArray>

namespace vouchers {
class TTetelSave;
}

namespace advances {

// The number of a voucher split off from number: its first prefixLength
// characters, then one above the highest serial with that prefix (key 1),
// zero-padded to the rest of the 8 characters. A prefix whose serials are
// used up raises EBorvikaException.
QByteArray NextSplitNumber(TTopFile& headers, const QByteArray& number, int prefixLength);

struct TSplitFiles {
    TTopFile* headers = nullptr;
    TTopFile* items = nullptr;
    TTopFile* currencyRows = nullptr;  // may be null
    TTopFile* articles = nullptr;
    TTopFile* movements = nullptr;
    TTopFile* partners = nullptr;
    TTopFile* tariffs = nullptr;  // VAMTAR
};

struct TSplitRequest {
    TVoucherKey voucher{};
    double amount = 0;         // what the stored voucher keeps
    int identifierLength = 3;  // of the bank parameters (LoadBankCashParams)
    int decimals = 0;          // of the home currency's amounts
};

// Splits the voucher through the saver (its settings give the home currency
// and the VAT rules); false (and nothing changed) when the amount is not
// between 0 and the voucher's total, or anything failed (its message shown).
// remainder receives the new voucher's header.
bool SplitAdvanceVoucher(vouchers::TTetelSave& saver, const TSplitFiles& files, const TSplitRequest& request,
                         THeader* remainder = nullptr);

} // namespace advances
