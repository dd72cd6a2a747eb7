// Turns a stored voucher into the in-memory voucher image, and the sales
// total of a partner that the voucher item window shows.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

#include <array>

class TTopFile;

namespace vouchers {

// The list price each line recorded (BIZTET offset 164), at the position
// of its item in the item array.
using TListPrices = std::array<float, kMaxItems>;

// Reads the voucher whose key the first 12 bytes of header hold: header
// from BIZFEJ, one item image per BIZTET row found (a missing line is
// skipped, the rows after it move up; count counts the rows found), names
// from MOZGAS and CTORZS ("?" when missing), currency and rate from BIZDEV.
// splitRows: a valid or second-state voucher has a row of state 2;
// firstJob: the job number of the first row; currency: a row has a BIZDEV
// record. bizdev and mozgas may be null. False when the header is missing.
bool LoadVoucherImage(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev, bool& splitRows,
                      QByteArray& firstJob, TItems& items, bool& currency, int& count,
                      THeader& header, TTopFile* ctorzs, TTopFile* mozgas);
// The same, and the list price of each line found.
bool LoadVoucherImageWithListPrices(TTopFile* bizfej, TTopFile* biztet, TTopFile* bizdev,
                                    bool& splitRows, QByteArray& firstJob, TItems& items,
                                    bool& currency, int& count, THeader& header, TTopFile* ctorzs,
                                    TTopFile* mozgas, TListPrices& listPrices);

// The partner's invoiced sales: the non-VAT rows of its customer invoices
// (type 3 instead when nlofkv is on) and type 7 vouchers, leaving out those
// marked 99 at offset 71 and those a storno of the year's file refers to.
// year: the two digits of the BIZFEJ file the storno test reads.
double SumPartnerSales(TTopFile* bizfej, TTopFile* biztet, const THeader& header, int year);

} // namespace vouchers
