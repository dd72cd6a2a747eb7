// The VAT rows of a voucher: appended to the item images from the amounts
// and VAT rates of its taxable rows, one row per VAT movement code and rate;
// before that the rows of partly deductible articles are split. With the
// movement-code helpers the bank and cash statements use to tell VAT rows.
//
// A call that returns false has shown why (TPrfStd::Alert) and leaves the
// items and their count as they were.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>

#include <cstdint>

class TTopFile;

namespace vouchers {

constexpr uint8_t kTaxableRowKind = 2;
constexpr uint8_t kVatRowKind = 3;

// 0 when the partner's EU tax number begins with the own country code, 1
// for another EU tax number, 2 when it has none.
int GetPartnerEuVatKind(const schema::UGYFEL_Record& partner, const QByteArray& ownCountryCode);

// The reverse-charge code of an article: that of its code in the kompar
// list, else that of its first group code found there. False, and code
// unchanged, when there is none above 0.
bool GetArticleKomparCode(TTopFile* ctorzs, const QByteArray& article, uint8_t& code,
                          const TVoucherSettings& settings);

// The movement code's name and four accounts into the image; a missing
// code blanks them and the text, and gives false.
bool FillRowFromMovementCode(TTopFile* mozgas, TItemImage& item);

// The VAT movement code paired with a movement code; that of the first
// pair when the code has none.
uint16_t VatMovementCodeOf(const TSysr::TKindPairs& pairs, uint16_t kod);
// The same from the pair list of a voucher type (1 to 8; SYSTEM "vevő1" =
// "1/91" pairs taxable code 1 with VAT code 91 on type 1); 0 for a type
// without a list. Every VAT row of a voucher takes its code from here.
uint16_t VatMovementCodeOf(const TVoucherSettings& settings, int btip, uint16_t kod);
// The code is the VAT movement code of a pair.
bool IsVatMovementCode(const TSysr::TKindPairs& pairs, uint16_t kod);

// The row's amount includes VAT: an advance item of a partner that is not
// an EU partner, a gross-priced article, or with nlofkv a supplier invoice
// of an article of record type 5 or 6.
bool IsGrossPriceArticle(const QByteArray& article, TTopFile* ctorzs, const char* partnerCode,
                         TTopFile* ugyfel, int btip, int rowKind, uint16_t kod,
                         const TVoucherSettings& settings);

// Appends the VAT rows, rounded to decimals; with reverseCharge the
// reverse-charge articles of supplier invoices take the reverse-charge
// movement codes first. Orders and delivery notes (types 10 to 13) get
// none and give false without a message.
bool GenerateVatRows(TItems& items, TTopFile* mozgas, TTopFile* ctorzs, TTopFile* vamtar, TTopFile* ugyfel,
                     const THeader& header, int& count, int decimals, bool reverseCharge,
                     const TVoucherSettings& settings = TVoucherSettings::Current());
// GenerateVatRows without reverse charge, for an imported voucher: the rows
// appended take the first row's foreign currency (or none) and the job
// number of the last row before them when wafamuszam is on.
bool GenerateImportVatRows(TItems& items, TTopFile* mozgas, TTopFile* ctorzs, TTopFile* vamtar, int decimals,
                           int& count, const THeader& header, TTopFile* ugyfel,
                           const TVoucherSettings& settings = TVoucherSettings::Current());

} // namespace vouchers
