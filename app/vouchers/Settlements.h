// What is still open of an invoice: its net value less what the vouchers
// referring to it settle (credit and debit notes 3 and 4, cash vouchers 7
// and 8; a storno 9 settles it whole), or, when none refers to it, the
// credit notes and cash vouchers carrying its own number. They only read.
//
// Side kind 1 is an invoice of the customer side, any other value one of
// the supplier side. An account of 8 blanks counts each settling voucher
// with its header value; another account counts the rows booked on it.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class TTopFile;

namespace vouchers {

// One settling voucher of a collected list.
struct TKiegyenlitRec {
    uint8_t key[kVoucherKeyLength] = {};  // btip, bszam, bdatum
    double amount = 0;
};
using TKiegyenlitList = std::vector<TKiegyenlitRec>;

// The voucher's reference (htip, hszam, hdatum: BIZFEJ key 5) names the
// invoice.
bool RefersTo(const THeader& voucher, const THeader& invoice);

// What the voucher settles: its value for a blank account; otherwise, for a
// voucher of type 3, 4, 7 or 8, its rows on the account (credits add and
// debits subtract on the customer side, the other way round on the
// supplier side), in the currency amounts with currency and a BIZDEV file.
double RowSettlementAmount(int sideKind, const THeader& voucher, const QByteArray& account, bool currency,
                           TTopFile* bizdev, TTopFile* biztet);

// The open amount of the invoice; a storno as first referring voucher
// leaves nothing open.
double GetVoucherOpenAmount(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, bool currency,
                            const QByteArray& account, const THeader& invoice, int sideKind);
// The open amount counting only settlements posted up to the date; with
// latestDate all count and the date returns the latest posting among them.
double GetVoucherOpenAmountAt(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, bool currency, bool latestDate,
                              uint8_t (&date4)[4], const QByteArray& account, const THeader& invoice,
                              int sideKind);
// As GetVoucherOpenAmountAt, also appending every counted settling voucher
// with its amount to the list; a storno adds the invoice's value (with
// currency and latestDate its currency amounts) instead of replacing the sum.
double CollectVoucherSettlements(TTopFile* bizfej, TTopFile* biztet, int sideKind, bool currency, TTopFile* bizdev,
                                 TKiegyenlitList& list, bool latestDate, uint8_t (&date4)[4],
                                 const QByteArray& account, const THeader& invoice);
void AddSettlementRecord(const THeader& voucher, double amount, TKiegyenlitList& list);

} // namespace vouchers
